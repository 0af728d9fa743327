#pragma once

#include <QString>

class QApplication;
class QWidget;

// What every window shares in its look: one type scale and one style of tooltip.
namespace Aspecto {

// The type scale, in design pixels: one base size for all running text and at most three steps
// up for headings, names and figures. Every window takes its sizes from here.
inline constexpr int kLetraBase = 13;
inline constexpr int kLetraPaso1 = 16;
inline constexpr int kLetraPaso2 = 20;
inline constexpr int kLetraPaso3 = 26;
inline constexpr int kEscalaLetra[] = {kLetraBase, kLetraPaso1, kLetraPaso2, kLetraPaso3};

// Gives `raiz` (a window) the base size as its font, so that whatever it does not size itself
// follows the scale.
void FijarLetraBase(QWidget* raiz);

// One tooltip look in every window: paper white, navy text and border, the base size at the
// factor of the window it belongs to, never the colours or underline of the control it
// describes. Installed once per program.
void InstalarAyudas(QApplication& app);

} // namespace Aspecto
