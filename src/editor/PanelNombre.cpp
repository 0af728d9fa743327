#include "editor/PanelNombre.h"

#include "core/Agenda.h"
#include "editor/CajaTexto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

namespace {

// The name box's limit. Typing, pasting and dropping never make the name longer than the limit
// of the programs that type names into the agenda: what does not fit of an insertion is left
// out, as a maximum length would do. A name stored longer than that (an imported address book
// holds names of 30 to 45 characters) is shown whole and kept as it is unless the user edits
// it; an edit may shorten it, never lengthen it. QLineEdit's maximum length cannot do this: it
// cuts a text when it is set, so opening and saving a contact would rename it.
class LimiteNombre : public QValidator {
  public:
    LimiteNombre(QLineEdit* caja, int largo) : QValidator(caja), largo_(largo) {
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { anterior_ = caja->text(); });
    }

    // A stored name about to be shown: taken whole.
    void Aceptar(const QString& texto) { anterior_ = texto; }

    State validate(QString& texto, int& cursor) const override {
        const qsizetype limite = std::max<qsizetype>(largo_, anterior_.size());
        if (texto.size() <= limite) return Acceptable;
        // What the edit inserted: the text between the beginning and the end it shares with the
        // text before. The text before fitted, so cutting the insertion always suffices.
        const qsizetype largoAnterior = anterior_.size();
        qsizetype inicio = 0;
        while (inicio < largoAnterior && texto[inicio] == anterior_[inicio])
            ++inicio;
        qsizetype fin = 0;
        while (fin < largoAnterior - inicio && texto[texto.size() - 1 - fin] == anterior_[largoAnterior - 1 - fin])
            ++fin;
        const qsizetype insertado = texto.size() - inicio - fin;
        qsizetype queda = insertado - (texto.size() - limite);
        // Never half of a character outside the Basic Multilingual Plane.
        if (queda > 0 && texto[inicio + queda - 1].isHighSurrogate()) --queda;
        texto.remove(inicio + queda, insertado - queda);
        cursor = int(inicio + queda);
        return Acceptable;
    }

  private:
    int largo_;
    QString anterior_;
};

} // namespace

PanelNombre::PanelNombre(QWidget* padre) : QWidget(padre) {
    txtNombre_ = new CajaTexto(this);
    txtNombre_->setObjectName(QStringLiteral("TxtDatos_0"));
    // The limit of every program that reads the agenda, on typing, pasting and dropping alike;
    // a longer stored name is left as it is (see LimiteNombre).
    limite_ = new LimiteNombre(txtNombre_, kLargoNombre);
    txtNombre_->setValidator(limite_);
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

void PanelNombre::MostrarNombre(const QString& nombre) {
    static_cast<LimiteNombre*>(limite_)->Aceptar(nombre);
    txtNombre_->setText(nombre);
}

void PanelNombre::Mostrar(const QString& nombre, const QString& email, bool predeterminado) {
    MostrarNombre(nombre);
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
