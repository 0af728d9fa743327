#pragma once

#include "core/ServicioArchivos.h"
#include "core/ServicioAutoarranque.h"
#include "core/ServicioMensajes.h"
#include "core/ServicioNotificaciones.h"
#include "core/ServicioPortapapeles.h"
#include "core/ServicioProcesos.h"
#include "core/ServicioShell.h"
#include "core/ServicioSonido.h"
#include "core/ServicioTemporizador.h"

// The desktop services every program leans on. The windows and the core speak only to these
// interfaces; src/platform holds the real desktop implementation and the tests a fake that
// records each call and answers from a script. Only Qt Core types cross them, so the core can
// use them without linking any GUI module.
//
// Each role is an interface of its own (messages, file dialogs, sound, shell, autostart,
// clipboard, processes, notifications, the daily timer), and code that needs one or two roles
// takes just those: what it may do to the desktop shows in its signature, and a fake for it stays
// small. A new service (stored secrets, the network) gets a new role interface here, never new
// methods on an existing one. This aggregate of all the roles is what a program builds once and
// hands to its windows.
class ServiciosEscritorio : public ServicioMensajes,
                            public ServicioArchivos,
                            public ServicioSonido,
                            public ServicioShell,
                            public ServicioAutoarranque,
                            public ServicioPortapapeles,
                            public ServicioProcesos,
                            public ServicioNotificaciones,
                            public ServicioTemporizador {
public:
    ~ServiciosEscritorio() override = default;
};
