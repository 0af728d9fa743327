// Orlenta: the days lived, the birthday agenda and its greetings.
#include "ui/Aspecto.h"
#include "VentanasReales.h"

#include "main/FrmMain.h"
#include "core/CarpetaProducto.h"
#include "platform/ServiciosReales.h"
#include "ui/Aplicacion.h"

#include <QApplication>

int main(int argc, char** argv) {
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
