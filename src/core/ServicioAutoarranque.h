#pragma once

#include <QString>

// Start-at-log-on entries, one of the desktop's roles (see ServiciosEscritorio.h).
class ServicioAutoarranque {
public:
    virtual ~ServicioAutoarranque() = default;

    // The entry of a program of the product ("Ralvik", "Plen").
    virtual bool FijarAutoarranque(const QString& nombre, const QString& rutaPrograma) = 0;
    virtual bool BorrarAutoarranque(const QString& nombre) = 0;
};
