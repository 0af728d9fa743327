#include "checker/FrmMsg.h"

#include "ui/Aspecto.h"
#include "ui/Escala.h"
#include "checker/Controles.h"

#include "core/TextoSaludo.h"
#include "ui/Accesibilidad.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kBlanco(255, 255, 255);
const QColor kAmarillo(255, 255, 0);

QListWidget* nuevaLista(const char* nombre, QWidget* padre) {
    auto* lista = new QListWidget(padre);
    lista->setObjectName(QLatin1String(nombre));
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

FrmMsg::FrmMsg(const DatosComprobacion& datos, ServiciosEscritorio& servicios, QWidget* parent)
    : QDialog(parent), datos_(datos), servicios_(servicios), cancion_(datos.ajustes, servicios),
      correos_(datos.filas, servicios) {
    IniciarRecursosChecker();
    fondo_.load(QStringLiteral(":/checker/fondo_aviso.svg"));
    setObjectName(QStringLiteral("FrmMsg"));
    setWindowTitle(kTituloAviso);
    setWindowIcon(QIcon(PixmapSvg(QStringLiteral(":/checker/icono_ralvik.svg"), {64, 64}, 1.0)));
    setModal(true);
    setFixedSize(520, 340);
    Aspecto::FijarLetraBase(this);
    setMouseTracking(true);

    lstCumples_ = nuevaLista("LstCumples", this);
    lstCumples_->setGeometry(24, 66, 226, 170);
    lstSantos_ = nuevaLista("LstSantos", this);
    lstSantos_->setGeometry(270, 66, 226, 170);
    lstCumples_->setAccessibleName(QString::fromUtf8("Cumpleaños"));
    lstSantos_->setAccessibleName(QStringLiteral("Santos"));
    FijarTemaFoco(this, TemaFoco::Noche);
    lblHitos_ = new QLabel(QString::fromUtf8("Hitos de d\xc3\xad" "as vividos"), this);
    lblHitos_->setGeometry(24, 296, 472, 26);
    lblHitos_->setStyleSheet(QStringLiteral("color:#F2C14E;font-weight:bold;"));
    lstHitos_ = nuevaLista("LstHitos", this);
    lstHitos_->setAccessibleName(QString::fromUtf8("Hitos de d\xc3\xad" "as vividos"));
    lstHitos_->setGeometry(24, 324, 472, 64);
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
        boton->setGeometry(i == 0 ? 24 + 113 - 32 : 270 + 113 - 32, 246, 64, 40);
        boton->setAccessibleName(i == 0 ? QString::fromUtf8("Enviar correo de cumpleaños")
                                        : QStringLiteral("Enviar correo de santo"));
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
    lblADsvs_->setGeometry(24, 300, 200, 26);
    HacerPulsable(lblADsvs_, QString(), QStringLiteral("Abrir el programa con la agenda"));
    connect(lblADsvs_, &EtiquetaEnlace::pulsada, this, &FrmMsg::LblADsvs_Click);
    connect(lblADsvs_, &EtiquetaEnlace::ratonEncima, this, &FrmMsg::LblADsvs_MouseMove);

    imgWeb_ = new ImagenSvg(QStringLiteral(":/checker/web.svg"), this);
    imgWeb_->setObjectName(QStringLiteral("ImgWeb"));
    imgWeb_->setToolTip(QStringLiteral("Visitar web: ") + kWebAutor);
    imgWeb_->setCursor(Qt::PointingHandCursor);
    imgWeb_->setGeometry(458, 292, 38, 38);
    HacerPulsable(imgWeb_, QStringLiteral("Visitar la web"), imgWeb_->toolTip());
    connect(imgWeb_, &ImagenSvg::pulsada, this, &FrmMsg::ImgWeb_Click);

    // The first e-mail button takes the focus: a focused list would mark its first line as if
    // it were chosen.
    cmdEmail_[0]->setFocus();
}

FrmMsg::~FrmMsg() = default;

bool FrmMsg::Form_Load() {
    correos_.FijarSaludos(LeerTextoSaludo(datos_.rutas.carpeta, TipoSaludo::Cumpleanhos),
                          LeerTextoSaludo(datos_.rutas.carpeta, TipoSaludo::Santo));
    const ContenidoAviso contenido = LlenarListas(datos_);
    llenarLista(lstCumples_, contenido.listas.cumples, contenido.listas.filasCumples);
    llenarLista(lstSantos_, contenido.listas.santos, contenido.listas.filasSantos);
    llenarLista(lstHitos_, contenido.hitos);
    const bool hitos = !contenido.hitos.isEmpty();
    lblHitos_->setVisible(hitos);
    lstHitos_->setVisible(hitos);
    // The milestones go under the two lists; the links keep their place at the foot.
    const int bajada = hitos ? 116 : 0;
    lblADsvs_->move(24, 300 + bajada);
    imgWeb_->move(458, 292 + bajada);
    setFixedSize(520, 340 + bajada);
    if (contenido.predeterminadoCelebraHoy) {
        LblADsvs_Click();
        return false;
    }
    cancion_.Tocar();
    correos_.automatico = false;
    EnviarCorreos();
    return true;
}

// Each line keeps the agenda row it stands for, which its e-mail goes to.
void FrmMsg::llenarLista(QListWidget* lista, const QStringList& lineas, const std::vector<int>& filas) {
    lista->clear();
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        auto* item = new QListWidgetItem(lineas[i]);
        item->setData(Qt::UserRole, std::size_t(i) < filas.size() ? filas[std::size_t(i)] : 0);
        lista->addItem(item);
    }
}

