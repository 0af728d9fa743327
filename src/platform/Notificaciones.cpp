#include "platform/Notificaciones.h"

Notificaciones::Notificaciones(ServicioNotificaciones& avisos, QObject* parent) : QObject(parent), avisos_(avisos) {}

// Not connected to the bus yet: no server answers, so every caller falls back to its window.
QStringList Notificaciones::Capacidades() { return {}; }

quint32 Notificaciones::Notificar(const PeticionNotificacion&) { return 0; }
