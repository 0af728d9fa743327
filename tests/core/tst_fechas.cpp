/*
 * Table-driven tests of the date helpers: leap years and month lengths, time lived, ages and days
 * to the next celebration under each rule for 29 February, and the warning day. They also cover
 * number grouping and five-digit counts, reading birth-date and saint's-day texts, long and short
 * date forms, the admitted range for a birth date, and the wait until the next local midnight.
 * Every "today" comes from FechaDeHoy over a RelojFijo, so results never depend on the real date.
 * Several tests sweep whole ranges of days and use QDate as the reference.
 */
#include "core/Fechas.h"
#include "core/ReglasContacto.h"

#include <QTimeZone>
#include <QtTest>

#include <tuple>

class TstFechas : public QObject {
    Q_OBJECT

private slots:
    void esBisiesto_data();
    void esBisiesto();
    void esBisiestoComoElCalendario();
    void diasDelMes_data();
    void diasDelMes();
    void diasVividos_data();
    void diasVividos();
    void horasMinutosSegundos();
    void anhosCumplidos_data();
    void anhosCumplidos();
    void diasHasta_data();
    void diasHasta();
    void diaAviso_data();
    void diaAviso();
    void diaDeCelebracion_data();
    void diaDeCelebracion();
    void seCelebraElCoincideConElDia();
    void anhosSegunBisiesto_data();
    void anhosSegunBisiesto();
    void diasHastaSegunBisiesto_data();
    void diasHastaSegunBisiesto();
    void conPuntos_data();
    void conPuntos();
    void cincoCifras_data();
    void cincoCifras();
    void textosDeFecha_data();
    void textosDeFecha();
    void diaJulianoComoLaFecha();
    void textosFijosComoSusLetras();
    void fechaLarga();
    void fechaDeNacimientoAdmitida_data();
    void fechaDeNacimientoAdmitida();
    void msHastaElDiaSiguiente_data();
    void msHastaElDiaSiguiente();
};

void TstFechas::esBisiesto_data() {
    QTest::addColumn<int>("anho");
    QTest::addColumn<bool>("bisiesto");
    QTest::newRow("1900, secular") << 1900 << false;
    QTest::newRow("2000, divisible por 400") << 2000 << true;
    QTest::newRow("2024") << 2024 << true;
    QTest::newRow("2026") << 2026 << false;
    QTest::newRow("2100, secular") << 2100 << false;
    QTest::newRow("año 1") << 1 << false;
    QTest::newRow("año 4") << 4 << true;
    QTest::newRow("año 100") << 100 << false;
    QTest::newRow("año 400") << 400 << true;
    QTest::newRow("9999") << 9999 << false;
    // Beyond four-digit years the Gregorian cycle still holds: 10000 is divisible by 400, while
    // 12100 is divisible by 100 but not by 400.
    QTest::newRow("10000, fuera de las fechas de cuatro cifras") << 10000 << true;
    QTest::newRow("12100") << 12100 << false;
}

void TstFechas::esBisiesto() {
    QFETCH(int, anho);
    QFETCH(bool, bisiesto);
    QCOMPARE(EsBisiesto(anho), bisiesto);
    // February's length must follow the same rule in every row.
    QCOMPARE(DiasDelMes(2, anho), bisiesto ? 29 : 28);
}

// Every year a date text can hold: the rule and QDate's calendar agree.
void TstFechas::esBisiestoComoElCalendario() {
    for (int anho = 1; anho <= 9999; ++anho)
        if (EsBisiesto(anho) != QDate::isLeapYear(anho))
            QFAIL(qPrintable(QStringLiteral("año %1").arg(anho)));
}

// The day buttons of both date pickers: the birth-date picker of the editor (years from 1900)
// and the calculator's picker (today's year to 50 years later).
void TstFechas::diasDelMes_data() {
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("anho");
    QTest::addColumn<int>("dias");
    QTest::newRow("febrero 1900") << 2 << 1900 << 28;
    QTest::newRow("febrero 1999") << 2 << 1999 << 28;
    QTest::newRow("febrero 2000") << 2 << 2000 << 29;
    QTest::newRow("febrero 2004") << 2 << 2004 << 29;
    QTest::newRow("abril 2004") << 4 << 2004 << 30;
    QTest::newRow("diciembre 2004") << 12 << 2004 << 31;
    QTest::newRow("enero") << 1 << 2027 << 31;
    QTest::newRow("abril") << 4 << 2027 << 30;
    QTest::newRow("septiembre") << 9 << 2027 << 30;
    QTest::newRow("noviembre") << 11 << 2027 << 30;
    QTest::newRow("diciembre") << 12 << 2027 << 31;
    QTest::newRow("febrero bisiesto") << 2 << 2028 << 29;
    QTest::newRow("febrero comun") << 2 << 2027 << 28;
    // The calculator once offered day 29 in every year divisible by 4.
    QTest::newRow("febrero 2100 en la calculadora") << 2 << 2100 << 28;
}

