// The utilities window's rules without widgets: search match, calculator texts and key rule,
// backup path display, Plenmar's profile file.
#include "utilities/Busqueda.h"
#include "utilities/Calculadora.h"
#include "utilities/Copias.h"
#include "utilities/Plenmar.h"

#include <QtTest>

class TstReglasUtilidades : public QObject {
    Q_OBJECT

    static EstadoAgenda agenda(const QStringList& nombres) {
        EstadoAgenda a;
        for (const QString& n : nombres)
            a.filas.push_back({n, QStringLiteral("01/01/2000"), {}, {}});
        return a;
    }

  private slots:
    void busqueda_data() {
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        const QStringList varios = {QStringLiteral("Pedro"), QStringLiteral("Ana"), QStringLiteral("Mariana"),
                                    QStringLiteral("Luis"), QStringLiteral("JUANA")};
        QTest::newRow("sin importar mayusculas, en orden de agenda")
            << varios << QStringLiteral("ana") << QStringList{"Ana", "Mariana", "JUANA"};
        QTest::newRow("mayusculas en el texto")
            << varios << QStringLiteral("ANA") << QStringList{"Ana", "Mariana", "JUANA"};
        QTest::newRow("sin coincidencia") << varios << QStringLiteral("xyz") << QStringList{};
        QTest::newRow("blanco exige blanco")
            << QStringList{"Ana Mar\u00eda", "AnaMar\u00eda", "Ana  Mar\u00eda"} << QStringLiteral("ana m")
            << QStringList{"Ana Mar\u00eda"};
        QTest::newRow("acentos en mayusculas")
            << QStringList{"\u00c1ngel", "Angela", "\u00e1ngela"} << QStringLiteral("\u00e1ng")
            << QStringList{"\u00c1ngel", "\u00e1ngela"};
        QTest::newRow("sz letra a letra") << QStringList{"Johann Strauß", "Levi Strauss"}
                                          << QStringLiteral("strauß") << QStringList{"Johann Strauß"};
        QTest::newRow("y con dieresis")
            << QStringList{"Ana Ÿvette", "Yvette"} << QStringLiteral("ÿv") << QStringList{"Ana Ÿvette"};
        QTest::newRow("fuera de Latin-1")
            << QStringList{"Łukasz", "Lukasz"} << QStringLiteral("łuk") << QStringList{"Łukasz"};
        QTest::newRow("agenda vacia") << QStringList{} << QStringLiteral("a") << QStringList{};
    }
    void busqueda() {
        QFETCH(QStringList, nombres);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        QCOMPARE(BuscarNombres(agenda(nombres), texto), esperado);
    }

    void fechaDelCalendarioSinDiaInvalido() {
        // A day the month lacks (none the picker offers) must still give a real date.
        QCOMPARE(FechaDelCalendario(2100, 2, 29), QDate(2100, 3, 1));
        QCOMPARE(FechaDelCalendario(2028, 2, 29), QDate(2028, 2, 29));
    }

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

    void diasVividosNoNegativos() {
        const Hoy hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
        QCOMPARE(DiasVividosTexto(QDate(1980, 3, 5), hoy), QStringLiteral("17083"));
        QCOMPARE(DiasVividosTexto(QDate(2030, 1, 1), hoy), QStringLiteral("0"));
    }

    void reparo() {
        const Hoy hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
        QCOMPARE(ReparoParaCalendario(QDate(2026, 12, 12), hoy, 2076), ReparoFecha::Ninguno);
        QCOMPARE(ReparoParaCalendario(QDate(2026, 12, 11), hoy, 2076), ReparoFecha::Pasada);
        QCOMPARE(ReparoParaCalendario(QDate(2076, 12, 31), hoy, 2076), ReparoFecha::Ninguno);
        QCOMPARE(ReparoParaCalendario(QDate(2077, 1, 1), hoy, 2076), ReparoFecha::FueraDeRango);
    }

