#pragma once

#include "core/EstadoOrlenta.h"
#include "core/Fechas.h"
#include "core/ServiciosEscritorio.h"
#include "core/Sonidos.h"
#include "main/CampoEstrellas.h"
#include "main/EntradaMenu.h"
#include "main/ModeloOpciones.h"
#include "main/VentanasOrlenta.h"

#include <QTimer>
#include <QWidget>

class Canciones;
class Escalador;
class EtiquetaClic;
class MenuPrincipal;
class PanelAgenda;
class PanelDias;
class PanelListas;
class PanelOpciones;
class QLabel;
class QPushButton;
class ReproductorAnimacion;

// The name labels are one array: the agenda page's rows 0 to 7, then the name over the
// days-lived display.
namespace EtiquetaNombre {
enum Indice : int { Display = 8 };
} // namespace EtiquetaNombre

// Orlenta's main window. It assembles the panels and runs the steps that tie them together:
// loading, activation after a modal window, the menu's entries, the greetings, the change of
// day while it stays open, and closing. The rules themselves live in the panels and in the
// logic classes they use.
class FrmMain : public QWidget {
    Q_OBJECT
  public:
    // `carpetaEjecutable`: the folder of the running program; the window loads at once. The
    // clock is kept and asked again whenever the day may have changed: it must outlive the window.
    FrmMain(EstadoOrlenta& estado, ServiciosEscritorio& servicios, const Reloj& reloj,
            VentanasOrlenta& ventanas, const QString& carpetaEjecutable, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Shows the window maximised and runs its first activation.
    void Mostrar();

    void Form_Activate();
    // The closing steps; false when the closing is refused.
    bool Form_Unload();

    void MostrarPersona();
    void ArmarListas();
    void SaludarPredeterminado();
    void EnviarCorreosListas();
    void CmdEmail_Click(int k);
    void ImgMenu_Click(EntradaMenu entrada);
    void ImgFeliz_Click();
    void CmdVolver_Click();
    void TmrEstrellas_Timer();
    // The day read again from the clock; when it is another (midnight passed, the computer
    // resumed days later, the clock was set), the window moves to it. Cheap when it is the
    // same: the midnight timer, every activation and the computer's resume call it.
    void SeguirFecha();
    void TmrMedianoche_Timer();
    void CmdImportar_Click();
    void LblDV_Click(int k);
    void LblNombre_Click(int k); // a row of the agenda page, or EtiquetaNombre::Display
    void CmdBuscar_Click();
    void CmdSantos_Click(); // the tool that completes saint's days from the names

    PanelDias& panelDias() const { return *panelDias_; }
    PanelAgenda& panelAgenda() const { return *panelAgenda_; }
    PanelListas& panelListas() const { return *panelListas_; }
    // Built the first time it is asked for.
    PanelOpciones& panelOpciones();
    MenuPrincipal& menu() const { return *menu_; }
    Canciones& canciones() const { return *canciones_; }
    ReproductorAnimacion& reproductor() const { return *flash_; }
    QTimer& tmrEstrellas() { return tmrEstrellas_; }
    QTimer& tmrMedianoche() { return tmrMedianoche_; }
    QWidget* picMain() const { return picMain_; }
    QWidget* imgFeliz() const;
    QWidget* cmdVolver() const;
    int filaMostrada() const { return filaMostrada_; }
    // The factor the display is drawn at (1 = its 1040×680 design).
    qreal escala() const;
    bool listasVisibles() const;
    bool terminado() const { return terminado_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    void Form_Load(const QString& carpetaEjecutable);
    void MostrarFechaDeHoy();
    void ProgramarMedianoche();
    void CambiarDeDia(const Hoy& hoy);
    QDate PrimerAtrasadoDelDia(const QDate& diaAnterior) const;
    // Whether today is the default person's birthday or saint's day, from the lists' lines.
    enum class DiaPredeterminado { Ninguno, Cumpleanhos, Santo };
    DiaPredeterminado DiaDelPredeterminado() const;
    bool FelicitacionVistaHoy() const;
    void Senal(SenalSonido senal);
    void Centrar();
    void MostrarListas(bool visible);
    void CargarOpciones();
    void CargarDelArchivo();
    void LeerPredeterminado();
    void TraerYSeleccionar(const QString& nombre);
    void VaciarDisplay();
    void CancionesDeInicio();
    bool GuardarAgendaAvisando();
    bool GuardarAlCerrar();
    void EmpezarAnimacion(int animacion);
    void IniciarEstrellas();

    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    VentanasOrlenta& ventanas_;
    const Reloj& reloj_;

    QWidget* picMain_;
    MenuPrincipal* menu_;
    PanelDias* panelDias_;
    PanelAgenda* panelAgenda_;
    PanelListas* panelListas_;
    PanelOpciones* panelOpciones_ = nullptr;
    ModeloOpciones opciones_;
    QWidget* portada_;
    QLabel* lblHoy_;
    EtiquetaClic* imgFeliz_;
    QPushButton* cmdVolver_;
    ReproductorAnimacion* flash_;
    Escalador* escalador_;
    Canciones* canciones_;

    QTimer tmrEstrellas_;
    QTimer tmrMedianoche_;
    CampoEstrellas estrellas_;
    bool estrellasActivas_ = false;

    int filaMostrada_ = 0;
    Bisiesto bisiestoListas_ = Bisiesto::No; // the rule for 29 February the lists were built by
    bool primeraActivacion_ = true;
    bool guardadoPendiente_ = false;
    bool sinPasosDeCierre_ = false;
    bool terminado_ = false;
};
