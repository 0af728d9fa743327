#include "core/AgendaCompartida.h"

#include "core/ArchivosDatos.h"
#include "core/Mensajes.h"
#include "core/OrdenNombres.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// Names are told apart as everywhere in the product: without regard to case or surrounding blanks.
QString ClaveNombre(const QString& nombre) { return nombre.trimmed().toUpper(); }

// One row as a whole, to count equal rows.
QString ClaveFila(const Contacto& c) {
    const QChar separador(0x1F);
    return c.nombre + separador + c.fechaNac + separador + c.onomastica + separador + c.email;
}

std::shared_ptr<const VersionAgenda> Version(HuellaArchivo huella, const std::vector<Contacto>& filas,
                                             const QString& predeterminado) {
    auto version = std::make_shared<VersionAgenda>();
    version->huella = std::move(huella);
    version->filas = filas;
    version->predeterminado = predeterminado;
    return version;
}

} // namespace

QString RutaCerrojoAgenda(const QString& rutaAgenda) {
    const QFileInfo agenda(rutaAgenda);
    return QDir(agenda.absolutePath()).filePath(QStringLiteral(".") + agenda.fileName() + QStringLiteral(".bloqueo"));
}

QString RutaCerrojoOrlenta(const QString& carpeta) {
    return QDir(carpeta).filePath(QStringLiteral(".Orlenta.bloqueo"));
}

bool OrlentaAbiertoEn(const QString& carpeta) { return FileLock::busy(RutaCerrojoOrlenta(carpeta)); }

CerrojoAgenda::CerrojoAgenda(const QString& rutaAgenda, int esperaMs)
    : ruta_(rutaAgenda), cerrojo_(RutaCerrojoAgenda(rutaAgenda), esperaMs) {}

QString CerrojoAgenda::motivo() const {
    if (tomado()) return {};
    return QStringLiteral("La agenda «%1» está en uso por otro programa de Quendal (una importación o una copia "
                          "que se está restaurando).\rEspere a que termine y vuelva a intentarlo.")
        .arg(QDir::toNativeSeparators(ruta_));
}

HuellaArchivo HuellaDe(const QString& ruta) {
    HuellaArchivo huella;
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return huella;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return huella;
    }
    huella.existe = true;
    huella.tamanho = st.st_size;
    huella.modificado = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    QCryptographicHash resumen(QCryptographicHash::Sha256);
    char bloque[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        resumen.addData(QByteArrayView(bloque, n));
    }
    ::close(fd);
    huella.resumen = resumen.result();
    return huella;
}

bool CargarAgendaCompartida(EstadoAgenda& estado, const QString& ruta, int buffer) {
    const CerrojoAgenda cerrojo(ruta);
    // Dropped first: the rows are read over their old strings, which must not be shared then.
    estado.leida.reset();
    LecturaAgenda lectura;
    lectura.filas = std::move(estado.filas);
    LeerArchivoAgenda(ruta, buffer, lectura);
    estado.filas = std::move(lectura.filas);
    estado.predeterminado = lectura.predeterminado;
    estado.leida = Version(HuellaDe(ruta), estado.filas, estado.predeterminado);
    return cerrojo.tomado();
}

std::vector<Contacto> UnirCambios(const std::vector<Contacto>& base, const std::vector<Contacto>& mias,
                                  const std::vector<Contacto>& suyas) {
    // What changed from base to mine, row by row as wholes: a changed row is the old one removed
    // and the new one added.
    QHash<QString, int> enBase;
    for (std::size_t i = 1; i < base.size(); ++i) ++enBase[ClaveFila(base[i])];
    std::vector<const Contacto*> anhadidas;
    for (std::size_t i = 1; i < mias.size(); ++i) {
        auto it = enBase.find(ClaveFila(mias[i]));
        if (it != enBase.end() && it.value() > 0) --it.value();
        else anhadidas.push_back(&mias[i]);
    }
    QHash<QString, int>& quitadas = enBase; // what is left of base is what went
    QSet<QString> nombresAnhadidos;
    for (const Contacto* c : anhadidas) nombresAnhadidos.insert(ClaveNombre(c->nombre));
    QHash<QString, int> quitadasPorNombre;
    for (auto it = quitadas.cbegin(); it != quitadas.cend(); ++it)
        if (it.value() > 0) quitadasPorNombre[ClaveNombre(it.key().section(QChar(0x1F), 0, 0))] += it.value();

    std::vector<Contacto> resultado;
    resultado.reserve(suyas.size() + anhadidas.size());
    resultado.emplace_back();
    // First the removed rows that theirs still holds as they were.
    std::vector<const Contacto*> sinQuitar;
    for (std::size_t i = 1; i < suyas.size(); ++i) {
        auto it = quitadas.find(ClaveFila(suyas[i]));
        if (it != quitadas.end() && it.value() > 0) {
            --it.value();
            --quitadasPorNombre[ClaveNombre(suyas[i].nombre)];
            continue;
        }
        sinQuitar.push_back(&suyas[i]);
    }
    QHash<QString, std::size_t> posicion; // name -> row of the result
    // Then a removed row the other program changed meanwhile, found by its name, unless one of
    // mine takes that name anyway (it is put over it below).
    for (const Contacto* c : sinQuitar) {
        const QString nombre = ClaveNombre(c->nombre);
        auto quitar = quitadasPorNombre.find(nombre);
        if (quitar != quitadasPorNombre.end() && quitar.value() > 0 && !nombresAnhadidos.contains(nombre)) {
            --quitar.value();
            continue;
        }
        if (!posicion.contains(nombre)) posicion.insert(nombre, resultado.size());
        resultado.push_back(*c);
    }
    for (const Contacto* c : anhadidas) {
        const QString nombre = ClaveNombre(c->nombre);
        if (auto it = posicion.find(nombre); it != posicion.end()) {
            resultado[it.value()] = *c;
        } else {
            posicion.insert(nombre, resultado.size());
            resultado.push_back(*c);
        }
    }
    OrdenarPorNombre(resultado);
    return resultado;
}

