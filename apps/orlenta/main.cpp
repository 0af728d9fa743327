// Orlenta: the days lived, the birthday agenda and its greetings.
#include "VentanasReales.h"

#include "interchange/Exportacion.h"
#include "main/FrmMain.h"
#include "platform/ServiciosReales.h"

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
    ServiciosReales servicios;
    RelojSistema reloj;
    EstadoOrlenta estado;
    VentanasReales ventanas(estado, servicios);
    FrmMain ventana(estado, servicios, reloj, ventanas, QCoreApplication::applicationDirPath());
    ventana.Mostrar();
    return app.exec();
}
