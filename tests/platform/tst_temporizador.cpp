/*
 * Tests the systemd user-timer helpers: LineaExecStart's quoting, and FijarTemporizadorSystemd and
 * BorrarTemporizadorSystemd writing and removing a .timer and .service pair under
 * CarpetaUnidadesUsuario(). FijarTemporizadorSystemd reports SinGestor when no user manager
 * answers, Activo when one took the timer, and Fallo when the files or the manager refuse.
 * initTestCase drops the session bus, and init points XDG_RUNTIME_DIR at an empty folder before
 * every test, so no test reaches the user's own manager. Only conGestorReal and gestorQueRechaza
 * start a manager, through GestorPrivado, which swaps XDG_RUNTIME_DIR for its own lifetime.
 * validosParaSystemd has systemd-analyze check the written files.
 */
#include "platform/Temporizador.h"

#include "CarpetaPrueba.h"
#include "DiscoPrueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>

namespace {

// Unit file names written for the name "Ralvik": the listings in archivosSinGestor and
// borrarQuitaTodo and every systemctl query use them.
const QString kTemporizador = QStringLiteral("es.quendal.Ralvik.timer");
const QString kServicio = QStringLiteral("es.quendal.Ralvik.service");

// A program in `carpeta` that writes each word it was started with, one per line, beside itself.
QString ProgramaQueAnota(const QString& carpeta, const QString& marca) {
    // mkpath creates every missing level, so data rows with spaces, quotes or line breaks in the
    // folder get their folder. If that fails, open fails next and an empty path comes back, which
    // callers test for.
    QDir().mkpath(carpeta);
    const QString ruta = carpeta + QStringLiteral("/Ralvik");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return {};
    // The script writes $0 and then each argument, each in brackets on its own line, into `marca`.
    // $0 is the exact path the service started, so a path mangled by quoting gives a different
    // first line: "[…/Quendal/Ralvik]\n[--programado]\n" is what conGestorReal expects.
    f.write("#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" +
            QFile::encodeName(marca) + "'\n");
    f.close();
    // Only the owner's execute bit is added, which is what the test user and systemd-analyze's "is
    // not executable" check look at.
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return ruta;
}

// codigo stays -1 when the program could not start, timed out or crashed, so no such run can pass
// a check for exit code 0.
struct Salida {
    int codigo = -1;
    QByteArray texto;
};

// The default environment is read at call time, so XDG_RUNTIME_DIR as last set by init() or
// GestorPrivado decides which manager a systemctl call reaches.
Salida Ejecutar(const QString& programa, const QStringList& argumentos,
                const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    // A run that does not start or takes over 30 s gives the default Salida: code -1 and empty
    // text.
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return {};
    // A crash is mapped to -1 so that its exit code is never read as a normal one.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Salida Systemctl(const QStringList& argumentos) {
    // --no-pager keeps output plain, so it can be compared byte for byte.
    return Ejecutar(QStringLiteral("systemctl"),
                    QStringList{QStringLiteral("--user"), QStringLiteral("--no-pager")} + argumentos);
}

// A user service manager of the test's own: `systemd --user` with a private runtime folder, so
// that it never meets the user's own manager. Where the machine was not started by systemd
// (neither the manager nor systemctl then count on a manager), the test's own mount namespace
// gets the mark they look for, which the machine never sees. Its own home keeps the timers'
// stamps out of the user's.
class GestorPrivado {
  public:
    // Each failed step sets porQueNo_ and returns, and the caller skips. The steps run in order:
    // an owner-only runtime folder, find systemd, give the mount namespace the booted-by-systemd
    // mark if it lacks it, start `systemd --user`, switch XDG_RUNTIME_DIR, then wait for the
    // manager to answer.
    explicit GestorPrivado(const QString& casa) {
        // Owner-only permissions, as a user's runtime folder has.
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(casa);
        QString systemd;
        // The later path wins when both exist, since the loop does not stop at the first match.
        for (const char* ruta : {"/usr/lib/systemd/systemd", "/lib/systemd/systemd"})
            if (QFileInfo(QString::fromLatin1(ruta)).isExecutable()) systemd = QString::fromLatin1(ruta);
        if (systemd.isEmpty()) {
            porQueNo_ = QStringLiteral("falta systemd");
            return;
        }
        // /run/systemd/system existing is the mark systemd's tools take to mean the machine was
        // started by systemd.
        if (!QFileInfo::exists(QStringLiteral("/run/systemd/system"))) {
            const DiscoPrueba espacio(16); // enters the test's own mount namespace
            if (!espacio.montado()) {
                porQueNo_ = espacio.porQueNo();
                return;
            }
            // Only /run/systemd is covered when it exists; otherwise all of /run is, since the
            // mark's parent must be writable.
            montaje_ = QFileInfo::exists(QStringLiteral("/run/systemd")) ? QByteArray("/run/systemd")
                                                                         : QByteArray("/run");
            // The tmpfs hides whatever the mount point held, so the mark is created on an empty
            // writable folder.
            if (::mount("tmpfs", montaje_.constData(), "tmpfs", 0, "mode=0755") != 0) {
                porQueNo_ = QStringLiteral("no se puede montar un tmpfs en ") + QString::fromLatin1(montaje_);
                montaje_.clear();
                return;
            }
            QDir().mkpath(QStringLiteral("/run/systemd/system"));
        }
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        entorno.insert(QStringLiteral("HOME"), casa);
        // Without XDG_DATA_HOME and the session bus address, the manager's data goes under the new
        // home and it does not join the user's session bus.
        entorno.remove(QStringLiteral("XDG_DATA_HOME"));
        entorno.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        gestor_.setProcessEnvironment(entorno);
        gestor_.setProcessChannelMode(QProcess::MergedChannels);
        gestor_.start(systemd, {QStringLiteral("--user")});
        if (!gestor_.waitForStarted()) {
            porQueNo_ = QStringLiteral("no se pudo empezar systemd --user");
            return;
        }
        // The old value is saved only once the manager has started; the destructor restores it
        // only if it was set. init() resets the variable before the next test in any case.
        antes_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        // Polls for about ten seconds (100 × 100 ms), stopping early if the manager exits. Success
        // returns with porQueNo_ still empty.
        for (int i = 0; i < 100 && gestor_.state() == QProcess::Running; ++i) {
            if (HayGestorUsuario()) return;
            QTest::qWait(100);
        }
        // The manager's merged output is kept as the skip reason.
        porQueNo_ =
            QStringLiteral("systemd --user no responde aquí: ") + QString::fromLocal8Bit(gestor_.readAll());
    }
    // The destructor stops the manager (terminate, kill after 10 s), then restores the
    // environment, then lifts the mount. MNT_DETACH detaches it even while something still uses
    // it.
    ~GestorPrivado() {
        if (gestor_.state() != QProcess::NotRunning) {
            gestor_.terminate();
            if (!gestor_.waitForFinished(10000)) {
                gestor_.kill();
                gestor_.waitForFinished();
            }
        }
        if (!antes_.isNull()) qputenv("XDG_RUNTIME_DIR", antes_);
        if (!montaje_.isEmpty()) ::umount2(montaje_.constData(), MNT_DETACH);
    }
    QString porQueNo() const { return porQueNo_; }

