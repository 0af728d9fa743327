// Agenda store figures on a full agenda of 32 766 contacts.
#include "AgendaGrande.h"
#include "Medir.h"
#include "core/Agenda.h"
#include "core/OrdenNombres.h"
#include "core/Perfil.h"

#include <QTemporaryDir>

int main() {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("OrlAge.INI"));
    EscribirAgendaGrande(ruta);
    const int veces = 15;

    EstadoAgenda estado;
    Informar("load", MedianaMs(veces, [&] { CargarAgenda(estado, ruta, kBufferOrlenta); }));

    estado.predeterminado = estado.fila(estado.total()).nombre;
    Informar("save", MedianaMs(veces, [&] {
                 if (!GuardarAgenda(estado, ruta, kBufferOrlenta)) std::abort();
             }));

    std::vector<Contacto> desordenadas = AgendaGrande();
    std::vector<Contacto> filas;
    Informar("sort", MedianaMs(veces, [&] { OrdenarPorNombre(filas); }, [&] { filas = desordenadas; }));

    OrdenarPorNombre(estado.filas);
    const QString buscado = estado.fila(estado.total()).nombre.toLower(); // the worst case: the last row
    volatile int fila = 0;
    Informar("default", MedianaMs(veces, [&] { fila = FilaPredeterminada(estado, buscado); }));
    return fila > 0 ? 0 : 1;
}
