#pragma once

#include <QButtonGroup>
#include <QFrame>

#include <array>

class QAbstractButton;
class QComboBox;
class QLabel;

// FraFOno: the saint's-day picker (month, one button per day, "Ninguna") and its echo LblDiaSel.
class PanelOnomastica : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kNinguna = 31; // OptDia_31

    explicit PanelOnomastica(QWidget* padre = nullptr);

    int dia() const;       // 1..31, 0 when "Ninguna" is selected
    int mes() const;       // 1..12 as shown in CmbMes
    QString texto() const; // as stored: "dd - Mes" or "------"

    void SeleccionarNinguna();
    // "Ninguna" and "Enero": the reset after a store.
    void Reiniciar();
    // Shows a stored saint's day; "------" or a text without a day keeps "Ninguna".
    void MostrarOnomastica(const QString& texto);

    // Handlers, public so that tests drive them as a user would.
    void CmbMes_Click();
    void OptDia_Click(int indice);

    QComboBox* CmbMes() const { return cmbMes_; }
    QAbstractButton* OptDia(int indice) const { return dias_[std::size_t(indice)]; }
    QLabel* LblDiaSel() const { return lblDiaSel_; }

  private:
    void refrescarEtiqueta();

    QComboBox* cmbMes_;
    QLabel* lblDiaSel_;
    std::array<QAbstractButton*, 32> dias_{};
    QButtonGroup grupo_;
};
