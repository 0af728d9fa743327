// Runs a fuzz target's checks over its seed corpus without libFuzzer: every file of the folders
// (or the files) named on the command line, once each, in name order; hidden files, such as
// .gitattributes, are not inputs. A failed check aborts the program, which fails the test; the
// input's name is printed first so that the failure names it. With `--grande` instead, a few
// large inputs made here are run under a CPU and memory budget (see Grandes).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// `--grande`: large inputs made here rather than stored, shaped as the hostile files that cost a
// reader time that grows with the square of their size. Each must be read, with the target's
// checks, in at most kPresupuestoCpu seconds of CPU. Each runs in a child process of its own, so
// that its CPU time is its own and a reader that runs away is stopped by the system (kTopeCpu
// seconds of CPU, kTopeMemoria of address space). The peak memory each one added is printed
// too, beside the input's size.
constexpr double kPresupuestoCpu = 1.0;
constexpr rlim_t kTopeCpu = 20;
constexpr rlim_t kTopeMemoria = rlim_t(4) << 30;

std::vector<std::pair<const char*, QByteArray>> EntradasGrandes() {
    std::vector<std::pair<const char*, QByteArray>> entradas;
#if defined(FUZZ_CSV)
    // An unquoted field of 400 000 blanks and quotes (800 KB): each quote once made the reader
    // trim the whole field so far.
    entradas.emplace_back("campo de 800 KB de blancos y comillas",
                          "Nombre,Fecha de nacimiento\r\nx" + QByteArray(" \"").repeated(400000) +
                              ",01/02/1980\r\n");
    // The same inside quotes, with doubled quotes.
    entradas.emplace_back("campo entre comillas de 800 KB",
                          "Nombre,Fecha de nacimiento\r\n\"" + QByteArray(" \"\" ").repeated(200000) +
                              "\",01/02/1980\r\n");
    // 60 000 rows of a few bytes each.
    QByteArray filas = "Nombre,Fecha de nacimiento\r\n";
    for (int i = 0; i < 60000; ++i)
        filas += "n" + QByteArray::number(i) + ",1/2/1980\r\n";
    entradas.emplace_back("60 000 filas pequenas", filas);
    // One line of 1 MB without any separator.
    entradas.emplace_back("linea de 1 MB sin separadores", "Nombre\r\n" + QByteArray(1 << 20, 'a') + "\r\n");
#elif defined(FUZZ_VCARD)
    // A property name folded a million times before its colon (4 MB): the whole line so far was
    // searched again at every fold.
    entradas.emplace_back("nombre plegado un millon de veces",
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN" + QByteArray("\r\n a").repeated(1000000) +
                              ":A\r\nBDAY:1980-02-01\r\nEND:VCARD\r\n");
    // A value folded a million times.
    entradas.emplace_back("valor plegado un millon de veces",
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A" + QByteArray("\r\n a").repeated(1000000) +
                              "\r\nBDAY:1980-02-01\r\nEND:VCARD\r\n");
    // A quoted-printable value continued by 300 000 soft line breaks (2.1, 1.8 MB).
    entradas.emplace_back("quoted-printable partido 300 000 veces",
                          "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:A" +
                              QByteArray("=\r\n=E9").repeated(300000) + "\r\nBDAY:19800201\r\nEND:VCARD\r\n");
    // 30 000 small cards.
    QByteArray tarjetas;
    for (int i = 0; i < 30000; ++i)
        tarjetas += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:n" + QByteArray::number(i) +
                    "\r\nBDAY:1980-02-01\r\nEND:VCARD\r\n";
    entradas.emplace_back("30 000 tarjetas", tarjetas);
#endif
    return entradas;
}

// A value in kB of /proc/self/status ("VmRSS", "VmHWM").
long EstadoKb(const char* clave) {
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith(clave) && linea.size() > qsizetype(std::strlen(clave)) && linea[std::strlen(clave)] == ':')
            return linea.mid(qsizetype(std::strlen(clave)) + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

// In the child: runs the input and writes to `salida` the peak memory it added, in kB.
[[noreturn]] void Hijo(const QByteArray& bytes, int salida) {
    const rlimit cpu{kTopeCpu, kTopeCpu + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit memoria{kTopeMemoria, kTopeMemoria};
    setrlimit(RLIMIT_AS, &memoria);
    // The peak starts again from here (Linux: "5" resets VmHWM).
    QFile limpiar(QStringLiteral("/proc/self/clear_refs"));
    if (limpiar.open(QIODevice::WriteOnly)) limpiar.write("5");
    limpiar.close();
    const long base = EstadoKb("VmRSS");
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    const long anhadida = std::max(0L, EstadoKb("VmHWM") - base);
    if (write(salida, &anhadida, sizeof anhadida) != ssize_t(sizeof anhadida)) _exit(2);
    _exit(0);
}

int Grandes() {
    const auto entradas = EntradasGrandes();
    if (entradas.empty()) {
        std::fprintf(stderr, "ninguna entrada grande para este objetivo\n");
        return 1;
    }
    int fallos = 0;
    for (const auto& [nombre, bytes] : entradas) {
        std::fflush(stdout);
        std::fflush(stderr);
        int tubo[2];
        if (pipe(tubo) != 0) {
            std::perror("pipe");
            return 1;
        }
        const pid_t hijo = fork();
        if (hijo < 0) {
            std::perror("fork");
            return 1;
        }
        if (hijo == 0) {
            close(tubo[0]);
            Hijo(bytes, tubo[1]);
        }
        close(tubo[1]);
        int estado = 0;
        rusage uso{};
        if (wait4(hijo, &estado, 0, &uso) != hijo) {
            std::perror("wait4");
            return 1;
        }
        long memoriaKb = -1;
        if (read(tubo[0], &memoriaKb, sizeof memoriaKb) != ssize_t(sizeof memoriaKb)) memoriaKb = -1;
        close(tubo[0]);
        const double cpu = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
                           double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
        const bool acabo = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
        const bool bien = acabo && cpu <= kPresupuestoCpu;
        const char* veredicto = "bien";
        if (WIFSIGNALED(estado) && (WTERMSIG(estado) == SIGXCPU || WTERMSIG(estado) == SIGKILL))
            veredicto = "DETENIDO por el tope de CPU";
        else if (!acabo)
            veredicto = "FALLO (una comprobacion, o sin memoria)";
        else if (!bien)
            veredicto = "FUERA DE PRESUPUESTO";
        std::printf("%-40s %8lld bytes  %7.3f s de CPU (max %.1f)  %7ld KB de memoria anadida  %s\n", nombre,
                    static_cast<long long>(bytes.size()), cpu, kPresupuestoCpu, memoriaKb, veredicto);
        if (!bien) ++fallos;
    }
    std::fflush(stdout);
    return fallos == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--grande") == 0) return Grandes();
    int entradas = 0;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo info(QFile::decodeName(argv[i]));
        QFileInfoList archivos;
        if (info.isDir())
            archivos = QDir(info.filePath()).entryInfoList(QDir::Files, QDir::Name);
        else
            archivos << info;
        for (const QFileInfo& archivo : archivos) {
            QFile f(archivo.filePath());
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "no se puede leer %s\n", qPrintable(archivo.filePath()));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(archivo.fileName()));
            std::fflush(stderr);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++entradas;
        }
    }
    // A corpus that went missing or empty would otherwise pass without checking anything.
    if (entradas == 0) {
        std::fprintf(stderr, "ninguna entrada\n");
        return 1;
    }
    std::printf("%d entradas comprobadas\n", entradas);
    return 0;
}
