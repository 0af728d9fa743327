#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

// A program run every day at a chosen hour, also when the computer stays on, one of the desktop's
// roles (see ServiciosEscritorio.h).
enum class EstadoTemporizador {
    Activo,    // installed and running
    SinGestor, // installed, but nothing here runs it (no user service manager)
    Fallo,     // could not be installed, or the manager refused it
};

class ServicioTemporizador {
public:
    virtual ~ServicioTemporizador() = default;

    // The daily run of a program of the product ("Ralvik") with its arguments.
    virtual EstadoTemporizador FijarTemporizador(const QString& nombre, const QString& rutaPrograma,
                                                 const QStringList& argumentos, const QTime& hora) = 0;
    // Removing a run that is not there succeeds.
    virtual bool BorrarTemporizador(const QString& nombre) = 0;
};
