#include "main/FrmMain.h"

#include "core/Hitos.h"
#include "core/AgendaCompartida.h"
#include "core/ArchivosDatos.h"
#include "core/Mensajes.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "core/Recordatorio.h"
#include "core/Sonidos.h"
#include "core/TextoSaludo.h"
#include "main/Arte.h"
#include "core/Autor.h"
#include "main/Canciones.h"
#include "main/Controles.h"
#include "main/MenuPrincipal.h"
#include "main/PanelAgenda.h"
#include "main/PanelDias.h"
#include "main/PanelListas.h"
#include "main/PanelOpciones.h"
#include "main/ParametrosAnimacion.h"
#include "main/ReproductorAnimacion.h"
#include "ui/Accesibilidad.h"
#include "ui/Escala.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace {
const QString kSeleccione = QStringLiteral("Seleccione un nombre predeterminado.");
// An empty agenda has no name to select: the display says how to begin instead.
const QString kAgendaVacia = QString::fromUtf8("La agenda está vacía.");
const QString kComoEmpezar = QString::fromUtf8(
    "Para empezar, añada un contacto con «Añadir contactos» del menú, o importe la agenda de la "
    "versión 3.x con Migrelo: botón «Importar» de «Opciones».");
constexpr QSize kTamanhoPicMain = Escalador::kDisplay;
constexpr qreal kRadioPicMain = 22; // the rounding of the display's corners in its artwork
// The greeting picture shows on the default person's own day, over that person's days-lived
// figures: no button, list or clickable text of the display lies there, so every control stays
// usable while it shows. Below the name (a click opens the editor) and the birth date line.
constexpr QRect kSitioFeliz(233, 80, 265, 228);
constexpr int kTwips = 15;
// The return button of an animation, in design pixels at the window's top left.
constexpr QRect kVolver(13, 13, 64, 64);
constexpr QSize kIconoVolver(44, 44);
const QString kEstiloVolver = QStringLiteral(
    "QPushButton { background: rgba(11,23,51,0.85); border: 1px solid #52FEFD;"
    " border-radius: 14px; } QPushButton:hover { background: #1E2A5A; }");

// A picture box that shows one picture of the artwork filling it: PicMain with the night-sky
// background that holds the display, and the portrait (the product's name and today) shown
// under the lists panel while it is hidden. Drawn at every paint, with no bitmap kept: the
// display's would take 2.8 MB at its design size and 28 MB on a 4K screen.
class Lamina : public QWidget {
  public:
    Lamina(const QString& dibujo, QWidget* padre) : QWidget(padre), dibujo_(dibujo) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        dibujo_.Pintar(p, QRectF(rect()));
    }

  private:
    Arte::Dibujo dibujo_;
};

} // namespace

FrmMain::FrmMain(EstadoOrlenta& estado, ServiciosEscritorio& servicios, const Reloj& reloj,
                 VentanasOrlenta& ventanas, const QString& carpetaEjecutable, QWidget* parent)
    : QWidget(parent), estado_(estado), servicios_(servicios), ventanas_(ventanas), reloj_(reloj) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowIcon(Arte::Icono(QStringLiteral("icono")));
    // The display scales to the window, so any screen's free area holds it (1024×768 included).
    setMinimumSize(kTamanhoPicMain / 2);
    Form_Load(carpetaEjecutable);
}

FrmMain::~FrmMain() = default;

QWidget* FrmMain::imgFeliz() const {
    return imgFeliz_;
}
QWidget* FrmMain::cmdVolver() const {
    return cmdVolver_;
}
bool FrmMain::listasVisibles() const {
    return !panelListas_->isHidden();
}

void FrmMain::Senal(SenalSonido senal) {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, senal);
}

