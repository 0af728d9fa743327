#include "core/AtomicWrite.h"

#include "core/ArchivosDatos.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace {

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

WriteResult writeFileAtomically(const QString& path, const QByteArray& content,
                                std::optional<QFileDevice::Permissions> permissions) {
    const DestinoEscritura destino = ResolverDestino(path);
    if (!destino.problema.isEmpty()) return {false, destino.problema};
    const QString& target = destino.ruta;
    const auto fail = [&](int error, QFileDevice::FileError kind) {
        return WriteResult{false, MotivoFallo(target, error, kind)};
    };

    const QFileInfo existing(target);
    if (!permissions && existing.exists()) permissions = existing.permissions();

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
    if (permissions && !file.setPermissions(*permissions)) return fail(errno, QFileDevice::PermissionsError);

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

WriteResult copyFileAtomically(const QString& from, const QString& to) {
    const ArchivoLeido origen = LeerArchivoDatos(from);
    if (origen.estado == ArchivoLeido::Estado::NoExiste) return {false, MotivoFallo(from, ENOENT)};
    if (!origen.leido()) return {false, origen.motivo};
    return writeFileAtomically(to, origen.bytes, QFileInfo(from).permissions());
}
