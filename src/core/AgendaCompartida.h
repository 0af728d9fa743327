#pragma once

#include "core/Agenda.h"
#include "core/FileLock.h"
#include "core/ServicioMensajes.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Orlenta, Migrelo, the editor's deletes and the restore of a backup all write the one agenda
// file, and a user can run two of them at once (an import started while Orlenta opens, two
// imports from a script). Each writer holds the agenda's lock around its read-change-write, so
// that writes happen one at a time, each on the latest file; and a program that keeps the table
// in memory between its read and its write (Orlenta) checks, under the lock, that the file is
// still the one it read: when another program replaced it meanwhile, its own changes go into the
// newer file instead of an older table over it.

// The lock file, beside the agenda's name in the product folder (also when the agenda itself is a
// link into another folder: every program of the product reaches the agenda through that name).
QString RutaCerrojoAgenda(const QString& rutaAgenda);

// Orlenta holds this lock while it runs, so that a second start from the same product folder
// finds the first (one Orlenta a folder) and an import knows that Orlenta is open.
QString RutaCerrojoOrlenta(const QString& carpeta);
bool OrlentaAbiertoEn(const QString& carpeta);

// A full agenda's import or save takes about a second: a writer waits this long for another.
inline constexpr int kEsperaCerrojoAgendaMs = 15000;

class CerrojoAgenda {
  public:
    explicit CerrojoAgenda(const QString& rutaAgenda, int esperaMs = kEsperaCerrojoAgendaMs);
    // The write may go ahead: the lock is held, or no lock file can exist (a folder that cannot
    // be written, where the write itself will fail and say why).
    bool tomado() const { return cerrojo_.state() != FileLock::State::Busy; }
    // Why it may not (Spanish, with the path).
    QString motivo() const;

  private:
    QString ruta_;
    FileLock cerrojo_;
};

// What tells one version of a file from another: a file replaced by another program has another
// size, modification time or content.
struct HuellaArchivo {
    bool existe = false;
    qint64 tamanho = 0;
    qint64 modificado = 0; // nanoseconds since the epoch
    QByteArray resumen;    // SHA-256 of the content
    bool operator==(const HuellaArchivo&) const = default;
};
HuellaArchivo HuellaDe(const QString& ruta);

// The agenda as a program last read or wrote it.
struct VersionAgenda {
    HuellaArchivo huella;
    std::vector<Contacto> filas; // [0] empty
    QString predeterminado;
};

// Orlenta's read of the agenda: rows and default person into `estado`, read under the lock and
// remembered (estado.leida) as the version the next save starts from. False when the file stood
// locked for the whole wait; it is then read without the lock.
bool CargarAgendaCompartida(EstadoAgenda& estado, const QString& ruta, int buffer);

// The changes made from `base` to `mias` carried into `suyas`, a newer table of the same file:
// rows removed or changed since `base` go from `suyas`, rows added or changed are put in (over a
// row of the same name, so no name is there twice); every other row of `suyas` stays. The result
// is in name order.
std::vector<Contacto> UnirCambios(const std::vector<Contacto>& base, const std::vector<Contacto>& mias,
                                  const std::vector<Contacto>& suyas);

enum class FormaGuardado {
    Actualizar, // GuardarAgenda: every other line of the file stays
    Reescribir, // ReescribirAgenda: the file holds the table and nothing else (after a delete)
};

struct GuardadoAgenda {
    ResultadoOperacion escritura;
    // Another program had replaced the file since it was read: the table now holds the newer
    // file with this program's changes put in, and that is what was written.
    bool unida = false;
    explicit operator bool() const { return escritura.ok; }
};

// Writes estado's table under the lock. When estado.leida is known and the file is no longer
// that version, the changes made since are merged into the file as it is now (UnirCambios), and
// estado's table and default person become the merged ones. After a write, estado.leida is the
// version written. Nothing older than the file is ever written over it.
GuardadoAgenda GuardarAgendaCompartida(EstadoAgenda& estado, const QString& ruta, int buffer, FormaGuardado forma,
                                       int esperaMs = kEsperaCerrojoAgendaMs);

// The notice that a save was merged into a file another program had changed.
PeticionMensaje AvisoAgendaUnida(int total);

// A backup put back as the agenda, under the lock. The agenda keeps its own permissions (a
// private agenda stays private), never the backup's.
ResultadoOperacion RestaurarAgenda(const QString& origen, const QString& rutaAgenda);