void FrmMain::Form_Load(const QString& carpetaEjecutable) {
    estado_.hoy = FechaDeHoy(reloj_);
    estado_.rutas = FijarRutas(carpetaEjecutable, true);
    BorrarTemporalesHuerfanos(estado_.rutas.carpeta);

    // The panels, placed as the display is drawn.
    picMain_ = new Lamina(QStringLiteral("fondo"), this);
    picMain_->setObjectName(QStringLiteral("PicMain"));
    picMain_->setFixedSize(kTamanhoPicMain);
    picMain_->setFocusPolicy(Qt::StrongFocus);
    picMain_->setAccessibleName(QString::fromUtf8("Días vividos y agenda"));
    FijarTemaFoco(this, TemaFoco::Noche);
    picMain_->setMouseTracking(true);
    picMain_->installEventFilter(this);
    // The display takes the factor of the screen it will fill before anything is built on it:
    // its style sheet, set at that factor now, is never set again, and setting it again would
    // restyle every control under it.
    escalador_ = new Escalador(picMain_, [](const QString& nombre, QSize tamanho, qreal dpr) {
        return Arte::Imagen(nombre, tamanho, dpr);
    });
    if (const QScreen* pantalla = screen())
        escalador_->Aplicar(Escalador::FactorQueCabe(kTamanhoPicMain, pantalla->availableGeometry().size()));
    // Sizes follow the shared type scale (ui/Aspecto.h): 13, 16, 20 and 26 px.
    Escalador::FijarHoja(picMain_, QString::fromUtf8(R"(
        QLabel { color: #F4F1EA; font-size: 13px; }
        QLabel[cabecera="true"] { color: #AEB8D6; font-size: 13px; }
        QLabel[titulo="true"] { color: #F2C14E; font-size: 16px; font-weight: 600; }
        #LblTotal { color: #AEB8D6; font-size: 13px; }
        #LblHoy { color: #F2C14E; font-size: 16px; }
        QPushButton { background: #1E2A5A; color: #F4F1EA; border: 1px solid rgba(242,193,78,0.55);
                      border-radius: 10px; font-size: 13px; font-weight: 600; padding: 4px 8px; }
        QPushButton:hover { background: #27367A; border-color: #F2C14E; }
        QPushButton:disabled { color: #56608A; border-color: rgba(174,184,214,0.2); background: #16214A; }
        QListWidget { background: #0B1733; color: #F4F1EA; border: 1px solid rgba(174,184,214,0.3);
                      border-radius: 8px; font-size: 13px; padding: 4px; }
        QListWidget::item:selected { background: #F2C14E; color: #0B1733; }
        QScrollBar:vertical { background: #0B1733; width: 10px; margin: 0; }
        QScrollBar::handle:vertical { background: #3A4C8C; border-radius: 5px; min-height: 24px; }
        QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
        QCheckBox::indicator { width: 16px; height: 16px; }
        QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
        #PicOpciones QLabel { color: #0B1733; font-size: 13px; }
        #PicOpciones QLabel[tituloClaro="true"] { font-size: 20px; font-weight: 600; }
        #PicOpciones QPushButton { background: #0B1733; color: #FAF8F3; border: none; }
        #PicOpciones QPushButton:hover { background: #1E2A5A; }
        #PicOpciones QPlainTextEdit, #PicOpciones QLineEdit { background: white; color: #0B1733;
                      border: 1px solid #AEB8D6; border-radius: 6px; font-size: 13px; }
        #PicMasOpc { background: #EEF0F7; border: 1px solid #AEB8D6; border-radius: 12px; }
        #LblIdMail_0, #LblIdMail_1, #LblIdMail_2, #LblIdMail_3, #LblIdMail_4, #LblIdMail_5, #LblIdMail_6,
        #LblIdMail_7 { color: #52FEFD; font-weight: 700; }
    )"));
    menu_ = new MenuPrincipal(picMain_);
    menu_->move(2, 8);
    panelDias_ = new PanelDias(picMain_);
    panelDias_->move(96, 16);
    portada_ = new Lamina(QStringLiteral("portada"), picMain_);
    portada_->setObjectName(QStringLiteral("PicPortada"));
    portada_->setGeometry(640, 16, 384, 292);
    lblHoy_ = new QLabel(portada_);
    lblHoy_->setObjectName(QStringLiteral("LblHoy"));
    lblHoy_->setGeometry(0, 200, 384, 28);
    lblHoy_->setAlignment(Qt::AlignHCenter);
    lblHoy_->setTextFormat(Qt::PlainText);
    MostrarFechaDeHoy();
    panelListas_ = new PanelListas(picMain_);
    panelListas_->move(640, 16);
    panelListas_->hide();
    panelAgenda_ = new PanelAgenda(estado_, servicios_, picMain_);
    panelAgenda_->move(100, 334);
    // The display's arrow keys page the agenda: its focus shows round the agenda.
    MarcoFocoAlrededor(picMain_, panelAgenda_);
    imgFeliz_ = new EtiquetaClic(picMain_);
    imgFeliz_->setObjectName(QStringLiteral("ImgFeliz"));
    imgFeliz_->setGeometry(kSitioFeliz);
    imgFeliz_->setProperty("arteSvg", QStringLiteral("feliz"));
    imgFeliz_->setToolTip(QString::fromUtf8("Haga «clic» para continuar..."));
    imgFeliz_->setCursor(Qt::PointingHandCursor);
    HacerPulsable(imgFeliz_, QString::fromUtf8("Ver la felicitación"), imgFeliz_->toolTip());
    imgFeliz_->hide();

    flash_ = new ReproductorAnimacion(this);
    cmdVolver_ = new QPushButton(this);
    cmdVolver_->setObjectName(QStringLiteral("CmdVolver"));
    cmdVolver_->setGeometry(kVolver);
    cmdVolver_->setIconSize(kIconoVolver);
    cmdVolver_->setToolTip(QStringLiteral("Volver..."));
    cmdVolver_->setAccessibleName(QStringLiteral("Volver"));
    cmdVolver_->setCursor(Qt::PointingHandCursor);
    cmdVolver_->setStyleSheet(kEstiloVolver);
    cmdVolver_->hide();
    // The panels, built in design pixels, take the display's factor before anything polishes
    // or paints them.
    escalador_->RecogerNuevos();

    canciones_ = new Canciones(servicios_, estado_.rutas.carpeta, this);
    tmrEstrellas_.setInterval(CampoEstrellas::kIntervaloMs);
    tmrMedianoche_.setSingleShot(true);

    connect(&tmrEstrellas_, &QTimer::timeout, this, &FrmMain::TmrEstrellas_Timer);
    connect(&tmrMedianoche_, &QTimer::timeout, this, &FrmMain::TmrMedianoche_Timer);
    connect(cmdVolver_, &QPushButton::clicked, this, &FrmMain::CmdVolver_Click);
    connect(imgFeliz_, &EtiquetaClic::clic, this, &FrmMain::ImgFeliz_Click);
    connect(menu_, &MenuPrincipal::clic, this, &FrmMain::ImgMenu_Click);
    connect(menu_, &MenuPrincipal::pulsada, this, [this](EntradaMenu entrada) {
        if (entrada == EntradaMenu::Listas) Senal(SenalSonido::PulsarMenu);
    });
    connect(panelDias_, &PanelDias::nombreClic, this, [this] { LblNombre_Click(EtiquetaNombre::Display); });
    connect(panelAgenda_, &PanelAgenda::nombreClic, this, &FrmMain::LblNombre_Click);
    connect(panelAgenda_, &PanelAgenda::diasClic, this, &FrmMain::LblDV_Click);
    connect(panelAgenda_, &PanelAgenda::buscarClic, this, &FrmMain::CmdBuscar_Click);
    connect(panelAgenda_, &PanelAgenda::santosClic, this, &FrmMain::CmdSantos_Click);
    connect(panelAgenda_, &PanelAgenda::devolverFoco, this, [this] { picMain_->setFocus(); });
    connect(panelListas_, &PanelListas::emailClic, this, &FrmMain::CmdEmail_Click);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { ImgMenu_Click(EntradaMenu::Ayuda); });
    // Escape leaves the animation as the return button does, and cancels the options panel.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (picMain_->isHidden())
            CmdVolver_Click();
        else if (panelOpciones_ && panelOpciones_->isVisible())
            panelOpciones_->CmdCancelar_Click();
    });

    CargarOpciones();
    estado_.primerAtrasado = AtrasadosEntregados(estado_.rutas.opciones, estado_.hoy.fecha);
    estado_.agenda.agendaCambiada = false;
    estado_.recargar = false;
    estado_.nombreBuscado.clear();
    estado_.agenda.predeterminado = kNinguno;
    panelDias_->Vaciar(QString());

    CargarDelArchivo();

    ArmarListas();
    if (!panelListas_->vacias()) {
        if (opciones_.email()) EnviarCorreosListas();
        // A day missed while the computer was off is shown, but gets no song, as no e-mail.
        const QStringList cumples = panelListas_->lineas(0);
        if (std::any_of(cumples.begin(), cumples.end(), [](const QString& l) { return !EsLineaAtrasada(l); }) &&
            opciones_.cancion(0))
            CancionesDeInicio();
        ImgMenu_Click(EntradaMenu::Listas);
    }
    // A milestone alone opens the lists as well, so that it is seen; it plays no song and sends
    // no e-mail.
    if (panelListas_->vacias() && !panelListas_->lineasHitos().isEmpty()) ImgMenu_Click(EntradaMenu::Listas);
    SaludarPredeterminado();
    ProgramarMedianoche();
}

void FrmMain::MostrarFechaDeHoy() {
    const QString fecha = FechaLarga(estado_.hoy.fecha);
    setWindowTitle(QStringLiteral("Quendal - Hoy es: ") + fecha);
    lblHoy_->setText(fecha);
}

// Qt's timers count on the monotonic clock, which stands still while the computer sleeps and
// does not follow the wall clock when it is set: a timer aimed at midnight from the evening
// comes late after a suspend or a change of the clock. So it is aimed again at every check,
// from the wall clock, and never further than kMaxEsperaMs ahead, so that whatever moved the
// wall clock is caught within that time even where no resume signal comes. A few seconds past
// midnight: a timer rounded to whole seconds may fire a little early. Never 0 or less: a clock
// set back, an invalid time or a timer that fired early cannot make it spin.
void FrmMain::ProgramarMedianoche() {
    constexpr qint64 kMargenMs = 2000;
    constexpr qint64 kMinEsperaMs = 1000;
    constexpr qint64 kMaxEsperaMs = 15 * 60 * 1000;
    const QDateTime ahora = reloj_.ahora();
    const qint64 espera =
        ahora.isValid() ? std::clamp(MsHastaElDiaSiguiente(ahora) + kMargenMs, kMinEsperaMs, kMaxEsperaMs)
                        : kMaxEsperaMs;
    tmrMedianoche_.start(int(espera));
}

void FrmMain::TmrMedianoche_Timer() {
    SeguirFecha();
}

void FrmMain::SeguirFecha() {
    ProgramarMedianoche();
    const Hoy hoy = FechaDeHoy(reloj_);
    if (!hoy.fecha.isValid() || hoy.fecha == estado_.hoy.fecha) return;
    // The editor, the utilities and the message boxes work on the day they opened with (the
    // calculator's years count from it): the day changes when they close, at the activation
    // that follows.
    if (QApplication::activeModalWidget()) return;
    CambiarDeDia(hoy);
}

// A new day: what shows the day and what counts from it follows; what the user is doing stays
// (the page and its highlight, the shown person, an open panel, the lists' selection). The
// start's greetings are not repeated: no song, no e-mails sent for the lines, no animation; the
// greeting picture shows on the default person's new day as at a start, and leaves with the old.
void FrmMain::CambiarDeDia(const Hoy& hoy) {
    const QDate anterior = estado_.hoy.fecha;
    estado_.hoy = hoy;
    MostrarFechaDeHoy();
    estado_.primerAtrasado = PrimerAtrasadoDelDia(anterior);

    int seleccion[2];
    for (int k = 0; k < 2; ++k)
        seleccion[k] = panelListas_->filaSeleccionada(k);
    ArmarListas();
    for (int k = 0; k < 2; ++k)
        if (seleccion[k] > 0) panelListas_->SeleccionarFila(k, seleccion[k]);
    // A reminder of the new day is seen as at a start; lists left open stay open.
    if ((!panelListas_->vacias() || !panelListas_->lineasHitos().isEmpty()) && !listasVisibles())
        MostrarListas(true);

    // The page's days lived and days left, in place.
    panelAgenda_->ColumnaDias();
    if (filaMostrada_ >= 1 && filaMostrada_ <= estado_.agenda.total() &&
        estado_.agenda.fila(filaMostrada_).nombre == panelDias_->nombre())
        MostrarPersona();

    imgFeliz_->setVisible(DiaDelPredeterminado() != DiaPredeterminado::Ninguno && !FelicitacionVistaHoy());
    Anunciar(lblHoy_, QStringLiteral("Hoy es: ") + lblHoy_->text());
}

// The missed days that Ralvik handed over were the old day's, and were seen on it. The new day
// shows those Ralvik hands over for it (a check that ran since), and, when the window went over
// whole days without showing them (a computer resumed days later), those days: the catch-up
// Ralvik makes after days without a check, under the same option and within the same bounds.
QDate FrmMain::PrimerAtrasadoDelDia(const QDate& diaAnterior) const {
    QDate primero = AtrasadosEntregados(estado_.rutas.opciones, estado_.hoy.fecha);
    if (PruebaNo(LeerOpcion(Opcion::Atrasados, Programa::Orlenta, estado_.rutas.opciones))) return primero;
    const QDate propio = PrimerDiaAtrasado(diaAnterior, estado_.hoy.fecha);
    if (propio.isValid() && (!primero.isValid() || propio < primero)) primero = propio;
    return primero;
}

void FrmMain::CargarOpciones() {
    opciones_.CargarPara(estado_);
    menu_->MostrarLineaSonido(!estado_.sonido);
}

// The options panel is built when first opened: most sessions never open it, and its forty
// controls were a large share of the start-up. It takes the display's factor before it shows.
PanelOpciones& FrmMain::panelOpciones() {
    if (panelOpciones_) return *panelOpciones_;
    panelOpciones_ = new PanelOpciones(estado_, servicios_, opciones_, picMain_);
    // Below the age, hours, minutes and seconds, which stay in sight while the options are open.
    panelOpciones_->move(96, 326);
    connect(panelOpciones_, &PanelOpciones::sonidoLeido, this,
            [this](bool on) { menu_->MostrarLineaSonido(!on); });
    connect(panelOpciones_, &PanelOpciones::espaClic, canciones_, &Canciones::ImgEspa_Click);
    connect(panelOpciones_, &PanelOpciones::veneClic, canciones_, &Canciones::ImgVene_Click);
    connect(panelOpciones_, &PanelOpciones::importarClic, this, &FrmMain::CmdImportar_Click);
    connect(panelOpciones_, &PanelOpciones::opcionesGuardadas, panelAgenda_, &PanelAgenda::ColumnaDias);
    // The columns count by the saved rule for 29 February at once: the lists, the greeting's
    // day and the age follow it too, so that all of them agree.
    connect(panelOpciones_, &PanelOpciones::opcionesGuardadas, this, [this] {
        if (estado_.bisiesto == bisiestoListas_) return;
        ArmarListas();
        if (filaMostrada_ >= 1 && filaMostrada_ <= estado_.agenda.total() &&
            estado_.agenda.fila(filaMostrada_).nombre == panelDias_->nombre())
            MostrarPersona();
    });
    escalador_->RecogerNuevos();
    return *panelOpciones_;
}

// The agenda and its default person from the file, in one read of it; the first page and the
// display follow.
void FrmMain::CargarDelArchivo() {
    if (const auto problema = ProblemaArchivoDatos(estado_.rutas.agenda)) {
        Avisar(servicios_,
               *problema +
                   QStringLiteral("\r\rLa agenda se muestra vacía y no se escribirá nada en ese archivo."),
               QStringLiteral("No se puede leer la agenda."), IconoMensaje::Critico);
    }
    // Read over the old rows (their strings are reused where they have room), and kept as the
    // version the saves compare the file with.
    CargarAgendaCompartida(estado_.agenda, estado_.rutas.agenda, kBufferOrlenta);
    panelAgenda_->LlenarPagina();
    LeerPredeterminado();
}

void FrmMain::LeerPredeterminado() {
    const int fila = FilaPredeterminada(estado_.agenda, estado_.agenda.predeterminado);
    if (fila > 0) filaMostrada_ = fila;
    if (estado_.agenda.predeterminado != kNinguno && estado_.agenda.total() > 0)
        MostrarPersona();
    else
        VaciarDisplay();
}

void FrmMain::CancionesDeInicio() {
    if (opciones_.espa()) canciones_->ImgEspa_Click();
    if (opciones_.vene()) canciones_->ImgVene_Click();
}

void FrmMain::MostrarPersona() {
    // A default person that names no contact leaves the display as it was.
    if (filaMostrada_ < 1 || filaMostrada_ > estado_.agenda.total()) return;
    panelDias_->Mostrar(estado_.agenda.fila(filaMostrada_), estado_.hoy, estado_.bisiesto);
}

void FrmMain::VaciarDisplay() {
    if (estado_.agenda.total() == 0)
        panelDias_->MostrarGuia(kAgendaVacia, kComoEmpezar);
    else
        panelDias_->Vaciar(kSeleccione);
}

void FrmMain::Mostrar() {
    // Without a window manager (a bare X server) "maximised" is only a wish: start at the size
    // of the screen's free area so the window fills it either way.
    if (const QScreen* pantalla = screen()) setGeometry(pantalla->availableGeometry());
    Centrar();
    showMaximized();
    Form_Activate();
    // Style sheets that the load set on controls not yet shown (the name line, the milestone
    // line) raised no style change to scale them by: the display is laid out once more, at the
    // same factor, which touches only those.
    escalador_->Aplicar(escalador_->factor());
}

qreal FrmMain::escala() const {
    return escalador_->factor();
}

// The display is one picture: the largest factor at which it fits the window, centred, with the
// night sky around it. The animation and its return button follow the same factor.
void FrmMain::Centrar() {
    const qreal f = Escalador::FactorQueCabe(kTamanhoPicMain, size());
    if (f != escalador_->factor()) {
        setUpdatesEnabled(false);
        escalador_->Aplicar(f);
        cmdVolver_->setGeometry(Escalador::EscalarRect(kVolver, f));
        cmdVolver_->setIconSize(kIconoVolver * f);
        cmdVolver_->setStyleSheet(Escalador::EscalarHoja(kEstiloVolver, f));
        setUpdatesEnabled(true);
    }
    picMain_->move((width() - picMain_->width()) / 2, (height() - picMain_->height()) / 2);
    const QSize pelicula(std::min(width() - int(160 * f), int(900 * f)), std::min(height() - int(120 * f), int(560 * f)));
    flash_->setGeometry(
        QRect(QPoint((width() - pelicula.width()) / 2, (height() - pelicula.height()) / 2), pelicula));
}

void FrmMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Centrar();
}

void FrmMain::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The user comes back to the window: after a night, a suspend, a change of the clock.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) SeguirFecha();
    // The window is always maximised: a normal window is switched back, a minimised one stays.
    if (e->type() == QEvent::WindowStateChange && isVisible() &&
        !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & Qt::WindowMinimized)) showMaximized();
        });
}

