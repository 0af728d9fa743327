/*
 * Turns sound cues and songs into calls or MCI command strings for the sound service.
 */
#include "core/Sonidos.h"

void ReproducirSonido(ServicioSonido& sonido, const QString& ruta) {
    sonido.SonidoWav(ruta);
}

void TocarSenal(ServicioSonido& sonido, bool sonidoActivo, const QString& carpeta, SenalSonido senal) {
    if (!sonidoActivo) return;
    // The cue's value names its file: Confirmar (3) plays carpeta + "S3.wav". carpeta is expected
    // to end in a separator, as Rutas::carpeta does.
    ReproducirSonido(sonido,
                     carpeta + QLatin1Char('S') + QString::number(int(senal)) + QStringLiteral(".wav"));
}

QString MciAbrir(const QString& rutaMidi) {
    return QStringLiteral("open ") + rutaMidi + QStringLiteral(" type sequencer alias cancion");
}
