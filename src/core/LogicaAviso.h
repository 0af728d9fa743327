#pragma once

#include "core/ComprobacionFechas.h"

#include "core/Autor.h"
#include "core/Recordatorio.h"
#include "core/ServiciosEscritorio.h"

#include <QString>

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