bool FrmMain::GuardarAgendaAvisando() {
    const GuardadoAgenda guardado =
        GuardarAgendaCompartida(estado_.agenda, estado_.rutas.agenda, kBufferOrlenta, FormaGuardado::Actualizar);
    const ResultadoOperacion& r = guardado.escritura;
    guardadoPendiente_ = !r.ok;
    if (guardado.unida) {
        // Another program wrote the agenda meanwhile: the table shown is now the merged one.
        panelAgenda_->LlenarPagina();
        ArmarListas();
        if (r) servicios_.Mensaje(AvisoAgendaUnida(estado_.agenda.total()));
    }
    if (!r) {
        // The table in memory stays as it is, so nothing typed is lost; the next activation and
        // the closing try again.
        servicios_.Mensaje(
            MensajeFallo(QStringLiteral("No se pudieron guardar los cambios de la agenda."), r,
                         QStringLiteral("Los datos siguen en el programa: se intentará guardarlos de nuevo."),
                         QStringLiteral("Error al guardar la agenda.")));
    }
    return r.ok;
}

void FrmMain::Form_Activate() {
    // A modal window left open over midnight: the day changes now that it closed.
    SeguirFecha();
    if (primeraActivacion_) {
        primeraActivacion_ = false;
        Centrar();
        if (opciones_.diasFaltan() && !panelAgenda_->pagina().modoFaltan())
            panelAgenda_->CmdMDatos_Click();
    }
    if (guardadoPendiente_ && !estado_.agenda.agendaCambiada) GuardarAgendaAvisando();
    if (estado_.agenda.agendaCambiada) {
        estado_.agenda.agendaCambiada = false;
        GuardarAgendaAvisando();
        panelAgenda_->LlenarPagina();
        ArmarListas();
        if (panelListas_->vacias() && listasVisibles()) ImgMenu_Click(EntradaMenu::Listas);
        if (estado_.agenda.ultimoEditado != kNinguno) {
            TraerYSeleccionar(estado_.agenda.ultimoEditado);
        } else if (estado_.agenda.predeterminado != kNinguno) {
            LeerPredeterminado();
        } else {
            VaciarDisplay();
        }
    }
    if (!estado_.nombreBuscado.isEmpty()) {
        panelAgenda_->LlenarPagina();
        TraerYSeleccionar(estado_.nombreBuscado);
        // The found contact holds the focus, so a screen reader reads it.
        panelAgenda_->EnfocarResaltada();
        estado_.nombreBuscado.clear();
    }
    if (estado_.recargar) {
        estado_.recargar = false;
        CargarDelArchivo();
        ArmarListas();
        if (panelListas_->vacias() && listasVisibles()) ImgMenu_Click(EntradaMenu::Listas);
        if (!panelListas_->vacias() && !listasVisibles()) ImgMenu_Click(EntradaMenu::Listas);
    }
}

