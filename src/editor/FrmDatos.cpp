/*
 * Builds the modal contact editor and turns its controls into calls on EdicionAgenda. The
 * constructor creates the widgets of all three modes and hides the delete banner and list.
 * Form_Activate then fills or swaps them for the given mode. The button goes to guardar or
 * eliminar, which read the panels and let EdicionAgenda apply the rules on the shared
 * EstadoOrlenta. They then react to the result. Every close passes through done, which runs
 * Form_Unload, and so EdicionAgenda::AlCerrar, once.
 */
#include "editor/FrmDatos.h"

#include "ui/Accesibilidad.h"
#include "ui/Aspecto.h"
#include "ui/Escala.h"
#include "editor/Estilo.h"
#include "editor/Lamina.h"
#include "editor/PanelEliminar.h"
#include "editor/PanelFechaNacimiento.h"
#include "editor/PanelNombre.h"
#include "editor/PanelOnomastica.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Delete mode, and any value outside the three named, falls out of the switch and gets the delete
// icon.
QString NombreIcono(ModoEditor modo) {
    switch (modo) {
    case ModoEditor::Anhadir:
        return QStringLiteral("anhadir");
    case ModoEditor::Modificar:
        return QStringLiteral("modificar");
    case ModoEditor::Eliminar:
        break;
    }
    return QStringLiteral("eliminar");
}

QString Encabezado(ModoEditor modo) {
    switch (modo) {
    case ModoEditor::Anhadir:
        return QStringLiteral("Nuevo contacto");
    case ModoEditor::Modificar:
        return QStringLiteral("Datos del contacto");
    case ModoEditor::Eliminar:
        break;
    }
    return QStringLiteral("Eliminar contactos");
}

// A banner picture with the mode's heading written over its dark side.
Lamina* CrearLamina(const QString& recurso, const QString& nombre, const QString& encabezado,
                    QWidget* padre) {
    auto* lamina = new Lamina(recurso, 72, padre);
    lamina->setObjectName(nombre);
    auto* texto = new QLabel(encabezado, lamina);
    texto->setProperty("rol", QStringLiteral("titulo"));
    auto* fila = new QHBoxLayout(lamina);
    fila->setContentsMargins(96, 0, 20, 0);
    fila->addWidget(texto);
    fila->addStretch(1);
    return lamina;
}

QFrame* CrearMarco(const QString& nombre, const QString& titulo, QWidget* contenido, QWidget* padre) {
    auto* marco = new QFrame(padre);
    marco->setObjectName(nombre);
    marco->setProperty("rol", QStringLiteral("marco"));
    auto* etiqueta = new QLabel(titulo, marco);
    etiqueta->setProperty("rol", QStringLiteral("seccion"));
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(12, 10, 12, 10);
    columna->addWidget(etiqueta);
    // The panel becomes the frame's child, under its section label. The stretch below holds it at
    // the top when the frame is taller.
    contenido->setParent(marco);
    columna->addWidget(contenido);
    columna->addStretch(1);
    return marco;
}

} // namespace

