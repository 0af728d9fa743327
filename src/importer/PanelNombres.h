#pragma once

#include "importer/ImportadorAgenda.h"

#include <QGroupBox>

#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Frame 2 of Migrelo's window: the old agenda's names with the marks of those that are already
// in the agenda, the count line, the notice and the "Importar" button.
class PanelNombres : public QGroupBox {
    Q_OBJECT
public:
    explicit PanelNombres(QWidget* parent = nullptr);

    void Mostrar(const std::vector<NombreMarcado>& nombres, const QString& lineaCuenta);
    void Vaciar();

signals:
    void importar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void restaurarMarca(int fila);

    QListWidget* lstNombres_;
    // The same names and marks, out of the user's reach: the marks of LstNombres are put back
    // from here, so that no click can add or remove one.
    QListWidget* lstAux_;
    QLabel* lblCuenta_;
    QPushButton* cmdConvertir_;
};
