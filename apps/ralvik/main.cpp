// Ralvik: started at log-on (and by the daily timer with --programado), checks the agenda and
// opens Orlenta or shows the notice.
#include "ui/Aspecto.h"
#include "checker/VentanaComprobacion.h"

#include "core/TextoTerminal.h"
#include "platform/NombreSesion.h"
#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // A terminal gets a Spanish answer, before any GUI application exists. Options of one dash
    // are left to Qt (-platform, ...).
    Arranque arranque = Arranque::Sesion;
    for (int i = 1; i < argc && i <= 2; ++i) {
        const QString opcion = QString::fromLocal8Bit(argv[i]);
        if (opcion == QStringLiteral("--help") || opcion == QStringLiteral("-h")) {
            QTextStream(stdout) << QString::fromUtf8(
                "Uso: Ralvik [--programado]\n"
                "Comprueba si hoy o el día de aviso cumple años o celebra su santo alguien\n"
                "de la agenda de Quendal, y abre Orlenta o muestra el aviso: una ventana,\n"
                "una notificación del escritorio o ambas, según las opciones. Sin opciones\n"
                "es la comprobación al iniciar la sesión.\n"
                "\n"
                "  --programado  la comprobación diaria a la hora elegida; no muestra nada\n"
                "                si hoy ya hubo un aviso.\n"
                "  -h, --help    muestra esta ayuda.\n");
            return 0;
        }
        if (i == 1 && opcion == QStringLiteral("--programado")) {
            arranque = Arranque::Programado;
            continue;
        }
        if (opcion.startsWith(QStringLiteral("--")) || !opcion.startsWith(QLatin1Char('-'))) {
            QTextStream(stderr) << MensajeOpcionDesconocida(QStringLiteral("Ralvik"), opcion) << Qt::endl;
            return 64;
        }
        break;
    }
    if (!HayEscritorio()) {
        if (arranque == Arranque::Programado) {
            // The timer's service may run before the desktop has handed its display to the user's
            // service manager. Not a failure of the service: nothing is recorded, so the reminder
            // comes with the log-on check or with tomorrow's run.
            QTextStream(stderr) << QString::fromUtf8("Ralvik: no hay escritorio gráfico (ni DISPLAY ni WAYLAND_DISPLAY);\n"
                                                     "la comprobación de hoy queda para el próximo inicio de sesión.")
                                << Qt::endl;
            return 0;
        }
        QTextStream(stderr) << "Ralvik necesita un escritorio gráfico y no encuentra ninguno (no hay DISPLAY ni\n"
                               "WAYLAND_DISPLAY)."
                            << Qt::endl;
        return 1;
    }
    QApplication app(argc, argv);
    // One Ralvik at a time: a second start (the timer while the log-on run still waits for a
    // click on its notification) leaves the reminder to the first. Without a session bus
    // nothing can be guarded and Ralvik runs as before.
    if (ReservarNombreSesion(QStringLiteral("es.quendal.Ralvik")) == NombreSesion::Ocupado) return 0;
    PrepararAplicacion(app, QStringLiteral("es.quendal.Ralvik"));
    Aspecto::InstalarAyudas(app);
    // Ralvik ends when its work ends, not with its last window: it may wait without one for a
    // click on its notification.
    app.setQuitOnLastWindowClosed(false);
    ServiciosReales servicios;
    RelojSistema reloj;
    VentanaComprobacion ventana(QCoreApplication::applicationDirPath(), reloj, servicios, arranque);
    if (ventana.comprobacion().yaAvisado()) return 0;
    // Ending Ralvik closes all its windows at once. Queued, so that an end decided before the
    // event loop runs still takes effect once it does.
    QObject::connect(&ventana, &VentanaComprobacion::RalvikTermina, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    ventana.show();
    return app.exec();
}