void TstFechas::diasDelMes() {
    QFETCH(int, mes);
    QFETCH(int, anho);
    QFETCH(int, dias);
    QCOMPARE(DiasDelMes(mes, anho), dias);
}

void TstFechas::diasVividos_data() {
    QTest::addColumn<QString>("nacimiento");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<qint64>("dias");
    // From 5 March 1980 to 12 December 2026 is 17083 days.
    QTest::newRow("ejemplo") << "05/03/1980" << QDate(2026, 12, 12) << qint64(17083);
    QTest::newRow("nacido hoy") << "12/12/2026" << QDate(2026, 12, 12) << qint64(0);
    // A birth after today gives 0 rather than a negative count, and every text that is no real
    // date also gives 0.
    QTest::newRow("futuro da cero") << "13/12/2026" << QDate(2026, 12, 12) << qint64(0);
    // From 29 February 2024 to 1 March 2024 is one day: the leap day counts like any other day.
    QTest::newRow("29 de febrero") << "29/02/2024" << QDate(2024, 3, 1) << qint64(1);
    QTest::newRow("texto vacío") << "" << QDate(2026, 12, 12) << qint64(0);
    QTest::newRow("no es fecha") << "ab/cd/efgh" << QDate(2026, 12, 12) << qint64(0);
    QTest::newRow("día imposible") << "30/02/1980" << QDate(2026, 12, 12) << qint64(0);
    QTest::newRow("mes 13") << "01/13/1980" << QDate(2026, 12, 12) << qint64(0);
}

void TstFechas::diasVividos() {
    QFETCH(QString, nacimiento);
    QFETCH(QDate, hoy);
    QFETCH(qint64, dias);
    QCOMPARE(DiasDesde(nacimiento, FechaDeHoy(RelojFijo(hoy))), dias);
}

void TstFechas::horasMinutosSegundos() {
    // 12345 days × 24 = 296280 hours, × 60 = 17776800 minutes, × 60 = 1066608000 seconds.
    QCOMPARE(ConPuntos(HorasVividas(12345)), QStringLiteral("296.280"));
    QCOMPARE(ConPuntos(MinutosVividos(12345)), QStringLiteral("17.776.800"));
    QCOMPARE(ConPuntos(SegundosVividos(12345), 3), QStringLiteral("1.066.608.000"));
    QCOMPARE(SegundosVividos(0), qint64(0));
}

void TstFechas::anhosCumplidos_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("anhos");
    QTest::newRow("ejemplo") << QDate(2026, 12, 12) << 46;
    // Born 5 March 1980, the age goes up on 5 March itself: 45 on 4 March 2026, 46 on the 5th.
    QTest::newRow("víspera del cumpleaños") << QDate(2026, 3, 4) << 45;
    QTest::newRow("el cumpleaños") << QDate(2026, 3, 5) << 46;
    QTest::newRow("mes anterior") << QDate(2026, 2, 28) << 45;
}

void TstFechas::anhosCumplidos() {
    QFETCH(QDate, hoy);
    QFETCH(int, anhos);
    QCOMPARE(AnhosCumplidos(*PartesFecha("05/03/1980"), FechaDeHoy(RelojFijo(hoy))), anhos);
}

// Born 29/02/1984: the age turns on the day the birthday is kept, and once the day has passed
// when it is not kept that year.
void TstFechas::anhosSegunBisiesto_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("regla");
    QTest::addColumn<int>("anhos");
    const int no = int(Bisiesto::No), f28 = int(Bisiesto::Febrero28), m1 = int(Bisiesto::Marzo1);
    // Under 28F the age turns on 28 February of a common year, and under 1M on 1 March. Under No
    // it turns on 1 March too, once 29 February has passed without being kept.
    QTest::newRow("2027-02-27 28F") << QDate(2027, 2, 27) << f28 << 42;
    QTest::newRow("2027-02-28 28F cumple 43") << QDate(2027, 2, 28) << f28 << 43;
    QTest::newRow("2027-02-28 1M") << QDate(2027, 2, 28) << m1 << 42;
    QTest::newRow("2027-03-01 1M cumple 43") << QDate(2027, 3, 1) << m1 << 43;
    QTest::newRow("2027-02-28 no") << QDate(2027, 2, 28) << no << 42;
    QTest::newRow("2027-03-01 no") << QDate(2027, 3, 1) << no << 43;
    QTest::newRow("2028-02-28 28F, año bisiesto") << QDate(2028, 2, 28) << f28 << 43;
    QTest::newRow("2028-02-29 28F, año bisiesto") << QDate(2028, 2, 29) << f28 << 44;
    QTest::newRow("2028-02-29 no") << QDate(2028, 2, 29) << no << 44;
}

