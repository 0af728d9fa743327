// Orlenta: the days lived, the birthday agenda and its greetings.
#include "ui/Aspecto.h"
#include "VentanasReales.h"

#include "interchange/Exportacion.h"
#include "main/FrmMain.h"
#include "core/CarpetaProducto.h"
#include "core/Mensajes.h"
#include "core/TextoTerminal.h"
#include "platform/InstanciaUnica.h"
#include "platform/Reanudacion.h"
#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"

#include <QApplication>

namespace {

const char* const kAyuda =
    "Uso: Orlenta [OPCIÓN]\n"
    "Quendal: los días vividos, la agenda de cumpleaños y sus felicitaciones.\n"
    "Sin opciones abre la ventana principal.\n"
    "\n"
    "Opciones:\n"
    "  --exportar ARCHIVO  exporta la agenda a ARCHIVO en el formato de su extensión:\n"
    "                      .vcf (vCard), .csv (hoja de cálculo) o .ics (calendario).\n"
    "                      No necesita pantalla.\n"
    "  -h, --help          muestra esta ayuda y termina.\n";

} // namespace

int main(int argc, char** argv) {
    // The command line is read before any GUI application exists: `--exportar` and `--help`
    // serve terminals, scripts and scheduled jobs without a display, and a core application
    // loads no GUI platform. Options of Qt's own (-platform, -style...) start with one "-" and
    // are left to it.
    const QString primero = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (primero == QStringLiteral("--exportar")) {
        QCoreApplication app(argc, argv);
        QTextStream errores(stderr);
        return ExportarDesdeConsola(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(2),
                                    errores);
    }
    if (primero == QStringLiteral("--help") || primero == QStringLiteral("-h")) {
        QTextStream(stdout) << QString::fromUtf8(kAyuda);
        return 0;
    }
    if (argc >= 2 && (primero.startsWith(QStringLiteral("--")) || !primero.startsWith(QLatin1Char('-')))) {
        QTextStream(stderr) << MensajeOpcionDesconocida(QStringLiteral("Orlenta"), primero) << Qt::endl;
        return 64;
    }
    if (!HayEscritorio()) {
        QTextStream(stderr) << ParaTerminal(QStringLiteral(
                                   "Orlenta necesita un escritorio gráfico y no encuentra ninguno (no hay DISPLAY "
                                   "ni WAYLAND_DISPLAY).\nDesde una terminal: «Orlenta --help»."))
                            << Qt::endl;
        return 1;
    }
    QApplication app(argc, argv);
    PrepararAplicacion(app, QStringLiteral("es.quendal.Orlenta"));
    Aspecto::InstalarAyudas(app);
    ServiciosReales servicios;
    // One Orlenta a product folder: a second start shows the first one's window and ends.
    InstanciaUnica instancia(QCoreApplication::applicationDirPath());
    if (!instancia.primera()) {
        if (instancia.PedirALaPrimera()) return 0;
        Avisar(servicios,
               QStringLiteral("Quendal ya está abierto desde esta carpeta, pero no responde.\r\r"
                              "Ciérrelo y vuelva a abrirlo."),
               QStringLiteral("Quendal ya está abierto"), IconoMensaje::Exclamacion);
        return 1;
    }
    ComprobarCarpetaEscribible(QCoreApplication::applicationDirPath(), servicios);
    RelojSistema reloj;
    EstadoOrlenta estado;
    VentanasReales ventanas(estado, servicios);
    FrmMain ventana(estado, servicios, reloj, ventanas, QCoreApplication::applicationDirPath());
    QObject::connect(&instancia, &InstanciaUnica::mostrarPedido, &ventana, [&ventana] {
        ventana.setWindowState((ventana.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        ventana.show();
        ventana.raise();
        ventana.activateWindow();
    });
    // Back from a suspend, possibly days later: the window reads the day again.
    AvisoReanudacion reanudacion;
    QObject::connect(&reanudacion, &AvisoReanudacion::reanudado, &ventana, &FrmMain::SeguirFecha);
    ventana.Mostrar();
    return app.exec();
}
