/*
 * Derives the product's file paths from the executable's folder. Each path is the folder,
 * normalized to end in a slash, followed by a fixed file name.
 */
#include "core/Rutas.h"

#include <QFileInfo>

QString ConSeparador(const QString& carpeta) {
    // A slash is added only when missing: "/opt/x" becomes "/opt/x/", and "/" stays as it is.
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

Rutas FijarRutas(const QString& carpetaEjecutable, bool conAyuda) {
    Rutas rutas;
    rutas.carpeta = ConSeparador(carpetaEjecutable);
    rutas.opciones = rutas.carpeta + QStringLiteral("Orlenta.INI");
    rutas.agenda = rutas.carpeta + QStringLiteral("OrlAge.INI");
    if (conAyuda) rutas.ayuda = rutas.carpeta + QStringLiteral("Ayuda.chm");
    return rutas;
}

QString AyudaParaAbrir(const QString& carpeta) {
    const QString base = ConSeparador(carpeta);
    const QString compilada = base + QStringLiteral("Ayuda.chm");
    // The compiled help is preferred when its file is present; otherwise the HTML page's path is
    // returned without a check.
    if (QFileInfo::exists(compilada)) return compilada;
    return base + QStringLiteral("Ayuda/Ayuda.htm");
}
