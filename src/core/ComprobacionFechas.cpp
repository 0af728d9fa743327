#include "core/ComprobacionFechas.h"

#include "core/ArchivosDatos.h"
#include "core/Cp1252.h"
#include "core/Hitos.h"
#include "core/Mensajes.h"
#include "core/Perfil.h"
#include "core/ProfileFile.h"
#include "core/Recordatorio.h"

#include <QFileInfo>

namespace {

bool esArchivo(const QString& ruta) {
    return EsArchivoNormal(ruta);
}

// The dates of the check table as the passes use them, each text read once: day and month of
// the birthday and the saint's day ({0, 0}: the text gives none, which matches no day), and the
// birth date for the milestones when they are on.
struct FechasComprobacion {
    FechasComprobacion(int total, bool conHitos)
        : cumples(std::size_t(total) + 1), santos(std::size_t(total) + 1),
          nacimientos(conHitos ? std::size_t(total) + 1 : 0) {}
    void cumple(int fila, const QString& texto) {
        cumples[std::size_t(fila)] = DiaMesDe(texto, TipoFecha::Cumpleanhos).value_or(DiaMes{});
        if (!nacimientos.empty()) nacimientos[std::size_t(fila)] = FechaNacimiento(texto).value_or(QDate());
    }
    void santo(int fila, const QString& texto) {
        santos[std::size_t(fila)] = DiaMesDe(texto, TipoFecha::Santo).value_or(DiaMes{});
    }
    // The same from the file's bytes. A text in the very form the programs write ("05/03/1980",
    // "21 - Septiembre") is read straight from them, with the result the text rules give it;
    // any other goes through them, decoded into `texto`.
    void cumple(int fila, QByteArrayView bytes, QString& texto) {
        if (const auto f = PartesFechaUsual(bytes)) {
            cumples[std::size_t(fila)] = DiaMes{f->dia, f->mes};
            if (!nacimientos.empty()) nacimientos[std::size_t(fila)] = QDate(f->anho, f->mes, f->dia);
            return;
        }
        Cp1252::decodificarEn(bytes, texto);
        cumple(fila, texto);
    }
    void santo(int fila, QByteArrayView bytes, QString& texto) {
        if (const auto s = PartesSantoUsual(bytes)) {
            santos[std::size_t(fila)] = *s;
            return;
        }
        Cp1252::decodificarEn(bytes, texto);
        santo(fila, texto);
    }
    std::vector<DiaMes> cumples;
    std::vector<DiaMes> santos;
    std::vector<QDate> nacimientos;
};

bool coincide(const CalendarioRecordatorio& calendario, DiaMes fecha) {
    const auto r = calendario.Consultar(fecha);
    return r.hoy || r.aviso || r.diasAtras > 0;
}

PasadaComprobacion recorrerFechas(const DatosComprobacion& datos, const FechasComprobacion& fechas, int total,
                                  ProgresoComprobacion& progreso) {
    const CalendarioRecordatorio calendario(
        datos.hoy.fecha, datos.ajustes.aDias ? std::optional<QDate>(datos.fechaAviso) : std::nullopt,
        datos.ajustes.bisiesto, datos.primerAtrasado);
    progreso.Rango(1, total);
    progreso.Fijar(1);

    progreso.Titulo(kTituloPasadaCumples);
    for (int i = 1; i <= total; ++i) {
        progreso.Avance(i);
        if (coincide(calendario, fechas.cumples[std::size_t(i)])) {
            progreso.Fijar(i);
            return PasadaComprobacion::Cumpleanhos;
        }
    }

    progreso.Fijar(1);
    progreso.Titulo(kTituloPasadaSantos);
    for (int i = 1; i <= total; ++i) {
        progreso.Avance(i);
        if (coincide(calendario, fechas.santos[std::size_t(i)])) {
            progreso.Fijar(i);
            return PasadaComprobacion::Santos;
        }
    }

    if (!datos.ajustes.hitos) return PasadaComprobacion::Ninguna;
    progreso.Fijar(1);
    progreso.Titulo(kTituloPasadaHitos);
    for (int i = 1; i <= total; ++i) {
        progreso.Avance(i);
        if (HitoEnFecha(fechas.nacimientos[std::size_t(i)], datos.hoy.fecha) != 0) {
            progreso.Fijar(i);
            return PasadaComprobacion::Hitos;
        }
    }
    return PasadaComprobacion::Ninguna;
}

// The dates of every row and the count, as the agenda's reader gives them (a `Total` that is not
// a whole number counts the rows the file really holds, as in Orlenta, so both programs see the
// same contacts). The file is read in pieces for the count and the two date columns; a file
// whose count does not come first, or is no number, is read whole instead.
std::optional<FechasComprobacion> leerFechasDe(const QString& ruta, bool conHitos, int& total) {
    constexpr qsizetype kLargo = kBufferComplementos - 1;
    int leido = -1; // -1: no count yet; -2: a count that is no number
    bool antesDelTotal = false;
    std::optional<FechasComprobacion> fechas;
    QString texto;
    const auto fecha = [&](bool esCumple) {
        return [&, esCumple](int fila, QByteArrayView bytes) {
            if (leido < 0) {
                antesDelTotal = true;
                return;
            }
            if (fila > leido) return;
            bytes = bytes.first(qMin(bytes.size(), kLargo));
            if (esCumple) fechas->cumple(fila, bytes, texto);
            else fechas->santo(fila, bytes, texto);
        };
    };
    const std::vector<ProfileFile::Wanted> buscadas{
        {"Datos", "Total", false,
         [&](int, QByteArrayView valor) {
             bool ok = false;
             const int n = Cp1252::decodificar(valor.first(qMin(valor.size(), kLargo))).trimmed().toInt(&ok);
             leido = ok && n >= 0 && n <= kMaxContactos ? n : -2;
             if (leido >= 0) fechas.emplace(leido, conHitos);
         }},
        {"FNac", "FN", true, fecha(true)},
        {"FOno", "FO", true, fecha(false)}};
    if (!ProfileFile::readPieces(ruta, buscadas, kMaxContactos).leido()) {
        total = 0; // an unreadable agenda holds nobody, as for Orlenta
        return std::nullopt;
    }
    if (leido >= 0 && !antesDelTotal) {
        total = leido;
        return fechas;
    }
    if (leido == -1 && !antesDelTotal) {
        total = 0; // no count: no rows
        return std::nullopt;
    }
    const ArchivoAgenda archivo(ruta, kBufferComplementos);
    total = archivo.total();
    fechas.emplace(total, conHitos);
    archivo.recorrer(ColumnaAgenda::FechaNac, [&](int fila, QByteArrayView bytes) { fechas->cumple(fila, bytes, texto); });
    archivo.recorrer(ColumnaAgenda::Onomastica, [&](int fila, QByteArrayView bytes) { fechas->santo(fila, bytes, texto); });
    return fechas;
}

} // namespace

