#include "utilities/Busqueda.h"

QStringList BuscarNombres(const EstadoAgenda& agenda, const QString& texto) {
    QStringList encontrados;
    const QString buscado = texto.toUpper();
    if (buscado.isEmpty()) return encontrados;
    // The rule compares capitals, not a case-folded match: the two differ for a few letters
    // (the sharp s among them), and the product has always compared capitals.
    for (int i = 1; i <= agenda.total(); ++i) {
        const QString& nombre = agenda.fila(i).nombre;
        if (nombre.toUpper().contains(buscado)) encontrados << nombre;
    }
    return encontrados;
}

ResultadoBusqueda ClasificarBusqueda(const QStringList& coincidencias) {
    if (coincidencias.isEmpty()) return ResultadoBusqueda::SinCoincidencias;
    return coincidencias.size() == 1 ? ResultadoBusqueda::Una : ResultadoBusqueda::Varias;
}
