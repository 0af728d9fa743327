/*
 * The backup panel: it shows the last remembered backup's path and date, and runs creating,
 * restoring and exporting the agenda through the file dialogs and message boxes of `servicios_`.
 * The constructor builds the widgets and layout and leaves the panel hidden until `Activar` shows
 * it and loads the remembered backup from `copias_`. `CmdBackUp_Click` prepares one dialog request
 * and hands it to `crear` or `restaurar`, and export runs on its own. `rutaMostrada_` holds the
 * full path on display and seeds each dialog's starting folder. `recordar` stores that path
 * together with whatever `LblFecha` shows, so the date label must be set before it is called.
 */
#include "utilities/PanelCopia.h"

#include "core/Cp1252.h"
#include "core/Fechas.h"
#include "core/Mensajes.h"
#include "core/Sonidos.h"
#include "interchange/Exportacion.h"
#include "ui/Escala.h"
#include "utilities/Arte.h"
#include "utilities/EtiquetaLineas.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAncho = 600;
constexpr int kAlto = 200;

const QString kReintentar = QStringLiteral("Int\u00e9ntelo de nuevo...");
const QString kFinalizada = QStringLiteral("Operaci\u00f3n finalizada.");

// Only exactly one gets the singular; every other count, zero included, is grouped by `ConPuntos`
// and takes the plural, e.g. 0 gives "0 contactos".
QString Contactos(int n) {
    return n == 1 ? QStringLiteral("1 contacto") : QStringLiteral("%1 contactos").arg(ConPuntos(n));
}

} // namespace

// `copias_` is built from the shared paths in `estado.rutas`, so it reads and writes the same
// options and agenda locations as the rest of the program.
PanelCopia::PanelCopia(EstadoOrlenta& estado, ServiciosEscritorio& servicios, QWidget* parent)
    : QWidget(parent), estado_(estado), servicios_(servicios), copias_(estado.rutas) {
    setObjectName(QStringLiteral("PicCopia"));
    // The design's size; the panel grows past it when its text needs more room.
    setMinimumSize(kAncho, kAlto);

    Image1 = new ImagenSvg(RecursoArte(QStringLiteral("copia-agenda")), this, Qt::KeepAspectRatio);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(96, 96);

    auto* titulo = new QLabel(QStringLiteral("\u00daltima copia de seguridad"), this);
    titulo->setObjectName(QStringLiteral("LblTituloCopia"));
    titulo->setProperty("titulo", true);

    ImgFolder = new ImagenSvg(RecursoArte(QStringLiteral("carpeta")), this, Qt::KeepAspectRatio);
    ImgFolder->setObjectName(QStringLiteral("ImgFolder"));
    ImgFolder->setFixedSize(22, 22);

    // A path of two lines keeps its place: the room for both is there from the start.
    LblCopia = new EtiquetaLineas(kNingunaCopia, 2, this);
    LblCopia->setObjectName(QStringLiteral("LblCopia"));
    LblCopia->setTextFormat(Qt::PlainText);
    LblCopia->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    LblFecha = new QLabel(kSinFecha, this);
    LblFecha->setObjectName(QStringLiteral("LblFecha"));
    LblFecha->setProperty("secundario", true);
    LblFecha->setTextFormat(Qt::PlainText);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFixedHeight(2);

    CmdBackUp_1 = new QPushButton(IconoArte(QStringLiteral("copia-crear")), QStringLiteral("C&rear..."), this);
    CmdBackUp_1->setObjectName(QStringLiteral("CmdBackUp_1"));
    CmdBackUp_1->setAutoDefault(false);
    CmdBackUp_2 =
        new QPushButton(IconoArte(QStringLiteral("copia-restaurar")), QStringLiteral("Res&taurar..."), this);
    CmdBackUp_2->setObjectName(QStringLiteral("CmdBackUp_2"));
    CmdBackUp_2->setAutoDefault(false);
    CmdExportar = new QPushButton(IconoArte(QStringLiteral("copia-exportar")), QStringLiteral("E&xportar…"), this);
    CmdExportar->setObjectName(QStringLiteral("CmdExportar"));
    CmdExportar->setAccessibleName(QStringLiteral("Exportar la agenda a vCard, CSV o iCalendar"));
    CmdExportar->setToolTip(QStringLiteral("Guarda los contactos para una libreta de direcciones (vCard, CSV)\n"
                                           "o los cumpleaños y santos para un calendario (iCalendar)."));
    CmdExportar->setAutoDefault(false);
    // All three buttons share one icon size and minimum size, so the row stays even whatever their
    // captions.
    for (QPushButton* b : {CmdBackUp_1, CmdBackUp_2, CmdExportar}) {
        b->setIconSize(QSize(22, 22));
        b->setMinimumSize(156, 42);
    }

    // The picture on the left; beside it the title, the path with its folder and the date.
    auto* arriba = new QGridLayout;
    arriba->setHorizontalSpacing(8);
    arriba->setVerticalSpacing(6);
    // The picture spans rows 0 to 3 of column 0. Row 3 takes the spare height, so the title, path
    // and date stay packed at the top, and column 2 gives the path label the spare width.
    arriba->addWidget(Image1, 0, 0, 4, 1, Qt::AlignTop);
    arriba->addWidget(titulo, 0, 1, 1, 2);
    arriba->addWidget(ImgFolder, 1, 1, Qt::AlignVCenter);
    arriba->addWidget(LblCopia, 1, 2);
    arriba->addWidget(LblFecha, 2, 2);
    arriba->setRowStretch(3, 1);
    arriba->setColumnStretch(2, 1);
    // The buttons start under the title, clear of the picture.
    auto* botones = new QHBoxLayout;
    // The left margin of 104 is the picture's fixed width of 96 plus the grid's horizontal spacing
    // of 8, which lines the buttons up with the title column.
    botones->setContentsMargins(104, 8, 0, 0);
    botones->setSpacing(12);
    botones->addWidget(CmdBackUp_1);
    botones->addWidget(CmdBackUp_2);
    botones->addWidget(CmdExportar);
    botones->addStretch(1);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(10);
    capa->addLayout(arriba);
    capa->addWidget(Shape1);
    capa->addLayout(botones);

    // The index passed here chooses the action: 1 creates a backup and 2 restores one.
    connect(CmdBackUp_1, &QPushButton::clicked, this, [this] { CmdBackUp_Click(1); });
    connect(CmdBackUp_2, &QPushButton::clicked, this, [this] { CmdBackUp_Click(2); });
    connect(CmdExportar, &QPushButton::clicked, this, &PanelCopia::CmdExportar_Click);
    // The panel starts hidden, and `Activar` is what shows it.
    hide();
}

