#include "core/Fechas.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cstdint>

namespace {

// Whole number written in a short piece of a date text: blanks around it are allowed, as the
// original reader allowed them; anything else is not a number. Views, not copies: Ralvik runs
// this on every row of a full agenda.
std::optional<int> numero(QStringView pieza) {
    const auto cifra = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // Nearly every piece is digits only, with nothing to trim.
    const QStringView t = !pieza.isEmpty() && cifra(pieza.front()) && cifra(pieza.back()) ? pieza : pieza.trimmed();
    if (t.isEmpty() || t.size() > 4) return std::nullopt;
    int valor = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        valor = valor * 10 + (c.unicode() - '0');
    }
    return valor;
}

// Where the kept texts of FechaFija and SantoFijo live: one place for each date and saint's day
// of those forms, written the first time it is met. A kept string points at the start of its
// place and has its text's length.
constexpr int kAnhosFijos = 200, kPrimerAnhoFijo = 1900;
constexpr int kLargoFecha = 10, kSitioSanto = 16;
char16_t fechasFijas[kAnhosFijos * 12 * 31][kLargoFecha] = {};
char16_t santosFijos[12 * 31][kSitioSanto] = {};

constexpr QLatin1StringView kNombresMeses[12] = {
    QLatin1StringView(kMeses[0]), QLatin1StringView(kMeses[1]),  QLatin1StringView(kMeses[2]),
    QLatin1StringView(kMeses[3]), QLatin1StringView(kMeses[4]),  QLatin1StringView(kMeses[5]),
    QLatin1StringView(kMeses[6]), QLatin1StringView(kMeses[7]),  QLatin1StringView(kMeses[8]),
    QLatin1StringView(kMeses[9]), QLatin1StringView(kMeses[10]), QLatin1StringView(kMeses[11])};

// The place of a kept string of `sitios`, or -1 when the string is none of them.
template <std::size_t N, std::size_t M>
qsizetype sitioDe(QStringView texto, const char16_t (&sitios)[N][M]) {
    const auto desde = reinterpret_cast<std::uintptr_t>(&sitios[0][0]);
    const auto donde = reinterpret_cast<std::uintptr_t>(texto.utf16());
    if (donde < desde || donde >= desde + sizeof sitios) return -1;
    const std::uintptr_t distancia = donde - desde;
    if (distancia % sizeof sitios[0] != 0) return -1;
    return qsizetype(distancia / sizeof sitios[0]);
}

// The day, month and year of a kept date, from where it points; false for any other string.
inline bool fechaFija(QStringView texto, int& dia, int& mes, int& anho) {
    if (texto.size() != kLargoFecha) return false;
    const qsizetype sitio = sitioDe(texto, fechasFijas);
    if (sitio < 0) return false;
    dia = int(sitio % 31) + 1;
    mes = int(sitio / 31 % 12) + 1;
    anho = int(sitio / (31 * 12)) + kPrimerAnhoFijo;
    return true;
}

// The same for a kept saint's day: its text is as long as its month's name says.
inline bool santoFijo(QStringView texto, int& dia, int& mes) {
    const qsizetype sitio = sitioDe(texto, santosFijos);
    if (sitio < 0) return false;
    dia = int(sitio % 31) + 1;
    mes = int(sitio / 31) + 1;
    return texto.size() == 5 + kNombresMeses[mes - 1].size();
}

// Writes the text of `bytes` (ASCII: their form says so) at its place the first time, and gives
// the string that refers to it.
template <std::size_t M>
QString guardado(char16_t (&sitio)[M], QByteArrayView bytes) {
    if (sitio[0] == 0)
        for (qsizetype i = 0; i < bytes.size(); ++i) sitio[i] = char16_t(static_cast<unsigned char>(bytes[i]));
    return QString::fromRawData(reinterpret_cast<const QChar*>(sitio), bytes.size());
}

