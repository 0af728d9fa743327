// Orlenta: the days lived, the birthday agenda and its greetings.
#include "ui/Aspecto.h"
#include "VentanasReales.h"

#include "interchange/Exportacion.h"
#include "main/FrmMain.h"
#include "core/CarpetaProducto.h"
#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"

#include <QApplication>

int main(int argc, char** argv) {
    // `Orlenta --exportar FILE` serves terminals, scripts and scheduled jobs without a display:
    // the arguments are read before a GUI application exists, and a core application loads no
    // GUI platform.
    if (argc >= 2 && qstrcmp(argv[1], "--exportar") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream errores(stderr);
        return ExportarDesdeConsola(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(2),
                                    errores);
    }
    QApplication app(argc, argv);
    PrepararAplicacion(app, QStringLiteral("es.quendal.Orlenta"));
    Aspecto::InstalarAyudas(app);
    ServiciosReales servicios;
    ComprobarCarpetaEscribible(QCoreApplication::applicationDirPath(), servicios);
    RelojSistema reloj;
    EstadoOrlenta estado;
    VentanasReales ventanas(estado, servicios);
    FrmMain ventana(estado, servicios, reloj, ventanas, QCoreApplication::applicationDirPath());
    ventana.Mostrar();
    return app.exec();
}