void TstFechas::anhosSegunBisiesto() {
    QFETCH(QDate, hoy);
    QFETCH(int, regla);
    QFETCH(int, anhos);
    QCOMPARE(AnhosCumplidos(*PartesFecha("29/02/1984"), FechaDeHoy(RelojFijo(hoy)), Bisiesto(regla)), anhos);
    // Any other birthday is untouched by the rule.
    QCOMPARE(AnhosCumplidos(*PartesFecha("28/02/1984"), FechaDeHoy(RelojFijo(hoy)), Bisiesto(regla)),
             hoy.year() - 1984 - (hoy < QDate(hoy.year(), 2, 28) ? 1 : 0));
}

void TstFechas::diasHasta_data() {
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<qint64>("dias");
    // A birthday and a saint's day count alike: to the next day the lists hold them.
    QTest::newRow("hoy") << 12 << 12 << QDate(2026, 12, 12) << qint64(0);
    // From 12 December to 11 December of the next year is 364 days. It is 365 when a 29 February
    // falls in between, as from 2027 to 2028.
    QTest::newRow("ayer, sin 29 de febrero") << 11 << 12 << QDate(2026, 12, 12) << qint64(364);
    QTest::newRow("ayer, pasando un 29 de febrero") << 11 << 12 << QDate(2027, 12, 12) << qint64(365);
    QTest::newRow("mañana") << 13 << 12 << QDate(2026, 12, 12) << qint64(1);
    // 19 days to 31 December plus one more reaches 1 January: 20.
    QTest::newRow("mes siguiente") << 1 << 1 << QDate(2026, 12, 12) << qint64(20);
    // 29 February with "No se celebra": no list holds it in a common year, so it is counted to
    // the next real 29 February.
    QTest::newRow("29/02 sin celebrar espera al 29/02/2028") << 29 << 2 << QDate(2026, 1, 1) << qint64(789);
    // 365 days to 28 February 2028, and one more: 366.
    QTest::newRow("29/02 el 28/02 de año sin él") << 29 << 2 << QDate(2027, 2, 28) << qint64(366);
    QTest::newRow("29/02 en año bisiesto") << 29 << 2 << QDate(2028, 2, 1) << qint64(28);
    // Four years to 1 March 2032 span one 29 February: 1461 days, less one to 29 February 2032
    // gives 1460.
    QTest::newRow("29/02 pasado en bisiesto va al 29/02/2032") << 29 << 2 << QDate(2028, 3, 1) << qint64(1460);
    // 2100 is no leap year, so the next 29 February after 2096 is in 2104. QDate supplies the
    // count.
    QTest::newRow("29/02 pasado 2096 salta 2100") << 29 << 2 << QDate(2096, 3, 1) << qint64(QDate(2096, 3, 1).daysTo(QDate(2104, 2, 29)));
    QTest::newRow("santo 26 - Julio el 25") << 26 << 7 << QDate(2026, 7, 25) << qint64(1);
    QTest::newRow("santo 26 - Julio el 27") << 26 << 7 << QDate(2026, 7, 27) << qint64(364);
    QTest::newRow("santo 26 - Julio el 27, con bisiesto") << 26 << 7 << QDate(2027, 7, 27) << qint64(365);
    // 365 + 365 + 28 = 758 days from 1 February 2026 to 29 February 2028.
    QTest::newRow("santo 29/02 en año sin él") << 29 << 2 << QDate(2026, 2, 1) << qint64(758);
    QTest::newRow("31 de abril escrito a mano") << 31 << 4 << QDate(2026, 4, 1) << qint64(29);
}

