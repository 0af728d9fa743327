#include "platform/Reanudacion.h"

namespace {
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kRuta = QStringLiteral("/org/freedesktop/login1");
const QString kInterfaz = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

AvisoReanudacion::AvisoReanudacion(QObject* parent)
    : AvisoReanudacion(QDBusConnection::systemBus(), parent) {}

AvisoReanudacion::AvisoReanudacion(QDBusConnection bus, QObject* parent) : QObject(parent) {
    // Subscribed by the service's name: only the signal of whoever owns logind's name counts,
    // also when logind starts (or restarts) after the program.
    escuchando_ =
        bus.isConnected() && bus.connect(kLogind, kRuta, kInterfaz, QStringLiteral("PrepareForSleep"), this,
                                         SLOT(PrepararSuspension(bool)));
}

void AvisoReanudacion::PrepararSuspension(bool empieza) {
    if (!empieza) emit reanudado();
}
