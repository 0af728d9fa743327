#pragma once

#include "core/Agenda.h"
#include "core/Fechas.h"
#include "core/Rutas.h"

#include <QString>

// Orlenta's program-wide state: what its windows hand to each other. Owned by the program and
// given to each window, instead of living in globals.
struct EstadoOrlenta {
    Rutas rutas;
    Hoy hoy;
    EstadoAgenda agenda;
    bool sonido = true;      // the sound option: cues sound while it is on
    Bisiesto bisiesto = Bisiesto::No; // the stored rule for 29 February in common years
    QDate primerAtrasado;    // the first day missed that Ralvik caught up on today; invalid: none
    bool recargar = false;   // the utilities window replaced the agenda file
    QString nombreBuscado;   // the utilities search's result; empty when there is none
};
