/*
 * Gives each test its own temporary folder (dir_) and makes it the home of user configuration. It
 * writes, reads and checks files by names relative to that folder. TextoWindows and RutaDato are
 * free helpers for encoding text and locating test data in the source tree.
 */
#include "CarpetaPrueba.h"

#include "core/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

CarpetaPrueba::CarpetaPrueba() {
    const QString config = dir_.path() + QStringLiteral("/.config");
    QDir().mkpath(config);
    // qputenv changes the environment for the whole test process, so configuration the code under
    // test saves lands inside the temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
}

QString CarpetaPrueba::carpeta() const { return dir_.path() + QLatin1Char('/'); }

void CarpetaPrueba::escribir(const QString& nombre, const QByteArray& bytes) const {
    QFile archivo(ruta(nombre));
    // Creating the parent folder lets names such as "sub/x.ini" be written in one call.
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    // A failed open is ignored, and nothing is written.
    if (archivo.open(QIODevice::WriteOnly)) archivo.write(bytes);
}

QByteArray CarpetaPrueba::leer(const QString& nombre) const {
    QFile archivo(ruta(nombre));
    // A missing file reads as an empty array, the same result as an empty file.
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

bool CarpetaPrueba::existe(const QString& nombre) const { return QFile::exists(ruta(nombre)); }

void CarpetaPrueba::copiarDato(const QString& dato, const QString& nombre) const {
    QFile origen(RutaDato(dato));
    // If the data file is absent, nothing is written.
    if (origen.open(QIODevice::ReadOnly)) escribir(nombre, origen.readAll());
}

QByteArray TextoWindows(const QString& texto) {
    QString crlf = texto;
    // Every \n is replaced, so text that already holds \r\n ends up with \r\r\n.
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Cp1252::codificar(crlf);
}

QString RutaDato(const QString& nombre) {
    return qEnvironmentVariable("QUENDAL_SOURCE_DIR") + QStringLiteral("/tests/data/") + nombre;
}
