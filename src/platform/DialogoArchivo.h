#pragma once

#include "core/ServiciosEscritorio.h"

#include <QStringList>

// The common dialog's filter, "Label|pattern|Label|pattern", as Qt name filters
// "Label (pattern)". Several patterns (";" on Windows) are separated by spaces and "*.*"
// becomes "*", which on Windows matches every file, also those without a dot.
QStringList FiltrosQt(const QString& filtro);

// The extension of a Qt name filter's first pattern ("CSV (*.csv)" gives "csv"); empty for "*".
QString ExtensionDeFiltro(const QString& filtroQt);

// Qt's own dialog (never the desktop's), so it looks and behaves the same everywhere; an empty
// answer means cancelled. A save dialog hands back an existing file without asking.
QString MostrarDialogoArchivo(const PeticionDialogoArchivo& peticion);
