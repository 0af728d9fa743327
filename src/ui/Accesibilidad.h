#pragma once

#include <QLineEdit>
#include <QString>

class QWidget;

// A text box that a key rule shuts for a while (Shift, against pasting with Shift+Insert): shut,
// it takes no typing and tells a screen reader it is read-only, no longer editable; the next
// time it gets the focus it opens again, so that Shift+Tab on the way out never locks it for good.
class CajaConCerrojo : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;
    void Cerrar() { setReadOnly(true); }

  protected:
    void focusInEvent(QFocusEvent* evento) override;
};

// Keyboard and screen-reader support that every window of the three programs shares.
//
// Many of the product's commands are pictures and link-like captions (labels that answer a
// click). `HacerPulsable` turns such a control into a proper command: it takes the focus with
// Tab, Enter or Space run it exactly as a click does, and assistive technology sees a push button
// with a Spanish name and, where the tooltip says more, a description.
void HacerPulsable(QWidget* control, const QString& nombre, const QString& descripcion = QString());

// Whether `control` was made a command by `HacerPulsable`.
bool EsPulsable(const QWidget* control);

// Runs a command control as a mouse click on its centre does: the same press and release
// signals, so the keyboard path can never drift from the mouse path.
void PulsarComoClic(QWidget* control);

// The colour family of a window, for its focus frame: gold on the night windows, navy on the
// paper ones. A widget without a theme of its own takes its parent's; the default is paper.
enum class TemaFoco { Noche, Papel };
void FijarTemaFoco(QWidget* ventana, TemaFoco tema);
TemaFoco TemaFocoDe(const QWidget* control);

// A surface that takes the focus only to hand keys to what it holds (the main display takes the
// arrow keys for the agenda page): a frame round all of it would read as decoration, not focus.
void OmitirMarcoFoco(QWidget* superficie);

// Such a surface whose keys act on one part of it (the display's arrows page the agenda): its
// focus frame goes round that part, just outside it, so that the focus shows where keys act.
void MarcoFocoAlrededor(QWidget* superficie, QWidget* parte);

// A panel that lies over other controls of its window while it is shown (the options panel over
// the display): Tab and Shift+Tab pass over the controls it covers, which a mouse cannot reach
// either.
void TaparAlTeclado(QWidget* panel);

// Tells a screen reader what just changed on screen (a result, a page, a mode): the control that
// holds the keyboard focus in `cerca`'s window (else `cerca` itself) carries `texto` as its
// description, and the change is sent for it, which screen readers speak for the focused
// control. The control's own description comes back when the focus leaves it.
void Anunciar(QWidget* cerca, const QString& texto);

// A drop-down is read on Linux by its current value ("2026"), whatever accessible name it has:
// a screen reader gets the name only from the box's caption. For a box without a visible caption,
// an unseen one that carries its accessible name.
void NombrarPorEtiqueta(QWidget* control);

// Once per program, after the application object exists: the accessible form of the command
// controls, the visible focus frame drawn around whatever holds the keyboard focus, and Enter on
// a focused push button or tool button pressing it, in every window.
void InstalarAccesibilidad();
