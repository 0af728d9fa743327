#include "checker/VentanaComprobacion.h"

#include "ui/Aspecto.h"
#include "ui/Escala.h"
#include "checker/Controles.h"
#include "checker/FrmMsg.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>

BarraComprobacion::BarraComprobacion(QWidget& ventana, QProgressBar& barra)
    : ventana_(ventana), barra_(barra) {}

void BarraComprobacion::Rango(int minimo, int maximo) {
    minimo_ = minimo;
    maximo_ = maximo;
    ancho_ = qMax(1, int(barra_.width() * barra_.devicePixelRatioF()));
    columnaMostrada_ = -1;
    barra_.setRange(minimo, maximo);
}

void BarraComprobacion::Titulo(const QString& titulo) {
    ventana_.setWindowTitle(titulo);
}

int BarraComprobacion::columna(int fila) const {
    const qint64 tramo = qint64(maximo_) - minimo_;
    if (tramo <= 0) return 0;
    return int((qint64(fila) - minimo_) * ancho_ / tramo);
}

void BarraComprobacion::Avance(int fila) {
    const int c = columna(fila);
    if (c == columnaMostrada_) return;
    columnaMostrada_ = c;
    barra_.setValue(fila);
}

void BarraComprobacion::Fijar(int fila) {
    columnaMostrada_ = columna(fila);
    barra_.setValue(fila);
}

VentanaComprobacion::VentanaComprobacion(const QString& carpetaEjecutable, const Reloj& reloj,
                                         ServiciosEscritorio& servicios, Arranque arranque, QWidget* parent)
    : QWidget(parent), servicios_(servicios), comprobacion_(carpetaEjecutable, reloj, arranque) {
    IniciarRecursosChecker();
    fondo_.load(QStringLiteral(":/checker/fondo_comprobacion.svg"));
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(kTituloComprobar);
    setWindowIcon(QIcon(PixmapSvg(QStringLiteral(":/checker/icono_ralvik.svg"), {64, 64}, 1.0)));
    setFixedSize(380, 120);
    Aspecto::FijarLetraBase(this);

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setAccessibleName(QString::fromUtf8("Progreso de la comprobación"));
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setTextVisible(false);
    progressBar1_->setGeometry(24, 76, 332, 16);
    // A style sheet bar repaints cheaply (Fusion's own bar costs ten times more per step).
    progressBar1_->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #0B1733; border: 1px solid #3A4A80; border-radius: 7px; }"
        "QProgressBar::chunk { border-radius: 6px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #F7D77F, stop:1 #F2C14E); }"));
    barra_ = std::make_unique<BarraComprobacion>(*this, *progressBar1_);

    mostrarAviso = [](FrmMsg& aviso) { aviso.exec(); };
}

VentanaComprobacion::~VentanaComprobacion() = default;

// The check belongs to the activation of the window. A window manager activates a new window;
// where none does (a bare X server), the check still runs once the window is shown.
void VentanaComprobacion::showEvent(QShowEvent* evento) {
    Escalador::AjustarAPantalla(this);
    QWidget::showEvent(evento);
    if (!comprobada_) pedirComprobacion();
}

// Show and activation may both ask for the first check; they run it once, after the window
// has been drawn, and never inside the dispatch of a window event.
void VentanaComprobacion::pedirComprobacion() {
    if (pendiente_) return;
    pendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        pendiente_ = false;
        Form_Activate();
    });
}

bool VentanaComprobacion::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate) {
        // Only a new activation runs the check again, not the one that follows its own start.
        const bool otraVez = desactivada_ || !comprobada_;
        desactivada_ = false;
        if (otraVez) pedirComprobacion();
    } else if (evento->type() == QEvent::WindowDeactivate) {
        desactivada_ = true;
    }
    return QWidget::event(evento);
}

void VentanaComprobacion::Form_Activate() {
    if (enCurso_ || terminado_ || notificacion_) return;
    enCurso_ = true;
    comprobada_ = true;
    const Desenlace desenlace = comprobacion_.Comprobar(*barra_);
    switch (desenlace) {
    case Desenlace::FaltaPrograma:
    case Desenlace::FaltaAgenda:
        servicios_.Mensaje(MensajeFaltaArchivo(desenlace, comprobacion_.datos().rutas));
        terminar();
        break;
    case Desenlace::SinContactos:
    case Desenlace::SinCoincidencias:
    case Desenlace::YaAvisado:
        terminar();
        break;
    case Desenlace::AbrirOrlenta:
        AbrirOrlenta(comprobacion_.datos(), servicios_);
        terminar();
        break;
    case Desenlace::MostrarAviso:
        hide();
        avisar();
        break;
    case Desenlace::QuedarseAbierta:
        break;
    }
    // The message box and the notice window took the activation away; coming back from them
    // is not a new activation by the user.
    desactivada_ = false;
    enCurso_ = false;
}

// The notice reaches the user as the options say: the notice window, a desktop notification, or
// both. A notification no server takes becomes the window, so that no reminder is lost.
void VentanaComprobacion::avisar() {
    const DatosComprobacion& datos = comprobacion_.datos();
    const FormaAviso forma = datos.ajustes.forma;
    bool conVentana = forma != FormaAviso::Notificacion;
    if (forma != FormaAviso::Ventana) {
        const ContenidoAviso contenido = LlenarListas(datos);
        if (contenido.predeterminadoCelebraHoy) {
            // As in the notice window: the main program instead of any notice.
            AbrirOrlenta(datos, servicios_);
            terminar();
            return;
        }
        // With the window, the song and the e-mails are the window's.
        notificacion_ = std::make_unique<NotificacionAviso>(datos, contenido, servicios_, !conVentana);
        if (!notificacion_->Mostrar()) {
            notificacion_.reset();
            conVentana = true;
        }
    }
    if (conVentana) {
        FrmMsg aviso(datos, servicios_);
        if (aviso.Form_Load()) mostrarAviso(aviso);
    }
    if (notificacion_ && notificacion_->abierta()) {
        // Ralvik lives on, without a window, until the notification is clicked, closed or
        // expires. Queued: the end may come from inside a D-Bus signal's dispatch.
        notificacion_->alTerminar = [this] { QTimer::singleShot(0, this, &VentanaComprobacion::terminar); };
        return;
    }
    notificacion_.reset();
    terminar();
}

void VentanaComprobacion::terminar() {
    if (terminado_) return;
    terminado_ = true;
    emit RalvikTermina();
}

void VentanaComprobacion::closeEvent(QCloseEvent* evento) {
    QWidget::closeEvent(evento);
    terminar();
}

// The background is drawn once per size: every step of the bar repaints the part beneath it.
void VentanaComprobacion::paintEvent(QPaintEvent* evento) {
    const qreal dpr = devicePixelRatioF();
    if (fondoPintado_.size() != size() * dpr) {
        fondoPintado_ = QPixmap(size() * dpr);
        QPainter lienzo(&fondoPintado_);
        lienzo.setRenderHint(QPainter::Antialiasing);
        fondo_.render(&lienzo, QRectF(QPointF(0, 0), QSizeF(size() * dpr)));
        fondoPintado_.setDevicePixelRatio(dpr);
    }
    QPainter pintor(this);
    pintor.drawPixmap(evento->rect(), fondoPintado_,
                      QRectF(QPointF(evento->rect().topLeft()) * dpr, QSizeF(evento->rect().size()) * dpr));
}
