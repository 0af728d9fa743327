#include "platform/Procesos.h"

#include "core/AgendaCompartida.h"
#include "core/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QThread>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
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

bool HaTerminado(qint64 pid);

bool EsNuestroYSeLlama(qint64 pid, const QStringList& nombres) {
    if (UsuarioReal(pid) != static_cast<qint64>(getuid())) return false;
    // An ended process keeps its name until its parent collects it; it is no running copy.
    if (HaTerminado(pid)) return false;
    return nombres.contains(NombreEjecutable(pid)) || nombres.contains(NombreProceso(pid)) ||
           nombres.contains(GuionEjecutado(pid));
}

QByteArray LeerProc(qint64 pid, const char* archivo) {
    QFile f(kProc + QString::number(pid) + QLatin1Char('/') + QLatin1String(archivo));
    // /proc files report a size of 0: read to the end.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray NombreDeArchivo(const QByteArray& ruta) {
    return ruta.mid(ruta.lastIndexOf('/') + 1);
}

// Gone, or ended and waiting to be collected by its parent.
bool HaTerminado(qint64 pid) {
    const QByteArray estado = LeerProc(pid, "stat");
    const qsizetype cierre = estado.lastIndexOf(')');
    if (estado.isEmpty() || cierre < 0 || cierre + 2 >= estado.size()) return true;
    const char letra = estado.at(cierre + 2);
    return letra == 'Z' || letra == 'X';
}

bool EsperarFin(int pidfd, qint64 pid, int esperaMs) {
    if (pidfd >= 0) {
        // A process handle becomes readable when the process ends.
        pollfd p{pidfd, POLLIN, 0};
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
        for (;;) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
            const int r = ::poll(&p, 1, int(std::max<qint64>(0, resta.count())));
            if (r > 0) return true;
            if (r == 0 || errno != EINTR) return false;
        }
    }
    for (int espera = 0;; espera += 20) {
        if (HaTerminado(pid)) return true;
        if (espera >= esperaMs) return false;
        QThread::msleep(20);
    }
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

QString NombreProceso(qint64 pid) {
    QByteArray nombre = LeerProc(pid, "comm");
    if (nombre.endsWith('\n')) nombre.chop(1);
    return QFile::decodeName(nombre);
}

QString GuionEjecutado(qint64 pid) {
    const QString ruta = RutaGuionEjecutado(pid);
    return ruta.isEmpty() ? QString() : QFileInfo(ruta).fileName();
}

QString RutaGuionEjecutado(qint64 pid) {
    // The kernel runs a `#!` file as "interpreter [option] script args": the interpreter is the
    // executable, the script its next argument. Someone reading or editing the script has it as
    // an argument too, so the interpreter must be the one the script's own first line names
    // ("#!/bin/sh", or "#!/usr/bin/env sh" where env hands over to sh).
    const QList<QByteArray> argumentos = LeerProc(pid, "cmdline").split('\0');
    if (argumentos.size() < 2 || argumentos[1].isEmpty() || argumentos[1].startsWith('-')) return QString();
    QByteArray guion = argumentos[1];
    if (!guion.startsWith('/')) {
        QByteArray carpeta(4096, '\0');
        const QByteArray enlace = QFile::encodeName(kProc + QString::number(pid) + QStringLiteral("/cwd"));
        const ssize_t n = ::readlink(enlace.constData(), carpeta.data(), carpeta.size());
        if (n <= 0 || n >= carpeta.size()) return QString();
        carpeta.truncate(n);
        guion = carpeta + '/' + guion;
    }
    const QString ruta = QFile::decodeName(guion);
    // Only a regular file is opened: a named pipe would block the read.
    if (!QFileInfo(ruta).isFile()) return QString();
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return QString();
    const QByteArray primera = archivo.readLine(512).trimmed();
    if (!primera.startsWith("#!")) return QString();
    const QList<QByteArray> partes = primera.mid(2).simplified().split(' ');
    QByteArray interprete = NombreDeArchivo(partes.value(0));
    if (interprete == "env") {
        interprete.clear();
        for (qsizetype i = 1; i < partes.size(); ++i)
            if (!partes[i].startsWith('-') && !partes[i].contains('=')) {
                interprete = NombreDeArchivo(partes[i]);
                break;
            }
    }
    if (interprete.isEmpty() || NombreDeArchivo(argumentos[0]) != interprete) return QString();
    return ruta;
}

