/*
 * Reads the saint's-day table from UTF-8 text into a hash keyed by a normalized name. It answers a
 * contact's name with the feast of its longest listed run of leading words. DeTexto parses line by
 * line and collects each bad line as a numbered error instead of stopping; Leer only feeds it a
 * file's contents. ClaveNombre is applied both when filling the table and when searching it, so
 * both sides compare alike.
 */
#include "core/Santoral.h"

#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int kPalabrasMaximas = 4; // "María de los Ángeles", "Juan de la Cruz"

// Indexed by month 1 to 12 with no bounds check; the caller has already checked the month range.
int DiasDelMes(int mes) {
    // A saint's day has no year: February keeps its 29th.
    static constexpr int kDias[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDias[mes - 1];
}

std::optional<int> Numero(const QString& texto) {
    const QString t = texto.trimmed();
    // At most two characters and only ASCII digits, so toInt cannot fail. Signs, inner blanks and
    // "123" are refused, and " 7" gives 7.
    if (t.isEmpty() || t.size() > 2) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toInt();
}

} // namespace

QString ClaveNombre(const QString& nombre) {
    // Form D splits an accented letter into its base letter plus a combining mark, and the mark is
    // skipped below: "José" becomes "jose" and "Ñ" becomes "n".
    const QString descompuesto = nombre.normalized(QString::NormalizationForm_D);
    QString clave;
    clave.reserve(descompuesto.size());
    bool hueco = false;
    for (QChar c : descompuesto) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c.isSpace() || c == QLatin1Char('-')) {
            // A run of blanks or hyphens becomes one pending space, written only before the next
            // letter and never at the start or end: " Juan--Pablo " gives "juan pablo".
            hueco = !clave.isEmpty();
            continue;
        }
        if (hueco) clave += QLatin1Char(' ');
        hueco = false;
        clave += c.toLower();
    }
    return clave;
}

QString TextoSanto(DiaMes dia) {
    return QStringLiteral("%1 - %2").arg(dia.dia, 2, 10, QLatin1Char('0')).arg(NombreMes(dia.mes));
}

QString TextoSugerencia(const SugerenciaSanto& sugerencia) {
    return TextoSanto(sugerencia.dia) + QStringLiteral(" (") + sugerencia.nombre + QLatin1Char(')');
}

Santoral Santoral::Leer(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    return DeTexto(QString::fromUtf8(archivo.readAll()));
}

Santoral Santoral::DeTexto(const QString& texto) {
    Santoral santoral;
    // Splitting on \r?\n accepts both CR LF and LF line ends; i + 1 numbers the lines from 1 in
    // the errors.
    const QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (int i = 0; i < lineas.size(); ++i) {
        const QString linea = lineas[i].trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#'))) continue;
        const auto error = [&](const QString& motivo) {
            santoral.errores_ << QStringLiteral("l\u00ednea %1: %2 (%3)").arg(i + 1).arg(motivo, linea);
        };
        // A missing field, or an extra ";" inside the name, makes the count differ from 3.
        const QStringList partes = linea.split(QLatin1Char(';'));
        if (partes.size() != 3) {
            error(QStringLiteral("se esperaba Nombre;dd;mm"));
            continue;
        }
        const QString nombre = partes[0].trimmed();
        const auto dia = Numero(partes[1]);
        const auto mes = Numero(partes[2]);
        // The || chain short-circuits, so DiasDelMes is reached only with a month already known to
        // lie in 1 to 12.
        if (nombre.isEmpty() || !dia || !mes || *mes < 1 || *mes > 12 || *dia < 1 ||
            *dia > DiasDelMes(*mes)) {
            error(QStringLiteral("nombre o fecha no v\u00e1lidos"));
            continue;
        }
        const QString clave = ClaveNombre(nombre);
        const SugerenciaSanto nueva{DiaMes{*dia, *mes}, nombre};
        // Keys collide when two spellings differ only in case, accents or spacing. A repeat with
        // the same day is accepted silently.
        const auto existente = santoral.dias_.constFind(clave);
        if (existente == santoral.dias_.cend()) {
            santoral.dias_.insert(clave, nueva);
        } else if (!(existente->dia == nueva.dia)) {
            // The same name twice with two days: the first stays, and the table is reported.
            error(QStringLiteral("el nombre ya tiene otro d\u00eda"));
        }
    }
    return santoral;
}

std::optional<SugerenciaSanto> Santoral::Buscar(const QString& nombreContacto) const {
    // SkipEmptyParts makes an empty or blank name give no words, so the loop never runs and
    // nothing is found.
    const QStringList palabras = ClaveNombre(nombreContacto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Longest prefix first, capped at kPalabrasMaximas words. "Juan de la Cruz Pérez" tries "juan
    // de la cruz", then "juan de la", then "juan de", then "juan".
    for (qsizetype n = std::min<qsizetype>(palabras.size(), kPalabrasMaximas); n >= 1; --n) {
        const auto encontrado = dias_.constFind(palabras.first(n).join(QLatin1Char(' ')));
        if (encontrado != dias_.cend()) return *encontrado;
    }
    return std::nullopt;
}
