/*
 * Turns a server's vCard bytes into a list of properties that keep their exact physical lines,
 * checks that they form one card, and maps the properties the agenda owns to a Contacto and back.
 * Leer cuts the bytes into physical lines, joins folded continuations into logical lines, and
 * Partir splits each logical line into group, name, parameters and value. Serializar writes
 * untouched properties from `original` and edited or new ones from their parts. ContactoDeTarjeta
 * and AplicarContacto both go through NombreDe, IndiceEmailPropio and FechaVCard, so reading and
 * writing pick the same properties. Any edit must clear `original`, as FijarValor does, or the old
 * bytes are written back.
 */
#include "sync/TarjetaVCard.h"

#include "core/Cp1252.h"
#include "core/Fechas.h"
#include "interchange/Exportacion.h"
#include "interchange/LecturaContactos.h"

#include <QDate>

namespace {

// Ends a line that has no break before a rewritten property is added after it in Serializar.
const QByteArray kCrlf = QByteArrayLiteral("\r\n");

bool IgualSinCaso(QByteArrayView a, const char* b) {
    return a.compare(QByteArrayView(b), Qt::CaseInsensitive) == 0;
}

// A physical line without its line break (CRLF or LF).
QByteArrayView SinSalto(QByteArrayView linea) {
    // LF is removed first and CR second, so both "\r\n" and a bare "\n" are stripped, and so is a
    // lone trailing "\r".
    if (linea.endsWith('\n')) linea.chop(1);
    if (linea.endsWith('\r')) linea.chop(1);
    return linea;
}

// Splits an unfolded content line into group, name, parameters and value. A line with no
// colon (a blank line, junk) is kept whole in `valor` with no name, so that it is still
// written back and never read as a property.
void Partir(PropiedadVCard& p, const QByteArray& logica) {
    // The name runs to the first ';' or ':'. Neither can appear inside a name, so quotes do not
    // matter yet.
    qsizetype finNombre = 0;
    while (finNombre < logica.size() && logica[finNombre] != ';' && logica[finNombre] != ':')
        ++finNombre;
    qsizetype dosPuntos = -1;
    // A colon right after the name means there are no parameters. Otherwise the parameters start
    // at the ';' and the scan must skip quoted colons.
    if (finNombre < logica.size() && logica[finNombre] == ':') {
        dosPuntos = finNombre;
    } else if (finNombre < logica.size()) {
        // A colon inside a quoted parameter value (ALTID="a:b", a 4.0 GEO) does not end them.
        bool comillas = false;
        for (qsizetype i = finNombre; i < logica.size(); ++i) {
            const char c = logica[i];
            if (c == '"')
                comillas = !comillas;
            else if (c == ':' && !comillas) {
                dosPuntos = i;
                break;
            }
        }
    }
    // When finNombre is 0 the line is empty or starts with ';' or ':'. An empty line gives
    // finNombre 0 and dosPuntos -1, so valor is empty and nombre stays empty.
    if (dosPuntos < 0 || finNombre == 0) {
        p.valor = logica;
        return;
    }
    const QByteArray nombreCompleto = logica.left(finNombre);
    // With no dot, lastIndexOf gives -1, so the group is empty and the name is whole.
    // "item1.EMAIL" gives punto 5, grupo "item1." and nombre "EMAIL".
    const qsizetype punto = nombreCompleto.lastIndexOf('.');
    p.grupo = nombreCompleto.left(punto + 1);
    p.nombre = nombreCompleto.mid(punto + 1);
    // The parameters keep their leading ';'. They are empty when the colon directly follows the
    // name.
    p.parametros = logica.mid(finNombre, dosPuntos - finNombre);
    p.valor = logica.mid(dosPuntos + 1);
}

// The parameters one by one (";TYPE=HOME,PREF;PREF=1" gives "TYPE=HOME,PREF" and "PREF=1"),
// semicolons inside quotes kept.
std::vector<QByteArray> Parametros(const QByteArray& parametros) {
    std::vector<QByteArray> lista;
    QByteArray actual;
    bool comillas = false;
    // The scan starts at 1 to skip the leading ';' that Partir leaves in `parametros`.
    for (qsizetype i = 1; i < parametros.size(); ++i) {
        const char c = parametros[i];
        if (c == '"') comillas = !comillas;
        if (c == ';' && !comillas) {
            lista.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    // Empty parameters give an empty list. Otherwise the last piece is always pushed, so a
    // trailing ';' adds an empty entry.
    if (!parametros.isEmpty()) lista.push_back(actual);
    return lista;
}

// How strongly an EMAIL is marked preferred: PREF=n gives n (1 the strongest), TYPE=PREF (3.0)
// and a bare PREF (2.1) give 1; 0 when it is not marked.
int Preferencia(const PropiedadVCard& p) {
    int mejor = 0;
    // Keeps the smallest positive rank seen. PREF=2 followed by TYPE=PREF ends at 1.
    auto tomar = [&mejor](int n) {
        if (n > 0 && (mejor == 0 || n < mejor)) mejor = n;
    };
    for (const QByteArray& parametro : Parametros(p.parametros)) {
        const qsizetype igual = parametro.indexOf('=');
        const QByteArray clave = parametro.left(igual < 0 ? parametro.size() : igual).trimmed();
        const QByteArray valor = igual < 0 ? QByteArray() : parametro.mid(igual + 1);
        if (igual < 0) {
            if (IgualSinCaso(clave, "PREF")) tomar(1);
        } else if (IgualSinCaso(clave, "PREF")) {
            bool ok = false;
            const int n = QByteArray(valor).replace('"', QByteArray()).trimmed().toInt(&ok);
            // A PREF value that is not a positive number still marks the address, as 1. PREF="2"
            // loses its quotes and gives 2.
            tomar(ok && n > 0 ? n : 1);
        } else if (IgualSinCaso(clave, "TYPE")) {
            for (QByteArray tipo : valor.split(',')) {
                tipo.replace('"', QByteArray());
                if (IgualSinCaso(tipo.trimmed(), "PREF")) tomar(1);
            }
        }
    }
    return mejor;
}

// A text value without its escapes (\\, \, \; \n \N).
QString SinEscapes(const QByteArray& valor) {
    const QString texto = QString::fromUtf8(valor);
    QString salida;
    salida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A backslash at the very end has no next character and is kept as is. Any other escaped
        // character stands for itself, so "\:" gives ":".
        if (c == QLatin1Char('\\') && i + 1 < texto.size()) {
            const QChar siguiente = texto[++i];
            salida +=
                (siguiente == QLatin1Char('n') || siguiente == QLatin1Char('N')) ? QChar(u'\n') : siguiente;
        } else {
            salida += c;
        }
    }
    return salida;
}

// The components of a structured value (N), split at unescaped semicolons.
QList<QByteArray> Componentes(const QByteArray& valor) {
    QList<QByteArray> partes;
    QByteArray actual;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const char c = valor[i];
        // Escaped pairs are copied whole, so "\;" stays inside its component until SinEscapes
        // removes the backslash.
        if (c == '\\' && i + 1 < valor.size()) {
            actual += c;
            actual += valor[++i];
        } else if (c == ';') {
            partes.append(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    // The last piece is always appended: an empty value gives one empty component, and "A;B;"
    // gives three.
    partes.append(actual);
    return partes;
}

// A name as the agenda stores it, as the importer takes it: line breaks and repeated blanks as
// single spaces, accents written as separate marks composed.
QString NombreLimpio(const QString& texto) {
    // simplified() also trims both ends, so a name of blanks only becomes empty.
    return texto.simplified().normalized(QString::NormalizationForm_C);
}

bool HayControl(QStringView texto) {
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Covers C0 controls, DEL and C1 controls, so a tab or line break counts. Names lose their
        // breaks in NombreLimpio first, so this mostly catches e-mails.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return true;
    }
    return false;
}

// "dd - Mes" exactly as the agenda writes it, nothing around it.
bool OnomasticaValida(const QString& texto) {
    // "dd - " takes five characters, so with a four-letter month the text must be exactly nine
    // long. A one-digit day or extra text fails the length check.
    const std::optional<DiaMes> partes = PartesOnomastica(texto);
    return partes && partes->dia >= 1 && partes->dia <= 31 &&
           texto.size() == 5 + NombreMes(partes->mes).size();
}

// The index of the first property with that name, letter case ignored, or -1. Later duplicates are
// never seen.
int Buscar(const std::vector<PropiedadVCard>& propiedades, const char* nombre) {
    for (std::size_t i = 0; i < propiedades.size(); ++i)
        if (propiedades[i].Es(nombre)) return int(i);
    return -1;
}

// The name the card gives: FN, or N (given, additional, family, suffix parts in reading order)
// when it has no FN.
QString NombreDe(const TarjetaVCard& tarjeta) {
    const auto& ps = tarjeta.propiedades();
    // An FN that cleans to nothing falls through to N.
    const int fn = Buscar(ps, "FN");
    if (fn >= 0) {
        const QString nombre = NombreLimpio(SinEscapes(ps[std::size_t(fn)].valor));
        if (!nombre.isEmpty()) return nombre;
    }
    const int n = Buscar(ps, "N");
    if (n < 0) return {};
    const QList<QByteArray> partes = Componentes(ps[std::size_t(n)].valor);
    QStringList orden;
    // N holds family;given;additional;prefix;suffix, and this reads them as prefix, given,
    // additional, family, suffix. "Pérez;Ana;;Dra.;" gives "Dra. Ana Pérez", because NombreLimpio
    // collapses the blanks left by empty parts.
    for (int i : {3, 1, 2, 0, 4})
        if (i < partes.size()) orden << SinEscapes(partes[i]).replace(QLatin1Char(','), QLatin1Char(' '));
    return NombreLimpio(orden.join(QLatin1Char(' ')));
}

// Clearing `original` makes Serializar rebuild the line from its parts. Without it the old bytes
// would be written back.
void FijarValor(PropiedadVCard& p, const QString& valor) {
    p.valor = valor.toUtf8();
    p.original.clear();
}

// A new property has no group and no `original`, so it is always written from its parts.
PropiedadVCard Nueva(const char* nombre, const char* parametros, const QString& valor) {
    PropiedadVCard p;
    p.nombre = nombre;
    p.parametros = parametros;
    p.valor = valor.toUtf8();
    return p;
}

// New properties go just before END:VCARD, where address books add theirs.
void Insertar(std::vector<PropiedadVCard>& ps, PropiedadVCard p) {
    // The search runs from the end and finds the last END. With no END the property is appended.
    std::size_t donde = ps.size();
    for (std::size_t i = ps.size(); i-- > 0;)
        if (ps[i].Es("END")) {
            donde = i;
            break;
        }
    ps.insert(ps.begin() + qsizetype(donde), std::move(p));
}

// RFC 6350 dates are ISO 8601 basic format only (19850415); RFC 2426 shows the extended one
// (1985-04-15), which is also what the export writes.
QString FechaBday(const QDate& fecha, bool version4) {
    return fecha.toString(version4 ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy-MM-dd"));
}

} // namespace

bool PropiedadVCard::Es(const char* nombreBuscado) const {
    return IgualSinCaso(nombre, nombreBuscado);
}

TarjetaVCard TarjetaVCard::Leer(const QByteArray& bytes) {
    TarjetaVCard tarjeta;
    auto& ps = tarjeta.propiedades_;
    QByteArray logica;
    auto cerrar = [&] {
        if (ps.empty()) return;
        Partir(ps.back(), logica);
        logica.clear();
    };
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        // Each physical line keeps its '\n'. The last line may have no break and runs to the end
        // of the bytes.
        qsizetype fin = bytes.indexOf('\n', inicio);
        fin = fin < 0 ? bytes.size() : fin + 1;
        const QByteArrayView linea = QByteArrayView(bytes).sliced(inicio, fin - inicio);
        const QByteArrayView contenido = SinSalto(linea);
        // A line starting with a space or tab continues the previous property only when there is
        // one. Its first character is dropped from the logical line, while `original` keeps the
        // raw bytes.
        const bool continuacion =
            !ps.empty() && !contenido.isEmpty() && (contenido[0] == ' ' || contenido[0] == '\t');
        if (continuacion) {
            ps.back().original += linea;
            logica += contenido.sliced(1);
        } else {
            // The finished logical line is parsed into the previous property before the next one
            // starts. The call after the loop handles the last line.
            cerrar();
            PropiedadVCard p;
            p.original = linea.toByteArray();
            ps.push_back(std::move(p));
            logica = contenido.toByteArray();
        }
        inicio = fin;
    }
    cerrar();

    // Blank lines around the card are no fault; anything else outside it is.
    qsizetype primera = -1, ultima = -1;
    for (qsizetype i = 0; i < qsizetype(ps.size()); ++i) {
        const PropiedadVCard& p = ps[std::size_t(i)];
        // Lines with no name and a blank value do not count as the first or last line.
        if (p.nombre.isEmpty() && p.valor.trimmed().isEmpty()) continue;
        if (primera < 0) primera = i;
        ultima = i;
    }
    auto es = [&ps](qsizetype i, const char* nombre) {
        return i >= 0 && ps[std::size_t(i)].Es(nombre) &&
               IgualSinCaso(ps[std::size_t(i)].valor.trimmed(), "VCARD");
    };
    // When every line is blank, primera stays -1 and `es` fails, which gives the BEGIN error.
    if (!es(primera, "BEGIN"))
        tarjeta.error_ = QStringLiteral("La tarjeta no empieza por BEGIN:VCARD.");
    else if (!es(ultima, "END"))
        tarjeta.error_ = QStringLiteral("La tarjeta no termina en END:VCARD.");
    else
        for (qsizetype i = primera + 1; i < ultima; ++i)
            if (es(i, "BEGIN") || es(i, "END")) {
                // A BEGIN or END:VCARD between the first and last lines means nested or joined
                // cards.
                tarjeta.error_ = QStringLiteral("El recurso contiene más de una tarjeta.");
                break;
            }
    return tarjeta;
}

QByteArray TarjetaVCard::version() const {
    const int i = Buscar(propiedades_, "VERSION");
    // The first VERSION, trimmed, with escapes left in place.
    return i < 0 ? QByteArray() : propiedades_[std::size_t(i)].valor.trimmed();
}

QString TarjetaVCard::uid() const {
    const int i = Buscar(propiedades_, "UID");
    return i < 0 ? QString() : SinEscapes(propiedades_[std::size_t(i)].valor).trimmed();
}

QByteArray TarjetaVCard::Serializar() const {
    QByteArray salida;
    // Only a capacity hint: each rewritten property is given 80 extra bytes for its name,
    // parameters and folds.
    qsizetype tamanho = 0;
    for (const PropiedadVCard& p : propiedades_)
        tamanho += p.original.isEmpty() ? p.valor.size() + 80 : p.original.size();
    salida.reserve(tamanho);
    for (const PropiedadVCard& p : propiedades_) {
        if (!p.original.isEmpty()) {
            salida += p.original;
            continue;
        }
        // The line before may be the input's last, without a line break.
        if (!salida.isEmpty() && !salida.endsWith('\n')) salida += kCrlf;
        // `grupo` already holds its dot and `parametros` its leading ';', so plain concatenation
        // rebuilds the line.
        LineaPlegadaUtf8(salida, p.grupo + p.nombre + p.parametros + ':' + p.valor);
    }
    return salida;
}

int IndiceEmailPropio(const TarjetaVCard& tarjeta) {
    const auto& ps = tarjeta.propiedades();
    int elegido = -1;
    int preferencia = 0;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const PropiedadVCard& p = ps[i];
        if (!p.Es("EMAIL") || !SinEscapes(p.valor).contains(QLatin1Char('@'))) continue;
        const int pref = Preferencia(p);
        // The first EMAIL with an '@' is taken, and only a later one with a stronger mark replaces
        // it. With a@x unmarked, b@x at PREF=2 and c@x at TYPE=PREF, c@x wins. Equal marks keep
        // the earlier one.
        if (elegido < 0 || (pref > 0 && (preferencia == 0 || pref < preferencia))) {
            elegido = int(i);
            preferencia = pref;
        }
    }
    return elegido;
}

std::optional<Contacto> ContactoDeTarjeta(const TarjetaVCard& tarjeta, QString* motivo) {
    auto rechazar = [motivo](const QString& texto) -> std::optional<Contacto> {
        if (motivo) *motivo = texto;
        return std::nullopt;
    };
    // An invalid card is rejected with Leer's own reason.
    if (!tarjeta.valida()) return rechazar(tarjeta.error());
    const auto& ps = tarjeta.propiedades();
    Contacto c;
    c.nombre = NombreDe(tarjeta);
    if (c.nombre.isEmpty()) return rechazar(QStringLiteral("La tarjeta no tiene nombre (FN ni N)."));
    const int bday = Buscar(ps, "BDAY");
    if (bday < 0) return rechazar(QStringLiteral("La tarjeta no tiene fecha de nacimiento (BDAY)."));
    // Only the first BDAY is read.
    const QString valor = SinEscapes(ps[std::size_t(bday)].valor).trimmed();
    const FechaLeida fecha = FechaVCard(valor);
    switch (fecha.estado) {
    case FechaLeida::Estado::Valida:
        break;
    case FechaLeida::Estado::SinAnho:
        // The quoted value is cut to 40 characters so the message stays short.
        return rechazar(QStringLiteral("La fecha de nacimiento «%1» no tiene año.").arg(valor.left(40)));
    case FechaLeida::Estado::Vacia:
        return rechazar(QStringLiteral("La fecha de nacimiento está vacía."));
    case FechaLeida::Estado::NoExiste:
    case FechaLeida::Estado::NoReconocida:
        return rechazar(
            QStringLiteral("La fecha de nacimiento «%1» no es una fecha completa.").arg(valor.left(40)));
    }
    // The agenda stores the date as dd/MM/yyyy.
    c.fechaNac = fecha.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    const int email = IndiceEmailPropio(tarjeta);
    // With no usable EMAIL the contact gets kNinguno, which AplicarContacto later treats as having
    // no address.
    c.email = email < 0 ? kNinguno : SinEscapes(ps[std::size_t(email)].valor).trimmed();
    // The agenda is stored in Windows-1252, one line per value: what it cannot hold would come
    // back as "?" or break the file, and then be written to the server as that.
    if (HayControl(c.nombre)) return rechazar(QStringLiteral("El nombre tiene caracteres de control."));
    if (HayControl(c.email))
        return rechazar(QStringLiteral("El correo electrónico tiene caracteres de control."));
    // Any character the agenda's encoding cannot hold rejects the card. At most 20 of them are
    // quoted.
    for (const QString* texto : {&c.nombre, &c.email}) {
        const QString fuera = CaracteresNoRepresentables(*texto);
        if (!fuera.isEmpty())
            return rechazar(QStringLiteral("La tarjeta tiene caracteres que la agenda no puede guardar: %1")
                                .arg(fuera.left(20)));
    }
    // A missing or malformed saint's day does not reject the card. The contact keeps
    // kSinOnomastica.
    c.onomastica = kSinOnomastica;
    const int santo = Buscar(ps, "X-QUENDAL-ONOMASTICA");
    if (santo >= 0) {
        const QString texto = SinEscapes(ps[std::size_t(santo)].valor).trimmed();
        if (OnomasticaValida(texto)) c.onomastica = texto;
    }
    // The reason is cleared on success, so a reused string carries no stale text.
    if (motivo) motivo->clear();
    return c;
}

void AplicarContacto(TarjetaVCard& tarjeta, const Contacto& contacto) {
    auto& ps = tarjeta.propiedades();
    // A card without VERSION is written in the 3.0 forms.
    const bool version4 = tarjeta.version().startsWith('4');

    const QString nombre = NombreLimpio(contacto.nombre);
    // The new name is compared with what the card reads as now, so an unchanged name leaves FN and
    // N byte for byte. An empty name never clears them. FN and N are set together so that NombreDe
    // gives the same name whichever it reads.
    if (!nombre.isEmpty() && nombre != NombreDe(tarjeta)) {
        const int fn = Buscar(ps, "FN");
        if (fn >= 0)
            FijarValor(ps[std::size_t(fn)], TextoVCard(nombre));
        else
            Insertar(ps, Nueva("FN", "", TextoVCard(nombre)));
        const int n = Buscar(ps, "N");
        if (n >= 0)
            FijarValor(ps[std::size_t(n)], NombreEstructuradoVCard(nombre));
        else
            Insertar(ps, Nueva("N", "", NombreEstructuradoVCard(nombre)));
    }

    // A date that FechaNacimiento cannot read leaves BDAY as it is.
    if (const std::optional<QDate> fecha = FechaNacimiento(contacto.fechaNac)) {
        const int bday = Buscar(ps, "BDAY");
        if (bday < 0) {
            Insertar(ps, Nueva("BDAY", "", FechaBday(*fecha, version4)));
        } else {
            PropiedadVCard& p = ps[std::size_t(bday)];
            const FechaLeida leida = FechaVCard(SinEscapes(p.valor).trimmed());
            // Dates are compared by day, not by text, so "1985-04-15" and "19850415" for the same
            // day are left as written.
            if (leida.estado != FechaLeida::Estado::Valida || leida.fecha != *fecha) {
                // VALUE=text or a calendar scale would no longer describe the new value.
                p.parametros.clear();
                FijarValor(p, FechaBday(*fecha, version4));
            }
        }
    }

    const QString email = contacto.email.trimmed();
    const bool conEmail =
        email.contains(QLatin1Char('@')) && email.compare(kNinguno, Qt::CaseInsensitive) != 0;
    // The owned address is found after the name and date edits. Those insert before END, but the
    // index is taken from the current list.
    const int propio = IndiceEmailPropio(tarjeta);
    if (!conEmail) {
        // Only the owned EMAIL is erased; every other EMAIL stays. An address without '@', or one
        // equal to kNinguno, counts as none.
        if (propio >= 0) ps.erase(ps.begin() + propio);
    } else if (propio < 0) {
        // 3.0 cards get TYPE=INTERNET on a new EMAIL, and 4.0 cards get no parameter.
        Insertar(ps, Nueva("EMAIL", version4 ? "" : ";TYPE=INTERNET", TextoVCard(email)));
    } else if (SinEscapes(ps[std::size_t(propio)].valor).trimmed() != email) {
        FijarValor(ps[std::size_t(propio)], TextoVCard(email));
    }

    const QString santo = contacto.onomastica.trimmed();
    const bool conSanto = OnomasticaValida(santo);
    // Only the first X-QUENDAL-ONOMASTICA is edited or removed.
    const int actual = Buscar(ps, "X-QUENDAL-ONOMASTICA");
    if (!conSanto) {
        // Any text that is not a valid "dd - Mes", not just the empty marker, removes the
        // property.
        if (actual >= 0) ps.erase(ps.begin() + actual);
    } else if (actual < 0) {
        Insertar(ps, Nueva("X-QUENDAL-ONOMASTICA", "", TextoVCard(santo)));
    } else if (SinEscapes(ps[std::size_t(actual)].valor).trimmed() != santo) {
        FijarValor(ps[std::size_t(actual)], TextoVCard(santo));
    }
}

TarjetaVCard TarjetaNueva(const Contacto& contacto) {
    // An empty Contacto goes first as row 0, with the contact after it. The exported bytes are
    // parsed by Leer, so every property of the new card keeps its `original` lines like one read
    // from the server.
    return TarjetaVCard::Leer(ExportarVCard({Contacto{}, contacto}));
}
