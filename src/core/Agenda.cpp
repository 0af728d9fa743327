#include "core/Agenda.h"

#include "core/Cp1252.h"
#include "core/Fechas.h"
#include "core/Perfil.h"
#include "core/ProfileFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace {

const QString kDatos = QStringLiteral("Datos");
const QString kTotal = QStringLiteral("Total");
const QString kPredeterminado = QStringLiteral("Predeterminado");

// How a column's repeated values are found on reading, to share one string (ValoresRepetidos):
// Todos, every value is remembered (dates, saint's days: many repeats); Pocos, a few recent values
// only (e-mails: nearly all differ, but "Ninguno" comes back again and again), which is cheaper;
// Ninguno, no value is looked up (names, one a person).
// Fechas and Santos: as Todos, for birth dates and saint's days: one written in the usual form
// (dd/mm/yyyy, "dd - Mes") is one of a fixed set of texts kept once for the whole process
// (FechaFija, SantoFijo), found by its day and month (and year), without a look-up by its bytes.
enum class Repetidos { Ninguno, Pocos, Todos, Fechas, Santos };

struct Columna {
    const char* seccion;
    const char* prefijo;
    QString Contacto::*campo;
    Repetidos repetidos;
};
// The keys in the order the file has always held them: Datos, Nombres, FNac, FOno, Email.
constexpr Columna kColumnas[] = {
    {"Nombres", "N", &Contacto::nombre, Repetidos::Ninguno},
    {"FNac", "FN", &Contacto::fechaNac, Repetidos::Fechas},
    {"FOno", "FO", &Contacto::onomastica, Repetidos::Santos},
    {"Email", "E", &Contacto::email, Repetidos::Pocos},
};

// Total, the default person when given, and every row's four keys, set in the file's text as
// one key after the other would set them, composed in one pass. Values go straight from each
// row into the new file's bytes.
QByteArray textoConFilas(const ProfileFile& archivo, const std::vector<Contacto>& filas,
                         const QString* predeterminado, int buffer) {
    const int total = int(filas.size()) - 1;
    const QByteArray textoTotal = QByteArray::number(total);
    const QByteArray textoPredeterminado =
        predeterminado ? Cp1252::codificar(predeterminado->left(buffer)) : QByteArray();
    std::vector<ProfileFile::Entries> entradas(1 + std::size(kColumnas));
    entradas[0].section = "Datos";
    entradas[0].keys.emplace_back("Total", textoTotal);
    if (predeterminado) entradas[0].keys.emplace_back("Predeterminado", textoPredeterminado);
    for (std::size_t c = 0; c < std::size(kColumnas); ++c) {
        const Columna& columna = kColumnas[c];
        ProfileFile::Entries& entrada = entradas[c + 1];
        entrada.section = columna.seccion;
        entrada.prefix = columna.prefijo;
        entrada.count = qMax(total, 0);
        entrada.valueBytes = qsizetype(entrada.count) * 24; // a guess; the buffer grows if short
        // Row n's value, without a call per value: the field of row 0 and the rows' spacing.
        if (!filas.empty()) entrada.texts = reinterpret_cast<const char*>(&(filas.front().*columna.campo));
        entrada.textStride = qsizetype(sizeof(Contacto));
        entrada.textLimit = buffer;
    }
    return archivo.toBytesWith(entradas);
}

ResultadoOperacion escribirFilas(const QString& ruta, const std::vector<Contacto>& filas, const QString* predeterminado,
                          int buffer) {
    // The old file is read again: every other line in it (another program's keys, comments,
    // rows above the count) must stay as it is now on disk.
    const DocumentoPerfil doc(ruta, buffer);
    if (doc.archivo().readFailed()) return doc.guardar(); // refuses, with the reason
    return writeFileAtomically(ruta, textoConFilas(doc.archivo(), filas, predeterminado, buffer));
}

// A column's values as shared strings where they repeat: a saint's day is one of some 370, a
// birth date is shared by many in a full agenda, many e-mails are "Ninguno", and each repeat
// then costs no memory of its own. Dates and saint's days in their usual form, "------" and
// "Ninguno" are texts kept for the whole process (FechaFija, SantoFijo, the program's own
// constants); for other values a table finds, by its bytes, the row that already holds a value;
// it lives only while the column is read.
class ValoresRepetidos {
  public:
    ValoresRepetidos(std::vector<Contacto>& filas, const Columna& columna)
        : filas_(filas), campo_(columna.campo), activo_(columna.repetidos != Repetidos::Ninguno),
          pocos_(columna.repetidos == Repetidos::Pocos), fechas_(columna.repetidos == Repetidos::Fechas),
          santos_(columna.repetidos == Repetidos::Santos) {}

