#include "platform/Procesos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString kProc = QStringLiteral("/proc/");

// pidfd_open and pidfd_send_signal (Linux 5.3) pin the process: once the handle is open, a
// signal through it reaches that process or none, even if its pid is reused meanwhile.
int AbrirPidfd(qint64 pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

bool SenalPorPidfd(int pidfd) {
#ifdef SYS_pidfd_send_signal
    return syscall(SYS_pidfd_send_signal, pidfd, SIGTERM, nullptr, 0) == 0;
#else
    (void)pidfd;
    return false;
#endif
}

bool EsNuestroYSeLlama(qint64 pid, const QStringList& nombres) {
    return UsuarioReal(pid) == static_cast<qint64>(getuid()) && nombres.contains(NombreEjecutable(pid));
}

} // namespace

namespace {

QByteArray RutaEjecutable(qint64 pid) {
    const QByteArray enlace = QFile::encodeName(kProc + QString::number(pid) + QStringLiteral("/exe"));
    QByteArray destino(4096, '\0');
    const ssize_t n = ::readlink(enlace.constData(), destino.data(), destino.size());
    if (n <= 0 || n >= destino.size()) return QByteArray();
    destino.truncate(n);
    // A program replaced or removed while running keeps running; the kernel marks its path.
    const QByteArray borrado(" (deleted)");
    if (destino.endsWith(borrado)) destino.chop(borrado.size());
    return destino;
}

} // namespace

QString NombreEjecutable(qint64 pid) {
    const QByteArray destino = RutaEjecutable(pid);
    if (destino.isEmpty()) return QString();
    const qsizetype barra = destino.lastIndexOf('/');
    return QFile::decodeName(destino.mid(barra + 1));
}

QList<qint64> ProcesosDelPrograma(const QString& rutaPrograma) {
    QList<qint64> pids;
    const QString canonica = QFileInfo(rutaPrograma).canonicalFilePath();
    if (canonica.isEmpty()) return pids;
    const QByteArray buscada = QFile::encodeName(canonica);
    const qint64 propio = static_cast<qint64>(getpid());
    const QStringList entradas = QDir(kProc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entrada : entradas) {
        bool esNumero = false;
        const qint64 pid = entrada.toLongLong(&esNumero);
        if (!esNumero || pid <= 0 || pid == propio) continue;
        if (UsuarioReal(pid) == static_cast<qint64>(getuid()) && RutaEjecutable(pid) == buscada) pids << pid;
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

qint64 UsuarioReal(qint64 pid) {
    QFile estado(kProc + QString::number(pid) + QStringLiteral("/status"));
    if (!estado.open(QIODevice::ReadOnly)) return -1;
    // "Uid:" real, effective, saved and filesystem ids; the first is the real one.
    // /proc files report a size of 0, so QFile::atEnd() cannot be trusted: read to the end.
    const QList<QByteArray> lineas = estado.readAll().split('\n');
    for (const QByteArray& linea : lineas) {
        if (!linea.startsWith("Uid:")) continue;
        const QList<QByteArray> campos = linea.mid(4).simplified().split(' ');
        bool ok = false;
        const qint64 uid = campos.value(0).toLongLong(&ok);
        return ok ? uid : -1;
    }
    return -1;
}

QList<qint64> ProcesosDelUsuario(const QStringList& nombres) {
    QList<qint64> pids;
    if (nombres.isEmpty()) return pids;
    const qint64 propio = static_cast<qint64>(getpid());
    const QStringList entradas = QDir(kProc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entrada : entradas) {
        bool esNumero = false;
        const qint64 pid = entrada.toLongLong(&esNumero);
        if (!esNumero || pid <= 0 || pid == propio) continue;
        if (EsNuestroYSeLlama(pid, nombres)) pids << pid;
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

bool TerminarProcesoLlamado(qint64 pid, const QStringList& nombres) {
    if (pid <= 0 || pid == static_cast<qint64>(getpid()) || nombres.isEmpty()) return false;
    const int pidfd = AbrirPidfd(pid);
    if (pidfd < 0) {
        // Kernels before 5.3: check and signal by number, the short race accepted.
        if (errno != ENOSYS) return false;
        return EsNuestroYSeLlama(pid, nombres) && ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
    }
    const bool hecho = EsNuestroYSeLlama(pid, nombres) && SenalPorPidfd(pidfd);
    ::close(pidfd);
    return hecho;
}
