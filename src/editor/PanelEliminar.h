#pragma once

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <vector>

class QListView;
class QStringListModel;

// The delete list LstNombres: every name of the agenda in name order; a click selects or
// deselects a name. A view over a string model, so that a full agenda fills at once.
class PanelEliminar : public QWidget {
    Q_OBJECT
  public:
    explicit PanelEliminar(QWidget* padre = nullptr);

    // Names already in the order of a sorted list, with the agenda row each line stands for.
    void Llenar(const QStringList& nombresOrdenados, std::vector<int> filas);
    // Drops the lines of the rows that went (numbers before the delete, ascending); the rest keep
    // their order and take the numbers the rows have once the table closed up. None selected.
    void Quitar(const std::vector<int>& filasQuitadas);

    QStringList nombres() const;
    QStringList seleccionados() const;
    // The agenda rows of the selected lines, in list order.
    std::vector<int> filasSeleccionadas() const;

    QListView* LstNombres() const { return lista_; }

  private:
    QListView* lista_;
    QStringListModel* modelo_;
    std::vector<int> filas_; // the agenda row of each line
};
