#include "importer/PanelCarpetas.h"

#include "core/Cp1252.h"
#include "core/Mensajes.h"
#include "importer/Dibujos.h"
#include "interchange/LecturaContactos.h"
#include "ui/TextoRecortado.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kNombreAgenda = QStringLiteral("Agenda.INI");
const QString kArriba = QStringLiteral("..");

QString ConBarra(const QString& carpeta) {
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

QList<Unidad> UnidadesDelSistema() {
    QList<Unidad> unidades;
    for (const QStorageInfo& volumen : QStorageInfo::mountedVolumes()) {
        if (!volumen.isValid()) continue;
        QString nombre = volumen.displayName();
        if (nombre == volumen.rootPath()) nombre = QString::fromUtf8(volumen.device());
        unidades.push_back({ConBarra(volumen.rootPath()), nombre});
    }
    return unidades;
}

bool UnidadLista(const QString& raiz) {
    const QStorageInfo volumen(raiz);
    return volumen.isValid() && volumen.isReady() && QDir(raiz).isReadable();
}

// File names are bytes here, and Qt leaves out of its listings every name that is not valid
// UTF-8, such as the Windows-1252 names ("Versi\xF3n") of folders unpacked from Windows archives.
// Such a name is shown read as Windows-1252, part by part, and the bytes are kept to open it.
QString Mostrable(const QByteArray& nativa) {
    QString texto;
    const QList<QByteArray> partes = nativa.split('/');
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0) texto += QLatin1Char('/');
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString parte = utf8(partes[i]);
        texto += utf8.hasError() ? Cp1252::decodificar(partes[i]) : parte;
    }
    return texto;
}

bool EsUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(bytes);
    return !utf8.hasError();
}

QByteArray Unir(const QByteArray& carpeta, const QByteArray& nombre) {
    return carpeta.endsWith('/') ? carpeta + nombre : carpeta + '/' + nombre;
}

QByteArray CarpetaDe(const QByteArray& ruta) {
    const qsizetype barra = ruta.lastIndexOf('/');
    return barra <= 0 ? QByteArray("/") : ruta.left(barra);
}

struct Entradas {
    QList<QByteArray> carpetas;
    QList<QByteArray> archivos;
};

Entradas Leer(const QByteArray& carpeta) {
    Entradas entradas;
    DIR* dir = ::opendir(carpeta.constData());
    if (!dir) return entradas;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray nombre(e->d_name);
        if (nombre == "." || nombre == "..") continue;
        struct stat datos {};
        // Through links, as a folder list shows a link to a folder as a folder.
        if (::stat(Unir(carpeta, nombre).constData(), &datos) != 0) continue;
        if (S_ISDIR(datos.st_mode)) entradas.carpetas << nombre;
        else if (S_ISREG(datos.st_mode)) entradas.archivos << nombre;
    }
    ::closedir(dir);
    return entradas;
}

// Files copied from Windows often change the case of their names (AGENDA.INI, agenda.ini), and
// this file system tells them apart: any case is taken, the exact spelling first.
QList<QByteArray> AgendasEn(QList<QByteArray> archivos) {
    std::sort(archivos.begin(), archivos.end());
    QList<QByteArray> encontradas;
    for (const QByteArray& archivo : archivos)
        if (QString::fromLatin1(archivo).compare(kNombreAgenda, Qt::CaseInsensitive) == 0) {
            if (archivo == kNombreAgenda.toLatin1()) encontradas.prepend(archivo);
            else encontradas.append(archivo);
        }
    return encontradas;
}

// Contact files exported by phones, mail programs and address books (.vcf, .csv in any case),
// in the order a folder list shows them.
QList<QByteArray> ContactosEn(const QList<QByteArray>& archivos) {
    QList<std::pair<QString, QByteArray>> encontrados;
    for (const QByteArray& archivo : archivos)
        if (EsArchivoContactos(Mostrable(archivo))) encontrados.push_back({Mostrable(archivo), archivo});
    QCollator orden;
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(encontrados.begin(), encontrados.end(),
              [&](const auto& a, const auto& b) { return orden.compare(a.first, b.first) < 0; });
    QList<QByteArray> nombres;
    for (const auto& par : encontrados) nombres << par.second;
    return nombres;
}

} // namespace

