#pragma once

#include "ui/Accesibilidad.h"

// The calculator's days box `TxtNDias`: up to five decimal digits and nothing else. Paste is
// shut off on every road the box offers: keys other than digits and Backspace never arrive,
// Shift (Shift+Insert) makes the box read-only until it gets the focus again, a right click empties the clipboard
// before the context menu opens, and neither a middle click nor a drop inserts anything.
class CajaDias : public CajaConCerrojo {
    Q_OBJECT
  public:
    explicit CajaDias(QWidget* parent);

  signals:
    void intro();        // Enter: calculate
    void botonDerecho(); // the clipboard is to be emptied
    void entrada();      // the box got the focus

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;

  private:
    bool seleccionarAlSoltar_ = false;
};