void TstFechas::diasHasta() {
    QFETCH(int, dia);
    QFETCH(int, mes);
    QFETCH(QDate, hoy);
    QFETCH(qint64, dias);
    QCOMPARE(DiasHasta(dia, mes, FechaDeHoy(RelojFijo(hoy)), Bisiesto::No), dias);
}

void TstFechas::diaAviso_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("dias");
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("mes");
    // 1 January 2026 plus 99 days: 31 + 28 + 31 = 90 days reach 1 April, and 9 more reach 10
    // April.
    QTest::newRow("fin de año") << QDate(2026, 12, 28) << 7 << 4 << 1;
    QTest::newRow("febrero bisiesto") << QDate(2028, 2, 27) << 2 << 29 << 2;
    QTest::newRow("99 días") << QDate(2026, 1, 1) << 99 << 10 << 4;
}

void TstFechas::diaAviso() {
    QFETCH(QDate, hoy);
    QFETCH(int, dias);
    QFETCH(int, dia);
    QFETCH(int, mes);
    QCOMPARE(DiaAviso(FechaDeHoy(RelojFijo(hoy)), dias), (DiaMes{dia, mes}));
}

namespace {
// An invalid QDate, which is what the test compares against when DiaDeCelebracion returns no
// value.
const QDate kSinDia; // not kept that year
} // namespace

void TstFechas::diaDeCelebracion_data() {
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("anho");
    QTest::addColumn<int>("regla");
    QTest::addColumn<QDate>("esperado");
    const int no = int(Bisiesto::No), f28 = int(Bisiesto::Febrero28), m1 = int(Bisiesto::Marzo1);
    // A leap year and three common years, each rule.
    for (const int r : {no, f28, m1})
        QTest::addRow("29/02 en 2028, regla %d", r) << 29 << 2 << 2028 << r << QDate(2028, 2, 29);
    for (const int anho : {2025, 2026, 2027}) {
        QTest::addRow("29/02 en %d sin celebrar", anho) << 29 << 2 << anho << no << kSinDia;
        QTest::addRow("29/02 en %d el 28F", anho) << 29 << 2 << anho << f28 << QDate(anho, 2, 28);
        QTest::addRow("29/02 en %d el 1M", anho) << 29 << 2 << anho << m1 << QDate(anho, 3, 1);
    }
    // Divisible by 4 but not a leap year of the Gregorian calendar.
    QTest::newRow("29/02 en 2100 el 1M") << 29 << 2 << 2100 << m1 << QDate(2100, 3, 1);
    QTest::newRow("otro día, misma fecha") << 28 << 2 << 2027 << m1 << QDate(2027, 2, 28);
    QTest::newRow("1 de marzo sigue en su día") << 1 << 3 << 2027 << f28 << QDate(2027, 3, 1);
    // A day the month lacks is never kept, whatever the rule.
    QTest::newRow("31 de abril no existe") << 31 << 4 << 2027 << m1 << kSinDia;
}

void TstFechas::diaDeCelebracion() {
    QFETCH(int, dia);
    QFETCH(int, mes);
    QFETCH(int, anho);
    QFETCH(int, regla);
    QFETCH(QDate, esperado);
    const auto dado = DiaDeCelebracion({dia, mes}, anho, Bisiesto(regla));
    // No value is turned into the invalid date so it can be compared with kSinDia.
    QCOMPARE(dado.value_or(QDate()), esperado);
}

// Ralvik's quick test must give the same answer as the day of each year, every day of five
// years around a leap year, for the dates next to 29 February and one far from it.
void TstFechas::seCelebraElCoincideConElDia() {
    const DiaMes fechas[] = {{29, 2}, {28, 2}, {1, 3}, {31, 12}, {31, 4}};
    // The failure message names the date, the day tested and the rule, so one sweep shows which of
    // the 15 combinations disagreed.
    for (const Bisiesto regla : {Bisiesto::No, Bisiesto::Febrero28, Bisiesto::Marzo1})
        for (QDate d(2025, 1, 1); d <= QDate(2029, 12, 31); d = d.addDays(1))
            for (const DiaMes f : fechas) {
                const auto celebracion = DiaDeCelebracion(f, d.year(), regla);
                if (SeCelebraEl(f, d, regla) != (celebracion == d))
                    QFAIL(qPrintable(QStringLiteral("%1/%2 el %3, regla %4")
                                         .arg(f.dia)
                                         .arg(f.mes)
                                         .arg(d.toString(Qt::ISODate))
                                         .arg(int(regla))));
            }
}