// The usual forms the programs write, read straight from their characters (bytes of the file or
// a string's UTF-16): a birth date "dd/mm/yyyy" in digits and a saint's day "dd - Mes", with the
// checks PartesFecha and PartesOnomastica make on them (day 1 to 31, month 1 to 12, year 1 on,
// the month's exact name). Anything else gives nothing, and takes the general reading.
template <typename Caracter>
std::optional<DiaMesAnho> fechaUsual(const Caracter* c, qsizetype largo) {
    if (largo != 10 || c[2] != '/' || c[5] != '/') return std::nullopt;
    unsigned cifras[8];
    const int donde[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int k = 0; k < 8; ++k) {
        cifras[k] = unsigned(c[donde[k]]) - unsigned('0');
        if (cifras[k] > 9) return std::nullopt;
    }
    const int dia = int(cifras[0] * 10 + cifras[1]), mes = int(cifras[2] * 10 + cifras[3]);
    const int anho = int(cifras[4] * 1000 + cifras[5] * 100 + cifras[6] * 10 + cifras[7]);
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || anho < 1) return std::nullopt;
    return DiaMesAnho{dia, mes, anho};
}

std::optional<DiaMes> santoUsual(QByteArrayView b) {
    if (b.size() < 9 || b.size() > 15 || b[2] != ' ' || b[3] != '-' || b[4] != ' ') return std::nullopt;
    const unsigned decenas = unsigned(b[0]) - unsigned('0'), unidades = unsigned(b[1]) - unsigned('0');
    if (decenas > 9 || unidades > 9) return std::nullopt;
    const int dia = int(decenas * 10 + unidades);
    if (dia < 1 || dia > 31) return std::nullopt;
    const QByteArrayView nombre = b.sliced(5);
    for (int mes = 0; mes < 12; ++mes)
        if (nombre == QByteArrayView(kNombresMeses[mes].data(), kNombresMeses[mes].size())) return DiaMes{dia, mes + 1};
    return std::nullopt;
}

int indiceMes(QStringView nombre) {
    // Only a name of the same length and first letter is compared in full: Ralvik asks this for
    // every row of the agenda.
    for (int i = 0; i < 12; ++i) {
        const QLatin1StringView mes = kNombresMeses[i];
        if (nombre.size() == mes.size() && nombre.front() == QLatin1Char(mes.front()) &&
            nombre.compare(mes, Qt::CaseSensitive) == 0)
            return i + 1;
    }
    return 0;
}

QDate fechaAjustada(int anho, int mes, int dia) {
    return QDate(anho, mes, qMin(dia, DiasDelMes(mes, anho)));
}

} // namespace

QString NombreMes(int mes) {
    return (mes >= 1 && mes <= 12) ? QString::fromLatin1(kMeses[mes - 1]) : QString();
}

int IndiceMes(const QString& nombre) { return indiceMes(nombre); }

int DiasDelMes(int mes, int anho) {
    switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return EsBisiesto(anho) ? 29 : 28;
    default:
        return 31;
    }
}

Hoy FechaDeHoy(const Reloj& reloj) {
    const QDate fecha = reloj.hoy();
    return {fecha, fecha.day(), fecha.month(), fecha.year()};
}

qint64 MsHastaElDiaSiguiente(const QDateTime& ahora) {
    if (!ahora.isValid()) return 0;
    const QDate manhana = ahora.date().addDays(1);
    const QDateTime inicio = ahora.timeSpec() == Qt::TimeZone
                                 ? manhana.startOfDay(ahora.timeZone())
                                 : manhana.startOfDay(ahora.timeSpec(), ahora.offsetFromUtc());
    return std::max<qint64>(0, ahora.msecsTo(inicio));
}

std::optional<DiaMesAnho> PartesFechaUsual(QByteArrayView b) { return fechaUsual(b.data(), b.size()); }

