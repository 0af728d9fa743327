#pragma once

#include <QColor>
#include <QPointF>
#include <QRandomGenerator>

#include <array>

// The stars that fly around an animation: 101 points in a depth field, moved one step per
// tick toward the viewer and projected onto the window.
class CampoEstrellas {
  public:
    static constexpr int kEstrellas = 101;
    static constexpr int kFocal = 2038;
    static constexpr int kDesfase = 256;
    // The original timer asked for 1 ms but that platform ticked about every 15.6 ms; 16 ms
    // keeps the speed the stars were drawn for without keeping a core busy.
    static constexpr int kIntervaloMs = 16;

    struct Estrella {
        float x = 0, y = 0;
        qint16 z = 0;
        double sx = 0, sy = 0;
    };

    void Iniciar(QRandomGenerator& azar);
    // `escala`: the factor the display is drawn at; the field spreads with it.
    void Mover(int ancho, int alto, double escala = 1.0);
    const std::array<Estrella, kEstrellas>& estrellas() const { return e_; }
    static QColor Color(qint16 z);

  private:
    std::array<Estrella, kEstrellas> e_{};
    int velocidad_ = -1;
};
