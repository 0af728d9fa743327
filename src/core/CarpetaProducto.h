#pragma once

#include "core/ServicioMensajes.h"

#include <QString>

// The data files live in the product folder, and every save writes a temporary file there and
// renames it over the old one: a folder the user cannot write makes every save fail. Orlenta
// says so once, at start, with the folder's path.

// Whether a file can be created (and so renamed over another) in `carpeta`.
bool CarpetaEscribible(const QString& carpeta);

// The notice for a product folder that cannot be written.
PeticionMensaje AvisoCarpetaNoEscribible(const QString& carpeta);

// Shows the notice when `carpeta` cannot be written; returns whether it can.
bool ComprobarCarpetaEscribible(const QString& carpeta, ServicioMensajes& mensajes);