void FrmMain::TraerYSeleccionar(const QString& nombre) {
    const bool listas = listasVisibles();
    const int k = panelAgenda_->TraerALaVista(nombre);
    if (k < 0) return;
    LblDV_Click(k);
    panelAgenda_->Resaltar(k);
    if (listas) MostrarListas(true);
}

void FrmMain::ArmarListas() {
    const QString texto = opciones_.dias();
    const int n = LeerDiasAviso(texto);
    std::optional<Aviso> aviso;
    if (n > 0) aviso = Aviso{FechaAviso(estado_.hoy, n), texto};
    bisiestoListas_ = estado_.bisiesto;
    panelListas_->Llenar(
        ArmarLineas(estado_.agenda.filas, estado_.hoy, aviso, estado_.bisiesto, estado_.primerAtrasado));
    panelListas_->LlenarHitos(ArmarLineasHitos(estado_.agenda.filas, estado_.hoy, n, texto));
}

FrmMain::DiaPredeterminado FrmMain::DiaDelPredeterminado() const {
    const QString pre = estado_.agenda.predeterminado;
    if (pre.toUpper() == QLatin1String("NINGUNO")) return DiaPredeterminado::Ninguno;
    if (ListaSaludaA(panelListas_->lineas(0), pre)) return DiaPredeterminado::Cumpleanhos;
    if (ListaSaludaA(panelListas_->lineas(1), pre)) return DiaPredeterminado::Santo;
    return DiaPredeterminado::Ninguno;
}