  private:
    QTemporaryDir runtime_;
    QProcess gestor_;
    QByteArray antes_;
    QByteArray montaje_;
    QString porQueNo_;
};

} // namespace

// runtimeVacio_ is an empty folder inside raiz_ that never holds a manager's socket. It is the
// runtime folder for every test without GestorPrivado.
class TstTemporizador : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void execStart_data();
    void execStart();
    void archivosSinGestor();
    void validosParaSystemd_data();
    void validosParaSystemd();
    void borrarQuitaTodo();
    void sinPoderEscribir();
    void conGestorReal_data();
    void conGestorReal();
    void gestorQueRechaza();
    void gestorQueNoResponde();

  private:
    QString runtimeVacio_;
    QTemporaryDir raiz_;
};

void TstTemporizador::initTestCase() {
    // No test may reach the user's own manager: no runtime folder of theirs, no session bus.
    QVERIFY(raiz_.isValid());
    runtimeVacio_ = raiz_.path() + QStringLiteral("/runtime");
    QVERIFY(QDir().mkpath(runtimeVacio_));
    // Without a bus address, systemctl cannot reach a manager through the user's session bus
    // either.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Runs before each test function, so a runtime path left by an earlier GestorPrivado never carries
// over.
void TstTemporizador::init() {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeVacio_));
}

