#pragma once

#include "core/ServicioMensajes.h"

#include <QGroupBox>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class TextoRecortado;
class QLineEdit;
class QPushButton;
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
    PanelCarpetas(ServicioMensajes& mensajes, const QString& carpetaProducto, QWidget* parent = nullptr);
    ~PanelCarpetas() override;

    // The mounted volumes and whether one can be read now come from the system; a test hands
    // in its own.
    using FuenteUnidades = std::function<QList<Unidad>()>;
    using PruebaUnidad = std::function<bool(const QString& raiz)>;
    void usarUnidades(FuenteUnidades fuente, PruebaUnidad prueba);

    // Shows `carpeta` (raises carpetaCambiada, as every folder change does).
    void IrACarpeta(const QString& carpeta);
    // The folder shown, as the user reads it (a name that is not UTF-8 read as Windows-1252).
    QString carpeta() const { return carpeta_; }
    // Full path of the file to import: the old agenda found in the folder shown, or the contact
    // file the user picked; empty when there is none.
    QString agendaEncontrada() const { return agenda_; }
    // Picks a file of the folder shown by its name, as a click on it does.
    void ElegirArchivo(const QString& nombre);
    // A path typed, pasted or dropped: a folder is shown; a file is read, whatever its name, and
    // its folder shown. Anything else is told to the user, and false comes back.
    bool IrARuta(const QString& ruta);

signals:
    void carpetaCambiada(const QString& carpeta, const QString& agenda);

protected:
    // Enter opens the folder under the cursor, as a click does, for keyboard users.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Drive_Change(int indice);
    void Dir1_Click(QListWidgetItem* item);
    // The folder by its bytes, which need not be valid UTF-8.
    // `avisar` false: the caller raises carpetaCambiada itself, once it has chosen the file.
    void IrANativa(const QByteArray& nativa, bool avisar = true);
    void File_Click(QListWidgetItem* item);
    // The path that opens file `nombre` of the folder shown, also when the folder's name is not
    // valid UTF-8.
    QString RutaDeArchivo(const QByteArray& nombre);
    void llenarUnidades();
    int unidadDe(const QString& ruta) const;
    void mostrarUnidadDe(const QString& ruta);

    ServicioMensajes& mensajes_;
    QString carpetaProducto_;
    FuenteUnidades fuente_;
    PruebaUnidad prueba_;
    QList<Unidad> unidades_;
    // The folder last shown on each drive: choosing a drive again goes back there.
    QHash<QString, QByteArray> carpetaDeUnidad_;
    QByteArray nativa_;
    QString carpeta_;
    QString agenda_;
    // The folder shown, held open while its agenda can only be reached through it.
    int fdCarpeta_ = -1;

    QComboBox* drive_;
    QListWidget* dir1_;
    QListWidget* file_;
    QLabel* lblRuta_;
    TextoRecortado* lblEstado_;
    QLineEdit* txtRuta_;
    QPushButton* cmdIr_;
};
