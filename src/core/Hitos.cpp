/*
 * Finds and words days-lived milestones, the multiples of kPasoHito days since birth. ProximoHito
 * rounds the days lived up to the next multiple for the shown person's line, which
 * LineaProximoHito words. ArmarLineasHitos and HitoHoyDe scan the agenda rows with the same
 * multiple test, HitoDeVividos, that HitoEnFecha applies to one day. Days lived are whole-day
 * differences between dates (RestarFechas), or between day numbers in the scan.
 */
#include "core/Hitos.h"

#include "core/OrdenNombres.h"

namespace {

QString DiasConPuntos(qint64 dias) {
    return ConPuntos(dias, 2) + QString::fromUtf8(" d\xc3\xad"
                                                  "as");
}

QString Marca(qint64 hito) {
    return QStringLiteral(" (") + DiasConPuntos(hito) + QLatin1Char(')');
}

// The days lived, when they are a milestone; 0 otherwise.
qint64 HitoDeVividos(qint64 vividos) {
    // Day 0 (the birth itself) and negative counts (a day before birth) are never milestones, so
    // the later-born check needs no branch of its own.
    return (vividos > 0 && vividos % kPasoHito == 0) ? vividos : 0;
}

} // namespace

std::optional<Hito> ProximoHito(const QString& fechaNac, const Hoy& hoy) {
    const auto nacimiento = FechaNacimiento(fechaNac);
    if (!nacimiento || *nacimiento > hoy.fecha) return std::nullopt;
    const qint64 vividos = RestarFechas(hoy.fecha, *nacimiento);
    // Rounds down, then moves up when that falls short or is the birth day: 14920 lived gives
    // 14000, then 15000 with 80 to go; 15000 lived stays 15000 with 0 to go; 0 lived becomes 1000.
    qint64 hito = (vividos / kPasoHito) * kPasoHito;
    if (hito < vividos || hito == 0) hito += kPasoHito;
    return Hito{hito, SumarDias(*nacimiento, hito), hito - vividos};
}

qint64 HitoEnFecha(const QString& fechaNac, const QDate& dia) {
    const auto nacimiento = FechaNacimiento(fechaNac);
    return nacimiento ? HitoEnFecha(*nacimiento, dia) : 0;
}

qint64 HitoEnFecha(const QDate& nacimiento, const QDate& dia) {
    if (!nacimiento.isValid()) return 0;
    return HitoDeVividos(RestarFechas(dia, nacimiento));
}

QString LineaProximoHito(const Hito& hito) {
    // On the day itself the line drops the date and the wait.
    if (hito.faltan == 0)
        return QString::fromUtf8("\xc2\xa1Hoy cumple ") + DiasConPuntos(hito.dias) + QLatin1Char('!');
    const QString plazo = hito.faltan == 1 ? QString::fromUtf8("ma\xc3\xb1"
                                                               "ana")
                                           : QStringLiteral("dentro de ") + ConPuntos(hito.faltan, 2) +
                                                 QString::fromUtf8(" d\xc3\xad"
                                                                   "as");
    return QString::fromUtf8("Pr\xc3\xb3ximo hito: ") + DiasConPuntos(hito.dias) + QStringLiteral(" el ") +
           FechaLarga(hito.fecha) + QStringLiteral(", ") + plazo;
}

QStringList ArmarLineasHitos(const std::vector<Contacto>& filas, const Hoy& hoy, int diasAviso,
                             const QString& textoDias) {
    QStringList lineas;
    const bool conAviso = diasAviso > 0;
    // The warning day's number is worked out even with no warning; it is only read when conAviso
    // holds.
    const qint64 diaHoy = hoy.fecha.toJulianDay(), diaAviso = SumarDias(hoy.fecha, diasAviso).toJulianDay();
    // Each birth date is read once for both days, as a day number: this runs on every row of the
    // agenda at start.
    for (std::size_t i = 1; i < filas.size(); ++i) {
        const Contacto& c = filas[i];
        const auto nacimiento = DiaJulianoNacimiento(c.fechaNac);
        if (!nacimiento) continue;
        // Day numbers subtract exactly as RestarFechas would: born on day N, today N+15000 gives a
        // "today" line ending " (15.000 días)".
        if (const qint64 h = HitoDeVividos(diaHoy - *nacimiento)) lineas << LineaHoy(c.nombre) + Marca(h);
        if (conAviso)
            if (const qint64 h = HitoDeVividos(diaAviso - *nacimiento)) lineas << LineaAviso(textoDias, c.nombre) + Marca(h);
    }
    OrdenarLineas(lineas);
    return lineas;
}

bool HitoHoyDe(const std::vector<Contacto>& filas, const QString& predeterminado, const Hoy& hoy) {
    const QString buscado = predeterminado.toUpper();
    // The first row with that name in capitals and a milestone today answers; later namesakes are
    // not looked at.
    for (std::size_t i = 1; i < filas.size(); ++i)
        if (filas[i].nombre.toUpper() == buscado && HitoEnFecha(filas[i].fechaNac, hoy.fecha) != 0)
            return true;
    return false;
}
