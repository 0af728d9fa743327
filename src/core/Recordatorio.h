#pragma once

#include "core/Agenda.h"
#include "core/Fechas.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the reminder lists of Orlenta and Ralvik share: the date match, the list lines and the
// greeting e-mail link.

enum class TipoFecha { Cumpleanhos, Santo };
enum class Coincidencia { Ninguna, Hoy, Aviso };

// Day and month of a date text of that kind; nothing for "------" or a malformed text.
std::optional<DiaMes> DiaMesDe(const QString& texto, TipoFecha tipo);

// Today wins over the warning day; the warning day counts only when `conAviso`. The year never
// takes part.
Coincidencia CoincidenciaFecha(const QString& texto, TipoFecha tipo, const Hoy& hoy, DiaMes aviso, bool conAviso);

QString LineaHoy(const QString& nombre);                           // "Hoy: " + name
QString LineaAviso(const QString& textoDias, const QString& nombre); // days + " ds.: " + name

struct Aviso {
    DiaMes dia;
    QString textoDias; // as the user wrote the number of days
};

struct ListasRecordatorio {
    QStringList cumples; // in the order of a sorted list box
    QStringList santos;
};

// Today's lines and, when `aviso` is given, the warning day's lines of every contact. A contact
// whose day is both today and the warning day gets both lines.
ListasRecordatorio ArmarLineas(const std::vector<Contacto>& filas, const Hoy& hoy, const std::optional<Aviso>& aviso);

// Whether a list holds the default person's "today" line (compared in capitals).
bool ListaSaludaA(const QStringList& lineas, const QString& predeterminado);

inline const QString kAsuntoCumpleanhos = QString::fromUtf8("\xc2\xa1" "FELIZ CUMPLEA\xc3\x91OS!");
inline const QString kAsuntoSanto = QString::fromUtf8("\xc2\xa1" "FELIZ D\xc3\x8d" "A DE TU SANTO!");

// The contact a list line stands for, as the e-mail command finds it: every row whose name occurs
// in the line (exact, case-sensitive); the last such row decides, but a row without address
// ("Ninguno" in any case) stops the search at once.
struct DestinoCorreo {
    enum class Estado { NadieCoincide, SinDireccion, Direccion } estado = Estado::NadieCoincide;
    QString direccion;
};
DestinoCorreo BuscarDestino(const std::vector<Contacto>& filas, const QString& lineaSeleccionada);

// mailto: link with subject and body. Address, subject and body are percent-encoded as UTF-8
// (RFC 6068), line breaks as %0D%0A, so that "&", "#", "?", "%" or a line break in a greeting
// reach the mail program whole instead of cutting the message short.
QString EnlaceCorreo(const QString& direccion, const QString& asunto, const QString& cuerpo);
