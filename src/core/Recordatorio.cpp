/*
 * Builds the birthday and name-day reminder lists. A date text becomes a day and month, and
 * CalendarioRecordatorio marks which days and months fall today, on the warning day, or on
 * recently missed days. ArmarLineas makes one calendar, checks every contact's two dates against
 * it, and collects lines with their rows. enOrden then puts today and warning lines first,
 * followed by missed lines grouped by days back. The remaining functions check whether a list
 * greets a given name, find a row's e-mail address and build a mailto link.
 */
#include "core/Recordatorio.h"

#include "core/OrdenNombres.h"
#include "core/TextoSaludo.h"

#include <QUrl>

#include <algorithm>
#include <map>

std::optional<DiaMes> DiaMesDe(const QString& texto, TipoFecha tipo) {
    if (tipo == TipoFecha::Santo) return PartesOnomastica(texto);
    const auto partes = PartesFecha(texto);
    if (!partes) return std::nullopt;
    return DiaMes{partes->dia, partes->mes};
}

std::optional<QDate> CelebracionEn(const QString& texto, TipoFecha tipo, int anho, Bisiesto regla) {
    const auto diaMes = DiaMesDe(texto, tipo);
    if (!diaMes) return std::nullopt;
    return DiaDeCelebracion(*diaMes, anho, regla);
}

// A gap of under two days means nothing was missed. For example, with the last check on the 10th
// and today the 13th, dias is 3, so the 11th is returned and the 11th and 12th count as missed. A
// gap over kMaxDiasAtrasados gives an invalid date, so no missed days are reported.
QDate PrimerDiaAtrasado(const std::optional<QDate>& ultimaComprobacion, const QDate& hoy) {
    if (!ultimaComprobacion) return {};
    const qint64 dias = ultimaComprobacion->daysTo(hoy);
    if (dias < 2 || dias > kMaxDiasAtrasados) return {};
    return ultimaComprobacion->addDays(1);
}

namespace {
// These are bit flags OR-ed into one byte per day-and-month slot, so one slot can be today, the
// warning day and a missed day at once.
constexpr std::uint8_t kMarcaHoy = 1;
constexpr std::uint8_t kMarcaAviso = 2;
constexpr std::uint8_t kMarcaAtrasada = 4;
} // namespace

CalendarioRecordatorio::CalendarioRecordatorio(const QDate& hoy, const std::optional<QDate>& aviso,
                                               Bisiesto regla, const QDate& primerAtrasado)
    : regla_(regla) {
    // Missed days lie at most kMaxDiasAtrasados back, so no two of them share a day and month.
    if (primerAtrasado.isValid())
        for (QDate dia = std::max(primerAtrasado, hoy.addDays(-kMaxDiasAtrasados)); dia < hoy;
             dia = dia.addDays(1))
            marcar(dia, kMarcaAtrasada, int(dia.daysTo(hoy)));
    if (aviso) marcar(*aviso, kMarcaAviso, 0);
    marcar(hoy, kMarcaHoy, 0);
}

// Marks accumulate in the slot. The days-back count is stored only for missed days, since today
// and the warning day pass 0.
void CalendarioRecordatorio::marcar(const QDate& dia, std::uint8_t marca, int diasAtras) {
    const auto poner = [&](int c) {
        marcas_[std::size_t(c)] |= marca;
        if (diasAtras > 0) diasAtras_[std::size_t(c)] = std::uint8_t(diasAtras);
    };
    poner(casilla(dia.day(), dia.month()));
    // The same answer as SeCelebraEl: in a common year, 29 February falls on the rule's day.
    if (regla_ != Bisiesto::No && !EsBisiesto(dia.year()) && SeCelebraEl({29, 2}, dia, regla_))
        poner(casilla(29, 2));
}

CalendarioRecordatorio::Resultado CalendarioRecordatorio::Consultar(DiaMes fecha) const {
    // A day or month out of range gives an empty Resultado instead of indexing outside the table.
    if (fecha.mes < 1 || fecha.mes > 12 || fecha.dia < 1 || fecha.dia > 31) return {};
    const std::size_t c = std::size_t(casilla(fecha.dia, fecha.mes));
    const std::uint8_t m = marcas_[c];
    return {(m & kMarcaHoy) != 0, (m & kMarcaAviso) != 0, (m & kMarcaAtrasada) ? int(diasAtras_[c]) : 0};
}

// When a date carries several marks, today wins over the warning day, and the warning day wins
// over a missed day.
Coincidencia CoincidenciaFecha(const QString& texto, TipoFecha tipo,
                               const CalendarioRecordatorio& calendario) {
    const auto diaMes = DiaMesDe(texto, tipo);
    if (!diaMes) return Coincidencia::Ninguna;
    const auto r = calendario.Consultar(*diaMes);
    if (r.hoy) return Coincidencia::Hoy;
    if (r.aviso) return Coincidencia::Aviso;
    if (r.diasAtras > 0) return Coincidencia::Atrasada;
    return Coincidencia::Ninguna;
}

QString LineaHoy(const QString& nombre) { return QStringLiteral("Hoy: ") + nombre; }

QString LineaAviso(const QString& textoDias, const QString& nombre) {
    return textoDias + QStringLiteral(" ds.: ") + nombre;
}

QString LineaAtrasada(int dias, const QString& nombre) {
    return QStringLiteral("Hace ") + QString::number(dias) + QStringLiteral(" ds.: ") + nombre;
}

