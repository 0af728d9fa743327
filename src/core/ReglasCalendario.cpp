/*
 * Day counts and texts of a saint's day, which has a day and month but no year.
 */
#include "core/ReglasCalendario.h"

#include "core/Agenda.h"
#include "core/Fechas.h"

int DiasOnomastica(int mes) {
    // Other months have the same length in every year, so the year passed does not change the
    // count.
    return mes == 2 ? 29 : DiasDelMes(mes, 2000);
}

QString TextoOnomastica(int dia, int mes) {
    if (dia <= 0) return kSinOnomastica;
    return QStringLiteral("%1 - %2").arg(dia, 2, 10, QLatin1Char('0')).arg(NombreMes(mes));
}

QString EtiquetaOnomastica(int dia, int mes) {
    if (dia <= 0) return QStringLiteral("Sin fecha");
    return QString::number(dia) + QStringLiteral(" de ") + NombreMes(mes);
}
