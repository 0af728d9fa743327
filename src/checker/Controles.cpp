#include "checker/Controles.h"

#include <QMouseEvent>
#include <QPainter>

void IniciarRecursosChecker() {
    static const bool iniciado = [] {
        Q_INIT_RESOURCE(checker);
        return true;
    }();
    Q_UNUSED(iniciado);
}

QPixmap PixmapSvg(const QString& recurso, const QSize& tamanho, qreal dpr) {
    QPixmap pixmap(tamanho * dpr);
    pixmap.fill(Qt::transparent);
    QSvgRenderer svg(recurso);
    QPainter pintor(&pixmap);
    svg.render(&pintor);
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

ImagenSvg::ImagenSvg(const QString& recurso, QWidget* parent) : QWidget(parent), svg_(recurso) {}

void ImagenSvg::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    svg_.render(&pintor, rect());
}

// A click is a press and a release on the picture itself.
void ImagenSvg::mousePressEvent(QMouseEvent* evento) {
    evento->accept();
}

void ImagenSvg::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())) emit pulsada();
    QWidget::mouseReleaseEvent(evento);
}

EtiquetaEnlace::EtiquetaEnlace(const QString& texto, QWidget* parent) : QLabel(texto, parent) {
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

// Accepted here, so that a move over the label never reaches the window's own surface, whose
// move handler undoes the effect.
void EtiquetaEnlace::mouseMoveEvent(QMouseEvent* evento) {
    evento->accept();
    emit ratonEncima();
}

void EtiquetaEnlace::mousePressEvent(QMouseEvent* evento) {
    evento->accept();
}

void EtiquetaEnlace::mouseReleaseEvent(QMouseEvent* evento) {
    evento->accept();
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())) emit pulsada();
}
