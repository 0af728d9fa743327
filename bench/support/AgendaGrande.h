#pragma once

#include "core/Agenda.h"

#include <QString>

#include <vector>

// A full agenda of realistic Spanish contacts (unique names, e-mail addresses or "Ninguno",
// saint's days or "------"), the same for a given seed, in random (unsorted) order.
std::vector<Contacto> AgendaGrande(int contactos = kMaxContactos, unsigned semilla = 1);

// Writes it as an agenda file the way the programs write one.
void EscribirAgendaGrande(const QString& ruta, int contactos = kMaxContactos, unsigned semilla = 1);
