#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

// Our animation player: it plays a scene file and draws the five lines of the parameter file
// beside it (same name, ".txt") with a typewriter effect, one after the other, over whatever
// the window draws behind it (the stars). A missing scene leaves the player empty.
class ReproductorAnimacion : public QWidget {
    Q_OBJECT
  public:
    explicit ReproductorAnimacion(QWidget* parent = nullptr);

    void FijarPelicula(const QString& ruta);
    void Detener();
    bool cargada() const { return cargada_; }
    const QStringList& lineas() const { return lineas_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString Valor(const QString& nombre, const QString& porDefecto = {}) const;

    bool cargada_ = false;
    std::vector<std::pair<QString, QString>> parametros_;
    QStringList lineas_;
    double segundosPorLinea_ = 3.0;
    QSize escenario_{550, 400};
    QElapsedTimer reloj_;
};
