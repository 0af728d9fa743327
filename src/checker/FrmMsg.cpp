/*
 * Builds and runs the notice dialog that lists today's birthdays and saint's days, with an e-mail
 * button under each list, a milestones list that appears only when it has lines, and two links at
 * the foot. The constructor only builds and lays out the widgets. Form_Load must run before the
 * dialog is shown: it fills the lists, shows or hides the milestones, and then either opens the
 * main program in place of the notice (returning false) or starts the song and the automatic
 * e-mails. Each list line carries its agenda row, which CmdEmail_Click hands to correos_. The
 * link's hover look is set by the label's own move signal and undone by moves over the dialog's
 * surface.
 */
#include "checker/FrmMsg.h"

#include "ui/Aspecto.h"
#include "ui/Escala.h"
#include "checker/Controles.h"

#include "core/TextoSaludo.h"
#include "ui/Accesibilidad.h"
#include "ui/TextoRecortado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kBlanco(255, 255, 255);
const QColor kAmarillo(255, 255, 0);

QListWidget* nuevaLista(const char* nombre, QWidget* padre) {
    auto* lista = new QListWidget(padre);
    lista->setObjectName(QLatin1String(nombre));
    // With single selection, CmdEmail_Click's first selected item is the only one, so exactly one
    // row or none is sent.
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // Soft white on navy, the selected line in gold with navy text, also while the window is not
    // the active one (a style sheet would override the selection colours).
    QPalette paleta = lista->palette();
    for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paleta.setColor(grupo, QPalette::Base, QColor(0x0B, 0x17, 0x33));
        paleta.setColor(grupo, QPalette::Text, QColor(0xF4, 0xF1, 0xEA));
        paleta.setColor(grupo, QPalette::Highlight, QColor(0xF2, 0xC1, 0x4E));
        paleta.setColor(grupo, QPalette::HighlightedText, QColor(0x0B, 0x17, 0x33));
    }
    lista->setPalette(paleta);
    return lista;
}

} // namespace

