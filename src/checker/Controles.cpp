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
