#pragma once

#include "ui/ArteSvg.h"

#include <QCursor>
#include <QIcon>
#include <QString>

class QGridLayout;
class QWidget;

// The utilities window's pictures: SVG from the library's resources, drawn at the screen's
// device pixel ratio so they stay sharp at any scale.

// ":/utilidades/<nombre>.svg"
QString RecursoArte(const QString& nombre);
QIcon IconoArte(const QString& nombre);
// The pointer the backup label takes when it shows a path cut short.
QCursor PunteroRutaLarga();

// A tool's heading: its picture on the left, beside its title with the line under it that says
// what to do; the text takes the width and the picture stays at the top as the text grows.
QGridLayout* CabeceraHerramienta(QWidget* dibujo, QWidget* titulo, QWidget* guia, int separacion);
