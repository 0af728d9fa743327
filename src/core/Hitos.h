#pragma once

#include "core/Agenda.h"
#include "core/Fechas.h"
#include "core/Recordatorio.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Days-lived milestones: every multiple of 1.000 days lived is a day worth celebrating.
inline constexpr qint64 kPasoHito = 1000;

struct Hito {
    qint64 dias = 0;   // the milestone, 15000
    QDate fecha;       // the day it is reached
    qint64 faltan = 0; // days from today; 0 on the day itself
};

// The shown person's next milestone, today's included. Someone born today reaches 1.000 days
// first: the day of birth is no milestone. Nothing for a birth date that cannot be read or lies
// after today.
std::optional<Hito> ProximoHito(const QString& fechaNac, const Hoy& hoy);

// The milestone reached exactly on `dia` (15000), or 0 when that day is none.
qint64 HitoEnFecha(const QString& fechaNac, const QDate& dia);
// The same from the birth date read already (FechaNacimiento; invalid when it gave none).
qint64 HitoEnFecha(const QDate& nacimiento, const QDate& dia);

// The line under the days-lived digits: "Próximo hito: 15.000 días el martes, 3 de marzo de
// 2027, dentro de 80 días", or "¡Hoy cumple 15.000 días!" on the day itself.
QString LineaProximoHito(const Hito& hito);

// The milestones list: "Hoy: Ana (15.000 días)" and, when `diasAviso` > 0, the warning day's
// line with the days as the user wrote them, "7 ds.: Ana (15.000 días)"; in the order of a
// sorted list box. Kept apart from the birthday and saint's-day lists, which stay as they are.
QStringList ArmarLineasHitos(const std::vector<Contacto>& filas, const Hoy& hoy, int diasAviso = 0,
                             const QString& textoDias = {});

// Whether the default person reaches a milestone today (names compared in capitals).
bool HitoHoyDe(const std::vector<Contacto>& filas, const QString& predeterminado, const Hoy& hoy);
