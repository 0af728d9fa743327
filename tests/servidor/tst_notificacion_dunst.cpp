// The built Ralvik against a real notification server: dunst on an X server and a session bus of
// the test's own (never the machine's), all started here and stopped at the end. Ralvik runs from
// a temporary product folder beside a stand-in Orlenta that leaves a mark when it starts.
#include "ArchivosPrueba.h"

#include "core/Fechas.h"
#include "platform/Notificaciones.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

const QString kDunst = QStringLiteral("org.freedesktop.Notifications");
const QString kRutaDunst = QStringLiteral("/org/freedesktop/Notifications");
const QString kMandosDunst = QStringLiteral("org.dunstproject.cmd0");

void Parar(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// Xvfb, a private session bus, dunst on both, and a monitor of the Notify calls on that bus.
class Escritorio {
  public:
    Escritorio() {
        dunst_ = QStandardPaths::findExecutable(QStringLiteral("dunst"));
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (dunst_.isEmpty() || daemon.isEmpty()) {
            falta_ = QStringLiteral("dunst or dbus-daemon not found (scripts/install-deps.sh installs them)");
            return;
        }
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString monitor = QStandardPaths::findExecutable(QStringLiteral("dbus-monitor"));
        if (xvfb.isEmpty() || monitor.isEmpty() || !carpeta_.isValid()) {
            error_ = QStringLiteral("Xvfb or dbus-monitor not found");
            return;
        }

        // The X server picks a free display and says which.
        xvfb_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
        const QByteArray pantalla = leerLinea(xvfb_);
        if (pantalla.isEmpty()) {
            error_ = QStringLiteral("Xvfb did not start");
            return;
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(pantalla);

        // A session bus with a configuration of its own: no activation of the machine's
        // services, its socket in the test's folder.
        const QString config = carpeta_.filePath(QStringLiteral("bus.conf"));
        escribir(config,
                 QStringLiteral(
                     "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                     "<auth>EXTERNAL</auth><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                     "<allow own=\"*\"/></policy></busconfig>\n")
                     .arg(carpeta_.path()));
        bus_.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
        direccion_ = QString::fromLatin1(leerLinea(bus_));
        if (direccion_.isEmpty()) {
            error_ = QStringLiteral("dbus-daemon did not start");
            return;
        }
        conexion_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(direccion_, QStringLiteral("prueba_dunst")));
        if (!conexion_->isConnected()) {
            error_ = QStringLiteral("no connection to the test's bus");
            return;
        }

        // Its configuration in the test's folder: plain text (this server shows markup without
        // saying so), and the notifications stay until they are dealt with.
        QDir(carpeta_.path()).mkpath(QStringLiteral("config/dunst"));
        QDir(carpeta_.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(carpeta_.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        escribir(carpeta_.filePath(QStringLiteral("config/dunst/dunstrc")),
                 QStringLiteral("[global]\n    markup = no\n    font = DejaVu Sans 10\n"
                                "[urgency_normal]\n    timeout = 0\n"));
        monitor_.start(monitor,
                       {QStringLiteral("--address"), direccion_,
                        QStringLiteral("type='method_call',interface='org.freedesktop.Notifications',"
                                       "member='Notify'")});
        // The monitor sees only what comes after it has become one, which it tells by losing its
        // own name; on a busy machine Ralvik could otherwise call before it listens.
        QDeadlineTimer listo(15000);
        while (!listo.hasExpired() && !monitorVisto_.contains("member=NameLost")) {
            monitor_.waitForReadyRead(100);
            monitorVisto_ += monitor_.readAllStandardOutput();
        }
        if (!monitorVisto_.contains("member=NameLost")) {
            error_ = QStringLiteral("dbus-monitor did not start listening");
            return;
        }
        dunstProceso_.setProcessEnvironment(entorno());
        dunstProceso_.setProcessChannelMode(QProcess::MergedChannels);
        dunstProceso_.start(
            dunst_, {QStringLiteral("-config"), carpeta_.filePath(QStringLiteral("config/dunst/dunstrc"))});
        QDeadlineTimer limite(15000);
        while (!limite.hasExpired() && !llamar(kDunst, QStringLiteral("GetServerInformation")).isValid())
            QTest::qWait(100);
        if (!llamar(kDunst, QStringLiteral("GetServerInformation")).isValid()) {
            error_ = QStringLiteral("dunst did not answer: ") + QString::fromUtf8(dunstProceso_.readAll());
            return;
        }
        listo_ = true;
    }
    ~Escritorio() {
        conexion_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("prueba_dunst"));
        Parar(dunstProceso_);
        Parar(monitor_);
        Parar(bus_);
        Parar(xvfb_);
    }
    Escritorio(const Escritorio&) = delete;
    Escritorio& operator=(const Escritorio&) = delete;

    QString falta() const { return falta_; }
    QString error() const { return error_; }
    bool listo() const { return listo_; }

    // The environment of a program of this desktop.
    QProcessEnvironment entorno() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DISPLAY"), display_);
        e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        e.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), direccion_);
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), carpeta_.filePath(QStringLiteral("config")));
        e.insert(QStringLiteral("XDG_CONFIG_DIRS"), carpeta_.filePath(QStringLiteral("config")));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), carpeta_.filePath(QStringLiteral("run")));
        return e;
    }

    // The first return value of a method of dunst, or an invalid value when it does not answer.
    QVariant llamar(const QString& interfaz, const QString& metodo,
                    const QVariantList& argumentos = {}) const {
        QDBusMessage m = QDBusMessage::createMethodCall(kDunst, kRutaDunst, interfaz, metodo);
        m.setArguments(argumentos);
        const QDBusMessage r = conexion_->call(m, QDBus::Block, 3000);
        if (r.type() != QDBusMessage::ReplyMessage) return {};
        return r.arguments().isEmpty() ? QVariant(true) : r.arguments().first();
    }
    uint mostradas() const {
        const QVariant v = llamar(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                  {kMandosDunst, QStringLiteral("displayedLength")});
        return qvariant_cast<QDBusVariant>(v).variant().toUInt();
    }
    // The strings of every Notify call seen on the bus so far, call by call.
    QList<QStringList> notificaciones() {
        monitorVisto_ += monitor_.readAllStandardOutput();
        QList<QStringList> llamadas;
        const QString texto = QString::fromUtf8(monitorVisto_);
        const QStringList trozos = texto.split(QStringLiteral("method call "), Qt::SkipEmptyParts);
        static const QRegularExpression cadena(QStringLiteral("^ *(?:variant +)?string \"(.*?)\"$"),
                                               QRegularExpression::MultilineOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
        for (const QString& trozo : trozos) {
            if (!trozo.contains(QStringLiteral("member=Notify"))) continue;
            QStringList cadenas;
            for (auto it = cadena.globalMatch(trozo); it.hasNext();)
                cadenas << it.next().captured(1);
            llamadas << cadenas;
        }
        return llamadas;
    }
    QByteArray monitorVisto() const { return monitorVisto_; }

  private:
    static QByteArray leerLinea(QProcess& p) {
        QDeadlineTimer limite(15000);
        QByteArray leido;
        while (!limite.hasExpired() && !leido.contains('\n')) {
            if (!p.waitForReadyRead(200) && p.state() == QProcess::NotRunning) break;
            leido += p.readAllStandardOutput();
        }
        return leido.trimmed();
    }
    static void escribir(const QString& ruta, const QString& texto) {
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
    }

    QTemporaryDir carpeta_;
    QString dunst_;
    QString display_;
    QString direccion_;
    QProcess xvfb_, bus_, monitor_, dunstProceso_;
    std::unique_ptr<QDBusConnection> conexion_;
    QByteArray monitorVisto_;
    QString falta_, error_;
    bool listo_ = false;
};

} // namespace

