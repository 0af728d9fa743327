/*
 * Tests the milestone logic for days lived: the next multiple of 1.000 days from a birth date, the
 * reverse lookup of which milestone falls on a given date, the text of the display line, the
 * milestone lines built for an agenda, the check on the default contact, and the option that turns
 * milestones on or off in an INI file. Every test gets its "today" through hoyEl, so the results
 * never depend on the real clock. Each data-driven slot has a matching _data slot whose columns it
 * reads with QFETCH in the same order.
 */
#include "CarpetaPrueba.h"
#include "core/Hitos.h"
#include "core/Opciones.h"

#include <QtTest>

namespace {
// Wraps a fixed clock so ProximoHito and ArmarLineasHitos see the given date as today.
Hoy hoyEl(const QDate& fecha) {
    return FechaDeHoy(RelojFijo(fecha));
}
Contacto contacto(const QString& nombre, const QString& nacimiento) {
    // Only the name and birth date matter here; the saint's day and e-mail get the "none"
    // constants.
    return {nombre, nacimiento, kSinOnomastica, kNinguno};
}
} // namespace

class TstHitos : public QObject {
    Q_OBJECT

  private slots:
    void proximoHito_data();
    void proximoHito();
    void sinHito_data();
    void sinHito();
    void lineaDelDisplay_data();
    void lineaDelDisplay();
    void listaDeHitos();
    void predeterminadoConHitoHoy();
    void opcionDeRalvik_data();
    void opcionDeRalvik();
};

void TstHitos::proximoHito_data() {
    QTest::addColumn<QString>("nacimiento");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<qint64>("hito");
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<qint64>("faltan");
    // 12/12/2026 is a Saturday. Someone born 17/03/2024 is exactly 1.000 days old on it: 289 days
    // left in 2024, plus 365 in 2025, plus 346 up to 12 December gives 1000.
    const QDate sabado(2026, 12, 12);
    // Day 0 is not a milestone, so someone born today has 1.000 days as the next one, 1.000 days
    // away.
    QTest::newRow("nace hoy") << "12/12/2026" << sabado << qint64(1000) << QDate(2029, 9, 7) << qint64(1000);
    QTest::newRow("999 días") << "18/03/2024" << sabado << qint64(1000) << QDate(2026, 12, 13) << qint64(1);
    // A milestone reached today is still the next one, with faltan 0, not the following thousand.
    QTest::newRow("1.000 días") << "17/03/2024" << sabado << qint64(1000) << sabado << qint64(0);
    QTest::newRow("1.001 días") << "16/03/2024" << sabado << qint64(2000) << QDate(2029, 9, 6) << qint64(999);
    // 17.083 + 917 = 18.000, so the next milestone is the next multiple of 1.000 above the current
    // age.
    QTest::newRow("17.083 días") << "05/03/1980" << sabado << qint64(18000) << QDate(2029, 6, 16)
                                 << qint64(917);
    // A 29 February birth counts as a real date, with no shift to 28 February or 1 March.
    QTest::newRow("nacido un 29 de febrero")
        << "29/02/2000" << sabado << qint64(10000) << QDate(2027, 7, 17) << qint64(217);
    // The milestone may land on 29 February itself, and 1 March follows one day later, as the next
    // row shows.
    QTest::newRow("hito en un 29 de febrero")
        << "04/06/2021" << QDate(2024, 2, 28) << qint64(1000) << QDate(2024, 2, 29) << qint64(1);
    QTest::newRow("hito tras un 29 de febrero")
        << "05/06/2021" << QDate(2024, 2, 28) << qint64(1000) << QDate(2024, 3, 1) << qint64(2);
}

void TstHitos::proximoHito() {
    QFETCH(QString, nacimiento);
    QFETCH(QDate, hoy);
    QFETCH(qint64, hito);
    QFETCH(QDate, fecha);
    QFETCH(qint64, faltan);
    // ProximoHito returns an optional-like value that is empty when there is no milestone, so it
    // is checked before it is dereferenced.
    const auto h = ProximoHito(nacimiento, hoyEl(hoy));
    QVERIFY(h);
    QCOMPARE(h->dias, hito);
    QCOMPARE(h->fecha, fecha);
    QCOMPARE(h->faltan, faltan);
    // The same day seen from the other side: the milestone falls on it, and on no day before.
    QCOMPARE(HitoEnFecha(nacimiento, fecha), hito);
    QCOMPARE(HitoEnFecha(nacimiento, fecha.addDays(-1)), qint64(0));
}

void TstHitos::sinHito_data() {
    QTest::addColumn<QString>("nacimiento");
    // A birth after today, a day that does not exist, an empty field and non-digits all give no
    // milestone.
    QTest::newRow("nace mañana") << "13/12/2026";
    QTest::newRow("día que no existe") << "30/02/2000";
    QTest::newRow("sin fecha") << "";
    QTest::newRow("letras") << "ab/cd/efgh";
}

void TstHitos::sinHito() {
    QFETCH(QString, nacimiento);
    QVERIFY(!ProximoHito(nacimiento, hoyEl(QDate(2026, 12, 12))));
    // HitoEnFecha uses 0 to mean no milestone on that date.
    QCOMPARE(HitoEnFecha(nacimiento, QDate(2026, 12, 12)), qint64(0));
}

