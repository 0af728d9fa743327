#include "platform/NombreSesion.h"

#include <QDBusConnection>
#include <QDBusMessage>

NombreSesion ReservarNombreSesion(const QString& nombre, int esperaMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return NombreSesion::SinBus;
    // RequestName itself, for its timeout: QDBusConnectionInterface::registerService waits as
    // long as Qt's default (25 s) on a bus that does not answer.
    constexpr uint kNoEncolar = 0x4;            // DBUS_NAME_FLAG_DO_NOT_QUEUE
    constexpr uint kPrimero = 1, kYaDuenho = 4; // replies: primary owner, already owner
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    m << nombre << kNoEncolar;
    const QDBusMessage respuesta = bus.call(m, QDBus::Block, esperaMs);
    if (respuesta.type() != QDBusMessage::ReplyMessage || respuesta.arguments().isEmpty())
        return NombreSesion::SinBus;
    const uint r = respuesta.arguments().first().toUInt();
    return r == kPrimero || r == kYaDuenho ? NombreSesion::Propio : NombreSesion::Ocupado;
}
