#pragma once

#include "ui/ArteSvg.h"

#include <QCursor>
#include <QIcon>
#include <QString>

// The utilities window's pictures: SVG from the library's resources, drawn at the screen's
// device pixel ratio so they stay sharp at any scale.

// ":/utilidades/<nombre>.svg"
QString RecursoArte(const QString& nombre);
QIcon IconoArte(const QString& nombre);
// The pointer the backup label takes when it shows a path cut short.
QCursor PunteroRutaLarga();
