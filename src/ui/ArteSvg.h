#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QSvgRenderer>
#include <QWidget>

// A picture of the product's SVG artwork (a resource path) at `tamanho` logical pixels and the
// given device pixel ratio, so that it stays sharp at 96 and 192 DPI. A missing picture gives a
// transparent pixmap.
QPixmap PixmapSvg(const QString& recurso, const QSize& tamanho, qreal dpr);

// A picture control (the windows' Img... controls): draws its SVG over its surface and reports a
// click, a press and a release on the picture itself.
class ImagenSvg : public QWidget {
    Q_OBJECT
  public:
    explicit ImagenSvg(const QString& recurso, QWidget* parent = nullptr,
                       Qt::AspectRatioMode proporcion = Qt::IgnoreAspectRatio);

  signals:
    void pulsada();

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

  private:
    QSvgRenderer svg_;
};
