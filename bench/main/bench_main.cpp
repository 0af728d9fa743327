// Figures of the main window on a full agenda: the lists, one row of scrolling, and the
// activation after adding a contact that sorts last.
#include "core/OrdenNombres.h"
#include "core/Perfil.h"
#include "main/FrmMain.h"
#include "main/PanelAgenda.h"
#include "support/AgendaGrande.h"
#include "support/Medir.h"

#include "support/ServiciosMudos.h"

#include <QApplication>
#include <QFile>
#include <QResizeEvent>

#include <cmath>
#include <cstdio>
#include <QTemporaryDir>

namespace {
class VentanasMudas : public VentanasOrlenta {
  public:
    void AbrirEditor(QWidget*, ModoEditor, const QString&, const QIcon&) override {}
    void AbrirUtilidades(QWidget*, Herramienta, const QIcon&) override {}
};
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString carpeta = dir.path() + QLatin1Char('/');
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(carpeta));

    // A sorted full agenda but one row, so that the benchmark can add the last contact.
    EstadoAgenda agenda;
    for (Contacto& c : AgendaGrande(kMaxContactos - 1, 1))
        agenda.filas.push_back(std::move(c));
    OrdenarPorNombre(agenda.filas);
    agenda.predeterminado = agenda.fila(1).nombre;
    ReescribirAgenda(agenda, carpeta + QStringLiteral("OrlAge.INI"), kBufferOrlenta);
    // A warning day so that both kinds of line are built.
    writeFileAtomically(carpeta + QStringLiteral("Orlenta.INI"),
                        "[Opciones]\r\nEnviarEmail=No\r\n[CAviso]\r\nAxDias=7\r\n");

    EstadoOrlenta estado;
    ServiciosMudos servicios;
    VentanasMudas ventanas;
    RelojFijo reloj(QDate(2026, 12, 13));
    FrmMain w(estado, servicios, reloj, ventanas, carpeta);
    w.Form_Activate();

    Informar("lists", MedianaMs(21, [&] { w.ArmarListas(); }));

    PanelAgenda& pagina = w.panelAgenda();
    Informar("scroll", MedianaMs(
                           201, [&] { pagina.CmdAntSig_Click(1); },
                           [&] {
                               if (!pagina.pagina().puedeBajar()) pagina.LlenarPagina();
                           }));

    const Contacto ultimo{QStringLiteral("Zzzz Último Contacto"), QStringLiteral("13/12/2000"),
                          kSinOnomastica, kNinguno};
    Informar("after_add", MedianaMs(
                              11, [&] { w.Form_Activate(); },
                              [&] {
                                  if (estado.agenda.fila(estado.agenda.total()).nombre == ultimo.nombre)
                                      estado.agenda.filas.pop_back();
                                  estado.agenda.filas.push_back(ultimo);
                                  estado.agenda.agendaCambiada = true;
                                  estado.agenda.ultimoEditado = ultimo.nombre;
                              }));
    if (w.panelAgenda().nombreFila(7) != ultimo.nombre) {
        std::fprintf(stderr, "after_add did not bring the new contact into view\n");
        return 1;
    }

    // The window moved from a 1920×1080 screen to a 3840×2160 one: the display takes the new
    // factor (geometry, fonts, style sheets), then the first repaint draws the artwork at the new
    // size. The floor is the same resize of an empty window.
    const QSize kFHD(1920, 1050), k4K(3840, 2130);
    const auto aTamanho = [](QWidget& v, QSize s) {
        const QSize antes = v.size();
        v.resize(s);
        QResizeEvent e(s, antes);
        QCoreApplication::sendEvent(&v, &e);
    };
    QWidget vacio;
    vacio.show();
    w.show();
    QCoreApplication::processEvents();
    Informar("resize_empty_floor", MedianaMs(21, [&] { aTamanho(vacio, k4K); }, [&] { aTamanho(vacio, kFHD); }));
    Informar("relayout_4k", MedianaMs(21, [&] { aTamanho(w, k4K); }, [&] { aTamanho(w, kFHD); }));
    Informar("repaint_empty_floor", MedianaMs(11, [&] { vacio.repaint(); }, [&] { aTamanho(vacio, k4K); }));
    Informar("first_repaint_4k", MedianaMs(
                                     11, [&] { w.repaint(); },
                                     [&] {
                                         aTamanho(w, kFHD);
                                         w.repaint();
                                         aTamanho(w, k4K);
                                     }));
    // A repaint after the first: one agenda row highlighted and back, as a click or the keyboard
    // does, at 4K, where the night sky under the row is drawn again for that row only.
    QWidget* fila = w.findChild<QWidget*>(QStringLiteral("LblNombre_3"));
    if (!fila) {
        std::fprintf(stderr, "no agenda row to highlight\n");
        return 1;
    }
    Informar("repaint_row_4k", MedianaMs(51, [&] {
                 pagina.Resaltar(3);
                 fila->repaint();
                 pagina.Resaltar(-1);
                 fila->repaint();
             }));
    if (std::abs(w.escala() - std::min(k4K.width() / 1040.0, k4K.height() / 680.0)) > 1e-9) {
        std::fprintf(stderr, "relayout_4k did not scale the display\n");
        return 1;
    }
    return 0;
}
