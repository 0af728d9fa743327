#include "utilities/FrmUtil.h"

#include "core/Perfil.h"
#include "utilities/PanelBuscar.h"
#include "utilities/PanelCalculo.h"
#include "utilities/PanelCopia.h"
#include "utilities/PanelSantos.h"

#include "ui/Aspecto.h"
#include "ui/Escala.h"

#include <QFile>
#include <QVBoxLayout>

namespace {

constexpr int kMargen = 16; // 240 twips

const char* const kEstilo = R"(
#FrmUtil { background: #FAF8F3; }
#FrmUtil QLabel { color: #1B2440; }
#FrmUtil QLabel[titulo="true"] { color: #1E2A5A; font-size: 20px; font-weight: 600; }
#FrmUtil QLabel[secundario="true"] { color: #5A6486; }
#FrmUtil QLabel[resultado="true"] { color: #1E2A5A; font-weight: 600; }
#FrmUtil QLabel[cifras="true"] { color: #1E2A5A; font-size: 26px; font-weight: 700; }
#FrmUtil QPushButton { background: #FFFFFF; color: #1E2A5A; border: 1px solid #1E2A5A; border-radius: 7px;
                       padding: 4px 12px; }
#FrmUtil QPushButton:hover { background: #EEF0F7; }
#FrmUtil QPushButton:pressed { background: #DCE1EF; }
#FrmUtil QPushButton:focus { border: 2px solid #1E2A5A; }
#FrmUtil QLineEdit, #FrmUtil QComboBox, #FrmUtil QListWidget { background: #FFFFFF; color: #1B2440;
                       border: 1px solid #AEB8D6; border-radius: 5px; padding: 2px 6px; }
#FrmUtil QLineEdit:focus, #FrmUtil QComboBox:focus, #FrmUtil QListWidget:focus { border: 1px solid #1E2A5A; }
#FrmUtil QLineEdit[readOnly="true"] { background: #F1EFEA; }
#FrmUtil QComboBox::drop-down { border: none; width: 24px; }
#FrmUtil QComboBox::down-arrow { image: url(:/utilidades/flecha-abajo.svg); width: 12px; height: 12px; }
#FrmUtil QComboBox QAbstractItemView { background: #FFFFFF; color: #1B2440; selection-background-color: #1E2A5A;
                       selection-color: #F4F1EA; }
#FrmUtil QListWidget::item:selected { background: #1E2A5A; color: #F4F1EA; }
#FrmUtil QListWidget::indicator { width: 15px; height: 15px; }
#FrmUtil QFrame#FraFecha, #FrmUtil QFrame#FraRdo { background: #FFFFFF; border: 1px solid #AEB8D6;
                       border-radius: 10px; }
#FrmUtil QFrame#FraFecha QLabel, #FrmUtil QFrame#FraRdo QLabel { border: none; background: transparent; }
#FrmUtil QRadioButton { color: #1B2440; }
#FrmUtil QFrame#Shape1, #FrmUtil QFrame#RayaPlenmar { color: #AEB8D6; }
)";

} // namespace

FrmUtil::FrmUtil(EstadoOrlenta& estado, ServiciosEscritorio& servicios, Herramienta herramienta,
                 QWidget* parent)
    : QDialog(parent), estado_(estado), servicios_(servicios), herramienta_(herramienta) {
    Q_INIT_RESOURCE(utilidades);
    setObjectName(QStringLiteral("FrmUtil"));
    setWindowTitle(TituloHerramienta(herramienta));
    setModal(true);
    setStyleSheet(QString::fromUtf8(kEstilo));
    Aspecto::FijarLetraBase(this);

    // The panels read Orlenta's own table, never change it: it holds every contact on the page,
    // also those a failed save could not put in the file yet.
    PicBuscar = new PanelBuscar(estado_, servicios_, estado_.agenda, this);
    PicCalculo = new PanelCalculo(estado_, servicios_, estado_.agenda, this);
    PicCopia = new PanelCopia(estado_, servicios_, this);
    PicSantos = new PanelSantos(estado_, servicios_, this);
    // One panel shows at a time: the window's layout sizes the window for it, as its text needs.
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(kMargen, kMargen, kMargen, kMargen);
    capa->setSpacing(0);
    for (QWidget* panel : paneles())
        capa->addWidget(panel);
    capa->setSizeConstraint(QLayout::SetFixedSize);
    connect(PicBuscar, &PanelBuscar::nombreElegido, this, &QDialog::accept);
    connect(PicSantos, &PanelSantos::aplicado, this, &QDialog::accept);
    Form_Load();
}

FrmUtil::~FrmUtil() = default;

void FrmUtil::Form_Load() {
    // Where the layout puts whichever is shown.
    for (QWidget* panel : paneles())
        panel->move(kMargen, kMargen);
    PicBuscar->Cargar();
    PicCalculo->Cargar();
}

QList<QWidget*> FrmUtil::paneles() const {
    return {PicBuscar, PicCalculo, PicCopia, PicSantos};
}

QWidget* FrmUtil::panelDeHerramienta() const {
    switch (herramienta_) {
    case Herramienta::Buscar:
        return PicBuscar;
    case Herramienta::Calcular:
        return PicCalculo;
    case Herramienta::Copias:
        return PicCopia;
    case Herramienta::Santos:
        return PicSantos;
    }
    return nullptr;
}

void FrmUtil::Form_Activate() {
    if (activada_) return;
    activada_ = true;
    QWidget* panel = panelDeHerramienta();
    ajustarA(panel);
    if (panel == PicCopia)
        PicCopia->Activar();
    else if (panel == PicCalculo)
        PicCalculo->Activar();
    else if (panel == PicSantos)
        PicSantos->Activar();
    else
        PicBuscar->Activar();
}

void FrmUtil::showEvent(QShowEvent* evento) {
    // Sized for the tool's panel before the factor for the screen is chosen.
    ajustarA(panelDeHerramienta());
    Escalador::AjustarAPantalla(this);
    QDialog::showEvent(evento);
    // Once the window is on screen, so that a question the backup panel asks at once appears
    // over it rather than before it.
    if (!activada_) QMetaObject::invokeMethod(this, &FrmUtil::Form_Activate, Qt::QueuedConnection);
}

void FrmUtil::ajustarA(QWidget* panel) {
    // Only the chosen panel takes room; every layout runs at once, so that the window has its
    // size before the factor for the screen is chosen, and its controls their places.
    for (QWidget* otro : paneles())
        if (otro != panel) otro->hide();
    panel->show();
    layout()->activate();
    if (panel->layout()) panel->layout()->activate();
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (w->layout()) w->layout()->activate();
}
