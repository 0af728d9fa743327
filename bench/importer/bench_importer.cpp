// Migrelo on full agendas: reading and marking an old agenda of 32 766 records against a
// current agenda of 32 766 contacts, and merging and writing a result of 32 766 contacts.
#include "AgendaGrande.h"
#include "Medir.h"

#include "core/Cp1252.h"
#include "importer/ImportadorAgenda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// An old 3.x agenda holding the given contacts as "Nombre_d_m_yyyy" records.
void EscribirAgendaAntigua(const QString& ruta, const std::vector<Contacto>& filas) {
    QString texto = QStringLiteral("[Registros]\r\nTotal=%1\r\n[Datos]\r\n").arg(filas.size() - 1);
    for (std::size_t i = 1; i < filas.size(); ++i) {
        const QString& f = filas[i].fechaNac; // dd/mm/yyyy
        texto += QStringLiteral("N%1=%2_%3_%4_%5\r\n")
                     .arg(i)
                     .arg(filas[i].nombre)
                     .arg(f.left(2).toInt())
                     .arg(f.mid(3, 2).toInt())
                     .arg(f.right(4));
    }
    QFile archivo(ruta);
    if (archivo.open(QIODevice::WriteOnly)) archivo.write(Cp1252::codificar(texto));
}

// The processor time of the process: on a machine shared with other work the wall-clock median
// says more about the load than about the code, so this one is printed beside it.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

struct Cpu {
    std::vector<double> tiempos;
    template <typename F> void medir(F&& f) {
        const double inicio = CpuMs();
        f();
        tiempos.push_back(CpuMs() - inicio);
    }
    double mediana() {
        std::sort(tiempos.begin(), tiempos.end());
        return tiempos.empty() ? 0.0 : tiempos[tiempos.size() / 2];
    }
};

QByteArray Leer(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

void Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile archivo(ruta);
    if (archivo.open(QIODevice::WriteOnly)) archivo.write(bytes);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString carpeta = dir.path() + QLatin1Char('/');
    QDir().mkpath(carpeta + QStringLiteral("viejo"));
    const QString antigua = carpeta + QStringLiteral("viejo/Agenda.INI");

    // Reading: a full current agenda, and an old one of which half the names are already in it
    // (in other letter case, as hand-typed names often are) and half are new.
    {
        EscribirAgendaGrande(carpeta + QStringLiteral("OrlAge.INI"), kMaxContactos, 1);
        const std::vector<Contacto> actuales = AgendaGrande(kMaxContactos, 1);
        std::vector<Contacto> viejos = AgendaGrande(kMaxContactos, 2);
        for (std::size_t i = 1; i < viejos.size(); i += 2) viejos[i].nombre = actuales[i].nombre.toUpper();
        EscribirAgendaAntigua(antigua, viejos);

        ImportadorAgenda importador(carpeta);
        importador.LeerAgendaActual();
        int marcados = 0;
        Cpu cpu;
        const double ms = MedianaMs(9, [&] {
            cpu.medir([&] { importador.LeerAgendaAntigua(antigua); });
            marcados = importador.marcados();
        });
        Informar("import_read", ms);
        std::fprintf(stderr, "  (%zu names, %d marked; processor time %.2f ms)\n", importador.nombres().size(),
                     marcados, cpu.mediana());
    }

    // Writing: 16 383 current contacts and 16 383 new ones, merged into 32 766.
    {
        const int mitad = kMaxContactos / 2;
        const QString agenda = carpeta + QStringLiteral("OrlAge.INI");
        EscribirAgendaGrande(agenda, mitad, 3);
        const QByteArray original = Leer(agenda);
        std::vector<Contacto> viejos = AgendaGrande(kMaxContactos - mitad, 4);
        for (std::size_t i = 1; i < viejos.size(); ++i) viejos[i].nombre = QStringLiteral("Antiguo ") + viejos[i].nombre;
        EscribirAgendaAntigua(antigua, viejos);

        ImportadorAgenda importador(carpeta);
        importador.LeerAgendaActual();
        importador.LeerAgendaAntigua(antigua);
        ImportadorAgenda::Resultado resultado{};
        Cpu cpu;
        const double ms = MedianaMs(
            9, [&] { cpu.medir([&] { resultado = importador.Importar(); }); }, [&] { Escribir(agenda, original); });
        Informar("import_write", ms);
        std::fprintf(stderr, "  (result %d, %d contacts written; processor time %.2f ms)\n", int(resultado),
                     importador.totalEscrito(), cpu.mediana());
    }
    return 0;
}
