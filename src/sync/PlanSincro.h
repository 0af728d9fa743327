#pragma once

#include "core/Agenda.h"
#include "sync/EstadoSincro.h"

#include <QString>

#include <optional>
#include <vector>

// One card of the address book as the server holds it. `datos` is empty when the card cannot be
// a contact of the agenda (no whole birth date...): `motivo` says why, and the card is left alone.
struct TarjetaServidor {
    QString href;
    QString etag;
    QString uid;
    std::optional<Contacto> datos;
    QString motivo;
};

// Which side's version stays when a contact changed on both since the last sync.
enum class Gana { Agenda, Servidor };

struct OpcionesSincro {
    Gana gana = Gana::Agenda;
};

// One thing to do. For an action on the agenda `nombreAgenda` is the name of the row it touches
// (an update may rename it); for one on the server href and etag say which card, as last seen.
struct AccionSincro {
    Contacto contacto; // the data to write; for a deletion, as that side holds it
    QString nombreAgenda;
    QString href;
    QString etag;
    QString uid;
};

struct ConflictoSincro {
    Contacto agenda;
    Contacto servidor;
    QString href;
    Gana gana; // whose version the plan keeps (its action is among the updates)
};

struct OmitidoSincro {
    QString nombre; // the contact's, or the card's address when the card has no name we know
    QString motivo; // Spanish, to follow the name in a report
};

struct PlanSincro {
    std::vector<AccionSincro> crearEnServidor, actualizarEnServidor, borrarEnServidor;
    std::vector<AccionSincro> crearEnAgenda, actualizarEnAgenda, borrarEnAgenda;
    std::vector<ConflictoSincro> conflictos;
    std::vector<OmitidoSincro> omitidos;
    // Contacts both sides hold alike: nothing to do, but the next state records them.
    std::vector<AccionSincro> iguales;
    // The state could not be trusted: nothing is deleted on either side.
    bool sinEstado = false;
    // Too many deletions on one side: the caller asks before going on, or refuses.
    bool requiereConfirmacion = false;
    QString motivoConfirmacion;
};

// More deletions on one side than this, or more than half of that side's contacts, need the
// user's word: a server emptied by mistake must not empty the agenda.
inline constexpr int kMaxBorradosSinConfirmar = 10;

// The plan of a sync, without doing anything: `agenda` holds the contacts (no empty row 0),
// `tarjetas` the server's cards, `estado` the last sync's record. Linear in the number of
// contacts and cards.
PlanSincro PlanearSincro(const std::vector<Contacto>& agenda, const std::vector<TarjetaServidor>& tarjetas,
                         const EstadoSincro& estado, const OpcionesSincro& opciones = {});
