#include "core/AtomicWrite.h"

#include "core/ArchivosDatos.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt's owner, group and other flags and the system's mode bits. The "user" flags (what the
// current user may do) are left out: they say nothing about the file's own bits.
constexpr std::pair<QFileDevice::Permission, mode_t> kBits[] = {
    {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
    {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
    {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH},
};

mode_t Modo(QFileDevice::Permissions permisos) {
    mode_t modo = 0;
    for (const auto& [permiso, bit] : kBits)
        if (permisos.testFlag(permiso)) modo |= bit;
    return modo;
}

QFileDevice::Permissions Permisos(mode_t modo) {
    QFileDevice::Permissions permisos;
    for (const auto& [permiso, bit] : kBits)
        if (modo & bit) permisos |= permiso;
    return permisos;
}

std::atomic<WriteStep> faultStep{WriteStep::None};
std::atomic<int> faultErrno{0};

bool injected(WriteStep step, int& error) {
    if (faultStep.load() != step) return false;
    error = faultErrno.load();
    return true;
}

} // namespace

void injectWriteFault(WriteStep step, int errnoValue) {
    faultErrno = errnoValue;
    faultStep = step;
}

std::optional<QFileDevice::Permissions> PermisosDe(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Permisos(st.st_mode);
}

ResultadoOperacion writeFileAtomically(const QString& path, const QByteArray& content,
                                std::optional<QFileDevice::Permissions> permissions,
                                std::optional<QFileDevice::Permissions> ceiling) {
    const DestinoEscritura destino = ResolverDestino(path);
    if (!destino.problema.isEmpty()) return {false, destino.problema};
    const QString& target = destino.ruta;
    const auto fail = [&](int error, QFileDevice::FileError kind) {
        return ResultadoOperacion{false, MotivoFallo(target, error, kind)};
    };

    const QFileInfo existing(target);
    if (!permissions && existing.exists()) permissions = PermisosDe(target);

    int error = 0;
    if (injected(WriteStep::Open, error)) return fail(error, QFileDevice::OpenError);
    QSaveFile file(target);
    // Without this QSaveFile falls back to writing in place in a folder where it cannot
    // create a temporary file; we would rather fail than risk a half-written file.
    file.setDirectWriteFallback(false);
    errno = 0;
    // Unbuffered: a small file would otherwise sit in Qt's buffer until the commit, whose own
    // flush failure (a full disk) QSaveFile does not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = errno;
        // QSaveFile refuses an existing file it cannot write itself, with no error number: ask the
        // system why (no permission, or a read-only disk).
        if (existing.exists() && ::access(QFile::encodeName(target).constData(), W_OK) != 0) error = errno;
        return fail(error, file.error());
    }
    // Set on the open temporary file, before any data is in it: the content is never readable
    // with wider permissions than the file will have.
    struct stat creado {};
    if (::fstat(file.handle(), &creado) != 0) return fail(errno, QFileDevice::PermissionsError);
    mode_t modo = permissions ? Modo(*permissions) : (creado.st_mode & 0777);
    if (ceiling) modo &= Modo(*ceiling);
    if (modo != (creado.st_mode & 0777) && ::fchmod(file.handle(), modo) != 0)
        return fail(errno, QFileDevice::PermissionsError);

    errno = 0;
    if (injected(WriteStep::Write, error) || file.write(content) != content.size()) {
        if (!error) error = errno;
        file.cancelWriting();
        return fail(error, QFileDevice::WriteError);
    }
    errno = 0;
    if (injected(WriteStep::Flush, error) || !file.flush() || file.error() != QFileDevice::NoError) {
        if (!error) error = errno;
        file.cancelWriting();
        return fail(error, QFileDevice::WriteError);
    }
    // On to the disk before the rename: after a power cut the name must not point to a file
    // whose blocks were never written. The data and the size are what that needs; a full sync
    // would also wait for the times, which costs a full agenda's save about half a millisecond.
    // File systems that cannot sync (EINVAL) have nothing to do.
    bool syncFailed = injected(WriteStep::Sync, error);
    if (!syncFailed && ::fdatasync(file.handle()) != 0 && errno != EINVAL) {
        error = errno;
        syncFailed = true;
    }
    if (syncFailed) {
        file.cancelWriting();
        return fail(error, QFileDevice::WriteError);
    }
    errno = 0;
    if (injected(WriteStep::Rename, error)) {
        file.cancelWriting();
        return fail(error, QFileDevice::RenameError);
    }
    if (!file.commit()) return fail(errno, QFileDevice::RenameError);
    return {};
}

ResultadoOperacion copyFileAtomically(const QString& from, const QString& to) {
    const ArchivoLeido origen = LeerArchivoDatos(from);
    if (origen.estado == ArchivoLeido::Estado::NoExiste) return {false, MotivoFallo(from, ENOENT)};
    if (!origen.leido()) return {false, origen.motivo};
    return writeFileAtomically(to, origen.bytes, PermisosDe(from));
}
