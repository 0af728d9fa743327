#pragma once

#include "core/Agenda.h"

#include <QString>
#include <QStringList>

// The contact search of the utilities window, without widgets.

// Capitals letter by letter: each letter keeps its place, so "ß" stays "ß".
QString EnMayusculas(QStringView texto);

// Names of rows 1 to the count, in agenda order, that contain `texto` when both are in capitals.
// Blanks count like any other character: "ana m" finds only names holding that blank.
QStringList BuscarNombres(const EstadoAgenda& agenda, const QString& texto);

enum class ResultadoBusqueda { SinCoincidencias, Una, Varias };
ResultadoBusqueda ClasificarBusqueda(const QStringList& coincidencias);

// The state line of the search panel ("\n" between its lines, as a label shows them).
inline const QString kEnEspera = QStringLiteral("> En espera...");
inline const QString kNoEncontrado = QStringLiteral("No se encontr\u00f3 el\nnombre en la agenda.");
inline const QString kSeleccioneEnLista = QStringLiteral("Seleccione el nombre\nque busca en la lista.");