void TstFechas::diasHastaSegunBisiesto_data() {
    QTest::addColumn<bool>("cumple");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("regla");
    QTest::addColumn<qint64>("dias");
    const int no = int(Bisiesto::No), f28 = int(Bisiesto::Febrero28), m1 = int(Bisiesto::Marzo1);
    // Birthday 29 February. "No" waits for the next real 29 February.
    QTest::newRow("2027-02-27 no") << true << QDate(2027, 2, 27) << no << qint64(367);
    QTest::newRow("2027-02-27 28F") << true << QDate(2027, 2, 27) << f28 << qint64(1);
    QTest::newRow("2027-02-27 1M") << true << QDate(2027, 2, 27) << m1 << qint64(2);
    QTest::newRow("2027-02-28 28F es hoy") << true << QDate(2027, 2, 28) << f28 << qint64(0);
    QTest::newRow("2027-03-01 1M es hoy") << true << QDate(2027, 3, 1) << m1 << qint64(0);
    QTest::newRow("2027-03-01 28F al 29/02/2028") << true << QDate(2027, 3, 1) << f28 << qint64(365);
    QTest::newRow("2027-03-01 no") << true << QDate(2027, 3, 1) << no << qint64(365);
    // From 31 December 2026 it is 31 + 28 = 59 days to 28 February 2027, and 60 to 1 March.
    QTest::newRow("2026-12-31 28F") << true << QDate(2026, 12, 31) << f28 << qint64(59);
    QTest::newRow("2026-12-31 1M") << true << QDate(2026, 12, 31) << m1 << qint64(60);
    QTest::newRow("2025-02-01 1M") << true << QDate(2025, 2, 1) << m1 << qint64(28);
    QTest::newRow("2028-02-28 1M, año bisiesto") << true << QDate(2028, 2, 28) << m1 << qint64(1);
    QTest::newRow("2028-02-28 28F, año bisiesto") << true << QDate(2028, 2, 28) << f28 << qint64(1);
    QTest::newRow("2028-03-01 1M al 01/03/2029") << true << QDate(2028, 3, 1) << m1 << qint64(365);
    // After 2028's leap day the next kept day is in 2029: 365 days to 1 March, 364 to 28 February.
    QTest::newRow("2028-03-01 28F al 28/02/2029") << true << QDate(2028, 3, 1) << f28 << qint64(364);
    // Saint's day 29 - Febrero follows the same rule.
    QTest::newRow("santo 2027-02-28 1M") << false << QDate(2027, 2, 28) << m1 << qint64(1);
    // As a saint's day, 29 February under 28F is kept on 28 February 2027, so the count is 0 on
    // that day.
    QTest::newRow("santo 2027-02-28 28F") << false << QDate(2027, 2, 28) << f28 << qint64(0);
    QTest::newRow("santo 2027-02-28 no") << false << QDate(2027, 2, 28) << no << qint64(366);
}

void TstFechas::diasHastaSegunBisiesto() {
    QFETCH(bool, cumple);
    QFETCH(QDate, hoy);
    QFETCH(int, regla);
    QFETCH(qint64, dias);
    Q_UNUSED(cumple); // a saint's day counts as a birthday does
    QCOMPARE(DiasHasta(29, 2, FechaDeHoy(RelojFijo(hoy)), Bisiesto(regla)), dias);
}

