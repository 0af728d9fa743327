#pragma once

#include "core/ServiciosEscritorio.h"

#include <memory>

class CancionDiferida;
class CargadorSonido;
class InterpreteMci;
class Notificaciones;
class OndaDiferida;

// The desktop services of this platform, each delegated to its own small class. One instance
// per program, created in main() after the QApplication.
class ServiciosReales : public ServiciosEscritorio {
  public:
    // `carpetaModulos`: where the sound module lies; empty for the program's own folder.
    explicit ServiciosReales(const QString& carpetaModulos = QString());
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
    QList<qint64> ProcesosDelPrograma(const QString& rutaPrograma) override;
    bool TerminarProceso(qint64 pid) override;
    QStringList CapacidadesNotificacion() override;
    quint32 Notificar(const PeticionNotificacion& peticion) override;
    void CerrarNotificacion(quint32 id) override;
    EstadoTemporizador FijarTemporizador(const QString& nombre, const QString& rutaPrograma,
                                         const QStringList& argumentos, const QTime& hora) override;
    bool BorrarTemporizador(const QString& nombre) override;

  private:
    std::unique_ptr<CargadorSonido> cargador_;
    std::unique_ptr<CancionDiferida> cancion_;
    std::unique_ptr<InterpreteMci> mci_;
    std::unique_ptr<OndaDiferida> sonido_;
    // Made on the first notification: a program that shows none never connects to the bus.
    std::unique_ptr<Notificaciones> notificaciones_;
    // The last process search, by names or by program file: only a process it still finds is
    // ended.
    QStringList nombresBuscados_;
    QString programaBuscado_;
};
