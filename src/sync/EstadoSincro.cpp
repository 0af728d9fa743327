/*
 * Keeps the sync state in a line-based text file and answers look-ups on it by agenda name key.
 * Escribir sorts the entries by key, refuses any entry that Leer would reject, escapes each text
 * field with Escapar and hands the bytes to writeFileAtomically. Leer checks the header, the
 * closing count and every line, undoing each field with Desescapar. Any failure in Leer clears
 * every entry at once rather than keeping those read so far. HuellaContacto and EsHuella agree on
 * the digest form: 64 lowercase hex digits.
 */
#include "sync/EstadoSincro.h"

#include "core/AtomicWrite.h"
#include "core/OrdenNombres.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace {

const QByteArray kCabecera = QByteArrayLiteral("QUENDAL-SINCRO 1");
const QByteArray kFin = QByteArrayLiteral("FIN ");
// A state larger than this is not one this program wrote: a full agenda with long addresses
// stays far below it.
constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;

// Works on the UTF-8 bytes; bytes of multi-byte characters are all 0x80 or above, so they never
// match a case. The output holds no tab or line break, so splitting on them in Leer is
// unambiguous: "a<tab>b" becomes the four bytes a, backslash, t, b.
void Escapar(const QString& texto, QByteArray& destino) {
    for (const char c : texto.toUtf8()) {
        switch (c) {
        case '\\':
            destino += "\\\\";
            break;
        case '\t':
            destino += "\\t";
            break;
        case '\n':
            destino += "\\n";
            break;
        case '\r':
            destino += "\\r";
            break;
        default:
            destino += c;
        }
    }
}

// Reverses Escapar byte by byte, then decodes the whole field as UTF-8. An escape other than the
// four known ones, such as a backslash followed by x, returns false.
bool Desescapar(QByteArrayView campo, QString& texto) {
    QByteArray bytes;
    bytes.reserve(campo.size());
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const char c = campo[i];
        if (c != '\\') {
            bytes += c;
            continue;
        }
        // The backslash was the field's last byte, as in "abc\", which Escapar never produces.
        if (++i == campo.size()) return false;
        switch (campo[i]) {
        case '\\':
            bytes += '\\';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        default:
            return false;
        }
    }
    // A field that is not valid UTF-8 was not written by us.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    texto = utf8(bytes);
    return !utf8.hasError();
}

