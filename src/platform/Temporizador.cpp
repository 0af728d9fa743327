#include "platform/Temporizador.h"

#include "core/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtGlobal>

namespace {

// A unit name holds only what systemd allows in one, and the product's programs need no more.
bool NombreValido(const QString& nombre) {
    if (nombre.isEmpty()) return false;
    for (const QChar c : nombre)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    return true;
}

// Specifiers ("%n", "%h") are expanded in every value of a unit file; "%%" is a plain "%".
QString SinEspecificadores(const QString& texto) {
    return QString(texto).replace(QLatin1Char('%'), QLatin1String("%%"));
}

// One word of a command line, quoted as systemd reads it: first the quotes and C escapes are
// undone, then the specifiers expanded, and in the arguments (not in the program's path) the
// environment variables, where "$$" is a plain "$". Control characters go in as escapes, since
// a raw line end would end the setting.
QString PalabraComando(const QString& palabra, bool esPrograma) {
    QString citada = QStringLiteral("\"");
    for (const QChar c : palabra) {
        switch (c.unicode()) {
        case '\\':
            citada += QLatin1String("\\\\");
            break;
        case '"':
            citada += QLatin1String("\\\"");
            break;
        case '%':
            citada += QLatin1String("%%");
            break;
        case '$':
            citada += esPrograma ? QLatin1String("$") : QLatin1String("$$");
            break;
        case '\n':
            citada += QLatin1String("\\n");
            break;
        case '\t':
            citada += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                citada += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                citada += c;
        }
    }
    return citada + QLatin1Char('"');
}

// systemd refuses to run a program whose path holds a quote, an apostrophe, a backslash or a
// control character, however it is quoted ("Executable name contains special characters").
bool RutaEjecutable(const QString& ruta) {
    for (const QChar c : ruta)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
            c == QLatin1Char('\\'))
            return false;
    return true;
}

struct Respuesta {
    bool empezada = false;
    bool terminada = false; // ran to its end, within the wait, and said yes
    QByteArray salida;
};

// `sinGestor`: the unit files alone, as systemctl works where no manager runs; also on a machine
// started by systemd whose user manager cannot be reached from here, where systemctl would
// otherwise fail for want of it.
Respuesta Systemctl(const OrdenSystemctl& orden, const QStringList& argumentos, bool sinGestor = false) {
    QProcess proceso;
    if (sinGestor) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("SYSTEMD_OFFLINE"), QStringLiteral("1"));
        proceso.setProcessEnvironment(entorno);
    }
    proceso.setProgram(orden.programa);
    proceso.setArguments(QStringList{QStringLiteral("--user"), QStringLiteral("--no-pager")} + argumentos);
    proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.start();
    Respuesta r;
    if (!proceso.waitForStarted(orden.esperaMs)) return r;
    r.empezada = true;
    if (!proceso.waitForFinished(orden.esperaMs)) {
        // A manager that does not answer in time counts as a failure, and the program asking
        // is not left behind.
        proceso.kill();
        proceso.waitForFinished(1000);
        return r;
    }
    r.terminada = proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
    r.salida = proceso.readAllStandardOutput();
    return r;
}

bool Quitar(const QString& ruta) {
    const QFileInfo info(ruta);
    if (!info.exists() && !info.isSymLink()) return true;
    return QFile::remove(ruta);
}

} // namespace

QString CarpetaUnidadesUsuario() {
    // The base directory specification: an unset, empty or relative value means the default.
    QString base = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/systemd/user/");
}

QString NombreUnidad(const QString& nombre, const QString& extension) {
    return QStringLiteral("es.quendal.") + nombre + extension;
}

QString LineaExecStart(const QString& rutaPrograma, const QStringList& argumentos) {
    QStringList palabras;
    if (RutaEjecutable(rutaPrograma)) {
        palabras << PalabraComando(rutaPrograma, true);
    } else {
        // A path systemd would refuse goes to a shell as its $0, an argument like any other.
        palabras << QStringLiteral("/bin/sh -c")
                 << PalabraComando(QStringLiteral("exec \"$0\" \"$@\""), false)
                 << PalabraComando(rutaPrograma, false);
    }
    for (const QString& argumento : argumentos)
        palabras << PalabraComando(argumento, false);
    return palabras.join(QLatin1Char(' '));
}

QByteArray UnidadServicio(const QString& nombre, const QString& rutaPrograma, const QStringList& argumentos) {
    const QString descripcion = nombre == QLatin1String("Ralvik")
                                    ? QStringLiteral("Quendal: cumpleaños y santos de hoy")
                                    : QStringLiteral("Quendal: %1").arg(SinEspecificadores(nombre));
    // "exec": the start fails, and says so, when the program cannot be run at all.
    return QStringLiteral("[Unit]\n"
                          "Description=%1\n"
                          "\n"
                          "[Service]\n"
                          "Type=exec\n"
                          "ExecStart=%2\n")
        .arg(descripcion, LineaExecStart(rutaPrograma, argumentos))
        .toUtf8();
}

