#pragma once

#include "core/ServicioArchivos.h"

#include <QRect>
#include <QSize>
#include <QStringList>

#include <memory>

class QFileDialog;

// The common dialog's filter, "Label|pattern|Label|pattern", as Qt name filters
// "Label (pattern)". Several patterns (";" on Windows) are separated by spaces and "*.*"
// becomes "*", which on Windows matches every file, also those without a dot.
QStringList FiltrosQt(const QString& filtro);

// The extension of a Qt name filter's first pattern ("CSV (*.csv)" gives "csv"); empty for "*".
QString ExtensionDeFiltro(const QString& filtroQt);

// The dialog's size in design pixels: the names, sizes, kinds and dates of a folder side by side
// at the base letter size, on the smallest screen.
inline constexpr QSize kDisenhoDialogoArchivo(800, 480);

// Qt's own dialog set up for the request, sized for a screen whose free area is `disponible`
// (see AjustarDialogoArchivo), not yet shown.
std::unique_ptr<QFileDialog> CrearDialogoArchivo(const PeticionDialogoArchivo& peticion, const QRect& disponible);

// Letters, pictures and size grown with the screen as the product's windows are, and the
// columns of the detail view laid out so that size, kind and date are never cut.
void AjustarDialogoArchivo(QFileDialog& dialogo, const QRect& disponible);

// Qt's own dialog (never the desktop's), so it looks and behaves the same everywhere; an empty
// answer means cancelled. A save dialog hands back an existing file without asking.
QString MostrarDialogoArchivo(const PeticionDialogoArchivo& peticion);
