#include "importer/Dibujos.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures live in a static library: without this call the linker may leave their
// registration out of the program.
static void RegistrarDibujos() { Q_INIT_RESOURCE(importer); }

namespace {
QString RutaDibujo(const QString& nombre) {
    static const bool registrados = (RegistrarDibujos(), true);
    Q_UNUSED(registrados);
    return QStringLiteral(":/importer/%1.svg").arg(nombre);
}
} // namespace

QIcon IconoDibujo(const QString& nombre) {
    // QIcon renders an SVG file at every size and pixel ratio it is asked for.
    return QIcon(RutaDibujo(nombre));
}

QPixmap PixmapDibujo(const QString& nombre, const QSize& tamanho, qreal proporcion) {
    QPixmap pixmap(tamanho * proporcion);
    pixmap.setDevicePixelRatio(proporcion);
    pixmap.fill(Qt::transparent);
    QSvgRenderer svg(RutaDibujo(nombre));
    QPainter pintor(&pixmap);
    pintor.setRenderHint(QPainter::Antialiasing);
    svg.render(&pintor, QRectF(QPointF(0, 0), QSizeF(tamanho)));
    return pixmap;
}
