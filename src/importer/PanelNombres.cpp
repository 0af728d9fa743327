#include "importer/PanelNombres.h"

#include "importer/Dibujos.h"
#include "ui/TextoRecortado.h"

#include "core/Fechas.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QListWidgetItem* Elemento(const NombreMarcado& nombre) {
    auto* item = new QListWidgetItem(nombre.nombre);
    // Without the user-checkable flag the box is drawn but a click does not toggle it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(nombre.marcado ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

PanelNombres::PanelNombres(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("FraImp"));
    // The heading wraps inside the panel (see PanelCarpetas).
    auto* encabezado = new QLabel(
        QStringLiteral("2. Clic en -Importar- añade los datos encontrados a la Agenda de la versión 4.0:"), this);
    encabezado->setObjectName(QStringLiteral("LblFraImp"));
    encabezado->setProperty("encabezado", true);
    encabezado->setWordWrap(true);

    lstNombres_ = new QListWidget(this);
    lstNombres_->setObjectName(QStringLiteral("LstNombres"));
    lstNombres_->setUniformItemSizes(true);
    lstNombres_->setAccessibleName(QStringLiteral("Nombres de la agenda antigua"));
    // A name from a contact card can be of any length: it ends in "…", whole in its tooltip.
    MostrarFilasEnteras(lstNombres_);
    // Some rows of names stay in view when the year boxes and the update offer take their room.
    lstNombres_->setMinimumHeight(90);
    lstAux_ = new QListWidget(this);
    lstAux_->setObjectName(QStringLiteral("LstAux"));
    lstAux_->setVisible(false);

    lblCuenta_ = new QLabel(QStringLiteral("Datos encontrados: 0"), this);
    lblCuenta_->setObjectName(QStringLiteral("LblTitulos_3"));
    lblCuenta_->setTextFormat(Qt::PlainText);
    // With the repeats it says more than the panel's width holds: it wraps rather than being cut.
    lblCuenta_->setWordWrap(true);

    // A marked name carries its reason unless it is already in the agenda: only those are said
    // to exist.
    auto* aviso = new QLabel(QStringLiteral("MUY IMPORTANTE: Los nombres seleccionados sin motivo al lado ya existen "
                                            "en la nueva agenda y no se incluirán en el proceso de importar los datos "
                                            "de la agenda antigua. Los que llevan un motivo tampoco se incluirán."),
                             this);
    aviso->setObjectName(QStringLiteral("LblTitulos_4"));
    aviso->setWordWrap(true);

    // Birthdays without a year: one box each for the year, which only the user can know.
    fraSinAnho_ = new QScrollArea(this);
    fraSinAnho_->setObjectName(QStringLiteral("FraSinAnho"));
    fraSinAnho_->setWidgetResizable(true);
    fraSinAnho_->setFrameShape(QFrame::NoFrame);
    // Only its boxes take the focus: the area itself is no stop for Tab.
    fraSinAnho_->setFocusPolicy(Qt::NoFocus);
    // Its heading and a box at least; more boxes scroll.
    fraSinAnho_->setMinimumHeight(60);
    fraSinAnho_->setMaximumHeight(110);
    fraSinAnho_->setVisible(false);
    filasSinAnho_ = new QWidget(fraSinAnho_);
    filasSinAnho_->setObjectName(QStringLiteral("FilasSinAnho"));
    rejillaSinAnho_ = new QGridLayout(filasSinAnho_);
    rejillaSinAnho_->setContentsMargins(0, 0, 0, 0);
    rejillaSinAnho_->setColumnStretch(2, 1);
    fraSinAnho_->setWidget(filasSinAnho_);

    chkActualizar_ = new QCheckBox(QStringLiteral("Actualizar también los contactos con otros &datos"), this);
    chkActualizar_->setObjectName(QStringLiteral("ChkActualizar"));
    chkActualizar_->setAccessibleName(QStringLiteral("Actualizar también los contactos con otros datos"));
    chkActualizar_->setToolTip(QStringLiteral("Los contactos que ya están en la agenda toman la fecha de nacimiento "
                                              "del archivo, y el correo y la onomástica cuando el archivo los trae."));
    chkActualizar_->setVisible(false);

    cmdConvertir_ = new QPushButton(IconoDibujo(QStringLiteral("importar")), QStringLiteral("&Importar"), this);
    cmdConvertir_->setObjectName(QStringLiteral("CmdConvertir"));
    cmdConvertir_->setIconSize(QSize(20, 20));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(encabezado);
    capa->addWidget(lstNombres_, 1);
    capa->addWidget(fraSinAnho_);
    capa->addWidget(chkActualizar_);
    capa->addWidget(lblCuenta_);
    capa->addWidget(aviso);
    capa->addWidget(cmdConvertir_, 0, Qt::AlignRight);

    lstNombres_->viewport()->installEventFilter(this);
    connect(lstNombres_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { restaurarMarca(lstNombres_->row(item)); });
    connect(cmdConvertir_, &QPushButton::clicked, this, &PanelNombres::importar);
    connect(chkActualizar_, &QCheckBox::toggled, this, &PanelNombres::actualizarCambiado);
}

