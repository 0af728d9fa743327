#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The user's running processes, one of the desktop's roles (see ServiciosEscritorio.h).
class ServicioProcesos {
public:
    virtual ~ServicioProcesos() = default;

    // Processes of the current user named exactly one of `nombresEjecutable` (their executable,
    // their process name, or the script their interpreter runs).
    virtual QList<qint64> ProcesosLlamados(const QStringList& nombresEjecutable) = 0;
    // Processes of the current user running exactly the program file `rutaPrograma`, links
    // resolved: their executable is that file, or their interpreter was started on it as its
    // script. A file of the same name in another folder is another program.
    virtual QList<qint64> ProcesosDelPrograma(const QString& rutaPrograma) = 0;
    // Asks the process to end and waits for it, a few seconds at most: true only once it has
    // ended, so that nothing it writes as it quits can come after the caller's own writes. Only
    // a process that the last search found, and that still answers that search, is ended.
    virtual bool TerminarProceso(qint64 pid) = 0;
};
