#include "platform/Temporizador.h"

// Not written yet: nothing is installed.
EstadoTemporizador FijarTemporizadorSystemd(const QString&, const QString&, const QStringList&, const QTime&) {
    return EstadoTemporizador::Fallo;
}

bool BorrarTemporizadorSystemd(const QString&) { return true; }