void TstHitos::lineaDelDisplay_data() {
    QTest::addColumn<qint64>("dias");
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<qint64>("faltan");
    QTest::addColumn<QString>("linea");
    // Thousands are grouped with a dot. faltan 0 gives the "today" wording, 1 gives "mañana", and
    // any other value gives "dentro de N días", with N grouped the same way.
    QTest::newRow("hoy") << qint64(15000) << QDate(2026, 12, 12) << qint64(0)
                         << QString::fromUtf8("¡Hoy cumple 15.000 días!");
    QTest::newRow("mañana") << qint64(1000) << QDate(2026, 12, 13) << qint64(1)
                            << QString::fromUtf8(
                                   "Próximo hito: 1.000 días el domingo, 13 de diciembre de 2026, mañana");
    QTest::newRow("dentro de días")
        << qint64(15000) << QDate(2027, 3, 3) << qint64(81)
        << QString::fromUtf8("Próximo hito: 15.000 días el miércoles, 3 de marzo de 2027, dentro de 81 días");
    QTest::newRow("miles de días")
        << qint64(2000) << QDate(2029, 9, 6) << qint64(1000)
        << QString::fromUtf8(
               "Próximo hito: 2.000 días el jueves, 6 de septiembre de 2029, dentro de 1.000 días");
}

void TstHitos::lineaDelDisplay() {
    QFETCH(qint64, dias);
    QFETCH(QDate, fecha);
    QFETCH(qint64, faltan);
    QFETCH(QString, linea);
    // The line depends only on the Hito's fields, with the weekday and month written out in
    // Spanish.
    QCOMPARE(LineaProximoHito(Hito{dias, fecha, faltan}), linea);
}

void TstHitos::listaDeHitos() {
    const Hoy hoy = hoyEl(QDate(2026, 12, 12));
    // Pedro turns 36 today but has no multiple of 1.000 days, and Zoe has 0 days. Neither gives a
    // line.
    const std::vector<Contacto> filas = {
        {},
        contacto("Pedro", "12/12/1990"), // birthday today, no milestone
        contacto("Ana", "17/03/2024"),   // 1.000 days today
        contacto("Luis", "05/03/1980"),  // 17.083 days: none near
        contacto("Eva", SumarDias(hoy.fecha, 7 - 15000).toString("dd/MM/yyyy")), // 15.000 in 7 days
        contacto("Zoe", "12/12/2026"), // born today: no milestone yet
    };
    // With the defaults only today's milestones are listed.
    QCOMPARE(ArmarLineasHitos(filas, hoy), QStringList{QString::fromUtf8("Hoy: Ana (1.000 días)")});
    // The warning day and its label add a line prefixed by that label plus "ds.", and it comes
    // before the "Hoy" lines.
    QCOMPARE(ArmarLineasHitos(filas, hoy, 7, "7"), (QStringList{QString::fromUtf8("7 ds.: Eva (15.000 días)"),
                                                                QString::fromUtf8("Hoy: Ana (1.000 días)")}));
    // Warning days of 0 give no warning-day line, whatever the text says.
    QCOMPARE(ArmarLineasHitos(filas, hoy, 0, "7").size(), 1);
}

void TstHitos::predeterminadoConHitoHoy() {
    const Hoy hoy = hoyEl(QDate(2026, 12, 12));
    const std::vector<Contacto> filas = {{}, contacto("Ana", "17/03/2024"), contacto("Luis", "16/03/2024")};
    // The name match ignores letter case. Luis is 1.001 days old, so he has no milestone today.
    QVERIFY(HitoHoyDe(filas, "ANA", hoy));
    QVERIFY(!HitoHoyDe(filas, "Luis", hoy));
    QVERIFY(!HitoHoyDe(filas, "Ninguno", hoy));
}

void TstHitos::opcionDeRalvik_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<bool>("hitos");
    // A missing Hitos key counts as on. Section, key and value are matched in any letter case, as
    // the last row shows.
    QTest::newRow("sin la clave") << QByteArray("[CAviso]\r\nADias=No\r\n") << true;
    QTest::newRow("Si") << QByteArray("[CAviso]\r\nHitos=Si\r\n") << true;
    QTest::newRow("No") << QByteArray("[CAviso]\r\nHitos=No\r\n") << false;
    QTest::newRow("no minúscula") << QByteArray("[caviso]\r\nhitos=no\r\n") << false;
}

void TstHitos::opcionDeRalvik() {
    QFETCH(QByteArray, archivo);
    QFETCH(bool, hitos);
    CarpetaPrueba carpeta;
    carpeta.escribir("Orlenta.INI", archivo);
    // LeerAjustesAviso reads the Hitos key under [CAviso] of the given INI file.
    QCOMPARE(LeerAjustesAviso(carpeta.ruta("Orlenta.INI")).hitos, hitos);
    // With no file to read, the Hitos option reads "Si" for both programs.
    QCOMPARE(LeerOpcion(Opcion::Hitos, Programa::Orlenta, carpeta.ruta("Nada.INI")), QStringLiteral("Si"));
    QCOMPARE(LeerOpcion(Opcion::Hitos, Programa::Ralvik, carpeta.ruta("Nada.INI")), QStringLiteral("Si"));
}

QTEST_GUILESS_MAIN(TstHitos)
#include "tst_hitos.moc"
