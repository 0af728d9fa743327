#include "platform/Autoarranque.h"

#include "core/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace {

// The escapes of every string value of a Desktop Entry; readers undo them first, before
// anything else looks at the value.
QString EscaparValor(const QString& valor) {
    QString resultado;
    resultado.reserve(valor.size());
    for (const QChar c : valor) {
        switch (c.unicode()) {
        case '\\':
            resultado += QLatin1String("\\\\");
            break;
        case '\n':
            resultado += QLatin1String("\\n");
            break;
        case '\r':
            resultado += QLatin1String("\\r");
            break;
        case '\t':
            resultado += QLatin1String("\\t");
            break;
        default:
            resultado += c;
        }
    }
    return resultado;
}

// What the session's list of start-up programs shows. Ralvik is the product's own and says what it
// does under the product's name and icon; any other program keeps its bare name.
QString DatosVisibles(const QString& nombre) {
    if (nombre == QLatin1String("Ralvik"))
        return QStringLiteral("Name=Quendal: cumpleaños y santos de hoy\n"
                              "Comment=Comprueba al iniciar la sesión los cumpleaños y santos de la agenda\n"
                              "Icon=quendal\n");
    return QStringLiteral("Name=%1\n").arg(EscaparValor(nombre));
}

} // namespace

QString RutaAutoarranque(const QString& nombre) {
    // The base directory specification: an unset, empty or relative value means the default.
    QString base = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart/") + nombre + QStringLiteral(".desktop");
}

QString ArgumentoExec(const QString& rutaPrograma) {
    // Always quoted: the product folder may hold spaces or any other reserved character, and a
    // quoted argument is always valid. Inside the quotes `"`, backtick, `$` and `\` take a
    // backslash, and `%` is doubled so that it is not read as a field code. The string-value
    // escapes come on top (a literal backslash ends up as four), since readers undo those first.
    QString citado = QStringLiteral("\"");
    for (const QChar c : rutaPrograma) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            citado += QLatin1Char('\\');
        if (c == QLatin1Char('%')) citado += QLatin1Char('%');
        citado += c;
    }
    citado += QLatin1Char('"');
    return EscaparValor(citado);
}

QString LineaExec(const QString& rutaPrograma) {
    if (!rutaPrograma.contains(QLatin1Char('%'))) return ArgumentoExec(rutaPrograma);
    // GLib checks that the program of an entry exists before it expands the field codes, so a
    // program path holding "%%" is never found and the entry is never run. The path goes to a
    // shell as its $0 instead: the program position holds no "%", and the escaped path is
    // expanded back to the real one by every reader before the shell sees it.
    return QStringLiteral("/bin/sh -c ") + EscaparValor(QStringLiteral("\"exec \\\"\\$0\\\"\"")) +
           QLatin1Char(' ') + ArgumentoExec(rutaPrograma);
}

QByteArray EntradaAutoarranque(const QString& nombre, const QString& rutaPrograma) {
    const QString texto = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "%1"
                                         "Exec=%2\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(DatosVisibles(nombre), LineaExec(rutaPrograma));
    // Desktop Entry files are UTF-8 with LF line ends, whatever the product's own files use.
    return texto.toUtf8();
}

bool FijarAutoarranqueXdg(const QString& nombre, const QString& rutaPrograma) {
    const QString ruta = RutaAutoarranque(nombre);
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath())) return false;
    return writeFileAtomically(ruta, EntradaAutoarranque(nombre, rutaPrograma)).ok;
}

bool BorrarAutoarranqueXdg(const QString& nombre) {
    const QString ruta = RutaAutoarranque(nombre);
    if (!QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink()) return true;
    return QFile::remove(ruta);
}
