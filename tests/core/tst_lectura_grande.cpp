// The contact readers on hostile and very large files: the work must stay in proportion to the
// file. Each input is built and read in a child process of its own, so that the child's peak
// resident memory (ru_maxrss) before and after the reading measures the reading alone, and the
// CPU time is that of the reading thread. The child runs under limits (address space, CPU
// seconds) a bit above what the checks allow, so that a reader gone quadratic or wasteful fails
// here quickly instead of taking the machine with it.
#include "interchange/LecturaContactos.h"

#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>

namespace {

using Generador = std::function<QByteArray()>;

QByteArray Repetido(const QByteArray& cabeza, const QByteArray& trozo, qsizetype veces,
                    const QByteArray& cola) {
    QByteArray salida;
    salida.reserve(cabeza.size() + trozo.size() * veces + cola.size());
    salida += cabeza;
    for (qsizetype i = 0; i < veces; ++i)
        salida += trozo;
    salida += cola;
    return salida;
}

constexpr qsizetype k60MB = 60ll * 1024 * 1024;

// Whole rows or cards of `trozo` up to about 60 MB.
QByteArray Grande(const QByteArray& cabeza, const QByteArray& trozo) {
    return Repetido(cabeza, trozo, (k60MB - cabeza.size()) / trozo.size(), {});
}

struct Medida {
    double cpuMs = -1;
    long picoKb = -1; // growth of the peak resident memory while reading
    qint64 bytes = 0; // size of the input
    int leidos = -1;  // cards or rows the reader reports
    int estado = -1;  // how the child ended (0: it reported)
};

double CpuHiloMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

long PicoKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

long VirtualKb() {
    QFile estado(QStringLiteral("/proc/self/statm"));
    if (!estado.open(QIODevice::ReadOnly)) return 0;
    return estado.readAll().split(' ').value(0).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

Medida MedirEnHijo(const Generador& generar, bool vcard, int segundosMaximos) {
    int tubo[2];
    if (pipe(tubo) != 0) return {};
    const pid_t hijo = fork();
    if (hijo == 0) {
        close(tubo[0]);
        const QByteArray entrada = generar();
        // Room for the checks below to fail by measurement rather than by the limits.
        const rlim_t espacio = rlim_t(VirtualKb() + 24 * (entrada.size() / 1024) + 256 * 1024) * 1024;
        const rlimit memoria{espacio, espacio};
        setrlimit(RLIMIT_AS, &memoria);
        const rlimit cpu{rlim_t(segundosMaximos), rlim_t(segundosMaximos)};
        setrlimit(RLIMIT_CPU, &cpu);
        Medida m;
        m.bytes = entrada.size();
        // The peak so far is that of building the input: brought down to what is resident now,
        // so that the growth measured is the reading's.
        QFile picos(QStringLiteral("/proc/self/clear_refs"));
        if (picos.open(QIODevice::WriteOnly)) picos.write("5");
        picos.close();
        const long antes = PicoKb();
        const double inicio = CpuHiloMs();
        const ContactosLeidos lectura = vcard ? LeerVCard(entrada) : LeerCsv(entrada);
        m.cpuMs = CpuHiloMs() - inicio;
        m.picoKb = PicoKb() - antes;
        m.leidos = lectura.leidos();
        m.estado = 0;
        [[maybe_unused]] const ssize_t escrito = write(tubo[1], &m, sizeof m);
        _exit(0);
    }
    close(tubo[1]);
    Medida m;
    if (read(tubo[0], &m, sizeof m) != ssize_t(sizeof m)) m = Medida();
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    if (m.estado != 0) m.estado = WIFSIGNALED(estado) ? 128 + WTERMSIG(estado) : WEXITSTATUS(estado) + 1000;
    return m;
}

} // namespace

Q_DECLARE_METATYPE(Generador)

class TstLecturaGrande : public QObject {
    Q_OBJECT
  private slots:
    void trabajoProporcionalAlArchivo_data();
    void trabajoProporcionalAlArchivo();
};

void TstLecturaGrande::trabajoProporcionalAlArchivo_data() {
    QTest::addColumn<Generador>("generar");
    QTest::addColumn<bool>("vcard");
    QTest::addColumn<int>("filas");       // cards or data rows the reader must count
    QTest::addColumn<double>("cpuMaxMs"); // CPU budget of the reading thread

    // A field whose quotes each made the reader copy the field so far.
    QTest::newRow("csv: campo de blancos y comillas")
        << Generador([] { return Repetido("Name,Birthday\nx", " \"", 400'000, ",1990-01-01\n"); }) << false
        << 1 << 1000.0;
    QTest::newRow("csv: blancos y comillas tras comillas")
        << Generador([] { return Repetido("Name,Birthday\n\"x\"", "  \"\" ", 200'000, ",1990-01-01\n"); })
        << false << 1 << 1000.0;
    QTest::newRow("csv: un campo entre comillas de 10 MB")
        << Generador([] { return Repetido("Name,Birthday\n\"", "ab\"\"\n", 2'000'000, "\",1990-01-01\n"); })
        << false << 1 << 1000.0;
    QTest::newRow("csv: una fila de un millon de campos")
        << Generador([] { return Repetido("Name,Birthday,Email\nAna,1990-01-01", ",x", 1'000'000, "\n"); })
        << false << 1 << 1000.0;
    QTest::newRow("csv: cabecera de un millon de columnas de nombre") << Generador([] {
        QByteArray cabecera = Repetido("Birthday", ",Name", 500'000, "\n");
        return Repetido(cabecera, "1990-01-01,,,,,,,,,,\n", 100'000, {});
    }) << false << 100'000 << 1000.0;
    // A name the agenda cannot hold, a million characters long: the refusal names a few of them.
    QTest::newRow("csv: nombre de un millon de caracteres de otra escritura") << Generador([] {
        QByteArray nombre;
        nombre.reserve(4'000'000);
        for (char32_t c = 0x4E00; nombre.size() < 3'000'000; c = c == 0x9FFF ? 0x4E00 : c + 1)
            nombre += QString::fromUcs4(&c, 1).toUtf8();
        return "Name,Birthday\n" + nombre + ",1990-01-01\n";
    }) << false << 1 << 1000.0;
    // A line folded a million times, with its ":" after the last fold: the reader looked for it
    // in the whole line at every fold.
    QTest::newRow("vcard: linea plegada un millon de veces") << Generador([] {
        return Repetido("BEGIN:VCARD\r\nVERSION:3.0\r\nFN;X-A=", "\r\n a", 1'000'000,
                        ":Ana\r\nBDAY:19900101\r\nEND:VCARD\r\n");
    }) << true << 1 << 1000.0;
    QTest::newRow("vcard: quoted-printable partido un millon de veces") << Generador([] {
        return Repetido("BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:", "Jos=E9=\r\n",
                        1'000'000, "a\r\nBDAY:19900101\r\nEND:VCARD\r\n");
    }) << true << 1 << 1000.0;
    QTest::newRow("vcard: un millon de parametros") << Generador([] {
        return Repetido("BEGIN:VCARD\r\nFN", ";a", 1'000'000, ":Ana\r\nBDAY:19900101\r\nEND:VCARD\r\n");
    }) << true << 1 << 1000.0;
    QTest::newRow("vcard: N de un millon de partes") << Generador([] {
        return Repetido("BEGIN:VCARD\r\nN:P\\;rez;Ana", ";", 1'000'000, "\r\nBDAY:19900101\r\nEND:VCARD\r\n");
    }) << true << 1 << 1000.0;
    QTest::newRow("vcard: un millon de tarjetas anidadas") << Generador([] {
        QByteArray t = Repetido("BEGIN:VCARD\r\nFN:Ana\r\n", "AGENT:\r\nBEGIN:VCARD\r\n", 500'000, {});
        return Repetido(t, "END:VCARD\r\n", 500'001, {});
    }) << true << 1 << 1000.0;
    // About 60 MB, the most the importer opens: millions of rows and cards, far more than an
    // agenda holds. Their budget grows with the size: 1 s for each 10 MB.
    QTest::newRow("csv: 60 MB de filas cortas")
        << Generador([] { return Grande("Name,Birthday\n", "Ana,1990-01-01\n"); }) << false
        << int((k60MB - 14) / 15) << 6000.0;
    QTest::newRow("csv: 60 MB de filas rechazadas")
        << Generador([] { return Grande("Name,Birthday,Email\n", "A\x1B,,\n"); }) << false
        << int((k60MB - 20) / 5) << 6000.0;
    QTest::newRow("vcard: 60 MB de tarjetas cortas")
        << Generador([] { return Grande({}, "BEGIN:VCARD\nFN:A\nBDAY:19900101\nEND:VCARD\n"); }) << true
        << int(k60MB / 41) << 6000.0;
}

void TstLecturaGrande::trabajoProporcionalAlArchivo() {
    QFETCH(Generador, generar);
    QFETCH(bool, vcard);
    QFETCH(int, filas);
    QFETCH(double, cpuMaxMs);
    // The limits only stop a runaway child; the checks are the ones below.
    const Medida m = MedirEnHijo(generar, vcard, int(cpuMaxMs / 1000 * 4) + 5);
    QVERIFY2(m.estado == 0, qPrintable(QStringLiteral("the reading child ended with %1").arg(m.estado)));
    qInfo("%lld bytes: %.0f ms of CPU, peak memory +%ld KB (%.1fx the file), %d read",
          static_cast<long long>(m.bytes), m.cpuMs, m.picoKb, double(m.picoKb) * 1024 / double(m.bytes),
          m.leidos);
    QCOMPARE(m.leidos, filas);
    QVERIFY2(m.cpuMs <= cpuMaxMs, qPrintable(QStringLiteral("%1 ms of CPU").arg(m.cpuMs)));
    QVERIFY2(double(m.picoKb) * 1024 <= 20.0 * double(m.bytes),
             qPrintable(QStringLiteral("peak memory grew by %1 KB for %2 bytes").arg(m.picoKb).arg(m.bytes)));
}

QTEST_GUILESS_MAIN(TstLecturaGrande)
#include "tst_lectura_grande.moc"
