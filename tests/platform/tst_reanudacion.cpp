#include "platform/Reanudacion.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// The resume from suspend, heard on a private bus of a real dbus-daemon where the test plays
// logind: its PrepareForSleep(true) before the sleep, (false) after it.
class TstReanudacion : public QObject {
    Q_OBJECT

    QProcess bus_;
    QString direccion_;

    // Sends PrepareForSleep on `conexion`, and waits until the bus has it: a call on the same
    // connection is answered only after it.
    static void Enviar(QDBusConnection& conexion, bool empieza) {
        QDBusMessage m = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                    QStringLiteral("org.freedesktop.login1.Manager"),
                                                    QStringLiteral("PrepareForSleep"));
        m << empieza;
        QVERIFY(conexion.send(m));
        QVERIFY(conexion.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
    }

    // Whatever the bus had routed to `conexion` so far has been delivered: the reply to a call
    // comes after it.
    static void Recibir(QDBusConnection& conexion) {
        QVERIFY(conexion.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

  private slots:
    void initTestCase() {
        bus_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
        QVERIFY2(bus_.waitForStarted(), "dbus-daemon no arranca");
        QVERIFY(bus_.waitForReadyRead(10000));
        direccion_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QVERIFY(direccion_.startsWith(QLatin1String("unix:")));
    }
    void cleanupTestCase() {
        bus_.terminate();
        bus_.waitForFinished(5000);
    }

    void avisaSoloAlVolver() {
        QDBusConnection escucha = QDBusConnection::connectToBus(direccion_, QStringLiteral("escucha"));
        QDBusConnection logind = QDBusConnection::connectToBus(direccion_, QStringLiteral("logind"));
        QDBusConnection otro = QDBusConnection::connectToBus(direccion_, QStringLiteral("otro"));
        QVERIFY(escucha.isConnected() && logind.isConnected() && otro.isConnected());
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));

        AvisoReanudacion aviso(escucha);
        QVERIFY(aviso.escuchando());
        QSignalSpy reanudado(&aviso, &AvisoReanudacion::reanudado);

        // Somebody else's signal of that name is no resume; nor is the announcement of a sleep.
        Enviar(otro, false);
        Enviar(logind, true);
        Enviar(logind, false);
        QTRY_COMPARE(reanudado.count(), 1);
        Recibir(escucha);
        QCOMPARE(reanudado.count(), 1);
        // Each resume is heard.
        Enviar(logind, true);
        Enviar(logind, false);
        QTRY_COMPARE(reanudado.count(), 2);
        Recibir(escucha);
        QCOMPARE(reanudado.count(), 2);

        QDBusConnection::disconnectFromBus(QStringLiteral("escucha"));
        QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
        QDBusConnection::disconnectFromBus(QStringLiteral("otro"));
    }

    // No bus at all (a session without a system bus): nothing heard, nothing fails.
    void sinBus() {
        QDBusConnection nada = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/quendal-bus"), QStringLiteral("nada"));
        QVERIFY(!nada.isConnected());
        AvisoReanudacion aviso(nada);
        QVERIFY(!aviso.escuchando());
        QDBusConnection::disconnectFromBus(QStringLiteral("nada"));
    }
};

QTEST_GUILESS_MAIN(TstReanudacion)
#include "tst_reanudacion.moc"
