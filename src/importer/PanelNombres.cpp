#include "importer/PanelNombres.h"

#include "importer/Dibujos.h"
#include "ui/TextoRecortado.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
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

    cmdConvertir_ = new QPushButton(IconoDibujo(QStringLiteral("importar")), QStringLiteral("&Importar"), this);
    cmdConvertir_->setObjectName(QStringLiteral("CmdConvertir"));
    cmdConvertir_->setIconSize(QSize(20, 20));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(encabezado);
    capa->addWidget(lstNombres_, 1);
    capa->addWidget(lblCuenta_);
    capa->addWidget(aviso);
    capa->addWidget(cmdConvertir_, 0, Qt::AlignRight);

    lstNombres_->viewport()->installEventFilter(this);
    connect(lstNombres_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { restaurarMarca(lstNombres_->row(item)); });
    connect(cmdConvertir_, &QPushButton::clicked, this, &PanelNombres::importar);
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

void PanelNombres::Vaciar() { Mostrar({}, QStringLiteral("Datos encontrados: 0")); }

bool PanelNombres::eventFilter(QObject* objeto, QEvent* evento) {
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
