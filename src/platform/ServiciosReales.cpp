/*
 * Each desktop service is handed to a platform helper. One sound-module loader is shared by a
 * deferred song player, which the MCI interpreter drives, and a deferred wave player.
 * Notifications go through a Notificaciones object made on first use, while timers and autostart
 * go to the systemd and XDG file functions. The last process search is remembered, so that
 * TerminarProceso ends a process only if it still matches that same search.
 */
#include "platform/ServiciosReales.h"

#include "core/Rutas.h"
#include "platform/AperturaShell.h"
#include "platform/Autoarranque.h"
#include "platform/CajaMensaje.h"
#include "platform/DialogoArchivo.h"
#include "platform/InterpreteMci.h"
#include "platform/Notificaciones.h"
#include "platform/Procesos.h"
#include "platform/SonidoDiferido.h"
#include "platform/Temporizador.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

// Members are built in declaration order (cargador_, cancion_, mci_, sonido_), and each takes a
// reference to one built before it. Reordering the declarations would hand a reference to an
// unbuilt object.
ServiciosReales::ServiciosReales(const QString& carpetaModulos)
    : cargador_(std::make_unique<CargadorSonido>(carpetaModulos)),
      cancion_(std::make_unique<CancionDiferida>(*cargador_)), mci_(std::make_unique<InterpreteMci>(*cancion_)),
      sonido_(std::make_unique<OndaDiferida>(*cargador_)) {}

// The interpreter closes its song through the player: it goes before the player, and both
// players before the module loader.
ServiciosReales::~ServiciosReales() {
    mci_.reset();
    cancion_.reset();
    sonido_.reset();
}

RespuestaMensaje ServiciosReales::Mensaje(const PeticionMensaje& peticion) {
    const QString carpetaAyuda = QFileInfo(peticion.archivoAyuda).absolutePath();
    // The help action opens help for the folder of the request's help file. The folder is captured
    // by value, so the callback does not depend on the request.
    auto caja = CrearCajaMensaje(peticion, [carpetaAyuda] {
        EjecutarAccionShell(DecidirAccionShell(AyudaParaAbrir(carpetaAyuda), QString()));
    });
    // exec() blocks in a modal loop until the box closes, and the answer is read from the box
    // afterwards.
    caja->exec();
    return RespuestaDe(*caja);
}

bool ServiciosReales::AbrirShell(const QString& destino, const QString& carpetaTrabajo) {
    return EjecutarAccionShell(DecidirAccionShell(destino, carpetaTrabajo));
}

int ServiciosReales::ComandoMci(const QString& comando) {
    return mci_->Ejecutar(comando);
}

void ServiciosReales::SonidoWav(const QString& ruta) {
    sonido_->Tocar(ruta);
}

bool ServiciosReales::FijarAutoarranque(const QString& nombre, const QString& rutaPrograma) {
    return FijarAutoarranqueXdg(nombre, rutaPrograma);
}

bool ServiciosReales::BorrarAutoarranque(const QString& nombre) {
    return BorrarAutoarranqueXdg(nombre);
}

QStringList ServiciosReales::CapacidadesNotificacion() {
    // The object gets `*this` as its ServicioNotificaciones.
    if (!notificaciones_) notificaciones_ = std::make_unique<Notificaciones>(*this);
    return notificaciones_->Capacidades();
}

quint32 ServiciosReales::Notificar(const PeticionNotificacion& peticion) {
    if (!notificaciones_) notificaciones_ = std::make_unique<Notificaciones>(*this);
    return notificaciones_->Notificar(peticion);
}

void ServiciosReales::CerrarNotificacion(quint32 id) {
    // Without a Notificaciones nothing was shown, so nothing is closed and no bus connection is
    // made for it.
    if (notificaciones_) notificaciones_->Cerrar(id);
}

EstadoTemporizador ServiciosReales::FijarTemporizador(const QString& nombre, const QString& rutaPrograma,
                                                      const QStringList& argumentos, const QTime& hora) {
    return FijarTemporizadorSystemd(nombre, rutaPrograma, argumentos, hora);
}

bool ServiciosReales::BorrarTemporizador(const QString& nombre) { return BorrarTemporizadorSystemd(nombre); }

QString ServiciosReales::DialogoArchivo(const PeticionDialogoArchivo& peticion) {
    return MostrarDialogoArchivo(peticion);
}

void ServiciosReales::VaciarPortapapeles() {
    if (QClipboard* portapapeles = QGuiApplication::clipboard()) portapapeles->clear();
}

QList<qint64> ServiciosReales::ProcesosLlamados(const QStringList& nombresEjecutable) {
    // Each kind of search clears the other's criterion. For example, after ProcesosLlamados({"a"})
    // and then ProcesosDelPrograma("/p/x"), TerminarProceso checks the path "/p/x".
    nombresBuscados_ = nombresEjecutable;
    programaBuscado_.clear();
    return ProcesosDelUsuario(nombresEjecutable);
}

QList<qint64> ServiciosReales::ProcesosDelPrograma(const QString& rutaPrograma) {
    nombresBuscados_.clear();
    programaBuscado_ = rutaPrograma;
    // The `::` prefix calls the free function from Procesos.h, not this member of the same name.
    return ::ProcesosDelPrograma(rutaPrograma);
}

bool ServiciosReales::TerminarProceso(qint64 pid) {
    // With no search run yet, nombresBuscados_ is empty and TerminarProcesoLlamado returns false.
    if (!programaBuscado_.isEmpty()) return TerminarProcesoDelPrograma(pid, programaBuscado_);
    return TerminarProcesoLlamado(pid, nombresBuscados_);
}
