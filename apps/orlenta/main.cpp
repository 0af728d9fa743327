// Orlenta: the days lived, the birthday agenda and its greetings.
#include "ui/Aspecto.h"
#include "VentanasReales.h"

#include "interchange/Exportacion.h"
#include "main/FrmMain.h"
#include "core/CarpetaProducto.h"
#include "platform/InstanciaUnica.h"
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
    // One Orlenta a product folder: a second start shows the first one's window and ends.
    InstanciaUnica instancia(QCoreApplication::applicationDirPath());
    if (!instancia.primera()) {
        if (instancia.PedirALaPrimera()) return 0;
        PeticionMensaje m;
        m.titulo = QStringLiteral("Quendal ya está abierto");
        m.texto = QStringLiteral("Quendal ya está abierto desde esta carpeta, pero no responde.\r\r"
                                 "Ciérrelo y vuelva a abrirlo.");
        m.icono = IconoMensaje::Exclamacion;
        servicios.Mensaje(m);
        return 1;
    }
    ComprobarCarpetaEscribible(QCoreApplication::applicationDirPath(), servicios);
    RelojSistema reloj;
    EstadoOrlenta estado;
    VentanasReales ventanas(estado, servicios);
    FrmMain ventana(estado, servicios, reloj, ventanas, QCoreApplication::applicationDirPath());
    QObject::connect(&instancia, &InstanciaUnica::mostrarPedido, &ventana, [&ventana] {
        ventana.setWindowState((ventana.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        ventana.show();
        ventana.raise();
        ventana.activateWindow();
    });
    ventana.Mostrar();
    return app.exec();
}