QColor PanelNombres::ColorConOtrosDatos() { return QColor(0x9A, 0x5B, 0x00); }
QColor PanelNombres::ColorPosibleRepetido() { return QColor(0x1F, 0x5F, 0x9F); }

namespace {

void Colorear(QListWidgetItem* item, const DetalleNombre& detalle) {
    if (detalle.tipo == DetalleNombre::Tipo::ConOtrosDatos) item->setForeground(PanelNombres::ColorConOtrosDatos());
    else if (!detalle.posibleRepetidoDe.isEmpty()) item->setForeground(PanelNombres::ColorPosibleRepetido());
    else item->setData(Qt::ForegroundRole, QVariant());
}

} // namespace

void PanelNombres::Mostrar(const ImportadorAgenda& importador) {
    Mostrar(importador.nombres(), importador.lineaCuenta());

    // The year boxes of the file read now, none of a file read before.
    anhos_.clear();
    while (QLayoutItem* item = rejillaSinAnho_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto& detalles = importador.detalles();
    int fila = 0;
    if (importador.sinAnho() > 0) {
        auto* titulo = new QLabel(QStringLiteral("Cumpleaños sin año: escriba el año"), filasSinAnho_);
        titulo->setToolTip(QStringLiteral("Estos contactos se importan cuando se escribe su año de nacimiento."));
        titulo->setObjectName(QStringLiteral("LblSinAnho"));
        titulo->setProperty("encabezado", true);
        titulo->setWordWrap(true);
        rejillaSinAnho_->addWidget(titulo, fila++, 0, 1, 3);
    }
    QWidget* anterior = lstNombres_;
    for (std::size_t p = 0; p < detalles.size(); ++p) {
        const DetalleNombre& d = detalles[p];
        if (d.tipo != DetalleNombre::Tipo::SinAnho) continue;
        auto* nombre = new QLabel(QStringLiteral("%1 (%2 de %3)").arg(d.nombre).arg(d.dia).arg(NombreMes(d.mes).toLower()),
                                  filasSinAnho_);
        nombre->setTextFormat(Qt::PlainText);
        auto* anho = new QLineEdit(filasSinAnho_);
        anho->setObjectName(QStringLiteral("TxtAnho_%1").arg(p));
        anho->setAccessibleName(QStringLiteral("Año de nacimiento de %1").arg(d.nombre));
        anho->setPlaceholderText(QStringLiteral("año"));
        anho->setMaxLength(4);
        anho->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), anho));
        if (d.anho > 0) anho->setText(QString::number(d.anho));
        nombre->setBuddy(anho);
        auto* motivo = new QLabel(filasSinAnho_);
        motivo->setObjectName(QStringLiteral("LblMotivoAnho_%1").arg(p));
        motivo->setTextFormat(Qt::PlainText);
        motivo->setWordWrap(true);
        motivo->setStyleSheet(QStringLiteral("color: #8B1A1A;"));
        rejillaSinAnho_->addWidget(nombre, fila, 0);
        rejillaSinAnho_->addWidget(anho, fila, 1);
        // The reason under its row, across it: a refused year's reason is a whole sentence.
        rejillaSinAnho_->addWidget(motivo, fila + 1, 0, 1, 3);
        motivo->setVisible(false);
        fila += 2;
        anhos_[p] = {anho, motivo};
        // Tab goes from the list through the year boxes, then to the update and the button.
        setTabOrder(anterior, anho);
        anterior = anho;
        anho->installEventFilter(this);
        connect(anho, &QLineEdit::editingFinished, this, [this, anho, p] {
            if (anho->property("anhoDado").toString() == anho->text()) return;
            anho->setProperty("anhoDado", anho->text());
            emit anhoEscrito(int(p), anho->text().toInt());
        });
    }
    if (anterior != lstNombres_) setTabOrder(anterior, chkActualizar_);
    fraSinAnho_->setVisible(!anhos_.empty());
    {
        const QSignalBlocker bloqueo(chkActualizar_);
        chkActualizar_->setChecked(importador.actualizar());
    }
    chkActualizar_->setVisible(importador.conOtrosDatos() > 0);
    Refrescar(importador);
}

