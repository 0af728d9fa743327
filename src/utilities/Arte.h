#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>
#include <QSvgRenderer>
#include <QWidget>

// The utilities window's pictures: SVG from the library's resources, drawn at the screen's
// device pixel ratio so they stay sharp at any scale.

// ":/utilidades/<nombre>.svg"
QString RecursoArte(const QString& nombre);
QIcon IconoArte(const QString& nombre);
// The pointer the backup label takes when it shows a path cut short.
QCursor PunteroRutaLarga();

// A picture control (the product's Img... controls): paints its SVG and reports clicks.
class ImagenSvg : public QWidget {
    Q_OBJECT
  public:
    ImagenSvg(const QString& nombre, QWidget* parent);

  signals:
    void pulsada();

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

  private:
    QSvgRenderer dibujo_;
};
