// Agenda store figures on full agendas, each beside the floor the machine sets for the same
// result: loading against reading the file and splitting its lines, saving against writing the
// same bytes the durable way.
#include "AgendaGrande.h"
#include "Medir.h"
#include "core/Agenda.h"
#include "core/OrdenNombres.h"
#include "core/Perfil.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The least a load can do: the whole file into memory, and where each line starts and ends.
std::size_t LeerYPartirLineas(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray bytes = archivo.readAll();
    std::vector<std::pair<qsizetype, qsizetype>> lineas;
    const char* datos = bytes.constData();
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        const void* salto = memchr(datos + inicio, '\n', std::size_t(bytes.size() - inicio));
        const qsizetype fin = salto ? static_cast<const char*>(salto) - datos : bytes.size();
        lineas.emplace_back(inicio, fin - inicio);
        inicio = fin + 1;
    }
    return lineas.size();
}

// The least a safe save can do: the same bytes into a temporary file beside the target, written,
// flushed to the disk and renamed over it.
void EscribirDuradero(const QString& ruta, const QByteArray& bytes) {
    const QByteArray destino = QFile::encodeName(ruta);
    const QByteArray temporal = destino + ".tmp";
    const int fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    qsizetype hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + hecho, std::size_t(bytes.size() - hecho));
        if (n <= 0) std::abort();
        hecho += n;
    }
    if (::fdatasync(fd) != 0 || ::close(fd) != 0) std::abort();
    if (::rename(temporal.constData(), destino.constData()) != 0) std::abort();
}

QByteArray Leer(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

int main() {
    QTemporaryDir dir;
    const int veces = 15;
    volatile std::size_t lineas = 0;

    // The cost must grow with the agenda, not faster.
    for (const int contactos : {1000, 8000}) {
        const QString ruta = dir.filePath(QStringLiteral("OrlAge%1.INI").arg(contactos));
        EscribirAgendaGrande(ruta, contactos);
        EstadoAgenda estado;
        const QByteArray nombre = "load_" + QByteArray::number(contactos);
        InformarConSuelo(nombre.constData(),
                         MedianasIntercaladas(
                             veces, [&] { CargarAgenda(estado, ruta, kBufferOrlenta); },
                             [&] { lineas = LeerYPartirLineas(ruta); }));
    }

    const QString ruta = dir.filePath(QStringLiteral("OrlAge.INI"));
    EscribirAgendaGrande(ruta);
    EstadoAgenda estado;
    InformarConSuelo("load", MedianasIntercaladas(
                                 veces, [&] { CargarAgenda(estado, ruta, kBufferOrlenta); },
                                 [&] { lineas = LeerYPartirLineas(ruta); }));
    if (estado.total() != kMaxContactos) return 1;

    // A save that changes the default person, as the main window's does; the floor writes the
    // bytes that save leaves on disk. Always wall-clock: the floor is mostly the disk's wait,
    // which CPU time does not see.
    estado.predeterminado = estado.fila(estado.total()).nombre;
    if (!GuardarAgenda(estado, ruta, kBufferOrlenta)) return 1;
    const QByteArray guardado = Leer(ruta);
    const QString suelo = dir.filePath(QStringLiteral("Suelo.INI"));
    InformarConSuelo("save", MedianasIntercaladas(
                                 veces,
                                 [&] {
                                     if (!GuardarAgenda(estado, ruta, kBufferOrlenta)) std::abort();
                                 },
                                 [&] { EscribirDuradero(suelo, guardado); }, RelojBench::Pared));
    if (Leer(ruta) != guardado) {
        std::fprintf(stderr, "save did not leave the same bytes each time\n");
        return 1;
    }

    std::vector<Contacto> desordenadas = AgendaGrande();
    std::vector<Contacto> filas;
    Informar("sort", MedianaMs(veces, [&] { OrdenarPorNombre(filas); }, [&] { filas = desordenadas; }));

    OrdenarPorNombre(estado.filas);
    const QString buscado = estado.fila(estado.total()).nombre.toLower(); // the worst case: the last row
    volatile int fila = 0;
    Informar("default", MedianaMs(veces, [&] { fila = FilaPredeterminada(estado, buscado); }));
    return fila > 0 && lineas > 0 ? 0 : 1;
}
