// Ralvik: started at log-on, checks the agenda and opens Orlenta or shows the notice window.
#include "ui/Aspecto.h"
#include "checker/VentanaComprobacion.h"

#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"

#include <QApplication>

int main(int argc, char** argv) {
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