// datos_ and servicios_ are held by reference, so both must outlive the dialog; the song and the
// e-mails are built from the same data.
FrmMsg::FrmMsg(const DatosComprobacion& datos, ServiciosEscritorio& servicios, QWidget* parent)
    : QDialog(parent), datos_(datos), servicios_(servicios), cancion_(datos.ajustes, servicios),
      correos_(datos.filas, servicios) {
    // The resources must be registered before any of the ":/checker/" paths below are loaded.
    IniciarRecursosChecker();
    fondo_.load(QStringLiteral(":/checker/fondo_aviso.svg"));
    setObjectName(QStringLiteral("FrmMsg"));
    setWindowTitle(kTituloAviso);
    setWindowIcon(QIcon(PixmapSvg(QStringLiteral(":/checker/icono_ralvik.svg"), {64, 64}, 1.0)));
    setModal(true);
    Aspecto::FijarLetraBase(this);
    setMouseTracking(true);

    // The headings are gold on the sky, above their lists.
    QLabel* encabezados[2];
    const QString textos[2] = {QString::fromUtf8("Cumplea\xc3\xb1os"), QStringLiteral("Santos")};
    for (int i = 0; i < 2; ++i) {
        auto* e = new QLabel(textos[i], this);
        e->setObjectName(i == 0 ? QStringLiteral("LblCumples") : QStringLiteral("LblSantos"));
        QFont fuente = e->font();
        fuente.setPixelSize(Aspecto::kLetraPaso2);
        fuente.setBold(true);
        e->setFont(fuente);
        QPalette paleta = e->palette();
        paleta.setColor(QPalette::WindowText, QColor(0xF2, 0xC1, 0x4E));
        e->setPalette(paleta);
        e->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        e->setMinimumHeight(28);
        encabezados[i] = e;
    }

    // The lists keep the design's size: a long line is cut with "…" rather than widening them.
    lstCumples_ = nuevaLista("LstCumples", this);
    lstCumples_->setFixedSize(226, 170);
    lstSantos_ = nuevaLista("LstSantos", this);
    lstSantos_->setFixedSize(226, 170);
    lstCumples_->setAccessibleName(QString::fromUtf8("Cumpleaños"));
    lstSantos_->setAccessibleName(QStringLiteral("Santos"));
    FijarTemaFoco(this, TemaFoco::Noche);
    lblHitos_ = new QLabel(QString::fromUtf8("Hitos de d\xc3\xad" "as vividos"), this);
    lblHitos_->setMinimumHeight(26);
    lblHitos_->setStyleSheet(QStringLiteral("color:#F2C14E;font-weight:bold;"));
    lstHitos_ = nuevaLista("LstHitos", this);
    lstHitos_->setAccessibleName(QString::fromUtf8("Hitos de d\xc3\xad" "as vividos"));
    lstHitos_->setMinimumHeight(64);
    lstHitos_->setMaximumHeight(64);
    // Both stay hidden until Form_Load finds milestones; under the fixed-size layout, showing them
    // grows the window.
    lblHitos_->hide();
    lstHitos_->hide();

    for (int i = 0; i < 2; ++i) {
        auto* boton = new QPushButton(this);
        boton->setObjectName(QStringLiteral("CmdEmail_%1").arg(i));
        boton->setToolTip(QString::fromUtf8("Enviar correo electr\xc3\xb3nico..."));
        // Through the SVG icon engine, so that it grows with the window.
        boton->setIcon(QIcon(QStringLiteral(":/checker/correo.svg")));
        boton->setIconSize({28, 28});
        boton->setStyleSheet(QStringLiteral(
            "QPushButton { background: #1E2A5A; border: 1px solid #F2C14E; border-radius: 8px; }"
            "QPushButton:hover { background: #2B3A78; }"
            "QPushButton:pressed { background: #0B1733; }"));
        boton->setFixedSize(64, 40);
        boton->setAccessibleName(i == 0 ? QString::fromUtf8("Enviar correo de cumpleaños")
                                        : QStringLiteral("Enviar correo de santo"));
        // Capturing i gives each button its own list: 0 sends from the birthdays, 1 from the
        // saint's days.
        connect(boton, &QPushButton::clicked, this, [this, i] { CmdEmail_Click(i); });
        cmdEmail_[i] = boton;
    }

    lblADsvs_ = new EtiquetaEnlace(QString::fromUtf8("Abrir \xc2\xab"
                                                     "Quendal\xc2\xbb"),
                                   this);
    lblADsvs_->setObjectName(QStringLiteral("LblADsvs"));
    QFont fuente = lblADsvs_->font();
    fuente.setPixelSize(Aspecto::kLetraPaso1);
    fuente.setBold(true);
    lblADsvs_->setFont(fuente);
    QPalette paleta = lblADsvs_->palette();
    paleta.setColor(QPalette::WindowText, kBlanco);
    lblADsvs_->setPalette(paleta);
    lblADsvs_->setMinimumHeight(26);
    HacerPulsable(lblADsvs_, QString(), QStringLiteral("Abrir el programa con la agenda"));
    connect(lblADsvs_, &EtiquetaEnlace::pulsada, this, &FrmMsg::LblADsvs_Click);
    // The hover effect comes only from this signal; Form_MouseMove, fed by moves over the dialog,
    // undoes it.
    connect(lblADsvs_, &EtiquetaEnlace::ratonEncima, this, &FrmMsg::LblADsvs_MouseMove);

    imgWeb_ = new ImagenSvg(QStringLiteral(":/checker/web.svg"), this);
    imgWeb_->setObjectName(QStringLiteral("ImgWeb"));
    imgWeb_->setToolTip(QStringLiteral("Visitar web: ") + kWebAutor);
    imgWeb_->setCursor(Qt::PointingHandCursor);
    imgWeb_->setFixedSize(38, 38);
    HacerPulsable(imgWeb_, QStringLiteral("Visitar la web"), imgWeb_->toolTip());
    connect(imgWeb_, &ImagenSvg::pulsada, this, &FrmMsg::ImgWeb_Click);

    // A long line ends in "…" and is shown whole under the pointer.
    for (QListWidget* lista : {lstCumples_, lstSantos_, lstHitos_})
        MostrarFilasEnteras(lista);

    auto* titulos = new QHBoxLayout;
    titulos->setContentsMargins(0, 0, 0, 6);
    titulos->setSpacing(20);
    titulos->addWidget(encabezados[0], 1);
    titulos->addWidget(encabezados[1], 1);
    auto* listas = new QGridLayout;
    listas->setHorizontalSpacing(20);
    listas->setVerticalSpacing(10);
    listas->addWidget(lstCumples_, 0, 0);
    listas->addWidget(lstSantos_, 0, 1);
    listas->addWidget(cmdEmail_[0], 1, 0, Qt::AlignHCenter);
    listas->addWidget(cmdEmail_[1], 1, 1, Qt::AlignHCenter);
    listas->setColumnStretch(0, 1);
    listas->setColumnStretch(1, 1);
    // The milestones go under the two lists, shown only when there are any; the links keep to
    // the foot.
    auto* hitos = new QVBoxLayout;
    hitos->setSpacing(2);
    hitos->addWidget(lblHitos_);
    hitos->addWidget(lstHitos_);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblADsvs_, 0, Qt::AlignVCenter);
    pie->addStretch(1);
    pie->addWidget(imgWeb_);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(24, 22, 24, 6);
    capa->setSpacing(10);
    capa->addLayout(titulos);
    capa->addLayout(listas, 1);
    capa->addLayout(hitos);
    capa->addLayout(pie);
    // The dialog takes exactly its layout's size hint, so the user cannot resize it and it grows
    // or shrinks with the milestones.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // The first e-mail button takes the focus: a focused list would mark its first line as if
    // it were chosen.
    cmdEmail_[0]->setFocus();
}

