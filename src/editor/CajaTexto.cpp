#include "editor/CajaTexto.h"

#include <QFocusEvent>
#include <QMouseEvent>

void CajaTexto::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    selectAll();
    // A click that brings the focus would place the cursor on its release and drop the selection.
    seleccionarAlSoltar_ = evento->reason() == Qt::MouseFocusReason;
}

void CajaTexto::mouseReleaseEvent(QMouseEvent* evento) {
    QLineEdit::mouseReleaseEvent(evento);
    if (seleccionarAlSoltar_ && !hasSelectedText()) selectAll();
    seleccionarAlSoltar_ = false;
}

void CajaTexto::mouseDoubleClickEvent(QMouseEvent* evento) {
    QLineEdit::mouseDoubleClickEvent(evento);
    selectAll();
}
