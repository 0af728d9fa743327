#pragma once

#include "core/Agenda.h"
#include "core/ResultadoOperacion.h"
#include "interchange/Codificacion.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

// A birth date as contact files write it.
struct FechaLeida {
    enum class Estado {
        Valida,
        Vacia,       // no date at all
        SinAnho,     // day and month only (--0515, or Apple's stand-in year 1604)
        NoExiste,    // 31/02/1980
        NoReconocida // not a date form the readers know (also a two-digit year)
    };
    Estado estado = Estado::Vacia;
    QDate fecha;
    // With SinAnho: the day and month that were written, for a year the user gives.
    int dia = 0;
    int mes = 0;
};

// The order of day and month in dates written with "/" (15/05/1985 or 5/15/1985).
enum class OrdenFecha { DiaMes, MesDia };

// What the user decided for one reading of a file.
struct OpcionesLectura {
    // The order of day and month, when the user gives it (`--fechas dma|mda`, the window's
    // question); without it the file itself must tell (a day above 12 in any of its dates, or
    // our own CSV export's header). ISO dates and separate day, month and year columns never
    // need it. It holds for a vCard BDAY written in the local form too.
    std::optional<OrdenFecha> orden;
};

// A vCard BDAY value (19850515, 1985-05-15, 1985-05-15T10:00:00Z, --0515, --05-15; the local
// form 15/05/1985 some writers use, read in the given order).
FechaLeida FechaVCard(const QString& valor, OrdenFecha orden = OrdenFecha::DiaMes);
// A date of a CSV export (15/05/1985, 15-05-1985, 15.05.1985, 1985-05-15, 1985/05/15, --05-15).
// All zeros (0/0/00, 00/00/0000, 0000-00-00) is how some programs write "no date": Vacia.
FechaLeida FechaCsv(const QString& valor, OrdenFecha orden = OrdenFecha::DiaMes);

// A card or row that does not become a contact, and why (in Spanish, for the user).
struct ContactoRechazado {
    enum class Causa {
        Otra,
        SinAnho,    // a birthday of day and month only: importable once the user gives the year
        OrdenDudoso // a date that reads as two days, and the file does not tell which
    };
    QString origen; // "tarjeta 3", "fila 4"
    QString nombre; // empty when it has none
    QString motivo;
    Causa causa = Causa::Otra;
    // With SinAnho: the birthday's day and month and the rest of the card, as the agenda
    // stores them.
    int dia = 0;
    int mes = 0;
    QString onomastica = kSinOnomastica;
    QString email = kNinguno;
    bool operator==(const ContactoRechazado&) const = default;
};

// Not ok when the file is not a contact file at all (then `error` says why); a file that is one
// is ok even when some or all of its cards or rows are refused.
struct ContactosLeidos : ResultadoOperacion {
    Codificacion codificacion = Codificacion::Utf8;
    // Rows as the agenda stores them: dd/mm/yyyy, "------" without saint's day, "Ninguno"
    // without e-mail. Names trimmed, inner blanks and line breaks as single spaces.
    std::vector<Contacto> contactos;
    // Where each of `contactos` comes from ("tarjeta 3", "fila 4"), in the same order.
    std::vector<QString> origenes;
    std::vector<ContactoRechazado> rechazados;
    // Dates with "/" whose day and month could be either way round (3/4/1985), in a file that
    // does not tell the order and without one given: their rows are refused
    // (Causa::OrdenDudoso), and two of them are kept here, as written, for the question.
    bool ordenDudoso = false;
    QStringList ejemplosFecha;
    // A file of more cards than any agenda holds is read to its end and every card counted,
    // but only the first kMaxGuardados contacts and as many refusals are kept: these count the
    // rest (a card not kept that would have been a contact, one that would have been refused).
    static constexpr int kMaxGuardados = kMaxContactos + 1;
    int contactosSinGuardar = 0;
    int rechazadosSinGuardar = 0;
    // Every card or data row of the file, kept or not.
    int leidos() const {
        return int(contactos.size() + rechazados.size()) + contactosSinGuardar + rechazadosSinGuardar;
    }
    // Every card or row that would become a contact, kept or not.
    int totalContactos() const { return int(contactos.size()) + contactosSinGuardar; }
};

// vCard 2.1, 3.0 and 4.0, several cards per file.
ContactosLeidos LeerVCard(const QByteArray& bytes, const OpcionesLectura& opciones = {});
// CSV as address books and mail programs export it: a header row, "," ";" or tab.
ContactosLeidos LeerCsv(const QByteArray& bytes, const OpcionesLectura& opciones = {});

// A file chosen by the user: a vCard file when its first line opens a card, CSV otherwise.
// Files larger than any contact export (the limit is generous) are refused unread.
inline constexpr qint64 kMaxBytesContactos = 64ll * 1024 * 1024;
ContactosLeidos LeerArchivoContactos(const QString& ruta, const OpcionesLectura& opciones = {});

// Whether a file name is one the importer reads as contacts (.vcf, .vcard, .csv, any case).
bool EsArchivoContactos(const QString& nombreArchivo);