FrmDatos::FrmDatos(EstadoOrlenta& estado, ServiciosEscritorio& servicios, ModoEditor modo, QWidget* padre)
    : QDialog(padre), estado_(estado), modo_(modo), edicion_(estado, servicios) {
    setObjectName(QStringLiteral("FrmDatos"));
    setModal(true);
    setWindowTitle(TituloModo(modo));
    setWindowIcon(IconoEditor(NombreIcono(modo)));
    setStyleSheet(HojaEstiloEditor());
    Aspecto::FijarLetraBase(this);

    // What the callers set before opening, done here so that no caller can forget it.
    if (modo == ModoEditor::Anhadir) estado_.agenda.filaSeleccionada = 0;
    // Delete mode leaves this to EdicionAgenda::Eliminar, which sets it to kNinguno.
    if (modo != ModoEditor::Eliminar) estado_.agenda.ultimoEditado.clear();

    picDatos_ = CrearLamina(QStringLiteral(":/editor/fondo_datos.svg"), QStringLiteral("PicDatos"),
                            Encabezado(modo), this);
    // Both banners exist in every mode. Form_Activate swaps them in delete mode, and the
    // fixed-size layout then fits the dialog to what is shown.
    imgFondo_ = CrearLamina(QStringLiteral(":/editor/fondo_eliminar.svg"), QStringLiteral("ImgFondo"),
                            Encabezado(ModoEditor::Eliminar), this);
    imgFondo_->hide();

    nombre_ = new PanelNombre(this);
    nacimiento_ = new PanelFechaNacimiento(estado_.hoy, servicios, this);
    onomastica_ = new PanelOnomastica(this);
    marcoNacimiento_ =
        CrearMarco(QStringLiteral("Shape1_0"), QStringLiteral("Fecha de nacimiento"), nacimiento_, this);
    marcoOnomastica_ = CrearMarco(QStringLiteral("Shape1_1"), QStringLiteral("Santo"), onomastica_, this);
    eliminar_ = new PanelEliminar(this);
    eliminar_->hide();

    cmdBoton_ = new QPushButton(this);
    cmdBoton_->setObjectName(QStringLiteral("CmdBoton"));
    cmdBoton_->setIcon(windowIcon());
    cmdBoton_->setIconSize(QSize(20, 20));
    // Enter in the name or e-mail box stores the contact, as the button does; what is missing is
    // refused with its message as on a click. In delete mode Enter in the list deletes nothing:
    // the names are chosen there, and the button acts on its own press only.
    cmdBoton_->setAutoDefault(false);
    cmdBoton_->setDefault(modo != ModoEditor::Eliminar);

    auto* pickers = new QHBoxLayout;
    pickers->setSpacing(12);
    pickers->addWidget(marcoNacimiento_);
    pickers->addWidget(marcoOnomastica_);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cmdBoton_);

    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(16, 14, 16, 16);
    cuerpo->setSpacing(12);
    cuerpo->addWidget(nombre_);
    cuerpo->addLayout(pickers);
    cuerpo->addWidget(eliminar_, 1);
    cuerpo->addLayout(pie);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(picDatos_);
    raiz->addWidget(imgFondo_);
    raiz->addLayout(cuerpo, 1);
    // The dialog takes the layout's size and cannot be resized by the user, so hidden panels leave
    // no empty space.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdBoton_, &QPushButton::clicked, this, &FrmDatos::CmdBoton_Click);
    // `toggled`, not `clicked`: a screen reader's toggle action changes the box without a click.
    connect(nombre_->ChkPrede(), &QCheckBox::toggled, this, &FrmDatos::ChkPrede_MouseUp);
    // Only the modes with a name box read the santoral. Each edit of the name looks up a
    // suggestion for the santo panel.
    if (modo != ModoEditor::Eliminar) {
        santoral_ = Santoral::Leer(estado_.rutas.carpeta + kArchivoSantoral);
        onomastica_->ReservarSugerencias(santoral_.sugerencias());
        connect(nombre_->TxtDatos(0), &QLineEdit::textChanged, this,
                [this](const QString& nombre) { onomastica_->FijarSugerencia(santoral_.Buscar(nombre)); });
    }

    Form_Activate();
}

void FrmDatos::Form_Activate() {
    onomastica_->SeleccionarNinguna();
    cmdBoton_->setText(ConMnemonico(TextoBoton(modo_)));
    const EstadoAgenda& agenda = estado_.agenda;
    switch (modo_) {
    case ModoEditor::Anhadir:
        nombre_->TxtDatos(0)->setFocus();
        break;
    case ModoEditor::Modificar: {
        const int fila = agenda.filaSeleccionada;
        // This is the same range check as EdicionAgenda::modificando. An out-of-range row leaves
        // the boxes empty, and Guardar then adds rather than modifies.
        if (fila >= 1 && fila <= agenda.total()) {
            const Contacto& contacto = agenda.fila(fila);
            nombre_->Mostrar(contacto.nombre, contacto.email, contacto.nombre == agenda.predeterminado);
            nacimiento_->MostrarFecha(contacto.fechaNac);
            onomastica_->MostrarOnomastica(contacto.onomastica);
        }
        nombre_->TxtDatos(0)->setFocus();
        break;
    }
    case ModoEditor::Eliminar: {
        picDatos_->hide();
        imgFondo_->show();
        nombre_->hide();
        marcoNacimiento_->hide();
        marcoOnomastica_->hide();
        eliminar_->show();
        // Names are built in the order of these row numbers, so line k of the list stands for
        // filas[k]. Llenar gets both so that the selection can go back to Eliminar as rows. This
        // keeps two rows with one name apart.
        std::vector<int> filas = EdicionAgenda::FilasEnOrden(agenda);
        QStringList nombres;
        nombres.reserve(qsizetype(filas.size()));
        for (int fila : filas) nombres << agenda.fila(fila).nombre;
        eliminar_->Llenar(nombres, std::move(filas));
        eliminar_->LstNombres()->setFocus();
        break;
    }
    }
}

