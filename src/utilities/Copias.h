#pragma once

#include "core/AtomicWrite.h"
#include "core/Rutas.h"

#include <QString>

// The agenda backups and the remembered last backup (section BackUp of the options file),
// without widgets.

inline const QString kNingunaCopia = QStringLiteral("No existe ninguna copia de seguridad...");
inline const QString kSinFecha = QStringLiteral("Sin fecha...");
inline const QString kFechaIlegible = QStringLiteral("No se pudo leer la fecha.");
inline const QString kNinguna = QStringLiteral("Ninguna");
inline const QString kFiltroCopias = QStringLiteral("Copias de seguridad|*.obk");

// How the backup label shows a path: one line up to 59 characters, 60 characters and the rest
// on a second line up to 119, and from 120 on the first 60 characters with "..." and the whole
// path as tooltip, under the custom pointer.
struct VistaRuta {
    QString texto; // lines joined by "\n"
    bool dosLineas = false;
    QString tooltip;
    bool punteroEspecial = false;
};
VistaRuta MostrarRuta(const QString& ruta);

struct CopiaRecordada {
    bool existe = false; // false: the options file names no backup ("Ninguna")
    QString carpeta;     // the backup's full path as the user chose it
    QString fecha;       // the text the date label showed when it was remembered
};

class CopiasSeguridad {
  public:
    explicit CopiasSeguridad(const Rutas& rutas) : rutas_(rutas) {}

    // A path in `Carpeta` while `Fecha` says "Ninguna" is not looked at: no backup is known.
    CopiaRecordada Leer() const;
    WriteResult Recordar(const QString& carpeta, const QString& fecha) const;
    WriteResult Olvidar() const;

    // Both copies go through a temporary file and a rename, so a failure leaves the target as
    // it was.
    WriteResult Crear(const QString& destino) const;
    WriteResult Restaurar(const QString& origen) const;

    // Where the file dialog starts: the product folder while the panel shows no backup
    // (`rutaMostrada` empty), otherwise the folder of the backup it shows.
    QString CarpetaInicial(const QString& rutaMostrada) const;

  private:
    Rutas rutas_;
};
