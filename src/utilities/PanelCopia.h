#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"
#include "utilities/Copias.h"

#include <QWidget>

class ImagenSvg;
class QFrame;
class QLabel;
class QPushButton;

// The backup panel `PicCopia`: copies the agenda file out, puts a copy back in its place, and
// shows the last backup that the options file remembers.
class PanelCopia : public QWidget {
    Q_OBJECT
  public:
    PanelCopia(EstadoOrlenta& estado, ServiciosEscritorio& servicios, QWidget* parent);

    void Activar();
    void CmdBackUp_Click(int indice); // 1 creates, 2 restores
    // The agenda written out for address books and calendars, in the format of the type chosen.
    void CmdExportar_Click();

    QPushButton* CmdBackUp_1;
    QPushButton* CmdBackUp_2;
    QPushButton* CmdExportar;
    QLabel* LblCopia;
    QLabel* LblFecha;
    ImagenSvg* Image1;
    ImagenSvg* ImgFolder;
    QFrame* Shape1;

  private:
    void crear(PeticionDialogoArchivo dialogo);
    void restaurar(PeticionDialogoArchivo dialogo);
    void mostrarRuta(const QString& ruta);
    void mostrarNinguna();
    void restablecerEtiqueta();
    void recordar(const QString& ruta);
    bool rechazarRuta(const QString& ruta, const QString& titulo);
    void avisar(const QString& texto, const QString& titulo, IconoMensaje icono);
    // Asked before a backup replaces a file already there; true on yes.
    bool reemplazarExistente(const QString& destino);

    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    CopiasSeguridad copias_;
    QString rutaMostrada_; // empty while the panel shows no backup
};
