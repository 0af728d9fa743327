#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The search panel `PicBuscar`: finds contacts whose name holds a text and hands the chosen name
// back through the program-wide state.
class PanelBuscar : public QWidget {
    Q_OBJECT
  public:
    PanelBuscar(EstadoOrlenta& estado, ServiciosEscritorio& servicios, const EstadoAgenda& agenda,
                QWidget* parent);

    // Window load and activation steps that belong to this panel.
    void Cargar();
    void Activar();

    void CmdBuscar_Click();
    void LstFind_Click(QListWidgetItem* linea);
    void TxtNombre_GotFocus();

    QLineEdit* TxtNombre;
    QPushButton* CmdBuscar;
    QLabel* LblBuscar;
    QListWidget* LstFind;

  signals:
    // A name was found or chosen: the window closes.
    void nombreElegido();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    const EstadoAgenda& agenda_;
};
