/*
 * Picks a birth date with a year list from kPrimerAnhoNacimiento to today's year, a month list and
 * 31 day tiles in an exclusive group, and echoes the choice in LblFNac. Changing year or month
 * hides the days the month lacks and asks for a day again; picking a day builds a QDate, checks it
 * against today and either shows it in long form or warns and moves the lists to today's month.
 * The label, not pendiente_, says whether a date is chosen: fechaElegida returns pendiente_ only
 * once the prompt is gone.
 */
#include "editor/PanelFechaNacimiento.h"

#include "editor/Estilo.h"
#include "core/ReglasCalendario.h"
#include "core/Fechas.h"
#include "core/ReglasContacto.h"
#include "ui/Accesibilidad.h"
#include "ui/SelectorDias.h"
#include "core/Mensajes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kSeleccione = QStringLiteral("Seleccione la fecha");
constexpr int kPrimerAnho = kPrimerAnhoNacimiento;
// Reiniciar selects item kAnhoInicial - kPrimerAnho, clamped to the last item when the list is
// shorter.
constexpr int kAnhoInicial = 1950; // the 51st item of the year list
} // namespace

PanelFechaNacimiento::PanelFechaNacimiento(const Hoy& hoy, ServicioMensajes& mensajes, QWidget* padre)
    : QFrame(padre), hoy_(hoy), mensajes_(mensajes) {
    setObjectName(QStringLiteral("FraFNac"));
    setFrameShape(QFrame::NoFrame);

    cmbANac_ = new QComboBox(this);
    cmbANac_->setObjectName(QStringLiteral("CmbANac"));
    cmbANac_->setAccessibleName(QString::fromUtf8("Año de nacimiento"));
    NombrarPorEtiqueta(cmbANac_);
    // Each item carries its year as data, so findData(year) gives its index, or -1 for a year
    // outside the list.
    for (int anho = kPrimerAnho; anho <= hoy_.anho; ++anho)
        cmbANac_->addItem(QString::number(anho), anho);
    cmbMNac_ = new QComboBox(this);
    cmbMNac_->setObjectName(QStringLiteral("CmbMNac"));
    cmbMNac_->setAccessibleName(QStringLiteral("Mes de nacimiento"));
    NombrarPorEtiqueta(cmbMNac_);
    for (int mes = 1; mes <= 12; ++mes)
        cmbMNac_->addItem(NombreMes(mes), mes);
    cmbMNac_->setMaxVisibleItems(12);

    auto* selectores = new QHBoxLayout;
    selectores->addWidget(cmbANac_);
    selectores->addWidget(cmbMNac_, 1);

    auto* selector = new SelectorDias(QStringLiteral("OptDnac"), this);
    // Button id equals tile index, the day minus one; exclusive, so checking one day unchecks the
    // rest.
    for (int i = 0; i < 31; ++i) {
        dias_[std::size_t(i)] = selector->dia(i);
        grupo_.addButton(dias_[std::size_t(i)], i);
    }
    grupo_.setExclusive(true);

    lblFNac_ = new QLabel(kSeleccione, this);
    lblFNac_->setObjectName(QStringLiteral("LblFNac"));
    lblFNac_->setProperty("rol", QStringLiteral("eco"));
    lblFNac_->setTextFormat(Qt::PlainText);
    lblFNac_->setAlignment(Qt::AlignCenter);
    lblFNac_->setMinimumWidth(230);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addLayout(selectores);
    columna->addWidget(selector);
    columna->addWidget(lblFNac_);

    // Either list changing sends the user back to picking a day, since the checked day may not
    // exist in the new month.
    connect(cmbANac_, &QComboBox::currentIndexChanged, this, &PanelFechaNacimiento::CmbANac_Click);
    connect(cmbMNac_, &QComboBox::currentIndexChanged, this, &PanelFechaNacimiento::CmbMNac_Click);
    // A screen reader's toggle checks a tile without a click: the choice is the selector's.
    connect(selector, &SelectorDias::elegido, this, &PanelFechaNacimiento::OptDnac_MouseUp);

    Reiniciar();
}

