#pragma once

#include "core/Agenda.h"
#include "core/Fechas.h"
#include "core/ResultadoOperacion.h"
#include "core/Rutas.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <vector>

// The agenda written out for other programs: address books (vCard 3.0, CSV) and calendars
// (iCalendar). `filas` is an agenda table: row 0 is empty and never written.

enum class FormatoExportacion { VCard, Csv, ICalendar };

// By the file's extension, letter case ignored: .vcf, .csv, .ics.
std::optional<FormatoExportacion> FormatoPorExtension(const QString& ruta);

struct AjustesCalendario {
    int diasAviso = 0; // a display alarm this many days before; 0 for none
    // How a 29 February recurs in years without that day: the rule of the lists (option
    // `Bisiesto`), only on 29 February unless the options say otherwise.
    Bisiesto bisiesto = Bisiesto::No;
    QDateTime marca; // DTSTAMP of every event (the moment of the export)
};

// The warning and 29 February choices of the options file.
AjustesCalendario LeerAjustesCalendario(const QString& rutaOpciones);

QByteArray ExportarVCard(const std::vector<Contacto>& filas);
QByteArray ExportarCsv(const std::vector<Contacto>& filas);

// A CSV cell a spreadsheet would take for a formula (CSV injection, as OWASP describes it): one
// that starts with '=', '+', '-', '@', a tab or a carriage return, also behind any number of
// apostrophes ("'=1+1"). ExportarCsv writes such a cell with one more apostrophe in front, inside
// quotes; the spreadsheet shows the text and hides the apostrophe. Reading our own export back
// (its header), the inverse is exact: a cell that starts with an apostrophe and for which this
// holds loses that first apostrophe; no other cell is touched. A name that really starts with
// "'=" was written "''=" and comes back whole. Only a name or an e-mail can start so: a birth
// date or a saint's day never does.
bool PareceFormulaCsv(const QString& celda);
QByteArray ExportarICalendar(const std::vector<Contacto>& filas, const AjustesCalendario& ajustes);

// The UID of one contact's event of one kind ("cumple", "santo"): the same for the same name in
// any letter case, so that a calendar importing the file again updates its events.
QString UidEvento(const QString& nombre, const char* tipo);
// The UID of one contact's vCard, by the same rule: stable across exports and across changes of
// the birth date or e-mail, the same for the name in any letter case.
QString UidContacto(const QString& nombre);
// A text value as the export writes it in a vCard (\\ \, \; \n escaped, control characters
// as blanks), and the N value it writes for an agenda name: for a writer that must give a card
// the same lines the export gives.
QString TextoVCard(const QString& texto);
// One content line of a vCard or iCalendar file, ended by CRLF: longer than 75 octets, it is
// folded (CRLF and one blank), never inside a UTF-8 sequence.
void LineaPlegadaUtf8(QByteArray& salida, QByteArrayView bytes);
QString NombreEstructuradoVCard(const QString& nombre);

struct ResultadoExportacion : ResultadoOperacion {
    int contactos = 0; // written, when ok
};

// Writes the rows to `destino` in the format of its extension, as one replacement of the file.
ResultadoExportacion ExportarAgenda(const std::vector<Contacto>& filas, const Rutas& rutas,
                                    const QString& destino);
// The same from the agenda file as Orlenta reads it.
ResultadoExportacion ExportarArchivoAgenda(const Rutas& rutas, const QString& destino);

// `Orlenta --exportar FILE`: the agenda of the product folder written to FILE in the format of
// its extension. Returns the exit status (0 on success); any failure is told in Spanish on
// `errores`. Nothing else is written.
int ExportarDesdeConsola(const QString& carpetaEjecutable, const QStringList& argumentos,
                         QTextStream& errores);
