#pragma once

// The clipboard, one of the desktop's roles (see ServiciosEscritorio.h).
class ServicioPortapapeles {
public:
    virtual ~ServicioPortapapeles() = default;
    virtual void VaciarPortapapeles() = 0;
};
