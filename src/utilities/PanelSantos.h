#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"
#include "utilities/CompletarSantos.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The tool "Completar santos": the contacts without a saint's day for whom the saint's-day table
// has a feast, each with its suggested day; the user ticks the ones to fill and applies.
class PanelSantos : public QWidget {
    Q_OBJECT
  public:
    PanelSantos(EstadoOrlenta& estado, ServiciosEscritorio& servicios, QWidget* parent);

    // Reads the table and lists the proposals for the program's agenda as it is now.
    void Activar();

    void CmdMarcarTodos_Click();
    void CmdAplicar_Click();

    const std::vector<PropuestaSanto>& propuestas() const { return propuestas_; }

    QLabel* LblEstado;
    QListWidget* LstPropuestas;
    QPushButton* CmdMarcarTodos;
    QPushButton* CmdAplicar;

  signals:
    void aplicado();

  private:
    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    std::vector<PropuestaSanto> propuestas_;
};