void FrmDatos::CmdBoton_Click() {
    if (modo_ == ModoEditor::Eliminar)
        eliminar();
    else
        guardar();
}

void FrmDatos::guardar() {
    const DatosContacto datos{nombre_->nombre(), nombre_->email(), nacimiento_->fechaElegida(),
                              onomastica_->texto(), nombre_->predeterminado()};
    const ResultadoGuardar resultado = edicion_.Guardar(datos);
    if (resultado.nombreDevuelto) nombre_->MostrarNombre(*resultado.nombreDevuelto);
    // A modify ends the editor with Accepted. An add keeps it open with cleared fields for the
    // next contact. A refusal leaves the fields as typed, for correction.
    if (resultado.estado == ResultadoGuardar::Modificado) {
        reiniciarCampos();
        done(QDialog::Accepted);
        return;
    }
    if (resultado.estado == ResultadoGuardar::Anhadido) {
        reiniciarCampos();
        // The emptied form alone does not tell a screen reader that the contact went in.
        Anunciar(this, QString::fromUtf8("Se guardó el contacto «%1».").arg(datos.nombre));
    }
    // After an add this repeats the focus reiniciarCampos already gave. After a refusal it puts
    // the user in the box that must change.
    if (resultado.foco == FocoEditor::Nombre) nombre_->TxtDatos(0)->setFocus();
    if (resultado.foco == FocoEditor::Email) nombre_->TxtDatos(1)->setFocus();
}

void FrmDatos::eliminar() {
    const ResultadoEliminar resultado = edicion_.Eliminar(eliminar_->filasSeleccionadas());
    if (resultado.estado != ResultadoEliminar::Eliminado) return;
    // After a merge the table holds another program's newer file in other rows, so the list is
    // rebuilt from it. Otherwise only the removed rows, numbered as before the delete, leave the
    // list. On any refusal or failure the list stays as it was.
    if (resultado.unida)
        eliminar_->Llenar(EdicionAgenda::NombresEnOrden(estado_.agenda), EdicionAgenda::FilasEnOrden(estado_.agenda));
    else
        eliminar_->Quitar(resultado.filasQuitadas);
}

void FrmDatos::reiniciarCampos() {
    nombre_->Reiniciar();
    nacimiento_->Reiniciar();
    onomastica_->Reiniciar();
    nombre_->TxtDatos(0)->setFocus();
}

// Only an untick acts, and only when the name box holds the default person. A tick takes effect
// when the contact is saved, through DatosContacto::predeterminado.
void FrmDatos::ChkPrede_MouseUp() {
    if (!nombre_->ChkPrede()->isChecked()) edicion_.DesmarcarPredeterminado(nombre_->nombre());
}

void FrmDatos::Form_Unload() {
    // cerrado_ keeps AlCerrar to one run, however many times done is reached.
    if (cerrado_) return;
    cerrado_ = true;
    edicion_.AlCerrar();
}

// QDialog's accept, reject, Escape and the close button all end here, so AlCerrar runs whichever
// way the editor closes.
void FrmDatos::done(int resultado) {
    Form_Unload();
    QDialog::done(resultado);
}

void FrmDatos::showEvent(QShowEvent* evento) {
    // The fit to the screen runs on every show, before the base class shows the window.
    Escalador::AjustarAPantalla(this);
    QDialog::showEvent(evento);
}
