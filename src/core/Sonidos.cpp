#include "core/Sonidos.h"

void ReproducirSonido(ServicioSonido& sonido, const QString& ruta) {
    sonido.SonidoWav(ruta);
}

void TocarSenal(ServicioSonido& sonido, bool sonidoActivo, const QString& carpeta, int n) {
    if (!sonidoActivo) return;
    ReproducirSonido(sonido, carpeta + QLatin1Char('S') + QString::number(n) + QStringLiteral(".wav"));
}

QString MciAbrir(const QString& rutaMidi) {
    return QStringLiteral("open ") + rutaMidi + QStringLiteral(" type sequencer alias cancion");
}