// Each row gives a program path, its arguments and the exact ExecStart value. In the path only "%"
// is doubled, so "/q/100% $HOME" becomes "/q/100%% $HOME", because systemd expands specifiers
// there but no variables. Arguments also double "$", as in "$HOME" → "$$HOME".
void TstTemporizador::execStart_data() {
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("exec");
    const QStringList programado{QStringLiteral("--programado")};
    QTest::newRow("simple") << "/opt/quendal/Ralvik" << programado
                            << R"("/opt/quendal/Ralvik" "--programado")";
    QTest::newRow("espacios") << "/home/ana/Mis programas/Ralvik" << programado
                              << R"("/home/ana/Mis programas/Ralvik" "--programado")";
    // In the program's path systemd expands specifiers but no variables.
    QTest::newRow("porcentaje y dolar")
        << "/q/100% $HOME/Ralvik" << programado << R"("/q/100%% $HOME/Ralvik" "--programado")";
    // Each argument is double-quoted, with quotes and backslashes escaped and a line break written
    // as \n.
    QTest::newRow("argumentos raros")
        << "/q/Ralvik" << QStringList{"a b", "$HOME", "%n", "\"x\"", "c\\d", "e\nf"}
        << R"("/q/Ralvik" "a b" "$$HOME" "%%n" "\"x\"" "c\\d" "e\nf")";
    QTest::newRow("acentos") << "/home/íñigo/Quendal/Ralvik" << programado
                             << R"("/home/íñigo/Quendal/Ralvik" "--programado")";
    // Paths systemd will not run directly go to a shell as an argument.
    QTest::newRow("comillas") << "/q/\"a\"/Ralvik" << programado
                              << R"(/bin/sh -c "exec \"$$0\" \"$$@\"" "/q/\"a\"/Ralvik" "--programado")";
    QTest::newRow("apostrofo y barra")
        << "/q/O'Neil\\x/Ralvik" << programado
        << R"(/bin/sh -c "exec \"$$0\" \"$$@\"" "/q/O'Neil\\x/Ralvik" "--programado")";
    QTest::newRow("salto de linea") << "/q/a\nb/Ralvik" << programado
                                    << R"(/bin/sh -c "exec \"$$0\" \"$$@\"" "/q/a\nb/Ralvik" "--programado")";
    // With no arguments the line ends right after the quoted path; character 1 is written as \x01.
    QTest::newRow("control") << QStringLiteral("/q/a") + QChar(1) + QStringLiteral("b/Ralvik")
                             << QStringList{} << R"(/bin/sh -c "exec \"$$0\" \"$$@\"" "/q/a\x01b/Ralvik")";
}

void TstTemporizador::execStart() {
    QFETCH(QString, ruta);
    QFETCH(QStringList, argumentos);
    QFETCH(QString, exec);
    QCOMPARE(LineaExecStart(ruta, argumentos), exec);
}

