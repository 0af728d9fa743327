#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

// The window's artwork: SVG pictures compiled into the library, rendered at the screen's
// device pixel ratio so that they stay sharp at 96 and 192 DPI.
namespace Arte {
QPixmap Imagen(const QString& nombre, QSize tamanho, qreal dpr = 1.0);
QPixmap Imagen(const QString& nombre, QSize tamanho, const QWidget* para);
QIcon Icono(const QString& nombre);
// The resource path of the picture `nombre`.
QString Recurso(const QString& nombre);
// Gives `etiqueta` its picture the first time it is shown: a picture that starts hidden (the
// greeting, the menu's highlight halos, the days-left header, the options panel) is not
// rendered while the window is built, nor ever if it is never shown.
void PonerAlMostrar(QLabel* etiqueta, const QString& nombre, QSize tamanho, qreal dpr = 2.0);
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
