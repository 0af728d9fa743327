#include "core/OrdenNombres.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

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

std::vector<int> PermutacionPorNombre(const std::vector<Contacto>& filas) {
    const int total = int(filas.size()) - 1;
    std::vector<QCollatorSortKey> claves;
    claves.reserve(std::size_t(qMax(total, 0)));
    for (int i = 1; i <= total; ++i) claves.push_back(orden().clave(filas[std::size_t(i)].nombre));
    std::vector<int> permutacion(std::size_t(qMax(total, 0)));
    std::iota(permutacion.begin(), permutacion.end(), 1);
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

qsizetype PosicionEnLista(const QStringList& lineas, const QString& nueva) {
    return std::upper_bound(lineas.begin(), lineas.end(), nueva,
                            [](const QString& a, const QString& b) { return orden().antes(a, b); }) -
           lineas.begin();
}
