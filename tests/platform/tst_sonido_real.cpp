// The songs and the wave sounds really sound: a private PulseAudio server with a null sink, the
// product's own services (the MCI command strings and the wave-sound service) playing into it,
// and a recording of the sink's monitor that must hold sound. Also: without the sound module
// the same services stay silent and return at once.
#include "CarpetaPrueba.h"

#include "platform/InterpreteMci.h"
#include "platform/ModuloSonido.h"
#include "platform/ServiciosReales.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

namespace {

const QString kSumidero = QStringLiteral("quendal_prueba");

QString Producto(const QString& nombre) {
    return qEnvironmentVariable("QUENDAL_PRODUCT_DIR") + QLatin1Char('/') + nombre;
}

// Samples of the recording (signed 16-bit, mono) louder than a faint hiss.
int MuestrasConSonido(const QByteArray& grabacion) {
    const auto* muestras = reinterpret_cast<const qint16*>(grabacion.constData());
    int sonoras = 0;
    for (qsizetype i = 0; i < grabacion.size() / 2; ++i)
        if (std::abs(int(muestras[i])) > 300) ++sonoras;
    return sonoras;
}

} // namespace

class TstSonidoReal : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void cancionSuenaPorLasOrdenesMci();
    void sonidoWavSuena();
    void sinModuloCallaYVuelveEnseguida();

  private:
    bool ArrancarGrabacion();
    QByteArray TerminarGrabacion();

    QTemporaryDir dirServidor_;
    QProcess servidor_;
    QProcess grabadora_;
    QString razonSinServidor_;
    std::unique_ptr<ServiciosReales> servicios_;
};

void TstSonidoReal::initTestCase() {
    // A server of our own, whoever runs the tests (root included): its runtime folder, its
    // socket, no cookie, one null sink and nothing else.
    QVERIFY(dirServidor_.isValid());
    const QString socket = dirServidor_.filePath(QStringLiteral("native"));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("HOME"), dirServidor_.path());
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), dirServidor_.path());
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), dirServidor_.path());
    entorno.remove(QStringLiteral("PULSE_SERVER"));
    servidor_.setProcessEnvironment(entorno);
    servidor_.setProcessChannelMode(QProcess::MergedChannels);
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (programa.isEmpty()) {
        razonSinServidor_ = QStringLiteral("pulseaudio is not installed");
        return;
    }
    servidor_.start(programa, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                               QStringLiteral("--system=false"), QStringLiteral("--exit-idle-time=-1"),
                               QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                               QStringLiteral("--load=module-null-sink sink_name=") + kSumidero,
                               QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    if (!servidor_.waitForStarted(5000)) {
        razonSinServidor_ = QStringLiteral("pulseaudio could not be started: ") + servidor_.errorString();
        return;
    }
    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(socket) && servidor_.state() == QProcess::Running && reloj.elapsed() < 10000)
        QTest::qWait(50);
    if (!QFile::exists(socket)) {
        razonSinServidor_ = QStringLiteral("the PulseAudio server did not start: ") +
                            QString::fromLocal8Bit(servidor_.readAll()).right(400);
        servidor_.kill();
        servidor_.waitForFinished();
        return;
    }
    // Every client of this process and its children (the synthesizer, Qt Multimedia, parec)
    // talks to this server only.
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));
    servicios_ = std::make_unique<ServiciosReales>(qEnvironmentVariable("QUENDAL_PRODUCT_DIR"));
}

void TstSonidoReal::cleanupTestCase() {
    servicios_.reset();
    if (grabadora_.state() != QProcess::NotRunning) {
        grabadora_.kill();
        grabadora_.waitForFinished();
    }
    if (servidor_.state() != QProcess::NotRunning) {
        servidor_.terminate();
        if (!servidor_.waitForFinished(5000)) {
            servidor_.kill();
            servidor_.waitForFinished();
        }
    }
}

bool TstSonidoReal::ArrancarGrabacion() {
    grabadora_.start(QStringLiteral("parec"), {QStringLiteral("--device=") + kSumidero + QStringLiteral(".monitor"),
                                               QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                               QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"),
                                               // Small fragments: with the server's default ones an idle
                                               // sink hands the recording nothing for a second or two.
                                               QStringLiteral("--latency-msec=50")});
    if (!grabadora_.waitForStarted(5000)) return false;
    QTest::qWait(300); // the stream is connected before anything plays
    return grabadora_.state() == QProcess::Running;
}

