#pragma once

#include "core/Agenda.h"
#include "core/Fechas.h"

#include <QDate>
#include <QString>

#include <optional>

// The rules of the date calculator and its date picker, without widgets.

inline const QString kSeleccioneNombre = QStringLiteral("Seleccione un nombre...");
inline const QString kEnEsperaCalcular = QStringLiteral("En espera para calcular...");
inline const QString kSeleccioneFecha = QStringLiteral("Seleccione la fecha");
inline constexpr int kAnnosCalendario = 50; // the picker offers today's year to 50 years later
inline constexpr int kMaxCifrasDias = 5;

// The first row, from 1 on, whose name equals `nombre` exactly; 0 when none does.
int FilaDeNombre(const EstadoAgenda& agenda, const QString& nombre);

// The days a person born on `nacimiento` has lived today, as the days box shows them. A birth
// date after today (only a hand-edited agenda holds one) shows 0 rather than a minus sign the
// box could never hold.
QString DiasVividosTexto(const QDate& nacimiento, const Hoy& hoy);

// The date on which `dias` days (0 to 99 999) have passed since `nacimiento`.
QDate FechaCalculada(const QDate& nacimiento, int dias);

// The long date on two lines, broken after its first comma ("sábado," / " 12 de ..."); a long
// date without a comma gives an empty first line.
QString FechaEnDosLineas(const QDate& fecha);

// The picker shows DiasDelMes (core/Fechas.h) day buttons for a month of a year.

// The picker's date for year, month and day. A day the month lacks (31 April, 29 February
// 2100) rolls into the next month instead of giving no date.
QDate FechaDelCalendario(int anho, int mes, int dia);

// Days from today to `fecha` on five digits with a point after the second: 00.123, 12.345.
QString DiasHastaTexto(qint64 dias);

enum class ReparoFecha { Ninguno, Pasada, FueraDeRango };
// Whether a computed date may go into the picker, whose last year is `ultimoAnho`.
ReparoFecha ReparoParaCalendario(const QDate& fecha, const Hoy& hoy, int ultimoAnho);

QString MensajeFechaPasada(const Hoy& hoy);
QString MensajeFueraDeRango(int ultimoAnho);

// What a key typed into the days box does. Only digits and Backspace get in; a full box takes
// another digit only when all of it is selected, which empties it first.
enum class AccionTecla { Soltar, Pasar, VaciarYPasar };
AccionTecla ReglaTeclaDias(QChar caracter, int largoTexto, int largoSeleccion);
inline constexpr QChar kRetroceso = QChar(0x08);
