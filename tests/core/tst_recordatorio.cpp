/*
 * Checks the reminder logic, with "today" fixed by RelojFijo. It tests which contacts fall on
 * today, the warning day or the missed days since the last check, and how ArmarLineas words and
 * orders the birthday and saint's-day lines and records the agenda row behind each line. It also
 * tests where the three Bisiesto rules place a 29 February date. Birthdays are "dd/mm/yyyy" texts,
 * saint's days "dd - Month" with a Spanish month name, and every agenda starts with an empty
 * Contacto at row 0. The last tests build mailto links and play sound cues through
 * ServiciosFalsos, whose registro logs each cue.
 */
#include "ServiciosFalsos.h"
#include "core/Recordatorio.h"
#include "core/Sonidos.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace {
// Arguments run day, month, year, the reverse of QDate's order.
Hoy hoyEl(int d, int m, int a) { return FechaDeHoy(RelojFijo(QDate(a, m, d))); }
// The defaults "------" and "Ninguno" are the texts the rows use for no saint's day and for no
// address.
Contacto contacto(const QString& nombre, const QString& nacimiento, const QString& santo = "------",
                  const QString& email = "Ninguno") {
    return {nombre, nacimiento, santo, email};
}
} // namespace

class TstRecordatorio : public QObject {
    Q_OBJECT

private slots:
    void coincidencia_data();
    void coincidencia();
    void listasOrdenadas();
    void lineasDeHoyYAviso();
    void saludaAlPredeterminado();
    void primerDiaAtrasado_data();
    void primerDiaAtrasado();
    void atrasadosCruzanElAnho();
    void ordenDeLasLineas();
    void predeterminadoSoloConHoy();
    void bisiestoEnLasListas_data();
    void bisiestoEnLasListas();
    void bisiestoIgualEnColumnasListasYEdad();
    void bisiestoEnAvisoYAtrasados_data();
    void bisiestoEnAvisoYAtrasados();
    void celebracionDeUnTexto();
    void destinoDelCorreo_data();
    void destinoDelCorreo();
    void enlaceLlevaElSaludoEntero();
    void senalesSoloConSonido();
    void archivoDeCadaSenal_data();
    void archivoDeCadaSenal();
};

// Rows give the date text, whether it is a saint's day, today, and the warning days. Only today
// and the exact warning day match: from 28/12/2026, 7 days on is 04/01/2027, while 03/01, six days
// on, matches nothing. The birth year is ignored, even a future one, and a month name must match
// its case.
void TstRecordatorio::coincidencia_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("santo");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("dias"); // warning days, 0: off
    QTest::addColumn<int>("esperado");
    const int ninguna = int(Coincidencia::Ninguna), hoy = int(Coincidencia::Hoy), aviso = int(Coincidencia::Aviso);
    QTest::newRow("hoy") << "12/12/1980" << false << QDate(2026, 12, 12) << 0 << hoy;
    QTest::newRow("otro año igual") << "12/12/2030" << false << QDate(2026, 12, 12) << 0 << hoy;
    QTest::newRow("aviso cruza el año") << "04/01/1990" << false << QDate(2026, 12, 28) << 7 << aviso;
    QTest::newRow("aviso apagado") << "04/01/1990" << false << QDate(2026, 12, 28) << 0 << ninguna;
    QTest::newRow("seis días no es siete") << "03/01/1990" << false << QDate(2026, 12, 28) << 7 << ninguna;
    // 365 days from 28/12/2026 is 28/12/2027, the same day and month, yet the contact counts as
    // Hoy, not Aviso.
    QTest::newRow("hoy gana al aviso") << "28/12/1990" << false << QDate(2026, 12, 28) << 365 << hoy;
    // Under Bisiesto::No, a 29 February date matches only on a real leap day; 28 February and 1
    // March 2027 match nothing.
    QTest::newRow("29/02 en bisiesto") << "29/02/1980" << false << QDate(2028, 2, 29) << 0 << hoy;
    QTest::newRow("29/02 en año sin él") << "29/02/1980" << false << QDate(2027, 2, 28) << 0 << ninguna;
    QTest::newRow("29/02 el 1 de marzo") << "29/02/1980" << false << QDate(2027, 3, 1) << 0 << ninguna;
    QTest::newRow("santo hoy") << "05 - Mayo" << true << QDate(2026, 5, 5) << 0 << hoy;
    QTest::newRow("sin santo") << "------" << true << QDate(2026, 5, 5) << 0 << ninguna;
    QTest::newRow("mes en minúsculas") << "05 - mayo" << true << QDate(2026, 5, 5) << 0 << ninguna;
    QTest::newRow("mes inventado") << "05 - Brumario" << true << QDate(2026, 5, 5) << 0 << ninguna;
    QTest::newRow("fecha vacía") << "" << false << QDate(2026, 5, 5) << 0 << ninguna;
    QTest::newRow("fecha con letras") << "xx/yy/zzzz" << false << QDate(2026, 5, 5) << 0 << ninguna;
}

