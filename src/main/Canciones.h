#pragma once

#include "core/ServicioSonido.h"

#include <QObject>
#include <QTimer>

// The two birthday songs. At most one plays at a time, under the MCI alias "cancion"; the
// timer's interval tells which one, and its ticks stop it after its time.
class Canciones : public QObject {
    Q_OBJECT
  public:
    static constexpr int kIntervaloEspa = 30000;
    static constexpr int kIntervaloVene = 58000;

    Canciones(ServicioSonido& sonido, QString carpeta, QObject* parent = nullptr);

    void ImgEspa_Click();
    void ImgVene_Click();
    void TmrFelicitar_Timer();
    // The window's closing: a playing song is stopped and closed.
    void Detener();

    bool sonando() const { return tmrFelicitar_.isActive(); }
    int intervalo() const { return tmrFelicitar_.interval(); }
    QTimer& temporizador() { return tmrFelicitar_; }

  private:
    void Parar();
    void Empezar(const QString& archivo, int cuenta, int intervalo);

    ServicioSonido& sonido_;
    QString carpeta_;
    QTimer tmrFelicitar_;
    qint16 cuenta_ = 0;
};
