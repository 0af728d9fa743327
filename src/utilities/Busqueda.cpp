#include "utilities/Busqueda.h"

#include <QStringView>
#include <QVarLengthArray>

#include <array>

namespace {

// Capitals letter by letter, as Windows makes them for the search: every letter keeps its place
// ("ß" stays "ß" rather than becoming "SS"). The names come from Windows-1252 files, so a table
// of the first 256 code points answers nearly every letter without Unicode look-ups; a full
// agenda is searched in a few milliseconds that way.
const std::array<char16_t, 256>& tablaMayusculas() {
    static const std::array<char16_t, 256> tabla = [] {
        std::array<char16_t, 256> t{};
        for (char32_t c = 0; c < 256; ++c) {
            const char32_t mayuscula = QChar::toUpper(c);
            t[c] = mayuscula <= 0xFFFF ? char16_t(mayuscula) : char16_t(c);
        }
        return t;
    }();
    return tabla;
}

inline char16_t mayuscula(char16_t c, const std::array<char16_t, 256>& tabla) {
    if (c < 256) return tabla[c];
    if (QChar::isSurrogate(c)) return c;
    const char32_t m = QChar::toUpper(char32_t(c));
    return m <= 0xFFFF ? char16_t(m) : c;
}

} // namespace

QString EnMayusculas(QStringView texto) {
    const auto& tabla = tablaMayusculas();
    QString resultado(texto.size(), Qt::Uninitialized);
    char16_t* destino = reinterpret_cast<char16_t*>(resultado.data());
    for (qsizetype i = 0; i < texto.size(); ++i)
        destino[i] = mayuscula(texto[i].unicode(), tabla);
    return resultado;
}

QStringList BuscarNombres(const EstadoAgenda& agenda, const QString& texto) {
    QStringList encontrados;
    const QString buscado = EnMayusculas(texto);
    if (buscado.isEmpty()) return encontrados;
    const auto& tabla = tablaMayusculas();
    QVarLengthArray<char16_t, 128> nombreMayus;
    for (int i = 1; i <= agenda.total(); ++i) {
        const QString& nombre = agenda.fila(i).nombre;
        if (nombre.size() < buscado.size()) continue;
        nombreMayus.resize(nombre.size());
        const char16_t* origen = reinterpret_cast<const char16_t*>(nombre.constData());
        for (qsizetype j = 0; j < nombre.size(); ++j)
            nombreMayus[j] = mayuscula(origen[j], tabla);
        if (QStringView(nombreMayus.constData(), nombreMayus.size()).contains(buscado)) encontrados << nombre;
    }
    return encontrados;
}

ResultadoBusqueda ClasificarBusqueda(const QStringList& coincidencias) {
    if (coincidencias.isEmpty()) return ResultadoBusqueda::SinCoincidencias;
    return coincidencias.size() == 1 ? ResultadoBusqueda::Una : ResultadoBusqueda::Varias;
}
