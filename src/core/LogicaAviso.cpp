#include "core/LogicaAviso.h"

#include "core/Hitos.h"
#include "core/Mensajes.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "core/Sonidos.h"

ContenidoAviso LlenarListas(const DatosComprobacion& datos) {
    ContenidoAviso contenido;
    std::optional<Aviso> aviso;
    if (datos.ajustes.aDias) aviso = Aviso{datos.fechaAviso, QString::number(datos.ajustes.axDias)};
    contenido.listas =
        ArmarLineas(datos.filas, datos.hoy, aviso, datos.ajustes.bisiesto, datos.primerAtrasado);
    if (datos.ajustes.hitos) contenido.hitos = ArmarLineasHitos(datos.filas, datos.hoy);

    const QString predeterminado = LeerPerfil(QStringLiteral("Datos"), QStringLiteral("Predeterminado"),
                                              kNinguno, datos.rutas.agenda, kBufferComplementos);
    if (predeterminado != kNinguno)
        contenido.predeterminadoCelebraHoy = ListaSaludaA(contenido.listas.cumples, predeterminado) ||
                                             ListaSaludaA(contenido.listas.santos, predeterminado) ||
                                             (datos.ajustes.hitos && HitoHoyDe(datos.filas, predeterminado, datos.hoy));
    return contenido;
}

CancionAviso::CancionAviso(const AjustesAviso& ajustes, ServicioSonido& servicios)
    : ajustes_(ajustes), servicios_(servicios) {}

bool CancionAviso::esMidi() const {
    return ajustes_.asFile.right(3).toUpper() == QLatin1String("MID");
}

void CancionAviso::Tocar() {
    if (!ajustes_.aSonido) return;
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
    const bool cumple = indice == 0;
    servicios_.AbrirShell(EnlaceCorreo(destino.direccion, cumple ? kAsuntoCumpleanhos : kAsuntoSanto,
                                       cumple ? saludoCumpleanhos_ : saludoSanto_),
                          QString());
}

bool EnviarEmailActivo(const Rutas& rutas) {
    return PruebaSi(LeerOpcion(Opcion::EnviarEmail, Programa::Ralvik, rutas.opciones));
}
