#pragma once

#include "core/AtomicWrite.h"
#include "core/Rutas.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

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

// The contacts an agenda file holds (rows with a name), or nothing when the bytes are not an
// agenda: a file with no count of its own ([Datos] Total) and no first name ([Nombres] N1).
std::optional<int> ContactosDeAgenda(const QByteArray& bytes);

// A file chosen for a restore, read once, and the agenda it would replace.
struct RevisionCopia {
    enum class Estado { Agenda, NoEsAgenda, Ilegible };
    Estado estado = Estado::Ilegible;
    QString origen;
    QByteArray bytes; // what the restore writes
    QString motivo;   // Spanish, with the path, when Ilegible
    int contactosCopia = 0;
    int contactosAgenda = 0; // of the agenda file now in place (0 when there is none)
};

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
    ResultadoOperacion Recordar(const QString& carpeta, const QString& fecha) const;
    ResultadoOperacion Olvidar() const;

    // The copy goes through a temporary file and a rename, so a failure leaves the target as
    // it was.
    ResultadoOperacion Crear(const QString& destino) const;

    // The chosen file read once, as an agenda, beside the agenda it would replace: what the user
    // is asked about is what is written.
    RevisionCopia Revisar(const QString& origen) const;
    // Keeps the agenda being replaced as a dated backup in the product folder, never over
    // another file, then writes the reviewed bytes as the agenda. When the dated backup cannot
    // be made, the agenda is not touched.
    struct Restauracion {
        ResultadoOperacion escrito;
        QString copiaAnterior; // empty when there was no agenda to keep
    };
    Restauracion Restaurar(const RevisionCopia& revision, const QDate& hoy) const;
    // Where the agenda being replaced goes: "agenda_D_M_YYYY_antes_de_restaurar.obk" in the
    // product folder, with "_2", "_3"... when that name is taken.
    QString NombreCopiaAnterior(const QDate& hoy) const;

    // Where the file dialog starts: the product folder while the panel shows no backup
    // (`rutaMostrada` empty), otherwise the folder of the backup it shows.
    QString CarpetaInicial(const QString& rutaMostrada) const;

  private:
    Rutas rutas_;
};
