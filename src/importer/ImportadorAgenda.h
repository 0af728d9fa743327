#pragma once

#include "core/Agenda.h"
#include "core/OrdenNombres.h"
#include "core/Rutas.h"
#include "core/ServicioMensajes.h"
#include "interchange/LecturaContactos.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

// The current agenda's rows are read and written back through a buffer that cuts nothing: they
// must reach the file again exactly as they were, also a value longer than the 100 characters
// that Migrelo's profile buffer would keep.
inline constexpr int kBufferSinCorte = std::numeric_limits<int>::max();

// One record of the 3.x agenda, "Nombre_dia_mes_anho", cut at its first three "_".
struct RegistroAntiguo {
    QString clave; // "N5": how the user finds the record in the old file
    QString valor; // as read
    QString nombre;
    QString dia;
    QString mes;
    QString anho; // the whole rest of the value
    // A contact file brings these too; an old agenda never does.
    QString onomastica = kSinOnomastica;
    QString email = kNinguno;
};

// Splits a record value at its first three "_"; nothing when it holds fewer.
std::optional<RegistroAntiguo> PartirRegistro(const QString& valor);

// The birth date dd/mm/yyyy that a record's fields stand for; nothing when day, month and year
// form no real day or the year is not written with four digits (a two-digit year could be
// 1980 or 2080, and guessing would store a wrong birthday for good).
std::optional<QString> FechaDeRegistro(const RegistroAntiguo& registro);

struct NombreMarcado {
    QString nombre;
    bool marcado = false; // not imported: already in the current agenda
    bool operator==(const NombreMarcado&) const = default;
};

// What a list position stands for, beyond its mark: how its name meets the agenda's names and
// the file's earlier ones, and what the user can still do about it.
struct DetalleNombre {
    enum class Tipo {
        Nuevo,         // imported
        YaEnAgenda,    // the same name, with the same data, is in the agenda
        ConOtrosDatos, // the same name is in the agenda with other data: updated only when asked
        Repetido,      // an earlier card or record of the file has the same name
        Rechazado,     // the reader or the editor's rules refuse it
        SinAnho,       // a birthday of day and month only: imported once the user gives the year
    };
    Tipo tipo = Tipo::Nuevo;
    QString nombre; // as read
    // A contact of the agenda or an earlier card whose name differs from this one only in accents,
    // letter case or blanks: the agenda holds both, but the user is told.
    QString posibleRepetidoDe;
    // ConOtrosDatos: what the file would change, old → new.
    QString cambios;
    // SinAnho: the day and month written, and the year the user gave (0 while none).
    int dia = 0;
    int mes = 0;
    int anho = 0;
};

// A date written with the day or the month first, read both ways for the user's choice:
// "3/4/1985: 3 de abril de 1985 o 4 de marzo de 1985".
QString DosLecturas(const QString& fecha);

// The question of the window when a file cannot tell which comes first in its dates; Yes is
// day first, No month first.
PeticionMensaje PreguntaOrdenFechas(const QStringList& ejemplos);

// The same without accents either: names that may well be the same person's.
QString ClaveNombreParecido(const QString& nombre);

// Migrelo's work, without any widget: reading both agendas, marking the names that are
// already present, and the merge into the current agenda file.
class ImportadorAgenda {
public:
    explicit ImportadorAgenda(const QString& carpetaEjecutable);

    const Rutas& rutas() const { return rutas_; }
    QString programaPrincipal() const { return rutas_.carpeta + QStringLiteral("Orlenta"); }
    bool hayProgramaPrincipal() const;
    // The day against which birth dates are checked (a test fixes it); the system's date
    // otherwise.
    void FijarHoy(const QDate& hoy) { hoy_ = hoy; }
    static PeticionMensaje MensajeSinProgramaPrincipal();

    // Whether Orlenta is open from this product folder: its table in memory is older than the
    // import, so the import is refused while it is. Orlenta's lock in the folder tells, and so
    // does `comprobacion`, the programs' own look at the running processes.
    void FijarOrlentaAbierto(std::function<bool()> comprobacion) { orlentaEnMarcha_ = std::move(comprobacion); }
    bool orlentaAbierto() const;
    // The refusal, in the window and on the command line alike.
    static PeticionMensaje MensajeOrlentaAbierto();

    // Read at start, for the marks the lists show; Importar reads it again under the agenda's
    // lock, for the write.
    void LeerAgendaActual();
    const std::vector<Contacto>& agendaActual() const { return actual_; }

