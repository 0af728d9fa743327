/*
 * Builds and shows the day's reminder as a desktop notification. LlenarListas gathers the
 * birthday, saint's-day and milestone lines. NotificacionAviso::Mostrar sends them, with the
 * actions the server supports, then plays the song and sends the automatic emails. The services'
 * callbacks and a single-shot timer all lead to terminar, which runs once. CorreosAviso opens a
 * mail link for one chosen row, and CancionAviso plays and stops the song.
 */
#include "core/LogicaAviso.h"

#include "core/Hitos.h"
#include "core/Mensajes.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "core/Sonidos.h"
#include "core/TextoSaludo.h"

ContenidoAviso LlenarListas(const DatosComprobacion& datos) {
    ContenidoAviso contenido;
    std::optional<Aviso> aviso;
    // The warning day is passed only when that option is on; its days are shown as the configured
    // number.
    if (datos.ajustes.aDias) aviso = Aviso{datos.fechaAviso, QString::number(datos.ajustes.axDias)};
    contenido.listas =
        ArmarLineas(datos.filas, datos.hoy, aviso, datos.ajustes.bisiesto, datos.primerAtrasado);
    // Milestones are listed for today only: no warning day is passed here.
    if (datos.ajustes.hitos) contenido.hitos = ArmarLineasHitos(datos.filas, datos.hoy);

    const QString predeterminado = LeerPerfil(QStringLiteral("Datos"), QStringLiteral("Predeterminado"),
                                              kNinguno, datos.rutas.agenda, kBufferComplementos);
    // kNinguno means no default person, and then the flag keeps its default. A milestone counts
    // only when the milestone option is on.
    if (predeterminado != kNinguno)
        contenido.predeterminadoCelebraHoy = ListaSaludaA(contenido.listas.cumples, predeterminado) ||
                                             ListaSaludaA(contenido.listas.santos, predeterminado) ||
                                             (datos.ajustes.hitos && HitoHoyDe(datos.filas, predeterminado, datos.hoy));
    return contenido;
}

CancionAviso::CancionAviso(const AjustesAviso& ajustes, ServicioSonido& servicios)
    : ajustes_(ajustes), servicios_(servicios) {}

bool CancionAviso::esMidi() const {
    // Only the last three characters are compared, in capitals, so "a.mid" and "A.MID" both go to
    // MCI.
    return ajustes_.asFile.right(3).toUpper() == QLatin1String("MID");
}

void CancionAviso::Tocar() {
    if (!ajustes_.aSonido) return;
    // Only a MIDI song is marked as sounding, so Detener sends stop and close only for one.
    if (esMidi()) {
        servicios_.ComandoMci(MciAbrir(ajustes_.asFile));
        servicios_.ComandoMci(kMciPlay);
        sonando_ = true;
    } else {
        ReproducirSonido(servicios_, ajustes_.asFile);
    }
}

void CancionAviso::Detener() {
    if (!sonando_) return;
    servicios_.ComandoMci(kMciStop);
    servicios_.ComandoMci(kMciClose);
    sonando_ = false;
}

CorreosAviso::CorreosAviso(const std::vector<Contacto>& filas, ServiciosEscritorio& servicios)
    : filas_(filas), servicios_(servicios) {}

void CorreosAviso::FijarSaludos(const QString& cumpleanhos, const QString& santo) {
    saludoCumpleanhos_ = cumpleanhos;
    saludoSanto_ = santo;
}