PasadaComprobacion RecorrerPasadas(const DatosComprobacion& datos, ProgresoComprobacion& progreso) {
    const int total = datos.total();
    FechasComprobacion fechas(total, datos.ajustes.hitos);
    for (int i = 1; i <= total; ++i) {
        fechas.cumple(i, datos.filas[std::size_t(i)].fechaNac);
        fechas.santo(i, datos.filas[std::size_t(i)].onomastica);
    }
    return recorrerFechas(datos, fechas, total, progreso);
}

ComprobacionFechas::ComprobacionFechas(const QString& carpetaEjecutable, const Reloj& reloj, Arranque arranque) {
    datos_.rutas = FijarRutas(carpetaEjecutable, false);
    datos_.hoy = FechaDeHoy(reloj);
    datos_.ajustes = LeerAjustesAviso(datos_.rutas.opciones);
    // Fixed at load, like the other settings: a check run again on a window left open finds the
    // same missed days, although the first run already remembered today.
    // Decided at load: the window the daily run leaves open on a match checks again when it is
    // activated, although that match is today's reminder.
    yaAvisado_ = arranque == Arranque::Programado && datos_.ajustes.ultimoAviso == datos_.hoy.fecha;
    if (datos_.ajustes.atrasados)
        datos_.primerAtrasado = PrimerDiaAtrasado(datos_.ajustes.ultimaComprobacion, datos_.hoy.fecha);
}

QString ComprobacionFechas::programaPrincipal() const {
    return datos_.rutas.carpeta + QStringLiteral("Orlenta");
}

