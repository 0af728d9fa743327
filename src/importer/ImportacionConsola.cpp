/*
 * Turns command-line arguments into an import order and runs the window's importer without a
 * window. LeerArgumentosImportar first decides whether the arguments concern an import at all,
 * then reads them in order and stops at the first usage error. ImportarDesdeConsola takes the
 * resulting OrdenImportar and checks the program folder, Orlenta and the file. It then reads the
 * current agenda, applies --actualizar, reads the file and imports. Report lines go to salida and
 * every failure to errores, and each path returns one of the SalidaImportacion statuses.
 */
#include "importer/ImportacionConsola.h"

#include "importer/ImportadorAgenda.h"

#include "core/Fechas.h"

#include "core/TextoTerminal.h"

#include <QFileInfo>

namespace {

// Message texts break lines with "\r", as the message boxes want; a terminal wants "\n" and
// lines of at most 80 columns.
QString ParaConsola(const QString& texto) { return ParaTerminal(texto); }

const QString kUso = QStringLiteral("Uso: Migrelo --importar ARCHIVO [--fechas dma|mda] [--actualizar]\n"
                                    "Más en «Migrelo --help».");

} // namespace

ArgumentosImportar LeerArgumentosImportar(const QStringList& argumentos) {
    ArgumentosImportar r;
    OrdenImportar orden;
    bool hayArchivo = false;
    // Clears any order, sets the error and returns a copy of r, so each failure is a single
    // `return fallo(...)`; esImportar stays true.
    const auto fallo = [&r](const QString& texto) {
        r.orden.reset();
        r.error = texto;
        return r;
    };
    // This first pass only looks for any import option anywhere; other command lines come back
    // with esImportar false, no order and no error.
    for (const QString& a : argumentos)
        if (a == QLatin1String("--importar") || a == QLatin1String("--actualizar") || a == QLatin1String("--fechas") ||
            a.startsWith(QLatin1String("--fechas=")))
            r.esImportar = true;
    if (!r.esImportar) return r;
    bool importar = false;
    const auto esOpcion = [](const QString& a) {
        return a == QLatin1String("--importar") || a == QLatin1String("--actualizar") || a == QLatin1String("--fechas") ||
               a.startsWith(QLatin1String("--fechas="));
    };
    // Example: "a.ini --fechas=mda --importar" takes a.ini as the file, reads mda as the order,
    // and --importar finds nothing after it, which is accepted.
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == QLatin1String("--importar")) {
            if (importar) return fallo(QStringLiteral("La opción --importar se ha dado dos veces.\n") + kUso);
            importar = true;
            // The file follows it, or stands anywhere else among the options.
            if (i + 1 < argumentos.size() && !esOpcion(argumentos[i + 1]) && !hayArchivo) {
                orden.archivo = argumentos[++i];
                hayArchivo = true;
            }
        } else if (a == QLatin1String("--actualizar")) {
            orden.actualizar = true;
        } else if (a == QLatin1String("--fechas") || a.startsWith(QLatin1String("--fechas="))) {
            QString valor;
            if (a == QLatin1String("--fechas")) {
                // A "--fechas" given as the last argument has no value; this check comes before
                // ++i, so the index never passes the end of the list.
                if (i + 1 >= argumentos.size())
                    return fallo(QStringLiteral("Falta el valor de --fechas: dma (día/mes/año) o mda (mes/día/año).\n") +
                                 kUso);
                // The next argument is taken as the value whatever it is: "--fechas --actualizar"
                // reports «--actualizar» as a wrong value.
                valor = argumentos[++i];
            } else {
                // 9 is the length of "--fechas=", so "--fechas=dma" gives "dma", and a bare
                // "--fechas=" gives an empty value, which is refused below.
                valor = a.mid(9);
            }
            // A second --fechas is caught because the first one has already set the order; by then
            // the value has been consumed.
            if (orden.opciones.orden) return fallo(QStringLiteral("La opción --fechas se ha dado dos veces.\n") + kUso);
            if (valor == QLatin1String("dma")) orden.opciones.orden = OrdenFecha::DiaMes;
            else if (valor == QLatin1String("mda")) orden.opciones.orden = OrdenFecha::MesDia;
            else
                return fallo(QStringLiteral("El valor de --fechas debe ser dma (día/mes/año) o mda (mes/día/año), "
                                            "no «%1».\n")
                                 .arg(valor) +
                             kUso);
        } else if (a.startsWith(QLatin1String("--"))) {
            // Reached only after the known options, so "--fechas=..." never counts as unknown
            // here.
            return fallo(MensajeOpcionDesconocida(QStringLiteral("Migrelo"), a));
        } else if (hayArchivo) {
            return fallo(QStringLiteral("Sobra «%1»: se importa un archivo cada vez.\n").arg(a) + kUso);
        } else {
            orden.archivo = a;
            hayArchivo = true;
        }
    }
    // --fechas or --actualizar alone made esImportar true in the first pass, so their lack of
    // --importar is reported here.
    if (!importar) return fallo(QStringLiteral("Las opciones --fechas y --actualizar acompañan a --importar.\n") + kUso);
    // No file after --importar and none elsewhere: only the usage text is given.
    if (!hayArchivo) return fallo(kUso);
    r.orden = orden;
    return r;
}

