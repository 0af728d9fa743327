#pragma once

#include <QString>
#include <QTextStream>

#include <functional>

// Exit statuses of `Migrelo --importar FILE`.
enum SalidaImportacion : int {
    kImportado = 0,
    kArchivoIlegible = 1, // the file could not be read as contacts or as an old agenda
    kSinProgramaPrincipal = 2,
    kOrlentaAbierto = 3,       // Orlenta runs from this product folder: its next save would undo the import
    kImportacionRechazada = 4, // nothing to import, or more than an agenda holds
    kFalloEscritura = 5,
    kUsoIncorrecto = 64,
};

// The window's import without a window: reads `archivo`, merges what can be imported into the
// agenda of the product folder and writes it as one replacement. `salida` gets what was imported
// and what was left out and why; `errores` the reason for any other outcome. Orlenta is not
// started: a script that imports decides itself what comes next.
int ImportarDesdeConsola(const QString& carpetaEjecutable, const QString& archivo, QTextStream& salida,
                         QTextStream& errores, const std::function<bool()>& orlentaEnMarcha);