class TstNotificacionDunst : public QObject {
    Q_OBJECT
  private slots:
    void escaparMarcado_data();
    void escaparMarcado();
    void notificacionDeRalvik();
};

void TstNotificacionDunst::escaparMarcado_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("escapado");
    QTest::newRow("nombre sin signos")
        << QString::fromUtf8("Hoy: Jos\xc3\xa9") << QString::fromUtf8("Hoy: Jos\xc3\xa9");
    QTest::newRow("signos") << "Hoy: Ana & <Luisa> \"Lu\""
                            << "Hoy: Ana &amp; &lt;Luisa&gt; \"Lu\"";
    QTest::newRow("entidad ya escrita") << "&amp;"
                                        << "&amp;amp;";
}

void TstNotificacionDunst::escaparMarcado() {
    QFETCH(QString, texto);
    QFETCH(QString, escapado);
    QCOMPARE(EscaparMarcado(texto), escapado);
}

void TstNotificacionDunst::notificacionDeRalvik() {
    Escritorio escritorio;
    if (!escritorio.falta().isEmpty()) QSKIP(qPrintable(escritorio.falta()));
    QVERIFY2(escritorio.listo(), qPrintable(escritorio.error()));

    const QString construido = qEnvironmentVariable("QUENDAL_PRODUCT_DIR") + QStringLiteral("/Ralvik");
    QVERIFY2(QFileInfo::exists(construido), qPrintable(construido));
    CarpetaPrueba carpeta;
    const QString ralvik = carpeta.ruta("Ralvik");
    QVERIFY(QFile::copy(construido, ralvik));
    carpeta.escribir("Orlenta", QByteArrayLiteral("#!/bin/sh\ntouch \"$(dirname \"$0\")/marca\"\n"));
    QVERIFY(QFile::setPermissions(carpeta.ruta("Orlenta"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString hoy = FechaCorta(QDate::currentDate());
    EscribirAgenda(carpeta,
                   {{Persona("Bruno", "01/01/1970"), Persona("Ana", hoy, "------", "ana@example.org")}});
    EscribirOpciones(carpeta, {"AMensaje=Si", "ASonido=No", "Forma=Notificacion"}, {"EnviarEmail=No"});

    QProcessEnvironment entorno = escritorio.entorno();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess primero;
    primero.setProcessEnvironment(entorno);
    primero.setWorkingDirectory(QDir::tempPath());
    primero.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    primero.start(ralvik, {});
    QVERIFY(primero.waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(escritorio.mostradas(), 1u, 15000);

    // What Ralvik asked the server for: app, icon, summary, body, then the actions' keys and
    // labels, then the hints' names.
    QList<QStringList> llamadas;
    // Until the whole call has been printed: its last argument is the expiry asked for.
    QTRY_VERIFY_WITH_TIMEOUT(!(llamadas = escritorio.notificaciones()).isEmpty() &&
                                 escritorio.monitorVisto().contains("int32 240000"),
                             5000);
    QCOMPARE(llamadas.size(), 1);
    const QStringList& n = llamadas.first();
    QVERIFY2(n.size() >= 8, qPrintable(n.join('|')));
    QCOMPARE(n.mid(0, 8),
             (QStringList{"Quendal", "quendal", QString::fromUtf8("Quendal: cumplea\xc3\xb1os y santos"),
                          QString::fromUtf8("Cumplea\xc3\xb1os:\nHoy: Ana"), "default", "Abrir Quendal",
                          "felicitar", "Felicitar"}));
    QVERIFY2(n.contains(QStringLiteral("image-data")), qPrintable(n.join('|')));
    QVERIFY(escritorio.monitorVisto().contains("int32 240000")); // the expiry asked for: 4 minutes

    // Ralvik waits for the click; a second Ralvik meanwhile ends at once and quietly.
    QCOMPARE(primero.state(), QProcess::Running);
    QProcess segundo;
    segundo.setProcessEnvironment(entorno);
    segundo.setWorkingDirectory(QDir::tempPath());
    segundo.start(ralvik, {});
    QVERIFY(segundo.waitForFinished(10000));
    QCOMPARE(segundo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segundo.exitCode(), 0);
    QCOMPARE(segundo.readAllStandardError().trimmed(), QByteArray());
    QCOMPARE(escritorio.notificaciones().size(), 1);
    QCOMPARE(primero.state(), QProcess::Running);
    QVERIFY(!carpeta.existe("marca"));

    // The click on the notification (what `dunstctl action 0` does): Orlenta starts, Ralvik
    // takes its notification off the screen and ends.
    QVERIFY(escritorio.llamar(kMandosDunst, QStringLiteral("NotificationAction"), {0u}).isValid());
    QTRY_VERIFY_WITH_TIMEOUT(carpeta.existe("marca"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(primero.state(), QProcess::NotRunning, 10000);
    QCOMPARE(primero.exitStatus(), QProcess::NormalExit);
    QCOMPARE(primero.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(escritorio.mostradas(), 0u, 5000);
    QVERIFY(carpeta.leer("Orlenta.INI").contains("UltimoAviso=" + hoy.toLatin1() + "\r\n"));

    // The daily run the same day: the reminder was given, it shows nothing.
    QProcess programado;
    programado.setProcessEnvironment(entorno);
    programado.start(ralvik, {QStringLiteral("--programado")});
    QVERIFY(programado.waitForFinished(10000));
    QCOMPARE(programado.exitCode(), 0);
    QTest::qWait(300);
    QCOMPARE(escritorio.notificaciones().size(), 1);
    QCOMPARE(escritorio.mostradas(), 0u);
}

QTEST_GUILESS_MAIN(TstNotificacionDunst)
#include "tst_notificacion_dunst.moc"
