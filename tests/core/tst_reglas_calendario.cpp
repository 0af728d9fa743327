// The day rules and texts of the contact editor's two date pickers.
#include "core/ReglasCalendario.h"

#include <QtTest>

class TstReglasCalendario : public QObject {
    Q_OBJECT

  private slots:
    void diasOnomastica();
    void textoOnomastica_data();
    void textoOnomastica();
};

// A saint's day has no year: February keeps day 29. (The birth-date picker's months are
// DiasDelMes, tested with the leap-year rule in tst_fechas.)
void TstReglasCalendario::diasOnomastica() {
    QCOMPARE(DiasOnomastica(2), 29);
    QCOMPARE(DiasOnomastica(11), 30);
    QCOMPARE(DiasOnomastica(8), 31);
}

void TstReglasCalendario::textoOnomastica_data() {
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("etiqueta");
    QTest::newRow("un dígito") << 7 << 7 << "07 - Julio"
                               << "7 de Julio";
    QTest::newRow("dos dígitos") << 21 << 12 << "21 - Diciembre"
                                 << "21 de Diciembre";
    QTest::newRow("ninguna") << 0 << 3 << "------"
                             << "Sin fecha";
}

void TstReglasCalendario::textoOnomastica() {
    QFETCH(int, dia);
    QFETCH(int, mes);
    QFETCH(QString, guardado);
    QFETCH(QString, etiqueta);
    QCOMPARE(TextoOnomastica(dia, mes), guardado);
    QCOMPARE(EtiquetaOnomastica(dia, mes), etiqueta);
}

QTEST_GUILESS_MAIN(TstReglasCalendario)
#include "tst_reglas_calendario.moc"
