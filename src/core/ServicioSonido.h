#pragma once

#include <QString>

// Songs and wave sounds, one of the desktop's roles (see ServiciosEscritorio.h).
class ServicioSonido {
public:
    virtual ~ServicioSonido() = default;

    // One MCI song command string: "open <path> type sequencer alias cancion", "play cancion",
    // "stop cancion", "close cancion". Returns 0 when understood and carried out.
    virtual int ComandoMci(const QString& comando) = 0;

    // Asynchronous wave sound without a default sound: a missing file is silent.
    virtual void SonidoWav(const QString& ruta) = 0;
};
