#include "editor/PanelEliminar.h"

#include "ui/TextoRecortado.h"

#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A click or Space marks a name; every other way of moving through the list only moves the
// cursor. A multi-selection view toggles the row it moves to when no event says how it got
// there, and that is what its type-ahead does: typing "Zoe" would mark Zoe for deletion.
class ListaMarcable : public QListView {
  public:
    using QListView::QListView;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& indice,
                                                         const QEvent* evento) const override {
        if (!evento) return QItemSelectionModel::NoUpdate;
        return QListView::selectionCommand(indice, evento);
    }
};

} // namespace

PanelEliminar::PanelEliminar(QWidget* padre) : QWidget(padre) {
    modelo_ = new QStringListModel(this);
    lista_ = new ListaMarcable(this);
    lista_->setAccessibleName(QStringLiteral("Nombres de la agenda"));
    lista_->setObjectName(QStringLiteral("LstNombres"));
    lista_->setModel(modelo_);
    lista_->setSelectionMode(QAbstractItemView::MultiSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line of text: the view then lays out 32 766 names without measuring each.
    lista_->setUniformItemSizes(true);
    lista_->setMinimumSize(400, 340);
    // A long name ends in "…" at the list's edge and shows whole under the pointer.
    MostrarFilasEnteras(lista_);

    auto* ayuda = new QLabel(QStringLiteral("Haga clic en los nombres que desea eliminar."), this);
    ayuda->setProperty("rol", QStringLiteral("seccion"));

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(ayuda);
    columna->addWidget(lista_, 1);
}

void PanelEliminar::Llenar(const QStringList& nombresOrdenados, std::vector<int> filas) {
    lista_->clearSelection();
    filas_ = std::move(filas);
    modelo_->setStringList(nombresOrdenados);
}

void PanelEliminar::Quitar(const std::vector<int>& filasQuitadas) {
    const QStringList antes = modelo_->stringList();
    QStringList restantes;
    std::vector<int> filas;
    restantes.reserve(antes.size());
    filas.reserve(filas_.size());
    for (std::size_t i = 0; i < filas_.size() && qsizetype(i) < antes.size(); ++i) {
        const int fila = filas_[i];
        const auto debajo = std::lower_bound(filasQuitadas.begin(), filasQuitadas.end(), fila);
        if (debajo != filasQuitadas.end() && *debajo == fila) continue;
        restantes << antes[qsizetype(i)];
        filas.push_back(fila - int(debajo - filasQuitadas.begin()));
    }
    Llenar(restantes, std::move(filas));
}

QStringList PanelEliminar::nombres() const {
    return modelo_->stringList();
}

QStringList PanelEliminar::seleccionados() const {
    QModelIndexList filas = lista_->selectionModel()->selectedRows();
    std::sort(filas.begin(), filas.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList nombres;
    nombres.reserve(filas.size());
    for (const QModelIndex& fila : filas)
        nombres << fila.data().toString();
    return nombres;
}

std::vector<int> PanelEliminar::filasSeleccionadas() const {
    QModelIndexList lineas = lista_->selectionModel()->selectedRows();
    std::sort(lineas.begin(), lineas.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int> filas;
    filas.reserve(std::size_t(lineas.size()));
    for (const QModelIndex& linea : lineas)
        if (std::size_t(linea.row()) < filas_.size()) filas.push_back(filas_[std::size_t(linea.row())]);
    return filas;
}
