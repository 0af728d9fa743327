#include "ui/Aspecto.h"

#include "ui/Escala.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include <cmath>

namespace Aspecto {

namespace {

// Shows every tooltip itself, detached from the control's style sheet: a sheet written for a
// link (blue, underlined) or for a dark panel would otherwise dress the tooltip too.
class Ayudas : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::ToolTip || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        const QString texto = w->toolTip();
        if (texto.isEmpty()) return false;
        // A tooltip is a window of its own: it follows the desktop's letter size as the dialogs
        // do, even over a display that the screen keeps smaller.
        const qreal factor = std::max(Escalador::FactorDe(w), Escalador::FactorLetra());
        const int px = std::max(kLetraBase, int(std::lround(kLetraBase * factor)));
        if (px != letra_) {
            letra_ = px;
            QFont f = QApplication::font();
            f.setPixelSize(px);
            QToolTip::setFont(f);
        }
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), texto, nullptr, QRect(),
                           w->toolTipDuration());
        return true;
    }

  private:
    int letra_ = 0;
};

} // namespace

void FijarLetraBase(QWidget* raiz) {
    QFont f = raiz->font();
    f.setPixelSize(kLetraBase);
    raiz->setFont(f);
    // Under a style sheet a control takes its font from the sheet, not from its parent's font:
    // the base size goes into the sheet as well, where the window's factor reaches it.
    if (!raiz->styleSheet().isEmpty())
        raiz->setStyleSheet(QStringLiteral("* { font-size: %1px; }\n").arg(kLetraBase) + raiz->styleSheet());
}

void InstalarAyudas(QApplication& app) {
    QPalette paleta = QToolTip::palette();
    paleta.setColor(QPalette::ToolTipBase, QColor(0xFA, 0xF8, 0xF3));
    paleta.setColor(QPalette::ToolTipText, QColor(0x0B, 0x17, 0x33));
    paleta.setColor(QPalette::Window, QColor(0xFA, 0xF8, 0xF3));
    paleta.setColor(QPalette::WindowText, QColor(0x0B, 0x17, 0x33));
    QToolTip::setPalette(paleta);
    app.installEventFilter(new Ayudas(&app));
}

} // namespace Aspecto
