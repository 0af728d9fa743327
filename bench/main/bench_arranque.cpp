// Whole processes, each beside an empty Qt program measured in the same run, by turns:
// - startup: Orlenta from its start to the main window shown and painted (offscreen) on a full
//   agenda of 32 766 contacts, against an empty Qt Widgets window shown and painted;
// - memory: the peak resident memory of the same pair;
// - ralvik: Ralvik's whole check of the full agenda in which nobody celebrates today, against a
//   Qt Widgets program that ends at once.
// Wall-clock by default; QUENDAL_BENCH_CPU=1 gives the processes' CPU time (user and system).
#include "AgendaGrande.h"
#include "Medir.h"

#include "core/Perfil.h"
#include "core/Recordatorio.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size()) std::abort();
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs both programs by turns and reports time (and, when asked, peak memory) beside the floor.
void Par(const char* nombre, const char* nombreMemoria, int veces, const QString& programa, const QStringList& args,
         const QString& suelo, const QStringList& argsSuelo, const QStringList& entorno) {
    std::vector<double> tiempo, tiempoSuelo, memoria, memoriaSuelo;
    for (int i = 0; i < veces; ++i) {
        for (int turno = 0; turno < 2; ++turno) {
            const bool esSuelo = (i + turno) % 2 == 0;
            const Proceso p = esSuelo ? Ejecutar(suelo, argsSuelo, entorno) : Ejecutar(programa, args, entorno);
            if (!p.ok) {
                std::fprintf(stderr, "%s failed\n", qPrintable(esSuelo ? suelo : programa));
                std::exit(1);
            }
            (esSuelo ? tiempoSuelo : tiempo).push_back(TiempoDeCpu() ? p.cpuMs : p.paredMs);
            (esSuelo ? memoriaSuelo : memoria).push_back(p.picoMb);
        }
    }
    InformarConSuelo(nombre, {Mediana(tiempo), Mediana(tiempoSuelo)});
    if (nombreMemoria) {
        const double m = Mediana(memoria), s = Mediana(memoriaSuelo);
        std::printf("%s %.1f MB\n%s_floor %.1f MB\n%s_ratio %.2f x\n", nombreMemoria, m, nombreMemoria, s,
                    nombreMemoria, m / s);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString aqui = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString vacio = aqui + QStringLiteral("vacio");
    QTemporaryDir dirEjecucion; // a runtime folder of their own, as a desktop session gives
    QFile::setPermissions(dirEjecucion.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList entorno{QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                              QStringLiteral("XDG_RUNTIME_DIR=") + dirEjecucion.path()};
    const int veces = 11;

    // Orlenta: a full agenda; no e-mails or songs at start, so the figure is the window's own.
    QTemporaryDir dirOrlenta;
    const QString carpeta = dirOrlenta.path() + QLatin1Char('/');
    EscribirAgendaGrande(carpeta + QStringLiteral("OrlAge.INI"));
    Escribir(carpeta + QStringLiteral("Orlenta.INI"), "[Opciones]\r\nEnviarEmail=No\r\nReproducirCancion=NoMusic\r\n");
    Par("startup", "memory", veces, aqui + QStringLiteral("arranque_orlenta"), {carpeta}, vacio,
        {QStringLiteral("--ventana")}, entorno);

    // Ralvik looks for its files beside its own executable: a copy of it in a folder of its own,
    // a stand-in Orlenta, the warning day off, and a full agenda with nobody's day today.
    QTemporaryDir dirRalvik;
    const QString base = dirRalvik.path() + QLatin1Char('/');
    const QString ralvik = base + QStringLiteral("Ralvik");
    if (!QFile::copy(QStringLiteral(QUENDAL_PRODUCT_DIR "/Ralvik"), ralvik)) return 1;
    QFile::setPermissions(ralvik, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Escribir(base + QStringLiteral("Orlenta"), "#!/bin/sh\n");
    Escribir(base + QStringLiteral("Orlenta.INI"), "[CAviso]\r\nADias=No\r\nAMensaje=Si\r\nHitos=No\r\n");
    EstadoAgenda agenda;
    agenda.filas = AgendaGrande();
    const Hoy hoy = FechaDeHoy(RelojSistema());
    const CalendarioRecordatorio calendario(hoy.fecha, std::nullopt, Bisiesto::No);
    for (std::size_t i = 1; i < agenda.filas.size(); ++i) {
        Contacto& c = agenda.filas[i];
        if (CoincidenciaFecha(c.fechaNac, TipoFecha::Cumpleanhos, calendario) != Coincidencia::Ninguna)
            c.fechaNac.replace(0, 2, hoy.dia == 15 ? QStringLiteral("16") : QStringLiteral("15"));
        if (CoincidenciaFecha(c.onomastica, TipoFecha::Santo, calendario) != Coincidencia::Ninguna)
            c.onomastica = kSinOnomastica;
    }
    agenda.predeterminado = agenda.fila(1).nombre;
    if (!ReescribirAgenda(agenda, base + QStringLiteral("OrlAge.INI"), kBufferOrlenta)) return 1;
    Par("ralvik", nullptr, veces, ralvik, {}, vacio, {}, entorno);
    return 0;
}
