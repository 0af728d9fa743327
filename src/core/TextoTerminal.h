#pragma once

#include <QString>

// What the programs print on a terminal: Spanish, and lines a standard 80-column terminal shows
// whole.

inline constexpr int kColumnasTerminal = 80;

// A message box's text for a terminal: "\r" line breaks become "\n", and a line longer than the
// terminal is broken at its last blank that fits (continuation lines keep the line's indent).
QString ParaTerminal(const QString& texto, int columnas = kColumnasTerminal);

// Whether a graphical desktop can be reached: an X or Wayland display, or a Qt platform named
// by the user. Without one a window program says so in Spanish instead of aborting in Qt's
// English.
bool HayEscritorio();

// The refusal of an unknown command-line argument, pointing at the program's --help.
QString MensajeOpcionDesconocida(const QString& programa, const QString& opcion);
