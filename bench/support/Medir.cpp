/*
 * Times benchmark work in this process and runs whole programs as child processes. In-process
 * figures repeat a closure and keep the median. They use a monotonic wall clock, or this process's
 * CPU time when QUENDAL_BENCH_CPU is set. A figure and its floor can be timed by turns. Children
 * are started with posix_spawn and reaped with wait4, which also yields their CPU time and peak
 * memory.
 */
#include "Medir.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// The steady clock's epoch is arbitrary, so only the difference between two readings means
// anything.
double paredMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall-clock time by default. On a shared, busy machine QUENDAL_BENCH_CPU=1 counts the process's
// CPU time instead, which the other processes inflate far less.
double ahoraMs(RelojBench reloj = RelojBench::Elegido) {
    return reloj == RelojBench::Elegido && TiempoDeCpu() ? cpuMs() : paredMs();
}

double mediana(std::vector<double> tiempos) {
    std::sort(tiempos.begin(), tiempos.end());
    // With an even count this takes the upper middle value: for 4 sorted samples it returns the
    // third. With no samples it returns 0.
    return tiempos.empty() ? 0.0 : tiempos[tiempos.size() / 2];
}

} // namespace

bool TiempoDeCpu() {
    // The variable is read once, and only its presence counts, so any value, even 0, selects CPU
    // time.
    static const bool cpu = std::getenv("QUENDAL_BENCH_CPU") != nullptr;
    return cpu;
}

double MedianaMs(int veces, const std::function<void()>& medir, const std::function<void()>& preparar) {
    std::vector<double> tiempos;
    for (int i = 0; i < veces; ++i) {
        // Runs before the start time is read, so its cost stays out of the sample.
        if (preparar) preparar();
        const double inicio = ahoraMs();
        medir();
        tiempos.push_back(ahoraMs() - inicio);
    }
    return mediana(std::move(tiempos));
}

void Informar(const char* nombre, double medianaMs) {
    std::printf("%s %.2f ms\n", nombre, medianaMs);
    std::fflush(stdout);
}

ConSuelo MedianasIntercaladas(int veces, const std::function<void()>& medir, const std::function<void()>& suelo,
                              RelojBench reloj) {
    std::vector<double> medidas, suelos;
    for (int i = 0; i < veces; ++i) {
        // The order inside a round alternates too, so neither always runs on a warmer cache.
        for (int turno = 0; turno < 2; ++turno) {
            // Round 0 runs the floor and then the work, round 1 the work and then the floor, and
            // so on.
            const bool primeroSuelo = (i + turno) % 2 == 0;
            const double inicio = ahoraMs(reloj);
            (primeroSuelo ? suelo : medir)();
            (primeroSuelo ? suelos : medidas).push_back(ahoraMs(reloj) - inicio);
        }
    }
    return {mediana(std::move(medidas)), mediana(std::move(suelos))};
}

void InformarConSuelo(const char* nombre, ConSuelo figura) {
    std::printf("%s %.2f ms\n%s_floor %.2f ms\n%s_ratio %.2f x\n", nombre, figura.medida, nombre, figura.suelo,
                nombre, figura.suelo > 0 ? figura.medida / figura.suelo : 0.0);
    std::fflush(stdout);
}

Proceso Ejecutar(const QString& programa, const QStringList& argumentos, const QStringList& entornoExtra) {
    std::vector<QByteArray> textos;
    textos.push_back(QFile::encodeName(programa));
    for (const QString& a : argumentos) textos.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    // These pointers point into the QByteArrays held by `textos`, which must outlive the spawn.
    for (QByteArray& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);

    // The extra variables go first: the first of two equal names is the one a program reads.
    std::vector<QByteArray> variables;
    for (const QString& e : entornoExtra) variables.push_back(e.toLocal8Bit());
    for (char** e = environ; *e; ++e) variables.emplace_back(*e);
    std::vector<char*> envp;
    for (QByteArray& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);

    Proceso resultado;
    const double inicio = paredMs();
    pid_t pid = 0;
    // argv[0] is used as a path, without a PATH search. A failure returns ok false with zero
    // figures.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return resultado;
    int estado = 0;
    rusage uso{};
    if (wait4(pid, &estado, 0, &uso) != pid) return resultado;
    resultado.paredMs = paredMs() - inicio;
    // Adds the child's user and system time; 1 s 200 000 µs of user time plus 50 000 µs of system
    // time gives 1250 ms.
    resultado.cpuMs = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 +
                      double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
    // ru_maxrss is taken as kilobytes, so the value is divided by 1024 to give MB.
    resultado.picoMb = double(uso.ru_maxrss) / 1024.0;
    // A child killed by a signal or exiting non-zero counts as failed, though its figures are
    // still filled in.
    resultado.ok = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return resultado;
}
