#include "main/Canciones.h"

#include "core/Sonidos.h"

Canciones::Canciones(ServiciosEscritorio& servicios, QString carpeta, QObject* parent)
    : QObject(parent), servicios_(servicios), carpeta_(std::move(carpeta)) {
    tmrFelicitar_.setInterval(kIntervaloEspa);
    connect(&tmrFelicitar_, &QTimer::timeout, this, &Canciones::TmrFelicitar_Timer);
}

void Canciones::Parar() {
    servicios_.ComandoMci(kMciStop);
    servicios_.ComandoMci(kMciClose);
    tmrFelicitar_.stop();
}

void Canciones::Empezar(const QString& archivo, int cuenta, int intervalo) {
    servicios_.ComandoMci(MciAbrir(carpeta_ + archivo));
    servicios_.ComandoMci(kMciPlay);
    cuenta_ = qint16(cuenta);
    tmrFelicitar_.setInterval(intervalo);
    tmrFelicitar_.start();
}

void Canciones::ImgEspa_Click() {
    if (tmrFelicitar_.isActive()) {
        if (tmrFelicitar_.interval() != kIntervaloVene) return; // already playing
        Parar();
    }
    Empezar(QStringLiteral("Cumple.mid"), 1, kIntervaloEspa);
}

void Canciones::ImgVene_Click() {
    if (tmrFelicitar_.isActive()) {
        if (tmrFelicitar_.interval() != kIntervaloEspa) return;
        Parar();
    }
    // Counting from 0, the Venezuelan song lasts two ticks: 116 seconds.
    Empezar(QStringLiteral("Quenoche.mid"), 0, kIntervaloVene);
}

void Canciones::TmrFelicitar_Timer() {
    const qint16 antes = cuenta_;
    cuenta_ = qint16(cuenta_ + 1);
    if (antes == 1) Parar();
}

void Canciones::Detener() {
    if (tmrFelicitar_.isActive()) Parar();
}