// No manager is reachable, yet both files are written and SinGestor is returned. The expected
// ExecStart shows "%" doubled in the folder name while "$Q" is left as is.
void TstTemporizador::archivosSinGestor() {
    CarpetaPrueba carpeta;
    const QString programa = carpeta.ruta(QStringLiteral("Mis 100% programas/$Q/Ralvik"));
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), programa, {QStringLiteral("--programado")},
                                      QTime(7, 5)),
             EstadoTemporizador::SinGestor);
    // The folder ends with a slash, so the tests append file names directly.
    QCOMPARE(CarpetaUnidadesUsuario(), carpeta.ruta(QStringLiteral(".config/systemd/user/")));
    QCOMPARE(carpeta.leer(QStringLiteral(".config/systemd/user/es.quendal.Ralvik.timer")),
             QByteArray("[Unit]\n"
                        "Description=Quendal: comprobación diaria de cumpleaños y santos\n"
                        "\n"
                        "[Timer]\n"
                        "OnCalendar=*-*-* 07:05:00\n"
                        "Persistent=true\n"
                        "\n"
                        "[Install]\n"
                        "WantedBy=timers.target\n"));
    QCOMPARE(carpeta.leer(QStringLiteral(".config/systemd/user/es.quendal.Ralvik.service")),
             QByteArray("[Unit]\n"
                        "Description=Quendal: cumpleaños y santos de hoy\n"
                        "\n"
                        "[Service]\n"
                        "Type=exec\n"
                        "ExecStart=\"") +
                 carpeta.ruta(QStringLiteral("Mis 100%% programas/$Q/Ralvik")).toUtf8() +
                 "\" \"--programado\"\n");
    // Enabled in the files, for a manager that starts at a later log-on; nothing else left behind.
    const QString enlace =
        carpeta.ruta(QStringLiteral(".config/systemd/user/timers.target.wants/") + kTemporizador);
    // The enable link is checked only where systemctl is installed.
    if (!QStandardPaths::findExecutable(QStringLiteral("systemctl")).isEmpty())
        QCOMPARE(QFileInfo(enlace).symLinkTarget(),
                 carpeta.ruta(QStringLiteral(".config/systemd/user/") + kTemporizador));
    // The wants folder is a subfolder, so only the two unit files are listed, in name order: the
    // service before the timer.
    QCOMPARE(QDir(CarpetaUnidadesUsuario()).entryList(QDir::Files), (QStringList{kServicio, kTemporizador}));

    // A new hour replaces the timer whole.
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), programa, {QStringLiteral("--programado")},
                                      QTime(23, 59)),
             EstadoTemporizador::SinGestor);
    // Writing again at 23:59 leaves no trace of the 07:05 hour.
    const QByteArray timer = carpeta.leer(QStringLiteral(".config/systemd/user/es.quendal.Ralvik.timer"));
    QVERIFY(timer.contains("\nOnCalendar=*-*-* 23:59:00\n"));
    QVERIFY(!timer.contains("07:05"));

    // What can never make a unit is refused before anything is written.
    CarpetaPrueba otra;
    // A name with a space, a path that is not absolute and an invalid time each give Fallo.
    // Nothing appears under the fresh folder `otra`, so the check comes before any write.
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ral vik"), programa, {}, QTime(9, 0)),
             EstadoTemporizador::Fallo);
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), QStringLiteral("Ralvik"), {}, QTime(9, 0)),
             EstadoTemporizador::Fallo);
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), programa, {}, QTime()),
             EstadoTemporizador::Fallo);
    QVERIFY(!otra.existe(QStringLiteral(".config/systemd")));
}

// systemd's own check of both files, which also looks for the program file it would run.
void TstTemporizador::validosParaSystemd_data() {
    QTest::addColumn<QString>("subcarpeta");
    QTest::addColumn<bool>("existe");
    QTest::newRow("sencilla") << "Quendal" << true;
    QTest::newRow("espacios y acentos") << "Mis programas/Quendal de Íñigo" << true;
    QTest::newRow("porcentaje y dolar") << "100% $HOME ${USER} %n" << true;
    QTest::newRow("comillas, apostrofo, barra") << "\"a\" O'Neil \\ b" << true;
    QTest::newRow("salto de linea") << "a\nb" << true;
    // The check would catch a path read wrong: a program that is not there fails it.
    QTest::newRow("programa ausente") << "Quendal" << false;
}

void TstTemporizador::validosParaSystemd() {
    QFETCH(QString, subcarpeta);
    QFETCH(bool, existe);
    // A missing systemd-analyze fails the test instead of skipping it.
    const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    QVERIFY2(!analyze.isEmpty(), "falta systemd-analyze (scripts/install-deps.sh)");
    CarpetaPrueba carpeta;
    const QString programa =
        existe ? ProgramaQueAnota(carpeta.ruta(subcarpeta), carpeta.ruta(QStringLiteral("marca")))
               : carpeta.ruta(subcarpeta + QStringLiteral("/Ralvik"));
    QVERIFY(!programa.isEmpty());
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), programa, {QStringLiteral("--programado")},
                                      QTime(9, 0)),
             EstadoTemporizador::SinGestor);
    // The check wants a runtime folder of its own, as a user's manager would have.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeVacio_);
    const Salida s =
        Ejecutar(analyze,
                 {QStringLiteral("--user"), QStringLiteral("verify"),
                  CarpetaUnidadesUsuario() + kTemporizador, CarpetaUnidadesUsuario() + kServicio},
                 entorno);
    if (existe) {
        // Exit code 0 and empty output: warnings come with success, so a non-empty output fails as
        // well.
        QVERIFY2(s.codigo == 0, s.texto.constData());
        // Warnings (an unknown key, a setting ignored) come with success: none is expected.
        QVERIFY2(s.texto.trimmed().isEmpty(), s.texto.constData());
    } else {
        QVERIFY2(s.codigo != 0, s.texto.constData());
        // The absent program must fail for that reason, which shows the path was read as written.
        QVERIFY2(s.texto.contains("is not executable"), s.texto.constData());
    }
}

