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
    // Through the SVG icon engine: drawn at whatever size the scaled window asks for, sharp on
    // a normal, a doubled and a 4K screen alike.
    return QIcon(RecursoArte(nombre));
}

QCursor PunteroRutaLarga() {
    const qreal escala =
        qGuiApp && qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1.0;
    return QCursor(PixmapSvg(RecursoArte(QStringLiteral("puntero-ruta")), QSize(32, 32), escala), 3, 2);
}
