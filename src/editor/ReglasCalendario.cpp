/*
 * Works out the day counts and stored or shown texts of the birth and saint's-day pickers from the
 * month, the year and the day alone, without any widget.
 */
#include "editor/ReglasCalendario.h"

#include "core/Agenda.h"
#include "core/Fechas.h"

bool EsBisiesto(int anho) {
    return (anho % 4 == 0 && anho % 100 != 0) || anho % 400 == 0;
}

int DiasNacimiento(int mes, int anho) {
    switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return EsBisiesto(anho) ? 29 : 28;
    default:
        return 31;
    }
}

int DiasOnomastica(int mes) {
    // February is caught first, so 2000 only fills the year argument for the other months, whose
    // day count never depends on it.
    return mes == 2 ? 29 : DiasNacimiento(mes, 2000);
}

QString TextoOnomastica(int dia, int mes) {
    if (dia <= 0) return kSinOnomastica;
    return QStringLiteral("%1 - %2").arg(dia, 2, 10, QLatin1Char('0')).arg(NombreMes(mes));
}

QString EtiquetaOnomastica(int dia, int mes) {
    if (dia <= 0) return QStringLiteral("Sin fecha");
    return QString::number(dia) + QStringLiteral(" de ") + NombreMes(mes);
}
