#pragma once

#include "core/ComprobacionFechas.h"
#include "core/LogicaAviso.h"

#include <QDialog>
#include <QSvgRenderer>

class EtiquetaEnlace;
class ImagenSvg;
class QLabel;
class QListWidget;
class QPushButton;

// Ralvik's notice window: who has a birthday and who a saint's day, the song, the e-mails and
// the way to the main program. It works on the table of the check run that opens it.
class FrmMsg : public QDialog {
    Q_OBJECT
  public:
    FrmMsg(const DatosComprobacion& datos, ServiciosEscritorio& servicios, QWidget* parent = nullptr);
    ~FrmMsg() override;

    // Reads the greetings, fills the lists, starts the song and the automatic e-mails. False
    // when the default person celebrates today: the main program was opened instead and the
    // window must not be shown.
    bool Form_Load();

    void CmdEmail_Click(int indice);
    void EnviarCorreos();
    void LblADsvs_Click();
    void ImgWeb_Click();
    void LblADsvs_MouseMove();
    void Form_MouseMove();

    QListWidget* LstCumples() const { return lstCumples_; }
    QListWidget* LstSantos() const { return lstSantos_; }
    // Today's days-lived milestones; shown, with the window grown to hold it, only when it has lines.
    QListWidget* LstHitos() const { return lstHitos_; }
    QPushButton* CmdEmail(int indice) const { return cmdEmail_[indice]; }
    EtiquetaEnlace* LblADsvs() const { return lblADsvs_; }
    ImagenSvg* ImgWeb() const { return imgWeb_; }

    // The main program was opened from this window (by the default person or by the user).
    bool orlentaAbierta() const { return orlentaAbierta_; }

    void done(int resultado) override;

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

  private:
    void Form_Unload();
    void llenarLista(QListWidget* lista, const QStringList& lineas, const std::vector<int>& filas = {});

    const DatosComprobacion& datos_;
    ServiciosEscritorio& servicios_;
    CancionAviso cancion_;
    CorreosAviso correos_;
    QSvgRenderer fondo_;
    QListWidget* lstCumples_ = nullptr;
    QListWidget* lstSantos_ = nullptr;
    QListWidget* lstHitos_ = nullptr;
    QLabel* lblHitos_ = nullptr;
    QPushButton* cmdEmail_[2] = {nullptr, nullptr};
    EtiquetaEnlace* lblADsvs_ = nullptr;
    ImagenSvg* imgWeb_ = nullptr;
    bool descargada_ = false;
    bool orlentaAbierta_ = false;
};
