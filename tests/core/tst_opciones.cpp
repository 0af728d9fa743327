#include "CarpetaPrueba.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "core/TextoSaludo.h"

#include <QtTest>

class TstOpciones : public QObject {
    Q_OBJECT

private slots:
    void valoresPorDefecto_data();
    void valoresPorDefecto();
    void pruebasSiNo_data();
    void pruebasSiNo();
    void opcionesDeEleccion();
    void diasAviso_data();
    void diasAviso();
    void ajustesDeRalvik();
    void rutaLargaSegunPrograma();
    void escrituraEnLote();
    void textoSaludo_data();
    void textoSaludo();
    void saludoAusenteSeCreaVacio();
    void saludoMasCortoNoDejaRestos();
};

void TstOpciones::valoresPorDefecto_data() {
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QString>("orlenta");
    QTest::addColumn<QString>("ralvik");
    QTest::newRow("Sonido") << int(Opcion::Sonido) << "Si" << "Si";
    QTest::newRow("DiasFaltan") << int(Opcion::DiasFaltan) << "No" << "No";
    QTest::newRow("EnviarEmail") << int(Opcion::EnviarEmail) << "Si" << "Si";
    QTest::newRow("ReproducirCancion") << int(Opcion::ReproducirCancion) << "Siempre" << "Siempre";
    QTest::newRow("VerFelizCumple") << int(Opcion::VerFelizCumple) << QString::fromUtf8("Española") << QString::fromUtf8("Española");
    QTest::newRow("Ralvik") << int(Opcion::Ralvik) << "No" << "No";
    QTest::newRow("AxDias") << int(Opcion::AxDias) << "0" << "0";
    QTest::newRow("AAbrir difiere") << int(Opcion::AAbrir) << "Si" << "No";
    QTest::newRow("AMensaje") << int(Opcion::AMensaje) << "No" << "No";
    QTest::newRow("ASFile") << int(Opcion::ASFile) << "Ninguno" << "Ninguno";
    QTest::newRow("BackUp Carpeta") << int(Opcion::BackUpCarpeta) << "Ninguna" << "Ninguna";
    QTest::newRow("Plenmar") << int(Opcion::Plenmar) << "Ninguna" << "Ninguna";
}

void TstOpciones::valoresPorDefecto() {
    QFETCH(int, opcion);
    QFETCH(QString, orlenta);
    QFETCH(QString, ralvik);
    CarpetaPrueba carpeta; // no options file at all
    QCOMPARE(LeerOpcion(Opcion(opcion), Programa::Orlenta, carpeta.ruta("Orlenta.INI")), orlenta);
    QCOMPARE(LeerOpcion(Opcion(opcion), Programa::Ralvik, carpeta.ruta("Orlenta.INI")), ralvik);
    QVERIFY(!carpeta.existe("Orlenta.INI")); // reading creates nothing
}

void TstOpciones::pruebasSiNo_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("si");
    QTest::addColumn<bool>("no");
    QTest::newRow("Si") << "Si" << true << false;
    QTest::newRow("si minúscula") << "si" << true << false;
    QTest::newRow("S sola") << "S" << false << false;
    QTest::newRow("vacío") << "" << false << false;
    QTest::newRow("No") << "No" << false << true;
    QTest::newRow("no minúscula") << "no" << false << true;
    QTest::newRow("x") << "x" << false << false;
    QTest::newRow("Sin prefijo válido") << "Sinceramente" << true << false;
}

void TstOpciones::pruebasSiNo() {
    QFETCH(QString, valor);
    QFETCH(bool, si);
    QFETCH(bool, no);
    QCOMPARE(PruebaSi(valor), si);
    QCOMPARE(PruebaNo(valor), no);
}

void TstOpciones::opcionesDeEleccion() {
    QCOMPARE(LeerCancion("siempre"), std::optional(Cancion::Siempre));
    QCOMPARE(LeerCancion("SoloPredeterminado"), std::optional(Cancion::SoloPre));
    QCOMPARE(LeerCancion("NoMusic"), std::optional(Cancion::NoMusic));
    QCOMPARE(LeerCancion("Nunca"), std::nullopt);
    QCOMPARE(LeerHimno("VENEZOLANA"), std::optional(Himno::Venezola));
    QCOMPARE(LeerHimno(QString::fromUtf8("española")), std::optional(Himno::Espanhola));
    QCOMPARE(LeerHimno("Espanola"), std::nullopt);
    QCOMPARE(TextoHimno(Himno::Espanhola), QString::fromUtf8("Española"));
    QCOMPARE(TextoCancion(Cancion::SoloPre), QStringLiteral("SoloPre"));
}

void TstOpciones::diasAviso_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("dias");
    QTest::newRow("7") << "7" << 7;
    QTest::newRow("99") << "99" << 99;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("blancos") << " 12 " << 12;
    QTest::newRow("100 fuera") << "100" << 0;
    QTest::newRow("negativo") << "-3" << 0;
    QTest::newRow("letras") << "siete" << 0;
    QTest::newRow("decimal") << "7.5" << 0;
    QTest::newRow("vacío") << "" << 0;
}

