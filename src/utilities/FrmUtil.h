#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"
#include "utilities/TitulosUtilidades.h"

#include <QDialog>
#include <QList>
#include <QString>

class PanelBuscar;
class PanelCalculo;
class PanelCopia;
class PanelSantos;

// Orlenta's utilities window: the search, the date calculator with the Plenmar link, and the
// backups, one panel at a time, the one of the tool the caller names. The caller creates it
// anew for each opening and shows it with exec(); what it hands back lies in the program-wide
// state afterwards (`nombreBuscado` after a search, `recargar` after a restore).
class FrmUtil : public QDialog {
    Q_OBJECT
  public:
    // The window's title is the tool's (TituloHerramienta).
    FrmUtil(EstadoOrlenta& estado, ServiciosEscritorio& servicios, Herramienta herramienta,
            QWidget* parent = nullptr);
    ~FrmUtil() override;

    // Shows the tool's panel. Runs by itself once the window is first shown.
    void Form_Activate();

    PanelBuscar* PicBuscar;
    PanelCalculo* PicCalculo;
    PanelCopia* PicCopia;
    PanelSantos* PicSantos;


  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    void Form_Load();
    void ajustarA(QWidget* panel);
    QWidget* panelDeHerramienta() const;
    QList<QWidget*> paneles() const;

    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    const Herramienta herramienta_;
    bool activada_ = false;
};
