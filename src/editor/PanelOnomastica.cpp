/*
 * Picks a name day: a month list, day tiles plus a "Ninguna" tile at index kNinguna in one
 * exclusive group, an echo label and a button applying a suggested saint's day. dia() and mes()
 * read the state back, dia() giving 0 for Ninguna; CmbMes_Click and refrescarEtiqueta keep hidden
 * tiles and the label in step with the month. Stored text reaches the tiles through
 * MostrarOnomastica, which the suggestion button also uses. Button and label are sized to the
 * widest text they may show, so typing a name never changes the window's width.
 */
#include "editor/PanelOnomastica.h"

#include "ui/Accesibilidad.h"
#include "ui/SelectorDias.h"
#include "core/Agenda.h"
#include "core/Fechas.h"
#include "editor/Estilo.h"
#include "core/ReglasCalendario.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both captions carry an Alt letter; ReservarSugerencias measures these same strings, so reserved
// and shown texts match.
QString TextoSugerir(const std::optional<SugerenciaSanto>& sugerencia) {
    return sugerencia ? QStringLiteral("&Sugerir: ") + TextoSugerencia(*sugerencia)
                      : QString::fromUtf8("&Sin sugerencia para este nombre");
}

// A control as wide as the widest of the texts it may show: the editor lays itself out around
// its controls, and would change its width under the user's typing as the text changes.
template <class Base>
class AnchoDeSusTextos : public Base {
  public:
    using Base::Base;
    // Clearing claveLetra_ forces the next size hint to measure the new texts; updateGeometry
    // makes the layout ask again.
    void Reservar(QStringList textos) {
        textos_ = std::move(textos);
        claveLetra_.clear();
        this->updateGeometry();
    }
    QSize sizeHint() const override { return ConReserva(Base::sizeHint()); }
    // Never narrower than the widest text (a button's own minimum already asks sizeHint()).
    QSize minimumSizeHint() const override {
        return Base::minimumSizeHint().expandedTo(QSize(sizeHint().width(), 0));
    }

  private:
    // Example: "&Sugerir" shows as "Sugerir", and "A&&B" passes through "A\x01B" to "A&B"; the
    // placeholder keeps a doubled ampersand from being removed.
    static QString Visible(QString texto) {
        // A mnemonic's "&" takes no room; "&&" shows one.
        return texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(
            QLatin1Char('\x01'), QLatin1Char('&'));
    }
    // Widens the base hint by the gap between the widest reserved text and the one shown: widest
    // 180 px, current 120 px, hint 60 px wider. No texts or an invalid hint leaves it as it is.
    QSize ConReserva(QSize s) const {
        if (textos_.isEmpty() || !s.isValid()) return s;
        const QFontMetrics fm(this->font());
        // Measured again only when the letter changes (the window's factor).
        if (claveLetra_ != this->font().key()) {
            claveLetra_ = this->font().key();
            mayor_ = 0;
            for (const QString& t : textos_)
                mayor_ = std::max(mayor_, fm.horizontalAdvance(Visible(t)));
        }
        const int actual = fm.horizontalAdvance(Visible(this->text()));
        if (mayor_ > actual) s.rwidth() += mayor_ - actual;
        return s;
    }

    QStringList textos_;
    mutable QString claveLetra_;
    mutable int mayor_ = 0;
};

using BotonReservado = AnchoDeSusTextos<QPushButton>;
using EtiquetaReservada = AnchoDeSusTextos<QLabel>;

} // namespace

PanelOnomastica::PanelOnomastica(QWidget* padre) : QFrame(padre) {
    setObjectName(QStringLiteral("FraFOno"));
    setFrameShape(QFrame::NoFrame);

    cmbMes_ = new QComboBox(this);
    cmbMes_->setAccessibleName(QStringLiteral("Mes del santo"));
    cmbMes_->setObjectName(QStringLiteral("CmbMes"));
    NombrarPorEtiqueta(cmbMes_);
    for (int mes = 1; mes <= 12; ++mes)
        cmbMes_->addItem(NombreMes(mes), mes);
    cmbMes_->setMaxVisibleItems(12);

    // The selector gets an extra tile captioned "Ningun&a" at index kNinguna, so the loop runs up
    // to and including it.
    auto* selector = new SelectorDias(QStringLiteral("OptDia"), this, QStringLiteral("Ningun&a"));
    for (int i = 0; i <= kNinguna; ++i) {
        dias_[std::size_t(i)] = selector->dia(i);
        grupo_.addButton(dias_[std::size_t(i)], i);
    }
    grupo_.setExclusive(true);

    auto* diaSel = new EtiquetaReservada(this);
    // Reserves the no-date label and, per month, each day from 28 to its last, so every month name
    // is measured.
    QStringList fechas{EtiquetaOnomastica(0, 1)};
    for (int mes = 1; mes <= 12; ++mes)
        for (int dia = 28; dia <= DiasOnomastica(mes); ++dia)
            fechas << EtiquetaOnomastica(dia, mes);
    diaSel->Reservar(fechas);
    lblDiaSel_ = diaSel;
    lblDiaSel_->setObjectName(QStringLiteral("LblDiaSel"));
    lblDiaSel_->setProperty("rol", QStringLiteral("eco"));
    lblDiaSel_->setTextFormat(Qt::PlainText);
    lblDiaSel_->setAlignment(Qt::AlignCenter);

    cmdSugerir_ = new BotonReservado(this);
    cmdSugerir_->setObjectName(QStringLiteral("CmdSugerir"));
    cmdSugerir_->setAccessibleName(QStringLiteral("Sugerir el santo del nombre"));
    cmdSugerir_->setToolTip(QString::fromUtf8("Pone el día del santo de su nombre de pila"));
    // Off, so focus on it does not make it the button that Enter presses in the dialog.
    cmdSugerir_->setAutoDefault(false);
    cmdSugerir_->setCursor(Qt::PointingHandCursor);
    cmdSugerir_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #1E2A5A; border: 1px solid #1E2A5A; border-radius: 7px;"
        " padding: 4px 10px; font-weight: 600; }"
        "QPushButton:hover { background: #EEF0F7; } QPushButton:focus { border: 2px solid #1E2A5A; }"
        "QPushButton:disabled { color: #8A93B0; border-color: #D5D9E6; }"));

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(cmbMes_);
    columna->addWidget(selector);
    columna->addWidget(lblDiaSel_);
    columna->addWidget(cmdSugerir_);

    connect(cmbMes_, &QComboBox::currentIndexChanged, this, &PanelOnomastica::CmbMes_Click);
    // A screen reader's toggle checks a tile without a click: the choice is the selector's.
    connect(selector, &SelectorDias::elegido, this, &PanelOnomastica::OptDia_Click);
    connect(cmdSugerir_, &QPushButton::clicked, this, &PanelOnomastica::CmdSugerir_Click);

    FijarSugerencia(std::nullopt);
    Reiniciar();
}

