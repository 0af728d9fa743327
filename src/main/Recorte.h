#pragma once

#include <QString>

class QLabel;

// Text of the agenda's data on the display (a name, a list line) in a box of fixed size: a text
// longer than its box ends in "…" rather than being cut mid-letter at the edge. The whole text
// stays in the tooltip and in the accessible name, so a screen reader and the pointer still get
// all of it. The cut follows the box: it is worked out again when the display's factor changes
// its size or its letters.

// Shows `texto` in `etiqueta`, cut to fit where needed.
void PonerRecortado(QLabel* etiqueta, const QString& texto);
// The whole text given to PonerRecortado (the label's text for any other label).
QString TextoCompleto(const QLabel* etiqueta);