void CorreosAviso::EnviarCorreo(int indice, const std::optional<int>& filaSeleccionada) {
    // The flag is used up by each call: a caller that sends several mails must set it again before
    // each one.
    const bool porElUsuario = !automatico;
    automatico = false;
    if (!filaSeleccionada) {
        Avisar(servicios_, QStringLiteral("Seleccione un nombre en la lista."),
               QStringLiteral("No se puede enviar el email."));
        return;
    }
    const DestinoCorreo destino = BuscarDestino(filas_, *filaSeleccionada);
    switch (destino.estado) {
    case DestinoCorreo::Estado::NadieCoincide:
        return;
    case DestinoCorreo::Estado::SinDireccion:
        // A missing address is reported only when the user asked for the mail; automatic sends
        // skip it without a word.
        if (porElUsuario) {
            Avisar(servicios_,
                   QString::fromUtf8("No se puede enviar el correo electr\xc3\xb3nico porque\r"
                                     "falta la direcci\xc3\xb3n del correo para ese contacto."),
                   QStringLiteral("Imposible enviar email."));
        }
        return;
    case DestinoCorreo::Estado::Direccion:
        break;
    }
    // Index 0 is the birthday list, anything else the saint's-day list, for both the subject and
    // the greeting.
    const bool cumple = indice == 0;
    servicios_.AbrirShell(EnlaceCorreo(destino.direccion, cumple ? kAsuntoCumpleanhos : kAsuntoSanto,
                                       cumple ? saludoCumpleanhos_ : saludoSanto_),
                          QString());
}

bool EnviarEmailActivo(const Rutas& rutas) {
    return PruebaSi(LeerOpcion(Opcion::EnviarEmail, Programa::Ralvik, rutas.opciones));
}

void EnviarCorreosAutomaticos(CorreosAviso& correos, const ListasRecordatorio& listas) {
    for (int indice = 0; indice < 2; ++indice) {
        const QStringList& lineas = indice == 0 ? listas.cumples : listas.santos;
        const std::vector<int>& filas = indice == 0 ? listas.filasCumples : listas.filasSantos;
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            // Overdue lines get no automatic mail.
            if (EsLineaAtrasada(lineas[i])) continue;
            correos.automatico = true;
            // When a list has more lines than row numbers, row 0 is passed in their place.
            correos.EnviarCorreo(indice, std::size_t(i) < filas.size() ? filas[std::size_t(i)] : 0);
        }
    }
}

std::optional<Felicitacion> FelicitacionUnica(const ListasRecordatorio& listas, const std::vector<Contacto>& filas) {
    std::optional<Felicitacion> unica;
    for (int indice = 0; indice < 2; ++indice) {
        for (const int fila : indice == 0 ? listas.filasCumples : listas.filasSantos) {
            const DestinoCorreo destino = BuscarDestino(filas, fila);
            if (destino.estado != DestinoCorreo::Estado::Direccion || destino.direccion.trimmed().isEmpty()) continue;
            // The same person on several lines (today and the warning day, both lists) is one.
            if (unica && unica->fila == fila) continue;
            // A second person with an address means no single person to greet, so no Felicitar
            // action is offered. The birthday list is read first, so its index wins when the same
            // row is in both lists.
            if (unica) return std::nullopt;
            unica = Felicitacion{indice, fila};
        }
    }
    return unica;
}

PeticionNotificacion PeticionAviso(const ContenidoAviso& contenido, bool conAcciones,
                                   const std::optional<Felicitacion>& felicitacion) {
    QStringList cuerpo;
    const auto grupo = [&cuerpo](const QString& titulo, const QStringList& lineas) {
        // Empty lists leave out their heading too, so the body holds only groups that have lines.
        if (lineas.isEmpty()) return;
        cuerpo << titulo + QLatin1Char(':');
        cuerpo << lineas;
    };
    grupo(QString::fromUtf8("Cumplea\xc3\xb1os"), contenido.listas.cumples);
    grupo(QStringLiteral("Santos"), contenido.listas.santos);
    grupo(QString::fromUtf8("Hitos de d\xc3\xad" "as vividos"), contenido.hitos);

    PeticionNotificacion peticion;
    peticion.resumen = kResumenNotificacion;
    peticion.cuerpo = cuerpo.join(QLatin1Char('\n'));
    peticion.icono = kIconoProducto;
    peticion.imagen = kImagenProducto;
    peticion.caducaMs = kCaducidadNotificacionMs;
    // Without the server's "actions" capability the notification has no buttons at all.
    if (conAcciones) {
        peticion.acciones.append({kAccionAbrir, QStringLiteral("Abrir Quendal")});
        if (felicitacion) peticion.acciones.append({kAccionFelicitar, QStringLiteral("Felicitar")});
    }
    return peticion;
}

