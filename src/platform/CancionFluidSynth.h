#pragma once

#include "platform/InterpreteMci.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;
struct _fluid_player_t;

// The song player: libfluidsynth with Debian's General MIDI soundfont. The synthesizer and
// the audio output are created on the first play only, so programs that never sing never
// touch the sound system. No sound server, no device, no soundfont or a bad file all end in
// silence: the programs never look at the answer and the user is not told.
class CancionFluidSynth : public SalidaCancion {
  public:
    explicit CancionFluidSynth(QString soundfont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"));
    ~CancionFluidSynth() override;
    CancionFluidSynth(const CancionFluidSynth&) = delete;
    CancionFluidSynth& operator=(const CancionFluidSynth&) = delete;

    bool Abrir(const QString& ruta) override;
    bool Tocar() override;
    void Parar() override;
    void Cerrar() override;

  private:
    bool PrepararSintetizador();
    void LiberarSintetizador();
    bool CrearReproductor();
    void LiberarReproductor();

    QString soundfont_;
    QByteArray archivo_; // encoded path of the opened song; empty when none
    _fluid_hashtable_t* ajustes_ = nullptr;
    _fluid_synth_t* sintetizador_ = nullptr;
    _fluid_audio_driver_t* salidaAudio_ = nullptr;
    _fluid_player_t* reproductor_ = nullptr;
    bool parada_ = false; // stopped by "stop", not at its end
    QElapsedTimer ultimoFallo_;
};
