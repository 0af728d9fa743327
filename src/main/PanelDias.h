#pragma once

#include "core/Agenda.h"
#include "core/Fechas.h"

#include <QPixmap>
#include <QWidget>

#include <array>

class QLabel;
class EtiquetaClic;

// The days-lived display: the shown contact's name and birth date, the days lived as five
// digit tiles with the thousands point, and the age in years, hours, minutes and seconds.
class PanelDias : public QWidget {
    Q_OBJECT
  public:
    explicit PanelDias(QWidget* parent = nullptr);

    // MostrarPersona for that contact; the age turns on the day the rule keeps the birthday.
    void Mostrar(const Contacto& contacto, const Hoy& hoy, Bisiesto regla = Bisiesto::No);
    // The display without a contact: the name line says `aviso`, the figures are empty.
    void Vaciar(const QString& aviso);
    // Vaciar, with `guia` on the line under the digits: how to go on from here.
    void MostrarGuia(const QString& aviso, const QString& guia);
    void FijarCifras(const QString& cinco);
    QString cifras() const;
    QString nombre() const;
    // The line under the digits with the shown person's next days-lived milestone.
    QString lineaHito() const;

  signals:
    void nombreClic();

  private:
    void PonerNombre(const QString& texto);
    void PonerHito(const QString& texto);
    EtiquetaClic* lblNombre_;
    QLabel* lblFechaNac_;
    QLabel* lblAnhos_;
    QLabel* lblHoras_;
    QLabel* lblMin_;
    QLabel* lblSeg_;
    QLabel* lblHito_;
    std::array<QLabel*, 5> imgDias_{};
    QLabel* imgSeparador_;
};
