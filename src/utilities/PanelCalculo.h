#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"

#include <QDate>
#include <QWidget>

#include <array>

class CajaDias;
class ImagenSvg;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QAbstractButton;
class QRadioButton;
class QStringListModel;

// The calculator panel `PicCalculo`: the date on which a contact reaches a number of days
// lived, the date picker with its count of days from today, and the link that hands the
// picked date to Plenmar.
class PanelCalculo : public QWidget {
    Q_OBJECT
  public:
    PanelCalculo(EstadoOrlenta& estado, ServiciosEscritorio& servicios, const EstadoAgenda& agenda,
                 QWidget* parent);

    // Window load: the picker starts on today's month and Plenmar's housekeeping runs.
    void Cargar();
    void Activar();

    void CmbPActiva_Click();
    void CmdCalcular_Click();
    // The selected contact's next days-lived milestone, put in the days box and calculated.
    void CmdHito_Click();
    void CmdSelFecha_Click();
    void CmbAnno_Click();
    void CmbMes_Click();
    void AjustarDias();
    void OptDia_Click(int indice);
    void CmdVolver_Click();
    void CmdSelCarpeta_Click();
    void LblRdo_Click(int indice);
    void LblRdo_MouseMove(int indice);
    void FraRdo_MouseMove();

    QDate fechaSeleccionada() const { return seleccionada_; }
    QString programaPlenmar() const { return programa_; }

    QComboBox* CmbPActiva;
    CajaDias* TxtNDias;
    QPushButton* CmdCalcular;
    QPushButton* CmdHito;
    QLabel* LblFDV;
    QPushButton* CmdSelFecha;
    ImagenSvg* ImgSelFecha;
    QFrame* FraFecha;
    QComboBox* CmbAnno;
    QComboBox* CmbMes;
    std::array<QAbstractButton*, 31> OptDia{};
    QLabel* LblPlen;
    QFrame* FraRdo;
    std::array<QLabel*, 7> LblRdo{};
    QPushButton* CmdVolver;
    QPushButton* CmdSelCarpeta;
    ImagenSvg* ImgSelCarpeta;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

  private:
    void mensaje(const QString& texto, const QString& titulo);
    void ponerLblFDV(const QString& texto);
    void reiniciarCalendario();
    void limpiarDias();
    int ultimoAnno() const;

    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    const EstadoAgenda& agenda_;
    QStringListModel* nombres_;
    QButtonGroup* grupoDias_;
    QDate nacimiento_;
    QDate calculada_;
    QDate seleccionada_;
    QString programa_;
    bool enlaceResaltado_ = false;
};
