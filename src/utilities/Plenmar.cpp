#include "utilities/Plenmar.h"

#include "core/ArchivosDatos.h"
#include "core/Fechas.h"
#include "core/Mensajes.h"
#include "core/Opciones.h"
#include "core/Perfil.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

QStringList NombresPlenmar() {
    return {QStringLiteral("Plen"), QStringLiteral("Plen.exe")};
}

QString PerfilPlenmar(const QString& programa) {
    QString base = programa;
    if (base.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) base.chop(4);
    return base + QStringLiteral(".INI");
}

QString LeerProgramaPlenmar(const Rutas& rutas) {
    return LeerOpcion(Opcion::Plenmar, Programa::Orlenta, rutas.opciones);
}

ResultadoOperacion GuardarProgramaPlenmar(const QString& programa, const Rutas& rutas) {
    return EscribirOpcion(Opcion::Plenmar, programa, rutas.opciones);
}

void LimpiarPlenmarAlCargar(ServicioAutoarranque& autoarranque, const Rutas& rutas) {
    if (PruebaSi(LeerOpcion(Opcion::PlenmarInicio, Programa::Orlenta, rutas.opciones))) {
        autoarranque.BorrarAutoarranque(QStringLiteral("Plen"));
        EscribirOpcion(Opcion::PlenmarInicio, QStringLiteral("No"), rutas.opciones);
    }
    const QString suelto = rutas.carpeta + QStringLiteral("Plen.exe");
    if (!QFileInfo::exists(suelto)) return;
    // The file dialog for the program starts in the product folder, so the user may have chosen
    // a Plenmar kept there; that one is not a leftover.
    const QString elegido = LeerProgramaPlenmar(rutas);
    if (QFileInfo(elegido).absoluteFilePath() == QFileInfo(suelto).absoluteFilePath()) return;
    QFile::remove(suelto);
}

bool EsProgramaPlenmar(const QString& programa) {
    return NombresPlenmar().contains(QFileInfo(programa).fileName());
}

namespace {

const QString kTituloNoSeAbre = QStringLiteral("No se puede abrir este programa...");
const QString kElijaDeNuevo = QStringLiteral("\r\rElija de nuevo el programa .:Plenmar:.");

// The refusal is told to the user, and is also the result's reason.
ResultadoOperacion Rechazar(ServicioMensajes& mensajes, const QString& texto,
                     const QString& titulo = kTituloNoSeAbre,
                     IconoMensaje icono = IconoMensaje::Exclamacion) {
    Avisar(mensajes, texto, titulo, icono);
    return {false, texto};
}

// A program the shell service starts itself: an executable regular file that is an ELF binary
// or a "#!" script. Anything else it would hand to the desktop's opener, which may do anything
// with it.
bool SeEjecutaComoPrograma(const QFileInfo& info) {
    if (!info.isFile() || !info.isExecutable()) return false;
    QFile archivo(info.absoluteFilePath());
    if (!archivo.open(QIODevice::ReadOnly)) return false;
    const QByteArray cabecera = archivo.read(4);
    return cabecera == QByteArray::fromHex("7f454c46") || cabecera.startsWith("#!");
}

} // namespace

ResultadoOperacion EntregarFecha(ServiciosEscritorio& servicios, const QString& programa, const QDate& fecha) {
    // The options file is plain text anyone can edit: what it names is started only when it is
    // the program the file dialog lets the user pick.
    if (!EsProgramaPlenmar(programa))
        return Rechazar(servicios,
                        QStringLiteral("Solo se puede abrir el programa .:Plenmar:. (Plen o Plen.exe), "
                                       "y la opci\u00f3n guardada indica otro:\r") +
                            programa + kElijaDeNuevo);
    // A link named "Plen" runs whatever it leads to: the rule holds for that file, and that file
    // is what is started, found running and given its profile.
    const QString real = QFileInfo(programa).canonicalFilePath();
    if (real.isEmpty())
        return Rechazar(servicios, QStringLiteral("No se encuentra el programa .:Plenmar:. elegido:\r") +
                                       programa + kElijaDeNuevo);
    if (!EsProgramaPlenmar(real))
        return Rechazar(servicios,
                        QStringLiteral("Solo se puede abrir el programa .:Plenmar:. (Plen o Plen.exe), "
                                       "y la opci\u00f3n guardada es un enlace a otro:\r") +
                            programa + QStringLiteral("\rlleva a\r") + real + kElijaDeNuevo);
    if (!SeEjecutaComoPrograma(QFileInfo(real)))
        return Rechazar(servicios,
                        QStringLiteral("El programa .:Plenmar:. no se puede ejecutar:\r") + real +
                            QStringLiteral("\r\rCompruebe que es el programa y que tiene permiso de "
                                           "ejecuci\u00f3n.") +
                            kElijaDeNuevo);
    // Its profile file is rewritten whole, with Windows line ends: only a plain file of its own,
    // never what a link there leads to, nor a folder, a pipe or a device.
    const QString perfil = PerfilPlenmar(real);
    const QFileInfo infoPerfil(perfil);
    std::optional<QString> problemaPerfil;
    if (infoPerfil.isSymLink())
        problemaPerfil = QStringLiteral("«%1» es un enlace a otro archivo.").arg(perfil);
    else
        problemaPerfil = ProblemaArchivoDatos(perfil);
    if (problemaPerfil)
        return Rechazar(servicios,
                        QStringLiteral("No se puede escribir la fecha para el programa .:Plenmar:.\r") +
                            *problemaPerfil +
                            QStringLiteral("\r\rNo se ha abierto el programa. Deje en su lugar "
                                           "un archivo normal, o b\u00f3rrelo."));

    const QList<qint64> procesos = servicios.ProcesosDelPrograma(real);
    // A copy still running would write its own profile file over the new date as it quits, or
    // run on beside the one started now: until it has ended nothing is written or started.
    if (!procesos.isEmpty() && !servicios.TerminarProceso(procesos.first()))
        return Rechazar(servicios,
                        QStringLiteral("Quendal no puede cerrar el programa .:Plenmar:.\r"
                                       "Por favor, ci\u00e9rrelo usted manualmente para que se muestren\r"
                                       "los d\u00edas que faltan hasta la fecha seleccionada correctamente."),
                        QStringLiteral("Cierre el programa manualmente."), IconoMensaje::Informacion);
    const ResultadoOperacion escrito = EscribirPerfil(QStringLiteral("Datos"), QStringLiteral("Fecha"),
                                               FechaCorta(fecha), perfil, kBufferOrlenta);
    // Started now, it would count the days to the date it had before.
    if (!escrito)
        return Rechazar(
            servicios,
            TextoFallo(QStringLiteral("No se pudo escribir la fecha para el programa .:Plenmar:."), escrito,
                       QStringLiteral("No se ha abierto el programa, para que no muestre otra fecha.")),
            QStringLiteral("Error al guardar la fecha."), IconoMensaje::Critico);
    servicios.AbrirShell(real, QString());
    return escrito;
}
