#pragma once

#include <QString>

// The common file dialog, one of the desktop's roles (see ServiciosEscritorio.h).

struct PeticionDialogoArchivo {
    QString titulo;
    // Label and pattern pairs joined by "|", as "Sonidos (*.wav)|*.wav|Todos (*.*)|*.*".
    QString filtro;
    QString carpetaInicial;
    bool guardar = false;
    // Saving: a name typed without extension takes the one of the type chosen, so that the
    // type decides the format (the export); otherwise the name stays as typed.
    bool extensionDelTipo = false;
    // Saving: a name typed without any extension gets this one (without the dot), so that the
    // file shows where the open dialog's filter looks; a name with an extension keeps it.
    QString extensionPredeterminada;
};

class ServicioArchivos {
public:
    virtual ~ServicioArchivos() = default;
    // An empty result means cancelled.
    virtual QString DialogoArchivo(const PeticionDialogoArchivo& peticion) = 0;
};
