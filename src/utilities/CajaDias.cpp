#include "utilities/CajaDias.h"

#include "core/Calculadora.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CajaDias::CajaDias(QWidget* parent) : CajaConCerrojo(parent) {
    setAcceptDrops(false);
    setDragEnabled(false);
    // Composed characters (dead keys, input methods) would get past the key rules.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void CajaDias::keyPressEvent(QKeyEvent* evento) {
    const Qt::KeyboardModifiers modificadores = evento->modifiers() & ~Qt::KeypadModifier;
    if (evento->key() == Qt::Key_Shift || modificadores == Qt::ShiftModifier) {
        Cerrar();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        emit intro();
        return;
    }
    // The window's own key (Escape closes it) works from here as from any other control.
    if (evento->key() == Qt::Key_Escape) {
        evento->ignore();
        return;
    }
    if (modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;

    QChar caracter;
    if (evento->key() == Qt::Key_Backspace)
        caracter = kRetroceso;
    else if (evento->text().size() == 1)
        caracter = evento->text().front();

    if (caracter.isNull()) {
        // Keys that move or delete without typing a character behave as in any text box.
        switch (evento->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
            QLineEdit::keyPressEvent(evento);
            break;
        default:
            break;
        }
        return;
    }
    switch (ReglaTeclaDias(caracter, int(text().size()), int(selectedText().size()))) {
    case AccionTecla::Soltar:
        return;
    case AccionTecla::VaciarYPasar:
        if (isReadOnly()) return;
        clear();
        break;
    case AccionTecla::Pasar:
        break;
    }
    QLineEdit::keyPressEvent(evento);
}

void CajaDias::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) emit botonDerecho();
    // The middle button pastes the X11 selection, which no key rule would see.
    if (evento->button() == Qt::MiddleButton) return;
    QLineEdit::mousePressEvent(evento);
}

void CajaDias::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::MiddleButton) return;
    QLineEdit::mouseReleaseEvent(evento);
    if (seleccionarAlSoltar_) {
        seleccionarAlSoltar_ = false;
        selectAll();
    }
}

void CajaDias::focusInEvent(QFocusEvent* evento) {
    CajaConCerrojo::focusInEvent(evento);
    selectAll();
    // A click that brings the focus places the cursor afterwards; select again once it has.
    seleccionarAlSoltar_ = evento->reason() == Qt::MouseFocusReason;
    emit entrada();
}
