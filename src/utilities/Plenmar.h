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
void LimpiarPlenmarAlCargar(ServiciosEscritorio& servicios, const Rutas& rutas);

QString LeerProgramaPlenmar(const Rutas& rutas);
WriteResult GuardarProgramaPlenmar(const QString& programa, const Rutas& rutas);

// Ends a running Plenmar, writes the date into its profile file and starts it. A copy that
// cannot be ended is reported and the hand-over carries on, as Plenmar reads the date when it
// starts. Returns the outcome of the profile write.
WriteResult EntregarFecha(ServiciosEscritorio& servicios, const QString& programa, const QDate& fecha);
