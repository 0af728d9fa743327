#include "platform/Procesos.h"
#include "platform/ServiciosReales.h"

#include "CarpetaPrueba.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

namespace {

// A stand-in for the deadline program: /bin/sleep under another name, so /proc shows its name.
class Suplente {
  public:
    Suplente(const CarpetaPrueba& carpeta, const QString& nombre) {
        const QString ruta = carpeta.ruta(nombre);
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

QTEST_MAIN(TstProcesos)
#include "tst_procesos.moc"
