#include "editor/Lamina.h"

#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

Lamina::Lamina(const QString& recurso, int alto, QWidget* padre)
    : QWidget(padre), dibujo_(new QSvgRenderer(recurso, this)) {
    setFixedHeight(alto);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Lamina::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Vector drawing straight onto the widget: sharp at any pixel ratio. The picture is wider
    // than any window and keeps its proportions: scaled to the height, anchored on the left.
    const QSizeF propio = dibujo_->defaultSize();
    const qreal escala = propio.height() > 0 ? height() / propio.height() : 1.0;
    pintor.fillRect(rect(), QColor(0x1E, 0x2A, 0x5A));
    dibujo_->render(&pintor, QRectF(0, 0, propio.width() * escala, height()));
}

QIcon IconoEditor(const QString& nombre) {
    // QIcon renders an SVG file at each requested size through the SVG icon engine.
    return QIcon(QStringLiteral(":/editor/%1.svg").arg(nombre));
}
