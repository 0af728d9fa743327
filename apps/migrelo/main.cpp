// Migrelo: imports the agenda of the product's earlier version and then starts Orlenta.
#include "ui/Aspecto.h"
#include "importer/ImportacionConsola.h"
#include "importer/VentanaImportar.h"

#include "core/Rutas.h"
#include "platform/Procesos.h"
#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // `Migrelo --importar FILE` runs from a terminal or a script, also without any display: the
    // arguments are read before a GUI application exists, and a core application loads no GUI
    // platform.
    if (argc >= 2 && qstrcmp(argv[1], "--importar") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream salida(stdout);
        QTextStream errores(stderr);
        const QStringList argumentos = QCoreApplication::arguments();
        if (argumentos.size() != 3) {
            errores << "Uso: Migrelo --importar ARCHIVO" << Qt::endl;
            return kUsoIncorrecto;
        }
        const QString carpeta = QCoreApplication::applicationDirPath();
        return ImportarDesdeConsola(carpeta, argumentos[2], salida, errores,
                                    [&carpeta] { return OrlentaEnMarcha(carpeta); });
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
