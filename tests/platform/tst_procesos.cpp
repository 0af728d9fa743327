#include "platform/Procesos.h"
#include "platform/ServiciosReales.h"

#include "CarpetaPrueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

namespace {

// A stand-in for the deadline program: /bin/sleep under another name, so /proc shows its name.
class Suplente {
  public:
    Suplente(const CarpetaPrueba& carpeta, const QString& nombre) {
        const QString ruta = carpeta.ruta(nombre);
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile::copy(QStringLiteral("/bin/sleep"), ruta);
        QFile::setPermissions(ruta, QFile::permissions(ruta) | QFile::ExeOwner);
        proceso.start(ruta, {QStringLiteral("300")});
        proceso.waitForStarted(5000);
    }
    ~Suplente() {
        if (proceso.state() != QProcess::NotRunning) {
            proceso.kill();
            proceso.waitForFinished(5000);
        }
    }
    qint64 pid() const { return proceso.processId(); }
    QProcess proceso;
};

} // namespace

class TstProcesos : public QObject {
    Q_OBJECT
  private slots:
    void encuentraSoloElNombreExacto();
    void terminaElProcesoBuscado();
    void noTerminaLoQueNoSeBusco();
    void guionEnMarcha_data();
    void guionEnMarcha();
    void soloElProgramaElegido();
    void guionDelProgramaElegido_data();
    void guionDelProgramaElegido();
};

void TstProcesos::encuentraSoloElNombreExacto() {
    CarpetaPrueba carpeta;
    Suplente plen(carpeta, QStringLiteral("Plen"));
    Suplente plenx(carpeta, QStringLiteral("Plenx"));
    Suplente sleep(carpeta, QStringLiteral("sleep"));
    Suplente exe(carpeta, QStringLiteral("Plen.exe"));
    QVERIFY(plen.pid() > 0 && plenx.pid() > 0 && sleep.pid() > 0 && exe.pid() > 0);

    QCOMPARE(NombreEjecutable(plen.pid()), QStringLiteral("Plen"));
    QCOMPARE(UsuarioReal(plen.pid()), qint64(getuid()));
    QCOMPARE(ProcesosDelUsuario({QStringLiteral("Plen")}), QList<qint64>{plen.pid()});
    QList<qint64> ambos{plen.pid(), exe.pid()};
    std::sort(ambos.begin(), ambos.end());
    QCOMPARE(ProcesosDelUsuario({QStringLiteral("Plen"), QStringLiteral("Plen.exe")}), ambos);
    QVERIFY(!ProcesosDelUsuario({QStringLiteral("sleep")}).contains(plen.pid()));
    QVERIFY(ProcesosDelUsuario({QStringLiteral("plen")}).isEmpty());
    QVERIFY(ProcesosDelUsuario({}).isEmpty());
    // Never the calling process, even when it is so named.
    const QString propio = NombreEjecutable(QCoreApplication::applicationPid());
    QCOMPARE(propio, QStringLiteral("tst_procesos"));
    QVERIFY(ProcesosDelUsuario({propio}).isEmpty());
}

void TstProcesos::terminaElProcesoBuscado() {
    CarpetaPrueba carpeta;
    Suplente plen(carpeta, QStringLiteral("Plen"));
    ServiciosReales servicios;
    const QList<qint64> encontrados = servicios.ProcesosLlamados({QStringLiteral("Plen")});
    QCOMPARE(encontrados, QList<qint64>{plen.pid()});
    QVERIFY(servicios.TerminarProceso(plen.pid()));
    QVERIFY(plen.proceso.waitForFinished(10000));
    QCOMPARE(plen.proceso.exitStatus(), QProcess::CrashExit); // ended by the signal
    QVERIFY(servicios.ProcesosLlamados({QStringLiteral("Plen")}).isEmpty());
    // Gone: a second attempt fails.
    QVERIFY(!servicios.TerminarProceso(plen.pid()));
}

