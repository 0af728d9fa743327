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
