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
    "     Migrelo --importar ARCHIVO [--fechas dma|mda] [--actualizar]\n"
    "Importa a la agenda de Quendal la agenda de la versión 3.x (Agenda.INI) o los\n"
    "contactos de un archivo vCard (.vcf) o CSV (.csv).\n"
    "Sin opciones abre la ventana «Importar datos...».\n"
    "\n"
    "Opciones:\n"
    "  --importar ARCHIVO  importa ARCHIVO sin ventana y escribe una línea por cada\n"
    "                      contacto del archivo: importado, actualizado o no\n"
    "                      importado, con el motivo. No abre Orlenta. No necesita\n"
    "                      pantalla.\n"
    "  --fechas dma|mda    con --importar: las fechas del archivo CSV llevan primero\n"
    "                      el día (dma: 3/4/1985 es el 3 de abril) o el mes (mda: el\n"
    "                      4 de marzo). Sin ella, si el archivo no lo deja claro (un\n"
    "                      día mayor que 12), esas filas no se importan.\n"
    "  --actualizar        con --importar: los contactos que ya están en la agenda\n"
    "                      toman la fecha de nacimiento del archivo, y el correo y la\n"
    "                      onomástica cuando el archivo los trae. Sin ella se listan\n"
    "                      los que tienen otros datos y no se cambian.\n"
    "  -h, --help          muestra esta ayuda y termina.\n"
    "\n"
    "Los cumpleaños sin año no se importan desde aquí (se cuentan en «Sin año»):\n"
    "la ventana permite escribir el año de cada uno.\n"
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
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    const ArgumentosImportar importar = LeerArgumentosImportar(argumentos);
    if (argc >= 2 && !importar.esImportar &&
        (primero.startsWith(QStringLiteral("--")) || !primero.startsWith(QLatin1Char('-')))) {
        QTextStream(stderr) << MensajeOpcionDesconocida(QStringLiteral("Migrelo"), primero) << Qt::endl;
        return kUsoIncorrecto;
    }
    if (importar.esImportar) {
        QCoreApplication app(argc, argv);
        QTextStream salida(stdout);
        QTextStream errores(stderr);
        if (!importar.orden) {
            errores << importar.error << Qt::endl;
            return kUsoIncorrecto;
        }
        const QString carpeta = QCoreApplication::applicationDirPath();
        return ImportarDesdeConsola(carpeta, *importar.orden, salida, errores,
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
