#pragma once

#include <QLabel>
#include <QMouseEvent>

// A label that answers a click and tells when the pointer comes over it: the product's
// clickable pictures and link-like captions.
class EtiquetaClic : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clic();
    void pulsada(Qt::MouseButton boton);
    void encima();
    // The pointer has left: whatever `encima` lit goes out, however fast the pointer went.
    void fuera();

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        emit pulsada(e->button());
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic();
        e->accept();
    }
    // Taken here so that a move over a picture is not also a move over the background.
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void enterEvent(QEnterEvent* e) override {
        emit encima();
        QLabel::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        emit fuera();
        QLabel::leaveEvent(e);
    }
};