void PanelNombres::Refrescar(const ImportadorAgenda& importador) {
    const auto& nombres = importador.nombres();
    const auto& detalles = importador.detalles();
    if (lstNombres_->count() != int(nombres.size())) return Mostrar(importador);
    const QSignalBlocker bloqueo(lstNombres_);
    for (int i = 0; i < lstNombres_->count(); ++i) {
        for (QListWidgetItem* item : {lstNombres_->item(i), lstAux_->item(i)}) {
            item->setText(nombres[std::size_t(i)].nombre);
            item->setCheckState(nombres[std::size_t(i)].marcado ? Qt::Checked : Qt::Unchecked);
            Colorear(item, detalles[std::size_t(i)]);
        }
    }
    lblCuenta_->setText(importador.lineaCuenta());
}

void PanelNombres::MostrarMotivoAnho(std::size_t posicion, const QString& motivo) {
    const auto fila = anhos_.find(posicion);
    if (fila == anhos_.end()) return;
    fila->second.motivo->setText(motivo);
    fila->second.motivo->setVisible(!motivo.isEmpty());
    fila->second.anho->setAccessibleDescription(motivo);
    // Once the reason has its room in the layout.
    QWidget* visible = fila->second.motivo->isVisible() ? static_cast<QWidget*>(fila->second.motivo) : fila->second.anho;
    QTimer::singleShot(0, visible, [this, visible] { fraSinAnho_->ensureWidgetVisible(visible); });
}

void PanelNombres::Mostrar(const std::vector<NombreMarcado>& nombres, const QString& lineaCuenta) {
    const QSignalBlocker bloqueo(lstNombres_);
    lstNombres_->clear();
    lstAux_->clear();
    // The names come already in the order of a sorted list; the widgets only show them.
    for (const NombreMarcado& nombre : nombres) {
        lstNombres_->addItem(Elemento(nombre));
        lstAux_->addItem(Elemento(nombre));
    }
    lblCuenta_->setText(lineaCuenta);
}

void PanelNombres::Vaciar() {
    Mostrar({}, QStringLiteral("Datos encontrados: 0"));
    anhos_.clear();
    while (QLayoutItem* item = rejillaSinAnho_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    fraSinAnho_->setVisible(false);
    chkActualizar_->setVisible(false);
}

bool PanelNombres::eventFilter(QObject* objeto, QEvent* evento) {
    // A year box reached with Tab is scrolled into view.
    if (evento->type() == QEvent::FocusIn)
        if (auto* anho = qobject_cast<QLineEdit*>(objeto); anho && anho->parentWidget() == filasSinAnho_)
            fraSinAnho_->ensureWidgetVisible(anho);
    if (objeto == lstNombres_->viewport() && evento->type() == QEvent::MouseButtonRelease)
        restaurarMarca(lstNombres_->currentRow());
    return QGroupBox::eventFilter(objeto, evento);
}

void PanelNombres::restaurarMarca(int fila) {
    QListWidgetItem* item = lstNombres_->item(fila);
    const QListWidgetItem* aux = lstAux_->item(fila);
    if (!item || !aux || item->checkState() == aux->checkState()) return;
    const QSignalBlocker bloqueo(lstNombres_);
    item->setCheckState(aux->checkState());
}
