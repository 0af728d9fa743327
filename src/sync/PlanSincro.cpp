#include "sync/PlanSincro.h"

#include "core/Cp1252.h"
#include "core/OrdenNombres.h"
#include "core/ReglasContacto.h"
#include "interchange/Exportacion.h"

#include <QHash>
#include <QLocale>
#include <QSet>

namespace {

const QString kNombreRepetidoAgenda = QStringLiteral("otro contacto de la agenda tiene el mismo nombre");
const QString kNombreEnUso = QStringLiteral("ya hay otro contacto con ese nombre en la agenda");
const QString kTarjetaIlegible =
    QStringLiteral("su tarjeta del servidor no se puede leer y se deja como está");
const QString kAgendaLlena = QStringLiteral("la agenda está llena (%1 contactos como máximo)");

QString ConPuntos(int n) {
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(n);
}

// Works out the plan in one pass over the state, one over the agenda and one over the cards:
// every look-up goes through a hash built once.
class Planificador {
  public:
    Planificador(const std::vector<Contacto>& agenda, const std::vector<TarjetaServidor>& tarjetas,
                 const EstadoSincro& estado, const OpcionesSincro& opciones)
        : agenda_(agenda), tarjetas_(tarjetas), estado_(estado), opciones_(opciones),
          usadaAgenda_(agenda.size()), usadaTarjeta_(tarjetas.size()) {}

    PlanSincro planear() {
        plan_.sinEstado = !estado_.fiable();
        indexarAgenda();
        indexarTarjetas();
        if (estado_.fiable()) compararConEstado();
        emparejarNuevos();
        admitirAltasEnAgenda();
        vigilarBorrados();
        return std::move(plan_);
    }

  private:
    void indexarAgenda() {
        filaDe_.reserve(qsizetype(agenda_.size()));
        for (std::size_t i = 0; i < agenda_.size(); ++i) {
            const QString clave = ClaveNombreAgenda(agenda_[i].nombre);
            if (filaDe_.contains(clave)) {
                // A hand-edited agenda may hold "Ana" and "ANA": the second cannot be told
                // apart from the first on the server.
                usadaAgenda_[i] = true;
                plan_.omitidos.push_back({agenda_[i].nombre, kNombreRepetidoAgenda});
                continue;
            }
            filaDe_.insert(clave, int(i));
        }
        nombresUsados_ = filaDe_;
    }

    void indexarTarjetas() {
        porHref_.reserve(qsizetype(tarjetas_.size()));
        for (std::size_t j = 0; j < tarjetas_.size(); ++j) {
            const TarjetaServidor& t = tarjetas_[j];
            if (!t.datos) {
                usadaTarjeta_[j] = true;
                ilegibles_.insert(t.href);
                if (!t.uid.isEmpty()) uidsIlegibles_.insert(t.uid);
                plan_.omitidos.push_back({t.href, t.motivo});
                continue;
            }
            if (porHref_.contains(t.href)) {
                usadaTarjeta_[j] = true;
                plan_.omitidos.push_back(
                    {t.href, QStringLiteral("el servidor da dos veces la misma tarjeta")});
                continue;
            }
            porHref_.insert(t.href, int(j));
            if (!t.uid.isEmpty() && !porUid_.contains(t.uid)) porUid_.insert(t.uid, int(j));
        }
    }

    // Each contact of the last sync against what each side holds now.
    void compararConEstado() {
        const QHash<QString, EntradaSincro>& entradas = estado_.entradas();
        std::vector<std::pair<const QString*, const EntradaSincro*>> orden;
        orden.reserve(std::size_t(entradas.size()));
        std::vector<int> tarjetaDe;
        tarjetaDe.reserve(std::size_t(entradas.size()));
        // The card's address first, for every entry, and only then its UID: a card the server
        // moved must not be taken from the entry whose address it still has.
        for (auto it = entradas.cbegin(); it != entradas.cend(); ++it) {
            orden.push_back({&it.key(), &it.value()});
            const int j = porHref_.value(it->href, -1);
            if (j >= 0) usadaTarjeta_[std::size_t(j)] = true;
            tarjetaDe.push_back(j);
        }
        for (std::size_t n = 0; n < orden.size(); ++n) {
            if (tarjetaDe[n] >= 0 || orden[n].second->uid.isEmpty()) continue;
            const int j = porUid_.value(orden[n].second->uid, -1);
            if (j >= 0 && !usadaTarjeta_[std::size_t(j)]) {
                usadaTarjeta_[std::size_t(j)] = true;
                tarjetaDe[n] = j;
            }
        }
        for (std::size_t n = 0; n < orden.size(); ++n) {
            const EntradaSincro& e = *orden[n].second;
            int i = filaDe_.value(*orden[n].first, -1);
            if (i >= 0 && usadaAgenda_[std::size_t(i)]) i = -1;
            if (i >= 0) usadaAgenda_[std::size_t(i)] = true;
            const int j = tarjetaDe[n];
            if (j < 0 &&
                (ilegibles_.contains(e.href) || (!e.uid.isEmpty() && uidsIlegibles_.contains(e.uid)))) {
                // The card is there but cannot be read: neither deleted nor to be sent again.
                if (i >= 0) plan_.omitidos.push_back({agenda_[std::size_t(i)].nombre, kTarjetaIlegible});
                continue;
            }
            compararTres(i, j, e);
        }
    }

