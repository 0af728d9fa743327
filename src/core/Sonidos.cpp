#include "core/Sonidos.h"

void ReproducirSonido(ServiciosEscritorio& servicios, const QString& ruta) { servicios.SonidoWav(ruta); }

void TocarSenal(ServiciosEscritorio& servicios, bool sonidoActivo, const QString& carpeta,
                SenalSonido senal) {
    if (!sonidoActivo) return;
    ReproducirSonido(servicios,
                     carpeta + QLatin1Char('S') + QString::number(int(senal)) + QStringLiteral(".wav"));
}

QString MciAbrir(const QString& rutaMidi) {
    return QStringLiteral("open ") + rutaMidi + QStringLiteral(" type sequencer alias cancion");
}