void TstProcesos::noTerminaLoQueNoSeBusco() {
    CarpetaPrueba carpeta;
    Suplente plenx(carpeta, QStringLiteral("Plenx"));
    ServiciosReales servicios;
    // Never listed: refused.
    QVERIFY(!servicios.TerminarProceso(plenx.pid()));
    QVERIFY(servicios.ProcesosLlamados({QStringLiteral("Plen")}).isEmpty());
    QVERIFY(!servicios.TerminarProceso(plenx.pid()));
    QVERIFY(!TerminarProcesoLlamado(plenx.pid(), {QStringLiteral("Plen")}));
    QVERIFY(!TerminarProcesoLlamado(QCoreApplication::applicationPid(), {QStringLiteral("tst_procesos")}));
    QCOMPARE(plenx.proceso.state(), QProcess::Running);
}

// A Plenmar written as a script runs as its interpreter: it is known by its process name or by
// the script the interpreter was started on, but only under the exact name, and never a program
// that merely has the script open.
void TstProcesos::guionEnMarcha_data() {
    QTest::addColumn<QString>("cabecera");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("programa"); // empty: the script itself is started
    QTest::addColumn<bool>("encontrado");
    QTest::newRow("#!/bin/sh") << "#!/bin/sh" << "Plen" << "" << true;
    QTest::newRow("#!/usr/bin/env sh") << "#!/usr/bin/env sh" << "Plen" << "" << true;
    QTest::newRow("Plen.exe") << "#!/bin/sh" << "Plen.exe" << "" << true;
    QTest::newRow("sh Plen") << "#!/bin/sh" << "Plen" << "/bin/sh" << true;
    QTest::newRow("otras mayusculas") << "#!/bin/sh" << "plen" << "" << false;
    QTest::newRow("abierto por otro programa") << "#!/bin/sh" << "Plen" << "visor" << false;
}

void TstProcesos::guionEnMarcha() {
    QFETCH(QString, cabecera);
    QFETCH(QString, nombre);
    QFETCH(QString, programa);
    QFETCH(bool, encontrado);
    CarpetaPrueba carpeta;
    // It waits on its input, which the test holds open.
    carpeta.escribir(nombre, (cabecera + QStringLiteral("\nread linea\n")).toUtf8());
    const QString guion = carpeta.ruta(nombre);
    QFile::setPermissions(guion, QFile::permissions(guion) | QFile::ExeOwner);
    QProcess proceso;
    if (programa.isEmpty()) {
        proceso.start(guion, {});
    } else if (programa == QLatin1String("visor")) {
        // A program of another name that reads the script and then its input.
        const QString visor = carpeta.ruta(QStringLiteral("visor"));
        QFile::copy(QStringLiteral("/bin/cat"), visor);
        QFile::setPermissions(visor, QFile::permissions(visor) | QFile::ExeOwner);
        proceso.start(visor, {guion, QStringLiteral("-")});
    } else {
        proceso.start(programa, {guion});
    }
    QVERIFY(proceso.waitForStarted(5000));
    // Until the interpreter has taken over from the starting process.
    const QStringList buscados{QStringLiteral("Plen"), QStringLiteral("Plen.exe")};
    if (encontrado) {
        QTRY_VERIFY_WITH_TIMEOUT(ProcesosDelUsuario(buscados).contains(proceso.processId()), 5000);
        ServiciosReales servicios;
        QVERIFY(servicios.ProcesosLlamados(buscados).contains(proceso.processId()));
        QVERIFY(servicios.TerminarProceso(proceso.processId()));
        QTRY_COMPARE_WITH_TIMEOUT(proceso.state(), QProcess::NotRunning, 5000);
    } else {
        QTest::qWait(300);
        QVERIFY(!ProcesosDelUsuario(buscados).contains(proceso.processId()));
        QVERIFY(!TerminarProcesoLlamado(proceso.processId(), buscados));
        QCOMPARE(proceso.state(), QProcess::Running);
        proceso.kill();
        proceso.waitForFinished(5000);
    }
}

