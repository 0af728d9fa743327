#include "editor/PanelOnomastica.h"

#include "ui/SelectorDias.h"
#include "core/Agenda.h"
#include "core/Fechas.h"
#include "editor/Estilo.h"
#include "editor/ReglasCalendario.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

PanelOnomastica::PanelOnomastica(QWidget* padre) : QFrame(padre) {
    setObjectName(QStringLiteral("FraFOno"));
    setFrameShape(QFrame::NoFrame);

    cmbMes_ = new QComboBox(this);
    cmbMes_->setObjectName(QStringLiteral("CmbMes"));
    for (int mes = 1; mes <= 12; ++mes)
        cmbMes_->addItem(NombreMes(mes), mes);
    cmbMes_->setMaxVisibleItems(12);

    auto* selector = new SelectorDias(QStringLiteral("OptDia"), this, QStringLiteral("Ninguna"));
    for (int i = 0; i <= kNinguna; ++i) {
        dias_[std::size_t(i)] = selector->dia(i);
        grupo_.addButton(dias_[std::size_t(i)], i);
    }
    grupo_.setExclusive(true);

    lblDiaSel_ = new QLabel(this);
    lblDiaSel_->setObjectName(QStringLiteral("LblDiaSel"));
    lblDiaSel_->setProperty("rol", QStringLiteral("eco"));
    lblDiaSel_->setAlignment(Qt::AlignCenter);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(cmbMes_);
    columna->addWidget(selector);
    columna->addWidget(lblDiaSel_);

    connect(cmbMes_, &QComboBox::currentIndexChanged, this, &PanelOnomastica::CmbMes_Click);
    connect(&grupo_, &QButtonGroup::idClicked, this, &PanelOnomastica::OptDia_Click);

    Reiniciar();
}

int PanelOnomastica::dia() const {
    const int elegido = grupo_.checkedId();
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

void PanelOnomastica::Reiniciar() {
    SeleccionarNinguna();
    cmbMes_->setCurrentIndex(0);
    CmbMes_Click();
}

void PanelOnomastica::CmbMes_Click() {
    const int dias = DiasOnomastica(mes());
    for (int i = 28; i < kNinguna; ++i)
        dias_[std::size_t(i)]->setHidden(i >= dias);
    if (dia() > dias) dias_[kNinguna]->setChecked(true);
    refrescarEtiqueta();
}

void PanelOnomastica::OptDia_Click(int indice) {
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
    const int numero = texto.left(2).trimmed().toInt(&esNumero);
    if (!esNumero || numero < 1 || numero > 31) return;
    dias_[std::size_t(numero - 1)]->setChecked(true);
    const int indiceMes = IndiceMes(texto.mid(5));
    if (indiceMes > 0) cmbMes_->setCurrentIndex(indiceMes - 1);
    // Also when the month did not change: a hand-edited "31 - Abril" falls back to "Ninguna".
    CmbMes_Click();
}
