#pragma once

#include "core/Santoral.h"

#include <QButtonGroup>
#include <QFrame>

#include <array>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;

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

    // The feast the saint's-day table offers for the name typed; nothing is filled in until
    // the user presses CmdSugerir.
    void FijarSugerencia(const std::optional<SugerenciaSanto>& sugerencia);
    const std::optional<SugerenciaSanto>& sugerencia() const { return sugerencia_; }
    // The feasts that may be suggested: CmdSugerir is as wide as the widest of them from the
    // start, so that the window keeps its width while a name is typed.
    void ReservarSugerencias(const QList<SugerenciaSanto>& posibles);

    // Handlers, public so that tests drive them as a user would.
    void CmbMes_Click();
    void OptDia_Click(int indice);
    void CmdSugerir_Click();

    QComboBox* CmbMes() const { return cmbMes_; }
    QAbstractButton* OptDia(int indice) const { return dias_[std::size_t(indice)]; }
    QLabel* LblDiaSel() const { return lblDiaSel_; }
    QPushButton* CmdSugerir() const { return cmdSugerir_; }

  private:
    void refrescarEtiqueta();

    QComboBox* cmbMes_;
    QLabel* lblDiaSel_;
    std::array<QAbstractButton*, 32> dias_{};
    QButtonGroup grupo_;
    QPushButton* cmdSugerir_;
    std::optional<SugerenciaSanto> sugerencia_;
};