// The program the user chose is one file: a copy of the same name in another folder is
// another program, and is never found or ended; a link to the file leads to it.
void TstProcesos::soloElProgramaElegido() {
    CarpetaPrueba carpeta;
    Suplente elegido(carpeta, QStringLiteral("Plenmar/Plen"));
    Suplente otro(carpeta, QStringLiteral("otra/Plen"));
    QVERIFY(elegido.pid() > 0 && otro.pid() > 0);
    const QString ruta = carpeta.ruta(QStringLiteral("Plenmar/Plen"));
    QVERIFY(QFile::link(ruta, carpeta.ruta(QStringLiteral("enlace"))));

    QCOMPARE(ProcesosDelPrograma(ruta), QList<qint64>{elegido.pid()});
    QCOMPARE(ProcesosDelPrograma(carpeta.ruta(QStringLiteral("enlace"))), QList<qint64>{elegido.pid()});
    QVERIFY(EjecutaElPrograma(elegido.pid(), ruta));
    QVERIFY(!EjecutaElPrograma(otro.pid(), ruta));
    QVERIFY(ProcesosDelPrograma(carpeta.ruta(QStringLiteral("no-existe/Plen"))).isEmpty());
    QVERIFY(!TerminarProcesoDelPrograma(otro.pid(), ruta));

    ServiciosReales servicios;
    QCOMPARE(servicios.ProcesosDelPrograma(ruta), QList<qint64>{elegido.pid()});
    // The same name elsewhere is refused even when asked for by number.
    QVERIFY(!servicios.TerminarProceso(otro.pid()));
    QVERIFY(servicios.TerminarProceso(elegido.pid()));
    QVERIFY(elegido.proceso.waitForFinished(10000));
    QCOMPARE(otro.proceso.state(), QProcess::Running);
    QVERIFY(servicios.ProcesosDelPrograma(ruta).isEmpty());
}

// A Plenmar written as a script runs as its interpreter: it is found by the script it was
// started on, named by any path that leads to it, and only that script.
void TstProcesos::guionDelProgramaElegido_data() {
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("encontrado");
    QTest::newRow("el guion mismo") << "guion" << true;
    QTest::newRow("sh con la ruta") << "sh" << true;
    QTest::newRow("sh con la ruta relativa") << "relativa" << true;
    QTest::newRow("otro guion del mismo nombre") << "otro" << false;
}

void TstProcesos::guionDelProgramaElegido() {
    QFETCH(QString, como);
    QFETCH(bool, encontrado);
    CarpetaPrueba carpeta;
    for (const QString& nombre : {QStringLiteral("Plenmar/Plen"), QStringLiteral("otra/Plen")}) {
        // It waits on its input, which the test holds open.
        carpeta.escribir(nombre, "#!/bin/sh\nread linea\n");
        QFile::setPermissions(carpeta.ruta(nombre),
                              QFile::permissions(carpeta.ruta(nombre)) | QFile::ExeOwner);
    }
    const QString ruta = carpeta.ruta(QStringLiteral("Plenmar/Plen"));
    QProcess proceso;
    if (como == QLatin1String("guion")) {
        proceso.start(ruta, {});
    } else if (como == QLatin1String("sh")) {
        proceso.start(QStringLiteral("/bin/sh"), {ruta});
    } else if (como == QLatin1String("relativa")) {
        proceso.setWorkingDirectory(carpeta.ruta(QStringLiteral("Plenmar")));
        proceso.start(QStringLiteral("/bin/sh"), {QStringLiteral("Plen")});
    } else {
        proceso.start(carpeta.ruta(QStringLiteral("otra/Plen")), {});
    }
    QVERIFY(proceso.waitForStarted(5000));
    // Both are found by name: the interpreter has taken over.
    QTRY_VERIFY_WITH_TIMEOUT(ProcesosDelUsuario({QStringLiteral("Plen")}).contains(proceso.processId()),
                             5000);
    QCOMPARE(ProcesosDelPrograma(ruta).contains(proceso.processId()), encontrado);
    ServiciosReales servicios;
    servicios.ProcesosDelPrograma(ruta);
    QCOMPARE(servicios.TerminarProceso(proceso.processId()), encontrado);
    if (encontrado) {
        QTRY_COMPARE_WITH_TIMEOUT(proceso.state(), QProcess::NotRunning, 5000);
    } else {
        QCOMPARE(proceso.state(), QProcess::Running);
        proceso.kill();
        proceso.waitForFinished(5000);
    }
}

QTEST_MAIN(TstProcesos)
#include "tst_procesos.moc"
