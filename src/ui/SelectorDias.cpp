/*
 * Builds the day picker as a grid of checkable tool buttons: 31 day tiles, plus a 32nd tile when
 * `ninguna` has text, all styled by one sheet whose letter size comes from Aspecto::kLetraBase.
 * Each tile's pressed, toggled and clicked signals share conmutado_, so each choice emits elegido
 * once. A check sets the flag and emits, and the click that follows emits only when no check did,
 * as on the tile already checked.
 */
#include "ui/SelectorDias.h"

#include "ui/Aspecto.h"

#include <QGridLayout>
#include <QAbstractButton>
#include <QToolButton>

namespace {
const char* const kHoja = R"(
QToolButton { background: #FFFFFF; color: #1E2A5A; border: 1px solid #DDE1EC; border-radius: 4px;
              min-width: 26px; min-height: 22px; font-size: %1px; }
QToolButton:hover { background: #E8ECF6; }
QToolButton:focus { border: 1px solid #1E2A5A; }
QToolButton:checked { background: #1E2A5A; color: #F4F1EA; border-color: #1E2A5A; }
QToolButton:disabled { color: #9AA0B8; background: #F1EFE9; }
)";
constexpr int kColumnas = 7;

// Strips Alt-letter marks while keeping literal ampersands: "&&" is parked as \x01 before single
// "&" are removed, then restored, so "Sí &no && sí" becomes "Sí no & sí".
QString SinMnemonico(QString texto) {
    texto.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    return texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}
} // namespace

SelectorDias::SelectorDias(const QString& prefijo, QWidget* padre, const QString& ninguna) : QWidget(padre) {
    setObjectName(prefijo + QStringLiteral("s"));
    // The tiles read as a group: "Día", then the tile's own "Día 5".
    setAccessibleName(QString::fromUtf8("Día"));
    setStyleSheet(QString::fromLatin1(kHoja).arg(Aspecto::kLetraBase));
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(3);
    const int total = ninguna.isEmpty() ? 31 : 32;
    for (int i = 0; i < total; ++i) {
        auto* boton = new QToolButton(this);
        boton->setObjectName(QStringLiteral("%1_%2").arg(prefijo).arg(i));
        boton->setText(i < 31 ? QString::number(i + 1) : ninguna);
        // The caption's Alt letter is no part of what a screen reader says.
        boton->setAccessibleName(i < 31 ? QStringLiteral("Día %1").arg(i + 1) : SinMnemonico(ninguna));
        boton->setCheckable(true);
        boton->setFocusPolicy(Qt::TabFocus);
        boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        dias_.push_back(boton);
        // A press clears the flag, so a check made without a click cannot swallow the next click.
        connect(boton, &QAbstractButton::pressed, this, [this] { conmutado_ = false; });
        connect(boton, &QAbstractButton::toggled, this, [this, i](bool marcado) {
            if (!marcado) return;
            conmutado_ = true;
            emit elegido(i);
        });
        connect(boton, &QAbstractButton::clicked, this, [this, i] {
            if (!conmutado_) emit elegido(i);
            conmutado_ = false;
        });
        // The extra tile starts at row 4, column 3 (31 / 7, 31 % 7) and spans the 4 remaining
        // columns.
        if (i < 31)
            rejilla->addWidget(boton, i / kColumnas, i % kColumnas);
        else
            rejilla->addWidget(boton, 31 / kColumnas, 31 % kColumnas, 1, kColumnas - 31 % kColumnas);
    }
}
