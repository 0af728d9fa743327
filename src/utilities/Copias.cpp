/*
 * Backs the agenda up and restores it, and shows a backup's path in the panel's label. The last
 * backup is remembered as two keys of the options file: Leer, Recordar and Olvidar read and write
 * them. A restore takes two calls. Revisar reads the chosen file once and counts the contacts in
 * it and in the current agenda. Restaurar then writes exactly those reviewed bytes, under the
 * agenda lock, after keeping the current agenda under a dated name that no existing file has.
 */
#include "utilities/Copias.h"

#include "core/Agenda.h"
#include "core/AgendaCompartida.h"
#include "core/ArchivosDatos.h"
#include "core/Cp1252.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "core/ProfileFile.h"

#include <QFileInfo>

#include <cerrno>

namespace {
// At 60 characters or more, the path goes on to a second line.
constexpr int kLargoLinea = 60;
// At 120 characters or more, the path is cut, and the whole of it goes to the tooltip.
constexpr int kLargoMaximo = 120;
} // namespace

// Example: a 70-character path gives its first 60 characters, "\n" and the last 10, with dosLineas
// set. A 130-character path gives its first 60 characters and "...", with the full path as tooltip
// and the custom pointer flag.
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
    // When the stored date reads as "Ninguna", the default value comes back with existe false, and
    // the folder key is not read at all.
    if (LeerFechaCopia(fecha) == kNinguna) return copia;
    copia.existe = true;
    copia.fecha = fecha;
    copia.carpeta = LeerOpcion(Opcion::BackUpCarpeta, Programa::Orlenta, opciones);
    return copia;
}

ResultadoOperacion CopiasSeguridad::Recordar(const QString& carpeta, const QString& fecha) const {
    return EscribirOpciones({{Opcion::BackUpCarpeta, carpeta}, {Opcion::BackUpFecha, fecha}},
                            rutas_.opciones);
}

ResultadoOperacion CopiasSeguridad::Olvidar() const {
    // Writing "Ninguna" into both keys is what Leer later takes as no backup known.
    return Recordar(kNinguna, kNinguna);
}

ResultadoOperacion CopiasSeguridad::Crear(const QString& destino) const {
    return copyFileAtomically(rutas_.agenda, destino);
}

std::optional<int> ContactosDeAgenda(const QByteArray& bytes) {
    const ProfileFile archivo = ProfileFile::fromBytes(bytes);
    const std::optional<QByteArray> total = archivo.value("Datos", "Total");
    // Neither [Datos] Total nor [Nombres] N1 present means the bytes are not an agenda. A file
    // with either key goes on to be counted, even with zero names.
    if (!total && !archivo.value("Nombres", "N1")) return std::nullopt;
    // TotalDeTexto gets the decoded Total text, empty when the key is missing, and a probe that
    // tells whether a given N<n> key exists.
    const int filas = TotalDeTexto(Cp1252::decodificar(total.value_or(QByteArray())), [&](int n) {
        return archivo.value("Nombres", QByteArray("N") + QByteArray::number(n)).has_value();
    });
    int conNombre = 0;
    archivo.readNumbered("Nombres", "N", filas, [&](int, QByteArrayView nombre) {
        // Only names with non-blank text count, so rows with empty names lower the contact count.
        if (!nombre.trimmed().isEmpty()) ++conNombre;
    });
    return conNombre;
}

RevisionCopia CopiasSeguridad::Revisar(const QString& origen) const {
    RevisionCopia revision;
    revision.origen = origen;
    ArchivoLeido copia = LeerArchivoDatos(origen);
    // The estado stays Ilegible. A missing file gets a reason built from ENOENT, and any other
    // read failure keeps the reader's own reason.
    if (!copia.leido()) {
        revision.motivo =
            copia.estado == ArchivoLeido::Estado::NoExiste ? MotivoFallo(origen, ENOENT) : copia.motivo;
        return revision;
    }
    const std::optional<int> contactos = ContactosDeAgenda(copia.bytes);
    revision.estado = contactos ? RevisionCopia::Estado::Agenda : RevisionCopia::Estado::NoEsAgenda;
    revision.contactosCopia = contactos.value_or(0);
    revision.bytes = std::move(copia.bytes);
    const ArchivoLeido agenda = LeerArchivoDatos(rutas_.agenda);
    // An agenda that cannot be read, or is absent, leaves contactosAgenda at 0.
    if (agenda.leido()) revision.contactosAgenda = ContactosDeAgenda(agenda.bytes).value_or(0);
    return revision;
}

QString CopiasSeguridad::NombreCopiaAnterior(const QDate& hoy) const {
    const QString base =
        rutas_.carpeta +
        QStringLiteral("agenda_%1_%2_%3_antes_de_restaurar").arg(hoy.day()).arg(hoy.month()).arg(hoy.year());
    // Example: when the plain name and its "_2" form both exist, the loop below settles on "_3". A
    // dangling link counts as taken through isSymLink, because exists() follows links.
    QString nombre = base + QStringLiteral(".obk");
    // An earlier restore's copy may be the only one left of a good agenda: it is never replaced.
    for (int n = 2; QFileInfo(nombre).exists() || QFileInfo(nombre).isSymLink(); ++n)
        nombre = base + QStringLiteral("_%1.obk").arg(n);
    return nombre;
}

CopiasSeguridad::Restauracion CopiasSeguridad::Restaurar(const RevisionCopia& revision,
                                                         const QDate& hoy) const {
    Restauracion r;
    if (revision.estado != RevisionCopia::Estado::Agenda) {
        // The refusal carries the review's motivo, which Revisar fills only for an unreadable
        // file.
        r.escrito = {false, revision.motivo};
        return r;
    }
    // Another program of the product writing the agenda meanwhile would put its table over the
    // restored one, or the copy below would miss its change.
    const CerrojoAgenda cerrojo(rutas_.agenda);
    if (!cerrojo.tomado()) {
        r.escrito = {false, cerrojo.motivo()};
        return r;
    }
    // With no agenda in place there is nothing to keep, and copiaAnterior stays empty.
    if (QFileInfo::exists(rutas_.agenda)) {
        r.copiaAnterior = NombreCopiaAnterior(hoy);
        r.escrito = copyFileAtomically(rutas_.agenda, r.copiaAnterior);
        if (!r.escrito) {
            // The path is cleared, so the caller never names a copy that was not made. The agenda
            // has not been touched at this point.
            r.copiaAnterior.clear();
            return r;
        }
    }
    // Written as any save of the agenda is: the file keeps its place, its link and its rights.
    r.escrito = writeFileAtomically(rutas_.agenda, revision.bytes);
    return r;
}

QString CopiasSeguridad::CarpetaInicial(const QString& rutaMostrada) const {
    // An empty label means no backup is shown, and the dialog starts in the product folder.
    if (rutaMostrada.isEmpty()) return rutas_.carpeta;
    // The label may show the path cut short or on two lines; the dialog needs the real folder.
    return QFileInfo(rutaMostrada).absolutePath();
}
