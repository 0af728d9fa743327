#pragma once

#include "core/Recordatorio.h"
#include "main/Arte.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The lists panel: today's and the warning day's birthdays and saint's days, each with its
// e-mail button.
class PanelListas : public QWidget {
    Q_OBJECT
  public:
    explicit PanelListas(QWidget* parent = nullptr);

    void Llenar(const ListasRecordatorio& listas);
    QListWidget* lista(int k) const { return k == 0 ? lstCumples_ : lstSantos_; }
    bool vacias() const;
    QStringList lineas(int k) const;
    // The selected line of that list; empty when none is selected.
    QString seleccionada(int k) const;
    // The agenda row of the selected line; 0 when none is selected.
    int filaSeleccionada(int k) const;
    void Seleccionar(int k, int linea);
    // Selects the line that stands for that agenda row, when the list holds one; otherwise the
    // list is left as it is.
    void SeleccionarFila(int k, int fila);

    // The days-lived milestones of today and the warning day, in a section of their own that
    // shows only while it has lines; the two lists above keep their lines and their rules.
    void LlenarHitos(const QStringList& lineas);
    QListWidget* listaHitos() const { return lstHitos_; }
    QStringList lineasHitos() const;

  signals:
    void emailClic(int k);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QListWidget* lstCumples_;
    QListWidget* lstSantos_;
    QPushButton* cmdEmail_[2];
    QLabel* titulo_[2];
    QLabel* tituloHitos_;
    QListWidget* lstHitos_;

    void Colocar();

    Arte::Dibujo fondo_{QStringLiteral("panel")};
};
