#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The processes of the current user, found through /proc by name: the file name of their
// executable, their process name, or, for a script run by its interpreter, the script's name.

// The file name of the executable of `pid` (" (deleted)" removed), empty when it cannot be
// read (gone, or not ours to read).
QString NombreEjecutable(qint64 pid);
// The real user id of `pid`, or -1.
qint64 UsuarioReal(qint64 pid);

// The process name the kernel keeps for `pid` (/proc/<pid>/comm: the file name it was started
// as, also for a script), empty when it cannot be read.
QString NombreProceso(qint64 pid);
// For a process that is an interpreter running a script (`#!` file) named in its first argument:
// the script's file name; empty otherwise.
QString GuionEjecutado(qint64 pid);
// The same script's path, made absolute against the process's working folder; empty otherwise.
QString RutaGuionEjecutado(qint64 pid);

// The current user's processes named exactly one of `nombres` (by any of the names above),
// never the calling process itself, in increasing pid order.
QList<qint64> ProcesosDelUsuario(const QStringList& nombres);

// SIGTERM for `pid`, only while it is still a process of the current user named one of
// `nombres`, then a wait of at most `esperaMs` for it to end. True only once it has ended. The
// check, the signal and the wait go through one process handle, so a pid reused in between is
// never signalled and never mistaken for the process that was.
inline constexpr int kEsperaFinMs = 3000;
bool TerminarProcesoLlamado(qint64 pid, const QStringList& nombres, int esperaMs = kEsperaFinMs);

// Whether `pid` runs exactly the program file `rutaPrograma` (compared after resolving links):
// as its executable, or as the script its interpreter was started on. A file of the same name in
// another folder is another program.
bool EjecutaElPrograma(qint64 pid, const QString& rutaPrograma);

// The current user's processes that run exactly the program file `rutaPrograma`, as above,
// never the calling process itself, in increasing pid order.
QList<qint64> ProcesosDelPrograma(const QString& rutaPrograma);

// As TerminarProcesoLlamado, for a process that still runs exactly `rutaPrograma`.
bool TerminarProcesoDelPrograma(qint64 pid, const QString& rutaPrograma, int esperaMs = kEsperaFinMs);

// Whether Orlenta is open from the product folder `carpeta`: the lock it holds there while it
// runs, or a process started from that folder's Orlenta (one that holds no lock, or a stand-in).
bool OrlentaEnMarcha(const QString& carpeta);
