#include "importer/PanelCarpetas.h"

#include "importer/Dibujos.h"
#include "interchange/LecturaContactos.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QVBoxLayout>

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

// Files copied from Windows often change the case of their names (AGENDA.INI, agenda.ini), and
// this file system tells them apart: any case is taken, the exact spelling first.
QStringList AgendasEn(const QDir& dir) {
    QStringList encontradas;
    const QStringList archivos = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& archivo : archivos)
        if (archivo.compare(kNombreAgenda, Qt::CaseInsensitive) == 0) {
            if (archivo == kNombreAgenda) encontradas.prepend(archivo);
            else encontradas.append(archivo);
        }
    return encontradas;
}

// Contact files exported by phones, mail programs and address books (.vcf, .csv in any case).
QStringList ContactosEn(const QDir& dir) {
    QStringList encontrados;
    const QStringList archivos = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& archivo : archivos)
        if (EsArchivoContactos(archivo)) encontrados << archivo;
    return encontrados;
}

} // namespace

PanelCarpetas::PanelCarpetas(ServiciosEscritorio& servicios, const QString& carpetaProducto, QWidget* parent)
    : QGroupBox(parent), servicios_(servicios), carpetaProducto_(carpetaProducto), fuente_(UnidadesDelSistema),
      prueba_(UnidadLista) {
    setObjectName(QStringLiteral("FraSel"));
    setTitle(QStringLiteral("1. Seleccione la carpeta donde está la Agenda de la versión 3.x de Quendal:"));

    auto* titulo0 = new QLabel(QStringLiteral("Unidad de disco:"), this);
    titulo0->setObjectName(QStringLiteral("LblTitulos_0"));
    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("Drive"));
    titulo0->setBuddy(drive_);

    auto* titulo1 = new QLabel(QStringLiteral("Carpeta:"), this);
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

    // The old agenda and the contact files of the folder: the user picks the one to read.
    auto* tituloArchivos = new QLabel(QStringLiteral("Archivo:"), this);
    tituloArchivos->setObjectName(QStringLiteral("LblTitulos_5"));
    file_ = new QListWidget(this);
    file_->setObjectName(QStringLiteral("File"));
    file_->setAccessibleName(QStringLiteral("Archivos que se pueden importar"));
    file_->setUniformItemSizes(true);
    file_->setMaximumHeight(96);
    tituloArchivos->setBuddy(file_);

    lblEstado_ = new QLabel(QStringLiteral("Busque la agenda..."), this);
    lblEstado_->setObjectName(QStringLiteral("LblTitulos_2"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(titulo0);
    capa->addWidget(drive_);
    capa->addSpacing(6);
    capa->addWidget(titulo1);
    capa->addWidget(lblRuta_);
    capa->addWidget(dir1_, 1);
    capa->addWidget(tituloArchivos);
    capa->addWidget(file_);
    capa->addWidget(lblEstado_);

    llenarUnidades();
    connect(drive_, &QComboBox::activated, this, &PanelCarpetas::Drive_Change);
    // One click opens a folder; a double click would open a second one under the same pointer.
    connect(dir1_, &QListWidget::itemClicked, this, &PanelCarpetas::Dir1_Click);
    dir1_->installEventFilter(this);
    connect(file_, &QListWidget::itemClicked, this, &PanelCarpetas::File_Click);
    file_->installEventFilter(this);
}

bool PanelCarpetas::eventFilter(QObject* objeto, QEvent* evento) {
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
    const QDir dir(carpeta);
    carpeta_ = QDir::cleanPath(dir.absolutePath());
    const int unidad = unidadDe(carpeta_);
    if (unidad >= 0) carpetaDeUnidad_.insert(unidades_[unidad].raiz, carpeta_);
    mostrarUnidadDe(carpeta_);
    lblRuta_->setText(QDir::toNativeSeparators(carpeta_));

    dir1_->clear();
    if (!dir.isRoot()) dir1_->addItem(new QListWidgetItem(IconoDibujo(QStringLiteral("subir")), kArriba));
    const QIcon icono = IconoDibujo(QStringLiteral("carpeta"));
    const QDir::SortFlags orden = QDir::Name | QDir::IgnoreCase | QDir::LocaleAware;
    const QStringList subcarpetas = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, orden);
    // Hidden folders come after the others: an agenda kept under Wine lives in ~/.wine.
    QStringList ocultas = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, orden);
    ocultas.removeIf([&](const QString& sub) { return subcarpetas.contains(sub); });
    for (const QString& sub : subcarpetas + ocultas) dir1_->addItem(new QListWidgetItem(icono, sub));

    file_->clear();
    const QStringList agendas = AgendasEn(dir);
    const QStringList contactos = ContactosEn(dir);
    file_->addItems(agendas + contactos);
    // The old agenda is taken at once, as it always was; a contact file is read only when the
    // user picks it (a folder of downloads may hold many).
    agenda_ = agendas.isEmpty() ? QString() : ConBarra(carpeta_) + agendas.first();
    if (!agendas.isEmpty()) file_->setCurrentRow(0);
    lblEstado_->setText(!agenda_.isEmpty()      ? QStringLiteral("Agenda encontrada.")
                        : !contactos.isEmpty() ? QStringLiteral("Elija el archivo de contactos...")
                                               : QStringLiteral("Busque la agenda..."));
    emit carpetaCambiada(carpeta_, agenda_);
}

void PanelCarpetas::ElegirArchivo(const QString& nombre) {
    const QList<QListWidgetItem*> items = file_->findItems(nombre, Qt::MatchExactly);
    if (!items.isEmpty()) File_Click(items.first());
}

void PanelCarpetas::File_Click(QListWidgetItem* item) {
    if (!item) return;
    file_->setCurrentItem(item);
    agenda_ = ConBarra(carpeta_) + item->text();
    lblEstado_->setText(QStringLiteral("Archivo elegido: %1").arg(item->text()));
    emit carpetaCambiada(carpeta_, agenda_);
}

void PanelCarpetas::Dir1_Click(QListWidgetItem* item) {
    if (!item) return;
    const QDir dir(carpeta_);
    const QString destino = item->text() == kArriba ? QFileInfo(carpeta_).absolutePath() : dir.filePath(item->text());
    IrACarpeta(destino);
}

void PanelCarpetas::Drive_Change(int indice) {
    if (indice < 0 || indice >= unidades_.size()) return;
    const QString raiz = unidades_[indice].raiz;
    if (!prueba_(raiz)) {
        PeticionMensaje peticion;
        peticion.titulo = QStringLiteral("Error...");
        peticion.texto = QStringLiteral("La unidad de disco\rno está disponible...");
        peticion.icono = IconoMensaje::Critico;
        servicios_.Mensaje(peticion);
        // Back to the drive that holds the product, where the agenda being imported into lives.
        const int propia = unidadDe(carpetaProducto_);
        const QString vuelta = propia >= 0 ? unidades_[propia].raiz : carpetaProducto_;
        IrACarpeta(carpetaDeUnidad_.value(vuelta, carpetaProducto_));
        return;
    }
    IrACarpeta(carpetaDeUnidad_.value(raiz, raiz));
}
