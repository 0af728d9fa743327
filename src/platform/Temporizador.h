#pragma once

#include "core/ServicioTemporizador.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>

// The daily run of a program as a systemd user timer and its service, in the user's
// $XDG_CONFIG_HOME/systemd/user/ (default ~/.config/systemd/user/). Both units are named
// after the product and the program: es.quendal.<nombre>.timer starts es.quendal.<nombre>.service.

// How the user's service manager is asked: the program (a test may stand another in its place
// to see how a manager that never answers is handled) and the longest wait for each answer.
struct OrdenSystemctl {
    QString programa = QStringLiteral("systemctl");
    int esperaMs = 10000;
};

// $XDG_CONFIG_HOME/systemd/user/, or ~/.config/systemd/user/ without the variable.
QString CarpetaUnidadesUsuario();
// "es.quendal.<nombre>" + `extension` (".timer", ".service").
QString NombreUnidad(const QString& nombre, const QString& extension);

// The ExecStart value that runs exactly that program file with exactly those arguments,
// whatever either holds.
QString LineaExecStart(const QString& rutaPrograma, const QStringList& argumentos);

// The whole unit files.
QByteArray UnidadServicio(const QString& nombre, const QString& rutaPrograma, const QStringList& argumentos);
QByteArray UnidadTemporizador(const QString& nombre, const QTime& hora);

// Writes both units and, where a user service manager runs, enables and starts the timer.
// Where none runs the timer is enabled in the files alone, so that a manager started at a
// later log-on picks it up: SinGestor.
EstadoTemporizador FijarTemporizadorSystemd(const QString& nombre, const QString& rutaPrograma,
                                            const QStringList& argumentos, const QTime& hora,
                                            const OrdenSystemctl& orden = {});
// Stops and disables the timer and removes both units; removing what is not there succeeds.
bool BorrarTemporizadorSystemd(const QString& nombre, const OrdenSystemctl& orden = {});

// Whether a user service manager answers here (`systemctl --user is-system-running`).
bool HayGestorUsuario(const OrdenSystemctl& orden = {});
