#include "platform/CancionFluidSynth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fluidsynth.h>

namespace {

// A failed audio output is tried again only after this pause, so that a program started at
// log-on before the sound server still sings later, without paying the attempt on every song.
constexpr qint64 kEsperaTrasFallo = 10000;

// FluidSynth writes its errors (no server, no device) to stderr by default; the programs
// promise silence instead.
void SilenciarRegistro() {
    static const bool hecho = [] {
        for (int nivel = FLUID_PANIC; nivel <= FLUID_DBG; ++nivel)
            fluid_set_log_function(nivel, nullptr, nullptr);
        return true;
    }();
    (void)hecho;
}

bool HayDispositivoAlsa() {
    const QStringList nodos =
        QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*p")}, QDir::System);
    return !nodos.isEmpty();
}

} // namespace

CancionFluidSynth::CancionFluidSynth(QString soundfont) : soundfont_(std::move(soundfont)) {}

CancionFluidSynth::~CancionFluidSynth() {
    LiberarReproductor();
    LiberarSintetizador();
}

bool CancionFluidSynth::Abrir(const QString& ruta) {
    Cerrar();
    const QByteArray nativa = QFile::encodeName(ruta);
    // Checked here, as MCI refuses to open a file that is not there; the check needs no synth.
    if (!QFileInfo(ruta).isFile() || !fluid_is_midifile(nativa.constData())) return false;
    archivo_ = nativa;
    return true;
}

bool CancionFluidSynth::PrepararSintetizador() {
    if (salidaAudio_) return true;
    if (ultimoFallo_.isValid() && ultimoFallo_.elapsed() < kEsperaTrasFallo) return false;
    SilenciarRegistro();

    if (!sintetizador_) {
        if (!QFileInfo(soundfont_).isFile()) {
            ultimoFallo_.start();
            return false;
        }
        ajustes_ = new_fluid_settings();
        if (!ajustes_) return false;
        sintetizador_ = new_fluid_synth(ajustes_);
        if (!sintetizador_ ||
            fluid_synth_sfload(sintetizador_, QFile::encodeName(soundfont_).constData(), 1) == FLUID_FAILED) {
            LiberarSintetizador();
            ultimoFallo_.start();
            return false;
        }
    }

    // PulseAudio (or PipeWire's PulseAudio server) first, ALSA when there is no server. Without
    // either each attempt fails at once: the PulseAudio client gets a refused or missing socket
    // and ALSA finds no card.
    for (const char* driver : {"pulseaudio", "alsa"}) {
        // libasound reports a missing card on stderr itself, past FluidSynth's log: without a
        // PCM device node there is nothing for ALSA to open, so it is not asked.
        if (qstrcmp(driver, "alsa") == 0 && !HayDispositivoAlsa()) break;
        fluid_settings_setstr(ajustes_, "audio.driver", driver);
        salidaAudio_ = new_fluid_audio_driver(ajustes_, sintetizador_);
        if (salidaAudio_) return true;
    }
    ultimoFallo_.start();
    return false;
}

void CancionFluidSynth::LiberarSintetizador() {
    // The audio output calls into the synth from its own thread: it goes first.
    if (salidaAudio_) delete_fluid_audio_driver(salidaAudio_);
    salidaAudio_ = nullptr;
    if (sintetizador_) delete_fluid_synth(sintetizador_);
    sintetizador_ = nullptr;
    if (ajustes_) delete_fluid_settings(ajustes_);
    ajustes_ = nullptr;
}

bool CancionFluidSynth::CrearReproductor() {
    reproductor_ = new_fluid_player(sintetizador_);
    if (!reproductor_) return false;
    if (fluid_player_add(reproductor_, archivo_.constData()) != FLUID_OK) {
        LiberarReproductor();
        return false;
    }
    return true;
}

void CancionFluidSynth::LiberarReproductor() {
    if (!reproductor_) return;
    // The player is driven from the audio thread, by a timer the synth runs while it renders,
    // and delete_fluid_player does not wait for a render in progress: freeing it under a
    // running output corrupted the heap now and then. The output ends first (its thread is
    // joined); the next song opens it again.
    if (salidaAudio_) delete_fluid_audio_driver(salidaAudio_);
    salidaAudio_ = nullptr;
    delete_fluid_player(reproductor_);
    reproductor_ = nullptr;
    parada_ = false;
}

bool CancionFluidSynth::Tocar() {
    if (archivo_.isEmpty()) return false;
    // After "stop" the player resumes where it stopped, as the MCI sequencer does; a song that
    // played to its end (the player reports the same status) starts again from the beginning.
    // Before the output is prepared: letting the old player go closes it.
    if (reproductor_ && !parada_ && fluid_player_get_status(reproductor_) == FLUID_PLAYER_DONE)
        LiberarReproductor();
    if (!PrepararSintetizador()) return false;
    if (!reproductor_ && !CrearReproductor()) return false;
    parada_ = false;
    return fluid_player_play(reproductor_) == FLUID_OK;
}

void CancionFluidSynth::Parar() {
    if (reproductor_) {
        fluid_player_stop(reproductor_);
        parada_ = true;
    }
    if (!sintetizador_) return;
    // Stopping the player leaves held notes and their release tails sounding: cut them all.
    const int canales = fluid_synth_count_midi_channels(sintetizador_);
    for (int canal = 0; canal < canales; ++canal) {
        fluid_synth_all_notes_off(sintetizador_, canal);
        fluid_synth_all_sounds_off(sintetizador_, canal);
    }
}

void CancionFluidSynth::Cerrar() {
    Parar();
    LiberarReproductor();
    archivo_.clear();
}
