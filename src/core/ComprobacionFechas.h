#pragma once

#include "core/Agenda.h"
#include "core/Fechas.h"
#include "core/Opciones.h"
#include "core/Rutas.h"
#include "core/ServiciosEscritorio.h"

#include <QString>

#include <vector>

// What one check run leaves behind: the notice window works on the same table, today, warning
// day and settings that the check used. A check that finds no match leaves the table without
// rows: only a match reads them.
struct DatosComprobacion {
    Rutas rutas;
    Hoy hoy;
    AjustesAviso ajustes;
    std::vector<Contacto> filas = std::vector<Contacto>(1); // row 0 stays empty
    QDate fechaAviso;
    // The first day missed since the last check (caught up on to yesterday); invalid: none.
    QDate primerAtrasado;

    int total() const { return int(filas.size()) - 1; }
};

// Where a check run shows how far it got. The passes call Avance for every row; a display may
// leave out the rows that would not move it visibly, which keeps a full agenda fast. Fijar says
// which value the display must hold exactly (start of a pass, the matching row).
class ProgresoComprobacion {
  public:
    virtual ~ProgresoComprobacion() = default;
    virtual void Rango(int minimo, int maximo) = 0;
    virtual void Titulo(const QString& titulo) = 0;
    virtual void Avance(int fila) = 0;
    virtual void Fijar(int fila) = 0;
};

inline const QString kTituloComprobar = QString::fromUtf8("Comprobar cumplea\xc3\xb1os...");
inline const QString kTituloPasadaCumples = QString::fromUtf8("CoMpRoBaNdO cUmPlEa\xc3\x91oS...");
inline const QString kTituloPasadaSantos = QStringLiteral("cOmPrObAnDo SaNtOs...");
inline const QString kTituloPasadaHitos = QString::fromUtf8("cOmPrObAnDo HiToS...");

enum class PasadaComprobacion { Ninguna, Cumpleanhos, Santos, Hitos };

// The birthday pass and, when it finds nothing, the saint's-day pass (today, the warning day or a
// missed day); then, when neither found anything and the option is on, the pass for a days-lived
// milestone today, which counts like a birthday. The pass that found the first match, or Ninguna.
PasadaComprobacion RecorrerPasadas(const DatosComprobacion& datos, ProgresoComprobacion& progreso);

enum class Desenlace {
    FaltaPrograma,    // no Orlenta beside Ralvik: folder message, then end
    FaltaAgenda,      // no agenda file: agenda message, then end
    SinContactos,     // end silently
    SinCoincidencias, // end silently
    AbrirOrlenta,     // start the main program, then end
    MostrarAviso,     // hide the check window and show the notice window
    QuedarseAbierta,  // a match, but neither opening nor notice is wanted
    YaAvisado,        // the daily run on a day that already had its reminder: end silently
};

// How Ralvik was started: at log-on, or by the daily timer (`--programado`), which gives one
// reminder a day at most.
enum class Arranque { Sesion, Programado };

// The check run of Ralvik, without any widget: load fixes the paths, today, the settings and
// the days missed since the last check once; every activation runs Comprobar again from the
// files. A check that gets through the agenda remembers today as the last check, and one that
// finds a match (whose outcome reminds the user: Orlenta, the notice, the window left open)
// remembers today as the day of the last reminder.
class ComprobacionFechas {
  public:
    ComprobacionFechas(const QString& carpetaEjecutable, const Reloj& reloj, Arranque arranque = Arranque::Sesion);

    Desenlace Comprobar(ProgresoComprobacion& progreso);

    const DatosComprobacion& datos() const { return datos_; }
    // The daily run on a day that already had its reminder: it shows nothing, not even the
    // check window.
    bool yaAvisado() const { return yaAvisado_; }
    PasadaComprobacion pasada() const { return pasada_; }
    QString programaPrincipal() const;

  private:
    void recordarComprobacion();
    void recordarAviso();

    DatosComprobacion datos_;
    bool yaAvisado_ = false;
    PasadaComprobacion pasada_ = PasadaComprobacion::Ninguna;
};

// Opens the main program. The days this check caught up on go with it, so that its lists show
// them as the notice window does: with "Abrir Quendal" they would otherwise be seen nowhere,
// since this check already counts them as seen.
void AbrirOrlenta(const DatosComprobacion& datos, ServicioShell& shell);

// The message box of a missing file (FaltaPrograma or FaltaAgenda).
PeticionMensaje MensajeFaltaArchivo(Desenlace desenlace, const Rutas& rutas);
