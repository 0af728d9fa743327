#pragma once

#include "core/ServiciosEscritorio.h"

#include <QGroupBox>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

// A disk as the drive list shows it: a mounted volume.
struct Unidad {
    QString raiz; // mount point, ending in "/"
    QString nombre;
};

// Frame 1 of Migrelo's window: the drive list, the folder list and the check for the old
// agenda file in the folder shown.
class PanelCarpetas : public QGroupBox {
    Q_OBJECT
public:
    PanelCarpetas(ServiciosEscritorio& servicios, const QString& carpetaProducto, QWidget* parent = nullptr);

    // The mounted volumes and whether one can be read now come from the system; a test hands
    // in its own.
    using FuenteUnidades = std::function<QList<Unidad>()>;
    using PruebaUnidad = std::function<bool(const QString& raiz)>;
    void usarUnidades(FuenteUnidades fuente, PruebaUnidad prueba);

    // Shows `carpeta` (raises carpetaCambiada, as every folder change does).
    void IrACarpeta(const QString& carpeta);
    QString carpeta() const { return carpeta_; }
    // Full path of the file to import: the old agenda found in the folder shown, or the contact
    // file the user picked; empty when there is none.
    QString agendaEncontrada() const { return agenda_; }
    // Picks a file of the folder shown by its name, as a click on it does.
    void ElegirArchivo(const QString& nombre);

signals:
    void carpetaCambiada(const QString& carpeta, const QString& agenda);

protected:
    // Enter opens the folder under the cursor, as a click does, for keyboard users.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Drive_Change(int indice);
    void Dir1_Click(QListWidgetItem* item);
    void File_Click(QListWidgetItem* item);
    void llenarUnidades();
    int unidadDe(const QString& ruta) const;
    void mostrarUnidadDe(const QString& ruta);

    ServiciosEscritorio& servicios_;
    QString carpetaProducto_;
    FuenteUnidades fuente_;
    PruebaUnidad prueba_;
    QList<Unidad> unidades_;
    // The folder last shown on each drive: choosing a drive again goes back there.
    QHash<QString, QString> carpetaDeUnidad_;
    QString carpeta_;
    QString agenda_;

    QComboBox* drive_;
    QListWidget* dir1_;
    QListWidget* file_;
    QLabel* lblRuta_;
    QLabel* lblEstado_;
};
