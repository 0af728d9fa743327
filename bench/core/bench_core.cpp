// Agenda store figures on full agendas, each beside the floor the machine sets for the same
// result: loading against reading the file and splitting its lines, saving against writing the
// same bytes the durable way. The first load of a fresh process (Orlenta's start) is measured
// in a process of its own: CPU time and how far the resident memory grows at its peak.
#include "AgendaGrande.h"
#include "Medir.h"
#include "core/Agenda.h"
#include "core/OrdenNombres.h"
#include "core/Perfil.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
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

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A field of /proc/self/status, in kB.
long EstadoKb(const char* campo) {
    const QByteArray estado = Leer(QStringLiteral("/proc/self/status"));
    const qsizetype at = estado.indexOf(QByteArray(campo) + ':');
    if (at < 0) return -1;
    return estado.mid(at + qsizetype(std::strlen(campo)) + 1, 32).trimmed().split(' ').front().toLong();
}

// The child's side: one load (or the floor's read and split) in this fresh process; writes
// "CPU_MS PEAK_GROWTH_KB" to `salida`. The peak is the resident high-water mark, reset first.
int CargaFresca(const QString& ruta, bool suelo, const QString& salida) {
    QFile limpiar(QStringLiteral("/proc/self/clear_refs"));
    if (!limpiar.open(QIODevice::WriteOnly) || limpiar.write("5") != 1) return 1;
    limpiar.close();
    const long antes = EstadoKb("VmRSS");
    const double inicio = CpuMs();
    EstadoAgenda estado;
    std::size_t lineas = 0;
    if (suelo) lineas = LeerYPartirLineas(ruta);
    else CargarAgenda(estado, ruta, kBufferOrlenta);
    const double cpu = CpuMs() - inicio;
    const long pico = EstadoKb("VmHWM");
    if (!suelo && estado.total() != kMaxContactos) return 1;
    if (suelo && lineas == 0) return 1;
    QFile out(salida);
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(QByteArray::number(cpu, 'f', 3) + ' ' + QByteArray::number(qint64(pico - antes)));
    return 0;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--carga-fresca") == 0)
        return CargaFresca(QString::fromLocal8Bit(argv[2]), std::strcmp(argv[3], "suelo") == 0,
                           QString::fromLocal8Bit(argv[4]));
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

    // The first load of a fresh process, where every allocation also costs fresh pages.
    {
        const QString yo = QString::fromLocal8Bit(argv[0]);
        const QString salida = dir.filePath(QStringLiteral("fresca.txt"));
        std::vector<double> cpu, cpuSuelo, pico, picoSuelo;
        for (int i = 0; i < 11; ++i) {
            for (int turno = 0; turno < 2; ++turno) {
                const bool esSuelo = (i + turno) % 2 == 0;
                const Proceso p = Ejecutar(yo, {QStringLiteral("--carga-fresca"), ruta,
                                                esSuelo ? QStringLiteral("suelo") : QStringLiteral("carga"), salida});
                const QList<QByteArray> campos = Leer(salida).split(' ');
                if (!p.ok || campos.size() != 2) return 1;
                (esSuelo ? cpuSuelo : cpu).push_back(campos[0].toDouble());
                (esSuelo ? picoSuelo : pico).push_back(campos[1].toDouble() / 1024.0);
            }
        }
        InformarConSuelo("load_fresh", {Mediana(cpu), Mediana(cpuSuelo)});
        std::printf("load_memory %.2f MB\nload_memory_floor %.2f MB\n", Mediana(pico), Mediana(picoSuelo));
        std::fflush(stdout);
    }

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
    // The same in CPU time: the floor's disk wait leaves it, so this is the work the save adds.
    {
        std::vector<double> cpu, cpuSuelo;
        for (int i = 0; i < veces; ++i) {
            for (int turno = 0; turno < 2; ++turno) {
                const bool esSuelo = (i + turno) % 2 == 0;
                const double inicio = CpuMs();
                if (esSuelo) EscribirDuradero(suelo, guardado);
                else if (!GuardarAgenda(estado, ruta, kBufferOrlenta)) std::abort();
                (esSuelo ? cpuSuelo : cpu).push_back(CpuMs() - inicio);
            }
        }
        InformarConSuelo("save_cpu", {Mediana(cpu), Mediana(cpuSuelo)});
    }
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
