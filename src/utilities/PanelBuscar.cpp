#include "utilities/PanelBuscar.h"

#include "core/Mensajes.h"
#include "core/Sonidos.h"
#include "ui/Escala.h"
#include "utilities/Arte.h"
#include "utilities/Busqueda.h"
#include "ui/Accesibilidad.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kAncho = 520;
constexpr int kAlto = 380;
constexpr int kArribaLista = 176; // 2640 twips
} // namespace

PanelBuscar::PanelBuscar(EstadoOrlenta& estado, ServiciosEscritorio& servicios, const EstadoAgenda& agenda,
                         QWidget* parent)
    : QWidget(parent), estado_(estado), servicios_(servicios), agenda_(agenda) {
    setObjectName(QStringLiteral("PicBuscar"));
    resize(kAncho, kAlto);

    auto* dibujo = new ImagenSvg(RecursoArte(QStringLiteral("lupa-agenda")), this, Qt::KeepAspectRatio);
    dibujo->setGeometry(0, 0, 56, 56);
    auto* titulo = new QLabel(QStringLiteral("Buscar un contacto"), this);
    titulo->setObjectName(QStringLiteral("LblTituloBuscar"));
    titulo->setProperty("titulo", true);
    titulo->setGeometry(72, 2, 440, 28);
    auto* guia = new QLabel(QStringLiteral("&Escriba el nombre, o una parte de \u00e9l:"), this);
    guia->setGeometry(72, 30, 440, 22);

    TxtNombre = new QLineEdit(this);
    TxtNombre->setObjectName(QStringLiteral("TxtNombre"));
    TxtNombre->setGeometry(0, 72, 364, 34);
    TxtNombre->installEventFilter(this);
    guia->setBuddy(TxtNombre);

    CmdBuscar = new QPushButton(IconoArte(QStringLiteral("buscar")), QStringLiteral("&Buscar"), this);
    CmdBuscar->setObjectName(QStringLiteral("CmdBuscar"));
    CmdBuscar->setGeometry(376, 70, 144, 38);
    CmdBuscar->setAutoDefault(false);
    CmdBuscar->setIconSize(QSize(20, 20));

    LblBuscar = new QLabel(kEnEspera, this);
    LblBuscar->setObjectName(QStringLiteral("LblBuscar"));
    LblBuscar->setGeometry(0, 120, kAncho, 48);
    LblBuscar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblBuscar->setProperty("resultado", true);

    LstFind = new QListWidget(this);
    LstFind->setObjectName(QStringLiteral("LstFind"));
    LstFind->setUniformItemSizes(true);
    LstFind->setAccessibleName(QStringLiteral("Contactos encontrados"));
    LstFind->installEventFilter(this);
    LstFind->hide();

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
    // In design pixels, as the rest of the panel: the window scales it with everything else.
    Escalador::Colocar(LstFind, QRect(0, kArribaLista, kAncho, kAlto - kArribaLista));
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
