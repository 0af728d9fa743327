// Migrelo: imports the agenda of the product's earlier version and then starts Orlenta.
#include "ui/Aspecto.h"
#include "importer/ImportacionConsola.h"
#include "importer/VentanaImportar.h"

#include "core/Rutas.h"
#include "core/TextoTerminal.h"
#include "platform/Procesos.h"
#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"

#include <QApplication>

#include <cstdio>

namespace {

const char* const kAyuda =
    "Uso: Migrelo [OPCIÓN]\n"
    "Importa a la agenda de Quendal la agenda de la versión 3.x (Agenda.INI) o los\n"
    "contactos de un archivo vCard (.vcf) o CSV (.csv).\n"
    "Sin opciones abre la ventana «Importar datos...».\n"
    "\n"
    "Opciones:\n"
    "  --importar ARCHIVO  importa ARCHIVO sin ventana y escribe qué se importó y qué\n"
    "                      no, con el motivo. No abre Orlenta. No necesita pantalla.\n"
    "  -h, --help          muestra esta ayuda y termina.\n"
    "\n"
    "Estado de salida de --importar: 0 importado, 1 archivo ilegible, 2 falta\n"
    "Orlenta, 3 Orlenta abierto, 4 nada que importar, 5 no se pudo guardar,\n"
    "64 uso incorrecto.\n";

} // namespace

int main(int argc, char** argv) {
    // `Migrelo --importar FILE` runs from a terminal or a script, also without any display: the
    // arguments are read before a GUI application exists, and a core application loads no GUI
    // platform. Options of Qt's own (-platform, -style...) start with one "-" and are left to it.
    const QString primero = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (primero == QStringLiteral("--help") || primero == QStringLiteral("-h")) {
        QTextStream(stdout) << QString::fromUtf8(kAyuda);
        return 0;
    }
    if (argc >= 2 && primero != QStringLiteral("--importar") &&
        (primero.startsWith(QStringLiteral("--")) || !primero.startsWith(QLatin1Char('-')))) {
        QTextStream(stderr) << MensajeOpcionDesconocida(QStringLiteral("Migrelo"), primero) << Qt::endl;
        return kUsoIncorrecto;
    }
    if (primero == QStringLiteral("--importar")) {
        QCoreApplication app(argc, argv);
        QTextStream salida(stdout);
        QTextStream errores(stderr);
        const QStringList argumentos = QCoreApplication::arguments();
        if (argumentos.size() != 3) {
            errores << "Uso: Migrelo --importar ARCHIVO\nMás en «Migrelo --help»." << Qt::endl;
            return kUsoIncorrecto;
        }
        const QString carpeta = QCoreApplication::applicationDirPath();
        return ImportarDesdeConsola(carpeta, argumentos[2], salida, errores,
                                    [&carpeta] { return OrlentaEnMarcha(carpeta); });
    }

    if (!HayEscritorio()) {
        QTextStream(stderr) << ParaTerminal(QStringLiteral(
                                   "Migrelo necesita un escritorio gráfico para su ventana y no encuentra ninguno "
                                   "(no hay DISPLAY ni WAYLAND_DISPLAY).\nSin ventana: «Migrelo --importar ARCHIVO»; "
                                   "más en «Migrelo --help»."))
                            << Qt::endl;
        return 1;
    }
    QApplication app(argc, argv);
    PrepararAplicacion(app, QStringLiteral("es.quendal.Migrelo"));
    Aspecto::InstalarAyudas(app);
    ServiciosReales servicios;
    VentanaImportar ventana(QCoreApplication::applicationDirPath(), servicios);
    ventana.importador().FijarOrlentaAbierto(
        [carpeta = QCoreApplication::applicationDirPath()] { return OrlentaEnMarcha(carpeta); });
    // Without the main program beside it Migrelo has said why and ends: no window, no file.
    if (!ventana.Iniciar()) return 0;
    // Queued, so that the end reaches the event loop after the window's own close has run.
    QObject::connect(&ventana, &VentanaImportar::terminado, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    ventana.show();
    return app.exec();
}
