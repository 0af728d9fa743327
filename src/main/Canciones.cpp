/*
 * Plays one of two birthday songs through MCI commands and stops it with a single timer, whose
 * interval tells which song is playing. A click on the song already playing is ignored; a click on
 * the other song stops that one first.
 */
#include "main/Canciones.h"

#include "core/Sonidos.h"

Canciones::Canciones(ServicioSonido& sonido, QString carpeta, QObject* parent)
    : QObject(parent), sonido_(sonido), carpeta_(std::move(carpeta)) {
    tmrFelicitar_.setInterval(kIntervaloEspa);
    connect(&tmrFelicitar_, &QTimer::timeout, this, &Canciones::TmrFelicitar_Timer);
}

void Canciones::Parar() {
    sonido_.ComandoMci(kMciStop);
    sonido_.ComandoMci(kMciClose);
    tmrFelicitar_.stop();
}

// The starting count and the interval together set how many ticks pass before the song is stopped.
void Canciones::Empezar(const QString& archivo, int cuenta, int intervalo) {
    sonido_.ComandoMci(MciAbrir(carpeta_ + archivo));
    sonido_.ComandoMci(kMciPlay);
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
    // Stops on the tick that finds the count at 1: the Spanish song, started at 1, stops after a
    // single 30-second tick.
    if (antes == 1) Parar();
}

void Canciones::Detener() {
    if (tmrFelicitar_.isActive()) Parar();
}
