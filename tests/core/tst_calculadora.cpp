// The date calculator's rules without widgets: its picker's dates, its texts and the key rule of
// its days box.
#include "core/Calculadora.h"

#include <QtTest>

class TstCalculadora : public QObject {
    Q_OBJECT

  private slots:
    // Day 29 in February of a year divisible by 100 but not by 400 rolls over to the first of
    // March. In a leap year it is kept.
    void fechaDelCalendarioSinDiaInvalido() {
        // A day the month lacks (none the picker offers) must still give a real date.
        QCOMPARE(FechaDelCalendario(2100, 2, 29), QDate(2100, 3, 1));
        QCOMPARE(FechaDelCalendario(2028, 2, 29), QDate(2028, 2, 29));
    }

    // Always five digits with a dot after the thousands: 123 is padded to "00.123".
    void diasHasta_data() {
        QTest::addColumn<qint64>("dias");
        QTest::addColumn<QString>("texto");
        QTest::newRow("hoy") << qint64(0) << QStringLiteral("00.000");
        QTest::newRow("123") << qint64(123) << QStringLiteral("00.123");
        QTest::newRow("12345") << qint64(12345) << QStringLiteral("12.345");
        QTest::newRow("cinco cifras maximas") << qint64(99999) << QStringLiteral("99.999");
    }
    void diasHasta() {
        QFETCH(qint64, dias);
        QFETCH(QString, texto);
        QCOMPARE(DiasHastaTexto(dias), texto);
    }

    void fechaEnDosLineas() {
        QCOMPARE(FechaEnDosLineas(QDate(2034, 12, 7)), QStringLiteral("jueves,\n 7 de diciembre de 2034"));
        QCOMPARE(FechaEnDosLineas(QDate(2026, 12, 12)),
                 QStringLiteral("s\u00e1bado,\n 12 de diciembre de 2026"));
    }

    // A birth date after the fixed today gives "0" rather than a negative count.
    void diasVividosNoNegativos() {
        const Hoy hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
        QCOMPARE(DiasVividosTexto(QDate(1980, 3, 5), hoy), QStringLiteral("17083"));
        QCOMPARE(DiasVividosTexto(QDate(2030, 1, 1), hoy), QStringLiteral("0"));
    }

    // The third argument is the last allowed year. Today and that year's last day are accepted; a
    // day earlier is Pasada and a day later is FueraDeRango.
    void reparo() {
        const Hoy hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
        QCOMPARE(ReparoParaCalendario(QDate(2026, 12, 12), hoy, 2076), ReparoFecha::Ninguno);
        QCOMPARE(ReparoParaCalendario(QDate(2026, 12, 11), hoy, 2076), ReparoFecha::Pasada);
        QCOMPARE(ReparoParaCalendario(QDate(2076, 12, 31), hoy, 2076), ReparoFecha::Ninguno);
        QCOMPARE(ReparoParaCalendario(QDate(2077, 1, 1), hoy, 2076), ReparoFecha::FueraDeRango);
    }

    // Columns give the key, the current text length and the selected length. Five digits are the
    // limit.
    void teclaDias_data() {
        QTest::addColumn<QChar>("tecla");
        QTest::addColumn<int>("largo");
        QTest::addColumn<int>("seleccion");
        QTest::addColumn<int>("accion");
        QTest::newRow("cifra") << QChar('7') << 2 << 0 << int(AccionTecla::Pasar);
        QTest::newRow("letra") << QChar('a') << 0 << 0 << int(AccionTecla::Soltar);
        QTest::newRow("signo menos") << QChar('-') << 0 << 0 << int(AccionTecla::Soltar);
        QTest::newRow("blanco") << QChar(' ') << 0 << 0 << int(AccionTecla::Soltar);
        // Only ASCII digits pass; an Arabic-Indic digit is rejected.
        QTest::newRow("cifra arabe") << QChar(0x0663) << 0 << 0 << int(AccionTecla::Soltar);
        QTest::newRow("sexta cifra") << QChar('1') << 5 << 0 << int(AccionTecla::Soltar);
        // A partial selection still rejects the sixth digit; only a full selection empties the box
        // and lets the digit in.
        QTest::newRow("sexta cifra con parte seleccionada")
            << QChar('1') << 5 << 3 << int(AccionTecla::Soltar);
        QTest::newRow("todo seleccionado") << QChar('1') << 5 << 5 << int(AccionTecla::VaciarYPasar);
        // Backspace passes even when the box is full.
        QTest::newRow("retroceso lleno") << kRetroceso << 5 << 0 << int(AccionTecla::Pasar);
        QTest::newRow("letra con todo seleccionado") << QChar('x') << 5 << 5 << int(AccionTecla::Soltar);
    }
    void teclaDias() {
        QFETCH(QChar, tecla);
        QFETCH(int, largo);
        QFETCH(int, seleccion);
        QFETCH(int, accion);
        QCOMPARE(int(ReglaTeclaDias(tecla, largo, seleccion)), accion);
    }

};

QTEST_GUILESS_MAIN(TstCalculadora)
#include "tst_calculadora.moc"
