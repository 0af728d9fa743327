#pragma once

#include "core/ComprobacionFechas.h"

#include "core/Autor.h"
#include "core/Recordatorio.h"
#include "core/ServiciosEscritorio.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

// The notice window's work, without any widget: its lists, its song and its e-mails.

inline const QString kTituloAviso = QString::fromUtf8("Quendal - CuMpLeA\xc3\xb1Os y SaNtOs...");
// The maker's web page, the same one Orlenta's menu opens.
inline const QString kWebAutor = Autor::kWeb;

struct ContenidoAviso {
    ListasRecordatorio listas;
    QStringList hitos; // "Hoy: Ana (15.000 días)"; empty while the option is off
    // The default person celebrates today: the main program opens instead of the notice.
    bool predeterminadoCelebraHoy = false;
};

// Both lists and the milestones from the check table, and whether the default person (read from
// the agenda file now) has a "today" line in either list or reaches a milestone today.
ContenidoAviso LlenarListas(const DatosComprobacion& datos);

// The notice song: a MIDI file through the song commands, anything else as a wave sound.
class CancionAviso {
  public:
    CancionAviso(const AjustesAviso& ajustes, ServicioSonido& servicios);
    void Tocar();
    // Only a song that was started is stopped and closed; a wave sound plays to its end.
    void Detener();

  private:
    bool esMidi() const;

    const AjustesAviso& ajustes_;
    ServicioSonido& servicios_;
    bool sonando_ = false;
};

// The e-mail command of the two lists (0: birthdays, 1: saint's days).
class CorreosAviso {
  public:
    CorreosAviso(const std::vector<Contacto>& filas, ServiciosEscritorio& servicios);

    void FijarSaludos(const QString& cumpleanhos, const QString& santo);

    // One e-mail for the selected line of list `indice`, to the agenda row that line stands for
    // (nothing: no line is selected, which is told to the user). A contact without address is
    // told only when the user started the command.
    void EnviarCorreo(int indice, const std::optional<int>& filaSeleccionada);

    // Set while the automatic sending runs one command; every command clears it.
    bool automatico = false;

  private:
    const std::vector<Contacto>& filas_;
    ServiciosEscritorio& servicios_;
    QString saludoCumpleanhos_;
    QString saludoSanto_;
};

// Whether the automatic e-mails are wanted (`EnviarEmail`, yes-test, default on).
bool EnviarEmailActivo(const Rutas& rutas);

// The automatic e-mails of both lists, one for every line but a missed day's (which gets its
// greeting only when the user asks for it), each to the agenda row of its line.
void EnviarCorreosAutomaticos(CorreosAviso& correos, const ListasRecordatorio& listas);

// The notice as a desktop notification.
inline const QString kResumenNotificacion = QString::fromUtf8("Quendal: cumplea\xc3\xb1os y santos");
inline const QString kAccionAbrir = QStringLiteral("default"); // the click on the notification
inline const QString kAccionFelicitar = QStringLiteral("felicitar");
inline const QString kIconoProducto = QStringLiteral("quendal"); // the product's icon in the icon theme
// The product's picture inside the programs, sent as the notification's image: it shows also
// where the icon theme holds no "quendal" (the product run from its folder, not installed).
inline const QString kImagenProducto = QStringLiteral(":/ui/quendal.svg");
// How long the notification stays and Ralvik waits for a click on it.
inline constexpr int kCaducidadNotificacionMs = 4 * 60 * 1000;

// The line a notification's "Felicitar" greets: the only person of both lists with an e-mail
// address (list 0: birthdays, 1: saint's days; a person in both lists gets the birthday's).
struct Felicitacion {
    int indice = 0;
    int fila = 0;
};
std::optional<Felicitacion> FelicitacionUnica(const ListasRecordatorio& listas, const std::vector<Contacto>& filas);

// The notification of the notice: the lines the notice window lists, under the window's headings,
// as plain text; with `conAcciones`, "Abrir Quendal" as the default action and "Felicitar" when
// `felicitacion` names someone.
PeticionNotificacion PeticionAviso(const ContenidoAviso& contenido, bool conAcciones,
                                   const std::optional<Felicitacion>& felicitacion);

// The notice as a desktop notification, for as long as it can be clicked: "Abrir Quendal" opens
// Orlenta as the notice window's link does, "Felicitar" the greeting e-mail its e-mail button
// opens. The notification ends on a click, on its close, or when its time is up; then Ralvik
// may end (`alTerminar`). Without the server's "actions" nothing can be clicked, and it ends
// right after it is shown.
//
// With `conSonYCorreos` (the notification goes alone, without the notice window) it also starts
// the song, stopped when it ends, and sends the automatic e-mails, as the window would have.
class NotificacionAviso {
  public:
    NotificacionAviso(const DatosComprobacion& datos, const ContenidoAviso& contenido, ServiciosEscritorio& servicios,
                      bool conSonYCorreos);
    ~NotificacionAviso();
    NotificacionAviso(const NotificacionAviso&) = delete;
    NotificacionAviso& operator=(const NotificacionAviso&) = delete;

    // False when no server took it: the caller shows the notice window instead.
    bool Mostrar();
    bool abierta() const { return id_ != 0 && !terminada_; }
    // Ralvik's own limit on the wait, for a server that does not end the notification itself.
    const QTimer& caducidad() const { return caducidad_; }

    std::function<void()> alTerminar;

  private:
    // `cerrar`: the notification is still on the screen (after a click or Ralvik's own time
    // running out) and is taken off, as nobody would answer a click on it any more.
    void terminar(bool cerrar);

    const DatosComprobacion& datos_;
    ContenidoAviso contenido_;
    ServiciosEscritorio& servicios_;
    bool conSonYCorreos_;
    CancionAviso cancion_;
    CorreosAviso correos_;
    std::optional<Felicitacion> felicitacion_;
    QTimer caducidad_;
    quint32 id_ = 0;
    bool terminada_ = false;
};