#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"
#include "main/VentanasOrlenta.h"

// The contact editor and the utilities window as the main window opens them in the program.
class VentanasReales final : public VentanasOrlenta {
public:
    VentanasReales(EstadoOrlenta& estado, ServiciosEscritorio& servicios) : estado_(estado), servicios_(servicios) {}
    void AbrirEditor(QWidget* padre, ModoEditor modo, const QString& titulo, const QIcon& icono) override;
    void AbrirUtilidades(QWidget* padre, Herramienta herramienta, const QIcon& icono) override;

private:
    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
};
