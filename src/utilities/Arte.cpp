#include "utilities/Arte.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>


QString RecursoArte(const QString& nombre) {
    return QStringLiteral(":/utilidades/") + nombre + QStringLiteral(".svg");
}

QIcon IconoArte(const QString& nombre) {
    // Both scales up front: the icon is then sharp on a normal and on a doubled screen alike.
    QIcon icono;
    for (qreal escala : {1.0, 2.0})
        icono.addPixmap(PixmapSvg(RecursoArte(nombre), QSize(24, 24), escala));
    return icono;
}

QCursor PunteroRutaLarga() {
    const qreal escala =
        qGuiApp && qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1.0;
    return QCursor(PixmapSvg(RecursoArte(QStringLiteral("puntero-ruta")), QSize(32, 32), escala), 3, 2);
}
