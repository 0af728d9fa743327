#pragma once

#include "core/ServiciosEscritorio.h"
#include "importer/ImportadorAgenda.h"

#include <QDir>
#include <QWidget>

class PanelCarpetas;
class PanelNombres;

// Migrelo's one window, "Importar datos...". It assembles the two panels and hands every
// decision to ImportadorAgenda.
class VentanaImportar : public QWidget {
    Q_OBJECT
public:
    VentanaImportar(const QString& carpetaEjecutable, ServiciosEscritorio& servicios, QWidget* parent = nullptr);

    // The start: without the main program beside Migrelo the user is told and false comes back
    // (the program ends at once, no window shown, no file touched); otherwise the current agenda
    // is read once and the folder list starts at `carpetaInicial`: the user's home, where their
    // own files are, rather than the product folder Orlenta starts Migrelo in.
    bool Iniciar(const QString& carpetaInicial = QDir::homePath());

    ImportadorAgenda& importador() { return importador_; }
    PanelCarpetas* panelCarpetas() const { return carpetas_; }
    PanelNombres* panelNombres() const { return nombres_; }

signals:
    // Migrelo's end: after a successful import, when Orlenta has been started, and when the
    // window is closed (without starting Orlenta). The program quits on it.
    void terminado();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    void Dir1_Change(const QString& carpeta, const QString& agenda);
    void CmdConvertir_Click();
    // The file cannot tell whether its dates put the day or the month first: the user says, and
    // it is read again so.
    void PreguntarOrdenFechas(const QString& ruta);
    void terminar(bool abrirOrlenta);

    ServiciosEscritorio& servicios_;
    ImportadorAgenda importador_;
    PanelCarpetas* carpetas_;
    PanelNombres* nombres_;
    bool terminado_ = false;
};
