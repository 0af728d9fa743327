/*
 * Tests InterpreteMci, which takes MCI-style command strings (open with a path, type sequencer and
 * alias cancion; play, stop and close on that alias), answers 0 or one of its error codes, and
 * drives a SalidaCancion. SalidaGrabadora stands in for the player and logs each call, so most
 * tests compare the exact sequence of calls the interpreter made alongside its answers and its
 * abierta() state. The last two tests use the real CancionFluidSynth and SonidoOnda on a machine
 * without a sound device, checking only that they return quickly and quietly.
 */
#include "platform/CancionFluidSynth.h"
#include "platform/InterpreteMci.h"
#include "platform/SonidoOnda.h"

#include "CarpetaPrueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Records what the interpreter asks of the player; Abrir answers from `abrible`.
class SalidaGrabadora : public SalidaCancion {
  public:
    // One entry per call, in call order; Abrir's entry carries the path it got, so tests compare
    // against lists such as "abrir /p/a.mid".
    QStringList llamadas;
    // Set to false, Abrir fails, which the interpreter reports as ArchivoInvalido and leaves
    // nothing open.
    bool abrible = true;
    // Set to false, Tocar fails, which the interpreter reports as SinSonido while keeping the song
    // open.
    bool sonido = true;

    bool Abrir(const QString& ruta) override {
        llamadas << QStringLiteral("abrir ") + ruta;
        return abrible;
    }
    bool Tocar() override {
        llamadas << QStringLiteral("tocar");
        return sonido;
    }
    void Parar() override { llamadas << QStringLiteral("parar"); }
    void Cerrar() override { llamadas << QStringLiteral("cerrar"); }
};

} // namespace

class TstMci : public QObject {
    Q_OBJECT
  private slots:
    void abrir_data();
    void abrir();
    void ordenesSinCancionAbierta_data();
    void ordenesSinCancionAbierta();
    void secuenciaCompleta();
    void abrirOtraCierraLaAnterior();
    void archivoQueNoAbreNoQuedaAbierto();
    void sinSonidoTocarFallaSinMas();
    void destruirCierraLaCancion();
    void fluidSynthCallaYVuelveEnseguida();
    void sonidoWavSinDispositivoCalla();
};

void TstMci::abrir_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("resultado");
    // This column is compared against the single "abrir" call that reaches the player.
    QTest::addColumn<QString>("ruta"); // what reaches the player; empty: nothing

    QTest::newRow("ruta simple") << "open /p/Cumple.mid type sequencer alias cancion" << 0 << "/p/Cumple.mid";
    QTest::newRow("ruta con espacios")
        << "open /home/ana/Mis cosas/Feliz dia.mid type sequencer alias cancion" << 0
        << "/home/ana/Mis cosas/Feliz dia.mid";
    QTest::newRow("palabras clave en mayusculas")
        << "OPEN /p/a.mid TYPE Sequencer ALIAS Cancion" << 0 << "/p/a.mid";
    // The path itself holds "type sequencer alias": the expected path runs up to the last "type
    // sequencer alias cancion", so the trailing keywords belong to the command.
    QTest::newRow("ruta con las palabras del comando")
        << "open /p/type sequencer alias x/a.mid type sequencer alias cancion" << 0
        << "/p/type sequencer alias x/a.mid";
    QTest::newRow("ruta entre comillas")
        << "open \"/p/con espacio.mid\" type sequencer alias cancion" << 0 << "/p/con espacio.mid";
    // Only the alias cancion is accepted; any other alias is AliasDesconocido and the player is
    // never called.
    QTest::newRow("otro alias") << "open /p/a.mid type sequencer alias musica"
                                << int(InterpreteMci::AliasDesconocido) << "";
    QTest::newRow("sin tipo") << "open /p/a.mid alias cancion" << int(InterpreteMci::ComandoDesconocido)
                              << "";
    QTest::newRow("otro tipo") << "open /p/a.wav type waveaudio alias cancion"
                               << int(InterpreteMci::ComandoDesconocido) << "";
    // Two spaces and no path between open and type: rejected rather than opening an empty path.
    QTest::newRow("sin ruta") << "open  type sequencer alias cancion"
                              << int(InterpreteMci::ComandoDesconocido) << "";
    QTest::newRow("vacio") << "" << int(InterpreteMci::ComandoDesconocido) << "";
    QTest::newRow("verbo desconocido") << "pause cancion" << int(InterpreteMci::ComandoDesconocido) << "";
    // A play with words after the alias is not the plain play form and is rejected as unknown.
    QTest::newRow("play de mas") << "play cancion from 0" << int(InterpreteMci::ComandoDesconocido) << "";
}

