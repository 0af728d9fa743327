/*
 * Gives each editor mode its window title and button caption, and marks a caption's Alt letter.
 * Eliminar breaks out of each switch to the final return, which also answers any value outside the
 * enum.
 */
#include "editor/ModoEditor.h"

QString TituloModo(ModoEditor modo) {
    switch (modo) {
    case ModoEditor::Anhadir:
        return QStringLiteral("AÑADIR NUEVOS DATOS...");
    case ModoEditor::Modificar:
        return QStringLiteral("MODIFICAR DATOS...");
    case ModoEditor::Eliminar:
        break;
    }
    return QStringLiteral("ELIMINAR DATOS...");
}

// Example: "Modificar" becomes "&Modificar", which Qt shows with the M underlined and binds to
// Alt+M.
QString ConMnemonico(const QString& texto) {
    // "Guardar", "Modificar", "Eliminar": their first letters clash with no caption of the window.
    return QLatin1Char('&') + texto;
}

QString TextoBoton(ModoEditor modo) {
    switch (modo) {
    case ModoEditor::Anhadir:
        return QStringLiteral("Guardar");
    case ModoEditor::Modificar:
        return QStringLiteral("Modificar");
    case ModoEditor::Eliminar:
        break;
    }
    return QStringLiteral("Eliminar");
}
