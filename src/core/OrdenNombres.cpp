#include "core/OrdenNombres.h"

#include <QLocale>

#include <algorithm>
#include <array>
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

// Most names hold only letters of the Spanish alphabet, spaces, digits and ASCII punctuation. For
// those the collation above reduces to a key we can build in a few nanoseconds: the primary
// weights (space, then punctuation in the collation's own order, then digits, then letters with
// "ñ" after "n", case and accents ignored), then the accents (none, acute, diaeresis), compared
// byte by byte. A whole agenda sorts several times faster
// this way than through the collator's own keys; a name with any other character sends the whole
// sort through the collator.
namespace {

// Primary weight and accent of each Latin-1 character the quick key knows; primary 0: unknown.
struct Peso {
    char primario = 0;
    char acento = 1;
};

std::array<Peso, 256> TablaPesos() {
    std::array<Peso, 256> tabla{};
    char primario = 1;
    tabla[u' '] = {primario++, 1};
    // Punctuation and symbols weigh each its own, below the digits, in this order.
    for (const char c : std::string_view("_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$"))
        tabla[std::size_t(c)] = {primario++, 1};
    for (char16_t c = u'0'; c <= u'9'; ++c) tabla[c] = {primario++, 1};
    const char letras = primario;
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        // Letters in order with "ñ" between "n" and "o".
        const char letra = char(c <= u'n' ? letras + (c - u'a') : letras + 15 + (c - u'o'));
        tabla[c] = {letra, 1};
        tabla[c - u'a' + u'A'] = {letra, 1};
    }
    tabla[0xF1] = tabla[0xD1] = {char(letras + 14), 1}; // ñ Ñ
    const std::pair<char16_t, char16_t> agudas[] = {{u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'}, {u'ó', u'o'}, {u'ú', u'u'},
                                                    {u'Á', u'a'}, {u'É', u'e'}, {u'Í', u'i'}, {u'Ó', u'o'}, {u'Ú', u'u'}};
    for (const auto& [letra, base] : agudas) tabla[letra] = {tabla[base].primario, 2};
    tabla[u'ü'] = tabla[u'Ü'] = {tabla[u'u'].primario, 3};
    return tabla;
}

} // namespace

bool ClaveRapida(QStringView nombre, std::string& clave) {
    static const std::array<Peso, 256> pesos = TablaPesos();
    const std::size_t inicio = clave.size();
    const std::size_t largo = std::size_t(nombre.size());
    clave.resize(inicio + 2 * largo + 1);
    char* primarios = clave.data() + inicio;
    char* acentos = primarios + largo + 1;
    primarios[largo] = 0;
    const char16_t* letras = nombre.utf16();
    for (std::size_t k = 0; k < largo; ++k) {
        const char16_t c = letras[k];
        const Peso peso = c < 256 ? pesos[c] : Peso{};
        if (peso.primario == 0) {
            clave.resize(inicio);
            return false;
        }
        primarios[k] = peso.primario;
        acentos[k] = peso.acento;
    }
    return true;
}

namespace {

// The quick keys of several texts in one block, so that a whole agenda costs one allocation.
class ClavesRapidas {
  public:
    explicit ClavesRapidas(std::size_t cuantas) { limites_.reserve(cuantas + 1); }
    // False, and the block left unusable, when the text holds a character the keys do not know.
    bool Anhadir(QStringView texto) {
        if (!ClaveRapida(texto, bloque_)) return false;
        limites_.push_back(bloque_.size());
        return true;
    }
    // The key of the i-th text added, from 0.
    std::string_view clave(std::size_t i) const {
        return std::string_view(bloque_).substr(limites_[i], limites_[i + 1] - limites_[i]);
    }

  private:
    std::string bloque_;
    std::vector<std::size_t> limites_{0};
};

} // namespace

