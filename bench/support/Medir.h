#pragma once

#include <functional>

// Runs `medir` `veces` times (after `preparar`, which is not timed) and returns the median in ms.
double MedianaMs(int veces, const std::function<void()>& medir, const std::function<void()>& preparar = {});

// Prints the figure as "NAME MEDIAN_MS ms".
void Informar(const char* nombre, double medianaMs);
