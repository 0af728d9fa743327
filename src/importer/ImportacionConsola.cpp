#include "importer/ImportacionConsola.h"

#include "importer/ImportadorAgenda.h"

#include <QFileInfo>

namespace {

// Message texts break lines with "\r", as the message boxes want; a terminal wants "\n".
QString ParaConsola(const QString& texto) {
    QString salida = texto;
    salida.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return salida;
}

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
    if (!QFileInfo(archivo).isFile()) {
        errores << QStringLiteral("No se encuentra el archivo «%1».").arg(archivo) << Qt::endl;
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
            if (!n.marcado) salida << "  " << n.nombre << Qt::endl;
    }
    salida << QStringLiteral("No importados: %1").arg(importador.marcados()) << Qt::endl;
    for (std::size_t p = 0; p < nombres.size(); ++p) {
        if (!nombres[p].marcado) continue;
        // A refused card or row carries its reason in its line already.
        const QString motivo = importador.motivo(p);
        if (nombres[p].nombre.endsWith(motivo))
            salida << "  " << nombres[p].nombre << Qt::endl;
        else
            salida << "  " << nombres[p].nombre << QStringLiteral(" — ") << motivo << Qt::endl;
    }
    if (importado) {
        salida << QStringLiteral("La agenda tiene ahora %1 contactos.").arg(importador.totalEscrito())
               << Qt::endl;
        return kImportado;
    }
    errores << ParaConsola(importador.mensaje().texto) << Qt::endl;
    if (resultado == ImportadorAgenda::Resultado::OrlentaAbierto) return kOrlentaAbierto;
    return resultado == ImportadorAgenda::Resultado::FalloEscritura ? kFalloEscritura : kImportacionRechazada;
}