int PanelOnomastica::dia() const {
    const int elegido = grupo_.checkedId();
    // checkedId is -1 with nothing checked; that and Ninguna both give 0, and tile 4 gives day 5.
    return (elegido < 0 || elegido == kNinguna) ? 0 : elegido + 1;
}

int PanelOnomastica::mes() const {
    return cmbMes_->currentData().toInt();
}

QString PanelOnomastica::texto() const {
    return TextoOnomastica(dia(), mes());
}

void PanelOnomastica::SeleccionarNinguna() {
    dias_[kNinguna]->setChecked(true);
    refrescarEtiqueta();
}

// Ninguna first, so the month change cannot strand a day; CmbMes_Click is called directly because
// setCurrentIndex(0) does not signal when the index is already 0.
void PanelOnomastica::Reiniciar() {
    SeleccionarNinguna();
    cmbMes_->setCurrentIndex(0);
    CmbMes_Click();
}

void PanelOnomastica::CmbMes_Click() {
    const int dias = DiasOnomastica(mes());
    // Days 1 to 28 always exist; tile i is day i + 1 and hides when i >= dias, so 29 days hides
    // tiles 29 and 30. A checked day past the month falls back to Ninguna.
    for (int i = 28; i < kNinguna; ++i)
        dias_[std::size_t(i)]->setHidden(i >= dias);
    if (dia() > dias) dias_[kNinguna]->setChecked(true);
    refrescarEtiqueta();
}

void PanelOnomastica::OptDia_Click(int indice) {
    // Hidden tiles are refused, so a stray call cannot pick a day the current month lacks.
    if (indice < 0 || indice > kNinguna || dias_[std::size_t(indice)]->isHidden()) return;
    dias_[std::size_t(indice)]->setChecked(true);
    refrescarEtiqueta();
}

void PanelOnomastica::refrescarEtiqueta() {
    lblDiaSel_->setText(EtiquetaOnomastica(dia(), mes()));
}

void PanelOnomastica::MostrarOnomastica(const QString& texto) {
    SeleccionarNinguna();
    if (texto == kSinOnomastica) return;
    bool esNumero = false;
    // Read as "dd - Mes": the day from the first two characters, the month name from position 5,
    // so "31 - Abril" gives 31 and "Abril". Every early return leaves Ninguna checked; an unknown
    // month name leaves the list where it was.
    const int numero = texto.left(2).trimmed().toInt(&esNumero);
    if (!esNumero || numero < 1 || numero > 31) return;
    dias_[std::size_t(numero - 1)]->setChecked(true);
    const int indiceMes = IndiceMes(texto.mid(5));
    if (indiceMes > 0) cmbMes_->setCurrentIndex(indiceMes - 1);
    // Also when the month did not change: a hand-edited "31 - Abril" falls back to "Ninguna".
    CmbMes_Click();
}

void PanelOnomastica::FijarSugerencia(const std::optional<SugerenciaSanto>& sugerencia) {
    sugerencia_ = sugerencia;
    // The button keeps its place while nothing is suggested, so the window does not jump as
    // the name is typed.
    cmdSugerir_->setEnabled(sugerencia.has_value());
    cmdSugerir_->setText(TextoSugerir(sugerencia));
}

// Reserves the no-suggestion caption and every possible suggestion, so the button is as wide as
// the widest from the start.
void PanelOnomastica::ReservarSugerencias(const QList<SugerenciaSanto>& posibles) {
    QStringList textos{TextoSugerir(std::nullopt)};
    for (const SugerenciaSanto& s : posibles)
        textos << TextoSugerir(s);
    static_cast<BotonReservado*>(cmdSugerir_)->Reservar(textos);
}

void PanelOnomastica::CmdSugerir_Click() {
    // With no suggestion the click does nothing; otherwise the day is applied as stored text would
    // be.
    if (!sugerencia_) return;
    MostrarOnomastica(TextoSanto(sugerencia_->dia));
}
