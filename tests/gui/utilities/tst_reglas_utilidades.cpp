// The utilities window's rules without widgets: search match, backup path display, Plenmar's
// profile file. The calculator's rules are tested with the core (tst_calculadora).
#include "utilities/Busqueda.h"
#include "utilities/Copias.h"
#include "utilities/Plenmar.h"

#include <QtTest>

class TstReglasUtilidades : public QObject {
    Q_OBJECT

    static EstadoAgenda agenda(const QStringList& nombres) {
        // There is one row per name, in the given order, with a fixed date and no saint. The
        // expected lists therefore also show that results keep agenda order.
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
        // Matching finds the text anywhere in the name, so "ana" finds Ana, Mariana and JUANA.
        QTest::newRow("sin importar mayusculas, en orden de agenda")
            << varios << QStringLiteral("ana") << QStringList{"Ana", "Mariana", "JUANA"};
        QTest::newRow("mayusculas en el texto")
            << varios << QStringLiteral("ANA") << QStringList{"Ana", "Mariana", "JUANA"};
        QTest::newRow("sin coincidencia") << varios << QStringLiteral("xyz") << QStringList{};
        // A space in the search text must meet exactly one space at that point. "AnaMaría" and the
        // double-spaced name do not match.
        QTest::newRow("blanco exige blanco")
            << QStringList{"Ana Mar\u00eda", "AnaMar\u00eda", "Ana  Mar\u00eda"} << QStringLiteral("ana m")
            << QStringList{"Ana Mar\u00eda"};
        // Case is ignored but accents are not: "áng" finds Ángel and ángela, not Angela.
        QTest::newRow("acentos en mayusculas")
            << QStringList{"\u00c1ngel", "Angela", "\u00e1ngela"} << QStringLiteral("\u00e1ng")
            << QStringList{"\u00c1ngel", "\u00e1ngela"};
        // ß is compared as one letter and not expanded, so "strauß" does not find Strauss.
        QTest::newRow("sz letra a letra") << QStringList{"Johann Strauß", "Levi Strauss"}
                                          << QStringLiteral("strauß") << QStringList{"Johann Strauß"};
        // Ÿ is outside Latin-1 while its lower case ÿ is inside; case folding must still pair
        // them.
        QTest::newRow("y con dieresis")
            << QStringList{"Ana Ÿvette", "Yvette"} << QStringLiteral("ÿv") << QStringList{"Ana Ÿvette"};
        QTest::newRow("fuera de Latin-1")
            << QStringList{"Łukasz", "Lukasz"} << QStringLiteral("łuk") << QStringList{"Łukasz"};
        // An empty agenda gives an empty result rather than an error.
        QTest::newRow("agenda vacia") << QStringList{} << QStringLiteral("a") << QStringList{};
    }
    void busqueda() {
        QFETCH(QStringList, nombres);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        QCOMPARE(BuscarNombres(agenda(nombres), texto), esperado);
    }

    // Below 60 characters the path is one line. From 60 to 119 it is split after character 60.
    // From 120 up it is cut to 60 characters plus "...", with the whole path as tooltip and
    // punteroEspecial set.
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
        // Letters a to z are repeated until the length is reached; the last four are then replaced
        // by ".obk". For 59 this gives "/copias/" plus 47 letters plus ".obk".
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

    // The profile is the program path with a trailing .exe in any case replaced by .INI, or with
    // .INI added. A ".exe" inside a folder name is left alone.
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
