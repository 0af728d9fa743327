// The utilities window on a full agenda of 32 766 contacts: one search (typing a common part
// of a name and pressing the button, the list of matches filled), and the opening of the
// calculator panel, which fills the contact combo with every name.
#include "AgendaGrande.h"
#include "Medir.h"
#include "core/EstadoOrlenta.h"
#include "core/Perfil.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelBuscar.h"
#include "utilities/PanelCalculo.h"

#include "support/ServiciosMudos.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    EstadoOrlenta estado;
    estado.rutas = FijarRutas(carpeta.path(), true);
    estado.hoy = FechaDeHoy(RelojSistema());
    estado.sonido = false;
    EscribirAgendaGrande(estado.rutas.agenda, kMaxContactos);
    // The window works on Orlenta's table, loaded as Orlenta loads it.
    CargarAgenda(estado.agenda, estado.rutas.agenda, kBufferOrlenta);
    ServiciosMudos servicios;
    constexpr int kVeces = 21;

    std::unique_ptr<FrmUtil> ventana;
    const auto abrir = [&](Herramienta herramienta) {
        ventana.reset();
        ventana = std::make_unique<FrmUtil>(estado, servicios, herramienta);
    };

    abrir(Herramienta::Buscar);
    ventana->Form_Activate();
    const auto buscar = [&](const QString& texto) {
        return MedianaMs(
            kVeces, [&] { ventana->PicBuscar->CmdBuscar_Click(); },
            [&] { ventana->PicBuscar->TxtNombre->setText(texto); });
    };
    const double busqueda = buscar(QStringLiteral("ana"));
    std::fprintf(stderr, "  (\"ana\": %d matches)\n", ventana->PicBuscar->LstFind->count());
    Informar("search", busqueda);
    const double todos = buscar(QStringLiteral("a"));
    std::fprintf(stderr, "  (\"a\": %d matches)\n", ventana->PicBuscar->LstFind->count());
    Informar("search_most_names", todos);

    Informar("calculator_open",
             MedianaMs(
                 kVeces, [&] { ventana->Form_Activate(); }, [&] { abrir(Herramienta::Calcular); }));
    std::fprintf(stderr, "  (combo: %d entries)\n", ventana->PicCalculo->CmbPActiva->count());
    Informar("utilities_load", MedianaMs(kVeces, [&] { abrir(Herramienta::Calcular); }));
    return 0;
}
