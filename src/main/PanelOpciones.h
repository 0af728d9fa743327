#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"
#include "core/Sonidos.h"
#include "main/Arte.h"
#include "main/ModeloOpciones.h"

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class EtiquetaClic;
class CajaConCerrojo;

// The options panel PicOpciones with its notice area PicMasOpc: the controls mirror the
// options record (ModeloOpciones), which holds the rules.
class PanelOpciones : public QWidget {
    Q_OBJECT
  public:
    // `modelo`: the options record, loaded already; it outlives the panel.
    PanelOpciones(EstadoOrlenta& estado, ServiciosEscritorio& servicios, ModeloOpciones& modelo,
                  QWidget* parent = nullptr);

    // CargarOpciones: the controls from the options file and the greeting texts.
    void CargarOpciones();
    // Saves and hides the panel; false when the save failed (the panel stays open).
    bool CmdGuardar_Click();
    void CmdCancelar_Click();
    void LblMasOpc_Click();
    void LblSelSonido_Click();
    void ImgOpciones_Click(int i);
    // The menu's options entry.
    void Abrir();

    const ModeloOpciones& modelo() const { return modelo_; }
    ModeloOpciones& modelo() { return modelo_; }
    // After the program changed the record: the controls show it again.
    void Sincronizar();
    QWidget* picMasOpc() const { return picMasOpc_; }
    QCheckBox* chkAtrasados() const { return chkAtrasados_; }
    QComboBox* cmbBisiesto() const { return cmbBisiesto_; }
    QComboBox* cmbForma() const { return cmbForma_; }
    QTimeEdit* txtHora() const { return txtHora_; }

  signals:
    void sonidoLeido(bool activo);
    void espaClic();
    void veneClic();
    void importarClic();
    // A save went through: what counts by the stored options may show anew.
    void opcionesGuardadas();

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

  private:
    void Senal(SenalSonido senal);
    void Marca(EtiquetaClic* l, bool activa);
    // The daily check set up or taken away with the log-on entry; what the user is to be told
    // once the options are saved. `pedidoAhora`: this save turns the check on or moves its hour.
    std::optional<PeticionMensaje> GuardarTemporizador(const QString& ralvik, bool pedidoAhora);

    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    ModeloOpciones& modelo_;
    Arte::Dibujo fondo_{QStringLiteral("panel_claro")};

    QCheckBox* chkRalvik_;
    QCheckBox* chkDF_;
    QCheckBox* chkEmail_;
    QCheckBox* chkCancion_[2];
    QCheckBox* chkEspa_;
    QCheckBox* chkVene_;
    std::array<QCheckBox*, 4> chkAviso_{};
    QCheckBox* chkHitos_;
    std::array<EtiquetaClic*, 9> imgOpciones_{};
    QPlainTextEdit* txtEmail_[2];
    CajaConCerrojo* txtDiasAviso_;
    EtiquetaClic* lblMasOpc_;
    EtiquetaClic* lblSelSonido_;
    QWidget* picMasOpc_;
    QCheckBox* chkAtrasados_;
    QComboBox* cmbBisiesto_;
    QComboBox* cmbForma_;
    QTimeEdit* txtHora_;
    bool sincronizando_ = false;
};
