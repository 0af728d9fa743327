#pragma once

#include "core/AtomicWrite.h"

#include <QString>

enum class TipoSaludo { Cumpleanhos, Santo };

// Line breaks of any kind as CR LF, the form of the Windows texts and of e-mail bodies.
QString SaltosCrLf(const QString& texto);

QString ArchivoSaludo(const QString& carpeta, TipoSaludo tipo); // TextoCumple.txt / TextoSanto.txt
QString SaludoPorDefecto(TipoSaludo tipo);

// The greeting of that kind: the file's text as stored, or the default text when the file
// holds nothing but spaces. A missing file is created empty, as the programs always did, so
// the user finds it beside the others.
QString LeerTextoSaludo(const QString& carpeta, TipoSaludo tipo);

// Makes the file hold exactly `texto` in Windows-1252, line breaks as CR LF.
ResultadoOperacion GuardarTextoSaludo(const QString& carpeta, TipoSaludo tipo, const QString& texto);
