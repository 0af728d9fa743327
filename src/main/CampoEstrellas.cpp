/*
 * Keeps a field of stars in a depth box. Iniciar scatters them at random and must run before
 * Mover, which moves each star one step nearer per tick, wrapping at the ends, and projects it
 * onto the window's centre.
 */
#include "main/CampoEstrellas.h"

#include <algorithm>
#include <cmath>

void CampoEstrellas::Iniciar(QRandomGenerator& azar) {
    velocidad_ = -1;
    for (Estrella& s : e_) {
        s.x = float(std::floor(azar.generateDouble() * 1024) - 512);
        s.y = float(std::floor(azar.generateDouble() * 1024) - 512);
        s.z = qint16(std::floor(azar.generateDouble() * 512) - 256);
        s.sx = s.sy = 0;
    }
}

void CampoEstrellas::Mover(int ancho, int alto, double escala) {
    for (Estrella& s : e_) {
        int z = s.z + velocidad_;
        if (z > 255) z = -255;
        if (z < -255) z = 255;
        s.z = qint16(z);
        // After the wrap z lies in -255..255, so d runs 1..511 and is never zero.
        const int d = z + kDesfase;
        s.sx = double(s.x) * kFocal / d * escala + ancho / 2.0;
        s.sy = double(s.y) * kFocal / d * escala + alto / 2.0;
    }
}

QColor CampoEstrellas::Color(qint16 z) {
    const int g = std::min(255, 256 - z);
    return QColor(g, g, g);
}
