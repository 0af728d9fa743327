#include "editor/EdicionAgenda.h"

#include "core/AgendaCompartida.h"
#include "core/Cp1252.h"
#include "core/Fechas.h"
#include "core/Mensajes.h"
#include "core/OrdenNombres.h"
#include "core/Perfil.h"
#include "core/ReglasContacto.h"
#include "core/Sonidos.h"

#include <QFile>

#include <algorithm>
#include <numeric>

namespace {

// The names a delete takes, one a line: the first ten in name order, then how many more, so that the question
// says whom it is about and still fits on the screen.
QString ListaQueSeElimina(const EstadoAgenda& agenda, const std::vector<int>& filas) {
    constexpr std::size_t kNombresMostrados = 10;
    // In the order of the list the user chose them from.
    static const OrdenNombres orden;
    QStringList nombres;
    for (int fila : filas) nombres << agenda.fila(fila).nombre;
    std::stable_sort(nombres.begin(), nombres.end(),
                     [](const QString& a, const QString& b) { return orden.comparar(a, b) < 0; });
    QStringList lineas = nombres.mid(0, qsizetype(kNombresMostrados));
    if (filas.size() > kNombresMostrados)
        lineas << QStringLiteral("y %1 más").arg(ConPuntos(qint64(filas.size() - kNombresMostrados)));
    return lineas.join(QLatin1Char('\r'));
}

const QString kRepetido = QStringLiteral("Ese nombre ya existe en la agenda.\r"
                                         "Cámbielo y vuelva a guardar los datos.\r\r");

} // namespace

EdicionAgenda::EdicionAgenda(EstadoOrlenta& estado, ServiciosEscritorio& servicios)
    : estado_(estado), servicios_(servicios) {}

bool EdicionAgenda::modificando() const {
    // A row number that names no row (the table changed under the caller) is taken as a new
    // contact rather than written out of bounds.
    const int fila = estado_.agenda.filaSeleccionada;
    return fila >= 1 && fila <= estado_.agenda.total();
}

ResultadoGuardar EdicionAgenda::Guardar(const DatosContacto& datos) {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Confirmar);
    EstadoAgenda& agenda = estado_.agenda;
    const bool modificar = modificando();
    ResultadoGuardar resultado;
    // Checked and stored as the file gives them back: a profile value loses the blanks at either
    // end, so " Ana" would pass as new next to "Ana" and read back as a second "Ana".
    const QString nombre = datos.nombre.trimmed();
    const QString email = datos.email.trimmed();

    // The count is a 16-bit number in every program that reads the file: one more contact
    // would overflow it, so the add is refused before the user fixes anything else.
    if (!modificar && agenda.total() >= kMaxContactos) {
        Avisar(servicios_,
               QStringLiteral("La agenda está llena: admite como máximo 32.766 contactos.\r\r"
                              "Elimine algún contacto antes de añadir otro."),
               QStringLiteral("No se puede añadir"));
        resultado.estado = ResultadoGuardar::AgendaLlena;
        return resultado;
    }

    if (nombre.isEmpty()) {
        Avisar(servicios_, QStringLiteral("El nombre no puede estar vacío."),
               QStringLiteral("Introduzca un nombre"));
        resultado.estado = ResultadoGuardar::NombreVacio;
        resultado.foco = FocoEditor::Nombre;
        return resultado;
    }

    // A character the file cannot hold would be stored as "?": refused before anything changes.
    if (const QString aviso = MensajeNoRepresentables(QStringLiteral("El nombre"), nombre); !aviso.isEmpty()) {
        Avisar(servicios_, aviso, QStringLiteral("Corrija el nombre"));
        resultado.estado = ResultadoGuardar::NoRepresentable;
        resultado.foco = FocoEditor::Nombre;
        return resultado;
    }

    // Quotes round the whole name would be lost when the file is read back.
    if (const QString aviso = MensajeNombreEntreComillas(nombre); !aviso.isEmpty()) {
        Avisar(servicios_, aviso, QStringLiteral("Corrija el nombre"));
        resultado.estado = ResultadoGuardar::NoRepresentable;
        resultado.foco = FocoEditor::Nombre;
        return resultado;
    }

    if (!email.contains(QLatin1Char('@')) && email.toUpper() != QStringLiteral("NINGUNO")) {
        Avisar(servicios_,
               QStringLiteral("El correo electrónico debe contener el caracter «@».\r\r"
                              "Escriba « Ninguno » en el caso de que\r"
                              "la persona no posea correo electrónico."),
               QStringLiteral("Corrija el email"));
        resultado.estado = ResultadoGuardar::EmailNoValido;
        resultado.foco = FocoEditor::Email;
        return resultado;
    }

    if (const QString aviso = MensajeNoRepresentables(QStringLiteral("La dirección de correo electrónico"), email);
        !aviso.isEmpty()) {
        Avisar(servicios_, aviso, QStringLiteral("Corrija el email"));
        resultado.estado = ResultadoGuardar::NoRepresentable;
        resultado.foco = FocoEditor::Email;
        return resultado;
    }

    if (!datos.fechaNac) {
        Avisar(servicios_, QStringLiteral("Seleccione una fecha de nacimiento."),
               QStringLiteral("Imposible guardar..."));
        resultado.estado = ResultadoGuardar::SinFecha;
        return resultado;
    }

    const QString buscado = nombre.toUpper();
    for (int i = 1; i <= agenda.total(); ++i) {
        if (modificar && i == agenda.filaSeleccionada) continue;
        if (agenda.fila(i).nombre.toUpper() != buscado) continue;
        resultado.estado = ResultadoGuardar::NombreRepetido;
        resultado.foco = FocoEditor::Nombre;
        if (modificar) {
            Avisar(servicios_,
                   kRepetido + QStringLiteral("Al modificar el nombre de un contacto\r"
                                              "no puede poner un nombre que ya exista."),
                   QStringLiteral("No se puede modificar"));
            resultado.nombreDevuelto = agenda.fila(agenda.filaSeleccionada).nombre;
        } else {
            Avisar(servicios_,
                   kRepetido + QStringLiteral("Para modificar un dato haga clic sobre\r"
                                              "el nombre que aparece en la agenda."),
                   QStringLiteral("No se puede añadir"));
        }
        return resultado;
    }

    const Contacto contacto{nombre, FechaCorta(*datos.fechaNac), datos.onomastica, email};
    if (modificar) {
        agenda.fila(agenda.filaSeleccionada) = contacto;
        modificacionPendiente_ = true;
        resultado.estado = ResultadoGuardar::Modificado;
    } else {
        agenda.filas.push_back(contacto);
        agenda.agendaCambiada = true;
        resultado.estado = ResultadoGuardar::Anhadido;
    }
    if (datos.predeterminado) agenda.predeterminado = nombre;
    agenda.ultimoEditado = nombre;
    resultado.foco = FocoEditor::Nombre;
    return resultado;
}

