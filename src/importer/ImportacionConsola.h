#pragma once

#include "interchange/LecturaContactos.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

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

// What `Migrelo --importar FILE [--fechas dma|mda] [--actualizar]` asks for.
struct OrdenImportar {
    QString archivo;
    OpcionesLectura opciones; // --fechas: the order of day and month for this run
    bool actualizar = false;  // --actualizar: contacts already in the agenda take the file's data
};

// The arguments after the program's name. Nothing, with `error` set, for a usage error (an
// option it does not know, a value of --fechas other than dma or mda, no file, two files).
// `esImportar` tells whether the arguments ask for an import at all (any of its options).
struct ArgumentosImportar {
    bool esImportar = false;
    std::optional<OrdenImportar> orden;
    QString error;
};
ArgumentosImportar LeerArgumentosImportar(const QStringList& argumentos);

// The window's import without a window: reads `archivo`, merges what can be imported into the
// agenda of the product folder and writes it as one replacement. `salida` gets what was imported
// and what was left out and why; `errores` the reason for any other outcome. Orlenta is not
// started: a script that imports decides itself what comes next.
// Every card, row or record of the file gets one line: imported, updated, or not imported with its
// reason; the counts add up to the cards of the file.
int ImportarDesdeConsola(const QString& carpetaEjecutable, const OrdenImportar& orden, QTextStream& salida,
                         QTextStream& errores, const std::function<bool()>& orlentaEnMarcha);
inline int ImportarDesdeConsola(const QString& carpetaEjecutable, const QString& archivo, QTextStream& salida,
                                QTextStream& errores, const std::function<bool()>& orlentaEnMarcha) {
    return ImportarDesdeConsola(carpetaEjecutable, OrdenImportar{archivo, {}, false}, salida, errores,
                                orlentaEnMarcha);
}