PanelCarpetas::PanelCarpetas(ServicioMensajes& mensajes, const QString& carpetaProducto, QWidget* parent)
    : QGroupBox(parent), mensajes_(mensajes), carpetaProducto_(carpetaProducto), fuente_(UnidadesDelSistema),
      prueba_(UnidadLista) {
    setObjectName(QStringLiteral("FraSel"));
    // The heading wraps inside the panel: a group box title never does, and would keep the
    // window wider than a small screen.
    auto* encabezado =
        new QLabel(QStringLiteral("1. Seleccione la carpeta donde está la Agenda de la versión 3.x de Quendal:"), this);
    encabezado->setObjectName(QStringLiteral("LblFraSel"));
    encabezado->setProperty("encabezado", true);
    encabezado->setWordWrap(true);

    auto* titulo0 = new QLabel(QStringLiteral("&Unidad de disco:"), this);
    titulo0->setObjectName(QStringLiteral("LblTitulos_0"));
    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("Drive"));
    // A volume's long mount point would otherwise set the panel's width and squeeze the names
    // panel beside it: the box shows what fits and its list shows each whole.
    drive_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    drive_->setMinimumContentsLength(16);
    // Named by its caption: a drop-down's own name would be the drive it shows.
    drive_->setAccessibleName(QStringLiteral("Unidad de disco"));
    titulo0->setBuddy(drive_);

    auto* titulo1 = new QLabel(QStringLiteral("&Carpeta:"), this);
    titulo1->setObjectName(QStringLiteral("LblTitulos_1"));
    lblRuta_ = new QLabel(this);
    lblRuta_->setObjectName(QStringLiteral("LblRuta"));
    lblRuta_->setTextFormat(Qt::PlainText);
    lblRuta_->setWordWrap(true);
    dir1_ = new QListWidget(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setUniformItemSizes(true);
    dir1_->setIconSize(QSize(18, 18));
    titulo1->setBuddy(dir1_);
    dir1_->setAccessibleName(QStringLiteral("Carpetas"));
    MostrarFilasEnteras(dir1_);

    // The old agenda and the contact files of the folder: the user picks the one to read.
    auto* tituloArchivos = new QLabel(QStringLiteral("&Archivo:"), this);
    tituloArchivos->setObjectName(QStringLiteral("LblTitulos_5"));
    file_ = new QListWidget(this);
    file_->setObjectName(QStringLiteral("File"));
    file_->setAccessibleName(QStringLiteral("Archivos que se pueden importar"));
    file_->setUniformItemSizes(true);
    file_->setMaximumHeight(96);
    MostrarFilasEnteras(file_);
    tituloArchivos->setBuddy(file_);

    // A path typed, pasted or dropped here goes straight to its folder, or reads its file.
    auto* tituloRuta = new QLabel(QStringLiteral("O escriba la ru&ta de una carpeta o de un archivo:"), this);
    tituloRuta->setObjectName(QStringLiteral("LblTitulos_6"));
    tituloRuta->setWordWrap(true);
    txtRuta_ = new QLineEdit(this);
    txtRuta_->setObjectName(QStringLiteral("TxtRuta"));
    txtRuta_->setAccessibleName(QStringLiteral("Ruta de una carpeta o de un archivo"));
    txtRuta_->setPlaceholderText(QStringLiteral("/home/usuario/Agenda.INI"));
    tituloRuta->setBuddy(txtRuta_);
    cmdIr_ = new QPushButton(QStringLiteral("Ab&rir"), this);
    cmdIr_->setObjectName(QStringLiteral("CmdIr"));
    cmdIr_->setAccessibleName(QStringLiteral("Abrir la ruta escrita"));
    // The style's own margins round a button's text stay the same at every scale; a width of
    // design pixels grows with the window and keeps the short word clear of the edges.
    cmdIr_->setMinimumWidth(96);
    auto* filaRuta = new QHBoxLayout;
    filaRuta->addWidget(txtRuta_, 1);
    filaRuta->addWidget(cmdIr_);

    // It names the file chosen, whose name may be longer than the panel is wide.
    lblEstado_ = new TextoRecortado(QStringLiteral("Busque la agenda..."), this);
    lblEstado_->setObjectName(QStringLiteral("LblTitulos_2"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(encabezado);
    capa->addWidget(titulo0);
    capa->addWidget(drive_);
    capa->addSpacing(6);
    capa->addWidget(titulo1);
    capa->addWidget(lblRuta_);
    capa->addWidget(dir1_, 1);
    capa->addWidget(tituloArchivos);
    capa->addWidget(file_);
    capa->addWidget(tituloRuta);
    capa->addLayout(filaRuta);
    capa->addWidget(lblEstado_);

    llenarUnidades();
    connect(drive_, &QComboBox::activated, this, &PanelCarpetas::Drive_Change);
    connect(dir1_, &QListWidget::itemClicked, this, &PanelCarpetas::Dir1_Click);
    dir1_->installEventFilter(this);
    dir1_->viewport()->installEventFilter(this);
    connect(file_, &QListWidget::itemClicked, this, &PanelCarpetas::File_Click);
    file_->installEventFilter(this);
    const auto irALaEscrita = [this] {
        if (!txtRuta_->text().trimmed().isEmpty()) IrARuta(txtRuta_->text());
    };
    connect(txtRuta_, &QLineEdit::returnPressed, this, irALaEscrita);
    connect(cmdIr_, &QPushButton::clicked, this, irALaEscrita);
}

PanelCarpetas::~PanelCarpetas() {
    if (fdCarpeta_ >= 0) ::close(fdCarpeta_);
}

bool PanelCarpetas::eventFilter(QObject* objeto, QEvent* evento) {
    // A click opens a folder at once and the list is rebuilt; the second click of a double
    // click then falls on whatever entry now lies under the pointer, and the list would take it
    // for a new click. A double click is one activation: its second half is dropped.
    if (objeto == dir1_->viewport() && evento->type() == QEvent::MouseButtonDblClick) return true;
    if ((objeto == dir1_ || objeto == file_) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == dir1_) Dir1_Click(dir1_->currentItem());
            else File_Click(file_->currentItem());
            return true;
        }
    }
    return QGroupBox::eventFilter(objeto, evento);
}