ResultadoEliminar EdicionAgenda::Eliminar(std::vector<int> filas) {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Confirmar);
    EstadoAgenda& agenda = estado_.agenda;
    agenda.ultimoEditado = kNinguno;
    ResultadoEliminar resultado;

    std::sort(filas.begin(), filas.end());
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    std::erase_if(filas, [&](int f) { return f < 1 || f > agenda.total(); });
    const qsizetype n = qsizetype(filas.size());
    if (n == 0) {
        Avisar(servicios_,
               QStringLiteral("Seleccione un nombre para eliminarlo.\r"
                              "Clic sobre él en la lista lo selecciona."),
               QStringLiteral("No se puede eliminar"));
        resultado.estado = ResultadoEliminar::NadaSeleccionado;
        return resultado;
    }

    // Enter on a question that destroys contacts keeps them.
    const PeticionMensaje confirmacion =
        MensajePregunta((n == 1 ? QStringLiteral("Se va a eliminar 1 nombre de la agenda:")
                                : QStringLiteral("Se van a eliminar %1 nombres de la agenda:").arg(n)) +
                            QStringLiteral("\r\r") + ListaQueSeElimina(agenda, filas) +
                            QStringLiteral("\r\r¿Desea continuar con la operación?"),
                        QStringLiteral("Eliminar..."), IconoMensaje::Exclamacion, RespuestaMensaje::No);
    if (servicios_.Mensaje(confirmacion) != RespuestaMensaje::Si) {
        Avisar(servicios_,
               n == 1 ? QStringLiteral("No se completó la solucitud\rde eliminar 1 nombre.\r\r"
                                       "Cancelado por el usuario.")
                      : QStringLiteral("No se completó la solucitud\rde eliminar %1 nombres.\r\r"
                                       "Cancelado por el usuario.")
                            .arg(n),
               QStringLiteral("No se eliminaron los nombres."));
        resultado.estado = ResultadoEliminar::Cancelado;
        return resultado;
    }

    // Nothing leaves the file before its dated copy exists. Without an agenda file there is
    // nothing to copy: the table in memory is then the only copy, and writing it is the safe way.
    const QString rutaAgenda = estado_.rutas.agenda;
    if (QFile::exists(rutaAgenda)) {
        const QString copia = estado_.rutas.carpeta + NombreCopiaBorrado(estado_.hoy);
        const ResultadoOperacion escrita = copyFileAtomically(rutaAgenda, copia);
        if (!escrita) {
            Avisar(servicios_,
                   QStringLiteral("No se pudo hacer la copia de seguridad de la agenda\r%1\r(%2).\r\r"
                                  "No se ha eliminado ningún nombre.")
                       .arg(copia, escrita.error),
                   QStringLiteral("No se eliminaron los nombres."), IconoMensaje::Critico);
            resultado.estado = ResultadoEliminar::CopiaFallida;
            return resultado;
        }
    }

    EstadoAgenda nueva;
    nueva.filas.reserve(agenda.filas.size());
    bool predeterminadoQuitado = false;
    bool predeterminadoQueda = false;
    std::size_t siguiente = 0;
    for (int i = 1; i <= agenda.total(); ++i) {
        const bool quitar = siguiente < filas.size() && filas[siguiente] == i;
        const bool esPredeterminado = agenda.fila(i).nombre == agenda.predeterminado;
        if (quitar) {
            ++siguiente;
            predeterminadoQuitado = predeterminadoQuitado || esPredeterminado;
        } else {
            nueva.filas.push_back(agenda.fila(i));
            predeterminadoQueda = predeterminadoQueda || esPredeterminado;
        }
    }
    // The default person goes with the last row of that name.
    nueva.predeterminado = predeterminadoQuitado && !predeterminadoQueda ? kNinguno : agenda.predeterminado;

    // The file is replaced whole; when that fails the old file stays, and so does the table, so
    // that what the user sees is still what the file holds.
    // Under the agenda's lock, into the file as it is now should another program have written it.
    nueva.leida = agenda.leida;
    const GuardadoAgenda guardado = GuardarAgendaCompartida(nueva, rutaAgenda, kBufferOrlenta, FormaGuardado::Reescribir);
    const ResultadoOperacion& escrita = guardado.escritura;
    if (!escrita) {
        Avisar(servicios_,
               QStringLiteral("No se pudo escribir el archivo de la agenda\r%1\r(%2).\r\r"
                              "La agenda queda como estaba: no se ha eliminado ningún nombre.")
                   .arg(rutaAgenda, escrita.error),
               QStringLiteral("No se eliminaron los nombres."), IconoMensaje::Critico);
        resultado.estado = ResultadoEliminar::EscrituraFallida;
        return resultado;
    }

    agenda.filas = std::move(nueva.filas);
    agenda.predeterminado = nueva.predeterminado;
    agenda.leida = std::move(nueva.leida);
    agenda.agendaCambiada = true;
    resultado.estado = ResultadoEliminar::Eliminado;
    resultado.unida = guardado.unida;
    resultado.filasQuitadas = std::move(filas);
    return resultado;
}

