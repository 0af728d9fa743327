#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"
#include "core/Sonidos.h"
#include "main/PaginaAgenda.h"

#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class EtiquetaClic;

// The agenda page: eight rows of number, name, birth date, saint's day and days lived, the
// two scroll buttons, the days-left switch, the marking of contacts without e-mail and the
// search button.
class PanelAgenda : public QWidget {
    Q_OBJECT
  public:
    PanelAgenda(EstadoOrlenta& estado, ServiciosEscritorio& servicios, QWidget* parent = nullptr);

    void LlenarPagina();
    void ColumnaDias();
    void CmdAntSig_Click(int indice);
    void CmdMDatos_Click();
    void CmdIdMail_Click();
    void TmrIdMail_Timer();

    // Brings the name into view in one step (one scroll cue at most) and highlights its row;
    // returns that page row, or -1.
    int TraerALaVista(const QString& nombre);
    void Resaltar(int k);
    // The keyboard focus on the highlighted contact, which a screen reader then reads.
    void EnfocarResaltada();
    void QuitarResalte();

    const PaginaAgenda& pagina() const { return pagina_; }
    QTimer& tmrIdMail() { return tmrIdMail_; }
    QString nombreFila(int k) const;

  signals:
    void nombreClic(int k);
    void diasClic(int k);
    void buscarClic();
    void santosClic();
    // Every button of the page gives the keyboard focus back to the display.
    void devolverFoco();

  private:
    void Pintar();
    void DevolverFoco();
    void AnunciarPagina();
    void Senal(SenalSonido senal);

    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    PaginaAgenda pagina_;
    struct FilaControles {
        QLabel* num;
        EtiquetaClic* nombre;
        QLabel* fnac;
        QLabel* fono;
        EtiquetaClic* dv;
        QLabel* idMail;
    };
    std::array<FilaControles, PaginaAgenda::kFilas> filas_{};
    int resaltada_ = -1;
    QLabel* lblTotal_;
    QPushButton* cmdAntSig_[2];
    QPushButton* cmdMDatos_;
    QLabel* imgDFCS_;
    QLabel* titulosFechas_[2];
    QPushButton* cmdIdMail_;
    QPushButton* cmdBuscar_;
    QPushButton* cmdSantos_;
    QTimer tmrIdMail_;
};
