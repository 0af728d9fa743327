/*
 * Draws SVG resources into pixmaps sized for a device pixel ratio, and provides a widget that
 * paints its SVG stretched over its whole surface and emits pulsada when a left click is released
 * inside it.
 */
#include "ui/ArteSvg.h"

#include <QMouseEvent>
#include <QPainter>

QPixmap PixmapSvg(const QString& recurso, const QSize& tamanho, qreal dpr) {
    // Sized in device pixels: 20×20 at ratio 2 gives 40×40, which setDevicePixelRatio then lays
    // out as 20×20.
    QPixmap pixmap(tamanho * dpr);
    pixmap.fill(Qt::transparent);
    QSvgRenderer svg(recurso);
    if (svg.isValid()) {
        QPainter pintor(&pixmap);
        pintor.setRenderHint(QPainter::Antialiasing);
        svg.render(&pintor);
    }
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

ImagenSvg::ImagenSvg(const QString& recurso, QWidget* parent, Qt::AspectRatioMode proporcion)
    : QWidget(parent), svg_(recurso) {
    svg_.setAspectRatioMode(proporcion);
}

void ImagenSvg::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    svg_.render(&pintor, QRectF(rect()));
}

// Accepting the press keeps the release on this widget rather than its parent.
void ImagenSvg::mousePressEvent(QMouseEvent* evento) { evento->accept(); }

void ImagenSvg::mouseReleaseEvent(QMouseEvent* evento) {
    // A release dragged off the picture emits nothing.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())) emit pulsada();
    QWidget::mouseReleaseEvent(evento);
}
