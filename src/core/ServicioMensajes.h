#pragma once

#include <QString>

// Message boxes, one of the desktop's roles (see ServiciosEscritorio.h).

enum class IconoMensaje {
    Ninguno = 0, // a box without icon (the product's run-time error box)
    Critico = 16,
    Exclamacion = 48,
    Informacion = 64,
};

enum class BotonesMensaje {
    Aceptar = 0,
    SiNoCancelar = 3, // a choice between two answers, or neither
    SiNo = 4,
};

enum class RespuestaMensaje {
    Aceptar = 1,
    Cancelar = 2,
    Si = 6,
    No = 7,
};

struct PeticionMensaje {
    // Lines are joined by "\r" as the product's texts are written; an empty line is "\r\r".
    QString texto;
    QString titulo;
    IconoMensaje icono = IconoMensaje::Informacion;
    BotonesMensaje botones = BotonesMensaje::Aceptar;
    // The button that has the focus and answers Enter in a Yes/No box: No where a slip of the
    // key must not destroy anything.
    RespuestaMensaje predeterminada = RespuestaMensaje::Si;
    // The words of the Yes and No buttons where the answers are not a yes and a no ("Día/mes",
    // "Mes/día"); empty for "Sí" and "No".
    QString textoSi;
    QString textoNo;
    // Non-empty: the box shows "Ayuda", which opens this help file (or the HTML help beside it).
    QString archivoAyuda;
};

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    // Modal message box; returns the button pressed (Aceptar for an OK box).
    virtual RespuestaMensaje Mensaje(const PeticionMensaje& peticion) = 0;
};
