// Migrelo: imports the agenda of the product's earlier version and then starts Orlenta.
#include "ui/Aspecto.h"
#include "importer/VentanaImportar.h"

#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepararAplicacion(app, QStringLiteral("es.quendal.Migrelo"));
    Aspecto::InstalarAyudas(app);
    ServiciosReales servicios;
    VentanaImportar ventana(QCoreApplication::applicationDirPath(), servicios);
    // Without the main program beside it Migrelo has said why and ends: no window, no file.
    if (!ventana.Iniciar()) return 0;
    // Queued, so that the end reaches the event loop after the window's own close has run.
    QObject::connect(&ventana, &VentanaImportar::terminado, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    ventana.show();
    return app.exec();
}
