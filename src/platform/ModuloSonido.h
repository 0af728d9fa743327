#pragma once

#include "platform/InterpreteMci.h"

#include <QString>

// The sound back ends (FluidSynth for songs, Qt Multimedia for wave sounds) live in a module of
// their own, loaded when a program first plays something: the programs start without the
// synthesizer, the audio libraries behind it and Qt Multimedia. Without the module, or when it
// cannot be loaded, the programs stay silent as they do without a sound device.

// Plays wave sounds; see SonidoOnda.
class SalidaOnda {
  public:
    virtual ~SalidaOnda() = default;
    virtual void Tocar(const QString& ruta) = 0;
};

// What the module gives: its interface version and the two players.
struct FabricaSonido {
    int version;
    SalidaCancion* (*crearCancion)();
    SalidaOnda* (*crearOnda)();
};

inline constexpr int kVersionModuloSonido = 1;
// The module's file name, beside the programs, and the function it exports.
inline constexpr const char* kArchivoModuloSonido = "libquendal_sonido.so";
inline constexpr const char* kFuncionModuloSonido = "quendal_modulo_sonido";
using FuncionModuloSonido = const FabricaSonido* (*)();