void TstFechas::conPuntos_data() {
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<int>("pasos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("999") << qint64(999) << 2 << "999";
    QTest::newRow("1000") << qint64(1000) << 2 << "1.000";
    QTest::newRow("1234567") << qint64(1234567) << 2 << "1.234.567";
    QTest::newRow("0") << qint64(0) << 2 << "0";
    // The rows pass 2 for values of up to seven digits and 3 for the ten-digit one, the number of
    // separators each needs.
    QTest::newRow("segundos") << qint64(4000000000LL) << 3 << "4.000.000.000";
}

void TstFechas::conPuntos() {
    QFETCH(qint64, numero);
    QFETCH(int, pasos);
    QFETCH(QString, texto);
    QCOMPARE(ConPuntos(numero, pasos), texto);
}

void TstFechas::cincoCifras_data() {
    QTest::addColumn<qint64>("dias");
    QTest::addColumn<QString>("texto");
    QTest::newRow("7") << qint64(7) << "00007";
    QTest::newRow("17083") << qint64(17083) << "17083";
    QTest::newRow("999") << qint64(999) << "00999";
    QTest::newRow("1000") << qint64(1000) << "01000";
    // Counts above five digits are shown as 99999, the largest number five digits can hold.
    QTest::newRow("más de cinco cifras") << qint64(123456) << "99999";
}

void TstFechas::cincoCifras() {
    QFETCH(qint64, dias);
    QFETCH(QString, texto);
    QCOMPARE(CincoCifras(dias), texto);
}

void TstFechas::textosDeFecha_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("esSanto");
    QTest::addColumn<int>("dia"); // 0: nothing
    QTest::addColumn<int>("mes");
    QTest::newRow("nacimiento") << "05/03/1980" << false << 5 << 3;
    QTest::newRow("nacimiento 29/02") << "29/02/1981" << false << 29 << 2; // day and month still usable
    QTest::newRow("nacimiento vacío") << "" << false << 0 << 0;
    QTest::newRow("nacimiento con letras") << "5 de marzo" << false << 0 << 0;
    // Blanks around a number are allowed, as the old reader allowed them; signs and letters not.
    QTest::newRow("día con blanco") << " 5/03/1980" << false << 5 << 3;
    QTest::newRow("mes con blanco") << "05/3 /1980" << false << 5 << 3;
    QTest::newRow("día con signo") << "+5/03/1980" << false << 0 << 0;
    QTest::newRow("año con letra") << "05/03/19a0" << false << 0 << 0;
    QTest::newRow("día en blanco") << "  /03/1980" << false << 0 << 0;
    QTest::newRow("santo con blanco") << " 5 - Mayo" << true << 5 << 5;
    QTest::newRow("santo") << "05 - Mayo" << true << 5 << 5;
    QTest::newRow("santo septiembre") << "21 - Septiembre" << true << 21 << 9;
    QTest::newRow("sin santo") << "------" << true << 0 << 0;
    QTest::newRow("mes en minúsculas") << "05 - mayo" << true << 0 << 0;
    QTest::newRow("mes desconocido") << "05 - Mayos" << true << 0 << 0;
    QTest::newRow("santo vacío") << "" << true << 0 << 0;
    QTest::newRow("día cero") << "00/03/1980" << false << 0 << 0;
    QTest::newRow("día 32") << "32/03/1980" << false << 0 << 0;
    QTest::newRow("mes trece") << "05/13/1980" << false << 0 << 0;
    QTest::newRow("año cero") << "05/03/0000" << false << 0 << 0;
    QTest::newRow("barras en otro sitio") << "0/503/1980" << false << 0 << 0;
    QTest::newRow("guiones") << "05-03-1980" << false << 5 << 3; // the old reader looked at the digits only
    // A fifth year digit is still accepted for day and month.
    QTest::newRow("año de cinco cifras") << "05/03/19800" << false << 5 << 3;
    // A saint's day needs two day digits, unlike a birth date, which allows a leading blank.
    QTest::newRow("santo de un dígito") << "5 - Mayo" << true << 0 << 0;
    QTest::newRow("santo día cero") << "00 - Mayo" << true << 0 << 0;
    QTest::newRow("santo día 32") << "32 - Mayo" << true << 0 << 0;
}

void TstFechas::textosDeFecha() {
    QFETCH(QString, texto);
    QFETCH(bool, esSanto);
    QFETCH(int, dia);
    QFETCH(int, mes);
    std::optional<DiaMes> leido;
    if (esSanto) leido = PartesOnomastica(texto);
    else if (auto p = PartesFecha(texto)) leido = DiaMes{p->dia, p->mes};
    // A dia of 0 expects no result; any other value expects exactly that day and month.
    QCOMPARE(leido.has_value(), dia != 0);
    if (leido) QCOMPARE(*leido, (DiaMes{dia, mes}));
}

