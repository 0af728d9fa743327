#pragma once

#include <QString>

// Day rules of the two pickers, kept apart from the widgets.

// The day buttons a birth month offers are DiasDelMes (core/Fechas.h) of its year.

// Day buttons a saint's-day month offers: a saint's day has no year, so February keeps day 29.
int DiasOnomastica(int mes);

// The stored saint's day: "dd - Mes" with a leading zero, or "------" when dia is 0 (none).
QString TextoOnomastica(int dia, int mes);

// The saint's-day label: "15 de Marzo", or "Sin fecha" when dia is 0.
QString EtiquetaOnomastica(int dia, int mes);
