#pragma once

#include "core/Agenda.h"
#include "core/Fechas.h"

#include <QString>

// The agenda page as a window of eight consecutive rows over the agenda table, without
// widgets: what each row shows, where the page starts and how it moves.
class PaginaAgenda {
  public:
    static constexpr int kFilas = 8;

    struct Fila {
        QString num, nombre, fnac, fono, dv;
    };

    PaginaAgenda(const EstadoAgenda& agenda, const Hoy& hoy) : agenda_(agenda), hoy_(hoy) {}

    // Back to the first page (the mode stays).
    void Llenar() { inicio_ = 1; }
    int inicio() const { return inicio_; }
    int visibles() const; // rows that show a contact
    bool puedeSubir() const { return inicio_ > 1; }
    bool puedeBajar() const { return inicio_ + kFilas - 1 < agenda_.total(); }
    bool Bajar();
    bool Subir();

    // Moves the page, in one step, to where scrolling down one row at a time from the current
    // page would first show the name; returns the page row that shows it, or -1 when no
    // contact has that name (the page then stays). `desplazada` tells whether the page moved.
    int TraerALaVista(const QString& nombre, bool* desplazada);

    bool modoFaltan() const { return faltan_; }
    void FijarModoFaltan(bool faltan) { faltan_ = faltan; }
    // The rule for 29 February that the days-left columns count by.
    void FijarBisiesto(Bisiesto regla) { bisiesto_ = regla; }

    // Agenda row shown by page row k, 0 when it shows none.
    int FilaAgenda(int k) const;
    Fila Contenido(int k) const;

  private:
    const EstadoAgenda& agenda_;
    const Hoy& hoy_;
    int inicio_ = 1;
    bool faltan_ = false;
    Bisiesto bisiesto_ = Bisiesto::No;
};

// Days until a contact's next birthday or saint's day as the page shows them; the text itself
// when it names no day ("------", a hand-edited date).
QString TextoDiasHasta(const QString& texto, bool esCumpleanhos, const Hoy& hoy,
                       Bisiesto regla = Bisiesto::No);
