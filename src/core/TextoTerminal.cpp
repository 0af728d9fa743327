/*
 * Prepares the programs' terminal output. ParaTerminal turns CR LF and lone CR into LF, splits the
 * text into lines and passes each line to PartirLinea, which wraps it at blanks. The other two
 * functions share no state with these.
 */
#include "core/TextoTerminal.h"

#include <QStringList>

namespace {

// Example with 80 columns and 4 leading blanks: each cut takes the last blank at or before index
// 80, and later parts start with the same 4 blanks. An indent of 40 or more gives continuation
// lines with no indent.
QString PartirLinea(const QString& linea, int columnas) {
    if (linea.size() <= columnas) return linea;
    qsizetype sangria = 0;
    while (sangria < linea.size() && linea[sangria] == QLatin1Char(' ')) ++sangria;
    // A deep indent would leave no room: continuation lines then start at the margin.
    const QString margen(sangria < columnas / 2 ? sangria : 0, QLatin1Char(' '));
    QStringList partes;
    QString resto = linea;
    while (resto.size() > columnas) {
        qsizetype corte = resto.lastIndexOf(QLatin1Char(' '), columnas);
        // A word with no blank before it past the margin runs beyond the column. If there is no
        // blank after it either, the rest of the line stays whole.
        if (corte <= margen.size()) corte = resto.indexOf(QLatin1Char(' '), columnas); // one long word
        if (corte < 0) break;
        partes << resto.left(corte);
        resto = margen + resto.mid(corte + 1).trimmed();
    }
    partes << resto;
    return partes.join(QLatin1Char('\n'));
}

} // namespace

QString ParaTerminal(const QString& texto, int columnas) {
    QString unido = texto;
    // CR LF is replaced first. Replacing lone CR first would turn each CR LF into two breaks and
    // leave an empty line.
    unido.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unido.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lineas = unido.split(QLatin1Char('\n'));
    for (QString& linea : lineas) linea = PartirLinea(linea, columnas);
    return lineas.join(QLatin1Char('\n'));
}

bool HayEscritorio() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable)) return true;
    return false;
}

QString MensajeOpcionDesconocida(const QString& programa, const QString& opcion) {
    return QStringLiteral("%1: no se reconoce la opción «%2».\nUse «%1 --help» para ver las opciones.")
        .arg(programa, opcion);
}
