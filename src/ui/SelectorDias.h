#pragma once

#include <QWidget>

#include <vector>

class QAbstractButton;

// The day picker of every window (the contact editor's dates, the date calculator): the days
// of a month as tiles in rows of seven, one look everywhere. The windows keep the rules (which
// days a month has, what a choice does) in their own button groups.
class SelectorDias : public QWidget {
    Q_OBJECT
  public:
    // The tiles are named `prefijo`_0 … `prefijo`_30 (the day less one). With `ninguna`, a 32nd
    // tile with that text ends the last row.
    explicit SelectorDias(const QString& prefijo, QWidget* padre = nullptr, const QString& ninguna = QString());

    QAbstractButton* dia(int indice) const { return dias_[std::size_t(indice)]; }
    int cuantos() const { return int(dias_.size()); }

  signals:
    // A tile chosen from outside the window's own code: a click, Space or Enter, or a screen
    // reader's "press" or "toggle" (which checks the tile without any click). Once per choice; a
    // click on the tile already chosen counts too. A window that checks a tile itself blocks
    // the selector's signals around it.
    void elegido(int indice);

  private:
    std::vector<QAbstractButton*> dias_;
    // A check already told this click: its clicked signal adds nothing.
    bool conmutado_ = false;
};
