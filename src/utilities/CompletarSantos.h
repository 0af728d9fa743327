#pragma once

#include "core/Agenda.h"
#include "core/Santoral.h"

#include <vector>

// The saint's days the table can give to contacts that have none, and their filling in. Works
// on Orlenta's own agenda table: the main window saves it once, on its next activation.
struct PropuestaSanto {
    int fila = 0;
    QString nombre;
    SugerenciaSanto sugerencia;
};

// Rows whose saint's day is "------" and whose name the table knows, in agenda order.
std::vector<PropuestaSanto> ProponerSantos(const EstadoAgenda& agenda, const Santoral& santoral);

// Gives each chosen proposal its day ("19 - Marzo"); the rest stay as they are. When anything
// changed, the agenda-changed flag is set and the last edited name is "Ninguno", as after a
// delete in the editor: the main window saves, refills the page and the lists, and shows the
// default person again. Returns how many contacts changed.
int AplicarSantos(EstadoAgenda& agenda, const std::vector<PropuestaSanto>& elegidas);