    enum class Lectura { Leida, Vacia, Fallida };
    // Reads the old agenda file at `ruta` and marks its names. A file without records or one
    // that cannot be read leaves no names and no records, so nothing stale can be imported;
    // `mensaje()` then holds what the user is told.
    Lectura LeerAgendaAntigua(const QString& ruta);
    // Reads a vCard or CSV file at `ruta` and marks its names by the same rules. The cards and
    // rows that cannot become contacts are listed after the names, marked, with their reason.
    // `opciones` carry the order of day and month the user gave, if any.
    Lectura LeerContactos(const QString& ruta, const OpcionesLectura& opciones = {});
    // LeerContactos for .vcf and .csv files, LeerAgendaAntigua for any other.
    Lectura LeerArchivo(const QString& ruta, const OpcionesLectura& opciones = {});
    // The contact file read could not tell whether its dates put the day or the month first:
    // those rows are refused until it is read again with the order given. Two of its dates, as
    // written, for the question.
    bool ordenDudoso() const { return ordenDudoso_; }
    const QStringList& ejemplosFecha() const { return ejemplosFecha_; }
    // Cards or rows of a contact file, records of an old agenda: one list position each.
    int leidos() const { return int(nombres_.size()); }
    // No old agenda in the folder shown.
    void Olvidar();

    const std::vector<RegistroAntiguo>& registros() const { return registros_; }
    // The old names in the order of a sorted list, with their marks: a name repeated in the old
    // agenda is imported once, from its first record, and each later record follows it, marked,
    // with its reason; the records the editor would refuse come last, marked, with theirs.
    const std::vector<NombreMarcado>& nombres() const { return nombres_; }
    int marcados() const { return marcados_; }
    // Why the name at a list position will not be imported; empty for a name that will be.
    QString motivo(std::size_t posicion) const { return posicion < motivos_.size() ? motivos_[posicion] : QString(); }
    const std::vector<DetalleNombre>& detalles() const { return detalles_; }
    QString lineaCuenta() const;

    // Contacts of the file already in the agenda with other data: with `actualizar` Importar
    // takes the file's birth date, and its e-mail and saint's day where the card has them;
    // without it they are left as they are.
    void FijarActualizar(bool actualizar);
    bool actualizar() const { return actualizar_; }
    int conOtrosDatos() const { return conOtrosDatos_; }
    int sinAnho() const { return sinAnho_; }
    // The year the user gives to a birthday without one, at a list position of Tipo::SinAnho
    // (0 takes it back). Empty when the contact can now be imported; otherwise why not, and the
    // position stays marked.
    QString FijarAnho(std::size_t posicion, int anho);

    enum class Resultado { Importada, Rechazada, FechaNoValida, NoCaben, FalloEscritura, OrlentaAbierto };
    // Appends the unmarked names, sorts by name and writes the agenda file as one replacement.
    // Every result but Importada leaves the file as it was. The agenda is read again under its
    // lock first, so an import writes over the latest file only: a name another program put in
    // since the start is marked then and not imported twice.
    Resultado Importar();
    const PeticionMensaje& mensaje() const { return mensaje_; }
    int totalEscrito() const { return totalEscrito_; }
    // After an import: the positions that came in as new contacts and those that updated one.
    int importados() const { return importados_; }
    int actualizados() const { return actualizados_; }

private:
    void marcar();
    // Why the editor would refuse this record's contact; empty when it would not.
    QString motivoRegla(const RegistroAntiguo& registro) const;
    Lectura fallar(int numero, const QString& descripcion);
    // What differs between a card and the agenda's contact of the same name, old → new; empty
    // when the card would change nothing.
    QString cambiosFrente(const RegistroAntiguo& registro, const Contacto& actual) const;
    void prepararParecidos();
    void anhadirPosicion(const QString& texto, bool marcado, int registro, const QString& motivo,
                         DetalleNombre detalle);

    Rutas rutas_;
    std::vector<Contacto> actual_ = std::vector<Contacto>(1);
    // The current names as ClaveNombreAgenda gives them, each with its row.
    QHash<QString, int> filaDe_;
    // The current names that ClaveNombreParecido changes (those with accents), by that key, each
    // with the first name that gives it. A name without accents is its own accent-blind key:
    // filaDe_ finds it.
    QHash<QString, QString> parecidos_;
    bool parecidosListos_ = false;
    std::vector<RegistroAntiguo> registros_;
    std::vector<NombreMarcado> nombres_;
    // For each list position, the record that supplies it.
    std::vector<int> registroDe_; // -1 for a card or row that cannot be imported
    std::vector<QString> motivos_;
    int marcados_ = 0;
    // Records whose name an earlier record of the old agenda already has.
    int repetidos_ = 0;
    int refusadosPorRegla_ = 0; // records with a name or a birth date the editor refuses
    int rechazados_ = 0;      // refused cards or rows of a contact file, listed last
    bool deContactos_ = false; // the records come from a vCard or CSV file
    std::vector<DetalleNombre> detalles_;
    // Tipo::SinAnho positions: the card as read, its year still to come.
    std::vector<RegistroAntiguo> sinAnhoRegistros_;
    std::vector<int> sinAnhoDe_; // per list position, -1 for the others
    std::vector<QString> motivosOriginales_;
    bool actualizar_ = false;
    int conOtrosDatos_ = 0;
    int sinAnho_ = 0;
    bool ordenDudoso_ = false;
    QStringList ejemplosFecha_;
    PeticionMensaje mensaje_;
    int totalEscrito_ = 0;
    int importados_ = 0;
    int actualizados_ = 0;
    QDate hoy_ = QDate::currentDate();
    std::function<bool()> orlentaEnMarcha_;
};