    void compararTres(int i, int j, const EntradaSincro& e) {
        if (i >= 0 && j >= 0) {
            const Contacto& a = agenda_[std::size_t(i)];
            const Contacto& s = *tarjetas_[std::size_t(j)].datos;
            const QByteArray ha = HuellaContacto(a);
            const QByteArray hs = HuellaContacto(s);
            if (ha == hs)
                plan_.iguales.push_back(enServidor(a, j));
            else if (hs == e.huella)
                plan_.actualizarEnServidor.push_back(enServidor(a, j));
            else if (ha == e.huella)
                actualizarEnAgenda(i, j);
            else
                conflicto(i, j);
        } else if (i >= 0) {
            // Gone from the server. Deleted here too only if the agenda did not change it since;
            // a change made here wins over the deletion and goes back as a new card.
            const Contacto& a = agenda_[std::size_t(i)];
            if (HuellaContacto(a) == e.huella)
                plan_.borrarEnAgenda.push_back({a, a.nombre, e.href, e.etag, e.uid});
            else
                plan_.crearEnServidor.push_back({a, a.nombre, {}, {}, UidContacto(a.nombre)});
        } else if (j >= 0) {
            const TarjetaServidor& t = tarjetas_[std::size_t(j)];
            if (HuellaContacto(*t.datos) == e.huella)
                plan_.borrarEnServidor.push_back({*t.datos, {}, t.href, t.etag, t.uid});
            else
                altaEnAgenda(j);
        }
    }

    // Contacts and cards that no entry of the state joins: the same contact on both sides (by
    // UID, then by name) is one contact, never two; the rest is new on its side.
    void emparejarNuevos() {
        QHash<QString, int> libresPorUid;
        QHash<QString, int> libresPorClave;
        for (std::size_t j = 0; j < tarjetas_.size(); ++j) {
            if (usadaTarjeta_[j]) continue;
            const TarjetaServidor& t = tarjetas_[j];
            if (!t.uid.isEmpty() && !libresPorUid.contains(t.uid)) libresPorUid.insert(t.uid, int(j));
            const QString clave = ClaveNombreAgenda(t.datos->nombre);
            if (!libresPorClave.contains(clave)) libresPorClave.insert(clave, int(j));
        }
        for (std::size_t i = 0; i < agenda_.size(); ++i) {
            if (usadaAgenda_[i]) continue;
            usadaAgenda_[i] = true;
            const Contacto& a = agenda_[i];
            int j = libresPorUid.value(UidContacto(a.nombre), -1);
            if (j < 0 || usadaTarjeta_[std::size_t(j)])
                j = libresPorClave.value(ClaveNombreAgenda(a.nombre), -1);
            if (j < 0 || usadaTarjeta_[std::size_t(j)]) {
                plan_.crearEnServidor.push_back({a, a.nombre, {}, {}, UidContacto(a.nombre)});
                continue;
            }
            usadaTarjeta_[std::size_t(j)] = true;
            if (HuellaContacto(a) == HuellaContacto(*tarjetas_[std::size_t(j)].datos))
                plan_.iguales.push_back(enServidor(a, j));
            else
                conflicto(int(i), j); // no common version to tell which side changed
        }
        for (std::size_t j = 0; j < tarjetas_.size(); ++j) {
            if (usadaTarjeta_[j]) continue;
            usadaTarjeta_[j] = true;
            altaEnAgenda(int(j));
        }
    }

    void conflicto(int i, int j) {
        const Contacto& a = agenda_[std::size_t(i)];
        const TarjetaServidor& t = tarjetas_[std::size_t(j)];
        plan_.conflictos.push_back({a, *t.datos, t.href, opciones_.gana});
        if (opciones_.gana == Gana::Agenda)
            plan_.actualizarEnServidor.push_back(enServidor(a, j));
        else
            actualizarEnAgenda(i, j);
    }

    AccionSincro enServidor(const Contacto& a, int j) const {
        const TarjetaServidor& t = tarjetas_[std::size_t(j)];
        return {a, a.nombre, t.href, t.etag, t.uid};
    }

