#pragma once

#include "core/ServicioTemporizador.h"

// The daily run of a program as a systemd user timer and its service, in the user's
// $XDG_CONFIG_HOME/systemd/user/ (default ~/.config/systemd/user/).
EstadoTemporizador FijarTemporizadorSystemd(const QString& nombre, const QString& rutaPrograma,
                                            const QStringList& argumentos, const QTime& hora);
bool BorrarTemporizadorSystemd(const QString& nombre);
