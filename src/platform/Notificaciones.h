#pragma once

#include "core/ServicioNotificaciones.h"

#include <QObject>

// Desktop notifications through org.freedesktop.Notifications on the session bus. Every call
// waits a short time at most: a hung server costs Ralvik a second, not its reminder (no answer
// counts as no server, and the caller shows its window instead).
class Notificaciones : public QObject {
    Q_OBJECT
  public:
    explicit Notificaciones(ServicioNotificaciones& avisos, QObject* parent = nullptr);

    QStringList Capacidades();
    quint32 Notificar(const PeticionNotificacion& peticion);
    void Cerrar(quint32 id);

    static constexpr int kEsperaMs = 2000;

  private slots:
    void accion(uint id, const QString& clave);
    void cerrada(uint id, uint motivo);

  private:
    bool conectar();

    ServicioNotificaciones& avisos_;
    bool conectada_ = false;
};

// A text shown where the server reads a small markup: "&", "<" and ">" become entities, so that
// a name such as "Ana <ana@x.es>" is shown as written.
QString EscaparMarcado(const QString& texto);