// When the remembered folder still exists, the method ends with its path and date on display. It
// asks only when the folder is missing, and any answer but Si keeps the stale path shown and
// remembered.
void PanelCopia::Activar() {
    show();
    // Clears the tooltip and pointer of the previous path before the panel reads the stored backup
    // again.
    restablecerEtiqueta();
    const CopiaRecordada copia = copias_.Leer();
    if (!copia.existe) {
        mostrarNinguna();
        return;
    }
    // The path and date are shown before the existence check, so the user can see which backup the
    // question refers to.
    LblFecha->setText(copia.fecha);
    mostrarRuta(copia.carpeta);
    if (QFileInfo::exists(copia.carpeta)) return;

    const PeticionMensaje pregunta = MensajePregunta(
        QStringLiteral("La copia de seguridad no se encuentra en la carpeta donde la cre\u00f3.\r"
                       "Puede que la haya movido a otra carpeta o eliminado el usuario.\r\r"
                       "\u00bfDesea reiniciar los datos que se muestran sobre la copia de seguridad?"),
        QStringLiteral("No se encontr\u00f3 la \u00faltima copia de seguridad."), IconoMensaje::Informacion);
    if (servicios_.Mensaje(pregunta) != RespuestaMensaje::Si) return;
    mostrarNinguna();
    copias_.Olvidar();
}

void PanelCopia::CmdBackUp_Click(int indice) {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Confirmar);
    PeticionDialogoArchivo dialogo;
    dialogo.filtro = kFiltroCopias;
    // The starting folder is derived by `copias_` from the path on display, which may be empty
    // when no backup is known.
    dialogo.carpetaInicial = copias_.CarpetaInicial(rutaMostrada_);
    // Any index other than 1 or 2 plays the sound and then does nothing more.
    if (indice == 1)
        crear(dialogo);
    else if (indice == 2)
        restaurar(dialogo);
}

void PanelCopia::crear(PeticionDialogoArchivo dialogo) {
    dialogo.titulo = QStringLiteral("Guardar una copia de seguridad...");
    dialogo.guardar = true;
    // "Restaurar..." lists only backups: a name typed without extension must become one.
    dialogo.extensionPredeterminada = QStringLiteral("obk");
    const QString destino = servicios_.DialogoArchivo(dialogo);
    if (destino.isEmpty()) {
        // Closing the dialog is the user's choice, not a failure: nothing to tell.
        return;
    }
    if (rechazarRuta(destino, QStringLiteral("No se cre\u00f3 la copia de seguridad."))) return;
    // An existing file is replaced only after the user answers Si; any other answer leaves the
    // file and the panel unchanged.
    if (QFileInfo::exists(destino) && !reemplazarExistente(destino)) return;
    const ResultadoOperacion copia = copias_.Crear(destino);
    if (!copia) {
        // The panel keeps showing, and the options file keeps, the last backup that exists.
        avisar(QStringLiteral("No se pudo crear la copia de seguridad.\r\r") + copia.error,
               QStringLiteral("Error al copiar la agenda."), IconoMensaje::Critico);
        return;
    }
    // The date becomes today before `recordar`, because `recordar` stores the text of `LblFecha`
    // as the backup's date.
    restablecerEtiqueta();
    LblFecha->setText(FechaLarga(QDate::currentDate()));
    avisar(QStringLiteral("La copia de seguridad se ha creado correctamente."), kFinalizada,
           IconoMensaje::Informacion);
    recordar(destino);
}

