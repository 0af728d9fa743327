#include "editor/PanelNombre.h"

#include "core/Agenda.h"
#include "editor/CajaTexto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

PanelNombre::PanelNombre(QWidget* padre) : QWidget(padre) {
    txtNombre_ = new CajaTexto(this);
    txtNombre_->setObjectName(QStringLiteral("TxtDatos_0"));
    // The limit of every program that reads the agenda. The box enforces it on typing, pasting
    // and dropping alike, so no longer text ever reaches the table.
    txtNombre_->setMaxLength(kLargoNombre);
    txtEmail_ = new CajaTexto(this);
    txtEmail_->setObjectName(QStringLiteral("TxtDatos_1"));
    chkPrede_ = new QCheckBox(this);
    chkPrede_->setObjectName(QStringLiteral("ChkPrede"));

    auto* lblNombre = new QLabel(QStringLiteral("&Nombre"), this);
    lblNombre->setBuddy(txtNombre_);
    auto* lblEmail = new QLabel(QStringLiteral("&Correo electrónico"), this);
    lblEmail->setBuddy(txtEmail_);
    auto* lblPrede = new QLabel(QStringLiteral("&Persona predeterminada"), this);
    lblPrede->setBuddy(chkPrede_);

    auto* filaPrede = new QHBoxLayout;
    filaPrede->addWidget(chkPrede_);
    filaPrede->addWidget(lblPrede);
    filaPrede->addStretch(1);

    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setHorizontalSpacing(12);
    rejilla->addWidget(lblNombre, 0, 0);
    rejilla->addWidget(txtNombre_, 0, 1);
    rejilla->addWidget(lblEmail, 1, 0);
    rejilla->addWidget(txtEmail_, 1, 1);
    rejilla->addLayout(filaPrede, 2, 1);
    rejilla->setColumnStretch(1, 1);

    Reiniciar();
}

QString PanelNombre::nombre() const {
    return txtNombre_->text();
}
QString PanelNombre::email() const {
    return txtEmail_->text();
}
bool PanelNombre::predeterminado() const {
    return chkPrede_->isChecked();
}

void PanelNombre::Mostrar(const QString& nombre, const QString& email, bool predeterminado) {
    txtNombre_->setText(nombre);
    txtEmail_->setText(email);
    // Showing a contact is no choice of the user's: only a change made on the box itself may
    // take the default person away.
    const QSignalBlocker sinAviso(chkPrede_);
    chkPrede_->setChecked(predeterminado);
}

void PanelNombre::Reiniciar() {
    Mostrar(QString(), kNinguno, false);
}

QLineEdit* PanelNombre::TxtDatos(int indice) const {
    return indice == 0 ? txtNombre_ : txtEmail_;
}
