#include "Medir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

double MedianaMs(int veces, const std::function<void()>& medir, const std::function<void()>& preparar) {
    std::vector<double> tiempos;
    for (int i = 0; i < veces; ++i) {
        if (preparar) preparar();
        const auto inicio = std::chrono::steady_clock::now();
        medir();
        const auto fin = std::chrono::steady_clock::now();
        tiempos.push_back(std::chrono::duration<double, std::milli>(fin - inicio).count());
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

void Informar(const char* nombre, double medianaMs) {
    std::printf("%s %.2f ms\n", nombre, medianaMs);
    std::fflush(stdout);
}
