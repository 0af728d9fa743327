/*
 * Builds the message-box requests the programs share. MensajeAviso sets the text, title, icon and
 * a single "Aceptar" button, and the other builders start from it and change only what differs: a
 * help file, or "Sí"/"No" with a default answer. TextoFallo joins the parts of a failed
 * operation's text, which MensajeFallo puts in a box and Avisar shows at once.
 */
#include "core/Mensajes.h"

#include <QStringList>

PeticionMensaje MensajeAviso(const QString& texto, const QString& titulo, IconoMensaje icono) {
    PeticionMensaje m;
    m.texto = texto;
    m.titulo = titulo;
    m.icono = icono;
    m.botones = BotonesMensaje::Aceptar;
    return m;
}

PeticionMensaje MensajeConAyuda(const QString& texto, const QString& titulo, IconoMensaje icono,
                                const QString& archivoAyuda) {
    PeticionMensaje m = MensajeAviso(texto, titulo, icono);
    m.archivoAyuda = archivoAyuda;
    return m;
}

PeticionMensaje MensajePregunta(const QString& texto, const QString& titulo, IconoMensaje icono,
                                RespuestaMensaje predeterminada) {
    PeticionMensaje m = MensajeAviso(texto, titulo, icono);
    m.botones = BotonesMensaje::SiNo;
    m.predeterminada = predeterminada;
    return m;
}

QString TextoFallo(const QString& queNoSeHizo, const ResultadoOperacion& resultado, const QString& consecuencia) {
    QStringList parrafos;
    if (!queNoSeHizo.isEmpty()) parrafos << queNoSeHizo;
    parrafos << resultado.error;
    if (!consecuencia.isEmpty()) parrafos << consecuencia;
    // The result's error is always kept, even when the other two parts are left out. Example: "No
    // se guardó", error "Disco lleno" and no consequence give "No se guardó\r\rDisco lleno".
    return parrafos.join(QStringLiteral("\r\r"));
}

PeticionMensaje MensajeFallo(const QString& queNoSeHizo, const ResultadoOperacion& resultado,
                             const QString& consecuencia, const QString& titulo, IconoMensaje icono) {
    return MensajeAviso(TextoFallo(queNoSeHizo, resultado, consecuencia), titulo, icono);
}

void Avisar(ServicioMensajes& mensajes, const QString& texto, const QString& titulo, IconoMensaje icono) {
    mensajes.Mensaje(MensajeAviso(texto, titulo, icono));
}
