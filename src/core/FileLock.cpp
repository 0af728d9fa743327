#include "core/FileLock.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int OpenLockFile(const QByteArray& path) {
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file someone else created, in a folder we may only read: a shared open is enough
    // for flock.
    if (fd < 0) fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

bool TryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EINTR) return false;
    }
}

} // namespace

FileLock::FileLock(const QString& path, int waitMs) {
    fd_ = OpenLockFile(QFile::encodeName(path));
    if (fd_ < 0) return;
    QElapsedTimer timer;
    timer.start();
    // Polled rather than a blocking flock: a holder that hangs must not freeze the caller for
    // good, and flock has no timeout of its own.
    while (!TryLock(fd_)) {
        const bool taken = errno == EWOULDBLOCK;
        if (!taken || timer.elapsed() >= waitMs) {
            ::close(fd_);
            fd_ = -1;
            state_ = taken ? State::Busy : State::Unavailable;
            return;
        }
        const timespec pause{0, 5 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    state_ = State::Held;
}

FileLock::~FileLock() { release(); }

void FileLock::release() {
    if (fd_ < 0) return;
    ::close(fd_); // drops the lock
    fd_ = -1;
    state_ = State::Unavailable;
}

bool FileLock::busy(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false; // never created: never held
    const bool free = TryLock(fd);
    const bool taken = !free && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
}