void TstMci::abrir() {
    QFETCH(QString, comando);
    QFETCH(int, resultado);
    QFETCH(QString, ruta);
    SalidaGrabadora salida;
    InterpreteMci mci(salida);
    QCOMPARE(mci.Ejecutar(comando), resultado);
    // A song counts as open exactly when the command answered 0.
    QCOMPARE(mci.abierta(), resultado == 0);
    // An empty ruta means no call may reach the player, so a rejected open never calls Abrir.
    const QStringList esperadas =
        ruta.isEmpty() ? QStringList() : QStringList{QStringLiteral("abrir ") + ruta};
    QCOMPARE(salida.llamadas, esperadas);
}

void TstMci::ordenesSinCancionAbierta_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("resultado");
    QTest::newRow("play") << "play cancion" << int(InterpreteMci::NoAbierta);
    QTest::newRow("stop") << "STOP Cancion" << int(InterpreteMci::NoAbierta);
    QTest::newRow("close") << "close cancion" << int(InterpreteMci::NoAbierta);
    // Without an open song, an unknown alias is still reported as AliasDesconocido and not as
    // NoAbierta.
    QTest::newRow("alias ajeno") << "play musica" << int(InterpreteMci::AliasDesconocido);
}

void TstMci::ordenesSinCancionAbierta() {
    QFETCH(QString, comando);
    QFETCH(int, resultado);
    SalidaGrabadora salida;
    InterpreteMci mci(salida);
    QCOMPARE(mci.Ejecutar(comando), resultado);
    // None of these commands reaches the player when nothing is open.
    QVERIFY(salida.llamadas.isEmpty());
}

void TstMci::secuenciaCompleta() {
    SalidaGrabadora salida;
    InterpreteMci mci(salida);
    QCOMPARE(mci.Ejecutar(QStringLiteral("open /p/Cumple.mid type sequencer alias cancion")), 0);
    QCOMPARE(mci.Ejecutar(QStringLiteral("play cancion")), 0);
    // Extra spaces around and between words, and any capitalisation of verb and alias, are
    // accepted.
    QCOMPARE(mci.Ejecutar(QStringLiteral("  stop   cancion ")), 0);
    QCOMPARE(mci.Ejecutar(QStringLiteral("Play Cancion")), 0);
    QCOMPARE(mci.Ejecutar(QStringLiteral("close cancion")), 0);
    QVERIFY(!mci.abierta());
    // After close, the list shows no further call, so this play is refused without touching the
    // player.
    QCOMPARE(mci.Ejecutar(QStringLiteral("play cancion")), int(InterpreteMci::NoAbierta));
    QCOMPARE(salida.llamadas, (QStringList{"abrir /p/Cumple.mid", "tocar", "parar", "tocar", "cerrar"}));
}

void TstMci::abrirOtraCierraLaAnterior() {
    SalidaGrabadora salida;
    InterpreteMci mci(salida);
    QCOMPARE(mci.Ejecutar(QStringLiteral("open /p/a.mid type sequencer alias cancion")), 0);
    QCOMPARE(mci.Ejecutar(QStringLiteral("play cancion")), 0);
    // Opening again while playing: the expected calls show cerrar before the new abrir, with no
    // parar in between.
    QCOMPARE(mci.Ejecutar(QStringLiteral("open /p/b.mid type sequencer alias cancion")), 0);
    QCOMPARE(salida.llamadas, (QStringList{"abrir /p/a.mid", "tocar", "cerrar", "abrir /p/b.mid"}));
}

void TstMci::archivoQueNoAbreNoQuedaAbierto() {
    SalidaGrabadora salida;
    InterpreteMci mci(salida);
    salida.abrible = false;
    // Once the failed open is reported, the later play and close are refused and no cerrar is
    // sent, as the expected list ends after "abrir".
    QCOMPARE(mci.Ejecutar(QStringLiteral("open /p/falta.mid type sequencer alias cancion")),
             int(InterpreteMci::ArchivoInvalido));
    QVERIFY(!mci.abierta());
    QCOMPARE(mci.Ejecutar(QStringLiteral("play cancion")), int(InterpreteMci::NoAbierta));
    QCOMPARE(mci.Ejecutar(QStringLiteral("close cancion")), int(InterpreteMci::NoAbierta));
    QCOMPARE(salida.llamadas, QStringList{"abrir /p/falta.mid"});
}

void TstMci::sinSonidoTocarFallaSinMas() {
    SalidaGrabadora salida;
    InterpreteMci mci(salida);
    salida.sonido = false;
    QCOMPARE(mci.Ejecutar(QStringLiteral("open /p/a.mid type sequencer alias cancion")), 0);
    QCOMPARE(mci.Ejecutar(QStringLiteral("play cancion")), int(InterpreteMci::SinSonido));
    // The song stays open: stop and close still work as the programs send them.
    QCOMPARE(mci.Ejecutar(QStringLiteral("stop cancion")), 0);
    QCOMPARE(mci.Ejecutar(QStringLiteral("close cancion")), 0);
}

