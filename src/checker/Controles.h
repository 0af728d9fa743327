#pragma once

#include <QLabel>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

// The artwork is compiled into this static library, whose resources are registered by hand.
void IniciarRecursosChecker();

// A picture of the product's SVG artwork at the screen's device pixel ratio.
QPixmap PixmapSvg(const QString& recurso, const QSize& tamanho, qreal dpr);

// Draws an SVG over its whole surface: a window's background picture or a clickable picture.
class ImagenSvg : public QWidget {
    Q_OBJECT
  public:
    explicit ImagenSvg(const QString& recurso, QWidget* parent = nullptr);

  signals:
    void pulsada();

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

  private:
    QSvgRenderer svg_;
};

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
