#include "checker/ComprobacionFechas.h"

#include "core/Hitos.h"
#include "core/ArchivosDatos.h"
#include "core/Perfil.h"
#include "core/Recordatorio.h"

#include <QFileInfo>

namespace {

bool esArchivo(const QString& ruta) {
    return EsArchivoNormal(ruta);
}

} // namespace

PasadaComprobacion RecorrerPasadas(const DatosComprobacion& datos, ProgresoComprobacion& progreso) {
    const int total = datos.total();
    const CalendarioRecordatorio calendario(
        datos.hoy.fecha, datos.ajustes.aDias ? std::optional<QDate>(datos.fechaAviso) : std::nullopt,
        datos.ajustes.bisiesto, datos.primerAtrasado);
    progreso.Rango(1, total);
    progreso.Fijar(1);

    progreso.Titulo(kTituloPasadaCumples);
    for (int i = 1; i <= total; ++i) {
        progreso.Avance(i);
        const Contacto& c = datos.filas[std::size_t(i)];
        if (CoincidenciaFecha(c.fechaNac, TipoFecha::Cumpleanhos, calendario) != Coincidencia::Ninguna) {
            progreso.Fijar(i);
            return PasadaComprobacion::Cumpleanhos;
        }
    }

    progreso.Fijar(1);
    progreso.Titulo(kTituloPasadaSantos);
    for (int i = 1; i <= total; ++i) {
        progreso.Avance(i);
        const Contacto& c = datos.filas[std::size_t(i)];
        if (c.onomastica == kSinOnomastica) continue;
        if (CoincidenciaFecha(c.onomastica, TipoFecha::Santo, calendario) != Coincidencia::Ninguna) {
            progreso.Fijar(i);
            return PasadaComprobacion::Santos;
        }
    }

    if (!datos.ajustes.hitos) return PasadaComprobacion::Ninguna;
    progreso.Fijar(1);
    progreso.Titulo(kTituloPasadaHitos);
    for (int i = 1; i <= total; ++i) {
        progreso.Avance(i);
        if (HitoEnFecha(datos.filas[std::size_t(i)].fechaNac, datos.hoy.fecha) != 0) {
            progreso.Fijar(i);
            return PasadaComprobacion::Hitos;
        }
    }
    return PasadaComprobacion::Ninguna;
}

ComprobacionFechas::ComprobacionFechas(const QString& carpetaEjecutable, const Reloj& reloj) {
    datos_.rutas = FijarRutas(carpetaEjecutable, false);
    datos_.hoy = FechaDeHoy(reloj);
    datos_.ajustes = LeerAjustesAviso(datos_.rutas.opciones);
    // Fixed at load, like the other settings: a check run again on a window left open finds the
    // same missed days, although the first run already remembered today.
    if (datos_.ajustes.atrasados)
        datos_.primerAtrasado = PrimerDiaAtrasado(datos_.ajustes.ultimaComprobacion, datos_.hoy.fecha);
}

QString ComprobacionFechas::programaPrincipal() const {
    return datos_.rutas.carpeta + QStringLiteral("Orlenta");
}

Desenlace ComprobacionFechas::Comprobar(ProgresoComprobacion& progreso) {
    pasada_ = PasadaComprobacion::Ninguna;
    if (!esArchivo(programaPrincipal())) return Desenlace::FaltaPrograma;
    if (!esArchivo(datos_.rutas.agenda)) return Desenlace::FaltaAgenda;

    // One reading gives the count and the rows. A `Total` that is not a whole number counts the
    // rows the file really holds, as in Orlenta, so both programs see the same contacts. The
    // passes need the dates only: names and e-mails are decoded once a date matches.
    const ArchivoAgenda archivo(datos_.rutas.agenda, kBufferComplementos);
    datos_.filas.assign(std::size_t(archivo.total()) + 1, Contacto{});
    if (datos_.total() == 0) {
        recordarComprobacion();
        return Desenlace::SinContactos;
    }
    archivo.leer(ColumnaAgenda::FechaNac, datos_.filas);
    archivo.leer(ColumnaAgenda::Onomastica, datos_.filas);

    datos_.fechaAviso = FechaAviso(datos_.hoy, datos_.ajustes.axDias);
    pasada_ = RecorrerPasadas(datos_, progreso);
    // Before Orlenta or the notice window comes up: nothing else writes the file meanwhile.
    recordarComprobacion();
    if (pasada_ == PasadaComprobacion::Ninguna) return Desenlace::SinCoincidencias;
    archivo.leer(ColumnaAgenda::Nombre, datos_.filas);
    archivo.leer(ColumnaAgenda::Email, datos_.filas);
    if (datos_.ajustes.aAbrir) return Desenlace::AbrirOrlenta;
    if (datos_.ajustes.aMensaje) return Desenlace::MostrarAviso;
    return Desenlace::QuedarseAbierta;
}

void ComprobacionFechas::recordarComprobacion() {
    // A failed write only means that the next check catches up on a few days more; Ralvik has
    // nobody to tell at log-on.
    const WriteResult r = GuardarUltimaComprobacion(datos_.hoy.fecha, datos_.rutas.opciones);
    if (!r) qWarning("Ralvik: %s", qPrintable(r.error));
}

PeticionMensaje MensajeFaltaArchivo(Desenlace desenlace, const Rutas& rutas) {
    PeticionMensaje mensaje;
    mensaje.titulo = QString::fromUtf8("Error al comprobar los cumplea\xc3\xb1os...");
    mensaje.icono = IconoMensaje::Critico;
    mensaje.botones = BotonesMensaje::Aceptar;
    mensaje.archivoAyuda = rutas.carpeta + QStringLiteral("Ayuda.chm");
    if (desenlace == Desenlace::FaltaPrograma) {
        mensaje.texto = QString::fromUtf8("Imposible comprobar los cumplea\xc3\xb1os.\r\r"
                                          "Este complemento debe encontrarse en la misma\r"
                                          "carpeta donde est\xc3\xa1 el programa Quendal.\r\r"
                                          "Para m\xc3\xa1s informaci\xc3\xb3n consulte la ayuda...");
    } else {
        mensaje.texto = QString::fromUtf8("No se encontr\xc3\xb3 la agenda.");
    }
    return mensaje;
}
