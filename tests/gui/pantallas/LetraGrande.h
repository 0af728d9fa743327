#pragma once

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>

// A desktop with a larger default font: the application's font at `puntos` points. A window
// whose sizes come from that font follows it on its own; one built at the product's own base
// size gets every size of its type (fonts it set, and the font sizes of its style sheets) grown
// in the same proportion, as a larger desktop font does to it.
inline void PonerLetraDelEscritorio(qreal puntos) {
    QFont f = QApplication::font();
    f.setPointSizeF(puntos);
    QApplication::setFont(f);
}

// The pixel size `puntos` points have on this screen.
inline int PixelesDePuntos(const QWidget* w, qreal puntos) {
    return int(std::lround(puntos * w->logicalDpiY() / 72.0));
}

inline void AgrandarLetra(QWidget* ventana, qreal puntos) {
    ventana->ensurePolished();
    const int base = QFontInfo(ventana->font()).pixelSize();
    const int meta = PixelesDePuntos(ventana, puntos);
    if (base <= 0 || base >= meta) return; // the window already follows the desktop's font
    const qreal veces = qreal(meta) / base;
    static const QRegularExpression tamanho(QStringLiteral("font-size:\\s*(\\d+(?:\\.\\d+)?)(px|pt)"));
    QList<QWidget*> todos{ventana};
    todos += ventana->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        QString hoja = w->styleSheet();
        if (!hoja.isEmpty()) {
            QString nueva;
            qsizetype desde = 0;
            auto it = tamanho.globalMatch(hoja);
            while (it.hasNext()) {
                const auto m = it.next();
                nueva += hoja.mid(desde, m.capturedStart() - desde);
                nueva += QStringLiteral("font-size: %1%2")
                             .arg(std::lround(m.captured(1).toDouble() * veces))
                             .arg(m.captured(2));
                desde = m.capturedEnd();
            }
            nueva += hoja.mid(desde);
            if (nueva != hoja) w->setStyleSheet(nueva);
        }
        if (w->testAttribute(Qt::WA_SetFont)) {
            QFont f = w->font();
            if (f.pixelSize() > 0)
                f.setPixelSize(int(std::lround(f.pixelSize() * veces)));
            else
                f.setPointSizeF(f.pointSizeF() * veces);
            w->setFont(f);
        }
    }
}