    void decodificar(int fila, QByteArrayView bytes) {
        QString& destino = filas_[std::size_t(fila)].*campo_;
        // A table read again over its old rows (a reload of the same file) finds most values
        // there already.
        if (!destino.isNull() && Cp1252::igual(destino, bytes)) return;
        // Long values hardly repeat; they are not worth looking up.
        if (!activo_ || bytes.size() > 40) {
            Cp1252::decodificarEn(bytes, destino);
            return;
        }
        if (fechas_ || santos_) {
            QString fijo = fechas_ ? FechaFija(bytes) : SantoFijo(bytes);
            if (!fijo.isNull()) {
                destino = std::move(fijo);
                return;
            }
            if (santos_ && bytes == "------") {
                destino = kSinOnomastica;
                return;
            }
        } else if (pocos_ && bytes == "Ninguno") {
            destino = kNinguno;
            return;
        }
        const std::uint32_t clave = dispersion(bytes);
        if (pocos_) {
            if (casillas_.empty()) casillas_.resize(64);
            Casilla& casilla = casillas_[clave & 63];
            if (casilla.fila != 0 && casilla.clave == clave) {
                const QString& otra = filas_[std::size_t(casilla.fila)].*campo_;
                if (Cp1252::igual(otra, bytes)) {
                    destino = otra;
                    return;
                }
            }
            Cp1252::decodificarEn(bytes, destino);
            casilla = {fila, clave};
            return;
        }
        if (2 * (usadas_ + 1) > casillas_.size()) crecer();
        const std::size_t mascara = casillas_.size() - 1;
        std::size_t i = clave & mascara;
        for (; casillas_[i].fila != 0; i = (i + 1) & mascara) {
            if (casillas_[i].clave != clave) continue;
            const QString& otra = filas_[std::size_t(casillas_[i].fila)].*campo_;
            if (Cp1252::igual(otra, bytes)) {
                destino = otra;
                return;
            }
        }
        Cp1252::decodificarEn(bytes, destino);
        casillas_[i] = {fila, clave};
        ++usadas_;
    }

    // The rows the table points to are gone (the table of rows was cut short).
    void olvidar() {
        casillas_ = {};
        usadas_ = 0;
    }

  private:
    struct Casilla {
        int fila = 0; // 0: empty (rows count from 1)
        std::uint32_t clave = 0;
    };
    void crecer() {
        std::vector<Casilla> viejas = std::exchange(casillas_, std::vector<Casilla>(qMax<std::size_t>(256, 2 * casillas_.size())));
        const std::size_t mascara = casillas_.size() - 1;
        for (const Casilla& c : viejas) {
            if (c.fila == 0) continue;
            std::size_t i = c.clave & mascara;
            while (casillas_[i].fila != 0) i = (i + 1) & mascara;
            casillas_[i] = c;
        }
    }
    // From the first and last eight bytes and the length: values are short, and this is cheap.
    static std::uint32_t dispersion(QByteArrayView bytes) {
        const qsizetype n = bytes.size();
        std::uint64_t a = 0, b = 0;
        if (n >= 8) {
            std::memcpy(&a, bytes.data(), 8);
            std::memcpy(&b, bytes.data() + n - 8, 8);
        } else {
            std::memcpy(&a, bytes.data(), std::size_t(n));
        }
        std::uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ std::uint64_t(n);
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return std::uint32_t(h ^ (h >> 32));
    }

    std::vector<Contacto>& filas_;
    QString Contacto::*campo_;
    bool activo_;
    bool pocos_;
    bool fechas_;
    bool santos_;
    std::vector<Casilla> casillas_;
    std::size_t usadas_ = 0;
};

} // namespace

struct ArchivoAgenda::Datos {
    Datos(const QString& ruta, int buffer) : doc(ruta, buffer), buffer(buffer) {}
    DocumentoPerfil doc;
    int buffer;
};

ArchivoAgenda::ArchivoAgenda(const QString& ruta, int buffer) : datos_(std::make_unique<Datos>(ruta, buffer)) {
    const QString textoTotal = datos_->doc.leer(kDatos, kTotal, QStringLiteral("0"));
    bool ok = false;
    const int valor = textoTotal.trimmed().toInt(&ok);
    if (ok && valor >= 0 && valor <= kMaxContactos) {
        total_ = valor;
        return;
    }
    // Which rows the file holds, from one pass over the names.
    std::vector<char> hay(std::size_t(kMaxContactos) + 2, 0);
    datos_->doc.archivo().readNumbered("Nombres", "N", kMaxContactos,
                                       [&](int n, QByteArrayView) { hay[std::size_t(n)] = 1; });
    total_ = TotalDeTexto(textoTotal, [&](int i) { return hay[std::size_t(i)] != 0; });
}

ArchivoAgenda::~ArchivoAgenda() = default;

