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

#include "support/ServiciosMudos.h"

#include <QApplication>
#include <QListView>
#include <QTemporaryDir>

#include <memory>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    ServiciosMudos servicios;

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
