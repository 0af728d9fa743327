#pragma once

#include "main/EntradaMenu.h"

#include <QWidget>

#include <array>

class QLabel;
class EtiquetaClic;

// The main menu: eleven pictures with their highlight halos, the line across the sound entry
// while cues are off, and the maker's e-mail label.
class MenuPrincipal : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kEntradas = 11;
    explicit MenuPrincipal(QWidget* parent = nullptr);

    void Resaltar(int i);
    // The pointer over the background: the halo goes, the e-mail label turns yellow again.
    void QuitarResalte();
    void MostrarLineaSonido(bool visible);
    bool lineaSonidoVisible() const;
    void FijarAyudaListas(bool panelVisible);
    int resaltada() const { return resaltada_; }
    // The picture at place i of the column, or of an entry.
    QWidget* entrada(int i) const;
    QWidget* entrada(EntradaMenu e) const { return entrada(int(e)); }
    QLabel* lblEmail() const;
    bool emailBlanco() const { return emailBlanco_; }

  signals:
    void clic(EntradaMenu entrada);
    void pulsada(EntradaMenu entrada);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void ColorEmail(bool blanco);

    std::array<EtiquetaClic*, kEntradas> imgMenu_{};
    std::array<QLabel*, kEntradas> imgSel_{};
    QWidget* lineSonido_;
    EtiquetaClic* lblEmail_;
    int resaltada_ = 0;
    bool emailBlanco_ = false;
};

// Pictures and tooltips of the entries, in index order.
QString IconoEntrada(int i);
QString AyudaEntrada(int i);
// What each entry does, as a screen reader says it.
QString NombreEntrada(int i);