bool ArchivoAgenda::existe() const { return datos_->doc.existe(); }

QString ArchivoAgenda::predeterminado() const { return datos_->doc.leer(kDatos, kPredeterminado, kNinguno); }

void ArchivoAgenda::leer(ColumnaAgenda columna, std::vector<Contacto>& filas) const {
    const Columna& c = kColumnas[std::size_t(columna)];
    const qsizetype largo = qsizetype(datos_->buffer) - 1;
    std::vector<char> leida(std::size_t(total_) + 1, 0);
    const std::lock_guard<std::mutex> cerrojo(CerrojoTextosFijos());
    ValoresRepetidos repetidos(filas, c);
    datos_->doc.archivo().readNumbered(c.seccion, c.prefijo, total_, [&](int n, QByteArrayView valor) {
        leida[std::size_t(n)] = 1;
        repetidos.decodificar(n, valor.first(qMin(valor.size(), largo)));
    });
    for (int i = 1; i <= total_; ++i)
        if (!leida[std::size_t(i)]) filas[std::size_t(i)].*c.campo = QString();
}

void ArchivoAgenda::recorrer(ColumnaAgenda columna, const std::function<void(int, QByteArrayView)>& valor) const {
    const Columna& c = kColumnas[std::size_t(columna)];
    const qsizetype largo = qsizetype(datos_->buffer) - 1;
    datos_->doc.archivo().readNumbered(c.seccion, c.prefijo, total_, [&](int n, QByteArrayView bytes) {
        valor(n, bytes.first(qMin(bytes.size(), largo)));
    });
}

int TotalDeTexto(const QString& texto, const std::function<bool(int)>& hayFila) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (ok && valor >= 0 && valor <= kMaxContactos) return valor;
    int filas = 0;
    while (filas < kMaxContactos && hayFila(filas + 1)) ++filas;
    return filas;
}

void LeerArchivoAgenda(const QString& ruta, int buffer, LecturaAgenda& lectura) {
    // Read piece by piece as the file passes, each value decoded straight into its row: the file
    // is never held whole, nor indexed (a full agenda's load leaves only its rows behind).
    // The count is known once [Datos] has passed, which is first in every file the programs
    // write; until then any row up to the largest count is taken, and the rows above the count
    // go at the end.
    const qsizetype largo = qsizetype(buffer) - 1;
    std::vector<Contacto>& filas = lectura.filas;
    if (filas.empty()) filas.resize(1);
    filas[0] = Contacto{};
    int limite = kMaxContactos;
    std::optional<QString> textoTotal, predeterminado;
    std::vector<quint8> leidas(filas.size(), 0); // one bit a column, row by row as filas grows
    ValoresRepetidos repetidos[] = {{filas, kColumnas[0]}, {filas, kColumnas[1]}, {filas, kColumnas[2]},
                                    {filas, kColumnas[3]}};
    static_assert(std::size(repetidos) == std::size(kColumnas));

    std::vector<ProfileFile::Wanted> buscadas;
    buscadas.push_back({"Datos", "Total", false, [&](int, QByteArrayView valor) {
        textoTotal = Cp1252::decodificar(valor.first(qMin(valor.size(), largo)));
        bool ok = false;
        const int total = textoTotal->trimmed().toInt(&ok);
        if (!ok || total < 0 || total > kMaxContactos) return;
        limite = total;
        filas.resize(std::size_t(total) + 1);
        leidas.resize(filas.size(), 0);
        for (ValoresRepetidos& r : repetidos) r.olvidar();
    }});
    buscadas.push_back({"Datos", "Predeterminado", false, [&](int, QByteArrayView valor) {
        predeterminado = Cp1252::decodificar(valor.first(qMin(valor.size(), largo)));
    }});
    for (std::size_t c = 0; c < std::size(kColumnas); ++c) {
        const Columna& columna = kColumnas[c];
        buscadas.push_back({columna.seccion, columna.prefijo, true, [&, c](int n, QByteArrayView valor) {
            if (n > limite) return;
            if (std::size_t(n) >= filas.size()) {
                filas.resize(qMin(qMax(std::size_t(n) + 1, 2 * filas.size()), std::size_t(kMaxContactos) + 1));
                leidas.resize(filas.size(), 0);
            }
            leidas[std::size_t(n)] |= quint8(1u << c);
            repetidos[c].decodificar(n, valor.first(qMin(valor.size(), largo)));
        }});
    }
    std::unique_lock<std::mutex> cerrojo(CerrojoTextosFijos());
    const ArchivoLeido leido = ProfileFile::readPieces(ruta, buscadas, kMaxContactos);
    cerrojo.unlock();

    lectura.existe = leido.leido();
    if (!lectura.existe) {
        // Nothing read counts: an unreadable file is an empty agenda, as a missing one is.
        filas.resize(1);
        lectura.predeterminado = kNinguno;
        return;
    }
    const int total = TotalDeTexto(textoTotal.value_or(QStringLiteral("0")), [&](int i) {
        return std::size_t(i) < leidas.size() && (leidas[std::size_t(i)] & 1u) != 0;
    });
    filas.resize(std::size_t(total) + 1);
    leidas.resize(filas.size(), 0);
    // A row's old strings (a table read again) that its key no longer gives are emptied.
    for (int i = 1; i <= total; ++i)
        for (std::size_t c = 0; c < std::size(kColumnas); ++c)
            if (!(leidas[std::size_t(i)] & (1u << c))) filas[std::size_t(i)].*kColumnas[c].campo = QString();
    lectura.predeterminado = predeterminado.value_or(kNinguno);
}

