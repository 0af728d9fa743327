#pragma once

#include <QString>

// A well-known name on the session bus, held by this process until it ends (the bus drops it
// then, however the process ends). A second start asks for the same name without queueing and
// learns at once that it is taken.
enum class NombreSesion {
    Propio,  // this process holds the name now
    Ocupado, // another process holds it
    SinBus,  // no session bus answers: nothing can be guarded, the program runs as before
};

NombreSesion ReservarNombreSesion(const QString& nombre, int esperaMs = 2000);
