#include "importer/ImportacionConsola.h"

#include "importer/ImportadorAgenda.h"

#include "core/Fechas.h"

#include "core/TextoTerminal.h"

#include <QFileInfo>

namespace {

// Message texts break lines with "\r", as the message boxes want; a terminal wants "\n" and
// lines of at most 80 columns.
QString ParaConsola(const QString& texto) { return ParaTerminal(texto); }

} // namespace

int ImportarDesdeConsola(const QString& carpetaEjecutable, const QString& archivo, QTextStream& salida,
                         QTextStream& errores, const std::function<bool()>& orlentaEnMarcha) {
    ImportadorAgenda importador(carpetaEjecutable);
    if (!importador.hayProgramaPrincipal()) {
        errores << ParaConsola(ImportadorAgenda::MensajeSinProgramaPrincipal().texto) << Qt::endl;
        return kSinProgramaPrincipal;
    }
    importador.FijarOrlentaAbierto(orlentaEnMarcha);
    if (importador.orlentaAbierto()) {
        errores << ParaConsola(ImportadorAgenda::MensajeOrlentaAbierto().texto) << Qt::endl;
        return kOrlentaAbierto;
    }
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
    importador.LeerAgendaActual();
    if (importador.LeerArchivo(archivo) != ImportadorAgenda::Lectura::Leida) {
        errores << ParaConsola(importador.mensaje().texto) << Qt::endl;
        return kArchivoIlegible;
    }

    const auto& nombres = importador.nombres();
    const ImportadorAgenda::Resultado resultado = importador.Importar();
    const bool importado = resultado == ImportadorAgenda::Resultado::Importada;
    const int entran = int(nombres.size()) - importador.marcados();
    if (importado) {
        salida << QStringLiteral("Importados: %1").arg(entran) << Qt::endl;
        for (const NombreMarcado& n : nombres)
            if (!n.marcado) salida << ParaConsola(QStringLiteral("  ") + n.nombre) << Qt::endl;
    }
    salida << QStringLiteral("No importados: %1").arg(importador.marcados()) << Qt::endl;
    for (std::size_t p = 0; p < nombres.size(); ++p) {
        if (!nombres[p].marcado) continue;
        // A refused card or row carries its reason in its line already.
        const QString motivo = importador.motivo(p);
        const QString linea = nombres[p].nombre.endsWith(motivo) ? nombres[p].nombre
                                                                 : nombres[p].nombre + QStringLiteral(" — ") + motivo;
        salida << ParaConsola(QStringLiteral("  ") + linea) << Qt::endl;
    }
    if (importado) {
        const int total = importador.totalEscrito();
        salida << (total == 1 ? QStringLiteral("La agenda tiene ahora 1 contacto.")
                              : QStringLiteral("La agenda tiene ahora %1 contactos.").arg(ConPuntos(total)))
               << Qt::endl;
        return kImportado;
    }
    if (resultado == ImportadorAgenda::Resultado::FalloEscritura) {
        // The window's text asks to press «Importar» again; a terminal has no such button.
        QString texto = importador.mensaje().texto;
        texto.replace(QStringLiteral("y vuelva a pulsar «Importar»."), QStringLiteral("y vuelva a ejecutar la orden."));
        errores << ParaConsola(texto) << Qt::endl;
        return kFalloEscritura;
    }
    errores << ParaConsola(importador.mensaje().texto) << Qt::endl;
    if (resultado == ImportadorAgenda::Resultado::OrlentaAbierto) return kOrlentaAbierto;
    return resultado == ImportadorAgenda::Resultado::FalloEscritura ? kFalloEscritura : kImportacionRechazada;
}