std::vector<int> PermutacionPorNombre(const std::vector<Contacto>& filas) {
    const int total = int(filas.size()) - 1;
    std::vector<int> permutacion(std::size_t(qMax(total, 0)));
    std::iota(permutacion.begin(), permutacion.end(), 1);

    ClavesRapidas rapidas(permutacion.size());
    bool todasRapidas = true;
    for (int i = 1; i <= total && todasRapidas; ++i) todasRapidas = rapidas.Anhadir(filas[std::size_t(i)].nombre);
    if (todasRapidas) {
        const auto clave = [&](int fila) { return rapidas.clave(std::size_t(fila - 1)); };
        // The first sixteen bytes of each key as two numbers decide most comparisons without
        // touching the keys; the row number keeps equal names in their order, as a stable sort.
        struct Entrada {
            quint64 prefijo;
            quint64 siguientes;
            int fila;
        };
        const auto bytes = [](std::string_view k, std::size_t desde) {
            quint64 n = 0;
            for (std::size_t b = desde; b < desde + 8; ++b)
                n = (n << 8) | (b < k.size() ? quint64(static_cast<unsigned char>(k[b])) : 0u);
            return n;
        };
        std::vector<Entrada> entradas(permutacion.size());
        for (int fila = 1; fila <= total; ++fila) {
            const std::string_view k = clave(fila);
            entradas[std::size_t(fila - 1)] = {bytes(k, 0), bytes(k, 8), fila};
        }
        std::sort(entradas.begin(), entradas.end(), [&](const Entrada& a, const Entrada& b) {
            if (a.prefijo != b.prefijo) return a.prefijo < b.prefijo;
            if (a.siguientes != b.siguientes) return a.siguientes < b.siguientes;
            const int orden = clave(a.fila).compare(clave(b.fila));
            return orden != 0 ? orden < 0 : a.fila < b.fila;
        });
        for (std::size_t i = 0; i < entradas.size(); ++i) permutacion[i] = entradas[i].fila;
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

std::vector<std::size_t> OrdenDeLineas(const QStringList& lineas) {
    std::vector<std::size_t> posiciones(std::size_t(lineas.size()));
    std::iota(posiciones.begin(), posiciones.end(), std::size_t(0));
    // The lists' lines ("Hoy: Ana", "3 ds.: Luis (1.000 días)") take the quick keys as names do:
    // the lists are sorted at every start, and the collator's Spanish rules cost milliseconds and
    // megabytes to load.
    ClavesRapidas claves(std::size_t(lineas.size()));
    for (const QString& linea : lineas) {
        if (!claves.Anhadir(linea)) {
            std::stable_sort(posiciones.begin(), posiciones.end(), [&](std::size_t a, std::size_t b) {
                return orden().antes(lineas[qsizetype(a)], lineas[qsizetype(b)]);
            });
            return posiciones;
        }
    }
    std::stable_sort(posiciones.begin(), posiciones.end(),
                     [&](std::size_t a, std::size_t b) { return claves.clave(a) < claves.clave(b); });
    return posiciones;
}

void OrdenarLineas(QStringList& lineas) {
    const std::vector<std::size_t> posiciones = OrdenDeLineas(lineas);
    QStringList ordenadas;
    ordenadas.reserve(lineas.size());
    for (const std::size_t i : posiciones) ordenadas.push_back(std::move(lineas[qsizetype(i)]));
    lineas = std::move(ordenadas);
}

// Without regard to case, and without the blanks a hand-edited file leaves around a name or
// doubles between its words: the reader of contact files makes them single, and two names that
// differ only there would look the same in every list of the programs.
QString ClaveNombreAgenda(const QString& nombre) {
    // Most names have their blanks in order already, and simplifying would copy each of them:
    // this runs for every name of a full agenda and of the file.
    bool enOrden = true;
    for (qsizetype i = 0; i < nombre.size() && enOrden; ++i) {
        const QChar c = nombre[i];
        if (!c.isSpace()) continue;
        enOrden = c == QLatin1Char(' ') && i > 0 && i + 1 < nombre.size() && !nombre[i - 1].isSpace();
    }
    return (enOrden ? nombre : nombre.simplified()).toUpper();
}
