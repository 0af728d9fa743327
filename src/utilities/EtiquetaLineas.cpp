/*
 * Raises every height the label reports to at least its fixed number of lines in its current font,
 * so layouts keep that room whatever text it shows.
 */
#include "utilities/EtiquetaLineas.h"

#include <QFontMetrics>

#include <algorithm>

EtiquetaLineas::EtiquetaLineas(const QString& texto, int lineas, QWidget* parent)
    : QLabel(texto, parent), lineas_(lineas) {}

int EtiquetaLineas::alto(int contenido) const {
    // The frame is the outer height minus the contents height, plus the top and bottom margins.
    const int marco = height() - contentsRect().height() + 2 * margin();
    return std::max(contenido, lineas_ * fontMetrics().lineSpacing() + marco);
}

QSize EtiquetaLineas::sizeHint() const {
    const QSize s = QLabel::sizeHint();
    return {s.width(), alto(s.height())};
}

QSize EtiquetaLineas::minimumSizeHint() const {
    const QSize s = QLabel::minimumSizeHint();
    return {s.width(), alto(s.height())};
}

int EtiquetaLineas::heightForWidth(int ancho) const {
    return alto(QLabel::heightForWidth(ancho));
}
