#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The processes of the current user, found through /proc by the file name of their executable.

// The file name of the executable of `pid` (" (deleted)" removed), empty when it cannot be
// read (gone, or not ours to read).
QString NombreEjecutable(qint64 pid);
// The real user id of `pid`, or -1.
qint64 UsuarioReal(qint64 pid);

// The current user's processes whose executable is named exactly one of `nombres`, never the
// calling process itself, in increasing pid order.
QList<qint64> ProcesosDelUsuario(const QStringList& nombres);

// SIGTERM for `pid`, only while it is still a process of the current user named one of
// `nombres`: the check and the signal go through one process handle, so a pid reused in
// between is never signalled.
bool TerminarProcesoLlamado(qint64 pid, const QStringList& nombres);

// The current user's processes started from exactly the program file `rutaPrograma` (compared
// after resolving links), never the calling process itself.
QList<qint64> ProcesosDelPrograma(const QString& rutaPrograma);
