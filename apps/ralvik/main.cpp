// Ralvik: started at log-on, checks the agenda and opens Orlenta or shows the notice window.
#include "ui/Aspecto.h"
#include "checker/VentanaComprobacion.h"

#include "core/TextoTerminal.h"
#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // Ralvik takes no options; the desktop starts it at log-on. A terminal still gets a Spanish
    // answer, before any GUI application exists.
    const QString primero = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (primero == QStringLiteral("--help") || primero == QStringLiteral("-h")) {
        QTextStream(stdout) << QString::fromUtf8("Uso: Ralvik\n"
                                                 "Comprueba al iniciar la sesión si hoy o el día de aviso cumple años\n"
                                                 "o celebra su santo alguien de la agenda de Quendal, y abre Orlenta o\n"
                                                 "muestra el aviso. No admite opciones.\n");
        return 0;
    }
    if (argc >= 2 && (primero.startsWith(QStringLiteral("--")) || !primero.startsWith(QLatin1Char('-')))) {
        QTextStream(stderr) << MensajeOpcionDesconocida(QStringLiteral("Ralvik"), primero) << Qt::endl;
        return 64;
    }
    if (!HayEscritorio()) {
        QTextStream(stderr) << "Ralvik necesita un escritorio gráfico y no encuentra ninguno (no hay DISPLAY ni\n"
                               "WAYLAND_DISPLAY)."
                            << Qt::endl;
        return 1;
    }
    QApplication app(argc, argv);
    PrepararAplicacion(app, QStringLiteral("es.quendal.Ralvik"));
    Aspecto::InstalarAyudas(app);
    ServiciosReales servicios;
    RelojSistema reloj;
    VentanaComprobacion ventana(QCoreApplication::applicationDirPath(), reloj, servicios);
    // Ending Ralvik closes all its windows at once. Queued, so that an end decided before the
    // event loop runs still takes effect once it does.
    QObject::connect(&ventana, &VentanaComprobacion::RalvikTermina, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    ventana.show();
    return app.exec();
}
