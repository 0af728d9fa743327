/*
 * Tests PaginaAgenda as an eight-row window over an EstadoAgenda: which scroll moves it allows,
 * how Bajar and Subir shift its first row, and how TraerALaVista reaches a named row in one call,
 * checked against a row-by-row walk with Bajar. It also checks how FijarModoFaltan and
 * FijarBisiesto turn the date and saint columns into days left, counted from the Hoy each page is
 * built with. Each test builds its own agenda and page, so no state passes between tests.
 */
#include "main/PaginaAgenda.h"

#include <QtTest>

// The page as a window over the table, and the one-step bring-into-view measured against the
// row-by-row walk it replaces.
class TstPaginaAgenda : public QObject {
    Q_OBJECT

    static EstadoAgenda agenda(int n) {
        // Builds n rows numbered from 1, with names padded to five digits (row 7 is "Nombre
        // 00007"); odd rows get "------" as saint's day and even rows "05 - Marzo".
        EstadoAgenda a;
        for (int i = 1; i <= n; ++i)
            a.filas.push_back({QStringLiteral("Nombre %1").arg(i, 5, 10, QLatin1Char('0')), "01/02/2000",
                               i % 2 ? QStringLiteral("------") : QStringLiteral("05 - Marzo"), "Ninguno"});
        return a;
    }

  private slots:
    // Nine is the first count above the eight rows a page shows, so it is the only row here that
    // can scroll down; no count allows scrolling up from the start.
    void botones_data() {
        QTest::addColumn<int>("contactos");
        QTest::addColumn<int>("visibles");
        QTest::addColumn<bool>("bajar");
        QTest::newRow("vacia") << 0 << 0 << false;
        QTest::newRow("tres") << 3 << 3 << false;
        QTest::newRow("ocho") << 8 << 8 << false;
        QTest::newRow("nueve") << 9 << 8 << true;
    }
    void botones() {
        QFETCH(int, contactos);
        const EstadoAgenda a = agenda(contactos);
        // Hoy carries the date and also its day, month and year as separate fields, filled here to
        // agree with it.
        const Hoy hoy = {QDate(2026, 12, 13), 13, 12, 2026};
        PaginaAgenda p(a, hoy);
        p.Llenar();
        QFETCH(int, visibles);
        QCOMPARE(p.visibles(), visibles);
        QVERIFY(!p.puedeSubir());
        QFETCH(bool, bajar);
        QCOMPARE(p.puedeBajar(), bajar);
        // An empty agenda shows a placeholder in the first slot; with three contacts the fourth
        // slot is blank.
        if (contactos == 0) QCOMPARE(p.Contenido(0).nombre, QString::fromUtf8("Agenda vacía."));
        if (contactos == 3) QVERIFY(p.Contenido(3).nombre.isEmpty());
    }

    void nueveBajaYSube() {
        const EstadoAgenda a = agenda(9);
        const Hoy hoy = {QDate(2026, 12, 13), 13, 12, 2026};
        PaginaAgenda p(a, hoy);
        // One Bajar moves the first row shown from 1 to 2, so slot 7 holds row 9, the last; a
        // second Bajar fails. Llenar is not called first.
        QVERIFY(p.Bajar());
        QCOMPARE(p.Contenido(0).num, QStringLiteral("2"));
        QCOMPARE(p.Contenido(7).nombre, a.fila(9).nombre);
        QVERIFY(!p.puedeBajar());
        QVERIFY(p.puedeSubir());
        QVERIFY(!p.Bajar());
        QVERIFY(p.Subir());
        QCOMPARE(p.Contenido(0).num, QStringLiteral("1"));
        QVERIFY(!p.puedeSubir());
    }

    // Every target row of a 40-row agenda, from several starting pages: one step ends on the
    // page the row-by-row walk reaches, and tells whether it moved.
    void traerIgualQueFilaAFila() {
        const EstadoAgenda a = agenda(40);
        const Hoy hoy = {QDate(2026, 12, 13), 13, 12, 2026};
        // With 40 rows and eight slots the last page starts at row 33, so starting there covers a
        // page that can no longer move.
        for (int inicio : {1, 5, 33})
            for (int fila = inicio; fila <= 40; ++fila) {
                // paso is moved by TraerALaVista in one call; lento is the reference, walked one
                // row at a time.
                PaginaAgenda paso(a, hoy), lento(a, hoy);
                for (int i = 1; i < inicio; ++i) {
                    paso.Bajar();
                    lento.Bajar();
                }
                int pasos = 0;
                const auto visible = [&] {
                    for (int k = 0; k < 8; ++k)
                        if (lento.FilaAgenda(k) == fila) return true;
                    return false;
                };
                // Targets are never above the first row shown, so only downward walks occur; pasos
                // counts the Bajar calls that succeeded, and movida must be true exactly when
                // there was at least one.
                while (!visible() && lento.Bajar())
                    ++pasos;
                bool movida = false;
                // The returned index is a slot on the page; FilaAgenda maps it back to the agenda
                // row.
                const int k = paso.TraerALaVista(a.fila(fila).nombre, &movida);
                QCOMPARE(paso.inicio(), lento.inicio());
                QCOMPARE(paso.FilaAgenda(k), fila);
                QCOMPARE(movida, pasos > 0);
            }
    }

