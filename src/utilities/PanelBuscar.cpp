#include "utilities/PanelBuscar.h"

#include "core/Mensajes.h"
#include "core/Sonidos.h"
#include "utilities/EtiquetaLineas.h"
#include "ui/TextoRecortado.h"
#include "utilities/Arte.h"
#include "utilities/Busqueda.h"
#include "ui/Accesibilidad.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kAncho = 520;
constexpr int kAlto = 380;
constexpr int kArribaLista = 176; // 2640 twips: the list's top in the design
} // namespace

PanelBuscar::PanelBuscar(EstadoOrlenta& estado, ServiciosEscritorio& servicios, const EstadoAgenda& agenda,
                         QWidget* parent)
    : QWidget(parent), estado_(estado), servicios_(servicios), agenda_(agenda) {
    setObjectName(QStringLiteral("PicBuscar"));
    // The design's size; the panel grows past it when its text needs more room.
    setMinimumSize(kAncho, kAlto);

    auto* dibujo = new ImagenSvg(RecursoArte(QStringLiteral("lupa-agenda")), this, Qt::KeepAspectRatio);
    dibujo->setFixedSize(56, 56);
    auto* titulo = new QLabel(QStringLiteral("Buscar un contacto"), this);
    titulo->setObjectName(QStringLiteral("LblTituloBuscar"));
    titulo->setProperty("titulo", true);
    auto* guia = new QLabel(QStringLiteral("&Escriba el nombre, o una parte de \u00e9l:"), this);

    TxtNombre = new QLineEdit(this);
    TxtNombre->setObjectName(QStringLiteral("TxtNombre"));
    TxtNombre->setMinimumHeight(34);
    TxtNombre->installEventFilter(this);
    guia->setBuddy(TxtNombre);

    CmdBuscar = new QPushButton(IconoArte(QStringLiteral("buscar")), QStringLiteral("&Buscar"), this);
    CmdBuscar->setObjectName(QStringLiteral("CmdBuscar"));
    CmdBuscar->setMinimumSize(144, 38);
    CmdBuscar->setAutoDefault(false);
    CmdBuscar->setIconSize(QSize(20, 20));

    LblBuscar = new EtiquetaLineas(kEnEspera, 2, this);
    LblBuscar->setObjectName(QStringLiteral("LblBuscar"));
    LblBuscar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblBuscar->setProperty("resultado", true);

    LstFind = new QListWidget(this);
    LstFind->setObjectName(QStringLiteral("LstFind"));
    LstFind->setUniformItemSizes(true);
    LstFind->setAccessibleName(QStringLiteral("Contactos encontrados"));
    // A long name ends in "…" and is read whole in its tooltip.
    MostrarFilasEnteras(LstFind);
    LstFind->installEventFilter(this);
    // Its room is kept while it is hidden: the window does not change size when names are found.
    QSizePolicy politica = LstFind->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    LstFind->setSizePolicy(politica);
    LstFind->setMinimumHeight(kAlto - kArribaLista);
    LstFind->hide();

    QGridLayout* cabecera = CabeceraHerramienta(dibujo, titulo, guia, 16);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(12);
    fila->addWidget(TxtNombre, 1, Qt::AlignVCenter);
    fila->addWidget(CmdBuscar);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(12);
    capa->addLayout(cabecera);
    capa->addLayout(fila);
    capa->addWidget(LblBuscar);
    // The list keeps to the foot of the panel, below its instruction.
    capa->addStretch(1);
    capa->addWidget(LstFind);

    connect(CmdBuscar, &QPushButton::clicked, this, &PanelBuscar::CmdBuscar_Click);
    connect(TxtNombre, &QLineEdit::returnPressed, this, &PanelBuscar::CmdBuscar_Click);
    connect(LstFind, &QListWidget::itemClicked, this, &PanelBuscar::LstFind_Click);
    hide();
}

void PanelBuscar::Cargar() {
    TxtNombre->clear();
}

void PanelBuscar::Activar() {
    show();
    LstFind->clear();
    LstFind->hide();
    LblBuscar->setText(kEnEspera);
    TxtNombre->setFocus();
}

void PanelBuscar::CmdBuscar_Click() {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Confirmar);
    if (TxtNombre->text().isEmpty()) {
        Avisar(servicios_, QStringLiteral("Introduzca un nombre."),
               QStringLiteral("Imposible buscar nombre..."));
        TxtNombre->setFocus();
        return;
    }
    LstFind->clear();
    LstFind->hide();
    const QStringList encontrados = BuscarNombres(agenda_, TxtNombre->text());
    switch (ClasificarBusqueda(encontrados)) {
    case ResultadoBusqueda::SinCoincidencias:
        LblBuscar->setText(kNoEncontrado);
        Anunciar(this, LblBuscar->text().simplified());
        break;
    case ResultadoBusqueda::Una:
        estado_.nombreBuscado = encontrados.first();
        emit nombreElegido();
        break;
    case ResultadoBusqueda::Varias:
        // One insertion for the whole list: a short search text can match most of a full agenda.
        LstFind->addItems(encontrados);
        LstFind->show();
        LblBuscar->setText(kSeleccioneEnLista);
        Anunciar(this, QString::fromUtf8("%1 contactos encontrados. ").arg(encontrados.size()) +
                           LblBuscar->text().simplified());
        break;
    }
}

void PanelBuscar::LstFind_Click(QListWidgetItem* linea) {
    if (!linea) return;
    estado_.nombreBuscado = linea->text();
    emit nombreElegido();
}

void PanelBuscar::TxtNombre_GotFocus() {
    LblBuscar->setText(kEnEspera);
    TxtNombre->selectAll();
}

bool PanelBuscar::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter on a found name brings it to the agenda, as a click on it does.
    if (objeto == LstFind && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && LstFind->currentItem()) {
            LstFind_Click(LstFind->currentItem());
            return true;
        }
    }
    if (objeto == TxtNombre && evento->type() == QEvent::FocusIn) {
        TxtNombre_GotFocus();
        // A click that brings the focus places the cursor after this event; select again once
        // it has, so that typing still replaces the whole text.
        QTimer::singleShot(0, TxtNombre, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(objeto, evento);
}
