#pragma once

#include "core/ServiciosEscritorio.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Desktop services for tests: every call is written to `registro` in order, as one line
// ("mensaje|titulo|texto|icono|botones", "shell|destino|carpeta", "mci|comando", "wav|ruta",
// "autoarranque+|nombre|ruta", "autoarranque-|nombre", "dialogo|titulo|filtro|carpeta",
// "portapapeles", "procesos|nombres", "programa|ruta", "terminar|pid",
// "notificacion|resumen|cuerpo|acciones' keys,comma-separated|caducaMs", "cerrarNotificacion|id",
// "temporizador+|nombre|ruta|argumentos|hh:mm", "temporizador-|nombre"), and answers come from
// scripts.
class ServiciosFalsos : public ServiciosEscritorio {
public:

    RespuestaMensaje Mensaje(const PeticionMensaje& peticion) override;
    bool AbrirShell(const QString& destino, const QString& carpetaTrabajo) override;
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

    // Calls of one kind, as logged ("mensaje", "shell", "wav", ...): the text after the kind.
    QStringList llamadas(const QString& tipo) const;

    QStringList registro;
    QList<PeticionMensaje> mensajes;

    // Scripted answers, taken from the front; when empty: Yes/No boxes answer Si, dialogs cancel.
    QList<RespuestaMensaje> respuestas;
    // What the user picks or types in each file dialog; a save dialog adds its default
    // extension to a name without a dot, as Qt's dialog does.
    QStringList archivosElegidos;
    QList<qint64> procesos;
    bool autoarranqueFalla = false;
    // The notification server: its capabilities; empty stands for no server at all, whose
    // notifications are refused (Notificar gives 0). Every notification shown is kept.
    QStringList capacidadesNotificacion;
    QList<PeticionNotificacion> notificaciones;
    EstadoTemporizador estadoTemporizador = EstadoTemporizador::Activo;
    // Called for every message box after it is logged (a test can look at the state then).
    std::function<void(const PeticionMensaje&)> alMostrarMensaje;
};
