// Ralvik's check of a full agenda in which nobody celebrates (milestones off): both passes run to
// their end with the check window's progress bar on screen (offscreen unless QT_QPA_PLATFORM says
// otherwise).
#include "AgendaGrande.h"
#include "Medir.h"
#include "ServiciosFalsos.h"

#include "checker/VentanaComprobacion.h"

#include "core/Perfil.h"
#include "core/Recordatorio.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The plain way, for comparison: the bar is told every row.
class BarraCadaFila final : public ProgresoComprobacion {
  public:
    explicit BarraCadaFila(QProgressBar& barra) : barra_(barra) {}
    void Rango(int minimo, int maximo) override { barra_.setRange(minimo, maximo); }
    void Titulo(const QString& titulo) override { barra_.window()->setWindowTitle(titulo); }
    void Avance(int fila) override { barra_.setValue(fila); }
    void Fijar(int fila) override { barra_.setValue(fila); }

  private:
    QProgressBar& barra_;
};

class SinBarra final : public ProgresoComprobacion {
  public:
    void Rango(int, int) override {}
    void Titulo(const QString&) override {}
    void Avance(int) override {}
    void Fijar(int) override {}
};

void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Today 30 December with the warning day on the 31st: saint's days of the agenda fall on
    // days 1 to 28, and every birthday on those two days moves to the 15th, so nothing matches.
    const RelojFijo reloj(QDate(2026, 12, 30));
    EstadoAgenda estado;
    estado.filas = AgendaGrande(kMaxContactos, 1);
    for (std::size_t i = 1; i < estado.filas.size(); ++i) {
        QString& fecha = estado.filas[i].fechaNac;
        if (fecha.startsWith(QLatin1String("30/12")) || fecha.startsWith(QLatin1String("31/12")))
            fecha.replace(0, 2, QStringLiteral("15"));
    }

    QTemporaryDir carpeta;
    const QString base = carpeta.path() + QLatin1Char('/');
    escribir(base + QStringLiteral("Orlenta"), "#!/bin/sh\n");
    escribir(base + QStringLiteral("Orlenta.INI"), "[CAviso]\r\nADias=Si\r\nAxDias=1\r\nAMensaje=Si\r\nHitos=No\r\n");
    ReescribirAgenda(estado, base + QStringLiteral("OrlAge.INI"), kBufferOrlenta);

    ServiciosFalsos servicios;
    VentanaComprobacion ventana(base, reloj, servicios);
    ventana.show();
    if (!QTest::qWaitForWindowExposed(&ventana)) return 1;
    // The window's own first check reads the file and runs both passes; it finds nothing.
    QTest::qWait(50);
    const ComprobacionFechas& comprobacion = ventana.comprobacion();
    if (!ventana.terminado() || ventana.ProgressBar1()->maximum() != kMaxContactos ||
        !servicios.registro.isEmpty()) {
        std::fprintf(stderr, "the first check did not run to the end without a match\n");
        return 1;
    }
    ventana.show();
    QTest::qWait(20);

    // The passes over the table: a check without a match reads no rows, so they are read here.
    DatosComprobacion datos = comprobacion.datos();
    datos.filas = LeerArchivoAgenda(base + QStringLiteral("OrlAge.INI"), kBufferComplementos).filas;
    PasadaComprobacion pasada = PasadaComprobacion::Ninguna;
    Informar("check", MedianaMs(21, [&] { pasada = RecorrerPasadas(datos, ventana.progreso()); }));
    if (pasada != PasadaComprobacion::Ninguna || ventana.ProgressBar1()->value() != kMaxContactos) return 1;

    // The same passes with no display at all: what the bar itself costs.
    SinBarra sinBarra;
    Informar("check_sin_barra", MedianaMs(21, [&] { RecorrerPasadas(datos, sinBarra); }));
    BarraCadaFila cadaFila(*ventana.ProgressBar1());
    Informar("check_cada_fila", MedianaMs(5, [&] { RecorrerPasadas(datos, cadaFila); }));

    // The whole check as the window runs it: the file tests, the reading and both passes.
    ComprobacionFechas otra(base, reloj);
    Informar("check_con_lectura", MedianaMs(5, [&] { otra.Comprobar(ventana.progreso()); }));
    return 0;
}