Desenlace ComprobacionFechas::Comprobar(ProgresoComprobacion& progreso) {
    pasada_ = PasadaComprobacion::Ninguna;
    // The timer's run after a log-on run (or an earlier timer run) that already reminded the
    // user today: read nothing, write nothing. A log-on run always checks.
    if (yaAvisado_) return Desenlace::YaAvisado;
    if (!esArchivo(programaPrincipal())) return Desenlace::FaltaPrograma;
    if (!esArchivo(datos_.rutas.agenda)) return Desenlace::FaltaAgenda;

    // The passes need the dates only, each looked at once, read from the file's bytes: no table
    // of rows is built unless a date matches, and then names and e-mails are read too.
    datos_.filas.assign(1, Contacto{});
    int total = 0;
    const std::optional<FechasComprobacion> leidas = leerFechasDe(datos_.rutas.agenda, datos_.ajustes.hitos, total);
    if (total == 0) {
        recordarComprobacion();
        return Desenlace::SinContactos;
    }
    const FechasComprobacion& fechas = *leidas;

    datos_.fechaAviso = FechaAviso(datos_.hoy, datos_.ajustes.axDias);
    pasada_ = recorrerFechas(datos_, fechas, total, progreso);
    // Before Orlenta or the notice window comes up: nothing else writes the file meanwhile.
    recordarComprobacion();
    if (pasada_ == PasadaComprobacion::Ninguna) return Desenlace::SinCoincidencias;
    // The whole table, read again for the notice window. (Should another program have replaced
    // the file in the meantime, the window shows the file as it is now.)
    datos_.filas = LeerArchivoAgenda(datos_.rutas.agenda, kBufferComplementos).filas;
    // Every outcome of a match reminds the user (Orlenta, the notice, the window left open).
    recordarAviso();
    if (datos_.ajustes.aAbrir) return Desenlace::AbrirOrlenta;
    if (datos_.ajustes.aMensaje) return Desenlace::MostrarAviso;
    return Desenlace::QuedarseAbierta;
}

void ComprobacionFechas::recordarComprobacion() {
    // A failed write only means that the next check catches up on a few days more; Ralvik has
    // nobody to tell at log-on.
    const ResultadoOperacion r = GuardarUltimaComprobacion(datos_.hoy.fecha, datos_.rutas.opciones);
    if (!r) qWarning("Ralvik: %s", qPrintable(r.error));
}

void ComprobacionFechas::recordarAviso() {
    // A failed write costs at most a second reminder from the daily run today.
    const ResultadoOperacion r = GuardarUltimoAviso(datos_.hoy.fecha, datos_.rutas.opciones);
    if (!r) qWarning("Ralvik: %s", qPrintable(r.error));
    datos_.ajustes.ultimoAviso = datos_.hoy.fecha;
}

void AbrirOrlenta(const DatosComprobacion& datos, ServicioShell& shell) {
    if (datos.primerAtrasado.isValid()) {
        // Orlenta opens anyway: without the days it shows today's lines, as before.
        const ResultadoOperacion r = EntregarAtrasados(datos.hoy.fecha, datos.primerAtrasado, datos.rutas.opciones);
        if (!r) qWarning("Ralvik: %s", qPrintable(r.error));
    }
    shell.AbrirShell(datos.rutas.carpeta + QStringLiteral("Orlenta"), QString());
}

PeticionMensaje MensajeFaltaArchivo(Desenlace desenlace, const Rutas& rutas) {
    return MensajeConAyuda(desenlace == Desenlace::FaltaPrograma
                               ? QString::fromUtf8("Imposible comprobar los cumplea\xc3\xb1os.\r\r"
                                                   "Este complemento debe encontrarse en la misma\r"
                                                   "carpeta donde est\xc3\xa1 el programa Quendal.\r\r"
                                                   "Para m\xc3\xa1s informaci\xc3\xb3n consulte la ayuda...")
                               : QString::fromUtf8("No se encontr\xc3\xb3 la agenda."),
                           QString::fromUtf8("Error al comprobar los cumplea\xc3\xb1os..."),
                           IconoMensaje::Critico, rutas.carpeta + QStringLiteral("Ayuda.chm"));
}
