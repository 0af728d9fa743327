#pragma once

#include "importer/ImportadorAgenda.h"

#include <QGroupBox>

#include <map>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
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
    // The names with what the importer knows of them: the mark of the contacts with other data,
    // the offer to update them, and a year box for each birthday without a year.
    void Mostrar(const ImportadorAgenda& importador);
    // The texts and marks again, after a change of the update or of a year: the year boxes stay,
    // with what the user is typing and where.
    void Refrescar(const ImportadorAgenda& importador);
    // Why the year typed at that list position is not taken; empty when it is.
    void MostrarMotivoAnho(std::size_t posicion, const QString& motivo);
    void Vaciar();

    // The colours that tell the rows apart beside their text.
    static QColor ColorConOtrosDatos();
    static QColor ColorPosibleRepetido();

signals:
    void importar();
    void actualizarCambiado(bool actualizar);
    // The year typed for the birthday at a list position; 0 when the box was emptied.
    void anhoEscrito(int posicion, int anho);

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
    QCheckBox* chkActualizar_;
    QScrollArea* fraSinAnho_;
    QWidget* filasSinAnho_;
    QGridLayout* rejillaSinAnho_;
    // For each list position of a birthday without a year: its year box and its reason.
    struct FilaAnho {
        QLineEdit* anho;
        QLabel* motivo;
    };
    std::map<std::size_t, FilaAnho> anhos_;
};