NotificacionAviso::NotificacionAviso(const DatosComprobacion& datos, const ContenidoAviso& contenido,
                                     ServiciosEscritorio& servicios, bool conSonYCorreos)
    : datos_(datos), contenido_(contenido), servicios_(servicios), conSonYCorreos_(conSonYCorreos),
      cancion_(datos.ajustes, servicios), correos_(datos.filas, servicios) {
    caducidad_.setSingleShot(true);
    // On expiry the notification is closed on the server as well, through terminar(true).
    QObject::connect(&caducidad_, &QTimer::timeout, [this] { terminar(true); });
}

NotificacionAviso::~NotificacionAviso() {
    // Clears the callbacks so the services cannot call into this object once it is gone.
    servicios_.alAccionNotificacion = nullptr;
    servicios_.alCerrarNotificacion = nullptr;
    cancion_.Detener();
}

bool NotificacionAviso::Mostrar() {
    const QStringList capacidades = servicios_.CapacidadesNotificacion();
    // An empty capability list is taken as no notification server: false, so the caller can fall
    // back.
    if (capacidades.isEmpty()) return false;
    const bool conAcciones = capacidades.contains(QStringLiteral("actions"));
    felicitacion_ = FelicitacionUnica(contenido_.listas, datos_.filas);
    const PeticionNotificacion peticion = PeticionAviso(contenido_, conAcciones, felicitacion_);
    // Listening before it is shown: a server may report the end of a notification at once.
    servicios_.alAccionNotificacion = [this](quint32 id, const QString& clave) {
        // Events for other notifications, or ones arriving after the end, are ignored.
        if (id != id_ || terminada_) return;
        if (clave == kAccionAbrir) {
            AbrirOrlenta(datos_, servicios_);
        } else if (clave == kAccionFelicitar && felicitacion_) {
            correos_.automatico = false;
            correos_.EnviarCorreo(felicitacion_->indice, felicitacion_->fila);
        }
        terminar(true);
    };
    servicios_.alCerrarNotificacion = [this](quint32 id, quint32) {
        if (id == id_) terminar(false);
    };
    id_ = servicios_.Notificar(peticion);
    // Id 0 means the server did not show it; the callbacks are cleared so nothing acts on it.
    if (id_ == 0) {
        servicios_.alAccionNotificacion = nullptr;
        servicios_.alCerrarNotificacion = nullptr;
        return false;
    }
    // The greetings are read only once the notification is shown, before any mail can be sent.
    correos_.FijarSaludos(LeerTextoSaludo(datos_.rutas.carpeta, TipoSaludo::Cumpleanhos),
                          LeerTextoSaludo(datos_.rutas.carpeta, TipoSaludo::Santo));
    if (!conAcciones) {
        // Nothing to wait for: no song that Ralvik's end would cut off at once.
        if (conSonYCorreos_ && EnviarEmailActivo(datos_.rutas)) EnviarCorreosAutomaticos(correos_, contenido_.listas);
        terminar(false);
        return true;
    }
    if (conSonYCorreos_) {
        cancion_.Tocar();
        if (EnviarEmailActivo(datos_.rutas)) EnviarCorreosAutomaticos(correos_, contenido_.listas);
    }
    // The callbacks may already have ended it while the song and mails ran; then no timer is
    // started.
    if (!terminada_) caducidad_.start(peticion.caducaMs);
    return true;
}

void NotificacionAviso::terminar(bool cerrar) {
    // Runs once, whichever of action, close, expiry or the no-actions path comes first. cerrar is
    // false when the server itself closed the notification.
    if (terminada_) return;
    terminada_ = true;
    caducidad_.stop();
    cancion_.Detener();
    if (cerrar) servicios_.CerrarNotificacion(id_);
    // The owner is told last, after the timer and the song have stopped.
    if (alTerminar) alTerminar();
}
