// Orlenta's start-up as the program runs it (the same windows and services as apps/orlenta),
// ending as soon as the main window has been shown and painted once, its controls included.
// The benchmark starts it as a whole process on a product folder given as its argument.
#include "PrimeraPintura.h"
#include "VentanasReales.h"

#include "core/CarpetaProducto.h"
#include "core/EstadoOrlenta.h"
#include "main/FrmMain.h"
#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"
#include "ui/Aspecto.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString carpeta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    // The same set-up as the program's own main: translations, style, icons, tooltips and the
    // check of the product folder all count in its start-up.
    PrepararAplicacion(app, QStringLiteral("es.quendal.Orlenta"));
    Aspecto::InstalarAyudas(app);
    ServiciosReales servicios;
    ComprobarCarpetaEscribible(carpeta, servicios);
    RelojSistema reloj;
    EstadoOrlenta estado;
    VentanasReales ventanas(estado, servicios);
    FrmMain ventana(estado, servicios, reloj, ventanas, carpeta);
    // The process ends after the first paint, without closing the window: closing runs
    // Orlenta's own end (the exit copy of the agenda, written durably), which is not part of
    // starting.
    PrimeraPintura pintura(&ventana, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
    ventana.Mostrar();
    return app.exec();
}
