#include "utilities/Plenmar.h"

#include "core/Fechas.h"
#include "core/Opciones.h"
#include "core/Perfil.h"

#include <QFile>
#include <QFileInfo>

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

WriteResult GuardarProgramaPlenmar(const QString& programa, const Rutas& rutas) {
    return EscribirOpcion(Opcion::Plenmar, programa, rutas.opciones);
}

void LimpiarPlenmarAlCargar(ServiciosEscritorio& servicios, const Rutas& rutas) {
    if (PruebaSi(LeerOpcion(Opcion::PlenmarInicio, Programa::Orlenta, rutas.opciones))) {
        servicios.BorrarAutoarranque(QStringLiteral("Plen"));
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

WriteResult EntregarFecha(ServiciosEscritorio& servicios, const QString& programa, const QDate& fecha) {
    // The options file is plain text anyone can edit: what it names is started only when it is
    // the program the file dialog lets the user pick.
    if (!EsProgramaPlenmar(programa)) {
        PeticionMensaje aviso;
        aviso.texto = QStringLiteral("Solo se puede abrir el programa .:Plenmar:. (Plen o Plen.exe), "
                                     "y la opci\u00f3n guardada indica otro:\r") +
                      programa + QStringLiteral("\r\rElija de nuevo el programa .:Plenmar:.");
        aviso.titulo = QStringLiteral("No se puede abrir este programa...");
        aviso.icono = IconoMensaje::Exclamacion;
        servicios.Mensaje(aviso);
        return {false, aviso.texto};
    }
    const QList<qint64> procesos = servicios.ProcesosLlamados(NombresPlenmar());
    // A copy still running would write its own profile file over the new date as it quits, or
    // run on beside the one started now: until it has ended nothing is written or started.
    if (!procesos.isEmpty() && !servicios.TerminarProceso(procesos.first())) {
        PeticionMensaje aviso;
        aviso.texto = QStringLiteral("Quendal no puede cerrar el programa .:Plenmar:.\r"
                                     "Por favor, ci\u00e9rrelo usted manualmente para que se muestren\r"
                                     "los d\u00edas que faltan hasta la fecha seleccionada correctamente.");
        aviso.titulo = QStringLiteral("Cierre el programa manualmente.");
        aviso.icono = IconoMensaje::Informacion;
        servicios.Mensaje(aviso);
        return {false, aviso.texto};
    }
    const WriteResult escrito = EscribirPerfil(QStringLiteral("Datos"), QStringLiteral("Fecha"),
                                               FechaCorta(fecha), PerfilPlenmar(programa), kBufferOrlenta);
    servicios.AbrirShell(programa, QString());
    return escrito;
}