int ImportarDesdeConsola(const QString& carpetaEjecutable, const OrdenImportar& orden, QTextStream& salida,
                         QTextStream& errores, const std::function<bool()>& orlentaEnMarcha) {
    const QString& archivo = orden.archivo;
    ImportadorAgenda importador(carpetaEjecutable);
    if (!importador.hayProgramaPrincipal()) {
        errores << ParaConsola(ImportadorAgenda::MensajeSinProgramaPrincipal().texto) << Qt::endl;
        return kSinProgramaPrincipal;
    }
    // Stored before asking, so orlentaAbierto sees both the folder's state and a running Orlenta
    // that the caller detects; Importar asks again under the lock.
    importador.FijarOrlentaAbierto(orlentaEnMarcha);
    if (importador.orlentaAbierto()) {
        errores << ParaConsola(ImportadorAgenda::MensajeOrlentaAbierto().texto) << Qt::endl;
        return kOrlentaAbierto;
    }
    // A folder gets a hint naming the accepted files, and anything else that is not a readable
    // regular file gets a permission message; each case returns kArchivoIlegible.
    const QFileInfo info(archivo);
    if (!info.exists()) {
        errores << ParaConsola(QStringLiteral("No se encuentra el archivo «%1».").arg(archivo)) << Qt::endl;
        return kArchivoIlegible;
    }
    if (info.isDir()) {
        errores << ParaConsola(QStringLiteral("«%1» es una carpeta: indique el archivo que quiere importar "
                                              "(Agenda.INI, .vcf o .csv).")
                                   .arg(archivo))
                << Qt::endl;
        return kArchivoIlegible;
    }
    if (!info.isFile() || !info.isReadable()) {
        errores << ParaConsola(QStringLiteral("No se puede leer el archivo «%1»: no tiene permiso de lectura o no es "
                                              "un archivo normal.")
                                   .arg(archivo))
                << Qt::endl;
        return kArchivoIlegible;
    }
    // The marking made while reading the file compares against the current agenda and reads the
    // --actualizar flag, so both are set before LeerArchivo.
    importador.LeerAgendaActual();
    importador.FijarActualizar(orden.actualizar);
    if (importador.LeerArchivo(archivo, orden.opciones) != ImportadorAgenda::Lectura::Leida) {
        errores << ParaConsola(importador.mensaje().texto) << Qt::endl;
        return kArchivoIlegible;
    }

    const ImportadorAgenda::Resultado resultado = importador.Importar();
    const bool importado = resultado == ImportadorAgenda::Resultado::Importada;
    const auto& nombres = importador.nombres();
    const auto& detalles = importador.detalles();
    using Tipo = DetalleNombre::Tipo;
    const auto linea = [&salida](const QString& texto) { salida << ParaConsola(QStringLiteral("  ") + texto) << Qt::endl; };
    // Each position of the list is one card, row or record of the file, and gets one line below.
    if (importado) {
        salida << QStringLiteral("Importados: %1").arg(importador.importados()) << Qt::endl;
        for (std::size_t p = 0; p < nombres.size(); ++p) {
            // Marked positions and updates are left for the later sections, so each position is
            // printed once.
            if (nombres[p].marcado || detalles[p].tipo == Tipo::ConOtrosDatos) continue;
            // The list's text: the name, and the other contact it may be, or the year given.
            linea(nombres[p].nombre);
        }
        if (orden.actualizar) {
            salida << QStringLiteral("Actualizados: %1").arg(importador.actualizados()) << Qt::endl;
            for (std::size_t p = 0; p < nombres.size(); ++p)
                if (!nombres[p].marcado && detalles[p].tipo == Tipo::ConOtrosDatos)
                    linea(QStringLiteral("%1 — %2").arg(detalles[p].nombre, detalles[p].cambios));
        }
    }
    salida << QStringLiteral("No importados: %1").arg(importador.marcados()) << Qt::endl;
    // Printed for every outcome that got this far, not only after a successful import.
    for (std::size_t p = 0; p < nombres.size(); ++p) {
        if (!nombres[p].marcado) continue;
        // A refused card or row carries its reason in its line already.
        const QString motivo = importador.motivo(p);
        // A text such as "Ana — repetido en el archivo" already ends with its reason and is
        // printed as it is; a plain "Ana" becomes "Ana — ya está en la agenda".
        QString texto = detalles[p].tipo == Tipo::ConOtrosDatos ? detalles[p].nombre : nombres[p].nombre;
        if (!texto.endsWith(motivo)) texto += QStringLiteral(" — ") + motivo;
        linea(texto);
    }
    // No year is given here, so rows without a year stay among the not imported.
    if (importador.sinAnho() > 0) salida << QStringLiteral("Sin año: %1").arg(importador.sinAnho()) << Qt::endl;
    if (importado) {
        const int total = importador.totalEscrito();
        // A total of 1 takes the singular sentence; any other total is written with ConPuntos.
        salida << (total == 1 ? QStringLiteral("La agenda tiene ahora 1 contacto.")
                              : QStringLiteral("La agenda tiene ahora %1 contactos.").arg(ConPuntos(total)))
               << Qt::endl;
        return kImportado;
    }
    if (resultado == ImportadorAgenda::Resultado::FalloEscritura) {
        // The window's text asks to press «Importar» again; a terminal has no such button.
        QString texto = importador.mensaje().texto;
        // If the importer's wording differs from this phrase, the window's text is printed
        // unchanged.
        texto.replace(QStringLiteral("y vuelva a pulsar «Importar»."), QStringLiteral("y vuelva a ejecutar la orden."));
        errores << ParaConsola(texto) << Qt::endl;
        return kFalloEscritura;
    }
    errores << ParaConsola(importador.mensaje().texto) << Qt::endl;
    // OrlentaAbierto here means Orlenta was found under the lock; the rest (Rechazada,
    // FechaNoValida, NoCaben) all end as kImportacionRechazada.
    if (resultado == ImportadorAgenda::Resultado::OrlentaAbierto) return kOrlentaAbierto;
    return kImportacionRechazada;
}
