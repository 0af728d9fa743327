/*
 * Date-calculator rules kept free of widgets: finding an agenda row by name, turning birth dates
 * and day counts into dates and display texts, checking a computed date against the picker's
 * range, and filtering keys typed into the days box.
 */
#include "core/Calculadora.h"

int FilaDeNombre(const EstadoAgenda& agenda, const QString& nombre) {
    // Rows run from 1 to total() inclusive; the first exact match wins, and 0 means no match.
    for (int i = 1; i <= agenda.total(); ++i)
        if (agenda.fila(i).nombre == nombre) return i;
    return 0;
}

QString DiasVividosTexto(const QDate& nacimiento, const Hoy& hoy) {
    return QString::number(qMax<qint64>(0, RestarFechas(hoy.fecha, nacimiento)));
}

QDate FechaCalculada(const QDate& nacimiento, int dias) {
    return SumarDias(nacimiento, dias);
}

QString FechaEnDosLineas(const QDate& fecha) {
    const QString larga = FechaLarga(fecha);
    const qsizetype coma = larga.indexOf(QLatin1Char(','));
    if (coma < 0) return QLatin1Char('\n') + larga;
    return larga.left(coma + 1) + QLatin1Char('\n') + larga.mid(coma + 1);
}

QDate FechaDelCalendario(int anho, int mes, int dia) {
    // Counts forward from the 1st, so an impossible day rolls over: (2025, 4, 31) is 1 April plus
    // 30 days, which is 1 May.
    return QDate(anho, mes, 1).addDays(dia - 1);
}

QString DiasHastaTexto(qint64 dias) {
    QString texto = CincoCifras(dias);
    // The point goes after the second character of CincoCifras's text.
    texto.insert(2, QLatin1Char('.'));
    return texto;
}

ReparoFecha ReparoParaCalendario(const QDate& fecha, const Hoy& hoy, int ultimoAnho) {
    if (fecha < hoy.fecha) return ReparoFecha::Pasada;
    if (fecha.year() > ultimoAnho) return ReparoFecha::FueraDeRango;
    return ReparoFecha::Ninguno;
}

QString MensajeFechaPasada(const Hoy& hoy) {
    return QStringLiteral("No se puede aceptar esa fecha porque\res anterior a la actual (") +
           FechaCorta(hoy.fecha) + QLatin1Char(')');
}

QString MensajeFueraDeRango(int ultimoAnho) {
    return QStringLiteral("No se pueden seleccionar fechas\rque sobrepasen el a\u00f1o ") +
           QString::number(ultimoAnho);
}

AccionTecla ReglaTeclaDias(QChar caracter, int largoTexto, int largoSeleccion) {
    if (caracter == kRetroceso) return AccionTecla::Pasar;
    if (caracter < QLatin1Char('0') || caracter > QLatin1Char('9')) return AccionTecla::Soltar;
    if (largoTexto < kMaxCifrasDias) return AccionTecla::Pasar;
    // With a full box of 5 digits, selecting all 5 empties it first; a partial selection of 3
    // drops the key.
    return largoSeleccion == largoTexto ? AccionTecla::VaciarYPasar : AccionTecla::Soltar;
}