// The picture lies over the person's figures. Once the greeting has been seen, later starts
// of the same day show the figures.
bool FrmMain::FelicitacionVistaHoy() const {
    return LeerFechaComprobacion(LeerOpcion(Opcion::FelicitacionVista, Programa::Orlenta, estado_.rutas.opciones)) ==
           estado_.hoy.fecha;
}

void FrmMain::SaludarPredeterminado() {
    const DiaPredeterminado dia = DiaDelPredeterminado();
    if (dia == DiaPredeterminado::Ninguno) return;
    // A song for a birthday only.
    if (dia == DiaPredeterminado::Cumpleanhos && opciones_.cancion(1)) CancionesDeInicio();
    if (!FelicitacionVistaHoy()) imgFeliz_->show();
}

void FrmMain::EnviarCorreosListas() {
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < panelListas_->lista(k)->count(); ++i) {
            // A day that has passed gets its greeting only when the user asks for it.
            if (EsLineaAtrasada(panelListas_->lista(k)->item(i)->text())) continue;
            panelListas_->Seleccionar(k, i);
            CmdEmail_Click(k);
        }
}

void FrmMain::CmdEmail_Click(int k) {
    Senal(SenalSonido::Confirmar);
    const QString linea = panelListas_->seleccionada(k);
    if (linea.isEmpty()) {
        servicios_.Mensaje(MensajeAviso(QStringLiteral("Seleccione un nombre en la lista."),
                                        QStringLiteral("No se puede enviar el email.")));
        return;
    }
    const DestinoCorreo destino = BuscarDestino(estado_.agenda.filas, panelListas_->filaSeleccionada(k));
    if (destino.estado == DestinoCorreo::Estado::SinDireccion) {
        if (listasVisibles())
            servicios_.Mensaje(
                MensajeAviso(QString::fromUtf8("No se puede enviar el correo electrónico porque\r"
                                               "falta la dirección del correo para ese contacto."),
                             QStringLiteral("Imposible enviar email.")));
        return;
    }
    if (destino.estado == DestinoCorreo::Estado::NadieCoincide) return;
    const QString asunto = k == 0 ? kAsuntoCumpleanhos : kAsuntoSanto;
    servicios_.AbrirShell(EnlaceCorreo(destino.direccion, asunto, opciones_.texto(k)),
                          QString());
}

