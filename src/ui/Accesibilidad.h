#pragma once

#include <QString>

class QWidget;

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

// Once per program, after the application object exists: the accessible form of the command
// controls and the visible focus frame drawn around whatever holds the keyboard focus.
void InstalarAccesibilidad();