    void traerNombreAusente() {
        const EstadoAgenda a = agenda(20);
        const Hoy hoy = {QDate(2026, 12, 13), 13, 12, 2026};
        PaginaAgenda p(a, hoy);
        // movida starts true so the test can see a failed search set it to false.
        bool movida = true;
        QCOMPARE(p.TraerALaVista(QStringLiteral("Nadie"), &movida), -1);
        QCOMPARE(p.inicio(), 1);
        QVERIFY(!movida);
    }

    // Counted from 13 December 2026: a birthday on 13/12 gives 0, one on 14/12 gives 1, and one on
    // 12/12 waits for 12 December 2027, which is 364 days away. A "------" saint's day stays as it
    // is, and turning the mode off brings back the stored text.
    void modoFaltan() {
        EstadoAgenda a;
        a.filas.push_back({"Hoy", "13/12/1990", "13 - Diciembre", "Ninguno"});
        a.filas.push_back({"Manana", "14/12/1990", "------", "Ninguno"});
        a.filas.push_back({"Ayer", "12/12/1990", "12 - Diciembre", "Ninguno"});
        const Hoy hoy = {QDate(2026, 12, 13), 13, 12, 2026};
        PaginaAgenda p(a, hoy);
        p.FijarModoFaltan(true);
        QCOMPARE(p.Contenido(0).fnac, QStringLiteral("0"));
        QCOMPARE(p.Contenido(0).fono, QStringLiteral("0"));
        QCOMPARE(p.Contenido(1).fnac, QStringLiteral("1"));
        QCOMPARE(p.Contenido(1).fono, QStringLiteral("------"));
        QCOMPARE(p.Contenido(2).fnac, QStringLiteral("364"));
        p.FijarModoFaltan(false);
        QCOMPARE(p.Contenido(2).fnac, QStringLiteral("12/12/1990"));
        QCOMPARE(p.Contenido(2).fono, QStringLiteral("12 - Diciembre"));
    }

    // The days-left columns of a birthday and a saint's day on 29 February, each rule, on the
    // eve of the rule's day in a leap year and in three common years.
    void faltanSegunBisiesto_data() {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<int>("regla");
        QTest::addColumn<QString>("cumple");
        QTest::addColumn<QString>("santo");
        // The rules go into an int column, and Bisiesto(regla) turns them back into the enum.
        const int no = int(Bisiesto::No), f28 = int(Bisiesto::Febrero28), m1 = int(Bisiesto::Marzo1);
        // On 28 February 2028 the real 29 February is the next day, so every rule gives 1.
        for (const int r : {no, f28, m1})
            QTest::addRow("2028-02-28 regla %d", r) << QDate(2028, 2, 28) << r << "1"
                                                    << "1";
        // "No se celebra": both wait for the next real 29 February, the day the lists hold them.
        for (const int anho : {2025, 2026, 2027}) {
            // Computed rather than written out; for 2027 it is 367 days, from 27 February 2027 to
            // 29 February 2028.
            const QString hasta = QString::number(QDate(anho, 2, 27).daysTo(QDate(2028, 2, 29)));
            QTest::addRow("%d-02-27 no", anho) << QDate(anho, 2, 27) << no << hasta << hasta;
            // Febrero28 celebrates on 28 February in a common year: one day from the 27th. Marzo1
            // waits for 1 March: two days from the 27th and one from the 28th.
            QTest::addRow("%d-02-27 28F", anho) << QDate(anho, 2, 27) << f28 << "1"
                                                << "1";
            QTest::addRow("%d-02-27 1M", anho) << QDate(anho, 2, 27) << m1 << "2"
                                               << "2";
            QTest::addRow("%d-02-28 1M", anho) << QDate(anho, 2, 28) << m1 << "1"
                                               << "1";
        }
        // On 1 March 2027, Marzo1 makes it the day itself; under Febrero28 that year's day has
        // passed, and 29 February 2028 is 365 days away.
        QTest::newRow("2027-03-01 1M es hoy") << QDate(2027, 3, 1) << m1 << "0"
                                              << "0";
        QTest::newRow("2027-03-01 28F al 29 de 2028") << QDate(2027, 3, 1) << f28 << "365"
                                                      << "365";
    }
    void faltanSegunBisiesto() {
        QFETCH(QDate, hoy);
        QFETCH(int, regla);
        QFETCH(QString, cumple);
        QFETCH(QString, santo);
        EstadoAgenda a;
        a.filas.push_back({"Bisi", "29/02/1996", "29 - Febrero", "Ninguno"});
        // Hoy is built from the row's date, so day, month and year match it.
        const Hoy h = {hoy, hoy.day(), hoy.month(), hoy.year()};
        PaginaAgenda p(a, h);
        p.FijarModoFaltan(true);
        p.FijarBisiesto(Bisiesto(regla));
        QCOMPARE(p.Contenido(0).fnac, cumple);
        QCOMPARE(p.Contenido(0).fono, santo);
    }
};

// Only a QCoreApplication: the page is built here without any widget.
QTEST_GUILESS_MAIN(TstPaginaAgenda)
#include "tst_pagina_agenda.moc"