    void teclaDias_data() {
        QTest::addColumn<QChar>("tecla");
        QTest::addColumn<int>("largo");
        QTest::addColumn<int>("seleccion");
        QTest::addColumn<int>("accion");
        QTest::newRow("cifra") << QChar('7') << 2 << 0 << int(AccionTecla::Pasar);
        QTest::newRow("letra") << QChar('a') << 0 << 0 << int(AccionTecla::Soltar);
        QTest::newRow("signo menos") << QChar('-') << 0 << 0 << int(AccionTecla::Soltar);
        QTest::newRow("blanco") << QChar(' ') << 0 << 0 << int(AccionTecla::Soltar);
        QTest::newRow("cifra arabe") << QChar(0x0663) << 0 << 0 << int(AccionTecla::Soltar);
        QTest::newRow("sexta cifra") << QChar('1') << 5 << 0 << int(AccionTecla::Soltar);
        QTest::newRow("sexta cifra con parte seleccionada")
            << QChar('1') << 5 << 3 << int(AccionTecla::Soltar);
        QTest::newRow("todo seleccionado") << QChar('1') << 5 << 5 << int(AccionTecla::VaciarYPasar);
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

    void rutaMostrada_data() {
        QTest::addColumn<int>("largo");
        QTest::addColumn<bool>("dosLineas");
        QTest::addColumn<bool>("cortada");
        QTest::newRow("59") << 59 << false << false;
        QTest::newRow("60") << 60 << true << false;
        QTest::newRow("75") << 75 << true << false;
        QTest::newRow("119") << 119 << true << false;
        QTest::newRow("120") << 120 << false << true;
        QTest::newRow("130") << 130 << false << true;
    }
    void rutaMostrada() {
        QFETCH(int, largo);
        QFETCH(bool, dosLineas);
        QFETCH(bool, cortada);
        QString ruta = QStringLiteral("/copias/");
        for (int i = 0; ruta.size() < largo; ++i)
            ruta += QChar(u'a' + i % 26);
        ruta = ruta.left(largo - 4) + QStringLiteral(".obk");
        QCOMPARE(ruta.size(), largo);

        const VistaRuta vista = MostrarRuta(ruta);
        QCOMPARE(vista.dosLineas, dosLineas);
        QCOMPARE(vista.punteroEspecial, cortada);
        if (cortada) {
            QCOMPARE(vista.texto, ruta.left(60) + QStringLiteral("..."));
            QCOMPARE(vista.tooltip, ruta);
        } else if (dosLineas) {
            QCOMPARE(vista.texto, ruta.left(60) + QLatin1Char('\n') + ruta.mid(60));
            QVERIFY(vista.tooltip.isEmpty());
        } else {
            QCOMPARE(vista.texto, ruta);
            QVERIFY(vista.tooltip.isEmpty());
        }
    }

    void perfilPlenmar_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("perfil");
        QTest::newRow("con .exe") << QStringLiteral("/opt/plenmar/Plen.exe")
                                  << QStringLiteral("/opt/plenmar/Plen.INI");
        QTest::newRow("sin extension")
            << QStringLiteral("/opt/plenmar/Plen") << QStringLiteral("/opt/plenmar/Plen.INI");
        QTest::newRow(".EXE") << QStringLiteral("/opt/plenmar/Plen.EXE")
                              << QStringLiteral("/opt/plenmar/Plen.INI");
        QTest::newRow("exe dentro de la carpeta")
            << QStringLiteral("/opt/x.exe/Plen") << QStringLiteral("/opt/x.exe/Plen.INI");
    }
    void perfilPlenmar() {
        QFETCH(QString, programa);
        QFETCH(QString, perfil);
        QCOMPARE(PerfilPlenmar(programa), perfil);
    }
};

QTEST_GUILESS_MAIN(TstReglasUtilidades)
#include "tst_reglas_utilidades.moc"
