#include "platform/AperturaShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The addresses the programs hand over: the help page, the maker's web page, e-mail links.
// Other schemes would start whatever handler the desktop has registered for them.
bool EsquemaAdmitido(const QString& esquema) {
    return esquema == QLatin1String("http") || esquema == QLatin1String("https") ||
           esquema == QLatin1String("mailto") || esquema == QLatin1String("file");
}

// Only a real program is started: an ELF binary or a script with "#!". A document with the
// executable bit (every file on a FAT or NTFS stick has it) still goes to the opener.
bool EsPrograma(const QFileInfo& info) {
    if (!info.isFile() || !info.isExecutable()) return false;
    QFile archivo(info.absoluteFilePath());
    if (!archivo.open(QIODevice::ReadOnly)) return false;
    const QByteArray cabecera = archivo.read(4);
    return cabecera == QByteArray("\x7f"
                                  "ELF",
                                  4) ||
           cabecera.startsWith("#!");
}

} // namespace

QString CarpetaDeTrabajo(const QString& carpetaTrabajo) {
    if (carpetaTrabajo.compare(QLatin1String("c:\\"), Qt::CaseInsensitive) == 0 ||
        carpetaTrabajo.compare(QLatin1String("c:/"), Qt::CaseInsensitive) == 0)
        return QDir::homePath();
    return carpetaTrabajo;
}

AccionShell DecidirAccionShell(const QString& destino, const QString& carpetaTrabajo) {
    AccionShell accion;
    if (destino.isEmpty()) return accion;

    // A scheme has two or more letters, so a Windows drive ("c:") is never taken for one.
    static const QRegularExpression conEsquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (!destino.startsWith(QLatin1Char('/')) && conEsquema.match(destino).hasMatch()) {
        // Strict first, so that the percent-encoding of a mailto link reaches the mail program
        // exactly as it was built; tolerant only for addresses with a stray character.
        QUrl url(destino, QUrl::StrictMode);
        if (!url.isValid()) url = QUrl(destino, QUrl::TolerantMode);
        if (url.isValid() && EsquemaAdmitido(url.scheme().toLower())) {
            accion.tipo = AccionShell::Abrir;
            accion.url = url;
        }
        return accion;
    }

    const QFileInfo info(destino);
    // The Windows shell opens a bare "www." address in the browser, as it does a web link.
    if (!info.exists() && destino.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        const QUrl url(QStringLiteral("http://") + destino, QUrl::StrictMode);
        if (url.isValid()) {
            accion.tipo = AccionShell::Abrir;
            accion.url = url;
        }
        return accion;
    }
    if (!info.exists()) return accion;
    if (EsPrograma(info)) {
        accion.tipo = AccionShell::Programa;
        accion.programa = info.absoluteFilePath();
        accion.carpeta = CarpetaDeTrabajo(carpetaTrabajo);
        return accion;
    }
    accion.tipo = AccionShell::Abrir;
    accion.url = QUrl::fromLocalFile(info.absoluteFilePath());
    return accion;
}

bool EjecutarAccionShell(const AccionShell& accion) {
    switch (accion.tipo) {
    case AccionShell::Programa:
        // The program itself, with no arguments and no shell between: a path with spaces or
        // shell characters reaches execve as one word.
        return QProcess::startDetached(accion.programa, {}, accion.carpeta);
    case AccionShell::Abrir:
        return QDesktopServices::openUrl(accion.url);
    case AccionShell::Ninguna:
        break;
    }
    return false;
}
