#pragma once

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QWidget>

#include <cmath>

// A desktop with a larger default font: the application's font at `puntos` points. The windows
// take their letter size from it as they are laid out for a screen.
inline void PonerLetraDelEscritorio(qreal puntos) {
    QFont f = QApplication::font();
    f.setPointSizeF(puntos);
    QApplication::setFont(f);
}

// The pixel size `puntos` points have on this screen.
inline int PixelesDePuntos(const QWidget* w, qreal puntos) {
    return int(std::lround(puntos * w->logicalDpiY() / 72.0));
}