LecturaAgenda LeerArchivoAgenda(const QString& ruta, int buffer) {
    LecturaAgenda lectura;
    LeerArchivoAgenda(ruta, buffer, lectura);
    return lectura;
}

void CargarAgenda(EstadoAgenda& estado, const QString& ruta, int buffer) {
    LecturaAgenda lectura;
    lectura.filas = std::move(estado.filas);
    LeerArchivoAgenda(ruta, buffer, lectura);
    estado.filas = std::move(lectura.filas);
}

ResultadoOperacion GuardarAgenda(const EstadoAgenda& estado, const QString& ruta, int buffer) {
    return escribirFilas(ruta, estado.filas, &estado.predeterminado, buffer);
}

ResultadoOperacion ReescribirAgenda(const EstadoAgenda& estado, const QString& ruta, int buffer) {
    // A fresh file holds nothing but these keys, each once, section by section: it is composed
    // line by line, the bytes a document would write, without reading the old file (a full
    // agenda is rewritten after every delete).
    const int total = estado.total();
    qsizetype largo = 64;
    for (int i = 1; i <= total; ++i) {
        const Contacto& c = estado.fila(i);
        largo += c.nombre.size() + c.fechaNac.size() + c.onomastica.size() + c.email.size() + 4 * 12;
    }
    QByteArray texto;
    texto.reserve(largo);
    const auto linea = [&](QByteArrayView clave, int numero, const QString& valor) {
        texto += clave;
        if (numero > 0) {
            char cifras[16];
            texto.append(cifras, std::snprintf(cifras, sizeof cifras, "%d", numero));
        }
        texto += '=';
        const qsizetype inicio = texto.size();
        Cp1252::codificarEn(QStringView(valor).left(buffer), texto);
        // A value cannot span lines (see ProfileFile::keyLine).
        char* bytes = texto.data();
        for (qsizetype i = inicio; i < texto.size(); ++i)
            if (bytes[i] == '\r' || bytes[i] == '\n') bytes[i] = ' ';
        texto += "\r\n";
    };
    texto += "[Datos]\r\n";
    linea("Total", 0, QString::number(total));
    linea("Predeterminado", 0, estado.predeterminado);
    if (total > 0) {
        for (const Columna& columna : kColumnas) {
            texto += '[';
            texto += columna.seccion;
            texto += "]\r\n";
            for (int i = 1; i <= total; ++i) linea(columna.prefijo, i, estado.fila(i).*columna.campo);
        }
    }
    return writeFileAtomically(ruta, texto);
}

ResultadoOperacion EscribirFilasAgenda(const std::vector<Contacto>& filas, const QString& ruta, int buffer) {
    return escribirFilas(ruta, filas, nullptr, buffer);
}

namespace {

// Whether nombre.toUpper() == mayusculas, without building the upper-cased copy. Letters of
// Latin-1 change case one to one; any other character (ß becomes "SS", ÿ and µ leave Latin-1,
// other scripts) takes Qt's own way.
bool IgualEnMayusculas(const QString& nombre, const QString& mayusculas) {
    const qsizetype largo = nombre.size();
    for (qsizetype i = 0; i < largo; ++i) {
        const char16_t c = nombre[i].unicode();
        char16_t mayuscula;
        if (c < 0x80) mayuscula = (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) mayuscula = char16_t(c - 0x20);
        else if (c <= 0xDE && c != 0xB5) mayuscula = c;
        else return nombre.toUpper() == mayusculas;
        // Every character before this one kept its place, so this one decides.
        if (i >= mayusculas.size() || mayusculas[i].unicode() != mayuscula) return false;
    }
    return largo == mayusculas.size();
}

} // namespace

int FilaPredeterminada(const EstadoAgenda& estado, const QString& nombre) {
    const QString buscado = nombre.toUpper();
    for (int i = 1; i <= estado.total(); ++i)
        if (IgualEnMayusculas(estado.fila(i).nombre, buscado)) return i;
    return 0;
}