// The day number of a birth date, for scans of every row, is the one of FechaNacimiento's date:
// every day of the years around the agenda's, a day every few weeks through the whole range,
// days that do not exist and texts of other forms.
void TstFechas::diaJulianoComoLaFecha() {
    QStringList textos = {"29/02/1900", "29/02/2000", "29/02/2001", "30/02/2004", "31/04/1980", "31/06/1980",
                          "31/09/1980", "31/11/1980", "32/01/1980", "01/01/0001", "31/12/9999", "00/01/1980",
                          " 5/03/1980", "05/3 /1980", "5/3/1980",   "05-03-1980", "",           "------"};
    const auto texto = [](int d, int m, int a) {
        return QStringLiteral("%1/%2/%3").arg(d, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(a, 4, 10, QLatin1Char('0'));
    };
    // The texts cover every day from 1895 to 2105 and every 23rd day across years 1 to 9999. They
    // also cover days 28 to 31 of each month in chosen years, which include days that do not
    // exist.
    for (QDate dia(1895, 1, 1); dia.year() < 2106; dia = dia.addDays(1)) textos << texto(dia.day(), dia.month(), dia.year());
    for (QDate dia(1, 1, 1); dia.year() < 10000; dia = dia.addDays(23)) textos << texto(dia.day(), dia.month(), dia.year());
    for (int a : {1, 4, 100, 1900, 2000, 2023, 2024, 9999})
        for (int m = 1; m <= 12; ++m)
            for (int d = 28; d <= 31; ++d) textos << texto(d, m, a);
    for (const QString& t : textos) {
        const auto fecha = FechaNacimiento(t);
        const auto numero = DiaJulianoNacimiento(t);
        QVERIFY2(numero.has_value() == fecha.has_value(), qPrintable(t));
        // When a date exists, its day number must equal QDate's Julian day for it.
        if (fecha) QVERIFY2(*numero == fecha->toJulianDay(), qPrintable(t));
    }
}

// A kept date or saint's day is read from where it points: every one of them gives what its
// text gives read letter by letter, and texts of any other form are not kept.
void TstFechas::textosFijosComoSusLetras() {
    for (int anho = 1900; anho < 2100; ++anho)
        for (int mes = 1; mes <= 12; ++mes)
            for (int dia = 1; dia <= 31; ++dia) {
                const QByteArray bytes = QStringLiteral("%1/%2/%3")
                                             .arg(dia, 2, 10, QLatin1Char('0'))
                                             .arg(mes, 2, 10, QLatin1Char('0'))
                                             .arg(anho)
                                             .toLatin1();
                const QString fija = FechaFija(bytes);
                const QString propia = QString::fromLatin1(bytes); // a string of its own
                QCOMPARE(fija, propia);
                // A second call for the same bytes must return the same data pointer, so the text
                // is kept once and handed out again.
                QCOMPARE(FechaFija(bytes).constData(), fija.constData()); // kept once
                const auto partes = PartesFecha(fija);
                QVERIFY(partes && PartesFecha(propia));
                QCOMPARE(std::tuple(partes->dia, partes->mes, partes->anho),
                         std::tuple(PartesFecha(propia)->dia, PartesFecha(propia)->mes, PartesFecha(propia)->anho));
                QCOMPARE(DiaJulianoNacimiento(fija), DiaJulianoNacimiento(propia));
                // Part of a kept text is a string of its own.
                QCOMPARE(PartesFecha(fija.left(9) + QLatin1Char('9'))->anho, anho / 10 * 10 + 9);
            }
    for (int mes = 1; mes <= 12; ++mes)
        for (int dia = 1; dia <= 31; ++dia) {
            const QByteArray bytes = QStringLiteral("%1 - %2").arg(dia, 2, 10, QLatin1Char('0')).arg(NombreMes(mes)).toLatin1();
            const QString fijo = SantoFijo(bytes);
            QCOMPARE(fijo, QString::fromLatin1(bytes));
            QCOMPARE(PartesOnomastica(fijo), (std::optional<DiaMes>(DiaMes{dia, mes})));
            // Dropping the last letter of the month must make the text unreadable.
            QCOMPARE(PartesOnomastica(fijo.left(fijo.size() - 1)), std::optional<DiaMes>());
        }
    // FechaFija gives a null string for anything other than a two-digit day and month and a year
    // from 1900 to 2099. Blanks, dashes and letters also give a null string.
    for (const char* otra : {"1/01/2000", "01/01/1899", "01/01/2100", "00/01/2000", "32/01/2000", "01/13/2000",
                             "01-01-2000", " 01/01/2000", "01/01/2000 ", "0a/01/2000", ""})
        QVERIFY2(FechaFija(otra).isNull(), otra);
    for (const char* otro : {"1 - Enero", "00 - Enero", "32 - Enero", "01 - enero", "01 - Enerox", "01 -  Enero",
                             "01 - Ener", "------", " 01 - Enero", ""})
        QVERIFY2(SantoFijo(otro).isNull(), otro);
}

void TstFechas::fechaLarga() {
    // Weekday and month are written in lowercase Spanish. The short form pads day and month to two
    // digits.
    QCOMPARE(FechaLarga(QDate(2026, 12, 12)), QString::fromUtf8("sábado, 12 de diciembre de 2026"));
    QCOMPARE(FechaCorta(QDate(1980, 3, 5)), QStringLiteral("05/03/1980"));
}


void TstFechas::fechaDeNacimientoAdmitida_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QString>("motivo"); // empty: admitted
    const QDate hoy(2026, 12, 12);
    QTest::newRow("hoy") << hoy << hoy << "";
    // The reason names today in dd/MM/yyyy form.
    QTest::newRow("mañana") << QDate(2026, 12, 13) << hoy << "es mayor a la actual (12/12/2026)";
    QTest::newRow("otro siglo") << QDate(3026, 1, 1) << hoy << "es mayor a la actual (12/12/2026)";
    QTest::newRow("primer día de 1900") << QDate(1900, 1, 1) << hoy << "";
    QTest::newRow("último día de 1899") << QDate(1899, 12, 31) << hoy << "es anterior a 1900";
    QTest::newRow("año 1") << QDate(1, 5, 3) << hoy << "es anterior a 1900";
    // Far enough ahead, 1900 itself lies more days back than five digits can show.
    QTest::newRow("99.999 días") << QDate(2274, 1, 1).addDays(-99999) << QDate(2274, 1, 1) << "";
    QTest::newRow("100.000 días") << QDate(2274, 1, 1).addDays(-100000) << QDate(2274, 1, 1)
                                  << "han pasado más de 99.999 días desde ella";
    // An invalid QDate gets its own reason.
    QTest::newRow("no existe") << QDate() << hoy << "no es una fecha que exista";
}