QByteArray TstSonidoReal::TerminarGrabacion() {
    grabadora_.terminate();
    if (!grabadora_.waitForFinished(5000)) {
        grabadora_.kill();
        grabadora_.waitForFinished();
    }
    return grabadora_.readAllStandardOutput();
}

void TstSonidoReal::cancionSuenaPorLasOrdenesMci() {
    if (!servicios_) QSKIP(qPrintable(razonSinServidor_));
    const QString cumple = Producto(QStringLiteral("Cumple.mid"));
    QVERIFY2(QFile::exists(cumple), qPrintable(cumple));
    QVERIFY2(QFile::exists(Producto(QLatin1String(kArchivoModuloSonido))), "the sound module is not in the product folder");

    QVERIFY(ArrancarGrabacion());
    QCOMPARE(servicios_->ComandoMci(QStringLiteral("open ") + cumple + QStringLiteral(" type sequencer alias cancion")), 0);
    QCOMPARE(servicios_->ComandoMci(QStringLiteral("play cancion")), 0);
    // Loading the soundfont and the first notes take a moment on a busy machine.
    QTest::qWait(5000);
    QCOMPARE(servicios_->ComandoMci(QStringLiteral("stop cancion")), 0);
    QCOMPARE(servicios_->ComandoMci(QStringLiteral("close cancion")), 0);
    const QByteArray grabacion = TerminarGrabacion();
    const int sonoras = MuestrasConSonido(grabacion);
    qInfo() << "song:" << grabacion.size() / 2 << "samples recorded," << sonoras << "with sound";
    QVERIFY2(grabacion.size() > 22050, "nothing was recorded");
    QVERIFY2(sonoras > 2205, "the song was not heard"); // at least a tenth of a second of sound

    // After "stop" and "close" the sink falls silent again, once the sound server has played out
    // what it already held.
    QTest::qWait(3000);
    QVERIFY(ArrancarGrabacion());
    QTest::qWait(800);
    const QByteArray despues = TerminarGrabacion();
    qInfo() << "after stop:" << despues.size() / 2 << "samples recorded," << MuestrasConSonido(despues) << "with sound";
    QVERIFY(despues.size() > 2205);
    QCOMPARE(MuestrasConSonido(despues), 0);
}

void TstSonidoReal::sonidoWavSuena() {
    if (!servicios_) QSKIP(qPrintable(razonSinServidor_));
    const QString s3 = Producto(QStringLiteral("S3.wav"));
    QVERIFY2(QFile::exists(s3), qPrintable(s3));
    QVERIFY(ArrancarGrabacion());
    servicios_->SonidoWav(s3);
    QTest::qWait(1500);
    const QByteArray grabacion = TerminarGrabacion();
    const int sonoras = MuestrasConSonido(grabacion);
    qInfo() << "wave:" << grabacion.size() / 2 << "samples recorded," << sonoras << "with sound";
    QVERIFY2(sonoras > 441, "the wave sound was not heard"); // S3 lasts a third of a second
}

void TstSonidoReal::sinModuloCallaYVuelveEnseguida() {
    // A product folder without the module: the same commands answer as without a sound device.
    CarpetaPrueba carpeta;
    QVERIFY(QFile::copy(Producto(QStringLiteral("Cumple.mid")), carpeta.ruta(QStringLiteral("Cumple.mid"))));
    carpeta.escribir(QStringLiteral("falso.mid"), "RIFF....WAVEfmt ");
    ServiciosReales sinModulo(carpeta.carpeta());
    QElapsedTimer reloj;
    reloj.start();
    const QString abrir = QStringLiteral("open ") + carpeta.ruta(QStringLiteral("Cumple.mid")) +
                          QStringLiteral(" type sequencer alias cancion");
    QVERIFY(sinModulo.ComandoMci(QStringLiteral("open ") + carpeta.ruta(QStringLiteral("falso.mid")) +
                                 QStringLiteral(" type sequencer alias cancion")) != 0);
    QCOMPARE(sinModulo.ComandoMci(abrir), 0);
    QCOMPARE(sinModulo.ComandoMci(QStringLiteral("play cancion")), int(InterpreteMci::SinSonido));
    QCOMPARE(sinModulo.ComandoMci(QStringLiteral("stop cancion")), 0);
    QCOMPARE(sinModulo.ComandoMci(QStringLiteral("close cancion")), 0);
    sinModulo.SonidoWav(Producto(QStringLiteral("S3.wav")));
    QVERIFY2(reloj.elapsed() < 2000, qPrintable(QString::number(reloj.elapsed())));
}

QTEST_MAIN(TstSonidoReal)
#include "tst_sonido_real.moc"
