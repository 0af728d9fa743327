#include "main/Arte.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

static void iniciarRecursos() {
    Q_INIT_RESOURCE(main);
}

namespace Arte {

static QString ruta(const QString& nombre) {
    static const bool listo = (iniciarRecursos(), true);
    Q_UNUSED(listo);
    return QStringLiteral(":/arte/main/") + nombre + QStringLiteral(".svg");
}

QPixmap Imagen(const QString& nombre, QSize tamanho, qreal dpr) {
    QSvgRenderer svg(ruta(nombre));
    QPixmap pm(tamanho * dpr);
    pm.fill(Qt::transparent);
    if (svg.isValid()) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
    }
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QPixmap Imagen(const QString& nombre, QSize tamanho, const QWidget* para) {
    return Imagen(nombre, tamanho, para ? para->devicePixelRatioF() : 1.0);
}

QIcon Icono(const QString& nombre) {
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64})
        icono.addPixmap(Imagen(nombre, QSize(lado, lado), 2.0));
    return icono;
}

} // namespace Arte