void PanelCopia::restaurar(PeticionDialogoArchivo dialogo) {
    dialogo.titulo = QStringLiteral("Restaurar una copia de seguridad...");
    dialogo.guardar = false;
    const QString origen = servicios_.DialogoArchivo(dialogo);
    if (origen.isEmpty()) {
        // Closing the dialog is the user's choice, not a failure: nothing to tell.
        return;
    }
    const QString noRestaurada = QStringLiteral("No se restaur\u00f3 la copia de seguridad.");
    if (rechazarRuta(origen, noRestaurada)) return;
    // Read before anything is asked or replaced: the agenda is closed over by the exit copy
    // "Copia_Agenda.obk", so a file that is not an agenda must never take its place.
    const RevisionCopia revision = copias_.Revisar(origen);
    // A backup that cannot be read ends the restore before any question is asked, and the agenda
    // is left as it was.
    if (revision.estado == RevisionCopia::Estado::Ilegible) {
        avisar(QStringLiteral("No se pudo restaurar la copia de seguridad.\r"
                              "La agenda no ha cambiado.\r\r") +
                   revision.motivo,
               QStringLiteral("Error al copiar la agenda."), IconoMensaje::Critico);
        return;
    }
    if (revision.estado == RevisionCopia::Estado::NoEsAgenda) {
        avisar(QStringLiteral("El archivo elegido no es una agenda de Quendal:\r") + origen +
                   QStringLiteral("\rno tiene contactos que se puedan restaurar.\r\r"
                                  "La agenda actual no ha cambiado: sigue con ") +
                   Contactos(revision.contactosAgenda) + QStringLiteral("."),
               noRestaurada, IconoMensaje::Exclamacion);
        return;
    }
    // A backup with no contacts, replacing an agenda that has some, gets a stronger question. For
    // example, 0 in the backup and 12 in the agenda warns that the agenda will become empty, while
    // 0 and 0 gets the general question.
    const QString pregunta =
        revision.contactosCopia == 0 && revision.contactosAgenda > 0
            ? QStringLiteral("La copia de seguridad elegida no tiene ning\u00fan contacto,\r"
                             "y la agenda actual tiene ") +
                  Contactos(revision.contactosAgenda) +
                  QStringLiteral(".\r\rSi la restaura, la agenda quedar\u00e1 vac\u00eda.\r"
                                 "\u00bfDesea restaurarla de todos modos?")
            : QStringLiteral("Se reemplazar\u00e1n todos los datos de la agenda\r"
                             "con los datos que hay en la copia de seguridad.\r\r"
                             "\u00bfEst\u00e1 seguro de esta operaci\u00f3n?");
    if (servicios_.Mensaje(MensajePregunta(pregunta, QStringLiteral("Restaurar copia de seguridad."),
                                           IconoMensaje::Exclamacion)) == RespuestaMensaje::Si) {
        // The restore gets the review already made, so the file is not read a second time, along
        // with today's date from the shared state.
        const CopiasSeguridad::Restauracion hecha = copias_.Restaurar(revision, estado_.hoy.fecha);
        if (!hecha.escrito) {
            avisar(QStringLiteral("No se pudo restaurar la copia de seguridad.\r"
                                  "La agenda no ha cambiado.\r\r") +
                       hecha.escrito.error,
                   QStringLiteral("Error al copiar la agenda."), IconoMensaje::Critico);
            return;
        }
        QString texto = QStringLiteral("Se restaur\u00f3 correctamente la copia de seguridad.\r\r"
                                       "La agenda tiene ahora ") +
                        Contactos(revision.contactosCopia) + QStringLiteral(".");
        // An empty `copiaAnterior` means no previous agenda was saved, so the message leaves out
        // that line.
        if (!hecha.copiaAnterior.isEmpty())
            texto += QStringLiteral("\rLa agenda anterior, con ") + Contactos(revision.contactosAgenda) +
                     QStringLiteral(", se guard\u00f3 en:\r") + hecha.copiaAnterior;
        avisar(texto, kFinalizada, IconoMensaje::Informacion);
        // The reload flag is set only after a restore whose write succeeded.
        estado_.recargar = true;
    }
    // With no backup shown before, the file's date is unknown, so `kFechaIlegible` is what
    // `recordar` stores next to the new path.
    if (rutaMostrada_.isEmpty()) {
        restablecerEtiqueta();
        LblFecha->setText(kFechaIlegible);
    }
    // This runs whether or not the user confirmed the restore, so the chosen file becomes the
    // remembered backup in both cases.
    recordar(origen);
}

