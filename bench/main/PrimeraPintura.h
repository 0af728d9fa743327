#pragma once
// Ends a start-up probe once its window has really been painted. A window is painted when the
// platform exposes it, which happens in the event loop some turns after show(): a repaint()
// asked for before then paints nothing, so the probe waits for the paint event itself. The
// top-level widget's paint is followed, in the same pass, by its children's, and the zero
// timer runs once that pass is over.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

class PrimeraPintura : public QObject {
  public:
    // `fin` runs after the first paint; without one within `limiteMs` the process fails.
    PrimeraPintura(QWidget* ventana, std::function<void()> fin, int limiteMs = 10000)
        : QObject(ventana), fin_(std::move(fin)) {
        ventana->installEventFilter(this);
        QTimer::singleShot(limiteMs, this, [] {
            std::fputs("the window was never painted\n", stderr);
            std::_Exit(2);
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !visto_) {
            visto_ = true;
            QTimer::singleShot(0, this, [this] { fin_(); });
        }
        return false;
    }

  private:
    std::function<void()> fin_;
    bool visto_ = false;
};
