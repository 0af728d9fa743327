#pragma once

#include "core/AtomicWrite.h"
#include "core/Fechas.h"

#include <QString>
#include <QTime>

#include <optional>
#include <utility>
#include <vector>

class DocumentoPerfil;

// Every key of the options file, declared once: where it lives, what each program assumes when
// it is missing, and how its stored text is read.
enum class Opcion {
    Sonido,
    DiasFaltan,
    EnviarEmail,
    ReproducirCancion,
    VerFelizCumple,
    Ralvik,
    Plenmar,
    ADias,
    AxDias,
    AAbrir,
    AMensaje,
    ASonido,
    ASFile,
    BackUpCarpeta,
    BackUpFecha,
    PlenmarInicio,
    Atrasados,
    UltimaComprobacion,
    Bisiesto,
    Hitos,
    AtrasadosDia,
    AtrasadosDesde,
    FelicitacionVista,
    Forma,
    Hora,
    UltimoAviso,
};

enum class PruebaLectura {
    Si,       // yes when the first two characters, in capitals, are "SI"
    No,       // no when the first two characters, in capitals, are "NO"
    Cancion,  // first seven characters against the three song choices
    Himno,    // first eight characters against the two songs
    Numero,   // whole number of warning days
    Texto,    // as stored
    Ninguna,  // "Ninguna" when the first seven characters, in capitals, are "NINGUNA"
    Fecha,    // dd/mm/yyyy, a real day
    Bisiesto, // "No", "28F" or "1M"
};

enum class Programa { Orlenta, Ralvik };

struct ClaveOpcion {
    Opcion opcion;
    const char* seccion;
    const char* clave;
    const char* porDefectoOrlenta;
    const char* porDefectoRalvik; // nullptr: Ralvik does not read it
    PruebaLectura prueba;
};

const ClaveOpcion& Clave(Opcion opcion);
const std::vector<ClaveOpcion>& TodasLasClaves();

bool PruebaSi(const QString& valor);
bool PruebaNo(const QString& valor); // true means "no"

enum class Cancion { Siempre, SoloPre, NoMusic };
enum class Himno { Espanhola, Venezola };
// A value that matches none of the words gives nothing: the option stays as it was.
std::optional<Cancion> LeerCancion(const QString& valor);
std::optional<Himno> LeerHimno(const QString& valor);
QString TextoCancion(Cancion cancion);
QString TextoHimno(Himno himno);

// Warning days: a whole number from 0 to 99. Anything else (only a hand-edited file can hold
// it) counts as 0, no warning day, rather than as some other day the user never chose.
int LeerDiasAviso(const QString& valor);
QString LeerFechaCopia(const QString& valor); // BackUp Fecha

// `Bisiesto`: "28F" and "1M" in any case; anything else keeps the rule of the older programs,
// which let a 29 February pass unnoticed in common years.
Bisiesto LeerBisiesto(const QString& valor);
QString TextoBisiesto(Bisiesto regla);

// `UltimaComprobacion`: exactly dd/mm/yyyy naming a real day (blanks around it allowed);
// anything else gives nothing.
std::optional<QDate> LeerFechaComprobacion(const QString& valor);

// How the notice reaches the user (`Forma`): the notice window, a desktop notification, or both.
// "Notificacion" and "Ambas" in any case, blanks around allowed; anything else is the window, as
// before the option existed.
enum class FormaAviso { Ventana, Notificacion, Ambas };
FormaAviso LeerFormaAviso(const QString& valor);
QString TextoFormaAviso(FormaAviso forma);

// The hour of the daily check (`Hora`): "hh:mm" (or "h:mm"), 00:00 to 23:59, blanks around
// allowed; anything else is the default, 09:00. Written back always as "hh:mm".
inline constexpr int kHoraAvisoPorDefecto = 9;
QTime LeerHoraAviso(const QString& valor);
QString TextoHoraAviso(const QTime& hora);

inline QString TextoSiNo(bool si) { return si ? QStringLiteral("Si") : QStringLiteral("No"); }

// The stored text of one option, with the program's default and profile buffer.
QString LeerOpcion(Opcion opcion, Programa programa, const QString& rutaOpciones);
QString LeerOpcion(Opcion opcion, Programa programa, const DocumentoPerfil& documento);

// Several options written as one replacement of the file, in the order given.
ResultadoOperacion EscribirOpciones(const std::vector<std::pair<Opcion, QString>>& valores, const QString& rutaOpciones);
inline ResultadoOperacion EscribirOpcion(Opcion opcion, const QString& valor, const QString& rutaOpciones) {
    return EscribirOpciones({{opcion, valor}}, rutaOpciones);
}

// Ralvik's check settings, read when its check window loads.
struct AjustesAviso {
    bool aDias = false;
    int axDias = 0;
    bool aAbrir = false;
    bool aMensaje = false;
    bool aSonido = false;
    QString asFile = QStringLiteral("Ninguno");
    bool atrasados = true;                   // catch up on the days without a check
    std::optional<QDate> ultimaComprobacion; // the last check that ran to its end
    Bisiesto bisiesto = Bisiesto::No;
    bool hitos = true; // a days-lived milestone today counts like a birthday
    FormaAviso forma = FormaAviso::Ventana;
    QTime hora = QTime(kHoraAvisoPorDefecto, 0); // the daily check's hour
    std::optional<QDate> ultimoAviso;            // the last day a reminder was shown
};
AjustesAviso LeerAjustesAviso(const QString& rutaOpciones);

// Remembers the day of a check that ran to its end (one replacement of the options file).
ResultadoOperacion GuardarUltimaComprobacion(const QDate& dia, const QString& rutaOpciones);
// Remembers the day a reminder was shown (the notice, a notification or Orlenta opened), so that
// the day's scheduled check shows no second one.
ResultadoOperacion GuardarUltimoAviso(const QDate& dia, const QString& rutaOpciones);

// The days missed while the computer was off, that Ralvik's check of `hoy` caught up on, handed
// to Orlenta when Ralvik opens it: the first of them (the last is yesterday). They hold for that
// day only, so a later check of the same day, which has none of its own, leaves them.
ResultadoOperacion EntregarAtrasados(const QDate& hoy, const QDate& primerAtrasado, const QString& rutaOpciones);
// The first missed day handed over today; an invalid date when none was, or for another day.
QDate AtrasadosEntregados(const QString& rutaOpciones, const QDate& hoy);
