// Orlenta's start-up as the program runs it (the same windows and services as apps/orlenta),
// ending as soon as the main window has been shown and painted once. The benchmark starts it
// as a whole process on a product folder given as its argument.
#include "core/EstadoOrlenta.h"
#include "main/FrmMain.h"
#include "main/VentanasOrlenta.h"
#include "platform/ServiciosReales.h"

#include <QApplication>
#include <QTimer>

namespace {

// Start-up opens no other window.
class SinVentanas final : public VentanasOrlenta {
public:
    void AbrirEditor(QWidget*, ModoEditor, const QString&, const QIcon&) override {}
    void AbrirUtilidades(QWidget*, const QString&, const QIcon&) override {}
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString carpeta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    ServiciosReales servicios;
    RelojSistema reloj;
    EstadoOrlenta estado;
    SinVentanas ventanas;
    FrmMain ventana(estado, servicios, reloj, ventanas, carpeta);
    ventana.Mostrar();
    // The first turn of the event loop paints the window; then we are done.
    QTimer::singleShot(0, &app, [&] {
        ventana.repaint();
        QCoreApplication::quit();
    });
    return app.exec();
}
