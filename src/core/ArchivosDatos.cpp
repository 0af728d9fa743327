#include "core/ArchivosDatos.h"

#include "core/Agenda.h"
#include "core/Perfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(kTamanhoMaximoDatos >= qint64(kMaxContactos) * 4 * (kBufferOrlenta + 16),
              "the cap must hold a full agenda of full-buffer values");

namespace {

QString Entre(const QString& ruta) {
    return QStringLiteral("«%1»").arg(QDir::toNativeSeparators(ruta));
}

QString QueEs(mode_t modo) {
    if (S_ISDIR(modo)) return QStringLiteral("una carpeta");
    if (S_ISFIFO(modo)) return QStringLiteral("una tubería (FIFO)");
    if (S_ISCHR(modo) || S_ISBLK(modo)) return QStringLiteral("un dispositivo");
    if (S_ISSOCK(modo)) return QStringLiteral("un socket");
    return QStringLiteral("un archivo especial");
}

QString NoNormal(const QString& ruta, const QString& que) {
    return QStringLiteral("No se puede usar %1: es %2, no un archivo normal.").arg(Entre(ruta), que);
}

QString EnlaceRoto(const QString& ruta) {
    return NoNormal(ruta, QStringLiteral("un enlace que no lleva a ningún archivo"));
}

QString DemasiadoGrande(const QString& ruta, qint64 tamanho, qint64 maximo) {
    const QLocale espanhol(QLocale::Spanish, QLocale::Spain);
    const auto mb = [&](qint64 bytes) {
        return espanhol.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1);
    };
    return QStringLiteral("No se puede usar %1: ocupa %2 MB, más de lo que puede ocupar una agenda (%3 MB).")
        .arg(Entre(ruta), mb(tamanho), mb(maximo));
}

// stat() through links; nothing when the name leads nowhere.
std::optional<struct stat> Estado(const QByteArray& nativa) {
    struct stat st {};
    if (::stat(nativa.constData(), &st) != 0) return std::nullopt;
    return st;
}