void TstMci::destruirCierraLaCancion() {
    SalidaGrabadora salida;
    {
        InterpreteMci mci(salida);
        QCOMPARE(mci.Ejecutar(QStringLiteral("open /p/a.mid type sequencer alias cancion")), 0);
        QCOMPARE(mci.Ejecutar(QStringLiteral("play cancion")), 0);
    }
    // The last call made by destruction is cerrar, although play was the last command.
    QCOMPARE(salida.llamadas.last(), QStringLiteral("cerrar"));
}

void TstMci::fluidSynthCallaYVuelveEnseguida() {
    // This machine has no sound server and no sound card: every command must come back at once
    // without a crash, whatever the answer.
    CarpetaPrueba carpeta;
    const QString cumple =
        qEnvironmentVariable("QUENDAL_SOURCE_DIR") + QStringLiteral("/assets/product/Cumple.mid");
    QVERIFY2(QFile::exists(cumple), qPrintable(cumple));
    // A name with a space, an accented letter and a dollar sign has to reach the player unaltered.
    QVERIFY(QFile::copy(cumple, carpeta.ruta(QStringLiteral("Mi canción $x.mid"))));
    // The file is named .mid but its bytes begin like a WAV header, so opening it has to fail.
    carpeta.escribir(QStringLiteral("no es midi.mid"), "RIFF....WAVEfmt ");

    CancionFluidSynth cancion;
    InterpreteMci mci(cancion);
    QElapsedTimer reloj;
    reloj.start();

    QVERIFY(mci.Ejecutar(QStringLiteral("open ") + carpeta.ruta(QStringLiteral("falta.mid")) +
                         QStringLiteral(" type sequencer alias cancion")) != 0);
    QVERIFY(mci.Ejecutar(QStringLiteral("open ") + carpeta.ruta(QStringLiteral("no es midi.mid")) +
                         QStringLiteral(" type sequencer alias cancion")) != 0);
    // Both opens failed, so nothing is open and play cannot answer 0.
    QVERIFY(mci.Ejecutar(QStringLiteral("play cancion")) != 0);

    QCOMPARE(mci.Ejecutar(QStringLiteral("open ") + carpeta.ruta(QStringLiteral("Mi canción $x.mid")) +
                          QStringLiteral(" type sequencer alias cancion")),
             0);
    const int tocar = mci.Ejecutar(QStringLiteral("play cancion"));
    // With a device it plays (0), without one it is silent (nonzero): both are right here.
    qInfo() << "play:" << tocar;
    QCOMPARE(mci.Ejecutar(QStringLiteral("stop cancion")), 0);
    // Playing again after stop has to answer whatever the first play answered, device or not.
    QCOMPARE(mci.Ejecutar(QStringLiteral("play cancion")), tocar);
    QCOMPARE(mci.Ejecutar(QStringLiteral("close cancion")), 0);
    QCOMPARE(mci.Ejecutar(QStringLiteral("open ") + carpeta.ruta(QStringLiteral("Mi canción $x.mid")) +
                          QStringLiteral(" type sequencer alias cancion")),
             0);
    QCOMPARE(mci.Ejecutar(QStringLiteral("close cancion")), 0);
    // The whole sequence, including the failures, must finish within 5000 ms.
    QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));

    // A soundfont that is not there: silence as well.
    CancionFluidSynth sinFuente(carpeta.ruta(QStringLiteral("falta.sf2")));
    InterpreteMci otro(sinFuente);
    // With a missing soundfont the open still answers 0; only play reports SinSonido.
    QCOMPARE(
        otro.Ejecutar(QStringLiteral("open ") + cumple + QStringLiteral(" type sequencer alias cancion")), 0);
    QCOMPARE(otro.Ejecutar(QStringLiteral("play cancion")), int(InterpreteMci::SinSonido));
    QCOMPARE(otro.Ejecutar(QStringLiteral("close cancion")), 0);
}

void TstMci::sonidoWavSinDispositivoCalla() {
    // Cues come often (every key in some windows): without a device, or for a missing file,
    // nothing may be printed or waited for. Qt Multimedia may say once per process that it
    // found no sound server; after that first sound, nothing more.
    const QString s0 = qEnvironmentVariable("QUENDAL_SOURCE_DIR") + QStringLiteral("/assets/product/S0.wav");
    QVERIFY(QFile::exists(s0));
    SonidoOnda sonido;
    QElapsedTimer reloj;
    reloj.start();
    // This first cue runs before failOnWarning, since Qt Multimedia may warn once here about the
    // missing sound server.
    sonido.Tocar(s0);
    // From here on, any warning at all fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    sonido.Tocar(QStringLiteral("/no/existe/S9.wav"));
    for (int i = 0; i < 3; ++i)
        sonido.Tocar(s0);
    // Posted events are handled now so that any deferred warning appears while failOnWarning still
    // applies.
    QCoreApplication::processEvents();
    // All five cues, the missing file included, must finish within 2000 ms.
    QVERIFY2(reloj.elapsed() < 2000, qPrintable(QString::number(reloj.elapsed())));
}

QTEST_GUILESS_MAIN(TstMci)
#include "tst_mci.moc"