FrmMsg::~FrmMsg() = default;

bool FrmMsg::Form_Load() {
    // The greetings are set first, because EnviarCorreos at the end of Form_Load sends with them.
    correos_.FijarSaludos(LeerTextoSaludo(datos_.rutas.carpeta, TipoSaludo::Cumpleanhos),
                          LeerTextoSaludo(datos_.rutas.carpeta, TipoSaludo::Santo));
    const ContenidoAviso contenido = LlenarListas(datos_);
    llenarLista(lstCumples_, contenido.listas.cumples, contenido.listas.filasCumples);
    llenarLista(lstSantos_, contenido.listas.santos, contenido.listas.filasSantos);
    llenarLista(lstHitos_, contenido.hitos);
    const bool hitos = !contenido.hitos.isEmpty();
    lblHitos_->setVisible(hitos);
    lstHitos_->setVisible(hitos);
    // Recomputes the fixed size now that the milestones may have become visible, before the window
    // is ever shown.
    layout()->activate();
    // Here the window is not yet visible, so LblADsvs_Click only unloads; no song has started and
    // no e-mail is sent.
    if (contenido.predeterminadoCelebraHoy) {
        LblADsvs_Click();
        return false;
    }
    cancion_.Tocar();
    // Cleared first, so that when EnviarCorreos returns without sending, later button clicks reach
    // correos_ as the user's own.
    correos_.automatico = false;
    EnviarCorreos();
    return true;
}

// Each line keeps the agenda row it stands for, which its e-mail goes to.
void FrmMsg::llenarLista(QListWidget* lista, const QStringList& lineas, const std::vector<int>& filas) {
    lista->clear();
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        auto* item = new QListWidgetItem(lineas[i]);
        // Rows are matched by position; a line without an entry in filas gets row 0. With three
        // lines and two rows, the third line stores 0, and every milestone line, filled without
        // rows, stores 0.
        item->setData(Qt::UserRole, std::size_t(i) < filas.size() ? filas[std::size_t(i)] : 0);
        lista->addItem(item);
    }
}

