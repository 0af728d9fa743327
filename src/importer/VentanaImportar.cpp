#include "importer/VentanaImportar.h"

#include "importer/Dibujos.h"
#include "importer/PanelCarpetas.h"
#include "importer/PanelNombres.h"

#include "ui/Aspecto.h"
#include "ui/Escala.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A light window: paper white with the night navy as accent, as the product's other
// light windows.
const char* kEstilo = R"(
#FrmMain { background: #FAF8F3; }
#FrmMain QLabel { color: #1B2447; }
#FrmMain QLabel:disabled { color: #9AA0B8; }
#Cabecera { background: #FAF8F3; border-bottom: 2px solid #1E2A5A; }
#LblEncabezado { color: #1E2A5A; font-size: 20px; font-weight: 600; }
#LblSubtitulo { color: #5A6386; }
QGroupBox { border: 1px solid #C9CCDA; border-radius: 8px; margin-top: 6px; padding: 8px;
            background: #FFFFFF; }
#FrmMain QLabel[encabezado="true"] { color: #1E2A5A; font-weight: 600; }
#FrmMain QLabel[encabezado="true"]:disabled { color: #9AA0B8; }
QListWidget, QComboBox { border: 1px solid #C9CCDA; border-radius: 4px; background: #FFFFFF; color: #1B2447;
                         selection-background-color: #1E2A5A; selection-color: #F4F1EA; }
QListWidget:disabled { background: #F1EFE9; color: #9AA0B8; }
QComboBox { padding: 3px 8px; }
QComboBox::drop-down { border: none; width: 24px; }
QComboBox::down-arrow { image: url(:/importer/flecha-abajo.svg); width: 12px; height: 12px; }
QComboBox QAbstractItemView { background: #FFFFFF; color: #1B2447; border: 1px solid #C9CCDA; outline: none;
                              selection-background-color: #1E2A5A; selection-color: #F4F1EA; }
#LblRuta { color: #5A6386; }
#LblTitulos_2 { color: #1E2A5A; font-weight: 600; }
#LblTitulos_4 { color: #8B1A1A; background: #FBF1E6; border-left: 3px solid #8B1A1A; padding: 6px; }
#LblTitulos_4:disabled { color: #9AA0B8; background: #F1EFE9; border-left-color: #C9CCDA; }
#FraSinAnho, #FilasSinAnho { background: transparent; }
#FilasSinAnho QLineEdit { border: 1px solid #C9CCDA; border-radius: 4px; background: #FFFFFF; color: #1B2447;
                          padding: 2px 4px; min-width: 3.5em; max-width: 3.5em; }
#FilasSinAnho QLineEdit:focus { border: 1px solid #1E2A5A; }
#ChkActualizar { color: #1B2447; }
#ChkActualizar::indicator { width: 15px; height: 15px; }
#CmdConvertir { background: #1E2A5A; color: #F4F1EA; border: none; border-radius: 6px; padding: 7px 22px;
                font-weight: 600; }
#CmdConvertir:hover { background: #2C3B78; }
#CmdConvertir:pressed { background: #0B1733; }
#CmdConvertir:disabled { background: #C9CCDA; color: #F4F1EA; }
)";

} // namespace

VentanaImportar::VentanaImportar(const QString& carpetaEjecutable, ServiciosEscritorio& servicios, QWidget* parent)
    : QWidget(parent), servicios_(servicios), importador_(carpetaEjecutable) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Importar datos..."));
    setWindowIcon(IconoDibujo(QStringLiteral("icono")));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kEstilo));
    Aspecto::FijarLetraBase(this);

    auto* cabecera = new QWidget(this);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    cabecera->setAttribute(Qt::WA_StyledBackground);
    auto* dibujo = new QLabel(cabecera);
    dibujo->setObjectName(QStringLiteral("ImgCabecera"));
    dibujo->setPixmap(PixmapDibujo(QStringLiteral("cabecera"), QSize(132, 66), devicePixelRatioF()));
    // Drawn again at the size shown when the window is scaled for a larger screen.
    dibujo->setFixedSize(132, 66);
    dibujo->setProperty("arteSvg", QStringLiteral(":/importer/cabecera.svg"));
    auto* encabezado = new QLabel(QStringLiteral("Importar la agenda de la versión 3.x"), cabecera);
    encabezado->setObjectName(QStringLiteral("LblEncabezado"));
    auto* subtitulo = new QLabel(QStringLiteral("Los contactos de la agenda antigua, o de un archivo vCard (.vcf) o "
                                                "CSV (.csv), se añaden a la agenda actual, ordenados por nombre."),
                                 cabecera);
    subtitulo->setObjectName(QStringLiteral("LblSubtitulo"));
    subtitulo->setWordWrap(true);
    auto* textos = new QVBoxLayout;
    textos->addStretch();
    textos->addWidget(encabezado);
    textos->addWidget(subtitulo);
    textos->addStretch();
    auto* capaCabecera = new QHBoxLayout(cabecera);
    capaCabecera->setContentsMargins(14, 8, 14, 8);
    capaCabecera->setSpacing(14);
    capaCabecera->addWidget(dibujo);
    capaCabecera->addLayout(textos, 1);

    carpetas_ = new PanelCarpetas(servicios_, importador_.rutas().carpeta, this);
    nombres_ = new PanelNombres(this);
    nombres_->setEnabled(false);

    auto* paneles = new QHBoxLayout;
    paneles->setSpacing(12);
    paneles->addWidget(carpetas_, 1);
    paneles->addWidget(nombres_, 1);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(cabecera);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(14, 4, 14, 14);
    cuerpo->addLayout(paneles, 1);
    capa->addLayout(cuerpo, 1);
    // Tall enough for the year boxes and the update offer under the names, when a file needs them.
    resize(860, 600);
    // A file or folder dropped anywhere on the window is taken as if typed.
    setAcceptDrops(true);

    connect(carpetas_, &PanelCarpetas::carpetaCambiada, this, &VentanaImportar::Dir1_Change);
    connect(nombres_, &PanelNombres::importar, this, &VentanaImportar::CmdConvertir_Click);
    connect(nombres_, &PanelNombres::actualizarCambiado, this, [this](bool actualizar) {
        importador_.FijarActualizar(actualizar);
        nombres_->Refrescar(importador_);
    });
    connect(nombres_, &PanelNombres::anhoEscrito, this, [this](int posicion, int anho) {
        const QString motivo = importador_.FijarAnho(std::size_t(posicion), anho);
        nombres_->Refrescar(importador_);
        // An emptied box takes the year back without a word; any other refusal says why.
        nombres_->MostrarMotivoAnho(std::size_t(posicion), anho == 0 ? QString() : motivo);
    });
}

