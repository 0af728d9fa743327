#pragma once

#include "core/EstadoOrlenta.h"
#include "core/ServiciosEscritorio.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the editor's boxes and pickers hold when its button is pressed.
struct DatosContacto {
    QString nombre;
    QString email;
    std::optional<QDate> fechaNac; // nothing while the label asks for a date
    QString onomastica;            // "dd - Mes" or "------"
    bool predeterminado = false;   // ChkPrede ticked
};

// Where the window puts the focus after a press.
enum class FocoEditor { SinCambio, Nombre, Email };

struct ResultadoGuardar {
    enum Estado {
        Anhadido,
        Modificado,
        NombreVacio,
        EmailNoValido,
        SinFecha,
        NombreRepetido,
        AgendaLlena,
        NoRepresentable, // a character the agenda file cannot hold
    };
    Estado estado = NombreVacio;
    FocoEditor foco = FocoEditor::SinCambio;
    // A refused change of name in modify mode gives the name box back the stored name.
    std::optional<QString> nombreDevuelto;
    bool guardado() const { return estado == Anhadido || estado == Modificado; }
};

struct ResultadoEliminar {
    enum Estado {
        Eliminado,
        NadaSeleccionado,
        Cancelado,
        CopiaFallida,     // the dated backup could not be written: nothing changed
        EscrituraFallida, // the agenda file could not be rewritten: nothing changed
    };
    Estado estado = NadaSeleccionado;
    std::vector<int> filasQuitadas; // the rows that went (numbers before the delete), when Eliminado
    // Another program had changed the agenda meanwhile: the delete went into its newer file, and
    // the table holds that file now, in other rows than before.
    bool unida = false;
};

// The contact editor's rules for adding, changing and deleting contacts, on Orlenta's state.
// Knows no widget: the window reads its controls into DatosContacto and hands them over.
class EdicionAgenda {
  public:
    EdicionAgenda(EstadoOrlenta& estado, ServiciosEscritorio& servicios);

    // The button in add or modify mode: add when the selected row is 0, modify otherwise.
    ResultadoGuardar Guardar(const DatosContacto& datos);

    // The button in delete mode, with the rows (1..count) of the lines selected in the list:
    // rows, not names, so that of two rows with one name (a file edited by hand) one can go.
    ResultadoEliminar Eliminar(std::vector<int> filas);

    // ChkPrede unticked while the name box holds the default person: there is none any more.
    void DesmarcarPredeterminado(const QString& nombreCaja);

    // The window closes: the table goes into name order when it changed. A modify raises the
    // changed flag only after this, so the changed row keeps its place until the next sort.
    void AlCerrar();

    // The rows of the table in the order of a sorted list (the delete list), and their names.
    static std::vector<int> FilasEnOrden(const EstadoAgenda& agenda);
    static QStringList NombresEnOrden(const EstadoAgenda& agenda);

    // "agenda_D_M_YYYY.obk": the copy made before a delete, today's numbers without zeros.
    static QString NombreCopiaBorrado(const Hoy& hoy);

  private:
    bool modificando() const;

    EstadoOrlenta& estado_;
    ServiciosEscritorio& servicios_;
    bool modificacionPendiente_ = false;
};
