#pragma once

#include "core/Agenda.h"
#include "core/Fechas.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What the reminder lists of Orlenta and Ralvik share: the date match, the list lines and the
// greeting e-mail link.

enum class TipoFecha { Cumpleanhos, Santo };
enum class Coincidencia { Ninguna, Hoy, Aviso, Atrasada };

// Day and month of a date text of that kind; nothing for "------" or a malformed text.
std::optional<DiaMes> DiaMesDe(const QString& texto, TipoFecha tipo);

// The day on which the birthday or saint's day of a date text is kept in `anho` under the rule
// for 29 February; nothing for "------", a malformed text, or a year in which it is not kept.
// Everything that lists, counts or exports a celebration goes through this rule.
std::optional<QDate> CelebracionEn(const QString& texto, TipoFecha tipo, int anho, Bisiesto regla);

// The last check lay so many days back at most for the days in between to be caught up on; an
// older one (a computer off for a long time) would flood the lists with stale days.
inline constexpr int kMaxDiasAtrasados = 30;
// The first day missed since the last check that ran to its end: the day after it, when it lies
// 2 to kMaxDiasAtrasados days before today. An invalid date (no catch-up) when there is no last
// check, it is yesterday or today, lies in the future or further back.
QDate PrimerDiaAtrasado(const std::optional<QDate>& ultimaComprobacion, const QDate& hoy);

// The calendar days a reminder looks at: today, the warning day when it counts, and the days
// missed since the last check (from `primerAtrasado` to yesterday; none when it is not a date
// before yesterday). A day and month is looked up in constant time: Ralvik asks for every row
// of the agenda. A date of 29 February also falls on the day the rule keeps it in a common year.
class CalendarioRecordatorio {
  public:
    CalendarioRecordatorio(const QDate& hoy, const std::optional<QDate>& aviso, Bisiesto regla,
                           const QDate& primerAtrasado = QDate());

    struct Resultado {
        bool hoy = false;
        bool aviso = false;
        int diasAtras = 0; // a missed day, so many days before today; 0 when none
    };
    Resultado Consultar(DiaMes fecha) const;

  private:
    static int casilla(int dia, int mes) { return mes * 32 + dia; }
    void marcar(const QDate& dia, std::uint8_t marca, int diasAtras);

    Bisiesto regla_;
    std::array<std::uint8_t, 13 * 32> marcas_{};
    std::array<std::uint8_t, 13 * 32> diasAtras_{};
};

// Today wins over the warning day, and both over a missed day. The year takes part only through
// the rule for 29 February.
Coincidencia CoincidenciaFecha(const QString& texto, TipoFecha tipo,
                               const CalendarioRecordatorio& calendario);

QString LineaHoy(const QString& nombre);                           // "Hoy: " + name
QString LineaAviso(const QString& textoDias, const QString& nombre); // days + " ds.: " + name
QString LineaAtrasada(int dias, const QString& nombre);              // "Hace " + days + " ds.: " + name
// A line of a missed day: it gets no automatic e-mail.
bool EsLineaAtrasada(const QString& linea);

struct Aviso {
    QDate fecha;
    QString textoDias; // as the user wrote the number of days
};

struct ListasRecordatorio {
    QStringList cumples; // in the order of a sorted list box, then the missed days' lines
    QStringList santos;
    // The agenda row each line stands for, line by line. A line's text names a contact only for
    // the eye: another contact's name may occur in it ("Hoy: Ana Luisa" holds "Luis", and every
    // line holds "Hoy"), so whatever is done for a line goes to its row.
    std::vector<int> filasCumples;
    std::vector<int> filasSantos;
};

// Today's lines and, when `aviso` is given, the warning day's lines of every contact, in the
// order of a sorted list box; a contact whose day is both today and the warning day gets both
// lines. After them come the lines of the days missed since `primerAtrasado` (see
// CalendarioRecordatorio), the nearest day first and each day's names in list order.
ListasRecordatorio ArmarLineas(const std::vector<Contacto>& filas, const Hoy& hoy,
                               const std::optional<Aviso>& aviso, Bisiesto regla = Bisiesto::No,
                               const QDate& primerAtrasado = QDate());

// Whether a list holds the default person's "today" line (compared in capitals).
bool ListaSaludaA(const QStringList& lineas, const QString& predeterminado);

inline const QString kAsuntoCumpleanhos = QString::fromUtf8("\xc2\xa1" "FELIZ CUMPLEA\xc3\x91OS!");
inline const QString kAsuntoSanto = QString::fromUtf8("\xc2\xa1" "FELIZ D\xc3\x8d" "A DE TU SANTO!");

// Where the e-mail for a list line goes: the address of the agenda row the line stands for
// (ListasRecordatorio), or nothing when that row has no address ("Ninguno" in any case) or is
// no row of the table.
struct DestinoCorreo {
    enum class Estado { NadieCoincide, SinDireccion, Direccion } estado = Estado::NadieCoincide;
    QString direccion;
};
DestinoCorreo BuscarDestino(const std::vector<Contacto>& filas, int fila);

// mailto: link with subject and body. Address, subject and body are percent-encoded as UTF-8
// (RFC 6068), line breaks as %0D%0A, so that "&", "#", "?", "%" or a line break in a greeting
// reach the mail program whole instead of cutting the message short.
QString EnlaceCorreo(const QString& direccion, const QString& asunto, const QString& cuerpo);
