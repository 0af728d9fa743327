#include "ServiciosFalsos.h"
#include "core/Recordatorio.h"
#include "core/Sonidos.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace {
Hoy hoyEl(int d, int m, int a) { return FechaDeHoy(RelojFijo(QDate(a, m, d))); }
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
    void destinoDelCorreo_data();
    void destinoDelCorreo();
    void enlaceLlevaElSaludoEntero();
    void senalesSoloConSonido();
};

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
    QTest::newRow("hoy gana al aviso") << "28/12/1990" << false << QDate(2026, 12, 28) << 365 << hoy;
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
    const CalendarioRecordatorio calendario(h.fecha, dias > 0 ? std::optional<QDate>(FechaAviso(h, dias)) : std::nullopt,
                                            Bisiesto::No);
    QCOMPARE(int(CoincidenciaFecha(texto, santo ? TipoFecha::Santo : TipoFecha::Cumpleanhos, calendario)), esperado);
}

void TstRecordatorio::listasOrdenadas() {
    const std::vector<Contacto> filas{Contacto{}, contacto("Pedro", "12/12/1970"), contacto("ana", "12/12/1980"),
                                      contacto("Zoe", "19/12/1990", "12 - Diciembre")};
    const Hoy hoy = hoyEl(12, 12, 2026);
    const auto listas = ArmarLineas(filas, hoy, Aviso{FechaAviso(hoy, 7), "7"});
    // Warning lines start with a digit and come before today's.
    QCOMPARE(listas.cumples, (QStringList{"7 ds.: Zoe", "Hoy: ana", "Hoy: Pedro"}));
    QCOMPARE(listas.santos, (QStringList{"Hoy: Zoe"}));
    QVERIFY(ArmarLineas({Contacto{}}, hoy, std::nullopt).cumples.isEmpty());
}

void TstRecordatorio::lineasDeHoyYAviso() {
    // With 0 days ahead and the warning day on (Ralvik), a birthday today gives both lines.
    const std::vector<Contacto> filas{Contacto{}, contacto("Ana", "12/12/1980", "12 - Diciembre")};
    const Hoy hoy = hoyEl(12, 12, 2026);
    const auto listas = ArmarLineas(filas, hoy, Aviso{FechaAviso(hoy, 0), "0"});
    QCOMPARE(listas.cumples, (QStringList{"0 ds.: Ana", "Hoy: Ana"}));
    QCOMPARE(listas.santos, (QStringList{"0 ds.: Ana", "Hoy: Ana"}));
}

void TstRecordatorio::saludaAlPredeterminado() {
    const QStringList lineas{"7 ds.: Luis", QString::fromUtf8("Hoy: Iñigo")};
    QVERIFY(ListaSaludaA(lineas, QString::fromUtf8("iñIGO")));
    QVERIFY(!ListaSaludaA(lineas, "Luis")); // only today's line greets
    QVERIFY(!ListaSaludaA(lineas, QString::fromUtf8("Iñig")));
}

void TstRecordatorio::destinoDelCorreo_data() {
    QTest::addColumn<QString>("linea");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("direccion");
    QTest::newRow("una dirección") << "Hoy: Ana" << int(DestinoCorreo::Estado::Direccion) << "ana@example.org";
    QTest::newRow("la última coincidencia decide") << "Hoy: Mariana" << int(DestinoCorreo::Estado::Direccion)
                                                   << "mariana@example.org";
    QTest::newRow("sin dirección corta la búsqueda") << "7 ds.: Luis Ana" << int(DestinoCorreo::Estado::SinDireccion)
                                                     << "";
    QTest::newRow("distingue mayúsculas") << "Hoy: ANA" << int(DestinoCorreo::Estado::NadieCoincide) << "";
}

void TstRecordatorio::destinoDelCorreo() {
    QFETCH(QString, linea);
    QFETCH(int, estado);
    QFETCH(QString, direccion);
    const std::vector<Contacto> filas{Contacto{}, contacto("Ana", "", "------", "ana@example.org"),
                                      contacto("Luis", "", "------", "NINGUNO"),
                                      contacto("Mariana", "", "------", "mariana@example.org")};
    const DestinoCorreo d = BuscarDestino(filas, linea);
    QCOMPARE(int(d.estado), estado);
    QCOMPARE(d.direccion, direccion);
}

void TstRecordatorio::enlaceLlevaElSaludoEntero() {
    const QString saludo = QString::fromUtf8("¡Hola & adiós! #1 ¿50% ?\nSegunda línea");
    const QString enlace = EnlaceCorreo("ana+fiesta@example.org", kAsuntoCumpleanhos, saludo);
    QVERIFY(enlace.startsWith("mailto:ana%2Bfiesta@example.org?Subject="));
    QVERIFY(enlace.contains("&Body="));
    QVERIFY(enlace.contains("%0D%0ASegunda"));
    QVERIFY(!enlace.contains(' '));
    QCOMPARE(enlace.count('&'), 1);
    QCOMPARE(enlace.count('?'), 1);
    QCOMPARE(enlace.count('#'), 0);
    // A mail program that decodes the link gets every character back.
    const QUrl url(enlace, QUrl::StrictMode);
    QVERIFY(url.isValid());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("Subject", QUrl::FullyDecoded), QString::fromUtf8("¡FELIZ CUMPLEAÑOS!"));
    QCOMPARE(query.queryItemValue("Body", QUrl::FullyDecoded), QString(saludo).replace("\n", "\r\n"));
    QCOMPARE(url.path(QUrl::FullyDecoded), QStringLiteral("ana+fiesta@example.org"));
}

void TstRecordatorio::senalesSoloConSonido() {
    ServiciosFalsos servicios;
    TocarSenal(servicios, false, "/p/", 7);
    QVERIFY(servicios.registro.isEmpty());
    TocarSenal(servicios, true, "/p/", 7);
    TocarSenal(servicios, true, "/p/", 0);
    QCOMPARE(servicios.registro, (QStringList{"wav|/p/S7.wav", "wav|/p/S0.wav"}));
    QCOMPARE(MciAbrir("/p/Cumple.mid"), QStringLiteral("open /p/Cumple.mid type sequencer alias cancion"));
}

QTEST_GUILESS_MAIN(TstRecordatorio)
#include "tst_recordatorio.moc"