// A foreign unit in the same folder must survive the removal.
void TstTemporizador::borrarQuitaTodo() {
    CarpetaPrueba carpeta;
    carpeta.escribir(QStringLiteral(".config/systemd/user/otro.timer"), "[Timer]\nOnCalendar=daily\n");
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), QStringLiteral("/q/Ralvik"),
                                      {QStringLiteral("--programado")}, QTime(9, 0)),
             EstadoTemporizador::SinGestor);
    QVERIFY(BorrarTemporizadorSystemd(QStringLiteral("Ralvik")));
    QCOMPARE(QDir(CarpetaUnidadesUsuario()).entryList(QDir::Files), QStringList{"otro.timer"});
    const QString enlace = CarpetaUnidadesUsuario() + QStringLiteral("timers.target.wants/") + kTemporizador;
    QVERIFY(!QFileInfo(enlace).isSymLink());
    // Removing what is not there is no failure, and a link left by hand goes too.
    QVERIFY(BorrarTemporizadorSystemd(QStringLiteral("Ralvik")));
    QVERIFY(QDir().mkpath(QFileInfo(enlace).absolutePath()));
    QVERIFY(QFile::link(CarpetaUnidadesUsuario() + kTemporizador, enlace));
    QVERIFY(BorrarTemporizadorSystemd(QStringLiteral("Ralvik")));
    QVERIFY(!QFileInfo(enlace).isSymLink());
}

// Two ways the write can fail: a file where a folder must be, and a disk made read-only.
void TstTemporizador::sinPoderEscribir() {
    CarpetaPrueba carpeta;
    // A file where the folder should be.
    carpeta.escribir(QStringLiteral(".config/systemd"), "no es una carpeta");
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), QStringLiteral("/q/Ralvik"), {}, QTime(9, 0)),
             EstadoTemporizador::Fallo);

    // A read-only disk, which stops root as well.
    DiscoPrueba disco(256);
    if (!disco.montado()) QSKIP(qPrintable(disco.porQueNo()));
    // Points the config folder at the test disk, so the units are written there.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(disco.ruta(QStringLiteral("config"))));
    // The first write succeeds while the disk is writable, so there is a timer to keep.
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), QStringLiteral("/q/Ralvik"), {}, QTime(9, 0)),
             EstadoTemporizador::SinGestor);
    QVERIFY(disco.soloLectura(true));
    // A new hour on a read-only disk must give Fallo.
    QCOMPARE(
        FijarTemporizadorSystemd(QStringLiteral("Ralvik"), QStringLiteral("/q/Ralvik"), {}, QTime(10, 0)),
        EstadoTemporizador::Fallo);
    // The timer that could not be removed is not reported gone.
    QVERIFY(!BorrarTemporizadorSystemd(QStringLiteral("Ralvik")));
    QVERIFY(disco.soloLectura(false));
    // The file is still there once the disk is writable again, which shows the false return above
    // was true.
    QVERIFY(QFile::exists(CarpetaUnidadesUsuario() + kTemporizador));
}

// A real user manager takes the timer, runs the program through the service exactly as the
// path says, takes a new hour, and forgets it all on removal.
void TstTemporizador::conGestorReal_data() {
    QTest::addColumn<QString>("subcarpeta");
    QTest::newRow("sencilla") << "Quendal";
    QTest::newRow("porcentaje y dolar") << "100% $HOME %n";
    QTest::newRow("comillas y barra") << "\"a\" O'Neil \\ b";
}