void TstRecordatorio::coincidencia() {
    QFETCH(QString, texto);
    QFETCH(bool, santo);
    QFETCH(QDate, hoy);
    QFETCH(int, dias);
    QFETCH(int, esperado);
    const Hoy h = FechaDeHoy(RelojFijo(hoy));
    // The warning date is passed only when days are set, and Bisiesto::No keeps the 29 February
    // rows to real leap days.
    const CalendarioRecordatorio calendario(
        h.fecha, dias > 0 ? std::optional<QDate>(FechaAviso(h, dias)) : std::nullopt, Bisiesto::No);
    QCOMPARE(int(CoincidenciaFecha(texto, santo ? TipoFecha::Santo : TipoFecha::Cumpleanhos, calendario)),
             esperado);
}

void TstRecordatorio::listasOrdenadas() {
    // Row 0 is the empty Contacto and gives no line. Zoe's birthday, 19/12, is 7 days on, and her
    // saint's day is today. Today's names are sorted without regard to case, so "ana" comes before
    // "Pedro", which a byte order would put first.
    const std::vector<Contacto> filas{Contacto{}, contacto("Pedro", "12/12/1970"), contacto("ana", "12/12/1980"),
                                      contacto("Zoe", "19/12/1990", "12 - Diciembre")};
    const Hoy hoy = hoyEl(12, 12, 2026);
    // Aviso pairs the warning date with the number shown in its line, "7".
    const auto listas = ArmarLineas(filas, hoy, Aviso{FechaAviso(hoy, 7), "7"});
    // Warning lines start with a digit and come before today's.
    QCOMPARE(listas.cumples, (QStringList{"7 ds.: Zoe", "Hoy: ana", "Hoy: Pedro"}));
    QCOMPARE(listas.santos, (QStringList{"Hoy: Zoe"}));
    // A list holding only the empty row gives no lines.
    QVERIFY(ArmarLineas({Contacto{}}, hoy, std::nullopt).cumples.isEmpty());
}

void TstRecordatorio::lineasDeHoyYAviso() {
    // With 0 days ahead and the warning day on (Ralvik), a birthday today gives both lines.
    const std::vector<Contacto> filas{Contacto{}, contacto("Ana", "12/12/1980", "12 - Diciembre")};
    const Hoy hoy = hoyEl(12, 12, 2026);
    // FechaAviso with 0 days is today itself, so Ana's birthday and saint's day each match both
    // the warning day and today, the warning line first.
    const auto listas = ArmarLineas(filas, hoy, Aviso{FechaAviso(hoy, 0), "0"});
    QCOMPARE(listas.cumples, (QStringList{"0 ds.: Ana", "Hoy: Ana"}));
    QCOMPARE(listas.santos, (QStringList{"0 ds.: Ana", "Hoy: Ana"}));
}

void TstRecordatorio::saludaAlPredeterminado() {
    const QStringList lineas{"7 ds.: Luis", QString::fromUtf8("Hoy: Iñigo")};
    // ListaSaludaA finds the name only on a "Hoy: " line, and compares the whole name without
    // regard to case.
    QVERIFY(ListaSaludaA(lineas, QString::fromUtf8("iñIGO")));
    QVERIFY(!ListaSaludaA(lineas, "Luis")); // only today's line greets
    QVERIFY(!ListaSaludaA(lineas, QString::fromUtf8("Iñig")));
}