bool VentanaImportar::Iniciar(const QString& carpetaInicial) {
    if (!importador_.hayProgramaPrincipal()) {
        servicios_.Mensaje(ImportadorAgenda::MensajeSinProgramaPrincipal());
        return false;
    }
    importador_.LeerAgendaActual();
    carpetas_->IrACarpeta(carpetaInicial);
    return true;
}

void VentanaImportar::Dir1_Change(const QString&, const QString& agenda) {
    if (agenda.isEmpty()) {
        importador_.Olvidar();
        nombres_->Vaciar();
        nombres_->setEnabled(false);
        return;
    }
    nombres_->setEnabled(true);
    const ImportadorAgenda::Lectura lectura = importador_.LeerArchivo(agenda);
    if (lectura == ImportadorAgenda::Lectura::Leida) {
        if (importador_.ordenDudoso()) {
            // Nothing of a file read before stays under the question.
            nombres_->Vaciar();
            PreguntarOrdenFechas(agenda);
        }
        nombres_->Mostrar(importador_);
    } else {
        // Nothing read can be imported: the lists show nothing rather than a former folder's names.
        nombres_->Vaciar();
        servicios_.Mensaje(importador_.mensaje());
    }
}

void VentanaImportar::PreguntarOrdenFechas(const QString& ruta) {
    const RespuestaMensaje respuesta = servicios_.Mensaje(PreguntaOrdenFechas(importador_.ejemplosFecha()));
    // Cancelled: the rows stay listed, not to be imported, each with its reason.
    if (respuesta != RespuestaMensaje::Si && respuesta != RespuestaMensaje::No) return;
    OpcionesLectura opciones;
    opciones.orden = respuesta == RespuestaMensaje::Si ? OrdenFecha::DiaMes : OrdenFecha::MesDia;
    if (importador_.LeerArchivo(ruta, opciones) != ImportadorAgenda::Lectura::Leida) servicios_.Mensaje(importador_.mensaje());
}

void VentanaImportar::CmdConvertir_Click() {
    const ImportadorAgenda::Resultado resultado = importador_.Importar();
    servicios_.Mensaje(importador_.mensaje());
    // Only a written agenda ends Migrelo; after a refusal or a failed write the window stays, and
    // Orlenta is not started as if the contacts were in.
    if (resultado != ImportadorAgenda::Resultado::Importada) return;
    terminar(true);
    close();
}

void VentanaImportar::terminar(bool abrirOrlenta) {
    if (terminado_) return;
    terminado_ = true;
    if (abrirOrlenta) servicios_.AbrirShell(importador_.programaPrincipal(), QString());
    emit terminado();
}

void VentanaImportar::closeEvent(QCloseEvent* evento) {
    // Closed without importing: the user changed their mind, and nothing new waits in Orlenta.
    terminar(false);
    evento->accept();
}

namespace {

// The first local file or folder a drag carries, or nothing.
QString RutaArrastrada(const QMimeData* datos) {
    if (!datos || !datos->hasUrls()) return {};
    for (const QUrl& url : datos->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

} // namespace

void VentanaImportar::dragEnterEvent(QDragEnterEvent* evento) {
    if (!RutaArrastrada(evento->mimeData()).isEmpty()) evento->acceptProposedAction();
}

void VentanaImportar::dropEvent(QDropEvent* evento) {
    const QString ruta = RutaArrastrada(evento->mimeData());
    if (ruta.isEmpty()) return;
    evento->acceptProposedAction();
    carpetas_->IrARuta(ruta);
}

void VentanaImportar::showEvent(QShowEvent* evento) {
    Escalador::AjustarAPantalla(this);
    QWidget::showEvent(evento);
}
