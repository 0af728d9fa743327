// The contact editor's delete mode on a full agenda: opening it (the list of 32 766 names, from
// the table as loaded from an unsorted file and from a table in name order) and deleting 100
// selected names (backup copy, removal, rewrite of the file, list refresh).
#include "support/AgendaGrande.h"
#include "support/Medir.h"

#include "core/EstadoOrlenta.h"
#include "core/OrdenNombres.h"
#include "core/Perfil.h"
#include "editor/FrmDatos.h"
#include "editor/PanelEliminar.h"

#include <QApplication>
#include <QListView>
#include <QTemporaryDir>

#include <memory>

namespace {

// Answers Yes to the confirmation and records nothing: the figures are the editor's own.
class ServiciosSi : public ServiciosEscritorio {
  public:
    RespuestaMensaje Mensaje(const PeticionMensaje& p) override {
        return p.botones == BotonesMensaje::SiNo ? RespuestaMensaje::Si : RespuestaMensaje::Aceptar;
    }
    bool AbrirShell(const QString&, const QString&) override { return true; }
    int ComandoMci(const QString&) override { return 0; }
    void SonidoWav(const QString&) override {}
    bool FijarAutoarranque(const QString&, const QString&) override { return true; }
    bool BorrarAutoarranque(const QString&) override { return true; }
    QString DialogoArchivo(const PeticionDialogoArchivo&) override { return {}; }
    void VaciarPortapapeles() override {}
    QList<qint64> ProcesosLlamados(const QStringList&) override { return {}; }
    bool TerminarProceso(qint64) override { return true; }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    ServiciosSi servicios;

    EstadoOrlenta estado;
    estado.rutas = FijarRutas(carpeta.path(), true);
    estado.hoy = FechaDeHoy(RelojSistema());
    estado.sonido = false;
    EscribirAgendaGrande(estado.rutas.agenda, kMaxContactos);
    CargarAgenda(estado.agenda, estado.rutas.agenda, kBufferOrlenta);
    const std::vector<Contacto> completa = estado.agenda.filas;

    std::unique_ptr<FrmDatos> ventana;
    Informar("editor_delete_open", MedianaMs(
                                       15,
                                       [&] {
                                           ventana = std::make_unique<FrmDatos>(estado, servicios,
                                                                                ModoEditor::Eliminar);
                                           ventana->show();
                                           QApplication::processEvents();
                                       },
                                       [&] { ventana.reset(); }));

    // The same agenda in name order, as the table is whenever the editor closed after a change.
    OrdenarPorNombre(estado.agenda.filas);
    Informar("editor_delete_open_sorted", MedianaMs(
                                              15,
                                              [&] {
                                                  ventana = std::make_unique<FrmDatos>(estado, servicios,
                                                                                       ModoEditor::Eliminar);
                                                  ventana->show();
                                                  QApplication::processEvents();
                                              },
                                              [&] { ventana.reset(); }));

    Informar("editor_delete_100",
             MedianaMs(
                 15,
                 [&] {
                     ventana->CmdBoton_Click();
                     QApplication::processEvents();
                 },
                 [&] {
                     ventana.reset();
                     estado.agenda.filas = completa;
                     estado.agenda.agendaCambiada = false;
                     EscribirAgendaGrande(estado.rutas.agenda, kMaxContactos);
                     ventana = std::make_unique<FrmDatos>(estado, servicios, ModoEditor::Eliminar);
                     ventana->show();
                     QApplication::processEvents();
                     QListView* lista = ventana->panelEliminar()->LstNombres();
                     const int filas = lista->model()->rowCount();
                     for (int i = 0; i < 100; ++i)
                         lista->selectionModel()->select(lista->model()->index(i * (filas / 100), 0),
                                                         QItemSelectionModel::Select);
                 }));
    if (estado.agenda.total() != kMaxContactos - 100) return 1; // the last press must really delete
    return 0;
}