void PanelCarpetas::usarUnidades(FuenteUnidades fuente, PruebaUnidad prueba) {
    fuente_ = std::move(fuente);
    prueba_ = std::move(prueba);
    llenarUnidades();
    if (!carpeta_.isEmpty()) mostrarUnidadDe(carpeta_);
}

void PanelCarpetas::llenarUnidades() {
    const QSignalBlocker bloqueo(drive_);
    unidades_ = fuente_();
    drive_->clear();
    const QIcon icono = IconoDibujo(QStringLiteral("unidad"));
    for (const Unidad& unidad : unidades_) {
        const QString texto = unidad.nombre.isEmpty() || unidad.nombre == unidad.raiz
                                  ? unidad.raiz
                                  : QStringLiteral("%1   [%2]").arg(unidad.raiz, unidad.nombre);
        drive_->addItem(icono, texto, unidad.raiz);
    }
}

int PanelCarpetas::unidadDe(const QString& ruta) const {
    // The volume a folder lies on is the one with the longest mount point above it.
    const QString buscada = ConBarra(ruta);
    int mejor = -1;
    qsizetype largo = -1;
    for (int i = 0; i < unidades_.size(); ++i) {
        const QString& raiz = unidades_[i].raiz;
        if (buscada.startsWith(raiz) && raiz.size() > largo) {
            mejor = i;
            largo = raiz.size();
        }
    }
    return mejor;
}