void FrmMain::MostrarListas(bool visible) {
    panelListas_->setVisible(visible);
    if (visible) panelListas_->raise();
    // The lists cover the cover picture exactly: hidden, it is not drawn for nothing underneath
    // (its picture is the costliest of the display's), nor read out by a screen reader.
    portada_->setVisible(!visible);
    menu_->FijarAyudaListas(visible);
}

void FrmMain::LblDV_Click(int k) {
    Senal(SenalSonido::Cambiar);
    const int fila = panelAgenda_->pagina().FilaAgenda(k);
    if (fila > 0) filaMostrada_ = fila;
    MostrarPersona();
    if (listasVisibles()) MostrarListas(false);
}

void FrmMain::LblNombre_Click(int k) {
    Senal(SenalSonido::Abrir);
    if (estado_.agenda.total() == 0) {
        servicios_.Mensaje(MensajeAviso(QStringLiteral("No hay datos en la agenda."),
                                        QStringLiteral("No puede modificar datos")));
        return;
    }
    // The row itself, not the first row of its name: a file edited by hand may hold one name twice.
    int fila = k == EtiquetaNombre::Display ? filaMostrada_ : panelAgenda_->pagina().FilaAgenda(k);
    if (k == EtiquetaNombre::Display && (fila < 1 || fila > estado_.agenda.total() ||
                                         estado_.agenda.fila(fila).nombre != panelDias_->nombre())) {
        // The table was sorted since the display was filled: the name leads to its row.
        fila = 0;
        for (int i = 1; i <= estado_.agenda.total() && fila == 0; ++i)
            if (estado_.agenda.fila(i).nombre == panelDias_->nombre()) fila = i;
    }
    // A row that shows no contact opens nothing.
    if (fila == 0) return;
    estado_.agenda.filaSeleccionada = fila;
    estado_.agenda.ultimoEditado.clear();
    ventanas_.AbrirEditor(this, ModoEditor::Modificar, TituloModo(ModoEditor::Modificar),
                          Arte::Icono(QStringLiteral("menu_modificar")));
    Form_Activate();
}

void FrmMain::CmdBuscar_Click() {
    Senal(SenalSonido::Abrir);
    if (estado_.agenda.total() == 0) {
        servicios_.Mensaje(MensajeAviso(QStringLiteral("No hay datos en la agenda."),
                                        QString::fromUtf8("¿Qué pretende buscar?")));
        return;
    }
    estado_.nombreBuscado.clear();
    ventanas_.AbrirUtilidades(this, Herramienta::Buscar, Arte::Icono(QStringLiteral("buscar")));
    picMain_->setFocus();
    Form_Activate();
}

void FrmMain::CmdSantos_Click() {
    Senal(SenalSonido::Abrir);
    if (estado_.agenda.total() == 0) {
        servicios_.Mensaje(MensajeAviso(QStringLiteral("No hay datos en la agenda."),
                                        QStringLiteral("No hay santos que completar")));
        return;
    }
    ventanas_.AbrirUtilidades(this, Herramienta::Santos, Arte::Icono(QStringLiteral("icono")));
    picMain_->setFocus();
    Form_Activate();
}

