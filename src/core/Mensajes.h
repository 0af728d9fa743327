#pragma once

#include "core/ResultadoOperacion.h"
#include "core/ServicioMensajes.h"

#include <QString>

// The kinds of message box the programs show again and again, built in one place so that the
// same kind always gets the same buttons, default and layout. The argument order is the box's
// own: the text, then the title.

// A box with only "Aceptar".
PeticionMensaje MensajeAviso(const QString& texto, const QString& titulo,
                             IconoMensaje icono = IconoMensaje::Informacion);

// The same with "Ayuda", which opens `archivoAyuda`.
PeticionMensaje MensajeConAyuda(const QString& texto, const QString& titulo, IconoMensaje icono,
                                const QString& archivoAyuda);

// A "Sí"/"No" box. Enter answers `predeterminada`: No where a slip of the key would destroy
// something the user keeps.
PeticionMensaje MensajePregunta(const QString& texto, const QString& titulo, IconoMensaje icono,
                                RespuestaMensaje predeterminada = RespuestaMensaje::Si);

// The text that tells a failed operation: what did not happen, the result's reason, and what
// follows from it, each a paragraph of its own. An empty first or last part is left out.
QString TextoFallo(const QString& queNoSeHizo, const ResultadoOperacion& resultado,
                   const QString& consecuencia = QString());

// A box with only "Aceptar" that tells a failed operation (TextoFallo).
PeticionMensaje MensajeFallo(const QString& queNoSeHizo, const ResultadoOperacion& resultado,
                             const QString& consecuencia, const QString& titulo,
                             IconoMensaje icono = IconoMensaje::Critico);

// Shows MensajeAviso and waits for "Aceptar".
void Avisar(ServicioMensajes& mensajes, const QString& texto, const QString& titulo,
            IconoMensaje icono = IconoMensaje::Informacion);