// This depends on LineaAtrasada starting every missed line with "Hace ".
bool EsLineaAtrasada(const QString& linea) {
    return linea.startsWith(QLatin1String("Hace "));
}

namespace {

struct Linea {
    QString texto;
    int fila = 0;
};

// normales and filasNormales are parallel: entry i of each belongs to the same line.
struct LineasDeUnaLista {
    QStringList normales;
    std::vector<int> filasNormales;
    std::map<int, std::vector<Linea>> atrasadasPorDia; // days back -> lines
};

// One contact can add both a today line and a warning line. The warning line is added only when an
// Aviso was given, because its text comes from it.
void anhadirLineas(LineasDeUnaLista& lista, const std::optional<DiaMes>& diaMes,
                   const CalendarioRecordatorio& calendario, const std::optional<Aviso>& aviso,
                   const QString& nombre, int fila) {
    if (!diaMes) return;
    const auto r = calendario.Consultar(*diaMes);
    if (r.hoy) {
        lista.normales.append(LineaHoy(nombre));
        lista.filasNormales.push_back(fila);
    }
    if (r.aviso && aviso) {
        lista.normales.append(LineaAviso(aviso->textoDias, nombre));
        lista.filasNormales.push_back(fila);
    }
    if (r.diasAtras > 0) lista.atrasadasPorDia[r.diasAtras].push_back({LineaAtrasada(r.diasAtras, nombre), fila});
}

// The lines in list order, and each line's row in the same order.
void enOrden(LineasDeUnaLista& lista, QStringList& lineas, std::vector<int>& filas) {
    // OrdenDeLineas gives indices into textos. Each text is moved out and its row is taken from
    // the same index, so lines and filas stay aligned.
    const auto anhadirEnOrden = [&](QStringList& textos, const std::vector<int>& suyas) {
        for (const std::size_t i : OrdenDeLineas(textos)) {
            lineas.append(std::move(textos[qsizetype(i)]));
            filas.push_back(suyas[i]);
        }
    };
    anhadirEnOrden(lista.normales, lista.filasNormales);
    // std::map walks days back in ascending order, so "Hace 1" lines come before "Hace 3" lines.
    for (auto& [dias, delDia] : lista.atrasadasPorDia) {
        QStringList textos;
        std::vector<int> suyas;
        for (Linea& l : delDia) {
            textos.append(std::move(l.texto));
            suyas.push_back(l.fila);
        }
        anhadirEnOrden(textos, suyas);
    }
}

} // namespace

ListasRecordatorio ArmarLineas(const std::vector<Contacto>& filas, const Hoy& hoy,
                               const std::optional<Aviso>& aviso, Bisiesto regla,
                               const QDate& primerAtrasado) {
    const CalendarioRecordatorio calendario(
        hoy.fecha, aviso ? std::optional<QDate>(aviso->fecha) : std::nullopt, regla, primerAtrasado);
    LineasDeUnaLista cumples, santos;
    // The loop starts at 1, so filas[0] never yields a line. The row stored is the index into
    // filas, which is the range BuscarDestino accepts.
    for (std::size_t i = 1; i < filas.size(); ++i) {
        const Contacto& c = filas[i];
        const int fila = int(i);
        anhadirLineas(cumples, DiaMesDe(c.fechaNac, TipoFecha::Cumpleanhos), calendario, aviso, c.nombre, fila);
        // Contacts whose onomastica equals kSinOnomastica get no name-day line.
        if (c.onomastica != kSinOnomastica)
            anhadirLineas(santos, DiaMesDe(c.onomastica, TipoFecha::Santo), calendario, aviso, c.nombre, fila);
    }
    ListasRecordatorio listas;
    enOrden(cumples, listas.cumples, listas.filasCumples);
    enOrden(santos, listas.santos, listas.filasSantos);
    return listas;
}

bool ListaSaludaA(const QStringList& lineas, const QString& predeterminado) {
    // Both sides are upper-cased, so this matches LineaHoy's "Hoy: " line for the name in any
    // case.
    const QString buscada = QStringLiteral("HOY: ") + predeterminado.toUpper();
    for (const QString& linea : lineas)
        if (linea.toUpper() == buscada) return true;
    return false;
}

DestinoCorreo BuscarDestino(const std::vector<Contacto>& filas, int fila) {
    // A row out of range gives a default DestinoCorreo. An address of "NINGUNO" in any case means
    // the contact has no address.
    if (fila < 1 || std::size_t(fila) >= filas.size()) return {};
    const Contacto& c = filas[std::size_t(fila)];
    if (c.email.toUpper() == QLatin1String("NINGUNO")) return {DestinoCorreo::Estado::SinDireccion, {}};
    return {DestinoCorreo::Estado::Direccion, c.email};
}

QString EnlaceCorreo(const QString& direccion, const QString& asunto, const QString& cuerpo) {
    // Everything except unreserved characters and those in libres is percent-encoded. Only the
    // address keeps "@" readable; the body passes through SaltosCrLf before encoding.
    const auto cifrar = [](const QString& texto, const QByteArray& libres = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(texto, libres));
    };
    return QStringLiteral("mailto:") + cifrar(direccion, "@") + QStringLiteral("?Subject=") + cifrar(asunto) +
           QStringLiteral("&Body=") + cifrar(SaltosCrLf(cuerpo));
}
