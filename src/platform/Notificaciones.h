#pragma once

#include "core/ServicioNotificaciones.h"

#include <QObject>

// Desktop notifications through org.freedesktop.Notifications on the session bus.
class Notificaciones : public QObject {
    Q_OBJECT
  public:
    explicit Notificaciones(ServicioNotificaciones& avisos, QObject* parent = nullptr);

    QStringList Capacidades();
    quint32 Notificar(const PeticionNotificacion& peticion);

  private:
    ServicioNotificaciones& avisos_;
};