std::optional<DiaMes> PartesSantoUsual(QByteArrayView b) { return santoUsual(b); }

QString FechaFija(QByteArrayView b) {
    const auto f = PartesFechaUsual(b);
    if (!f || f->anho < kPrimerAnhoFijo || f->anho >= kPrimerAnhoFijo + kAnhosFijos) return {};
    return guardado(fechasFijas[((f->anho - kPrimerAnhoFijo) * 12 + (f->mes - 1)) * 31 + (f->dia - 1)], b);
}

QString SantoFijo(QByteArrayView b) {
    const auto s = PartesSantoUsual(b);
    return s ? guardado(santosFijos[(s->mes - 1) * 31 + (s->dia - 1)], b) : QString();
}

std::mutex& CerrojoTextosFijos() {
    static std::mutex cerrojo;
    return cerrojo;
}

std::optional<DiaMesAnho> PartesFecha(const QString& texto) {
    int dia = 0, mes = 0, anho = 0;
    if (fechaFija(texto, dia, mes, anho)) return DiaMesAnho{dia, mes, anho};
    const QStringView v(texto);
    if (const auto usual = fechaUsual(v.utf16(), v.size())) return usual;
    if (v.size() < 8) return std::nullopt;
    const auto d = numero(v.mid(0, 2));
    const auto m = numero(v.mid(3, 2));
    const auto a = numero(v.right(4));
    if (!d || !m || !a) return std::nullopt;
    if (*d < 1 || *d > 31 || *m < 1 || *m > 12 || *a < 1) return std::nullopt;
    return DiaMesAnho{*d, *m, *a};
}

std::optional<QDate> FechaNacimiento(const QString& texto) {
    const auto partes = PartesFecha(texto);
    if (!partes) return std::nullopt;
    const QDate fecha(partes->anho, partes->mes, partes->dia);
    if (!fecha.isValid()) return std::nullopt;
    return fecha;
}

