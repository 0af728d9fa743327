// One Orlenta a product folder: a second start asks the first to show itself and ends; a first
// that died, however it died, stops no later start.
#include "platform/InstanciaUnica.h"

#include "CarpetaPrueba.h"
#include "core/AgendaCompartida.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

namespace {

bool CopiarOrlenta(const QString& carpeta) {
    const QString origen = QDir(qEnvironmentVariable("QUENDAL_PRODUCT_DIR")).filePath(QStringLiteral("Orlenta"));
    const QString destino = carpeta + QStringLiteral("Orlenta");
    return QFile::copy(origen, destino) &&
           QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The real program, on the offscreen platform, with its settings inside the test folder.
class Orlenta {
  public:
    explicit Orlenta(const CarpetaPrueba& carpeta) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), carpeta.ruta(QStringLiteral(".config")));
        proceso.setProcessEnvironment(entorno);
        proceso.setWorkingDirectory(carpeta.carpeta());
        proceso.start(carpeta.ruta(QStringLiteral("Orlenta")), {});
    }
    ~Orlenta() {
        if (proceso.state() == QProcess::NotRunning) return;
        proceso.kill();
        proceso.waitForFinished(5000);
    }
    QProcess proceso;
};

} // namespace

class TstInstanciaUnica : public QObject {
    Q_OBJECT
  private slots:
    void segundaPideALaPrimera();
    void programaReal();
};

void TstInstanciaUnica::segundaPideALaPrimera() {
    CarpetaPrueba carpeta;
    CarpetaPrueba otra;
    auto primera = std::make_unique<InstanciaUnica>(carpeta.carpeta());
    QVERIFY(primera->primera());
    QVERIFY(OrlentaAbiertoEn(carpeta.carpeta()));
    QVERIFY(!OrlentaAbiertoEn(otra.carpeta()));
    // Another folder's Orlenta is a first of its own.
    InstanciaUnica deOtra(otra.carpeta());
    QVERIFY(deOtra.primera());
    QSignalSpy pedidos(primera.get(), &InstanciaUnica::mostrarPedido);
    QSignalSpy pedidosOtra(&deOtra, &InstanciaUnica::mostrarPedido);

    InstanciaUnica segunda(carpeta.carpeta());
    QVERIFY(!segunda.primera());
    QVERIFY(segunda.PedirALaPrimera(5000));
    QVERIFY(pedidos.wait(5000));
    QCOMPARE(pedidos.count(), 1);
    QCOMPARE(pedidosOtra.count(), 0);

    // The first ends: the next start is a first again.
    primera.reset();
    QVERIFY(!OrlentaAbiertoEn(carpeta.carpeta()));
    InstanciaUnica tercera(carpeta.carpeta());
    QVERIFY(tercera.primera());
}

void TstInstanciaUnica::programaReal() {
    CarpetaPrueba carpeta;
    QVERIFY(CopiarOrlenta(carpeta.carpeta()));
    const QString cerrojo = RutaCerrojoOrlenta(carpeta.carpeta());

    auto primera = std::make_unique<Orlenta>(carpeta);
    QVERIFY(primera->proceso.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(FileLock::busy(cerrojo), 20000);

    // "Abrir Quendal" again: the second start hands over and ends at once.
    Orlenta segunda(carpeta);
    QVERIFY(segunda.proceso.waitForFinished(20000));
    QCOMPARE(segunda.proceso.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segunda.proceso.exitCode(), 0);
    QCOMPARE(primera->proceso.state(), QProcess::Running);

    // Killed without a chance to clean up: its lock goes with it, its socket stays behind.
    ::kill(pid_t(primera->proceso.processId()), SIGKILL);
    QVERIFY(primera->proceso.waitForFinished(10000));
    QVERIFY(!FileLock::busy(cerrojo));
    Orlenta tercera(carpeta);
    QVERIFY(tercera.proceso.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(FileLock::busy(cerrojo), 20000);
    QCOMPARE(tercera.proceso.state(), QProcess::Running);
    Orlenta cuarta(carpeta);
    QVERIFY(cuarta.proceso.waitForFinished(20000));
    QCOMPARE(cuarta.proceso.exitCode(), 0);
    QCOMPARE(tercera.proceso.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TstInstanciaUnica)
#include "tst_instancia_unica.moc"
