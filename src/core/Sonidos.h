#pragma once

#include "core/ServicioSonido.h"

#include <QString>

// Plays a wave file asynchronously, without a default sound when the file cannot be played.
void ReproducirSonido(ServicioSonido& sonido, const QString& ruta);

// Cue n ("S<n>.wav" of the product folder), only while the sound option is on. Callers pass the
// option as it is at the moment of the cue, so switching it takes effect at once.
void TocarSenal(ServicioSonido& sonido, bool sonidoActivo, const QString& carpeta, int n);

// The MCI command strings of the one song the programs play at a time.
QString MciAbrir(const QString& rutaMidi);
inline const QString kMciPlay = QStringLiteral("play cancion");
inline const QString kMciStop = QStringLiteral("stop cancion");
inline const QString kMciClose = QStringLiteral("close cancion");
