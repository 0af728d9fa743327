#pragma once

#include <QString>

// The shell's "open", one of the desktop's roles (see ServiciosEscritorio.h).
class ServicioShell {
public:
    virtual ~ServicioShell() = default;

    // A program file is started detached, without a shell, in carpetaTrabajo ("c:\\" stands for
    // the user's home folder); anything else goes to the desktop's opener. Returns whether the
    // start was handed over; no caller needs to look.
    virtual bool AbrirShell(const QString& destino, const QString& carpetaTrabajo = QString()) = 0;
};