std::optional<qint64> DiaJulianoNacimiento(const QString& texto) {
    const auto partes = PartesFecha(texto);
    if (!partes) return std::nullopt;
    const int d = partes->dia, m = partes->mes, y = partes->anho; // y from 1 to 9999
    if (d > DiasDelMes(m, y)) return std::nullopt;
    // The Gregorian calendar's day number, as QDate counts it.
    const qint64 a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

std::optional<DiaMes> PartesOnomastica(const QString& texto) {
    int diaFijo = 0, mesFijo = 0;
    if (santoFijo(texto, diaFijo, mesFijo)) return DiaMes{diaFijo, mesFijo};
    if (texto.size() < 6) return std::nullopt;
    const QStringView v(texto);
    // Nearly every day is two digits, read straight; anything else the general way.
    const unsigned decenas = unsigned(v[0].unicode()) - u'0', unidades = unsigned(v[1].unicode()) - u'0';
    const auto dia = decenas <= 9 && unidades <= 9 ? std::optional<int>(int(decenas * 10 + unidades)) : numero(v.mid(0, 2));
    if (!dia || *dia < 1 || *dia > 31) return std::nullopt;
    const int mes = indiceMes(v.mid(5));
    if (mes == 0) return std::nullopt;
    return DiaMes{*dia, mes};
}

QDate SumarDias(const QDate& fecha, qint64 dias) { return fecha.addDays(dias); }

qint64 RestarFechas(const QDate& a, const QDate& b) { return b.daysTo(a); }

qint64 DiasDesde(const QString& fechaNac, const Hoy& hoy) {
    const auto nacimiento = FechaNacimiento(fechaNac);
    if (!nacimiento) return 0;
    return qMax<qint64>(0, RestarFechas(hoy.fecha, *nacimiento));
}

int AnhosCumplidos(const DiaMesAnho& nacimiento, const Hoy& hoy, Bisiesto regla) {
    int anhos = hoy.anho - nacimiento.anho;
    // The new year counts from the day this year's birthday is kept, so that the age and the
    // greeting agree: under "El 28 de febrero" a 29 February birthday turns on the 28th.
    if (const auto dia = DiaDeCelebracion({nacimiento.dia, nacimiento.mes}, hoy.anho, regla);
        dia && hoy.fecha.isValid())
        return *dia > hoy.fecha ? anhos - 1 : anhos;
    // Not kept this year (29 February under "No se celebra", a hand-edited 31/04): the year
    // turns once the day has passed.
    if (hoy.mes < nacimiento.mes) --anhos;
    if (hoy.mes == nacimiento.mes && hoy.dia < nacimiento.dia) --anhos;
    return anhos;
}

std::optional<QDate> DiaDeCelebracion(DiaMes fecha, int anho, Bisiesto regla) {
    const QDate mismo(anho, fecha.mes, fecha.dia);
    if (mismo.isValid()) return mismo;
    if (fecha.dia != 29 || fecha.mes != 2 || !QDate(anho, 1, 1).isValid()) return std::nullopt;
    switch (regla) {
    case Bisiesto::No:
        break;
    case Bisiesto::Febrero28:
        return QDate(anho, 2, 28);
    case Bisiesto::Marzo1:
        return QDate(anho, 3, 1);
    }
    return std::nullopt;
}

bool SeCelebraEl(DiaMes fecha, const QDate& dia, Bisiesto regla) {
    const int d = dia.day(), m = dia.month();
    if (fecha.dia == d && fecha.mes == m) return true;
    if (fecha.dia != 29 || fecha.mes != 2 || regla == Bisiesto::No) return false;
    const bool esSuDia = regla == Bisiesto::Febrero28 ? (m == 2 && d == 28) : (m == 3 && d == 1);
    return esSuDia && !EsBisiesto(dia.year());
}

qint64 DiasHasta(int dia, int mes, const Hoy& hoy, Bisiesto regla) {
    if (mes < 1 || mes > 12 || dia < 1) return 0;
    // The next day on which the lists would hold it: this year's or a later one. A 29 February
    // that is not kept in common years waits for the next leap year, eight years at most
    // around a century year.
    for (int anho = hoy.anho; anho <= hoy.anho + 8; ++anho) {
        const auto celebracion = DiaDeCelebracion({dia, mes}, anho, regla);
        if (celebracion && *celebracion >= hoy.fecha) return RestarFechas(*celebracion, hoy.fecha);
    }
    // A day its month never has (a hand-edited 31 - Abril) is in no list: it is counted to that
    // month's last day.
    int anho = hoy.anho;
    if (mes < hoy.mes || (mes == hoy.mes && dia < hoy.dia)) ++anho;
    if (mes == hoy.mes && dia == hoy.dia) return 0;
    return RestarFechas(fechaAjustada(anho, mes, dia), hoy.fecha);
}

DiaMes DiaAviso(const Hoy& hoy, int dias) {
    const QDate aviso = FechaAviso(hoy, dias);
    return {aviso.day(), aviso.month()};
}

QDate FechaAviso(const Hoy& hoy, int dias) {
    return SumarDias(hoy.fecha, dias);
}

QString ConPuntos(qint64 numero, int pasos) {
    QString texto = QString::number(numero);
    static constexpr int kCortes[3] = {3, 7, 11};
    for (int i = 0; i < pasos && i < 3; ++i)
        if (texto.size() > kCortes[i]) texto.insert(texto.size() - kCortes[i], QLatin1Char('.'));
    return texto;
}

QString CincoCifras(qint64 dias) {
    return QStringLiteral("%1").arg(std::clamp<qint64>(dias, 0, 99999), 5, 10, QLatin1Char('0'));
}

QString FechaLarga(const QDate& fecha) {
    static const QLocale espanhol(QLocale::Spanish, QLocale::Spain);
    return espanhol.toString(fecha, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
}

QString FechaCorta(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }
