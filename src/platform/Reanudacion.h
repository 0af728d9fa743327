#pragma once

#include <QDBusConnection>
#include <QObject>

// The computer's return from suspend or hibernation, as logind announces it on the system bus:
// org.freedesktop.login1.Manager's PrepareForSleep(false). What shows today's date reads it again
// then: Qt's timers count on a clock that stood still while the computer slept.
//
// Where no logind answers (no system bus, another init system) nothing comes, and the window's
// own checks (its timer, which never waits long, and its activation) are what remains.
class AvisoReanudacion : public QObject {
    Q_OBJECT
  public:
    // On the system bus.
    explicit AvisoReanudacion(QObject* parent = nullptr);
    // On another bus: a test plays logind on a private one.
    explicit AvisoReanudacion(QDBusConnection bus, QObject* parent = nullptr);

    // The bus took the subscription; false without a bus.
    bool escuchando() const { return escuchando_; }

  signals:
    void reanudado();

  private slots:
    // Old-style slot: QtDBus delivers a bus signal's arguments to a slot named by its signature.
    void PrepararSuspension(bool empieza);

  private:
    bool escuchando_ = false;
};