// Rows give days since the last check and the first missed day expected. Only gaps of 2 to 30 days
// leave missed days, starting the day after the last check. 30 days before 03/01/2027 is
// 04/12/2026, so the first missed day is 05/12/2026; 31, 1 or 0 days, a future check or none give
// an invalid date.
void TstRecordatorio::primerDiaAtrasado_data() {
    QTest::addColumn<int>("hace"); // days since the last check; 999: none
    QTest::addColumn<QDate>("primero");
    const QDate hoy(2027, 1, 3);
    QTest::newRow("ayer: nada que recuperar") << 1 << QDate();
    QTest::newRow("hace 2: ayer") << 2 << QDate(2027, 1, 2);
    QTest::newRow("hace 3") << 3 << QDate(2027, 1, 1);
    QTest::newRow("hace 30") << 30 << QDate(2026, 12, 5);
    QTest::newRow("hace 31: demasiado") << 31 << QDate();
    QTest::newRow("hoy") << 0 << QDate();
    QTest::newRow("en el futuro") << -1 << QDate();
    QTest::newRow("sin comprobación") << 999 << QDate();
}

void TstRecordatorio::primerDiaAtrasado() {
    QFETCH(int, hace);
    QFETCH(QDate, primero);
    const QDate hoy(2027, 1, 3);
    const std::optional<QDate> ultima = hace == 999 ? std::nullopt : std::optional<QDate>(hoy.addDays(-hace));
    QCOMPARE(PrimerDiaAtrasado(ultima, hoy), primero);
}

// Last check 29 December, today 3 January: the 30th, 31st, 1st and 2nd were missed.
void TstRecordatorio::atrasadosCruzanElAnho() {
    const std::vector<Contacto> filas{Contacto{},
                                      contacto("Dia29", "29/12/1980"), // the last check saw it
                                      contacto("Noche", "31/12/1975"),
                                      contacto("Ayer", "02/01/2001", "30 - Diciembre"),
                                      contacto("Hoyito", "03/01/1990", "01 - Enero"),
                                      contacto("Luego", "04/01/1990")};
    const Hoy hoy = hoyEl(3, 1, 2027);
    // The last argument is the first missed day, 30/12/2026, the day after the last check on the
    // 29th.
    const auto listas = ArmarLineas(filas, hoy, std::nullopt, Bisiesto::No, QDate(2026, 12, 30));
    // Today's line comes first, then missed days nearest first: Ayer's birthday was 1 day ago and
    // Noche's 31/12 was 3. Dia29 falls before the first missed day, and Luego, tomorrow, is not
    // listed without a warning.
    QCOMPARE(listas.cumples, (QStringList{"Hoy: Hoyito", "Hace 1 ds.: Ayer", "Hace 3 ds.: Noche"}));
    // Saint's days: Hoyito's 1 January was 2 days ago, and Ayer's 30 December was 4.
    QCOMPARE(listas.santos, (QStringList{"Hace 2 ds.: Hoyito", "Hace 4 ds.: Ayer"}));

    const CalendarioRecordatorio calendario(hoy.fecha, std::nullopt, Bisiesto::No, QDate(2026, 12, 30));
    QCOMPARE(int(CoincidenciaFecha("31/12/1975", TipoFecha::Cumpleanhos, calendario)),
             int(Coincidencia::Atrasada));
    QCOMPARE(int(CoincidenciaFecha("30 - Diciembre", TipoFecha::Santo, calendario)),
             int(Coincidencia::Atrasada));
    // 29/12 falls before the first missed day, so it is Ninguna, not Atrasada.
    QCOMPARE(int(CoincidenciaFecha("29/12/1980", TipoFecha::Cumpleanhos, calendario)),
             int(Coincidencia::Ninguna));
    QCOMPARE(int(CoincidenciaFecha("03/01/1990", TipoFecha::Cumpleanhos, calendario)),
             int(Coincidencia::Hoy));
    // Without the missed days nothing but today's line is left.
    QCOMPARE(ArmarLineas(filas, hoy, std::nullopt).cumples, (QStringList{"Hoy: Hoyito"}));
}

