#pragma once

#include <QByteArray>
#include <QString>

// Start at log-on through the XDG autostart folder, one Desktop Entry per program name.

// $XDG_CONFIG_HOME/autostart/<nombre>.desktop, or ~/.config/autostart/ without the variable.
QString RutaAutoarranque(const QString& nombre);

// The program path as one argument of an Exec line.
QString ArgumentoExec(const QString& rutaPrograma);

// The whole Exec value that starts the program, launchable whatever its path holds.
QString LineaExec(const QString& rutaPrograma);

// The whole entry file.
QByteArray EntradaAutoarranque(const QString& nombre, const QString& rutaPrograma);

bool FijarAutoarranqueXdg(const QString& nombre, const QString& rutaPrograma);
// Removing an entry that is not there succeeds: the program does not start at log-on either way.
bool BorrarAutoarranqueXdg(const QString& nombre);