// Needs a real manager. The service is started by hand instead of waiting for 09:00.
void TstTemporizador::conGestorReal() {
    QFETCH(QString, subcarpeta);
    CarpetaPrueba carpeta;
    GestorPrivado gestor(carpeta.ruta(QStringLiteral("casa")));
    if (!gestor.porQueNo().isEmpty()) QSKIP(qPrintable(gestor.porQueNo()));
    const QString marca = carpeta.ruta(QStringLiteral("marca"));
    const QString programa = ProgramaQueAnota(carpeta.ruta(subcarpeta), marca);

    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), programa, {QStringLiteral("--programado")},
                                      QTime(9, 0)),
             EstadoTemporizador::Activo);
    // Enabled and active right after one call, and its calendar holds the requested hour.
    QCOMPARE(Systemctl({QStringLiteral("is-enabled"), kTemporizador}).texto.trimmed(), QByteArray("enabled"));
    QCOMPARE(Systemctl({QStringLiteral("is-active"), kTemporizador}).texto.trimmed(), QByteArray("active"));
    QVERIFY2(Systemctl({QStringLiteral("show"), QStringLiteral("-p"), QStringLiteral("TimersCalendar"),
                        kTemporizador})
                 .texto.contains("OnCalendar=*-*-* 09:00:00"),
             "la hora no es la pedida");

    // The service the timer starts runs that very file with its argument.
    QCOMPARE(Systemctl({QStringLiteral("start"), kServicio}).codigo, 0);
    // The service runs on its own, so the test waits for the file and then for its whole content,
    // since the script may still be writing.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marca), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Leer(marca), "[" + programa.toUtf8() + "]\n[--programado]\n", 5000);

    // A new hour reaches the running timer.
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), programa, {QStringLiteral("--programado")},
                                      QTime(21, 30)),
             EstadoTemporizador::Activo);
    // After the new hour the running timer lists 21:30 only.
    const QByteArray calendario = Systemctl({QStringLiteral("show"), QStringLiteral("-p"),
                                             QStringLiteral("TimersCalendar"), kTemporizador})
                                      .texto;
    QVERIFY2(calendario.contains("OnCalendar=*-*-* 21:30:00") && !calendario.contains("09:00"),
             calendario.constData());

    // After removal the timer is inactive, no longer enabled and both files are gone. A second
    // removal still succeeds.
    QVERIFY(BorrarTemporizadorSystemd(QStringLiteral("Ralvik")));
    QCOMPARE(Systemctl({QStringLiteral("is-active"), kTemporizador}).texto.trimmed(), QByteArray("inactive"));
    QVERIFY(Systemctl({QStringLiteral("is-enabled"), kTemporizador}).codigo != 0);
    QVERIFY(!QFile::exists(CarpetaUnidadesUsuario() + kTemporizador));
    QVERIFY(!QFile::exists(CarpetaUnidadesUsuario() + kServicio));
    QVERIFY(BorrarTemporizadorSystemd(QStringLiteral("Ralvik")));
}

// The manager cannot enable the timer (the folder of its links is a file): a failure, never
// "active".
void TstTemporizador::gestorQueRechaza() {
    // The wants path is a file, so enabling fails. /bin/true exists, so the program check does not
    // cause the failure.
    CarpetaPrueba carpeta;
    GestorPrivado gestor(carpeta.ruta(QStringLiteral("casa")));
    if (!gestor.porQueNo().isEmpty()) QSKIP(qPrintable(gestor.porQueNo()));
    carpeta.escribir(QStringLiteral(".config/systemd/user/timers.target.wants"), "no es una carpeta");
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), QStringLiteral("/bin/true"),
                                      {QStringLiteral("--programado")}, QTime(9, 0)),
             EstadoTemporizador::Fallo);
    // Whatever state the manager keeps, it must not report the timer active.
    QVERIFY(Systemctl({QStringLiteral("is-active"), kTemporizador}).texto.trimmed() != "active");
}

// A manager that never answers holds the save for a bounded time only.
void TstTemporizador::gestorQueNoResponde() {
    // The fake systemctl answers "running" to is-system-running and sleeps 30 s on any other call.
    CarpetaPrueba carpeta;
    const QString systemctl = carpeta.ruta(QStringLiteral("systemctl"));
    carpeta.escribir(
        QStringLiteral("systemctl"),
        "#!/bin/sh\ncase \"$*\" in *is-system-running*) echo running;; *) exec sleep 30;; esac\n");
    QFile::setPermissions(systemctl, QFile::permissions(systemctl) | QFile::ExeOwner);
    QElapsedTimer reloj;
    reloj.start();
    // The last argument passes the fake program and the number 300. The result must be Fallo
    // within 5 s, far short of the 30 s sleep.
    QCOMPARE(FijarTemporizadorSystemd(QStringLiteral("Ralvik"), QStringLiteral("/q/Ralvik"), {}, QTime(9, 0),
                                      {systemctl, 300}),
             EstadoTemporizador::Fallo);
    QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
}

// No GUI is needed, and QTest::qWait and QTRY still run the core event loop.
QTEST_GUILESS_MAIN(TstTemporizador)
#include "tst_temporizador.moc"