std::optional<QDate> PanelFechaNacimiento::fechaElegida() const {
    if (lblFNac_->text().startsWith(kSeleccione.left(10))) return std::nullopt;
    return pendiente_;
}

void PanelFechaNacimiento::Reiniciar() {
    const QSignalBlocker bloqueoAnho(cmbANac_);
    const QSignalBlocker bloqueoMes(cmbMNac_);
    // Signals blocked so neither list handler runs pedirFecha; it runs once below.
    cmbANac_->setCurrentIndex(qMin(kAnhoInicial - kPrimerAnho, cmbANac_->count() - 1));
    cmbMNac_->setCurrentIndex(0);
    pendiente_.reset();
    pedirFecha();
}

void PanelFechaNacimiento::pedirFecha() {
    lblFNac_->setText(kSeleccione);
    mostrarDiasDelMes();
    DeseleccionarTodos(grupo_);
}

void PanelFechaNacimiento::mostrarDiasDelMes() {
    // The year matters for February. Tile i is day i + 1 and hides when i >= dias: if DiasDelMes
    // returns 30, only tile 30, day 31, hides.
    const int dias = DiasDelMes(cmbMNac_->currentData().toInt(), cmbANac_->currentData().toInt());
    for (int i = 0; i < 31; ++i)
        dias_[std::size_t(i)]->setHidden(i >= dias);
}

void PanelFechaNacimiento::CmbANac_Click() {
    pedirFecha();
}

void PanelFechaNacimiento::CmbMNac_Click() {
    pedirFecha();
}

void PanelFechaNacimiento::OptDnac_MouseUp(int indice) {
    if (indice < 0 || indice > 30) return;
    {
        // Blocked so that this programmatic check sets off no handler of the tile's own signals.
        const QSignalBlocker callado(dias_[std::size_t(indice)]);
        dias_[std::size_t(indice)]->setChecked(true);
    }
    const QDate fecha(cmbANac_->currentData().toInt(), cmbMNac_->currentData().toInt(), indice + 1);
    pendiente_ = fecha;
    if (!fecha.isValid()) { // a day the month lacks: its button is hidden, so only a stray call
        pendiente_.reset();
        pedirFecha();
        return;
    }
    // An empty reason accepts the date. Otherwise the lists move to today's year and month;
    // setCurrentIndex signals only on a change, so the refresh below also covers lists already
    // there.
    if (const QString motivo = MotivoFechaNacimiento(fecha, hoy_.fecha); !motivo.isEmpty()) {
        Avisar(mensajes_, MensajeFechaNacimiento(motivo), QStringLiteral("Fecha no válida..."));
        lblFNac_->setText(kSeleccione);
        cmbANac_->setCurrentIndex(cmbANac_->findData(hoy_.anho));
        cmbMNac_->setCurrentIndex(hoy_.mes - 1);
        mostrarDiasDelMes();
        DeseleccionarTodos(grupo_);
        return;
    }
    lblFNac_->setText(FechaLarga(fecha));
}

void PanelFechaNacimiento::MostrarFecha(const QString& texto) {
    const std::optional<QDate> fecha = FechaNacimiento(texto);
    const int indiceAnho = fecha ? cmbANac_->findData(fecha->year()) : -1;
    if (!fecha || indiceAnho < 0 || *fecha > hoy_.fecha) {
        Reiniciar();
        return;
    }
    // Not blocked: each change fires pedirFecha, which clears the label and the day, so the day
    // tile and label are set only after both lists.
    cmbANac_->setCurrentIndex(indiceAnho);
    cmbMNac_->setCurrentIndex(fecha->month() - 1);
    mostrarDiasDelMes();
    DeseleccionarTodos(grupo_);
    {
        // The date is valid, so day - 1 lies in 0..30 and mostrarDiasDelMes left its tile visible.
        const QSignalBlocker callado(dias_[std::size_t(fecha->day() - 1)]);
        dias_[std::size_t(fecha->day() - 1)]->setChecked(true);
    }
    pendiente_ = fecha;
    lblFNac_->setText(FechaLarga(*fecha));
}