void FrmMain::ImgMenu_Click(EntradaMenu entrada) {
    const QString& carpeta = estado_.rutas.carpeta;
    switch (entrada) {
    case EntradaMenu::Ayuda:
        Senal(SenalSonido::AbrirPagina);
        servicios_.AbrirShell(AyudaParaAbrir(carpeta), QString());
        break;
    case EntradaMenu::Listas:
        MostrarListas(!listasVisibles());
        break;
    case EntradaMenu::Web:
        Senal(SenalSonido::AbrirPagina);
        servicios_.AbrirShell(Autor::kWeb, QStringLiteral("c:\\"));
        break;
    case EntradaMenu::Sonido:
        Senal(SenalSonido::Cambiar);
        estado_.sonido = !estado_.sonido;
        menu_->MostrarLineaSonido(!estado_.sonido);
        // The switch holds for this run either way; the user learns that the next start will
        // not remember it.
        if (const ResultadoOperacion r =
                EscribirOpcion(Opcion::Sonido, TextoSiNo(estado_.sonido), estado_.rutas.opciones);
            !r) {
            servicios_.Mensaje(MensajeFallo(
                QStringLiteral("No se pudo guardar el cambio del sonido."), r,
                estado_.sonido ? QStringLiteral("El sonido queda activado hasta que cierre el programa.")
                               : QStringLiteral("El sonido queda desactivado hasta que cierre el programa."),
                QStringLiteral("ERROR AL GUARDAR LAS OPCIONES."), IconoMensaje::Exclamacion));
        }
        break;
    case EntradaMenu::CorreoAutor:
        Senal(SenalSonido::CorreoAutor);
        servicios_.AbrirShell(QStringLiteral("mailto:") + Autor::kCorreo, QStringLiteral("c:\\"));
        break;
    case EntradaMenu::Anhadir:
        Senal(SenalSonido::Abrir);
        estado_.agenda.filaSeleccionada = 0;
        estado_.agenda.ultimoEditado.clear();
        ventanas_.AbrirEditor(this, ModoEditor::Anhadir, TituloModo(ModoEditor::Anhadir),
                              Arte::Icono(QStringLiteral("menu_anhadir")));
        Form_Activate();
        break;
    case EntradaMenu::Eliminar:
        Senal(SenalSonido::Eliminar);
        if (estado_.agenda.total() == 0) {
            servicios_.Mensaje(MensajeAviso(QStringLiteral("No hay datos en la agenda."),
                                            QStringLiteral("No puede eliminar datos")));
            break;
        }
        ventanas_.AbrirEditor(this, ModoEditor::Eliminar, TituloModo(ModoEditor::Eliminar),
                              Arte::Icono(QStringLiteral("menu_borrar")));
        Form_Activate();
        break;
    case EntradaMenu::Opciones:
        panelOpciones().Abrir();
        break;
    case EntradaMenu::Informacion:
        EmpezarAnimacion(int(Animacion::Informacion));
        break;
    case EntradaMenu::Calcular:
        Senal(SenalSonido::Abrir);
        ventanas_.AbrirUtilidades(this, Herramienta::Calcular, Arte::Icono(QStringLiteral("menu_calcular")));
        Form_Activate();
        break;
    case EntradaMenu::Copias:
        Senal(SenalSonido::Abrir);
        ventanas_.AbrirUtilidades(this, Herramienta::Copias, Arte::Icono(QStringLiteral("menu_copia")));
        Form_Activate();
        break;
    }
}

void FrmMain::ImgFeliz_Click() {
    imgFeliz_->hide();
    // Not kept (a read-only folder): the picture only comes back at the next start today.
    EscribirOpcion(Opcion::FelicitacionVista, FechaCorta(estado_.hoy.fecha), estado_.rutas.opciones);
    EmpezarAnimacion(int(Animacion::Felicitacion));
}

void FrmMain::EmpezarAnimacion(int animacion) {
    const auto a = Animacion(animacion);
    picMain_->hide();
    cmdVolver_->setIcon(Arte::Icono(a == Animacion::Felicitacion ? QStringLiteral("volver_feliz")
                                                                 : QStringLiteral("volver_info")));
    cmdVolver_->show();
    cmdVolver_->raise();
    cmdVolver_->setFocus(Qt::OtherFocusReason);
    EscribirParametros(estado_.rutas.carpeta, a, estado_.agenda.predeterminado);
    flash_->FijarPelicula(estado_.rutas.carpeta + ArchivoPelicula(a));
    flash_->show();
    // The lines are painted letter by letter; a screen reader gets them whole.
    Anunciar(cmdVolver_, flash_->accessibleName());
    IniciarEstrellas();
}

void FrmMain::IniciarEstrellas() {
    estrellas_.Iniciar(*QRandomGenerator::global());
    estrellasActivas_ = true;
    tmrEstrellas_.start();
}

void FrmMain::TmrEstrellas_Timer() {
    // The star field is laid out in twips, 15 to a pixel, as the window's units were.
    estrellas_.Mover(width() * kTwips, height() * kTwips, escalador_->factor());
    update();
}

void FrmMain::CmdVolver_Click() {
    estrellasActivas_ = false;
    cmdVolver_->setStyleSheet(Escalador::EscalarHoja(kEstiloVolver, escalador_->factor()));
    cmdVolver_->hide();
    flash_->Detener();
    picMain_->show();
    picMain_->setFocus(Qt::OtherFocusReason);
    tmrEstrellas_.stop();
    BorrarParametros(estado_.rutas.carpeta);
    update();
}

void FrmMain::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The display's own sky is opaque over all its rectangle but the rounded corners: the
    // window's is painted only around it, which on a 4K screen spares most of 8 million pixels
    // at each paint.
    if (!picMain_->isHidden()) {
        const QRect d = picMain_->geometry();
        const qreal escala = std::max(d.width() / qreal(kTamanhoPicMain.width()), d.height() / qreal(kTamanhoPicMain.height()));
        const int esquina = int(std::ceil(kRadioPicMain * escala)) + 1;
        p.setClipRegion(e->region() - (QRegion(d.adjusted(esquina, 0, -esquina, 0)) + QRegion(d.adjusted(0, esquina, 0, -esquina))));
    }
    QLinearGradient cielo(0, 0, 0, height());
    cielo.setColorAt(0, QColor(Colores::kNavy));
    cielo.setColorAt(1, QColor(Colores::kIndigo));
    p.fillRect(rect(), cielo);
    if (!estrellasActivas_) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const auto& s : estrellas_.estrellas()) {
        p.setBrush(CampoEstrellas::Color(s.z));
        // Radius 5 twips is a third of a pixel: drawn as a small round dot that can be seen.
        const qreal radio = 1.6 * escalador_->factor();
        p.drawEllipse(QPointF(s.sx / kTwips, s.sy / kTwips), radio, radio);
    }
}

