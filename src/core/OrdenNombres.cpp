#include "core/OrdenNombres.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

OrdenNombres::OrdenNombres() : collator_(QLocale(QLocale::Spanish, QLocale::Spain)) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(false);
}

namespace {

const OrdenNombres& orden() {
    static const OrdenNombres instancia;
    return instancia;
}

} // namespace

// Most names hold only letters of the Spanish alphabet, spaces and digits. For those the
// collation above reduces to a key we can build in a few nanoseconds: the primary weights (space,
// then digits, then letters with "ñ" after "n", case and accents ignored), then the accents
// (none, acute, diaeresis), compared byte by byte. A whole agenda sorts several times faster
// this way than through the collator's own keys; a name with any other character sends the whole
// sort through the collator.
bool ClaveRapida(QStringView nombre, std::string& clave) {
    const std::size_t inicio = clave.size();
    const std::size_t largo = std::size_t(nombre.size());
    clave.resize(inicio + 2 * largo + 1);
    char* primarios = clave.data() + inicio;
    char* acentos = primarios + largo + 1;
    primarios[largo] = 0;
    std::size_t k = 0;
    for (QChar qc : nombre) {
        char16_t c = qc.unicode();
        char acento = 1;
        switch (c) {
        case u'á': case u'Á': c = u'a'; acento = 2; break;
        case u'é': case u'É': c = u'e'; acento = 2; break;
        case u'í': case u'Í': c = u'i'; acento = 2; break;
        case u'ó': case u'Ó': c = u'o'; acento = 2; break;
        case u'ú': case u'Ú': c = u'u'; acento = 2; break;
        case u'ü': case u'Ü': c = u'u'; acento = 3; break;
        default: break;
        }
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
        char primario;
        if (c == u' ') primario = 1;
        else if (c >= u'0' && c <= u'9') primario = char(2 + (c - u'0'));
        else if (c >= u'a' && c <= u'n') primario = char(12 + (c - u'a'));
        else if (c == u'ñ' || c == u'Ñ') primario = char(12 + 14);
        else if (c >= u'o' && c <= u'z') primario = char(12 + 15 + (c - u'o'));
        else {
            clave.resize(inicio);
            return false;
        }
        primarios[k] = primario;
        acentos[k] = acento;
        ++k;
    }
    return true;
}

std::vector<int> PermutacionPorNombre(const std::vector<Contacto>& filas) {
    const int total = int(filas.size()) - 1;
    std::vector<int> permutacion(std::size_t(qMax(total, 0)));
    std::iota(permutacion.begin(), permutacion.end(), 1);

    // All quick keys in one block, so that a whole agenda costs one allocation.
    std::string bloque;
    std::vector<std::size_t> limites{0};
    limites.reserve(std::size_t(qMax(total, 0)) + 1);
    bool todasRapidas = true;
    for (int i = 1; i <= total && todasRapidas; ++i) {
        todasRapidas = ClaveRapida(filas[std::size_t(i)].nombre, bloque);
        limites.push_back(bloque.size());
    }
    if (todasRapidas) {
        const auto clave = [&](int fila) {
            return std::string_view(bloque).substr(limites[std::size_t(fila - 1)],
                                                   limites[std::size_t(fila)] - limites[std::size_t(fila - 1)]);
        };
        std::stable_sort(permutacion.begin(), permutacion.end(), [&](int a, int b) { return clave(a) < clave(b); });
        return permutacion;
    }

    std::vector<QCollatorSortKey> claves;
    claves.reserve(std::size_t(qMax(total, 0)));
    for (int i = 1; i <= total; ++i) claves.push_back(orden().clave(filas[std::size_t(i)].nombre));
    std::stable_sort(permutacion.begin(), permutacion.end(), [&](int a, int b) {
        return claves[std::size_t(a - 1)].compare(claves[std::size_t(b - 1)]) < 0;
    });
    return permutacion;
}

void OrdenarPorNombre(std::vector<Contacto>& filas) {
    const std::vector<int> permutacion = PermutacionPorNombre(filas);
    std::vector<Contacto> ordenadas(1);
    ordenadas.reserve(filas.size());
    for (int fila : permutacion) ordenadas.push_back(std::move(filas[std::size_t(fila)]));
    filas = std::move(ordenadas);
}

void OrdenarLineas(QStringList& lineas) {
    std::stable_sort(lineas.begin(), lineas.end(),
                     [](const QString& a, const QString& b) { return orden().antes(a, b); });
}