bool EsEnlace(const QByteArray& nativa) {
    struct stat st {};
    return ::lstat(nativa.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

QString MotivoFallo(const QString& ruta, int numeroError, QFileDevice::FileError tipo) {
    switch (numeroError) {
    case ENOENT: {
        const QString carpeta = QFileInfo(ruta).absolutePath();
        if (!QFileInfo(carpeta).isDir())
            return QStringLiteral("No existe la carpeta %1.").arg(Entre(carpeta));
        return QStringLiteral("No existe el archivo %1.").arg(Entre(ruta));
    }
    case ENOTDIR:
        return QStringLiteral("No existe la carpeta de %1.").arg(Entre(ruta));
    case EACCES:
    case EPERM:
        return QStringLiteral("No tiene permiso para usar %1.").arg(Entre(ruta));
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("El disco está lleno: no hay espacio para escribir %1.").arg(Entre(ruta));
    case EROFS:
        return QStringLiteral("El disco es de solo lectura: no se puede escribir %1.").arg(Entre(ruta));
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("El archivo %1 está en uso por otro programa.").arg(Entre(ruta));
    case EISDIR:
        return NoNormal(ruta, QStringLiteral("una carpeta"));
    case ELOOP:
        return EnlaceRoto(ruta);
    case 0:
        break;
    default:
        return QStringLiteral("No se pudo usar %1 (error del sistema %2).").arg(Entre(ruta)).arg(numeroError);
    }
    switch (tipo) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("No tiene permiso para usar %1.").arg(Entre(ruta));
    case QFileDevice::ResourceError:
        return QStringLiteral("El disco está lleno: no hay espacio para escribir %1.").arg(Entre(ruta));
    case QFileDevice::ReadError:
        return QStringLiteral("No se pudo leer %1.").arg(Entre(ruta));
    case QFileDevice::WriteError:
        return QStringLiteral("No se pudo escribir %1.").arg(Entre(ruta));
    case QFileDevice::RenameError:
        return QStringLiteral("No se pudo sustituir %1 por su versión nueva.").arg(Entre(ruta));
    default:
        return QStringLiteral("No se pudo usar %1.").arg(Entre(ruta));
    }
}

std::optional<QString> ProblemaArchivoDatos(const QString& ruta, qint64 maximo) {
    const QByteArray nativa = QFile::encodeName(ruta);
    const auto st = Estado(nativa);
    if (!st) return EsEnlace(nativa) ? std::optional<QString>(EnlaceRoto(ruta)) : std::nullopt;
    if (!S_ISREG(st->st_mode)) return NoNormal(ruta, QueEs(st->st_mode));
    if (st->st_size > maximo) return DemasiadoGrande(ruta, st->st_size, maximo);
    return std::nullopt;
}

bool EsArchivoNormal(const QString& ruta) {
    const auto st = Estado(QFile::encodeName(ruta));
    return st && S_ISREG(st->st_mode);
}

namespace {

// The ends of a read that did not go through; -1, for the callers to return.
int Rechazar(ArchivoLeido& lectura, const QString& motivo) {
    lectura.estado = ArchivoLeido::Estado::Rechazado;
    lectura.motivo = motivo;
    return -1;
}
int Fallar(ArchivoLeido& lectura, const QString& ruta, int numero) {
    lectura.estado = ArchivoLeido::Estado::Fallido;
    lectura.motivo = MotivoFallo(ruta, numero, QFileDevice::ReadError);
    return -1;
}

// One read(2), again when a signal interrupted it: the bytes read, 0 at the end of the file, or
// -1 with `lectura` failed.
ssize_t Leer(int fd, char* destino, qsizetype cuanto, const QString& ruta, ArchivoLeido& lectura) {
    for (;;) {
        const ssize_t n = ::read(fd, destino, size_t(cuanto));
        if (n >= 0) return n;
        if (errno != EINTR) return Fallar(lectura, ruta, errno);
    }
}

// Opens a data file for reading after the checks every reader makes; -1 with `lectura` telling
// why (or NoExiste) when it is not to be read. `tamanho` gets the size the file has now.
int AbrirArchivoDatos(const QString& ruta, qint64 maximo, ArchivoLeido& lectura, qint64& tamanho) {
    const QByteArray nativa = QFile::encodeName(ruta);
    // Looked at before opening: opening a device can have effects of its own.
    if (const auto problema = ProblemaArchivoDatos(ruta, maximo)) return Rechazar(lectura, *problema);
    const auto fallar = [&](int numero) { return Fallar(lectura, ruta, numero); };
    // O_NONBLOCK: should a FIFO take the file's place after the look, the open does not wait for a
    // writer; the descriptor's own status then decides.
    const int fd = ::open(nativa.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int numero = errno;
        if (numero == ENOENT && !EsEnlace(nativa)) return -1; // NoExiste
        return fallar(numero);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int numero = errno;
        ::close(fd);
        return fallar(numero);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Rechazar(lectura, NoNormal(ruta, QueEs(st.st_mode)));
    }
    tamanho = st.st_size;
    return fd;
}

} // namespace

ArchivoLeido LeerArchivoDatos(const QString& ruta, qint64 maximo) {
    ArchivoLeido lectura;
    qint64 tamanho = 0;
    const int fd = AbrirArchivoDatos(ruta, maximo, lectura, tamanho);
    if (fd < 0) return lectura;
    const auto rechazar = [&](const QString& motivo) {
        Rechazar(lectura, motivo);
        return lectura;
    };
    // Read up to one byte past the cap, so a file that grows while it is read is caught too.
    // Allocated at exactly that size: resize() would round a 3 MB agenda up to 4 MB.
    QByteArray bytes(qsizetype(qMin<qint64>(tamanho, maximo) + 1), Qt::Uninitialized);
    qsizetype leidos = 0;
    for (;;) {
        if (leidos == bytes.size()) {
            if (leidos > maximo) {
                ::close(fd);
                return rechazar(DemasiadoGrande(ruta, leidos, maximo));
            }
            bytes.resize(qMin<qsizetype>(bytes.size() * 2, qsizetype(maximo) + 1));
        }
        const ssize_t n = Leer(fd, bytes.data() + leidos, bytes.size() - leidos, ruta, lectura);
        if (n < 0) {
            ::close(fd);
            return lectura;
        }
        if (n == 0) break;
        leidos += n;
    }
    ::close(fd);
    if (leidos > maximo) return rechazar(DemasiadoGrande(ruta, leidos, maximo));
    bytes.truncate(leidos);
    lectura.estado = ArchivoLeido::Estado::Leido;
    lectura.bytes = std::move(bytes);
    return lectura;
}

ArchivoLeido LeerArchivoDatosPorPartes(const QString& ruta, const std::function<void(QByteArrayView)>& parte,
                                       qint64 maximo) {
    ArchivoLeido lectura;
    qint64 tamanho = 0;
    const int fd = AbrirArchivoDatos(ruta, maximo, lectura, tamanho);
    if (fd < 0) return lectura;
    constexpr qsizetype kParte = 64 * 1024;
    const std::unique_ptr<char[]> bytes(new char[kParte]);
    qint64 leidos = 0;
    for (;;) {
        const ssize_t n = Leer(fd, bytes.get(), kParte, ruta, lectura);
        if (n < 0) {
            ::close(fd);
            return lectura;
        }
        if (n == 0) break;
        leidos += n;
        // A file that grows past the cap while it is read is refused too.
        if (leidos > maximo) {
            ::close(fd);
            Rechazar(lectura, DemasiadoGrande(ruta, leidos, maximo));
            return lectura;
        }
        parte(QByteArrayView(bytes.get(), n));
    }
    ::close(fd);
    lectura.estado = ArchivoLeido::Estado::Leido;
    return lectura;
}

DestinoEscritura ResolverDestino(const QString& ruta) {
    QString actual = ruta;
    // As many links as the system itself follows before it gives up (ELOOP).
    for (int saltos = 0; saltos < 40; ++saltos) {
        const QByteArray nativa = QFile::encodeName(actual);
        struct stat st {};
        if (::lstat(nativa.constData(), &st) != 0) return {actual, {}}; // a new file
        if (S_ISREG(st.st_mode)) return {actual, {}};
        if (!S_ISLNK(st.st_mode)) return {ruta, NoNormal(ruta, QueEs(st.st_mode))};
        const QFileInfo enlace(actual);
        const QString destino = enlace.symLinkTarget();
        // A link that leads nowhere is not followed to create a file somewhere unexpected.
        if (destino.isEmpty() || !Estado(nativa)) return {ruta, EnlaceRoto(ruta)};
        actual = destino;
    }
    return {ruta, EnlaceRoto(ruta)};
}

namespace {

// The product's own file names, to which a save adds QSaveFile's suffix.
const QString kNombresProducto =
    QStringLiteral(R"((OrlAge\.INI|Orlenta\.INI|TextoCumple\.txt|TextoSanto\.txt|Copia_Agenda\.obk|)"
                   R"(agenda_\d{1,2}_\d{1,2}_\d{1,5}\.obk|future\.txt|matrix\.txt))");
const QString kSufijoTemporal = QStringLiteral(R"(\.[A-Za-z0-9]{6})");

// Removes from `carpeta` the temporary files whose names `patron` matches: only regular files of
// ours, and only when older than a save could take, so that a save still running in another
// program of the product is never disturbed.
int BorrarTemporalesEn(const QString& carpeta, const QRegularExpression& patron, const QDateTime& ahora) {
    // A save of the largest agenda takes well under a second; a temporary file untouched for this
    // long belongs to no running save.
    constexpr qint64 kEdadMinimaSegundos = 10 * 60;
    int borrados = 0;
    const QDir dir(carpeta);
    const QFileInfoList entradas =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entradas) {
        if (info.isSymLink() || !patron.match(info.fileName()).hasMatch()) continue;
        struct stat st {};
        const QByteArray nativa = QFile::encodeName(info.absoluteFilePath());
        if (::lstat(nativa.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (info.lastModified().secsTo(ahora) < kEdadMinimaSegundos) continue;
        if (::unlink(nativa.constData()) == 0) ++borrados;
    }
    return borrados;
}

} // namespace

int BorrarTemporalesHuerfanos(const QString& carpeta, const QDateTime& ahora) {
    static const QRegularExpression kPatron(QStringLiteral("^") + kNombresProducto + kSufijoTemporal + QStringLiteral("$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kNombre(QStringLiteral("^") + kNombresProducto + QStringLiteral("$"),
                                            QRegularExpression::CaseInsensitiveOption);
    int borrados = BorrarTemporalesEn(carpeta, kPatron, ahora);
    // A product file that is a link (an agenda kept in a synchronised folder) is saved in the
    // folder of the file it leads to, so a killed save leaves its temporary there, a whole copy
    // of the data: that folder is cleaned too, by the same rules, of the temporaries of that
    // file's own name only (the folder holds other programs' files).
    const QString aqui = QFileInfo(carpeta).canonicalFilePath();
    const QFileInfoList entradas = QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System |
                                                               QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entradas) {
        if (!info.isSymLink() || !kNombre.match(info.fileName()).hasMatch()) continue;
        const DestinoEscritura destino = ResolverDestino(info.absoluteFilePath());
        if (!destino.problema.isEmpty()) continue;
        const QFileInfo real(destino.ruta);
        const QString suCarpeta = QFileInfo(real.absolutePath()).canonicalFilePath();
        if (suCarpeta.isEmpty()) continue;
        const QRegularExpression suyo(QStringLiteral("^") + QRegularExpression::escape(real.fileName()) +
                                      kSufijoTemporal + QStringLiteral("$"));
        if (suCarpeta == aqui && kPatron.match(real.fileName() + QStringLiteral(".XXXXXX")).hasMatch())
            continue; // already looked at above
        borrados += BorrarTemporalesEn(suCarpeta, suyo, ahora);
    }
    return borrados;
}
