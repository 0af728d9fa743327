/*
 * Builds and runs the saint's-day completion panel. The constructor lays out a header, a status
 * line, a checkable list and two buttons, then leaves the panel hidden. Activar reads the
 * saint's-day table from the data folder and asks ProponerSantos for proposals against the shared
 * agenda. It fills one unchecked row per proposal in the same order, so list row i stays paired
 * with propuestas_[i]. CmdAplicar_Click collects the checked rows by that index, hands them to
 * AplicarSantos, reports the count and emits aplicado; until Activar has run, the list is empty
 * and applying only warns.
 */
#include "utilities/PanelSantos.h"

#include "utilities/Arte.h"
#include "core/Mensajes.h"
#include "ui/TextoRecortado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kAncho = 520;
constexpr int kAlto = 380;

// Exactly one takes the singular text; any other count, zero included, fills the plural's %1, so
// n=3 with "%1 contactos ..." gives "3 contactos ...".
QString Cuantos(int n, const char* uno, const char* varios) {
    return n == 1 ? QString::fromUtf8(uno) : QString::fromUtf8(varios).arg(n);
}
} // namespace

PanelSantos::PanelSantos(EstadoOrlenta& estado, ServiciosEscritorio& servicios, QWidget* parent)
    : QWidget(parent), estado_(estado), servicios_(servicios) {
    setObjectName(QStringLiteral("PicSantos"));
    // The design's size; the panel grows past it when its text needs more room.
    setMinimumSize(kAncho, kAlto);

    // The drawing is scaled inside the fixed 56 by 56 box without being stretched.
    auto* dibujo = new ImagenSvg(RecursoArte(QStringLiteral("santoral")), this, Qt::KeepAspectRatio);
    dibujo->setFixedSize(56, 56);
    auto* titulo = new QLabel(QStringLiteral("Completar santos"), this);
    titulo->setProperty("titulo", true);
    auto* guia = new QLabel(
        QString::fromUtf8("Marque los contactos cuyo santo quiera completar con el día propuesto."), this);
    guia->setWordWrap(true);

    LblEstado = new QLabel(this);
    LblEstado->setObjectName(QStringLiteral("LblEstado"));
    LblEstado->setProperty("resultado", true);
    LblEstado->setWordWrap(true);

    LstPropuestas = new QListWidget(this);
    LstPropuestas->setObjectName(QStringLiteral("LstPropuestas"));
    LstPropuestas->setAccessibleName(QString::fromUtf8("Contactos sin santo y día propuesto"));
    LstPropuestas->setMinimumHeight(220);
    LstPropuestas->setStyleSheet(QStringLiteral("QListWidget::item { padding: 3px 2px; }"));
    MostrarFilasEnteras(LstPropuestas);

    CmdMarcarTodos = new QPushButton(QStringLiteral("&Marcar todos"), this);
    CmdMarcarTodos->setObjectName(QStringLiteral("CmdMarcarTodos"));
    CmdMarcarTodos->setAccessibleName(QStringLiteral("Marcar todos los contactos"));
    CmdMarcarTodos->setMinimumSize(160, 38);
    // Neither button becomes the default button when it gets focus.
    CmdMarcarTodos->setAutoDefault(false);

    CmdAplicar = new QPushButton(QStringLiteral("C&ompletar los marcados"), this);
    CmdAplicar->setObjectName(QStringLiteral("CmdAplicar"));
    CmdAplicar->setAccessibleName(QStringLiteral("Completar el santo de los contactos marcados"));
    CmdAplicar->setMinimumSize(230, 38);
    CmdAplicar->setAutoDefault(false);

    QGridLayout* cabecera = CabeceraHerramienta(dibujo, titulo, guia, 16);
    cabecera->setContentsMargins(0, 0, 0, 6);
    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdMarcarTodos);
    botones->addStretch(1);
    botones->addWidget(CmdAplicar);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(4);
    capa->addLayout(cabecera);
    capa->addWidget(LblEstado);
    capa->addWidget(LstPropuestas, 1);
    // The buttons stand apart from the list.
    botones->setContentsMargins(0, 10, 0, 0);
    capa->addLayout(botones);

    connect(CmdMarcarTodos, &QPushButton::clicked, this, &PanelSantos::CmdMarcarTodos_Click);
    connect(CmdAplicar, &QPushButton::clicked, this, &PanelSantos::CmdAplicar_Click);
    // The panel stays out of sight until Activar fills it and shows it.
    hide();
}

void PanelSantos::Activar() {
    // The table and the proposals are built afresh on every activation, so changes made to the
    // agenda since the last call are reflected.
    const Santoral santoral = Santoral::Leer(estado_.rutas.carpeta + kArchivoSantoral);
    propuestas_ = ProponerSantos(estado_.agenda, santoral);
    LstPropuestas->clear();
    // Rows are added in the order of propuestas_; CmdAplicar_Click relies on list row i being
    // proposal i.
    for (const PropuestaSanto& p : propuestas_) {
        auto* item = new QListWidgetItem(
            p.nombre + QString::fromUtf8("  \xe2\x86\x92  ") + TextoSugerencia(p.sugerencia), LstPropuestas);
        // The item is checkable and selectable but not editable, so the user can only tick it.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    const int n = int(propuestas_.size());
    // Zero gets its own sentence; Cuantos alone would have used the plural for it.
    LblEstado->setText(n == 0 ? QString::fromUtf8("Ning\xc3\xban contacto sin santo tiene un d\xc3\xad"
                                                  "a en el santoral.")
                              : Cuantos(n,
                                        "1 contacto sin santo tiene un d\xc3\xad"
                                        "a propuesto.",
                                        "%1 contactos sin santo tienen un d\xc3\xad"
                                        "a propuesto."));
    // With nothing proposed, both buttons are disabled.
    CmdMarcarTodos->setEnabled(n > 0);
    CmdAplicar->setEnabled(n > 0);
    show();
    // Focus and the current row are set only when there is a first row to put them on.
    if (n > 0) {
        LstPropuestas->setCurrentRow(0);
        LstPropuestas->setFocus();
    }
}

void PanelSantos::CmdMarcarTodos_Click() {
    // Every row is ticked; nothing here unticks them, and only a new Activar rebuilds them
    // unticked.
    for (int i = 0; i < LstPropuestas->count(); ++i)
        LstPropuestas->item(i)->setCheckState(Qt::Checked);
}

void PanelSantos::CmdAplicar_Click() {
    std::vector<PropuestaSanto> elegidas;
    // The loop stops at the shorter of the list and the proposals, so a check is never mapped past
    // the end of propuestas_.
    for (int i = 0; i < LstPropuestas->count() && i < int(propuestas_.size()); ++i)
        if (LstPropuestas->item(i)->checkState() == Qt::Checked)
            elegidas.push_back(propuestas_[std::size_t(i)]);
    const QString titulo = QStringLiteral("Completar santos");
    // With nothing ticked, the user is warned and neither the agenda nor the signal is touched.
    if (elegidas.empty()) {
        Avisar(servicios_, QStringLiteral("Marque al menos un contacto de la lista."), titulo);
        return;
    }
    // The message counts what AplicarSantos reports as changed, not how many rows were ticked.
    const int cambiados = AplicarSantos(estado_.agenda, elegidas);
    Avisar(servicios_,
           Cuantos(cambiados, "Se ha completado el santo de 1 contacto.",
                   "Se ha completado el santo de %1 contactos."),
           titulo);
    // The list is not rebuilt here; it still shows the proposals as they were before applying.
    emit aplicado();
}
