#pragma once

#include "core/Agenda.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One contact's card on an address-book server, as Quendal reads and changes it. The server and
// other programs keep far more in a card than the agenda holds (phones, addresses, photos, their
// own X- properties): the card is kept as read, and only the properties the agenda owns (FN, N,
// BDAY, the e-mail it shows, X-QUENDAL-ONOMASTICA) are ever written again.

// One content line, unfolded. Every byte part is kept exactly as read, escapes included.
struct PropiedadVCard {
    QByteArray grupo;      // "item1." with its dot, or empty
    QByteArray nombre;     // as written (letter case kept); empty for a line with no colon
    QByteArray parametros; // from the first ';' up to the ':' (";TYPE=HOME"), or empty
    QByteArray valor;      // after the ':', unfolded, still escaped
    // The physical lines as read, with their line breaks and folds: written back unchanged.
    // Empty for a property Quendal wrote, which is written from the parts above.
    QByteArray original;

    bool Es(const char* nombreBuscado) const; // letter case ignored
};

class TarjetaVCard {
  public:
    // Never fails: any bytes give a card whose properties hold every line read. `valida()` says
    // whether they make one vCard (BEGIN:VCARD first, END:VCARD last); `error()` says why not.
    static TarjetaVCard Leer(const QByteArray& bytes);

    bool valida() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    // VERSION's value ("3.0", "4.0"), empty when the card has none.
    QByteArray version() const;
    // UID's value, unescaped; empty when the card has none.
    QString uid() const;

    const std::vector<PropiedadVCard>& propiedades() const { return propiedades_; }
    std::vector<PropiedadVCard>& propiedades() { return propiedades_; }

    // Unchanged properties as read, byte for byte; changed or new ones as one CRLF-ended line,
    // folded at 75 octets and never inside a UTF-8 sequence.
    QByteArray Serializar() const;

  private:
    std::vector<PropiedadVCard> propiedades_;
    QString error_;
};

// The e-mail Quendal shows and owns: the first EMAIL marked preferred (TYPE=PREF in 3.0, PREF=n
// in 4.0, the lowest n winning) whose value holds an '@'; without one, the first EMAIL that holds
// an '@'. Every other EMAIL belongs to someone else. -1 when there is none.
int IndiceEmailPropio(const TarjetaVCard& tarjeta);

// The contact a card gives, as the agenda stores it; nothing when it gives none, and then
// `motivo` (when given) says why in Spanish. A card needs a name (FN, or N without FN) and a
// complete birth date: a BDAY of day and month only (--0415, --04-15) or one the importer does
// not read gives no contact, and its card is left alone.
std::optional<Contacto> ContactoDeTarjeta(const TarjetaVCard& tarjeta, QString* motivo = nullptr);

// Writes the contact into the card, changing only what differs among the properties Quendal
// owns; every other property keeps its bytes and its place. An e-mail "Ninguno" removes the one
// EMAIL Quendal owns, a saint's day "------" removes X-QUENDAL-ONOMASTICA; a birth date that is
// not a real dd/mm/yyyy leaves BDAY alone. UID is never touched.
void AplicarContacto(TarjetaVCard& tarjeta, const Contacto& contacto);

// A card Quendal creates: the export's vCard 3.0 lines, UID from `UidContacto`.
TarjetaVCard TarjetaNueva(const Contacto& contacto);