QByteArray UnidadTemporizador(const QString& nombre, const QTime& hora) {
    const QString descripcion = nombre == QLatin1String("Ralvik")
                                    ? QStringLiteral("Quendal: comprobación diaria de cumpleaños y santos")
                                    : QStringLiteral("Quendal: %1 cada día").arg(SinEspecificadores(nombre));
    // Local time, every day; a day missed while the computer was off is caught up at the next
    // start of the user's manager.
    return QStringLiteral("[Unit]\n"
                          "Description=%1\n"
                          "\n"
                          "[Timer]\n"
                          "OnCalendar=*-*-* %2:00\n"
                          "Persistent=true\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=timers.target\n")
        .arg(descripcion, hora.toString(QStringLiteral("HH:mm")))
        .toUtf8();
}

bool HayGestorUsuario(const OrdenSystemctl& orden) {
    // Any state but "offline" (no manager reached) and "unknown" is a manager that answered;
    // "degraded" also exits with a failure code, so the answer itself is what counts.
    static const QByteArrayList estados = {"initializing", "starting", "running", "degraded", "maintenance"};
    const Respuesta r = Systemctl(orden, {QStringLiteral("is-system-running")});
    return estados.contains(r.salida.trimmed());
}

EstadoTemporizador FijarTemporizadorSystemd(const QString& nombre, const QString& rutaPrograma,
                                            const QStringList& argumentos, const QTime& hora,
                                            const OrdenSystemctl& orden) {
    if (!NombreValido(nombre) || !QDir::isAbsolutePath(rutaPrograma) || !hora.isValid())
        return EstadoTemporizador::Fallo;
    const QString carpeta = CarpetaUnidadesUsuario();
    const QString temporizador = NombreUnidad(nombre, QStringLiteral(".timer"));
    if (!QDir().mkpath(carpeta)) return EstadoTemporizador::Fallo;
    // The service first: the timer never names a service that is not there.
    if (!writeFileAtomically(carpeta + NombreUnidad(nombre, QStringLiteral(".service")),
                             UnidadServicio(nombre, rutaPrograma, argumentos)))
        return EstadoTemporizador::Fallo;
    if (!writeFileAtomically(carpeta + temporizador, UnidadTemporizador(nombre, hora)))
        return EstadoTemporizador::Fallo;

    if (!HayGestorUsuario(orden)) {
        // Enabled in the files alone, as systemctl does without a manager: a manager started
        // at a later log-on runs the timer. Without systemctl at all there is nothing to do.
        const Respuesta r = Systemctl(orden, {QStringLiteral("enable"), temporizador}, true);
        return r.empezada && !r.terminada ? EstadoTemporizador::Fallo : EstadoTemporizador::SinGestor;
    }
    // The reload makes a running timer take a new hour.
    if (!Systemctl(orden, {QStringLiteral("daemon-reload")}).terminada) return EstadoTemporizador::Fallo;
    if (!Systemctl(orden, {QStringLiteral("enable"), QStringLiteral("--now"), temporizador}).terminada)
        return EstadoTemporizador::Fallo;
    return EstadoTemporizador::Activo;
}

bool BorrarTemporizadorSystemd(const QString& nombre, const OrdenSystemctl& orden) {
    if (!NombreValido(nombre)) return false;
    const QString carpeta = CarpetaUnidadesUsuario();
    const QString temporizador = NombreUnidad(nombre, QStringLiteral(".timer"));
    const QString enlace = carpeta + QStringLiteral("timers.target.wants/") + temporizador;
    const QFileInfo archivo(carpeta + temporizador);
    const bool hayTemporizador = archivo.exists() || QFileInfo(enlace).isSymLink();
    const bool gestor = hayTemporizador && HayGestorUsuario(orden);
    bool ok = true;
    if (hayTemporizador) {
        const QStringList desactivar =
            gestor ? QStringList{QStringLiteral("disable"), QStringLiteral("--now"), temporizador}
                   : QStringList{QStringLiteral("disable"), temporizador};
        // A timer the manager still runs would go on firing after its files are gone.
        if (!Systemctl(orden, desactivar, !gestor).terminada && gestor) ok = false;
    }
    // Without systemctl, or after it failed, the link goes by hand: no start of a manager
    // later finds a timer that is meant to be gone.
    ok = Quitar(enlace) && ok;
    ok = Quitar(carpeta + temporizador) && ok;
    ok = Quitar(carpeta + NombreUnidad(nombre, QStringLiteral(".service"))) && ok;
    if (gestor && !Systemctl(orden, {QStringLiteral("daemon-reload")}).terminada) ok = false;
    return ok;
}
