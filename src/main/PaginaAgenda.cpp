/*
 * Computes the eight-row page over the agenda's 1-based rows. inicio_ is the agenda row shown at
 * page row 0. Bajar and Subir move it one step within puedeBajar and puedeSubir, and TraerALaVista
 * jumps it. Contenido turns a page row into display text.
 */
#include "main/PaginaAgenda.h"

#include "core/Recordatorio.h"

#include <algorithm>

int PaginaAgenda::visibles() const {
    // Example: 10 contacts from row 5 give 10 - 5 + 1 = 6 rows; an empty agenda gives 0.
    return std::clamp(agenda_.total() - inicio_ + 1, 0, kFilas);
}

bool PaginaAgenda::Bajar() {
    if (!puedeBajar()) return false;
    ++inicio_;
    return true;
}

bool PaginaAgenda::Subir() {
    if (!puedeSubir()) return false;
    --inicio_;
    return true;
}

int PaginaAgenda::TraerALaVista(const QString& nombre, bool* desplazada) {
    if (desplazada) *desplazada = false;
    int fila = 0;
    for (int i = 1; i <= agenda_.total(); ++i)
        if (agenda_.fila(i).nombre == nombre) {
            fila = i;
            break;
        }
    if (fila == 0) return -1;
    // Scrolling row by row only ever goes down, so a name above the page is shown where it is
    // not reachable: the page stays (it cannot happen after a refill, which starts at row 1).
    if (fila < inicio_) return -1;
    if (fila > inicio_ + kFilas - 1) {
        // Puts the row on the last page line: row 12 from start 1 moves the start to 5 and returns
        // 7.
        inicio_ = fila - (kFilas - 1);
        if (desplazada) *desplazada = true;
    }
    return fila - inicio_;
}

int PaginaAgenda::FilaAgenda(int k) const {
    if (k < 0 || k >= visibles()) return 0;
    return inicio_ + k;
}

QString TextoDiasHasta(const QString& texto, bool esCumpleanhos, const Hoy& hoy, Bisiesto regla) {
    const auto diaMes = DiaMesDe(texto, esCumpleanhos ? TipoFecha::Cumpleanhos : TipoFecha::Santo);
    if (!diaMes) return texto;
    return QString::number(DiasHasta(diaMes->dia, diaMes->mes, hoy, regla));
}

PaginaAgenda::Fila PaginaAgenda::Contenido(int k) const {
    Fila f;
    if (agenda_.total() == 0) {
        // With no contacts, only page row 0 shows a note; every other row stays blank.
        if (k == 0) f.nombre = QString::fromUtf8("Agenda vacía.");
        return f;
    }
    const int fila = FilaAgenda(k);
    if (fila == 0) return f;
    const Contacto& c = agenda_.fila(fila);
    f.num = QString::number(fila);
    f.nombre = c.nombre;
    f.fnac = faltan_ ? TextoDiasHasta(c.fechaNac, true, hoy_, bisiesto_) : c.fechaNac;
    f.fono = (faltan_ && c.onomastica != kSinOnomastica)
                 ? TextoDiasHasta(c.onomastica, false, hoy_, bisiesto_)
                 : c.onomastica;
    // The days-lived column is filled in both modes.
    f.dv = ConPuntos(DiasDesde(c.fechaNac, hoy_), 2);
    return f;
}