void PanelCarpetas::mostrarUnidadDe(const QString& ruta) {
    const QSignalBlocker bloqueo(drive_);
    drive_->setCurrentIndex(unidadDe(ruta));
}

void PanelCarpetas::IrACarpeta(const QString& carpeta) {
    IrANativa(QFile::encodeName(QDir::cleanPath(QDir(carpeta).absolutePath())));
}

void PanelCarpetas::IrANativa(const QByteArray& nativa, bool avisar) {
    nativa_ = nativa;
    carpeta_ = Mostrable(nativa_);
    const int unidad = unidadDe(carpeta_);
    if (unidad >= 0) carpetaDeUnidad_.insert(unidades_[unidad].raiz, nativa_);
    mostrarUnidadDe(carpeta_);
    lblRuta_->setText(QDir::toNativeSeparators(carpeta_));

    const Entradas entradas = Leer(nativa_);
    dir1_->clear();
    if (nativa_ != "/") {
        auto* arriba = new QListWidgetItem(IconoDibujo(QStringLiteral("subir")), kArriba);
        arriba->setData(Qt::UserRole, CarpetaDe(nativa_));
        dir1_->addItem(arriba);
    }
    // Hidden folders come after the others: an agenda kept under Wine lives in ~/.wine.
    QList<std::pair<QString, QByteArray>> visibles, ocultas;
    for (const QByteArray& sub : entradas.carpetas)
        (sub.startsWith('.') ? ocultas : visibles).push_back({Mostrable(sub), sub});
    QCollator orden;
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    const auto antes = [&](const auto& a, const auto& b) { return orden.compare(a.first, b.first) < 0; };
    std::sort(visibles.begin(), visibles.end(), antes);
    std::sort(ocultas.begin(), ocultas.end(), antes);
    const QIcon icono = IconoDibujo(QStringLiteral("carpeta"));
    for (const auto& [texto, sub] : visibles + ocultas) {
        auto* item = new QListWidgetItem(icono, texto);
        item->setData(Qt::UserRole, Unir(nativa_, sub));
        dir1_->addItem(item);
    }

    file_->clear();
    const QList<QByteArray> agendas = AgendasEn(entradas.archivos);
    const QList<QByteArray> contactos = ContactosEn(entradas.archivos);
    for (const QByteArray& nombre : agendas + contactos) {
        auto* item = new QListWidgetItem(Mostrable(nombre));
        item->setData(Qt::UserRole, nombre);
        file_->addItem(item);
    }
    if (fdCarpeta_ >= 0) {
        ::close(fdCarpeta_);
        fdCarpeta_ = -1;
    }
    // The old agenda is taken at once, as it always was; a contact file is read only when the
    // user picks it (a folder of downloads may hold many).
    agenda_ = agendas.isEmpty() ? QString() : RutaDeArchivo(agendas.first());
    if (!agendas.isEmpty()) file_->setCurrentRow(0);
    lblEstado_->FijarTexto(!agenda_.isEmpty()      ? QStringLiteral("Agenda encontrada.")
                        : !contactos.isEmpty() ? QStringLiteral("Elija el archivo de contactos...")
                                               : QStringLiteral("Busque la agenda..."));
    if (avisar) emit carpetaCambiada(carpeta_, agenda_);
}

namespace {

// A path as people paste it: with blanks round it, in the quotes a file manager or a terminal
// adds, as a file:// address, or from "~/".
QString RutaLimpia(const QString& escrita) {
    QString ruta = escrita.trimmed();
    if (ruta.size() >= 2 && (ruta.front() == QLatin1Char('"') || ruta.front() == QLatin1Char('\'')) &&
        ruta.back() == ruta.front())
        ruta = ruta.mid(1, ruta.size() - 2);
    if (ruta.startsWith(QStringLiteral("file:"))) ruta = QUrl(ruta).toLocalFile();
    if (ruta == QStringLiteral("~") || ruta.startsWith(QStringLiteral("~/"))) ruta = QDir::homePath() + ruta.mid(1);
    return ruta;
}

} // namespace

