#include "utilities/Arte.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {

QPixmap pintar(const QString& nombre, QSize tam, qreal escala) {
    QPixmap lienzo(tam * escala);
    lienzo.fill(Qt::transparent);
    QSvgRenderer dibujo(RecursoArte(nombre));
    QPainter pintor(&lienzo);
    dibujo.render(&pintor);
    pintor.end();
    lienzo.setDevicePixelRatio(escala);
    return lienzo;
}

} // namespace

QString RecursoArte(const QString& nombre) {
    return QStringLiteral(":/utilidades/") + nombre + QStringLiteral(".svg");
}

QIcon IconoArte(const QString& nombre) {
    // Both scales up front: the icon is then sharp on a normal and on a doubled screen alike.
    QIcon icono;
    for (qreal escala : {1.0, 2.0})
        icono.addPixmap(pintar(nombre, QSize(24, 24), escala));
    return icono;
}

QCursor PunteroRutaLarga() {
    const qreal escala =
        qGuiApp && qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1.0;
    return QCursor(pintar(QStringLiteral("puntero-ruta"), QSize(32, 32), escala), 3, 2);
}

ImagenSvg::ImagenSvg(const QString& nombre, QWidget* parent) : QWidget(parent), dibujo_(RecursoArte(nombre)) {
    dibujo_.setAspectRatioMode(Qt::KeepAspectRatio);
}

void ImagenSvg::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    dibujo_.render(&pintor, QRectF(rect()));
}

void ImagenSvg::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())) emit pulsada();
    QWidget::mouseReleaseEvent(evento);
}
