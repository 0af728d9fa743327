#pragma once

#include "core/ServicioSonido.h"

#include <QString>

// Plays a wave file asynchronously, without a default sound when the file cannot be played.
void ReproducirSonido(ServicioSonido& sonido, const QString& ruta);

// The sound cues, each valued as the number of its file "S<n>.wav" (there is no cue 1).
enum class SenalSonido {
    Desplazar = 0,   // the agenda page scrolls by one row
    Opciones = 2,    // the options panel opens
    Confirmar = 3,   // a button that acts: save, search, calculate, send, a check box pressed
    Cambiar = 4,     // a switch: the days-left mode, the shown contact, the sound itself
    AbrirPagina = 5, // the help or the web page
    CorreoAutor = 6, // an e-mail to the maker
    Abrir = 7,       // a window or a file dialog opens: editor, search, calculator, backups
    Eliminar = 8,    // the editor opens to delete
    PulsarMenu = 9,  // a mouse button pressed on the lists entry of the menu
};

// The cue's file ("S<n>.wav" of the product folder), only while the sound option is on. Callers
// pass the option as it is at the moment of the cue, so switching it takes effect at once.
void TocarSenal(ServicioSonido& sonido, bool sonidoActivo, const QString& carpeta, SenalSonido senal);

// The MCI command strings of the one song the programs play at a time.
QString MciAbrir(const QString& rutaMidi);
inline const QString kMciPlay = QStringLiteral("play cancion");
inline const QString kMciStop = QStringLiteral("stop cancion");
inline const QString kMciClose = QStringLiteral("close cancion");