void FrmMain::CmdImportar_Click() {
    Senal(SenalSonido::Confirmar);
    const PeticionMensaje m = MensajePregunta(
        QString::fromUtf8("Se cerrará el programa Quendal para que la\rla gestión de los datos se realice "
                          "correctamente.\r\r¿Desea continuar?"),
        QStringLiteral("Accediendo a importar datos..."), IconoMensaje::Informacion);
    if (servicios_.Mensaje(m) != RespuestaMensaje::Si) return;
    panelOpciones().CmdGuardar_Click();
    servicios_.AbrirShell(estado_.rutas.carpeta + QStringLiteral("Migrelo"), QString());
    // The importer rewrites the agenda and starts Orlenta again: end now, without the closing
    // steps (no exit copy of an agenda that is about to change).
    sinPasosDeCierre_ = true;
    terminado_ = true;
    close();
    QCoreApplication::exit(0);
}

bool FrmMain::Form_Unload() {
    if (picMain_->isHidden()) CmdVolver_Click();
    if (panelOpciones_ && !panelOpciones_->isHidden()) {
        servicios_.Mensaje(
            MensajeAviso(QStringLiteral("Termine las modificaciones en las opciones del programa.\r"
                                        "Haga clic en los botones -Guardar- o -Cancelar."),
                         QStringLiteral("No puede salir del programa.")));
        return false;
    }
    canciones_->Detener();
    BorrarParametros(estado_.rutas.carpeta);
    if (!GuardarAlCerrar()) return false;
    // A failed exit copy must not keep the program open; it is told, and the old copy stays.
    if (QFile::exists(estado_.rutas.agenda)) {
        const QString copia = estado_.rutas.carpeta + QStringLiteral("Copia_Agenda.obk");
        if (const ResultadoOperacion r = copyFileAtomically(estado_.rutas.agenda, copia); !r) {
            servicios_.Mensaje(
                MensajeFallo(QStringLiteral("No se pudo hacer la copia de la agenda al salir."), r, QString(),
                             QStringLiteral("Copia de la agenda al salir."), IconoMensaje::Exclamacion));
        }
    }
    terminado_ = true;
    return true;
}

// The last chance for contacts that could not be saved: the user saves the table in another
// file, closes knowing they are lost, or keeps the program open. False keeps it open.
bool FrmMain::GuardarAlCerrar() {
    if (!guardadoPendiente_) return true;
    ResultadoOperacion r =
        GuardarAgendaCompartida(estado_.agenda, estado_.rutas.agenda, kBufferOrlenta, FormaGuardado::Actualizar)
            .escritura;
    while (!r) {
        const PeticionMensaje pregunta = MensajePregunta(
            TextoFallo(QStringLiteral("No se pudieron guardar los cambios de la agenda."), r,
                       QStringLiteral("Si cierra el programa ahora, se perderán los cambios.\r"
                                      "¿Desea guardar la agenda en otro archivo?")),
            QStringLiteral("Error al guardar la agenda."), IconoMensaje::Critico);
        if (servicios_.Mensaje(pregunta) == RespuestaMensaje::Si) {
            PeticionDialogoArchivo dialogo;
            dialogo.titulo = QStringLiteral("Guardar la agenda en otro archivo...");
            dialogo.filtro = QStringLiteral("Agenda (*.INI)|*.INI|Todos los archivos (*.*)|*.*");
            dialogo.guardar = true;
            dialogo.carpetaInicial = QDir::homePath();
            const QString otro = servicios_.DialogoArchivo(dialogo);
            if (!otro.isEmpty()) {
                // A fresh file with exactly the table: nothing of whatever file was chosen stays.
                r = ReescribirAgenda(estado_.agenda, otro, kBufferOrlenta);
                if (r) {
                    servicios_.Mensaje(MensajeAviso(QStringLiteral("La agenda se ha guardado en\r«%1».")
                                                        .arg(QDir::toNativeSeparators(otro)),
                                                    QStringLiteral("Agenda guardada.")));
                    break;
                }
                continue;
            }
        }
        const PeticionMensaje salir =
            MensajePregunta(QStringLiteral("¿Desea cerrar el programa sin guardar los cambios de la agenda?"),
                            QStringLiteral("Error al guardar la agenda."), IconoMensaje::Exclamacion);
        if (servicios_.Mensaje(salir) != RespuestaMensaje::Si) return false;
        break;
    }
    guardadoPendiente_ = false;
    return true;
}

void FrmMain::closeEvent(QCloseEvent* e) {
    if (sinPasosDeCierre_ || terminado_) {
        e->accept();
        return;
    }
    if (Form_Unload())
        e->accept();
    else
        e->ignore();
}

bool FrmMain::eventFilter(QObject* obj, QEvent* e) {
    if (obj == picMain_) {
        if (e->type() == QEvent::MouseMove) menu_->QuitarResalte();
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const PaginaAgenda& pagina = panelAgenda_->pagina();
            if (k->key() == Qt::Key_Up && pagina.puedeSubir())
                panelAgenda_->CmdAntSig_Click(0);
            else if (k->key() == Qt::Key_Down && pagina.puedeBajar())
                panelAgenda_->CmdAntSig_Click(1);
            // The display takes the arrow keys; Tab, Enter and the rest go their usual way.
            return k->key() == Qt::Key_Up || k->key() == Qt::Key_Down;
        }
    }
    return QWidget::eventFilter(obj, e);
}