void TstOpciones::diasAviso() {
    QFETCH(QString, valor);
    QFETCH(int, dias);
    QCOMPARE(LeerDiasAviso(valor), dias);
}

void TstOpciones::ajustesDeRalvik() {
    CarpetaPrueba carpeta;
    carpeta.escribir("Orlenta.INI",
                     TextoWindows("[CAviso]\nADias=x\nAxDias=7\nAMensaje=no\nASonido=Si\nASFile=C:\\a.mid\n"));
    const AjustesAviso a = LeerAjustesAviso(carpeta.ruta("Orlenta.INI"));
    QVERIFY(a.aDias);      // anything but "NO..." is on
    QCOMPARE(a.axDias, 7);
    QVERIFY(!a.aAbrir);    // missing: Ralvik's default is off
    QVERIFY(!a.aMensaje);
    QVERIFY(a.aSonido);
    QCOMPARE(a.asFile, QStringLiteral("C:\\a.mid"));
}

void TstOpciones::rutaLargaSegunPrograma() {
    CarpetaPrueba carpeta;
    const QString ruta = "/" + QString(149, QLatin1Char('r'));
    QVERIFY(EscribirOpcion(Opcion::ASFile, ruta, carpeta.ruta("Orlenta.INI")));
    QCOMPARE(LeerOpcion(Opcion::ASFile, Programa::Orlenta, carpeta.ruta("Orlenta.INI")), ruta);
    QCOMPARE(LeerAjustesAviso(carpeta.ruta("Orlenta.INI")).asFile, ruta.left(99));
}

void TstOpciones::escrituraEnLote() {
    CarpetaPrueba carpeta;
    carpeta.escribir("Orlenta.INI", TextoWindows("[Opciones]\nSonido=No\n[BackUp]\nCarpeta=/x.obk\n"));
    QVERIFY(EscribirOpciones({{Opcion::DiasFaltan, "Si"}, {Opcion::AxDias, "7"}, {Opcion::EnviarEmail, "No"}},
                             carpeta.ruta("Orlenta.INI")));
    QCOMPARE(carpeta.leer("Orlenta.INI"),
             TextoWindows("[Opciones]\nSonido=No\nDiasFaltan=Si\nEnviarEmail=No\n[BackUp]\nCarpeta=/x.obk\n"
                          "[CAviso]\nAxDias=7\n"));
}

void TstOpciones::textoSaludo_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("leido");
    const QString porDefecto = SaludoPorDefecto(TipoSaludo::Cumpleanhos);
    QTest::newRow("vacío") << QByteArray() << porDefecto;
    QTest::newRow("solo espacios") << QByteArray("    ") << porDefecto;
    QTest::newRow("un salto de línea") << QByteArray("\r\n") << QStringLiteral("\r\n");
    QTest::newRow("texto con espacios y saltos") << QByteArray(" Hola\r\nqu\xe9 tal ") << QString::fromUtf8(" Hola\r\nqué tal ");
}

void TstOpciones::textoSaludo() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, leido);
    CarpetaPrueba carpeta;
    carpeta.escribir("TextoCumple.txt", contenido);
    QCOMPARE(LeerTextoSaludo(carpeta.carpeta(), TipoSaludo::Cumpleanhos), leido);
}

void TstOpciones::saludoAusenteSeCreaVacio() {
    CarpetaPrueba carpeta;
    QCOMPARE(LeerTextoSaludo(carpeta.carpeta(), TipoSaludo::Santo),
             QString::fromUtf8("Deseo que Dios te regale un día inolvidable... ¡Feliz Santo!"));
    QVERIFY(carpeta.existe("TextoSanto.txt"));
    QCOMPARE(carpeta.leer("TextoSanto.txt"), QByteArray());
}

void TstOpciones::saludoMasCortoNoDejaRestos() {
    CarpetaPrueba carpeta;
    QVERIFY(GuardarTextoSaludo(carpeta.carpeta(), TipoSaludo::Cumpleanhos, QString(60, QLatin1Char('x'))));
    QVERIFY(GuardarTextoSaludo(carpeta.carpeta(), TipoSaludo::Cumpleanhos, QString::fromUtf8("¡Felicidad")));
    QCOMPARE(carpeta.leer("TextoCumple.txt"), QByteArray("\xa1" "Felicidad"));
    QVERIFY(GuardarTextoSaludo(carpeta.carpeta(), TipoSaludo::Cumpleanhos, "a\nb"));
    QCOMPARE(carpeta.leer("TextoCumple.txt"), QByteArray("a\r\nb"));
}

QTEST_GUILESS_MAIN(TstOpciones)
#include "tst_opciones.moc"
