#include "Medir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// Wall-clock time by default. On a shared, busy machine QUENDAL_BENCH_CPU=1 counts the process's
// CPU time instead, which the other processes inflate far less.
double ahoraMs() {
    static const bool cpu = std::getenv("QUENDAL_BENCH_CPU") != nullptr;
    if (cpu) {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

double MedianaMs(int veces, const std::function<void()>& medir, const std::function<void()>& preparar) {
    std::vector<double> tiempos;
    for (int i = 0; i < veces; ++i) {
        if (preparar) preparar();
        const double inicio = ahoraMs();
        medir();
        tiempos.push_back(ahoraMs() - inicio);
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

void Informar(const char* nombre, double medianaMs) {
    std::printf("%s %.2f ms\n", nombre, medianaMs);
    std::fflush(stdout);
}
