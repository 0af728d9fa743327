#include "core/Recordatorio.h"

#include "core/OrdenNombres.h"
#include "core/TextoSaludo.h"

#include <QUrl>

std::optional<DiaMes> DiaMesDe(const QString& texto, TipoFecha tipo) {
    if (tipo == TipoFecha::Santo) return PartesOnomastica(texto);
    const auto partes = PartesFecha(texto);
    if (!partes) return std::nullopt;
    return DiaMes{partes->dia, partes->mes};
}

Coincidencia CoincidenciaFecha(const QString& texto, TipoFecha tipo, const Hoy& hoy, DiaMes aviso, bool conAviso) {
    const auto diaMes = DiaMesDe(texto, tipo);
    if (!diaMes) return Coincidencia::Ninguna;
    if (diaMes->dia == hoy.dia && diaMes->mes == hoy.mes) return Coincidencia::Hoy;
    if (conAviso && *diaMes == aviso) return Coincidencia::Aviso;
    return Coincidencia::Ninguna;
}

QString LineaHoy(const QString& nombre) { return QStringLiteral("Hoy: ") + nombre; }

QString LineaAviso(const QString& textoDias, const QString& nombre) {
    return textoDias + QStringLiteral(" ds.: ") + nombre;
}

namespace {

void anhadirLineas(QStringList& lista, const std::optional<DiaMes>& diaMes, const Hoy& hoy,
                   const std::optional<Aviso>& aviso, const QString& nombre) {
    if (!diaMes) return;
    if (diaMes->dia == hoy.dia && diaMes->mes == hoy.mes) lista.append(LineaHoy(nombre));
    if (aviso && *diaMes == aviso->dia) lista.append(LineaAviso(aviso->textoDias, nombre));
}

} // namespace

ListasRecordatorio ArmarLineas(const std::vector<Contacto>& filas, const Hoy& hoy, const std::optional<Aviso>& aviso) {
    ListasRecordatorio listas;
    for (std::size_t i = 1; i < filas.size(); ++i) {
        const Contacto& c = filas[i];
        anhadirLineas(listas.cumples, DiaMesDe(c.fechaNac, TipoFecha::Cumpleanhos), hoy, aviso, c.nombre);
        if (c.onomastica != kSinOnomastica)
            anhadirLineas(listas.santos, DiaMesDe(c.onomastica, TipoFecha::Santo), hoy, aviso, c.nombre);
    }
    OrdenarLineas(listas.cumples);
    OrdenarLineas(listas.santos);
    return listas;
}

bool ListaSaludaA(const QStringList& lineas, const QString& predeterminado) {
    const QString buscada = QStringLiteral("HOY: ") + predeterminado.toUpper();
    for (const QString& linea : lineas)
        if (linea.toUpper() == buscada) return true;
    return false;
}

DestinoCorreo BuscarDestino(const std::vector<Contacto>& filas, const QString& lineaSeleccionada) {
    DestinoCorreo destino;
    for (std::size_t i = 1; i < filas.size(); ++i) {
        const Contacto& c = filas[i];
        if (!lineaSeleccionada.contains(c.nombre, Qt::CaseSensitive)) continue;
        if (c.email.toUpper() == QLatin1String("NINGUNO")) return {DestinoCorreo::Estado::SinDireccion, {}};
        destino = {DestinoCorreo::Estado::Direccion, c.email};
    }
    return destino;
}

QString EnlaceCorreo(const QString& direccion, const QString& asunto, const QString& cuerpo) {
    const auto cifrar = [](const QString& texto, const QByteArray& libres = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(texto, libres));
    };
    return QStringLiteral("mailto:") + cifrar(direccion, "@") + QStringLiteral("?Subject=") + cifrar(asunto) +
           QStringLiteral("&Body=") + cifrar(SaltosCrLf(cuerpo));
}
