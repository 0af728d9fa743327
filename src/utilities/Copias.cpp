#include "utilities/Copias.h"

#include "core/Opciones.h"
#include "core/Perfil.h"

#include <QFileInfo>

namespace {
constexpr int kLargoLinea = 60;
constexpr int kLargoMaximo = 120;
} // namespace

VistaRuta MostrarRuta(const QString& ruta) {
    VistaRuta vista;
    if (ruta.size() < kLargoLinea) {
        vista.texto = ruta;
    } else if (ruta.size() < kLargoMaximo) {
        vista.texto = ruta.left(kLargoLinea) + QLatin1Char('\n') + ruta.mid(kLargoLinea);
        vista.dosLineas = true;
    } else {
        vista.texto = ruta.left(kLargoLinea) + QStringLiteral("...");
        vista.tooltip = ruta;
        vista.punteroEspecial = true;
    }
    return vista;
}

CopiaRecordada CopiasSeguridad::Leer() const {
    const DocumentoPerfil opciones(rutas_.opciones, kBufferOrlenta);
    CopiaRecordada copia;
    const QString fecha = LeerOpcion(Opcion::BackUpFecha, Programa::Orlenta, opciones);
    if (LeerFechaCopia(fecha) == kNinguna) return copia;
    copia.existe = true;
    copia.fecha = fecha;
    copia.carpeta = LeerOpcion(Opcion::BackUpCarpeta, Programa::Orlenta, opciones);
    return copia;
}

WriteResult CopiasSeguridad::Recordar(const QString& carpeta, const QString& fecha) const {
    return EscribirOpciones({{Opcion::BackUpCarpeta, carpeta}, {Opcion::BackUpFecha, fecha}},
                            rutas_.opciones);
}

WriteResult CopiasSeguridad::Olvidar() const {
    return Recordar(kNinguna, kNinguna);
}

WriteResult CopiasSeguridad::Crear(const QString& destino) const {
    return copyFileAtomically(rutas_.agenda, destino);
}

WriteResult CopiasSeguridad::Restaurar(const QString& origen) const {
    return copyFileAtomically(origen, rutas_.agenda);
}

QString CopiasSeguridad::CarpetaInicial(const QString& rutaMostrada) const {
    if (rutaMostrada.isEmpty()) return rutas_.carpeta;
    // The label may show the path cut short or on two lines; the dialog needs the real folder.
    return QFileInfo(rutaMostrada).absolutePath();
}
