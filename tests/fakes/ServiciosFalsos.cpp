/*
 * Answers each desktop service call by appending one log line to registro and returning a scripted
 * or fixed answer. A test sets the public fields before the code under test runs and reads
 * registro, mensajes, notificaciones or llamadas afterwards. Mensaje and DialogoArchivo take their
 * answers from the front of their queues, and TerminarProceso removes the pid from procesos, so
 * later process queries no longer list it.
 */
#include "ServiciosFalsos.h"

#include <QFileInfo>

RespuestaMensaje ServiciosFalsos::Mensaje(const PeticionMensaje& p) {
    // The first arg fills %1 and %2 with title and text; icon and buttons then fill %3 and %4 as
    // integers.
    registro << QStringLiteral("mensaje|%1|%2|%3|%4")
                    .arg(p.titulo, p.texto)
                    .arg(int(p.icono))
                    .arg(int(p.botones));
    mensajes << p;
    // The hook runs after the message is logged and stored, so a test sees it in registro and
    // mensajes already.
    if (alMostrarMensaje) alMostrarMensaje(p);
    // A box with only Aceptar takes no scripted answer, so respuestas lines up with the boxes that
    // ask something.
    if (p.botones == BotonesMensaje::Aceptar) return RespuestaMensaje::Aceptar;
    return respuestas.isEmpty() ? RespuestaMensaje::Si : respuestas.takeFirst();
}

bool ServiciosFalsos::AbrirShell(const QString& destino, const QString& carpetaTrabajo) {
    registro << QStringLiteral("shell|%1|%2").arg(destino, carpetaTrabajo);
    return true;
}

int ServiciosFalsos::ComandoMci(const QString& comando) {
    registro << QStringLiteral("mci|") + comando;
    return 0;
}

void ServiciosFalsos::SonidoWav(const QString& ruta) { registro << QStringLiteral("wav|") + ruta; }

bool ServiciosFalsos::FijarAutoarranque(const QString& nombre, const QString& rutaPrograma) {
    registro << QStringLiteral("autoarranque+|%1|%2").arg(nombre, rutaPrograma);
    // Both autostart calls are logged even when autoarranqueFalla makes them fail.
    return !autoarranqueFalla;
}

bool ServiciosFalsos::BorrarAutoarranque(const QString& nombre) {
    registro << QStringLiteral("autoarranque-|") + nombre;
    return !autoarranqueFalla;
}

QString ServiciosFalsos::DialogoArchivo(const PeticionDialogoArchivo& p) {
    registro << QStringLiteral("dialogo|%1|%2|%3|%4")
                    .arg(p.titulo, p.filtro, p.carpetaInicial,
                         !p.guardar            ? QStringLiteral("abrir")
                         : p.extensionDelTipo ? QStringLiteral("guardar con la extensión del tipo")
                                              : QStringLiteral("guardar"));
    // With no scripted file the dialog counts as cancelled and gives an empty string, still
    // logged.
    if (archivosElegidos.isEmpty()) return QString();
    QString elegido = archivosElegidos.takeFirst();
    // As Qt's dialog does: the extension goes on a file name without any dot.
    if (p.guardar && !p.extensionPredeterminada.isEmpty() &&
        !QFileInfo(elegido).fileName().contains(QLatin1Char('.')) && !QFileInfo(elegido).isDir())
        elegido += QLatin1Char('.') + p.extensionPredeterminada;
    return elegido;
}

void ServiciosFalsos::VaciarPortapapeles() { registro << QStringLiteral("portapapeles"); }

QList<qint64> ServiciosFalsos::ProcesosLlamados(const QStringList& nombres) {
    registro << QStringLiteral("procesos|") + nombres.join(QLatin1Char(','));
    // Gives the same procesos list whatever names are asked for, as ProcesosDelPrograma does for
    // any path.
    return procesos;
}

QList<qint64> ServiciosFalsos::ProcesosDelPrograma(const QString& ruta) {
    registro << QStringLiteral("programa|") + ruta;
    return procesos;
}

bool ServiciosFalsos::TerminarProceso(qint64 pid) {
    registro << QStringLiteral("terminar|") + QString::number(pid);
    // Every entry with this pid goes, so a later query no longer lists it.
    procesos.removeAll(pid);
    return true;
}

QStringList ServiciosFalsos::CapacidadesNotificacion() {
    registro << QStringLiteral("capacidades");
    return capacidadesNotificacion;
}

quint32 ServiciosFalsos::Notificar(const PeticionNotificacion& p) {
    QStringList claves;
    for (const auto& accion : p.acciones)
        claves << accion.first;
    registro << QStringLiteral("notificacion|%1|%2|%3|%4")
                    .arg(p.resumen, p.cuerpo, claves.join(QLatin1Char(',')), QString::number(p.caducaMs));
    // With no server the notification is logged but refused: 0, and nothing kept in
    // notificaciones.
    if (capacidadesNotificacion.isEmpty()) return 0;
    notificaciones << p;
    // Ids are the count kept so far, 1 for the first, 2 for the second, so 0 never names a shown
    // notification.
    return quint32(notificaciones.size());
}

void ServiciosFalsos::CerrarNotificacion(quint32 id) {
    registro << QStringLiteral("cerrarNotificacion|%1").arg(id);
}

EstadoTemporizador ServiciosFalsos::FijarTemporizador(const QString& nombre, const QString& ruta,
                                                      const QStringList& argumentos, const QTime& hora) {
    registro << QStringLiteral("temporizador+|%1|%2|%3|%4")
                    .arg(nombre, ruta, argumentos.join(QLatin1Char(' ')), hora.toString(QStringLiteral("HH:mm")));
    return estadoTemporizador;
}

bool ServiciosFalsos::BorrarTemporizador(const QString& nombre) {
    registro << QStringLiteral("temporizador-|") + nombre;
    // Removing fails only when estadoTemporizador is Fallo.
    return estadoTemporizador != EstadoTemporizador::Fallo;
}

QStringList ServiciosFalsos::llamadas(const QString& tipo) const {
    QStringList resultado;
    const QString prefijo = tipo + QLatin1Char('|');
    for (const QString& linea : registro) {
        // A line equal to the kind, such as "portapapeles", gives an empty entry; "wav|a.wav"
        // asked as "wav" gives "a.wav".
        if (linea == tipo) resultado << QString();
        else if (linea.startsWith(prefijo)) resultado << linea.mid(prefijo.size());
    }
    return resultado;
}
