#pragma once

#include "core/EstadoOrlenta.h"
#include "core/Santoral.h"
#include "core/ServiciosEscritorio.h"
#include "editor/EdicionAgenda.h"
#include "editor/ModoEditor.h"

#include <QDialog>

class Lamina;
class PanelEliminar;
class PanelFechaNacimiento;
class PanelNombre;
class PanelOnomastica;
class QFrame;
class QLabel;
class QPushButton;

// Orlenta's contact editor, a modal window in one of three modes. The caller builds it with
// the mode, runs exec(), and finds the outcome in the state afterwards: the agenda-changed flag
// and the last edited name. Add mode works on a new contact (the selected row is set to 0);
// modify mode on the selected row. Add and modify clear the last edited name on opening.
class FrmDatos : public QDialog {
    Q_OBJECT
  public:
    FrmDatos(EstadoOrlenta& estado, ServiciosEscritorio& servicios, ModoEditor modo,
             QWidget* padre = nullptr);

    ModoEditor modo() const { return modo_; }

    // Event handlers, public so that tests call them as the user's actions would.
    void CmdBoton_Click();
    void ChkPrede_MouseUp();
    // Closing: the sort by name when the agenda changed. Runs once, from done().
    void Form_Unload();

    void done(int resultado) override;

    PanelNombre* panelNombre() const { return nombre_; }
    PanelFechaNacimiento* panelNacimiento() const { return nacimiento_; }
    PanelOnomastica* panelOnomastica() const { return onomastica_; }
    PanelEliminar* panelEliminar() const { return eliminar_; }
    QPushButton* CmdBoton() const { return cmdBoton_; }

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    void Form_Activate();
    void guardar();
    void eliminar();
    void reiniciarCampos();

    EstadoOrlenta& estado_;
    ModoEditor modo_;
    EdicionAgenda edicion_;
    bool cerrado_ = false;
    Santoral santoral_;

    Lamina* picDatos_;
    Lamina* imgFondo_;
    QLabel* encabezado_;
    PanelNombre* nombre_;
    QFrame* marcoNacimiento_; // Shape1_0
    QFrame* marcoOnomastica_; // Shape1_1
    PanelFechaNacimiento* nacimiento_;
    PanelOnomastica* onomastica_;
    PanelEliminar* eliminar_;
    QPushButton* cmdBoton_;
};