// Today's and the warning day's lines in list order, then the missed days, nearest first (2
// before 10, which a plain text order would swap), each day's names in list order.
void TstRecordatorio::ordenDeLasLineas() {
    const std::vector<Contacto> filas{Contacto{},
                                      contacto("Pedro", "02/03/1970"),  // 10 days ago
                                      contacto("zoe", "10/03/1980"),    // 2 days ago
                                      contacto("Bea", "12/03/1990"),    // today
                                      contacto("ana", "10/03/1985"),    // 2 days ago
                                      contacto("Luis", "19/03/1985"),   // warning day
                                      contacto("Marta", "11/03/1999")}; // yesterday
    const Hoy hoy = hoyEl(12, 3, 2027);
    // The warning day is 19/03, and the missed days start at 20/02, which takes in Pedro's 02/03.
    const auto listas =
        ArmarLineas(filas, hoy, Aviso{FechaAviso(hoy, 7), "7"}, Bisiesto::No, QDate(2027, 2, 20));
    // Names on the same day are sorted without regard to case: ana before zoe, though zoe comes
    // first in the agenda.
    QCOMPARE(listas.cumples, (QStringList{"7 ds.: Luis", "Hoy: Bea", "Hace 1 ds.: Marta", "Hace 2 ds.: ana",
                                          "Hace 2 ds.: zoe", "Hace 10 ds.: Pedro"}));
    // EsLineaAtrasada must tell missed-day lines by their text alone, true just for the "Hace"
    // lines.
    for (const QString& linea : listas.cumples)
        QCOMPARE(EsLineaAtrasada(linea), linea.startsWith("Hace"));
}

void TstRecordatorio::predeterminadoSoloConHoy() {
    const std::vector<Contacto> filas{Contacto{}, contacto("Ana", "11/03/1980", "11 - Marzo")};
    // Ana's day, 11/03, was yesterday, so both her lines are missed-day lines. ListaSaludaA finds
    // no line to greet her on in either list, whatever the case of the name.
    const auto listas = ArmarLineas(filas, hoyEl(12, 3, 2027), std::nullopt, Bisiesto::No, QDate(2027, 3, 5));
    QCOMPARE(listas.cumples, (QStringList{"Hace 1 ds.: Ana"}));
    QVERIFY(!ListaSaludaA(listas.cumples, "Ana"));
    QVERIFY(!ListaSaludaA(listas.santos, "ana"));
}

// Rows cross three dates with each rule, in leap 2028 and three common years. In 2028 every rule
// lists the 29 February contact on the 29th only. In other years Febrero28 lists it on 28
// February, Marzo1 on 1 March, and No not at all.
void TstRecordatorio::bisiestoEnLasListas_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("regla");
    QTest::addColumn<bool>("listado");
    // Rules are stored as int in the rows and turned back with Bisiesto(regla).
    const int no = int(Bisiesto::No), f28 = int(Bisiesto::Febrero28), m1 = int(Bisiesto::Marzo1);
    for (const int r : {no, f28, m1}) {
        QTest::addRow("2028-02-29 regla %d", r) << QDate(2028, 2, 29) << r << true;
        QTest::addRow("2028-02-28 regla %d", r) << QDate(2028, 2, 28) << r << false;
        QTest::addRow("2028-03-01 regla %d", r) << QDate(2028, 3, 1) << r << false;
    }
    for (const int anho : {2025, 2026, 2027}) {
        QTest::addRow("%d-02-28 no", anho) << QDate(anho, 2, 28) << no << false;
        QTest::addRow("%d-03-01 no", anho) << QDate(anho, 3, 1) << no << false;
        QTest::addRow("%d-02-28 28F", anho) << QDate(anho, 2, 28) << f28 << true;
        QTest::addRow("%d-03-01 28F", anho) << QDate(anho, 3, 1) << f28 << false;
        QTest::addRow("%d-02-28 1M", anho) << QDate(anho, 2, 28) << m1 << false;
        QTest::addRow("%d-03-01 1M", anho) << QDate(anho, 3, 1) << m1 << true;
    }
}

// A birthday and a saint's day on 29 February are listed on the day the rule gives; the
// contacts of 28 February and 1 March keep their own day whatever the rule.
void TstRecordatorio::bisiestoEnLasListas() {
    QFETCH(QDate, hoy);
    QFETCH(int, regla);
    QFETCH(bool, listado);
    const std::vector<Contacto> filas{Contacto{}, contacto("Bisi", "29/02/1996", "29 - Febrero"),
                                      contacto("Vispera", "28/02/1990"), contacto("Marzo", "01/03/1990")};
    const auto listas = ArmarLineas(filas, FechaDeHoy(RelojFijo(hoy)), std::nullopt, Bisiesto(regla));
    QCOMPARE(listas.cumples.contains("Hoy: Bisi"), listado);
    QCOMPARE(listas.santos, listado ? QStringList{"Hoy: Bisi"} : QStringList{});
    // The contacts of 28 February and 1 March are listed on their own day under every rule; every
    // March date in the rows is the 1st.
    QCOMPARE(listas.cumples.contains("Hoy: Vispera"), hoy.month() == 2 && hoy.day() == 28);
    QCOMPARE(listas.cumples.contains("Hoy: Marzo"), hoy.month() == 3);
}