// Only lowercase digits pass, matching what toHex gives; 64 hex digits are the 32 bytes of a
// SHA-256 digest.
bool EsHuella(QByteArrayView campo) {
    if (campo.size() != 64) return false;
    for (const char c : campo)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace

QByteArray HuellaContacto(const Contacto& contacto) {
    // The fields are joined by a character none of them can hold, so that moving text from one
    // field to the next changes the digest.
    QByteArray texto;
    for (const QString* campo :
         {&contacto.nombre, &contacto.fechaNac, &contacto.onomastica, &contacto.email}) {
        texto += campo->toUtf8();
        texto += '\0';
    }
    return QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex();
}

void EstadoSincro::poner(const EntradaSincro& entrada) {
    // A second entry with the same key replaces the first.
    entradas_.insert(ClaveNombreAgenda(entrada.nombre), entrada);
}

const EntradaSincro* EstadoSincro::buscar(const QString& nombre) const {
    const auto it = entradas_.constFind(ClaveNombreAgenda(nombre));
    // The pointer is into the hash itself, so a later poner may leave it dangling.
    return it == entradas_.cend() ? nullptr : &it.value();
}

EstadoSincro EstadoSincro::Leer(const QString& ruta) {
    EstadoSincro estado;
    // Clears what was read so far, so a damaged file never yields a partial state.
    const auto perdido = [&estado, &ruta](Lectura lectura, const QString& porque) {
        estado.entradas_.clear();
        estado.lectura_ = lectura;
        estado.motivo_ = porque.arg(ruta);
        return estado;
    };
    const QString kDanado = QStringLiteral("El estado de la última sincronización (%1) está dañado: ");

    QFile archivo(ruta);
    if (!archivo.exists())
        return perdido(Lectura::NoExiste,
                       QStringLiteral("No hay estado de una sincronización anterior (%1)."));
    if (!archivo.open(QIODevice::ReadOnly))
        return perdido(Lectura::Danado,
                       QStringLiteral("No se puede leer el estado de la última sincronización (%1): ") +
                           archivo.errorString() + QLatin1Char('.'));
    if (archivo.size() > kMaxBytes)
        return perdido(Lectura::Danado, kDanado + QStringLiteral("es demasiado grande."));
    const QByteArray datos = archivo.readAll();

    // chopped(1) drops the final newline so split gives no trailing empty line: "QUENDAL-SINCRO
    // 1\nFIN 0\n" gives two lines, and a count of 0 equals 2 − 2.
    if (!datos.endsWith('\n')) return perdido(Lectura::Danado, kDanado + QStringLiteral("está incompleto."));
    const QList<QByteArray> lineas = datos.chopped(1).split('\n');
    if (lineas.isEmpty() || lineas.front() != kCabecera)
        return perdido(Lectura::Danado, kDanado + QStringLiteral("no es un archivo de estado."));
    if (lineas.size() < 2 || !lineas.back().startsWith(kFin))
        return perdido(Lectura::Danado, kDanado + QStringLiteral("está incompleto."));
    bool numero = false;
    // toLongLong fails on anything but a number, so "FIN 3x" reads as incomplete.
    const qsizetype cuenta = lineas.back().mid(kFin.size()).toLongLong(&numero);
    if (!numero || cuenta != lineas.size() - 2)
        return perdido(Lectura::Danado, kDanado + QStringLiteral("está incompleto."));

    QSet<QString> hrefs;
    hrefs.reserve(cuenta);
    estado.entradas_.reserve(cuenta);
    // Covers only the lines between the header and the closing line; n + 1 is the line's number in
    // the file.
    for (qsizetype n = 1; n + 1 < lineas.size(); ++n) {
        const QList<QByteArray> campos = lineas[n].split('\t');
        const QString enLinea = QStringLiteral(" (línea %1).").arg(n + 1);
        EntradaSincro entrada;
        // The tag plus five fields. Etag and uid may be empty, but name and href may not.
        if (campos.size() != 6 || campos[0] != "C" || !Desescapar(campos[1], entrada.nombre) ||
            !Desescapar(campos[2], entrada.href) || !Desescapar(campos[3], entrada.etag) ||
            !Desescapar(campos[4], entrada.uid) || !EsHuella(campos[5]) || entrada.nombre.isEmpty() ||
            entrada.href.isEmpty())
            return perdido(Lectura::Danado, kDanado + QStringLiteral("una línea no se entiende") + enLinea);
        entrada.huella = campos[5];
        const QString clave = ClaveNombreAgenda(entrada.nombre);
        // Both names and hrefs must be unique; one repeat voids the whole file.
        if (estado.entradas_.contains(clave) || hrefs.contains(entrada.href))
            return perdido(Lectura::Danado,
                           kDanado + QStringLiteral("un contacto aparece dos veces") + enLinea);
        hrefs.insert(entrada.href);
        estado.entradas_.insert(clave, std::move(entrada));
    }
    return estado;
}

ResultadoOperacion EstadoSincro::Escribir(const QString& ruta) const {
    // QHash order is not fixed, so sorting the keys makes the same state give the same bytes.
    QStringList claves = entradas_.keys();
    claves.sort();
    QByteArray texto = kCabecera + '\n';
    texto.reserve(entradas_.size() * 200);
    for (const QString& clave : claves) {
        const EntradaSincro& entrada = entradas_[clave];
        // The same checks Leer applies, so a written file always reads back.
        if (entrada.nombre.isEmpty() || entrada.href.isEmpty() || !EsHuella(entrada.huella)) {
            ResultadoOperacion r;
            r.Fallar(QStringLiteral("No se puede guardar el estado de la sincronización en «%1»: "
                                    "el contacto «%2» no tiene sus datos completos.")
                         .arg(ruta, entrada.nombre));
            return r;
        }
        texto += "C\t";
        for (const QString* campo : {&entrada.nombre, &entrada.href, &entrada.etag, &entrada.uid}) {
            Escapar(*campo, texto);
            texto += '\t';
        }
        // Written without escaping, since EsHuella has confirmed it holds only hex digits.
        texto += entrada.huella;
        texto += '\n';
    }
    // Equals the number of C lines, because any refused entry returned before this point.
    texto += kFin + QByteArray::number(entradas_.size()) + '\n';
    return writeFileAtomically(ruta, texto);
}
