#pragma once

#include "core/ServiciosEscritorio.h"

#include <memory>

class CancionFluidSynth;
class InterpreteMci;
class SonidoOnda;

// The desktop services of this platform, each delegated to its own small class. One instance
// per program, created in main() after the QApplication.
class ServiciosReales : public ServiciosEscritorio {
  public:
    ServiciosReales();
    ~ServiciosReales() override;
    ServiciosReales(const ServiciosReales&) = delete;
    ServiciosReales& operator=(const ServiciosReales&) = delete;

    RespuestaMensaje Mensaje(const PeticionMensaje& peticion) override;
    bool AbrirShell(const QString& destino, const QString& carpetaTrabajo = QString()) override;
    int ComandoMci(const QString& comando) override;
    void SonidoWav(const QString& ruta) override;
    bool FijarAutoarranque(const QString& nombre, const QString& rutaPrograma) override;
    bool BorrarAutoarranque(const QString& nombre) override;
    QString DialogoArchivo(const PeticionDialogoArchivo& peticion) override;
    void VaciarPortapapeles() override;
    QList<qint64> ProcesosLlamados(const QStringList& nombresEjecutable) override;
    bool TerminarProceso(qint64 pid) override;

  private:
    std::unique_ptr<CancionFluidSynth> cancion_;
    std::unique_ptr<InterpreteMci> mci_;
    std::unique_ptr<SonidoOnda> sonido_;
    // The names of the last process search: only a process still so named is ended.
    QStringList nombresBuscados_;
};