// For each rule, every day of seven years around two leap years: the days-left count is 0
// exactly on the days the lists hold the 29 February birthday and saint's day, counts down one
// a day to the next such day, and the age turns on that day.
void TstRecordatorio::bisiestoIgualEnColumnasListasYEdad() {
    const std::vector<Contacto> filas{Contacto{}, contacto("Bisi", "29/02/1984", "29 - Febrero")};
    const DiaMesAnho nacimiento{29, 2, 1984};
    for (const Bisiesto regla : {Bisiesto::No, Bisiesto::Febrero28, Bisiesto::Marzo1}) {
        int celebrados = 0;
        // Each day from 2025 to 2031 is checked, with the next day for the countdown and the
        // previous day for the age.
        for (QDate d(2025, 1, 1); d <= QDate(2031, 12, 31); d = d.addDays(1)) {
            const Hoy hoy = FechaDeHoy(RelojFijo(d));
            const Hoy manhana = FechaDeHoy(RelojFijo(d.addDays(1)));
            const auto listas = ArmarLineas(filas, hoy, std::nullopt, regla);
            const bool cumple = listas.cumples.contains("Hoy: Bisi");
            const bool santo = listas.santos.contains("Hoy: Bisi");
            // DiasHasta counts the days to the next 29 February celebration under the rule. It
            // must be 0 exactly when the lists hold both lines.
            const qint64 faltan = DiasHasta(29, 2, hoy, regla);
            const QString dia = d.toString(Qt::ISODate) + QStringLiteral(" regla %1").arg(int(regla));
            QVERIFY2(cumple == santo, qPrintable(dia));
            QVERIFY2((faltan == 0) == cumple, qPrintable(dia));
            // A positive count must drop by one the next day, so it neither skips nor stalls
            // across a year end or a leap day.
            if (faltan > 0) QVERIFY2(DiasHasta(29, 2, manhana, regla) == faltan - 1, qPrintable(dia));
            const int edad = AnhosCumplidos(nacimiento, hoy, regla);
            const int edadAyer = AnhosCumplidos(nacimiento, FechaDeHoy(RelojFijo(d.addDays(-1))), regla);
            if (cumple) {
                ++celebrados;
                // On a celebration day the age is the year minus 1984, and one less the day
                // before: under Marzo1, 43 on 01/03/2027 and 42 on 28/02/2027.
                QVERIFY2(edad == d.year() - 1984 && edadAyer == edad - 1, qPrintable(dia));
            }
        }
        // Every year under a moving rule; only 2028 under "No se celebra".
        QCOMPARE(celebrados, regla == Bisiesto::No ? 1 : 7);
    }
}

void TstRecordatorio::bisiestoEnAvisoYAtrasados_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("dias");    // warning days, 0: none
    QTest::addColumn<QDate>("desde"); // first missed day
    QTest::addColumn<int>("regla");
    QTest::addColumn<QStringList>("lineas");
    const int no = int(Bisiesto::No), f28 = int(Bisiesto::Febrero28), m1 = int(Bisiesto::Marzo1);
    // 21/02/2027 plus 7 days is 28/02/2027, the day Febrero28 celebrates a 29 February in a common
    // year; under Marzo1 that day holds nothing.
    QTest::newRow("aviso cae el 28F")
        << QDate(2027, 2, 21) << 7 << QDate() << f28 << QStringList{"7 ds.: Bisi"};
    QTest::newRow("aviso el 28F, regla 1M") << QDate(2027, 2, 21) << 7 << QDate() << m1 << QStringList{};
    // 31/12/2026 plus 60 days is 01/03/2027: 31 days to 31 January, 28 more to 28 February, and
    // one more to 1 March.
    QTest::newRow("aviso el 1M del año siguiente")
        << QDate(2026, 12, 31) << 60 << QDate() << m1 << QStringList{"60 ds.: Bisi"};
    // Today is 01/03/2027 with missed days from 26/02. Under Febrero28 the celebration was 28/02,
    // one day ago. Under Marzo1 it is today and is not repeated among the missed days, and under
    // No there is none.
    QTest::newRow("atrasado el 28F") << QDate(2027, 3, 1) << 0 << QDate(2027, 2, 26) << f28
                                     << QStringList{"Hace 1 ds.: Bisi"};
    QTest::newRow("hoy el 1M, atrasados no repiten")
        << QDate(2027, 3, 1) << 0 << QDate(2027, 2, 26) << m1 << QStringList{"Hoy: Bisi"};
    QTest::newRow("atrasados sin regla")
        << QDate(2027, 3, 1) << 0 << QDate(2027, 2, 26) << no << QStringList{};
    // In leap 2028, with today 02/03, the real 29 February was two days ago.
    QTest::newRow("atrasado el 29 de verdad")
        << QDate(2028, 3, 2) << 0 << QDate(2028, 2, 27) << no << QStringList{"Hace 2 ds.: Bisi"};
}

