#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class QLabel;
class QPainter;
class QSvgRenderer;
class QWidget;

// The window's artwork: SVG pictures compiled into the library, rendered at the screen's
// device pixel ratio so that they stay sharp at 96 and 192 DPI.
namespace Arte {
QPixmap Imagen(const QString& nombre, QSize tamanho, qreal dpr = 1.0);
QPixmap Imagen(const QString& nombre, QSize tamanho, const QWidget* para);
QIcon Icono(const QString& nombre);
// Gives `etiqueta` its picture the first time it is shown: a picture that starts hidden (the
// greeting, the menu's highlight halos, the days-left header, the options panel) is not
// rendered while the window is built, nor ever if it is never shown.
void PonerAlMostrar(QLabel* etiqueta, const QString& nombre, QSize tamanho, qreal dpr = 2.0);

// A background drawn straight from the artwork at every paint, clipped by the painter to the part
// being painted: parsed once, and no bitmap of it kept. A panel-sized bitmap would take megabytes
// on a 4K screen for as long as the program runs, and the repaints after the first cover a few
// controls, where clipping leaves little to draw.
class Dibujo {
  public:
    explicit Dibujo(QString nombre);
    ~Dibujo();
    void Pintar(QPainter& pintor, const QRectF& donde);

  private:
    QString nombre_;
    std::unique_ptr<QSvgRenderer> svg_;
};
} // namespace Arte

// The palette of the night sky the product lives under.
namespace Colores {
inline constexpr const char* kOro = "#F2C14E";
inline constexpr const char* kTexto = "#F4F1EA";
inline constexpr const char* kSecundario = "#AEB8D6";
inline constexpr const char* kCian = "#52FEFD";
inline constexpr const char* kNavy = "#0B1733";
inline constexpr const char* kIndigo = "#1E2A5A";
} // namespace Colores
