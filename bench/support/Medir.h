#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Runs `medir` `veces` times (after `preparar`, which is not timed) and returns the median in ms.
double MedianaMs(int veces, const std::function<void()>& medir, const std::function<void()>& preparar = {});

// Prints the figure as "NAME MEDIAN_MS ms".
void Informar(const char* nombre, double medianaMs);

// A figure beside its floor: what the machine needs at the least for the same result.
struct ConSuelo {
    double medida = 0;
    double suelo = 0;
};

// Runs the measured work and its floor by turns, `veces` times each, so that a change in the
// machine's load falls on both alike; the medians of both. `reloj` chooses wall-clock or the
// process's CPU time (see RelojBench).
enum class RelojBench { Elegido, Pared };
ConSuelo MedianasIntercaladas(int veces, const std::function<void()>& medir, const std::function<void()>& suelo,
                              RelojBench reloj = RelojBench::Elegido);

// Prints "NAME MEDIAN_MS ms", "NAME_floor MEDIAN_MS ms" and "NAME_ratio VALUE x".
void InformarConSuelo(const char* nombre, ConSuelo figura);

// True when QUENDAL_BENCH_CPU asks for CPU time instead of wall-clock.
bool TiempoDeCpu();

// One whole run of a program: wall-clock from start to exit, the CPU time it used (user and
// system) and its peak resident memory.
struct Proceso {
    bool ok = false;
    double paredMs = 0;
    double cpuMs = 0;
    double picoMb = 0;
};
Proceso Ejecutar(const QString& programa, const QStringList& argumentos, const QStringList& entornoExtra = {});