GuardadoAgenda GuardarAgendaCompartida(EstadoAgenda& estado, const QString& ruta, int buffer, FormaGuardado forma,
                                       int esperaMs) {
    GuardadoAgenda guardado;
    const CerrojoAgenda cerrojo(ruta, esperaMs);
    if (!cerrojo.tomado()) {
        guardado.escritura = {false, cerrojo.motivo()};
        return guardado;
    }
    if (estado.leida) {
        const HuellaArchivo ahora = HuellaDe(ruta);
        // A file gone since (moved away by the user) gets the whole table again, as before.
        if (ahora.existe && !(ahora == estado.leida->huella)) {
            const LecturaAgenda suya = LeerArchivoAgenda(ruta, buffer);
            if (suya.existe) {
                std::vector<Contacto> unidas = UnirCambios(estado.leida->filas, estado.filas, suya.filas);
                if (int(unidas.size()) - 1 > kMaxContactos) {
                    guardado.escritura = {
                        false, QStringLiteral("Otro programa ha añadido contactos a la agenda y, con los suyos, "
                                              "pasaría de %1 contactos, el máximo que admite.")
                                   .arg(kMaxContactos)};
                    return guardado;
                }
                const QString predeterminado = estado.predeterminado != estado.leida->predeterminado
                                                   ? estado.predeterminado
                                                   : suya.predeterminado;
                // From here on the newer file is the version this table comes from: should the
                // write fail, the next try carries only this program's changes into it again.
                estado.leida = Version(ahora, suya.filas, suya.predeterminado);
                estado.filas = std::move(unidas);
                estado.predeterminado = predeterminado;
                guardado.unida = true;
            }
        }
    }
    guardado.escritura = forma == FormaGuardado::Actualizar ? GuardarAgenda(estado, ruta, buffer)
                                                             : ReescribirAgenda(estado, ruta, buffer);
    if (guardado.escritura) estado.leida = Version(HuellaDe(ruta), estado.filas, estado.predeterminado);
    return guardado;
}

PeticionMensaje AvisoAgendaUnida(int total) {
    return MensajeAviso(
        QStringLiteral("Otro programa de Quendal ha cambiado la agenda mientras estaba abierta\r"
                       "(por ejemplo, una importación con Migrelo).\r\r"
                       "Sus cambios se han guardado junto con los del otro programa:\r"
                       "la agenda tiene ahora %1 contactos.")
            .arg(total),
        QStringLiteral("Agenda actualizada"));
}

ResultadoOperacion RestaurarAgenda(const QString& origen, const QString& rutaAgenda) {
    const ArchivoLeido copia = LeerArchivoDatos(origen);
    if (copia.estado == ArchivoLeido::Estado::NoExiste) return {false, MotivoFallo(origen, ENOENT)};
    if (!copia.leido()) return {false, copia.motivo};
    const CerrojoAgenda cerrojo(rutaAgenda);
    if (!cerrojo.tomado()) return {false, cerrojo.motivo()};
    // An agenda that exists keeps its own permissions (the writer's rule); a new one gets no
    // permission the backup lacks.
    const bool nueva = !PermisosDe(rutaAgenda);
    return writeFileAtomically(rutaAgenda, copia.bytes, std::nullopt,
                               nueva ? PermisosDe(origen) : std::nullopt);
}
