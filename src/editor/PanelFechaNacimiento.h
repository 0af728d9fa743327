#pragma once

#include "core/Fechas.h"
#include "core/ServicioMensajes.h"

#include <QButtonGroup>
#include <QDate>
#include <QFrame>

#include <array>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;

// FraFNac: the birth-date picker (year, month, one button per day) and its echo LblFNac.
class PanelFechaNacimiento : public QFrame {
    Q_OBJECT
  public:
    PanelFechaNacimiento(const Hoy& hoy, ServicioMensajes& mensajes, QWidget* padre = nullptr);

    // The birth date while the label shows one; nothing while it asks for a date.
    std::optional<QDate> fechaElegida() const;

    // Year 1950, "Enero", no day: the state of a fresh window and of the reset after a store.
    void Reiniciar();
    // Shows a stored dd/mm/yyyy birth date. One the pickers cannot show (malformed, outside the
    // year list, later than today) leaves the picker asking for a date.
    void MostrarFecha(const QString& texto);

    // Handlers, public so that tests drive them as a user would.
    void CmbANac_Click();
    void CmbMNac_Click();
    void OptDnac_MouseUp(int indice);

    QComboBox* CmbANac() const { return cmbANac_; }
    QComboBox* CmbMNac() const { return cmbMNac_; }
    QAbstractButton* OptDnac(int indice) const { return dias_[std::size_t(indice)]; }
    QLabel* LblFNac() const { return lblFNac_; }

  private:
    void mostrarDiasDelMes();
    void pedirFecha();

    Hoy hoy_;
    ServicioMensajes& mensajes_;
    QComboBox* cmbANac_;
    QComboBox* cmbMNac_;
    QLabel* lblFNac_;
    std::array<QAbstractButton*, 31> dias_{};
    QButtonGroup grupo_;
    std::optional<QDate> pendiente_;
};
