#pragma once

#include <QLineEdit>

// A text box that selects its whole text when the focus enters it or on a double-click, so
// that typing replaces the value (the e-mail box opens with "Ninguno").
class CajaTexto : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  protected:
    void focusInEvent(QFocusEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

  private:
    bool seleccionarAlSoltar_ = false;
};