    // Why the agenda cannot take the card's contact as row `fila` (-1 for a new row); empty
    // when it can. A name is never changed to make it fit: the contact stays out and says why.
    QString motivoRechazo(const Contacto& c, int fila) const {
        if (c.nombre.trimmed().isEmpty()) return QStringLiteral("no tiene nombre");
        if (const QString no = CaracteresNoRepresentables(c.nombre); !no.isEmpty())
            return QStringLiteral("el nombre tiene caracteres que la agenda no puede guardar: %1").arg(no);
        if (const QString no = CaracteresNoRepresentables(c.email); !no.isEmpty())
            return QStringLiteral("el correo electrónico tiene caracteres que la agenda no puede guardar: %1")
                .arg(no);
        if (const QString motivo = MotivoNombreEntreComillas(c.nombre); !motivo.isEmpty())
            return QStringLiteral("el nombre ") + motivo;
        // A new row may take no name that is in use; a row may keep its own under new letter case.
        if (const auto duenno = nombresUsados_.constFind(ClaveNombreAgenda(c.nombre));
            duenno != nombresUsados_.cend() && (fila < 0 || *duenno != fila))
            return kNombreEnUso;
        return {};
    }

    void actualizarEnAgenda(int i, int j) {
        const Contacto& a = agenda_[std::size_t(i)];
        const TarjetaServidor& t = tarjetas_[std::size_t(j)];
        if (const QString motivo = motivoRechazo(*t.datos, i); !motivo.isEmpty()) {
            plan_.omitidos.push_back({t.datos->nombre, motivo});
            return;
        }
        nombresUsados_.insert(ClaveNombreAgenda(t.datos->nombre), i);
        plan_.actualizarEnAgenda.push_back({*t.datos, a.nombre, t.href, t.etag, t.uid});
    }

    void altaEnAgenda(int j) {
        const TarjetaServidor& t = tarjetas_[std::size_t(j)];
        if (const QString motivo = motivoRechazo(*t.datos, -1); !motivo.isEmpty()) {
            plan_.omitidos.push_back({t.datos->nombre, motivo});
            return;
        }
        nombresUsados_.insert(ClaveNombreAgenda(t.datos->nombre), -1);
        altas_.push_back({*t.datos, {}, t.href, t.etag, t.uid});
    }

    // New rows go in while the agenda has room once its deletions are done.
    void admitirAltasEnAgenda() {
        qsizetype filas = qsizetype(agenda_.size()) - qsizetype(plan_.borrarEnAgenda.size());
        for (AccionSincro& alta : altas_) {
            if (filas >= kMaxContactos) {
                plan_.omitidos.push_back({alta.contacto.nombre, kAgendaLlena.arg(ConPuntos(kMaxContactos))});
                continue;
            }
            ++filas;
            alta.nombreAgenda = alta.contacto.nombre;
            plan_.crearEnAgenda.push_back(std::move(alta));
        }
    }

    void vigilarBorrados() {
        const auto excede = [](std::size_t borrados, std::size_t total) {
            return borrados > std::size_t(kMaxBorradosSinConfirmar) || borrados * 2 > total;
        };
        QStringList motivos;
        if (excede(plan_.borrarEnAgenda.size(), agenda_.size()))
            motivos << QStringLiteral("se borrarían %1 de los %2 contactos de la agenda")
                           .arg(ConPuntos(int(plan_.borrarEnAgenda.size())), ConPuntos(int(agenda_.size())));
        if (excede(plan_.borrarEnServidor.size(), tarjetas_.size()))
            motivos << QStringLiteral("se borrarían %1 de las %2 tarjetas del servidor")
                           .arg(ConPuntos(int(plan_.borrarEnServidor.size())),
                                ConPuntos(int(tarjetas_.size())));
        plan_.requiereConfirmacion = !motivos.isEmpty();
        if (plan_.requiereConfirmacion) {
            QString texto = motivos.join(QStringLiteral(" y "));
            texto[0] = texto[0].toUpper();
            plan_.motivoConfirmacion = texto + QLatin1Char('.');
        }
    }

    const std::vector<Contacto>& agenda_;
    const std::vector<TarjetaServidor>& tarjetas_;
    const EstadoSincro& estado_;
    const OpcionesSincro& opciones_;
    std::vector<bool> usadaAgenda_;
    std::vector<bool> usadaTarjeta_;
    QHash<QString, int> filaDe_;
    QHash<QString, int> nombresUsados_; // name key -> its row, -1 for a row to come
    QHash<QString, int> porHref_;
    QHash<QString, int> porUid_;
    QSet<QString> ilegibles_;
    QSet<QString> uidsIlegibles_;
    std::vector<AccionSincro> altas_;
    PlanSincro plan_;
};

} // namespace

PlanSincro PlanearSincro(const std::vector<Contacto>& agenda, const std::vector<TarjetaServidor>& tarjetas,
                         const EstadoSincro& estado, const OpcionesSincro& opciones) {
    return Planificador(agenda, tarjetas, estado, opciones).planear();
}