bool PanelCarpetas::IrARuta(const QString& escrita) {
    const QString ruta = RutaLimpia(escrita);
    const QFileInfo info(ruta);
    if (!ruta.isEmpty() && info.isDir()) {
        IrACarpeta(info.absoluteFilePath());
        txtRuta_->setText(QDir::toNativeSeparators(carpeta_));
        return true;
    }
    if (ruta.isEmpty() || !info.exists()) {
        Avisar(mensajes_,
               QStringLiteral("No se encuentra la carpeta o el archivo\r%1")
                   .arg(ruta.isEmpty() ? escrita : ruta),
               QStringLiteral("Importar datos..."), IconoMensaje::Exclamacion);
        return false;
    }
    // A file of any name: an old agenda renamed, or a contact file. Its folder is shown, and the
    // file itself is read, whatever else the folder holds.
    IrANativa(QFile::encodeName(QDir::cleanPath(info.absolutePath())), false);
    const QList<QListWidgetItem*> items = file_->findItems(info.fileName(), Qt::MatchExactly);
    file_->setCurrentItem(items.isEmpty() ? nullptr : items.first());
    agenda_ = info.absoluteFilePath();
    lblEstado_->FijarTexto(QStringLiteral("Archivo elegido: %1").arg(info.fileName()));
    txtRuta_->setText(QDir::toNativeSeparators(agenda_));
    emit carpetaCambiada(carpeta_, agenda_);
    return true;
}

QString PanelCarpetas::RutaDeArchivo(const QByteArray& nombre) {
    if (EsUtf8(nativa_)) return QFile::decodeName(Unir(nativa_, nombre));
    // A path Qt cannot name is reached through the open folder itself, which stays open while it
    // is shown.
    if (fdCarpeta_ < 0) fdCarpeta_ = ::open(nativa_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdCarpeta_ < 0) return QString();
    return QStringLiteral("/proc/self/fd/%1/").arg(fdCarpeta_) + QFile::decodeName(nombre);
}

void PanelCarpetas::ElegirArchivo(const QString& nombre) {
    const QList<QListWidgetItem*> items = file_->findItems(nombre, Qt::MatchExactly);
    if (!items.isEmpty()) File_Click(items.first());
}

void PanelCarpetas::File_Click(QListWidgetItem* item) {
    if (!item) return;
    file_->setCurrentItem(item);
    agenda_ = RutaDeArchivo(item->data(Qt::UserRole).toByteArray());
    lblEstado_->FijarTexto(QStringLiteral("Archivo elegido: %1").arg(item->text()));
    emit carpetaCambiada(carpeta_, agenda_);
}

void PanelCarpetas::Dir1_Click(QListWidgetItem* item) {
    if (!item) return;
    IrANativa(item->data(Qt::UserRole).toByteArray());
}

void PanelCarpetas::Drive_Change(int indice) {
    if (indice < 0 || indice >= unidades_.size()) return;
    const QString raiz = unidades_[indice].raiz;
    if (!prueba_(raiz)) {
        Avisar(mensajes_, QStringLiteral("La unidad de disco\rno está disponible..."),
               QStringLiteral("Error..."), IconoMensaje::Critico);
        // Back to the drive that holds the product, where the agenda being imported into lives.
        const int propia = unidadDe(carpetaProducto_);
        const QString vuelta = propia >= 0 ? unidades_[propia].raiz : carpetaProducto_;
        const auto guardada = carpetaDeUnidad_.constFind(vuelta);
        if (guardada != carpetaDeUnidad_.cend()) IrANativa(*guardada);
        else IrACarpeta(carpetaProducto_);
        return;
    }
    const auto guardada = carpetaDeUnidad_.constFind(raiz);
    if (guardada != carpetaDeUnidad_.cend()) IrANativa(*guardada);
    else IrACarpeta(raiz);
}
