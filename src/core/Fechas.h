#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <mutex>
#include <optional>

// Today's date comes in from outside so that every date rule can be tested on any day.
class Reloj {
public:
    virtual ~Reloj() = default;
    virtual QDate hoy() const = 0;
    // The local date and time, for what waits for the next day (Orlenta left open past midnight).
    // A clock that knows only the day stands at its first moment.
    virtual QDateTime ahora() const { return hoy().startOfDay(); }
};

class RelojSistema final : public Reloj {
public:
    QDate hoy() const override { return QDate::currentDate(); }
    QDateTime ahora() const override { return QDateTime::currentDateTime(); }
};

class RelojFijo final : public Reloj {
public:
    explicit RelojFijo(QDate fecha) : fecha_(fecha) {}
    QDate hoy() const override { return fecha_; }

private:
    QDate fecha_;
};

// Today, captured once when a program starts and kept while it runs.
struct Hoy {
    QDate fecha;
    int dia = 0;
    int mes = 0;
    int anho = 0;
};

struct DiaMesAnho {
    int dia = 0;
    int mes = 0;
    int anho = 0;
};

struct DiaMes {
    int dia = 0;
    int mes = 0;
    bool operator==(const DiaMes&) const = default;
};

inline constexpr const char* kMeses[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                           "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
QString NombreMes(int mes); // 1..12

// The leap-year rule of every date check in the programs (pickers, calculator, reminders, day
// numbers): the Gregorian one, divisible by 4 and not by 100 unless also by 400, so 2000 is a
// leap year and 1900 and 2100 are not. Plain arithmetic on the number: the same answer for
// year 1 (a common year) and for years QDate does not hold.
constexpr bool EsBisiesto(int anho) { return (anho % 4 == 0 && anho % 100 != 0) || anho % 400 == 0; }

// The days of a month (1-12) of a year: 31, 30, or for February 29 in a leap year (EsBisiesto)
// and 28 otherwise. What the day buttons of both date pickers offer.
int DiasDelMes(int mes, int anho);
int IndiceMes(const QString& nombre); // exact, with case; 0 when none

Hoy FechaDeHoy(const Reloj& reloj);

// Milliseconds from `ahora` to the first moment of the next day in ahora's own time zone: a
// day of 23 or 25 hours (daylight saving) counts as long as it is, and a next day that does not
// begin at 00:00 (a zone that moves its clocks at midnight) from the moment it begins. Never
// less than 0; 0 for an invalid time.
qint64 MsHastaElDiaSiguiente(const QDateTime& ahora);

// Birth date dd/mm/yyyy: day from characters 1-2, month from 4-5, year from the last four.
// A text that does not give a day 1-31, a month 1-12 and a year 1-9999 (a hand-edited file)
// gives nothing: the callers treat such a contact as having no date.
std::optional<DiaMesAnho> PartesFecha(const QString& texto);
// The birth date as a calendar date; nothing also when the parts form no real day (30/02).
std::optional<QDate> FechaNacimiento(const QString& texto);
// FechaNacimiento's day as its day number (QDate::toJulianDay), without building the date: for
// scans of every row of the agenda.
std::optional<qint64> DiaJulianoNacimiento(const QString& texto);
// Saint's day "dd - Mes": day from characters 1-2, month by its exact Spanish name from
// character 6. "------" and any other malformed text give nothing.
std::optional<DiaMes> PartesOnomastica(const QString& texto);

// Birth dates dd/mm/yyyy of the years 1900 to 2099 and saint's days "dd - Mes" (day 01 to 31,
// the month's name as NombreMes gives it), the forms the programs write, come from small fixed
// sets. Each such text met in an agenda is kept once, for the whole process, and every string of
// it refers to it (QString::fromRawData), as to a string literal: no memory of its own, no count
// shared between rows, nothing ever freed, so no copy outlives it; a change to such a string
// makes it a string of its own. The storage is memory never touched until a text is kept in it.
// Such a string's parts are known from where it points, without reading it (PartesFecha,
// PartesOnomastica).
// The kept string of a value's stored bytes, or a null string when they are not of that form.
// The agenda readers hold CerrojoTextosFijos() while they keep texts: two threads could read
// agendas at once.
QString FechaFija(QByteArrayView bytes);
// The parts of a value's stored bytes in those forms (any year from 1 on), as PartesFecha and
// PartesOnomastica give them; nothing for any other text, which needs their general reading.
std::optional<DiaMesAnho> PartesFechaUsual(QByteArrayView bytes);
std::optional<DiaMes> PartesSantoUsual(QByteArrayView bytes);
QString SantoFijo(QByteArrayView bytes);
std::mutex& CerrojoTextosFijos();

QDate SumarDias(const QDate& fecha, qint64 dias);
qint64 RestarFechas(const QDate& a, const QDate& b); // a - b in days

// Days lived; never negative. A malformed birth date counts as 0 days.
qint64 DiasDesde(const QString& fechaNac, const Hoy& hoy);
inline qint64 HorasVividas(qint64 dias) { return dias * 24; }
inline qint64 MinutosVividos(qint64 dias) { return dias * 24 * 60; }
inline qint64 SegundosVividos(qint64 dias) { return dias * 24 * 3600; }

// How a birthday or saint's day of 29 February is kept in a year without that day (option
// `Bisiesto`).
enum class Bisiesto {
    No,        // not kept that year
    Febrero28, // on 28 February
    Marzo1,    // on 1 March
};

// The day on which a birthday or saint's day of that day and month is kept in `anho`: the same
// day, or for 29 February in a common year the day the rule gives. Nothing when it is not kept
// that year: 29 February under Bisiesto::No, or a day its month never has (a hand-edited
// 31 - Abril), which no reminder ever matched.
std::optional<QDate> DiaDeCelebracion(DiaMes fecha, int anho, Bisiesto regla);
// Whether `dia` is the day on which that day and month is kept in its year: the same answer as
// DiaDeCelebracion, without building a date (Ralvik asks it for every row of the agenda).
bool SeCelebraEl(DiaMes fecha, const QDate& dia, Bisiesto regla);

// Completed years; the new year counts from the day this year's birthday is kept under the
// rule (DiaDeCelebracion), or once the day has passed when it is not kept this year.
int AnhosCumplidos(const DiaMesAnho& nacimiento, const Hoy& hoy, Bisiesto regla = Bisiesto::No);

// Days from today to the next day on which a birthday or saint's day of day/month is kept
// under the rule (DiaDeCelebracion): 0 exactly when the lists hold it today. A 29 February
// under Bisiesto::No is counted to the next real 29 February. A day its month never has (a
// hand-edited 31 - Abril) is counted to that month's last day.
qint64 DiasHasta(int dia, int mes, const Hoy& hoy, Bisiesto regla);

DiaMes DiaAviso(const Hoy& hoy, int dias);
QDate FechaAviso(const Hoy& hoy, int dias); // the warning day with its year

// "." between groups of three digits; pasos = 2 for days, hours and minutes, 3 for seconds.
QString ConPuntos(qint64 numero, int pasos = 2);
// Days lived as five digits with leading zeros; counts beyond five digits show as 99999.
QString CincoCifras(qint64 dias);

// Spanish (Spain) long date, "sábado, 12 de diciembre de 2026", and short date dd/mm/yyyy.
QString FechaLarga(const QDate& fecha);
QString FechaCorta(const QDate& fecha);
