// Orlenta: the days lived, the birthday agenda and its greetings.
#include "ui/Aspecto.h"
#include "VentanasReales.h"

#include "main/FrmMain.h"
#include "platform/ServiciosReales.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Aspecto::InstalarAyudas(app);
    ServiciosReales servicios;
    RelojSistema reloj;
    EstadoOrlenta estado;
    VentanasReales ventanas(estado, servicios);
    FrmMain ventana(estado, servicios, reloj, ventanas, QCoreApplication::applicationDirPath());
    ventana.Mostrar();
    return app.exec();
}
