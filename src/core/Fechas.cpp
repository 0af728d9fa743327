#include "core/Fechas.h"

#include <QLocale>

#include <algorithm>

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

int indiceMes(QStringView nombre) {
    // Only a name of the same length and first letter is compared in full: Ralvik asks this for
    // every row of the agenda.
    for (int i = 0; i < 12; ++i) {
        const QLatin1StringView mes(kMeses[i]);
        if (nombre.size() == mes.size() && nombre.front() == QLatin1Char(mes.front()) &&
            nombre.compare(mes, Qt::CaseSensitive) == 0)
            return i + 1;
    }
    return 0;
}

QDate fechaAjustada(int anho, int mes, int dia) {
    const int ultimo = QDate(anho, mes, 1).daysInMonth();
    return QDate(anho, mes, qMin(dia, ultimo));
}

} // namespace

QString NombreMes(int mes) {
    return (mes >= 1 && mes <= 12) ? QString::fromLatin1(kMeses[mes - 1]) : QString();
}

int IndiceMes(const QString& nombre) { return indiceMes(nombre); }

Hoy FechaDeHoy(const Reloj& reloj) {
    const QDate fecha = reloj.hoy();
    return {fecha, fecha.day(), fecha.month(), fecha.year()};
}

std::optional<DiaMesAnho> PartesFecha(const QString& texto) {
    if (texto.size() < 8) return std::nullopt;
    const QStringView v(texto);
    const auto dia = numero(v.mid(0, 2));
    const auto mes = numero(v.mid(3, 2));
    const auto anho = numero(v.right(4));
    if (!dia || !mes || !anho) return std::nullopt;
    if (*dia < 1 || *dia > 31 || *mes < 1 || *mes > 12 || *anho < 1) return std::nullopt;
    return DiaMesAnho{*dia, *mes, *anho};
}

std::optional<QDate> FechaNacimiento(const QString& texto) {
    const auto partes = PartesFecha(texto);
    if (!partes) return std::nullopt;
    const QDate fecha(partes->anho, partes->mes, partes->dia);
    if (!fecha.isValid()) return std::nullopt;
    return fecha;
}

std::optional<DiaMes> PartesOnomastica(const QString& texto) {
    if (texto.size() < 6) return std::nullopt;
    const QStringView v(texto);
    const auto dia = numero(v.mid(0, 2));
    const int mes = indiceMes(v.mid(5));
    if (!dia || *dia < 1 || *dia > 31 || mes == 0) return std::nullopt;
    return DiaMes{*dia, mes};
}

QDate SumarDias(const QDate& fecha, qint64 dias) { return fecha.addDays(dias); }

qint64 RestarFechas(const QDate& a, const QDate& b) { return b.daysTo(a); }

qint64 DiasDesde(const QString& fechaNac, const Hoy& hoy) {
    const auto nacimiento = FechaNacimiento(fechaNac);
    if (!nacimiento) return 0;
    return qMax<qint64>(0, RestarFechas(hoy.fecha, *nacimiento));
}

int AnhosCumplidos(const DiaMesAnho& nacimiento, const Hoy& hoy) {
    int anhos = hoy.anho - nacimiento.anho;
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
    return esSuDia && !QDate::isLeapYear(dia.year());
}

qint64 DiasHasta(int dia, int mes, bool esCumpleanhos, const Hoy& hoy, Bisiesto regla) {
    if (mes < 1 || mes > 12 || dia < 1) return 0;
    if (regla != Bisiesto::No && dia == 29 && mes == 2) {
        // Every year keeps it on some day, so this year's or next year's is the next one.
        for (int anho = hoy.anho; anho <= hoy.anho + 1; ++anho) {
            const auto celebracion = DiaDeCelebracion({29, 2}, anho, regla);
            if (celebracion && *celebracion >= hoy.fecha) return RestarFechas(*celebracion, hoy.fecha);
        }
    }
    // A 29 February birthday is counted to 28 February when this year has no 29 February; the
    // current year decides, also for an occurrence that falls next year.
    if (esCumpleanhos && dia == 29 && mes == 2 && hoy.anho % 4 != 0) dia = 28;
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
