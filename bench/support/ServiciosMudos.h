/*
 * Stubs every desktop service so benchmarks drive windows without dialogs, sounds, notifications
 * or process control. Each method returns at once with a fixed answer.
 */
#pragma once

#include "core/ServiciosEscritorio.h"

// Desktop services that show nothing and record nothing, so that a figure is the window's own:
// a Yes/No question is answered Yes, everything else succeeds silently.
class ServiciosMudos final : public ServiciosEscritorio {
public:
    RespuestaMensaje Mensaje(const PeticionMensaje& p) override {
        // A Yes/No question always gets Yes and any other message gets Aceptar, so confirmation
        // paths go on.
        return p.botones == BotonesMensaje::SiNo ? RespuestaMensaje::Si : RespuestaMensaje::Aceptar;
    }
    bool AbrirShell(const QString&, const QString&) override { return true; }
    int ComandoMci(const QString&) override { return 0; }
    void SonidoWav(const QString&) override {}
    bool FijarAutoarranque(const QString&, const QString&) override { return true; }
    bool BorrarAutoarranque(const QString&) override { return true; }
    QString DialogoArchivo(const PeticionDialogoArchivo&) override { return {}; }
    void VaciarPortapapeles() override {}
    // Returns empty lists, so no process is ever reported as running.
    QList<qint64> ProcesosLlamados(const QStringList&) override { return {}; }
    QList<qint64> ProcesosDelPrograma(const QString&) override { return {}; }
    bool TerminarProceso(qint64) override { return true; }
    QStringList CapacidadesNotificacion() override { return {}; }
    // Every notification gets id 0.
    quint32 Notificar(const PeticionNotificacion&) override { return 0; }
    void CerrarNotificacion(quint32) override {}
    // Reports every timer as active without creating one.
    EstadoTemporizador FijarTemporizador(const QString&, const QString&, const QStringList&, const QTime&) override {
        return EstadoTemporizador::Activo;
    }
    bool BorrarTemporizador(const QString&) override { return true; }
};