// The processes other than this one that `elegir` accepts, in pid order.
static QList<qint64> ProcesosQue(const std::function<bool(qint64)>& elegir) {
    QList<qint64> pids;
    const qint64 propio = static_cast<qint64>(getpid());
    const QStringList entradas = QDir(kProc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entrada : entradas) {
        bool esNumero = false;
        const qint64 pid = entrada.toLongLong(&esNumero);
        if (!esNumero || pid <= 0 || pid == propio) continue;
        if (elegir(pid)) pids << pid;
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

bool EjecutaElPrograma(qint64 pid, const QString& rutaPrograma) {
    const QString canonica = QFileInfo(rutaPrograma).canonicalFilePath();
    if (canonica.isEmpty()) return false;
    // The kernel's path of the executable has its links resolved already.
    if (RutaEjecutable(pid) == QFile::encodeName(canonica)) return true;
    const QString guion = RutaGuionEjecutado(pid);
    return !guion.isEmpty() && QFileInfo(guion).canonicalFilePath() == canonica;
}

namespace {

bool EsNuestroYEjecuta(qint64 pid, const QString& rutaPrograma) {
    if (UsuarioReal(pid) != static_cast<qint64>(getuid())) return false;
    if (HaTerminado(pid)) return false;
    return EjecutaElPrograma(pid, rutaPrograma);
}

// SIGTERM for `pid` while `sigue` still holds for it, then the wait; see TerminarProcesoLlamado.
bool TerminarSi(qint64 pid, const std::function<bool(qint64)>& sigue, int esperaMs) {
    if (pid <= 0 || pid == static_cast<qint64>(getpid())) return false;
    const int pidfd = AbrirPidfd(pid);
    if (pidfd < 0) {
        // Kernels before 5.3: check, signal and wait by number, the short race accepted.
        if (errno != ENOSYS) return false;
        if (!sigue(pid) || ::kill(static_cast<pid_t>(pid), SIGTERM) != 0) return false;
        return EsperarFin(-1, pid, esperaMs);
    }
    const bool senalada = sigue(pid) && SenalPorPidfd(pidfd);
    const bool terminado = senalada && EsperarFin(pidfd, pid, esperaMs);
    ::close(pidfd);
    return terminado;
}

} // namespace

QList<qint64> ProcesosDelPrograma(const QString& rutaPrograma) {
    if (QFileInfo(rutaPrograma).canonicalFilePath().isEmpty()) return {};
    return ProcesosQue([&](qint64 pid) { return EsNuestroYEjecuta(pid, rutaPrograma); });
}

bool TerminarProcesoDelPrograma(qint64 pid, const QString& rutaPrograma, int esperaMs) {
    if (rutaPrograma.isEmpty()) return false;
    const auto sigue = [&](qint64 p) { return EsNuestroYEjecuta(p, rutaPrograma); };
    return TerminarSi(pid, sigue, esperaMs);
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
    if (nombres.isEmpty()) return {};
    return ProcesosQue([&](qint64 pid) { return EsNuestroYSeLlama(pid, nombres); });
}

bool TerminarProcesoLlamado(qint64 pid, const QStringList& nombres, int esperaMs) {
    if (nombres.isEmpty()) return false;
    const auto sigue = [&](qint64 p) { return EsNuestroYSeLlama(p, nombres); };
    return TerminarSi(pid, sigue, esperaMs);
}

bool OrlentaEnMarcha(const QString& carpeta) {
    return OrlentaAbiertoEn(carpeta) || !ProcesosDelPrograma(ConSeparador(carpeta) + QStringLiteral("Orlenta")).isEmpty();
}
