#include "editor/PanelEliminar.h"

#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

PanelEliminar::PanelEliminar(QWidget* padre) : QWidget(padre) {
    modelo_ = new QStringListModel(this);
    lista_ = new QListView(this);
    lista_->setAccessibleName(QStringLiteral("Nombres de la agenda"));
    lista_->setObjectName(QStringLiteral("LstNombres"));
    lista_->setModel(modelo_);
    lista_->setSelectionMode(QAbstractItemView::MultiSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line of text: the view then lays out 32 766 names without measuring each.
    lista_->setUniformItemSizes(true);
    lista_->setMinimumSize(400, 340);

    auto* ayuda = new QLabel(QStringLiteral("Haga clic en los nombres que desea eliminar."), this);
    ayuda->setProperty("rol", QStringLiteral("seccion"));

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(ayuda);
    columna->addWidget(lista_, 1);
}

void PanelEliminar::Llenar(const QStringList& nombresOrdenados) {
    lista_->clearSelection();
    modelo_->setStringList(nombresOrdenados);
}

void PanelEliminar::Quitar(const QSet<QString>& quitados) {
    QStringList restantes = modelo_->stringList();
    restantes.removeIf([&](const QString& nombre) { return quitados.contains(nombre); });
    Llenar(restantes);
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