void TstRecordatorio::bisiestoEnAvisoYAtrasados() {
    QFETCH(QDate, hoy);
    QFETCH(int, dias);
    QFETCH(QDate, desde);
    QFETCH(int, regla);
    QFETCH(QStringList, lineas);
    const std::vector<Contacto> filas{Contacto{}, contacto("Bisi", "29/02/1996")};
    const Hoy h = FechaDeHoy(RelojFijo(hoy));
    std::optional<Aviso> aviso;
    // The line shows the warning days as given, so 7 yields "7 ds.:".
    if (dias > 0) aviso = Aviso{FechaAviso(h, dias), QString::number(dias)};
    QCOMPARE(ArmarLineas(filas, h, aviso, Bisiesto(regla), desde).cumples, lineas);
}

void TstRecordatorio::celebracionDeUnTexto() {
    // CelebracionEn gives the date a text falls on in a given year under a rule. Under No, a 29
    // February has none in 2027, and neither do "------" or an unreadable text.
    QCOMPARE(CelebracionEn("29/02/1996", TipoFecha::Cumpleanhos, 2027, Bisiesto::Marzo1), QDate(2027, 3, 1));
    QCOMPARE(CelebracionEn("29 - Febrero", TipoFecha::Santo, 2027, Bisiesto::Febrero28), QDate(2027, 2, 28));
    QVERIFY(!CelebracionEn("29/02/1996", TipoFecha::Cumpleanhos, 2027, Bisiesto::No));
    QCOMPARE(CelebracionEn("05/03/1980", TipoFecha::Cumpleanhos, 2027, Bisiesto::No), QDate(2027, 3, 5));
    QVERIFY(!CelebracionEn("------", TipoFecha::Santo, 2027, Bisiesto::Marzo1));
    QVERIFY(!CelebracionEn("xx/yy/zzzz", TipoFecha::Cumpleanhos, 2027, Bisiesto::Marzo1));
}

// Each line of the lists stands for its own agenda row, and its e-mail goes to that row's
// address, whatever other contact's name the line's text holds.
void TstRecordatorio::destinoDelCorreo_data() {
    QTest::addColumn<QStringList>("agenda"); // "name|address", every one born today, in row order
    QTest::addColumn<QString>("linea");      // the line whose e-mail is sent
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("direccion");
    const int direccion = int(DestinoCorreo::Estado::Direccion);
    QTest::newRow("un nombre dentro de otro") << QStringList{"Ana Luisa|ana.luisa@example.org", "Luis|luis@example.org"}
                                              << "Hoy: Ana Luisa" << direccion << "ana.luisa@example.org";
    QTest::newRow("el nombre corto tras el largo, largo")
        << QStringList{"Ana García|garcia@example.org", "Ana|ana@example.org"} << QString::fromUtf8("Hoy: Ana García")
        << direccion << "garcia@example.org";
    QTest::newRow("el nombre corto tras el largo, corto")
        << QStringList{"Ana García|garcia@example.org", "Ana|ana@example.org"} << "Hoy: Ana" << direccion
        << "ana@example.org";
    QTest::newRow("un contacto llamado Hoy") << QStringList{"Eva|eva@example.org", "Hoy|hoy@example.org"}
                                             << "Hoy: Eva" << direccion << "eva@example.org";
    QTest::newRow("la línea del propio Hoy") << QStringList{"Eva|eva@example.org", "Hoy|hoy@example.org"}
                                             << "Hoy: Hoy" << direccion << "hoy@example.org";
    QTest::newRow("un Ninguno que coincide no tapa la dirección")
        << QStringList{"Luis|Ninguno", "Luisa|luisa@example.org"} << "Hoy: Luisa" << direccion << "luisa@example.org";
    QTest::newRow("la fila sin dirección") << QStringList{"Luis|NINGUNO", "Luisa|luisa@example.org"} << "Hoy: Luis"
                                           << int(DestinoCorreo::Estado::SinDireccion) << "";
}

