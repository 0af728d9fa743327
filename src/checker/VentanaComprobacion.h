#pragma once

#include "core/ComprobacionFechas.h"
#include "core/LogicaAviso.h"

#include <QPixmap>
#include <QProgressBar>
#include <QSvgRenderer>
#include <QWidget>

#include <functional>
#include <memory>

class FrmMsg;

// The check window's progress display: the bar is told only the rows that move its filled part
// by at least one device pixel, so a full agenda costs a few hundred calls, not 65 000 (each
// call measures the bar through the style, and a repaint runs at once).
class BarraComprobacion final : public ProgresoComprobacion {
  public:
    BarraComprobacion(QWidget& ventana, QProgressBar& barra);

    void Rango(int minimo, int maximo) override;
    void Titulo(const QString& titulo) override;
    void Avance(int fila) override;
    void Fijar(int fila) override;

  private:
    int columna(int fila) const;

    QWidget& ventana_;
    QProgressBar& barra_;
    int minimo_ = 0;
    int maximo_ = 0;
    int ancho_ = 1;
    int columnaMostrada_ = -1;
};

// Ralvik's check window (`FrmMain` of Ralvik). Its load fixes the paths, today and the check
// settings; every activation runs the whole check again and acts on its outcome.
class VentanaComprobacion : public QWidget {
    Q_OBJECT
  public:
    VentanaComprobacion(const QString& carpetaEjecutable, const Reloj& reloj, ServiciosEscritorio& servicios,
                        Arranque arranque = Arranque::Sesion, QWidget* parent = nullptr);
    ~VentanaComprobacion() override;

    void Form_Activate();

    QProgressBar* ProgressBar1() const { return progressBar1_; }
    ProgresoComprobacion& progreso() { return *barra_; }
    const ComprobacionFechas& comprobacion() const { return comprobacion_; }
    bool terminado() const { return terminado_; }
    // The desktop notification of the notice, while Ralvik waits for a click on it; null before
    // and after.
    NotificacionAviso* notificacion() const { return notificacion_.get(); }

    // Shows the notice window; modally by default. A test puts here a function that looks at
    // the window and closes it, so that no modal loop runs.
    std::function<void(FrmMsg&)> mostrarAviso;

  signals:
    // Ralvik ends: the program quits on it; tests see it without the process ending.
    void RalvikTermina();

  protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

  private:
    void pedirComprobacion();
    void avisar();
    void terminar();

    ServiciosEscritorio& servicios_;
    ComprobacionFechas comprobacion_;
    QProgressBar* progressBar1_ = nullptr;
    std::unique_ptr<BarraComprobacion> barra_;
    std::unique_ptr<NotificacionAviso> notificacion_;
    QSvgRenderer fondo_;
    QPixmap fondoPintado_;
    bool comprobada_ = false;
    bool pendiente_ = false;
    bool enCurso_ = false;
    bool desactivada_ = false;
    bool terminado_ = false;
};
