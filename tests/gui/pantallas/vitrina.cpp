// Shows one window of the product on the current display, for screenshots: the main window
// maximised, and every other window over it as it opens in use. Usage: vitrina NAME, where
// NAME is principal, opciones, masopciones, opcionesdiario, hitos, buscar, buscarlista (a search with many hits),
// calcular, copias, santos, anhadir, modificar, eliminar, aviso, comprobacion, importar, mensaje or
// archivo; calcularfecha shows the calculator's result with its Plenmar link. It quits by itself
// after a few seconds. A second argument sets the desktop's default font to that many points
// (vitrina opciones 16), as a desktop set to larger letters does.
#include "../main/Ayudantes.h"
#include "ArchivosPrueba.h"
#include "checker/FrmMsg.h"
#include "checker/VentanaComprobacion.h"
#include "editor/FrmDatos.h"
#include "importer/VentanaImportar.h"
#include "main/PanelOpciones.h"
#include "platform/CajaMensaje.h"
#include "platform/DialogoArchivo.h"
#include "ui/Aplicacion.h"
#include "ui/Aspecto.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelBuscar.h"
#include "utilities/PanelCalculo.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepararAplicacion(app, QStringLiteral("es.quendal.Orlenta"));
    Aspecto::InstalarAyudas(app);
    const QString cual = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("principal");
    if (argc > 2) {
        QFont letra = QApplication::font();
        letra.setPointSize(QString::fromLocal8Bit(argv[2]).toInt());
        QApplication::setFont(letra);
    }
    Banco b;
    std::vector<Contacto> filas = Varios(30);
    // A long name, as an imported card may bring: it ends in "…" where it has no room.
    filas.insert(filas.begin(), C(QString::fromUtf8("María de los Ángeles Villanueva Sotomayor de la Concepción M"), "13/12/1970",
                      "13/12"));
    filas.push_back(C(QStringLiteral("Guillermina Villanueva Sotomayor"), "13/12/1950", "13/12",
                      QStringLiteral("g@example.org")));
    if (cual == QLatin1String("hitos"))
        for (int i = 0; i < 5; ++i)
            filas.push_back(C(QStringLiteral("Hito %1 Villanueva Sotomayor").arg(i),
                              QDate(2026, 12, 13).addDays(-1000 * (10 + i)).toString(QStringLiteral("dd/MM/yyyy"))));
    b.Agenda(filas, QStringLiteral("Guillermina Villanueva Sotomayor"));
    // opcionesdiario: the options with the log-on check on, a notification and a daily hour.
    if (cual == QLatin1String("opcionesdiario"))
        b.Opciones(QStringLiteral("[Opciones]\nEnviarEmail=No\nReproducirCancion=NoMusic\nRalvik=Si\n"
                                  "[CAviso]\nForma=Notificacion\nHora=07:30\n"));
    else
        b.Opciones(QStringLiteral("[Opciones]\r\nEnviarEmail=No\r\nReproducirCancion=NoMusic\r\n"));
    PonerOrlenta(b.carpeta);
    FrmMain& principal = b.Abrir();
    principal.Mostrar();
    if (cual == QLatin1String("opciones") || cual == QLatin1String("masopciones") || cual == QLatin1String("opcionesdiario"))
        principal.ImgMenu_Click(EntradaMenu::Opciones);
    if (cual == QLatin1String("masopciones")) principal.panelOpciones().LblMasOpc_Click();
    if (cual == QLatin1String("principal") || cual.contains(QLatin1String("opciones")) || cual == QLatin1String("hitos"))
        principal.imgFeliz()->hide();

    std::unique_ptr<QWidget> ventana;
    EstadoOrlenta& estado = b.estado;
    estado.agenda.filaSeleccionada = 3;
    DatosComprobacion datos;
    datos.rutas = FijarRutas(b.carpeta.carpeta(), false);
    datos.hoy = estado.hoy;
    datos.filas = estado.agenda.filas;
    RelojFijo reloj(QDate(2026, 12, 13));
    if (cual == QLatin1String("buscar") || cual == QLatin1String("buscarlista"))
        ventana = std::make_unique<FrmUtil>(estado, b.servicios, Herramienta::Buscar, &principal);
    if (cual == QLatin1String("calcular") || cual == QLatin1String("calcularfecha"))
        ventana = std::make_unique<FrmUtil>(estado, b.servicios, Herramienta::Calcular, &principal);
    if (cual == QLatin1String("copias")) ventana = std::make_unique<FrmUtil>(estado, b.servicios, Herramienta::Copias, &principal);
    if (cual == QLatin1String("santos")) ventana = std::make_unique<FrmUtil>(estado, b.servicios, Herramienta::Santos, &principal);
    if (cual == QLatin1String("anhadir")) ventana = std::make_unique<FrmDatos>(estado, b.servicios, ModoEditor::Anhadir, &principal);
    if (cual == QLatin1String("modificar")) ventana = std::make_unique<FrmDatos>(estado, b.servicios, ModoEditor::Modificar, &principal);
    if (cual == QLatin1String("eliminar")) ventana = std::make_unique<FrmDatos>(estado, b.servicios, ModoEditor::Eliminar, &principal);
    if (cual == QLatin1String("aviso")) ventana = std::make_unique<FrmMsg>(datos, b.servicios, &principal);
    if (cual == QLatin1String("comprobacion")) {
        principal.hide();
        ventana = std::make_unique<VentanaComprobacion>(b.carpeta.carpeta(), reloj, b.servicios);
    }
    if (cual == QLatin1String("importar")) {
        principal.hide();
        ventana = std::make_unique<VentanaImportar>(b.carpeta.carpeta(), b.servicios);
    }
    if (cual == QLatin1String("mensaje")) {
        PeticionMensaje m;
        m.titulo = QStringLiteral("No se puede activar esta opción...");
        m.texto = QString::fromUtf8("No se encontró el programa que comprueba los cumpleaños y santos\r"
                                    "al inicio de güindous. Consulte la ayuda del programa al respecto.");
        m.icono = IconoMensaje::Critico;
        ventana = CrearCajaMensaje(m, {});
    }
    if (cual == QLatin1String("archivo")) {
        b.carpeta.escribir("Copia_Agenda.obk", QByteArray("[Agenda]\r\n"));
        QDir(b.carpeta.carpeta()).mkdir(QStringLiteral("Copias de seguridad antiguas"));
        PeticionDialogoArchivo p;
        p.titulo = QStringLiteral("Restaurar una copia de seguridad...");
        p.filtro = QStringLiteral("Copias de seguridad|*.obk");
        p.carpetaInicial = b.carpeta.carpeta();
        std::unique_ptr<QFileDialog> dialogo =
            CrearDialogoArchivo(p, QGuiApplication::primaryScreen()->availableGeometry());
        dialogo->setModal(false);
        ventana = std::move(dialogo);
    }
    if (ventana) {
        if (auto* dialogo = qobject_cast<QDialog*>(ventana.get())) dialogo->setModal(false);
        ventana->show();
    }
    if (auto* util = qobject_cast<FrmUtil*>(ventana.get()); util && cual == QLatin1String("buscarlista"))
        QTimer::singleShot(500, util, [util] {
            util->PicBuscar->TxtNombre->setText(QStringLiteral("a"));
            util->PicBuscar->CmdBuscar_Click();
        });
    if (auto* util = qobject_cast<FrmUtil*>(ventana.get()); util && cual == QLatin1String("calcularfecha"))
        QTimer::singleShot(500, util, [util] { util->PicCalculo->OptDia_Click(27); });
    QTimer::singleShot(15000, &app, &QCoreApplication::quit);
    return app.exec();
}
