#pragma once

#include <QDate>
#include <QString>

// What a contact must be for the agenda to keep it and show it, one rule for the editor and the
// importer: a contact the editor refuses must not come in through an import.

// The first year a birth date may have: the editor's year list starts there.
inline constexpr int kPrimerAnhoNacimiento = 1900;
// The days lived are shown with five digits: a longer count could not be read.
inline constexpr qint64 kMaxDiasVividos = 99999;

// Why `fecha` cannot be a birth date on `hoy`, worded to follow "No se puede aceptar esa fecha
// porque" ("es mayor a la actual (13/12/2026)"); empty when it can.
QString MotivoFechaNacimiento(const QDate& fecha, const QDate& hoy);
// The editor's whole refusal of such a date, one line per break ("\r").
QString MensajeFechaNacimiento(const QString& motivo);

// A profile value wrapped in one matching pair of "…" or '…' loses that pair when it is read
// back, so a name such as "Quique" (with its quotes) would come back as Quique and could then
// equal another contact's name. Empty when `nombre` (as it will be stored, without the blanks
// at its ends) is kept as typed; otherwise why not, worded to follow the name.
QString MotivoNombreEntreComillas(const QString& nombre);
// The editor's refusal of such a name.
QString MensajeNombreEntreComillas(const QString& nombre);