// One rule for every way a birth date comes in: the editor's pickers and the importer.
void TstFechas::fechaDeNacimientoAdmitida() {
    QFETCH(QDate, fecha);
    QFETCH(QDate, hoy);
    QFETCH(QString, motivo);
    QCOMPARE(MotivoFechaNacimiento(fecha, hoy), motivo);
}

void TstFechas::msHastaElDiaSiguiente_data() {
    QTest::addColumn<QDateTime>("ahora");
    QTest::addColumn<qint64>("ms");
    // Each time is built in a named zone, so the results do not depend on the machine's local
    // zone.
    const auto en = [](const char* zona, QDate dia, QTime hora) { return QDateTime(dia, hora, QTimeZone(zona)); };
    constexpr qint64 h = 3600 * 1000;
    QTest::newRow("mediodía") << en("Europe/Madrid", QDate(2026, 12, 13), QTime(12, 0)) << 12 * h;
    QTest::newRow("un segundo antes") << en("Europe/Madrid", QDate(2026, 12, 13), QTime(23, 59, 59)) << qint64(1000);
    // At exactly midnight the wait is a full day, never zero.
    QTest::newRow("a medianoche en punto") << en("Europe/Madrid", QDate(2026, 12, 14), QTime(0, 0)) << 24 * h;
    QTest::newRow("fin de año") << en("Europe/Madrid", QDate(2026, 12, 31), QTime(23, 0)) << h;
    // The days the clocks move: 23 and 25 hours long.
    QTest::newRow("día de 23 horas") << en("Europe/Madrid", QDate(2026, 3, 29), QTime(0, 30)) << 22 * h + h / 2;
    QTest::newRow("día de 25 horas") << en("Europe/Madrid", QDate(2026, 10, 25), QTime(0, 30)) << 24 * h + h / 2;
    // Chile moves its clocks at midnight: 6 September 2026 begins at 01:00.
    QTest::newRow("día que empieza a la una") << en("America/Santiago", QDate(2026, 9, 5), QTime(23, 30)) << h / 2;
    // A fixed offset of 3600 seconds has no clock changes, so 18:00 to midnight is 6 hours.
    QTest::newRow("desfase fijo") << QDateTime(QDate(2026, 12, 13), QTime(18, 0), Qt::OffsetFromUTC, 3600) << 6 * h;
    // An invalid time gives 0.
    QTest::newRow("no válida") << QDateTime() << qint64(0);
}

// What the main window waits before it reads the day again.
void TstFechas::msHastaElDiaSiguiente() {
    QFETCH(QDateTime, ahora);
    QFETCH(qint64, ms);
    // This catches a zone name the system does not know, which would leave the expected hours
    // meaningless.
    QVERIFY(!ahora.isValid() || ahora.timeSpec() != Qt::TimeZone || ahora.timeZone().isValid());
    QCOMPARE(MsHastaElDiaSiguiente(ahora), ms);
}

QTEST_GUILESS_MAIN(TstFechas)
#include "tst_fechas.moc"
