/*
 * Builds a small tmpfs for one test inside a mount namespace that only this process sees, so a
 * full or read-only disk in a test is the kernel's own. The namespace is entered once per process,
 * before main() and again harmlessly from each constructor. Each disk gets its own mount point
 * under one shared temporary folder. llenar and vaciarRelleno fill and free the disk through one
 * filler file, and soloLectura remounts it either way.
 */
#include "DiscoPrueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Opens without O_CREAT, so only an existing file is written; true only when one write takes the
// whole text.
bool EscribirArchivo(const char* ruta, const QByteArray& texto) {
    const int fd = ::open(ruta, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, texto.constData(), size_t(texto.size())) == texto.size();
    ::close(fd);
    return ok;
}

// Enters a mount namespace of this process once; its mounts never reach the machine.
QString EntrarEnEspacioPropio() {
    // The lambda runs once; every later call returns the same cached reason, and an empty reason
    // means the namespace is in place.
    static QString resultado = [] {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        // A plain mount namespace needs privilege such as root's; errno is kept because the second
        // unshare would overwrite it.
        if (::unshare(CLONE_NEWNS) != 0) {
            const int primero = errno;
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return QStringLiteral(
                           "no se puede crear un espacio de montaje (%1; con espacio de usuario: %2)")
                    .arg(QString::fromLocal8Bit(strerror(primero)), QString::fromLocal8Bit(strerror(errno)));
            // The kernel requires setgroups to be denied before an unprivileged process writes
            // gid_map; each map sends the one id to itself, so files still belong to the same
            // user.
            EscribirArchivo("/proc/self/setgroups", "deny");
            EscribirArchivo("/proc/self/uid_map",
                            QByteArray::number(uid) + " " + QByteArray::number(uid) + " 1");
            EscribirArchivo("/proc/self/gid_map",
                            QByteArray::number(gid) + " " + QByteArray::number(gid) + " 1");
        }
        // Making every mount private, recursively, keeps the tmpfs mounts from propagating back to
        // the machine's namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("no se puede aislar el espacio de montaje (%1)")
                .arg(QString::fromLocal8Bit(strerror(errno)));
        return QString();
    }();
    return resultado;
}

// Entered before main(): a user namespace can only be made while the process has one thread,
// and the test framework starts its watchdog thread before the first test.
[[maybe_unused]] const bool kEspacioAlEmpezar = (EntrarEnEspacioPropio(), true);

// One temporary folder per process holds every disk's mount point.
QString& CarpetaBase() {
    static QTemporaryDir base;
    static QString ruta = base.path();
    return ruta;
}

} // namespace

DiscoPrueba::DiscoPrueba(int kilobytes) {
    porQueNo_ = EntrarEnEspacioPropio();
    if (!porQueNo_.isEmpty()) return;
    static int numero = 0;
    // The counter gives each disk its own point: disco1, disco2 and so on.
    punto_ = CarpetaBase() + QStringLiteral("/disco%1").arg(++numero);
    QDir().mkpath(punto_);
    // For kilobytes = 64 this is "size=64k,mode=0700".
    const QByteArray opciones = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(punto_).constData(), "tmpfs", 0, opciones.constData()) != 0) {
        porQueNo_ =
            QStringLiteral("no se puede montar un tmpfs (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
        return;
    }
    montado_ = true;
}

DiscoPrueba::~DiscoPrueba() {
    // MNT_DETACH unmounts even while files on the disk are still open.
    if (montado_) ::umount2(QFile::encodeName(punto_).constData(), MNT_DETACH);
}

QString DiscoPrueba::carpeta() const {
    return punto_ + QLatin1Char('/');
}

bool DiscoPrueba::llenar() {
    const QByteArray nativa = QFile::encodeName(ruta(QStringLiteral(".relleno")));
    // O_APPEND lets a second llenar add to the filler left by the first.
    const int fd = ::open(nativa.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const QByteArray bloque(4096, 'x');
    // Whole blocks first, then single bytes until not even one fits.
    while (::write(fd, bloque.constData(), size_t(bloque.size())) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    // Only ENOSPC from the last failing write counts as full; any other error gives false.
    const bool lleno = errno == ENOSPC;
    ::close(fd);
    return lleno;
}

void DiscoPrueba::vaciarRelleno() {
    QFile::remove(ruta(QStringLiteral(".relleno")));
}

bool DiscoPrueba::soloLectura(bool activar) {
    // Without MS_RDONLY the remount turns the disk back to read-write.
    const unsigned long banderas = MS_REMOUNT | (activar ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(punto_).constData(), "tmpfs", banderas, nullptr) == 0;
}
