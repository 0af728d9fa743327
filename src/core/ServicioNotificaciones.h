#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// Desktop notifications, one of the desktop's roles (see ServiciosEscritorio.h).
struct PeticionNotificacion {
    QString resumen;
    QString cuerpo; // plain text: the service escapes it where the server reads markup
    QString icono;  // an icon name of the theme, or a file path
    // A picture (file or resource path) sent as the notification's own pixels, which a server
    // shows before the icon; empty: none.
    QString imagen;
    // (key, label) pairs; the key "default" is the click on the notification itself. Offered only
    // where the server says it shows actions.
    QList<QPair<QString, QString>> acciones;
    int caducaMs = -1; // -1: the server decides
};

class ServicioNotificaciones {
public:
    virtual ~ServicioNotificaciones() = default;

    // The server's capabilities ("actions", "body-markup", ...); empty when no server answers.
    virtual QStringList CapacidadesNotificacion() = 0;
    // Shows the notification; its id, or 0 when no server took it.
    virtual quint32 Notificar(const PeticionNotificacion& peticion) = 0;
    // Takes a notification off the screen (it can no longer be clicked).
    virtual void CerrarNotificacion(quint32 id) = 0;

    // What the server reports later, from the event loop: an action the user chose (id, key) and
    // the end of a notification (id, reason as the server gives it).
    std::function<void(quint32, const QString&)> alAccionNotificacion;
    std::function<void(quint32, quint32)> alCerrarNotificacion;
};
