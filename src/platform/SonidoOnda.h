#pragma once

#include <QString>

#include <memory>

class QSoundEffect;

// Wave sounds as sndPlaySound(SND_ASYNC | SND_NODEFAULT) plays them: at once, in the
// background, a new sound cutting the one still playing, a missing file silent.
class SonidoOnda {
  public:
    SonidoOnda();
    ~SonidoOnda();
    SonidoOnda(const SonidoOnda&) = delete;
    SonidoOnda& operator=(const SonidoOnda&) = delete;

    void Tocar(const QString& ruta);

  private:
    // Kept between calls: the sound plays only as long as its effect lives.
    std::unique_ptr<QSoundEffect> efecto_;
};
