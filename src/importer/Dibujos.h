#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The importer's pictures (SVG compiled into the library), drawn at the screen's pixel ratio
// so that they stay sharp on high-density screens.
QIcon IconoDibujo(const QString& nombre);
QPixmap PixmapDibujo(const QString& nombre, const QSize& tamanho, qreal proporcion);
