// The built Ralvik, run offscreen from a temporary product folder beside a stand-in Orlenta
// that leaves a mark when it starts.
#include "ArchivosPrueba.h"

#include "core/Fechas.h"

#include <QProcess>
#include <QtTest>

class TstProgramaRalvik : public QObject {
    Q_OBJECT
  private slots:
    void arranque_data();
    void arranque();
};

void TstProgramaRalvik::arranque_data() {
    QTest::addColumn<QString>("fechaNac");
    QTest::addColumn<QStringList>("aviso");
    QTest::addColumn<QString>("predeterminado");
    QTest::addColumn<bool>("abreOrlenta");
    QTest::addColumn<QStringList>("argumentos");
    const QString hoy = FechaCorta(QDate::currentDate());
    const QString otroDia = FechaCorta(QDate::currentDate().addDays(100));
    QTest::newRow("abrir Orlenta") << hoy << QStringList{"AAbrir=Si"} << "Ninguno" << true << QStringList{};
    QTest::newRow("aviso de la persona predeterminada")
        << hoy << QStringList{"AMensaje=Si", "ASonido=No"} << "Ana" << true << QStringList{};
    QTest::newRow("nada que celebrar") << otroDia << QStringList{"AAbrir=Si"} << "Ninguno" << false << QStringList{};
    // The computer was off for two days: the birthday of the day before yesterday still counts.
    const QString ultima = FechaCorta(QDate::currentDate().addDays(-3));
    QTest::newRow("cumpleanhos de un dia sin comprobar")
        << FechaCorta(QDate::currentDate().addDays(-2))
        << QStringList{"AAbrir=Si", "UltimaComprobacion=" + ultima} << "Ninguno" << true << QStringList{};
    QTest::newRow("ya comprobado ayer")
        << FechaCorta(QDate::currentDate().addDays(-1))
        << QStringList{"AAbrir=Si", "UltimaComprobacion=" + FechaCorta(QDate::currentDate().addDays(-1))}
        << "Ninguno" << false << QStringList{};
    // The daily timer's run: a first run of the day reminds as the log-on run would; on a day that
    // had its reminder it shows nothing and checks nothing.
    QTest::newRow("temporizador, primer aviso del dia")
        << hoy << QStringList{"AAbrir=Si"} << "Ninguno" << true << QStringList{"--programado"};
    QTest::newRow("temporizador, ya avisado hoy")
        << hoy << QStringList{"AAbrir=Si", "UltimoAviso=" + hoy, "UltimaComprobacion=" + ultima} << "Ninguno" << false
        << QStringList{"--programado"};
}

void TstProgramaRalvik::arranque() {
    QFETCH(QString, fechaNac);
    QFETCH(QStringList, aviso);
    QFETCH(QString, predeterminado);
    QFETCH(bool, abreOrlenta);
    QFETCH(QStringList, argumentos);

    const QString construido = qEnvironmentVariable("QUENDAL_PRODUCT_DIR") + QStringLiteral("/Ralvik");
    QVERIFY2(QFileInfo::exists(construido), qPrintable(construido));
    CarpetaPrueba carpeta;
    const QString ralvik = carpeta.ruta("Ralvik");
    QVERIFY(QFile::copy(construido, ralvik));
    carpeta.escribir("Orlenta", QByteArrayLiteral("#!/bin/sh\ntouch \"$(dirname \"$0\")/marca\"\n"));
    QVERIFY(QFile::setPermissions(carpeta.ruta("Orlenta"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EscribirAgenda(
        carpeta, {{Persona("Bruno", "01/01/1970"), Persona("Ana", fechaNac)}, std::nullopt, predeterminado});
    EscribirOpciones(carpeta, aviso);

    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    proceso.setWorkingDirectory(QDir::tempPath()); // the product folder is found from the executable
    proceso.start(ralvik, argumentos);
    QVERIFY(proceso.waitForStarted(10000));
    const bool termino = proceso.waitForFinished(10000);
    if (!termino) proceso.kill();
    QVERIFY2(termino, "Ralvik did not end by itself");
    QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proceso.exitCode(), 0);

    // Every check that got through the agenda leaves today as the last check; a run that
    // checked nothing leaves the file as it was.
    const QByteArray hoyEscrito = FechaCorta(QDate::currentDate()).toLatin1() + "\r\n";
    const bool yaAvisado = aviso.contains("UltimoAviso=" + FechaCorta(QDate::currentDate()));
    QCOMPARE(carpeta.leer("Orlenta.INI").contains("UltimaComprobacion=" + hoyEscrito), !yaAvisado);
    QCOMPARE(carpeta.leer("Orlenta.INI").contains("UltimoAviso=" + hoyEscrito), abreOrlenta || yaAvisado);
    if (abreOrlenta) {
        // Orlenta was started detached: its mark may come a moment after Ralvik has ended.
        QTRY_VERIFY_WITH_TIMEOUT(carpeta.existe("marca"), 10000);
    } else {
        QVERIFY(!carpeta.existe("marca"));
    }
}

QTEST_GUILESS_MAIN(TstProgramaRalvik)
#include "tst_programa_ralvik.moc"
