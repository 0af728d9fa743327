#pragma once

#include <QSet>
#include <QStringList>
#include <QWidget>

class QListView;
class QStringListModel;

// The delete list LstNombres: every name of the agenda in name order; a click selects or
// deselects a name. A view over a string model, so that a full agenda fills at once.
class PanelEliminar : public QWidget {
    Q_OBJECT
  public:
    explicit PanelEliminar(QWidget* padre = nullptr);

    // Names already in the order of a sorted list.
    void Llenar(const QStringList& nombresOrdenados);
    // Drops every line equal to one of `quitados`; the rest keep their order, none selected.
    void Quitar(const QSet<QString>& quitados);

    QStringList nombres() const;
    QStringList seleccionados() const;

    QListView* LstNombres() const { return lista_; }

  private:
    QListView* lista_;
    QStringListModel* modelo_;
};
