#include "utilities/CompletarSantos.h"

std::vector<PropuestaSanto> ProponerSantos(const EstadoAgenda& agenda, const Santoral& santoral) {
    std::vector<PropuestaSanto> propuestas;
    for (int i = 1; i <= agenda.total(); ++i) {
        const Contacto& c = agenda.fila(i);
        if (c.onomastica != kSinOnomastica) continue;
        if (const auto s = santoral.Buscar(c.nombre)) propuestas.push_back({i, c.nombre, *s});
    }
    return propuestas;
}

int AplicarSantos(EstadoAgenda& agenda, const std::vector<PropuestaSanto>& elegidas) {
    int cambiados = 0;
    for (const PropuestaSanto& p : elegidas) {
        // A proposal is only good for the row it was made for: the row must still be that
        // contact and still have no saint's day.
        if (p.fila < 1 || p.fila > agenda.total()) continue;
        Contacto& c = agenda.fila(p.fila);
        if (c.nombre != p.nombre || c.onomastica != kSinOnomastica) continue;
        c.onomastica = TextoSanto(p.sugerencia.dia);
        ++cambiados;
    }
    if (cambiados > 0) {
        agenda.agendaCambiada = true;
        agenda.ultimoEditado = kNinguno;
    }
    return cambiados;
}
