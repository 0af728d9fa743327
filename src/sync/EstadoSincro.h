#pragma once

#include "core/Agenda.h"
#include "core/ResultadoOperacion.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// What the last sync with the address book left agreed between the agenda and the server, one
// entry per contact, so that the next one can tell which side changed what since then.
//
// The file (kArchivoEstadoSincro in the product folder) is UTF-8 text, one record a line, fields
// separated by tabs; in a field "\\" stands for a backslash, "\t" for a tab, "\n" and "\r" for
// the line breaks:
//
//   QUENDAL-SINCRO 1
//   C <name> <href> <etag> <uid> <digest>     (one line per contact; digest: 64 hex digits)
//   FIN <count of C lines>
//
// The closing line makes a file cut short by a full disk or a copy tell itself apart from a
// whole one. Any line that does not read so, two entries for one name or one card, or a count
// that does not agree, makes the whole file worthless: the state is then read as lost, never in
// part, since a partial state would make the missing contacts look deleted.

inline const QString kArchivoEstadoSincro = QStringLiteral("Sincro.estado");

struct EntradaSincro {
    QString nombre; // as the agenda held it at the last sync
    QString href;   // the card's address on the server
    QString etag;   // the card's version as the server gave it
    QString uid;
    QByteArray huella; // HuellaContacto of the contact as both sides held it
};

// SHA-256 of the contact's four fields in a fixed order: equal exactly when every field is.
QByteArray HuellaContacto(const Contacto& contacto);

class EstadoSincro {
  public:
    enum class Lectura { Leido, NoExiste, Danado };

    // A missing, unreadable, truncated or corrupt file gives an empty state whose lectura()
    // says so: the sync that follows compares everything and deletes nothing.
    static EstadoSincro Leer(const QString& ruta);
    // Writes the whole state over the file, contacts in the order of their keys (the same state
    // gives the same bytes); a failure says why and leaves the old file whole. An entry without
    // name or address, or whose digest is not one HuellaContacto gives, is refused rather than
    // written into a file that would then read as damaged.
    ResultadoOperacion Escribir(const QString& ruta) const;

    Lectura lectura() const { return lectura_; }
    // True when the entries can be trusted as the last sync's: only then may a sync delete.
    bool fiable() const { return lectura_ == Lectura::Leido; }
    // Why the state was not read, in Spanish, for the report; empty when it was.
    QString motivo() const { return motivo_; }

    // Entries are keyed by ClaveNombreAgenda of the name: the agenda tells names apart so.
    void poner(const EntradaSincro& entrada);
    const EntradaSincro* buscar(const QString& nombre) const;
    const QHash<QString, EntradaSincro>& entradas() const { return entradas_; }
    // A state made by a caller (after a sync) is one to trust.
    void marcarLeido() {
        lectura_ = Lectura::Leido;
        motivo_.clear();
    }

  private:
    QHash<QString, EntradaSincro> entradas_;
    Lectura lectura_ = Lectura::Leido;
    QString motivo_;
};