void TstRecordatorio::destinoDelCorreo() {
    QFETCH(QStringList, agenda);
    QFETCH(QString, linea);
    QFETCH(int, estado);
    QFETCH(QString, direccion);
    std::vector<Contacto> filas{Contacto{}};
    // Every contact is born on 13/12/1990 with saint's day 13 - Diciembre, so each one gives a
    // line today; the part after "|" becomes the address.
    for (const QString& c : agenda)
        filas.push_back(contacto(c.section('|', 0, 0), "13/12/1990", "13 - Diciembre", c.section('|', 1)));
    const Hoy hoy = hoyEl(13, 12, 2026);
    // Every kind of line: today's, the warning day's (365 days on) and a missed day's.
    const auto listas = ArmarLineas(filas, hoy, Aviso{FechaAviso(hoy, 365), "365"}, Bisiesto::No, QDate(2026, 12, 1));
    // Today is 14/12 with missed days from 12/12, so each contact's 13th becomes a "Hace 1 ds.:"
    // line.
    const auto conAtrasadas = ArmarLineas(filas, hoyEl(14, 12, 2026), std::nullopt, Bisiesto::No, QDate(2026, 12, 12));
    // filasCumples and filasSantos run parallel to their lists, one row index per line.
    for (const auto& [lineas, filasLineas] : {std::pair{listas.cumples, listas.filasCumples},
                                              std::pair{listas.santos, listas.filasSantos},
                                              std::pair{conAtrasadas.cumples, conAtrasadas.filasCumples}}) {
        QCOMPARE(qsizetype(filasLineas.size()), lineas.size());
        QVERIFY(!lineas.isEmpty());
        // Every line carries the row of the contact it names, in list order.
        for (qsizetype i = 0; i < lineas.size(); ++i)
            QCOMPARE(lineas[i].section(": ", 1), filas[std::size_t(filasLineas[std::size_t(i)])].nombre);
    }
    // indexOf finds today's line, since the same contact's warning line starts with "365 ds.:".
    const qsizetype i = listas.cumples.indexOf(linea);
    QVERIFY(i >= 0);
    // The destination comes from the row index stored for the line, not from its text. So "Hoy:
    // Ana" reaches the Ana row though "Ana García" comes earlier and begins with Ana, and a
    // contact named Hoy does not capture "Hoy: Eva".
    const DestinoCorreo d = BuscarDestino(filas, listas.filasCumples[std::size_t(i)]);
    // "NINGUNO" in any case means no address, so that row gives SinDireccion and an empty address,
    // while a "Ninguno" row with a similar name does not hide Luisa's address.
    QCOMPARE(int(d.estado), estado);
    QCOMPARE(d.direccion, direccion);
    // The saint's-day line of the same contact goes to the same row.
    const qsizetype j = listas.santos.indexOf(linea);
    // Saint's-day and birthday lines share the text "Hoy: name" here, so indexOf finds it in both
    // lists.
    QCOMPARE(listas.filasSantos[std::size_t(j)], listas.filasCumples[std::size_t(i)]);
    // A row that is no row of the table has nobody to write to.
    QCOMPARE(int(BuscarDestino(filas, 0).estado), int(DestinoCorreo::Estado::NadieCoincide));
    // Row 0 is the empty row and size() is past the end; both give NadieCoincide.
    QCOMPARE(int(BuscarDestino(filas, int(filas.size())).estado), int(DestinoCorreo::Estado::NadieCoincide));
}

