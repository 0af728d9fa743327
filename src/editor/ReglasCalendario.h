#pragma once

#include <QString>

// Day rules of the two pickers, kept apart from the widgets.

// Gregorian leap years: divisible by 4, and not by 100 unless also by 400.
bool EsBisiesto(int anho);

// Day buttons a birth month offers: 31, 30, or 28/29 for February of that year.
int DiasNacimiento(int mes, int anho);

// Day buttons a saint's-day month offers: a saint's day has no year, so February keeps day 29.
int DiasOnomastica(int mes);

// The stored saint's day: "dd - Mes" with a leading zero, or "------" when dia is 0 (none).
QString TextoOnomastica(int dia, int mes);

// The saint's-day label: "15 de Marzo", or "Sin fecha" when dia is 0.
QString EtiquetaOnomastica(int dia, int mes);