void EdicionAgenda::DesmarcarPredeterminado(const QString& nombreCaja) {
    if (nombreCaja != estado_.agenda.predeterminado) return;
    estado_.agenda.predeterminado = kNinguno;
    // Only the file's `Predeterminado` changed: the main window saves it once the editor has
    // closed, without sorting the table.
    modificacionPendiente_ = true;
}

void EdicionAgenda::AlCerrar() {
    if (estado_.agenda.agendaCambiada) OrdenarPorNombre(estado_.agenda.filas);
    if (modificacionPendiente_) {
        modificacionPendiente_ = false;
        estado_.agenda.agendaCambiada = true;
    }
}

std::vector<int> EdicionAgenda::FilasEnOrden(const EstadoAgenda& agenda) {
    static const OrdenNombres orden;
    const int total = agenda.total();
    bool enOrden = true;
    for (int i = 2; i <= total && enOrden; ++i)
        enOrden = orden.comparar(agenda.fila(i - 1).nombre, agenda.fila(i).nombre) <= 0;
    // The table is already in name order whenever the editor closed after a change, and so is
    // every file the programs write: the pass over neighbours above then spares the sort, the
    // slow part of opening the list on a full agenda.
    if (!enOrden) return PermutacionPorNombre(agenda.filas);
    std::vector<int> filas(std::size_t(qMax(total, 0)));
    std::iota(filas.begin(), filas.end(), 1);
    return filas;
}

QStringList EdicionAgenda::NombresEnOrden(const EstadoAgenda& agenda) {
    QStringList nombres;
    nombres.reserve(agenda.total());
    for (int fila : FilasEnOrden(agenda)) nombres << agenda.fila(fila).nombre;
    return nombres;
}

QString EdicionAgenda::NombreCopiaBorrado(const Hoy& hoy) {
    return QStringLiteral("agenda_%1_%2_%3.obk").arg(hoy.dia).arg(hoy.mes).arg(hoy.anho);
}
