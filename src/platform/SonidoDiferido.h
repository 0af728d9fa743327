#pragma once

#include "platform/ModuloSonido.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Finds and loads the sound module once, on the first sound; remembers a failure so that a
// missing module costs one look only.
class CargadorSonido {
  public:
    // `carpeta`: where the module lies; empty for the folder of the running program.
    explicit CargadorSonido(QString carpeta = {}) : carpeta_(std::move(carpeta)) {}
    // The module's players, or nullptr when there is no usable module.
    const FabricaSonido* Fabrica();

  private:
    QString carpeta_;
    bool intentado_ = false;
    const FabricaSonido* fabrica_ = nullptr;
};

// The song player the MCI interpreter drives, with the real one created on the first "play":
// opening a song only checks that it is a MIDI file, as the real player does.
class CancionDiferida final : public SalidaCancion {
  public:
    explicit CancionDiferida(CargadorSonido& cargador) : cargador_(cargador) {}

    bool Abrir(const QString& ruta) override;
    bool Tocar() override;
    void Parar() override;
    void Cerrar() override;

  private:
    CargadorSonido& cargador_;
    std::unique_ptr<SalidaCancion> real_;
    QString ruta_;
    bool abiertaEnReal_ = false;
};

// Wave sounds, with the real player created for the first file that exists.
class OndaDiferida final : public SalidaOnda {
  public:
    explicit OndaDiferida(CargadorSonido& cargador) : cargador_(cargador) {}
    void Tocar(const QString& ruta) override;

  private:
    CargadorSonido& cargador_;
    std::unique_ptr<SalidaOnda> real_;
};
