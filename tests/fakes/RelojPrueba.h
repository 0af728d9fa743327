#pragma once

#include "core/Fechas.h"

// A clock that a test sets and moves: the window left open past midnight, the computer resumed
// days later, the clock set back.
class RelojMovible final : public Reloj {
  public:
    explicit RelojMovible(const QDateTime& ahora) : ahora_(ahora) {}
    QDate hoy() const override { return ahora_.date(); }
    QDateTime ahora() const override { return ahora_; }

    void Fijar(const QDateTime& ahora) { ahora_ = ahora; }
    void Avanzar(qint64 segundos) { ahora_ = ahora_.addSecs(segundos); }

  private:
    QDateTime ahora_;
};
