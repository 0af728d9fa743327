/*
 * Lets the holder of the folder's lock listen on a per-user, per-folder local socket for a
 * one-line "show" request. A second start connects to that socket and sends the request through
 * PedirALaPrimera. The holder answers by emitting mostrarPedido.
 */
#include "platform/InstanciaUnica.h"

#include "core/AgendaCompartida.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <unistd.h>

namespace {
// The newline ends the request, so the server can wait with canReadLine until the whole line is
// in.
const QByteArray kMostrar = QByteArrayLiteral("mostrar\n");
}

QString InstanciaUnica::NombreCanal(const QString& carpeta) {
    // The canonical path resolves links, so two spellings of one folder share a channel. It is
    // empty for a folder that does not exist, and the cleaned absolute path is used then.
    QString ruta = QFileInfo(carpeta).canonicalFilePath();
    if (ruta.isEmpty()) ruta = QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
    // Twenty hex digits, the first ten bytes of the SHA-256, keep the name short. The user id in
    // the name keeps each user's starts apart.
    const QByteArray resumen = QCryptographicHash::hash(ruta.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    return QStringLiteral("quendal-orlenta-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(resumen));
}

InstanciaUnica::InstanciaUnica(const QString& carpeta, QObject* parent)
    : QObject(parent), canal_(NombreCanal(carpeta)), cerrojo_(RutaCerrojoOrlenta(carpeta), 0) {
    // Only a lock another process holds makes this a second start; every other state, a lock that
    // cannot be made included, counts as first.
    primera_ = cerrojo_.state() != FileLock::State::Busy;
    if (!cerrojo_.held()) return;
    // Holding the lock, no other Orlenta of this folder listens: a socket left under the name is
    // a crashed one's.
    QLocalServer::removeServer(canal_);
    // Restricts the socket to the current user.
    servidor_.setSocketOptions(QLocalServer::UserAccessOption);
    servidor_.listen(canal_);
    connect(&servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* cliente = servidor_.nextPendingConnection()) {
            // The request may be in already, or come with the end of the connection.
            const auto atender = [this, cliente] {
                if (!cliente->canReadLine()) return;
                if (cliente->readLine() == kMostrar) emit mostrarPedido();
                cliente->disconnectFromServer();
            };
            connect(cliente, &QLocalSocket::readyRead, this, atender);
            connect(cliente, &QLocalSocket::disconnected, this, [cliente, atender] {
                atender();
                cliente->deleteLater();
            });
            atender();
        }
    });
}

bool InstanciaUnica::PedirALaPrimera(int esperaMs) {
    const QDeadlineTimer plazo(esperaMs);
    // A do-while, so at least one attempt is made even with esperaMs at 0. Each attempt waits up
    // to 250 ms to connect, and success needs the write flushed within a second.
    do {
        QLocalSocket socket;
        socket.connectToServer(canal_);
        if (socket.waitForConnected(250)) {
            socket.write(kMostrar);
            if (socket.waitForBytesWritten(1000)) {
                socket.disconnectFromServer();
                return true;
            }
        }
    } while (!plazo.hasExpired());
    return false;
}