void TstRecordatorio::enlaceLlevaElSaludoEntero() {
    const QString saludo = QString::fromUtf8("¡Hola & adiós! #1 ¿50% ?\nSegunda línea");
    // The greeting holds "&", "?", "#", "%", inverted marks, accented letters and a line break,
    // all of which must be encoded to survive in a mailto link.
    const QString enlace = EnlaceCorreo("ana+fiesta@example.org", kAsuntoCumpleanhos, saludo);
    // "+" in the address is encoded as %2B, so a decoder cannot take it for a space.
    QVERIFY(enlace.startsWith("mailto:ana%2Bfiesta@example.org?Subject="));
    QVERIFY(enlace.contains("&Body="));
    // The line break is sent as CRLF, encoded as %0D%0A.
    QVERIFY(enlace.contains("%0D%0ASegunda"));
    QVERIFY(!enlace.contains(' '));
    // Exactly one "&" and one "?", those that separate Subject and Body. The greeting's own are
    // encoded, as is "#", which would otherwise start a fragment.
    QCOMPARE(enlace.count('&'), 1);
    QCOMPARE(enlace.count('?'), 1);
    QCOMPARE(enlace.count('#'), 0);
    // A mail program that decodes the link gets every character back.
    const QUrl url(enlace, QUrl::StrictMode);
    QVERIFY(url.isValid());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("Subject", QUrl::FullyDecoded), QString::fromUtf8("¡FELIZ CUMPLEAÑOS!"));
    // The body comes back as the greeting, with each LF turned into CRLF.
    QCOMPARE(query.queryItemValue("Body", QUrl::FullyDecoded), QString(saludo).replace("\n", "\r\n"));
    QCOMPARE(url.path(QUrl::FullyDecoded), QStringLiteral("ana+fiesta@example.org"));
}

void TstRecordatorio::senalesSoloConSonido() {
    ServiciosFalsos servicios;
    // With sound off nothing is played, so the fake's log stays empty.
    TocarSenal(servicios, false, "/p/", SenalSonido::Abrir);
    QVERIFY(servicios.registro.isEmpty());
    TocarSenal(servicios, true, "/p/", SenalSonido::Abrir);
    TocarSenal(servicios, true, "/p/", SenalSonido::Desplazar);
    // Each cue played logs "wav|", then the folder passed in and the cue's file, in the order
    // played.
    QCOMPARE(servicios.registro, (QStringList{"wav|/p/S7.wav", "wav|/p/S0.wav"}));
    // MciAbrir builds the MCI command that opens a MIDI file as a sequencer under the alias
    // cancion.
    QCOMPARE(MciAbrir("/p/Cumple.mid"), QStringLiteral("open /p/Cumple.mid type sequencer alias cancion"));
}

// Each cue plays the file its occasions have always played: the shipped "S<n>.wav" files are
// chosen by these numbers.
void TstRecordatorio::archivoDeCadaSenal_data() {
    QTest::addColumn<SenalSonido>("senal");
    QTest::addColumn<QString>("archivo");
    QTest::newRow("desplazar la pagina") << SenalSonido::Desplazar << "S0.wav";
    QTest::newRow("abrir las opciones") << SenalSonido::Opciones << "S2.wav";
    QTest::newRow("confirmar") << SenalSonido::Confirmar << "S3.wav";
    QTest::newRow("cambiar") << SenalSonido::Cambiar << "S4.wav";
    QTest::newRow("ayuda y web") << SenalSonido::AbrirPagina << "S5.wav";
    QTest::newRow("correo al autor") << SenalSonido::CorreoAutor << "S6.wav";
    QTest::newRow("abrir una ventana") << SenalSonido::Abrir << "S7.wav";
    QTest::newRow("eliminar") << SenalSonido::Eliminar << "S8.wav";
    QTest::newRow("pulsar el menu") << SenalSonido::PulsarMenu << "S9.wav";
}

void TstRecordatorio::archivoDeCadaSenal() {
    QFETCH(SenalSonido, senal);
    QFETCH(QString, archivo);
    ServiciosFalsos servicios;
    TocarSenal(servicios, true, "/p/", senal);
    // One cue plays exactly one file, taken from the folder passed to TocarSenal.
    QCOMPARE(servicios.registro, QStringList{"wav|/p/" + archivo});
}

QTEST_GUILESS_MAIN(TstRecordatorio)
#include "tst_recordatorio.moc"
