// The entry point of the sound module (see ModuloSonido.h).
#include "platform/ModuloSonido.h"

#include "platform/CancionFluidSynth.h"
#include "platform/SonidoOnda.h"

#include <QtGlobal>

namespace {

// Adapts SonidoOnda to the SalidaOnda interface the loader sees, handing each path on unchanged.
class OndaQt final : public SalidaOnda {
  public:
    void Tocar(const QString& ruta) override { sonido_.Tocar(ruta); }

  private:
    SonidoOnda sonido_;
};

// Each call makes a new object with new.
SalidaCancion* CrearCancion() { return new CancionFluidSynth(); }
SalidaOnda* CrearOnda() { return new OndaQt(); }

const FabricaSonido kFabrica{kVersionModuloSonido, &CrearCancion, &CrearOnda};

} // namespace

// extern "C" keeps the name unmangled, so the loader finds it by kFuncionModuloSonido. The table
// it returns is static.
extern "C" Q_DECL_EXPORT const FabricaSonido* quendal_modulo_sonido() {
    return &kFabrica;
}
