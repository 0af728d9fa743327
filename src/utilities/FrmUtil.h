#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"

#include <QDialog>
#include <QList>
#include <QString>

class PanelBuscar;
class PanelCalculo;
class PanelCopia;
class PanelSantos;

// Orlenta's utilities window: the search, the date calculator with the Plenmar link, and the
// backups, one panel at a time, chosen by the title the caller gives it. The caller creates it
// anew for each opening and shows it with exec(); what it hands back lies in the program-wide
// state afterwards (`nombreBuscado` after a search, `recargar` after a restore).
class FrmUtil : public QDialog {
    Q_OBJECT
  public:
    static const QString kTituloBuscar;
    static const QString kTituloCalcular;
    static const QString kTituloCopias;
    static const QString kTituloSantos;

    FrmUtil(EstadoOrlenta& estado, ServiciosEscritorio& servicios, const QString& titulo,
            QWidget* parent = nullptr);
    ~FrmUtil() override;

    // Shows the panel the title names. Runs by itself once the window is first shown.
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
    QWidget* panelDelTitulo() const;
    QList<QWidget*> paneles() const;

    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    bool activada_ = false;
};