void PanelCopia::CmdExportar_Click() {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Confirmar);
    PeticionDialogoArchivo dialogo;
    dialogo.titulo = QStringLiteral("Exportar la agenda...");
    // The type chosen in the dialog gives the file its extension, and the extension the format.
    dialogo.filtro = QStringLiteral("Contactos vCard (*.vcf)|*.vcf|Hoja de cálculo CSV (*.csv)|*.csv|"
                                    "Calendario iCalendar (*.ics)|*.ics");
    dialogo.carpetaInicial = copias_.CarpetaInicial(rutaMostrada_);
    dialogo.guardar = true;
    // `extensionDelTipo` has the type chosen in the dialog supply the extension, and
    // `ExportarAgenda` picks the format from that extension.
    dialogo.extensionDelTipo = true;
    const QString destino = servicios_.DialogoArchivo(dialogo);
    if (destino.isEmpty()) {
        // Closing the dialog is the user's choice, not a failure: nothing to tell.
        return;
    }
    // Orlenta's own table: what the user sees, also when its last save failed.
    const ResultadoExportacion resultado = ExportarAgenda(estado_.agenda.filas, estado_.rutas, destino);
    if (!resultado) {
        avisar(QStringLiteral("No se pudo exportar la agenda.\r\r") + resultado.error,
               QStringLiteral("Error al exportar la agenda."), IconoMensaje::Critico);
        return;
    }
    // The same singular rule as `Contactos`: exactly one contact gets the singular sentence, and
    // any other count gets the plural with grouped digits.
    const QString cuantos = resultado.contactos == 1
                                ? QStringLiteral("Se ha exportado 1 contacto a")
                                : QStringLiteral("Se han exportado %1 contactos a").arg(ConPuntos(resultado.contactos));
    avisar(cuantos + QStringLiteral("\r") + destino, kFinalizada, IconoMensaje::Informacion);
}

// The path is shown first and then stored with the current date label, so the panel and the
// options file agree on the same pair.
void PanelCopia::recordar(const QString& ruta) {
    mostrarRuta(ruta);
    copias_.Recordar(ruta, LblFecha->text());
}

// `MostrarRuta` supplies the display text, the tooltip and whether to use the long-path pointer.
// `rutaMostrada_` keeps the full path rather than the display text, because later dialogs start
// from it.
void PanelCopia::mostrarRuta(const QString& ruta) {
    const VistaRuta vista = MostrarRuta(ruta);
    rutaMostrada_ = ruta;
    LblCopia->setText(vista.texto);
    LblCopia->setToolTip(vista.tooltip);
    if (vista.punteroEspecial)
        LblCopia->setCursor(PunteroRutaLarga());
    else
        LblCopia->unsetCursor();
}

// The display is reset only. Forgetting the stored backup is left to the caller, as `Activar` does
// right after calling this.
void PanelCopia::mostrarNinguna() {
    restablecerEtiqueta();
    rutaMostrada_.clear();
    LblCopia->setText(kNingunaCopia);
    LblFecha->setText(kSinFecha);
}

void PanelCopia::restablecerEtiqueta() {
    LblCopia->setToolTip(QString());
    LblCopia->unsetCursor();
}

// The options file remembers the backup's path: a character it cannot hold would become "?", and
// the next opening would report the backup gone. Such a path is refused before anything is copied.
bool PanelCopia::rechazarRuta(const QString& ruta, const QString& titulo) {
    // An empty warning means every character of the path can be stored, so the path is accepted.
    const QString aviso = MensajeNoRepresentables(QStringLiteral("La ruta de la copia de seguridad"), ruta);
    if (aviso.isEmpty()) return false;
    avisar(aviso, titulo, IconoMensaje::Exclamacion);
    return true;
}

bool PanelCopia::reemplazarExistente(const QString& destino) {
    // Only a Si answer counts as consent; closing the box or answering No refuses the replacement.
    return servicios_.Mensaje(MensajePregunta(
               QStringLiteral("El archivo\r") + destino +
                   QStringLiteral(
                       "\rya existe. \u00bfDesea reemplazarlo por la copia de seguridad de la agenda?"),
               QStringLiteral("Guardar una copia de seguridad..."), IconoMensaje::Exclamacion)) ==
           RespuestaMensaje::Si;
}

// Every message from this panel goes out through the shared `Avisar` with the panel's desktop
// services.
void PanelCopia::avisar(const QString& texto, const QString& titulo, IconoMensaje icono) {
    Avisar(servicios_, texto, titulo, icono);
}
