#pragma once

#include "ui/ArteSvg.h"

#include <QLabel>
#include <QWidget>

// The artwork is compiled into this static library, whose resources are registered by hand.
void IniciarRecursosChecker();

// A label that reports a click and every mouse move over it (the hover effect needs both).
class EtiquetaEnlace : public QLabel {
    Q_OBJECT
  public:
    explicit EtiquetaEnlace(const QString& texto, QWidget* parent = nullptr);

  signals:
    void pulsada();
    void ratonEncima();

  protected:
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
};
