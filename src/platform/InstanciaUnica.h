#pragma once

#include "core/FileLock.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

// One Orlenta a product folder: a second start from the same folder shows the running window and
// ends, so that Ralvik's "Abrir Quendal", the utilities' "Abrir «Quendal»" and the end of Migrelo
// never put a second program with its own copy of the agenda on the screen.
//
// Who runs is decided by Orlenta's lock in the folder (flock): the kernel drops it when the
// program ends, however it ends, so a crash leaves nothing that could stop the next start. The
// request to show the window goes through a local socket named after the user and the folder;
// only the lock holder listens on it, and it removes whatever a crashed holder left under that
// name before it listens. A D-Bus name would serve as well, but not where no session bus runs
// (a bare X session, a log-on before the bus is up), and a lock file cannot fail that way.
class InstanciaUnica : public QObject {
    Q_OBJECT
  public:
    explicit InstanciaUnica(const QString& carpeta, QObject* parent = nullptr);

    // This start holds the folder's lock (or no lock can exist there, a read-only folder, where
    // nothing can be guarded and the program runs as before).
    bool primera() const { return primera_; }

    // A second start: asks the first to show its window, trying for at most `esperaMs` (the
    // first may still be starting). True once the request went through.
    bool PedirALaPrimera(int esperaMs = 5000);

    // The socket's name for `carpeta` and the current user.
    static QString NombreCanal(const QString& carpeta);

  signals:
    // Another start of the same folder asked for the window.
    void mostrarPedido();

  private:
    QString canal_;
    FileLock cerrojo_;
    QLocalServer servidor_;
    bool primera_ = false;
};