void FrmMsg::CmdEmail_Click(int indice) {
    const QListWidget* lista = indice == 0 ? lstCumples_ : lstSantos_;
    const QList<QListWidgetItem*> elegidas = lista->selectedItems();
    correos_.EnviarCorreo(indice, elegidas.isEmpty()
                                      ? std::nullopt
                                      : std::optional<int>(elegidas.first()->data(Qt::UserRole).toInt()));
}

void FrmMsg::EnviarCorreos() {
    if (!EnviarEmailActivo(datos_.rutas)) return;
    for (int indice = 0; indice < 2; ++indice) {
        QListWidget* lista = indice == 0 ? lstCumples_ : lstSantos_;
        for (int fila = 0; fila < lista->count(); ++fila) {
            // A day that has passed gets its greeting only when the user asks for it.
            if (EsLineaAtrasada(lista->item(fila)->text())) continue;
            lista->setCurrentRow(fila, QItemSelectionModel::ClearAndSelect);
            correos_.automatico = true;
            CmdEmail_Click(indice);
        }
    }
}

void FrmMsg::LblADsvs_Click() {
    AbrirOrlenta(datos_, servicios_);
    orlentaAbierta_ = true;
    if (isVisible())
        done(QDialog::Accepted);
    else
        Form_Unload();
}

void FrmMsg::ImgWeb_Click() {
    servicios_.AbrirShell(kWebAutor, QStringLiteral("c:\\"));
}

void FrmMsg::LblADsvs_MouseMove() {
    if (lblADsvs_->palette().color(QPalette::WindowText) != kBlanco) return;
    QPalette paleta = lblADsvs_->palette();
    paleta.setColor(QPalette::WindowText, kAmarillo);
    lblADsvs_->setPalette(paleta);
    QFont fuente = lblADsvs_->font();
    fuente.setUnderline(true);
    lblADsvs_->setFont(fuente);
}

void FrmMsg::Form_MouseMove() {
    if (lblADsvs_->palette().color(QPalette::WindowText) == kBlanco) return;
    QPalette paleta = lblADsvs_->palette();
    paleta.setColor(QPalette::WindowText, kBlanco);
    lblADsvs_->setPalette(paleta);
    QFont fuente = lblADsvs_->font();
    fuente.setUnderline(false);
    lblADsvs_->setFont(fuente);
}

void FrmMsg::done(int resultado) {
    Form_Unload();
    QDialog::done(resultado);
}

void FrmMsg::Form_Unload() {
    if (descargada_) return;
    descargada_ = true;
    cancion_.Detener();
}

void FrmMsg::showEvent(QShowEvent* evento) {
    Escalador::AjustarAPantalla(this);
    QDialog::showEvent(evento);
}

void FrmMsg::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    fondo_.render(&pintor, rect());
    // The headings belong to the picture: plain text of the desktop font, so accents are safe.
    // They are placed in design pixels and drawn at the window's factor, as vectors.
    const qreal escala = Escalador::FactorDe(this);
    pintor.scale(escala, escala);
    QFont fuente = font();
    fuente.setPixelSize(Aspecto::kLetraPaso2);
    fuente.setBold(true);
    pintor.setFont(fuente);
    pintor.setPen(QColor(0xF2, 0xC1, 0x4E));
    pintor.drawText(QRect(24, 22, 226, 28), Qt::AlignLeft | Qt::AlignBottom,
                    QString::fromUtf8("Cumplea\xc3\xb1os"));
    pintor.drawText(QRect(270, 22, 226, 28), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Santos"));
}

void FrmMsg::mouseMoveEvent(QMouseEvent* evento) {
    Form_MouseMove();
    QDialog::mouseMoveEvent(evento);
}
