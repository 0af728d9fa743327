#pragma once

#include "core/AtomicWrite.h"
#include "core/Rutas.h"
#include "core/ServiciosEscritorio.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The link to Plenmar, the maker's separate deadline-countdown program, without widgets.

inline const QString kProgramaNinguno = QStringLiteral("Ninguna");
inline const QString kFiltroPlenmar = QStringLiteral("Programa .: Plenmar :.|Plen.exe;Plen");
inline const QString kTituloElegirPlenmar =
    QStringLiteral("Seleccione la carpeta donde est\u00e1 el programa .: Plenmar :.");

// The executable names a running Plenmar may have here; nothing else is ever ended.
QStringList NombresPlenmar();

// Plenmar's profile file: the program path without a trailing ".exe", plus ".INI".
QString PerfilPlenmar(const QString& programa);

// Housekeeping after earlier versions, each time the utilities window loads: the old
// start-at-log-on entry "Plen" goes when `Inicio` says so, and a "Plen.exe" that an earlier
// version left in the product folder is deleted, unless it is the very program the user chose.
void LimpiarPlenmarAlCargar(ServicioAutoarranque& autoarranque, const Rutas& rutas);

QString LeerProgramaPlenmar(const Rutas& rutas);
ResultadoOperacion GuardarProgramaPlenmar(const QString& programa, const Rutas& rutas);

// Whether `programa` is named as Plenmar is (the file dialog's rule): nothing else is started.
bool EsProgramaPlenmar(const QString& programa);

// Ends a running copy of the chosen Plenmar, writes the date into its profile file and starts
// it, all on the file the path leads to (links resolved). A program of another name (the path's
// or its target's), one missing or that cannot be run as a program, a profile file that is a
// link or no plain file, a copy that has not ended within the wait, or a failed write is told
// to the user, and nothing is started. Returns the outcome of the profile write, or the
// refusal.
ResultadoOperacion EntregarFecha(ServiciosEscritorio& servicios, const QString& programa, const QDate& fecha);