// With nothing selected, correos_ receives no row (std::nullopt); otherwise it receives the stored
// agenda row of the selected line.
void FrmMsg::CmdEmail_Click(int indice) {
    const QListWidget* lista = indice == 0 ? lstCumples_ : lstSantos_;
    const QList<QListWidgetItem*> elegidas = lista->selectedItems();
    correos_.EnviarCorreo(indice, elegidas.isEmpty()
                                      ? std::nullopt
                                      : std::optional<int>(elegidas.first()->data(Qt::UserRole).toInt()));
}

void FrmMsg::EnviarCorreos() {
    // Sends nothing at all when EnviarEmailActivo is false for these paths.
    if (!EnviarEmailActivo(datos_.rutas)) return;
    for (int indice = 0; indice < 2; ++indice) {
        QListWidget* lista = indice == 0 ? lstCumples_ : lstSantos_;
        for (int fila = 0; fila < lista->count(); ++fila) {
            // A day that has passed gets its greeting only when the user asks for it.
            if (EsLineaAtrasada(lista->item(fila)->text())) continue;
            // Selecting each line in turn makes CmdEmail_Click take it as if the user had chosen
            // it; the last line sent stays selected.
            lista->setCurrentRow(fila, QItemSelectionModel::ClearAndSelect);
            correos_.automatico = true;
            CmdEmail_Click(indice);
        }
    }
}

// Called from Form_Load before the dialog is shown, or by a click while it is open. Only a visible
// dialog is closed through done.
void FrmMsg::LblADsvs_Click() {
    AbrirOrlenta(datos_, servicios_);
    orlentaAbierta_ = true;
    if (isVisible())
        done(QDialog::Accepted);
    else
        Form_Unload();
}

void FrmMsg::ImgWeb_Click() {
    // Opens the author's web address through the desktop services, with a fixed working folder.
    servicios_.AbrirShell(kWebAutor, QStringLiteral("c:\\"));
}

void FrmMsg::LblADsvs_MouseMove() {
    // Only a white label changes, so repeated moves over it do not rebuild the palette and font on
    // every event.
    if (lblADsvs_->palette().color(QPalette::WindowText) != kBlanco) return;
    QPalette paleta = lblADsvs_->palette();
    paleta.setColor(QPalette::WindowText, kAmarillo);
    lblADsvs_->setPalette(paleta);
    QFont fuente = lblADsvs_->font();
    fuente.setUnderline(true);
    lblADsvs_->setFont(fuente);
}

void FrmMsg::Form_MouseMove() {
    // Mirrors LblADsvs_MouseMove: does nothing unless the label currently shows the hover colour.
    if (lblADsvs_->palette().color(QPalette::WindowText) == kBlanco) return;
    QPalette paleta = lblADsvs_->palette();
    paleta.setColor(QPalette::WindowText, kBlanco);
    lblADsvs_->setPalette(paleta);
    QFont fuente = lblADsvs_->font();
    fuente.setUnderline(false);
    lblADsvs_->setFont(fuente);
}

void FrmMsg::done(int resultado) {
    // Every way QDialog ends, whether accept, reject, Escape or closing the window, passes through
    // done, so the song stops before the dialog closes.
    Form_Unload();
    QDialog::done(resultado);
}

void FrmMsg::Form_Unload() {
    // Guards against a second stop, for example a link click that unloads the dialog before its
    // own done runs.
    if (descargada_) return;
    descargada_ = true;
    cancion_.Detener();
}

void FrmMsg::showEvent(QShowEvent* evento) {
    // The size is fitted to the screen before the base class shows the window.
    Escalador::AjustarAPantalla(this);
    QDialog::showEvent(evento);
}

void FrmMsg::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The background SVG is rendered on every paint, stretched over the dialog's whole rectangle.
    fondo_.render(&pintor, rect());
}

void FrmMsg::mouseMoveEvent(QMouseEvent* evento) {
    // Mouse tracking delivers moves over the dialog's bare surface here. The label accepts its own
    // moves, so they never reach this handler.
    Form_MouseMove();
    QDialog::mouseMoveEvent(evento);
}
