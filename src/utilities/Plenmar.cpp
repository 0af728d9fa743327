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

WriteResult EntregarFecha(ServiciosEscritorio& servicios, const QString& programa, const QDate& fecha) {
    const QList<qint64> procesos = servicios.ProcesosLlamados(NombresPlenmar());
    if (!procesos.isEmpty() && !servicios.TerminarProceso(procesos.first())) {
        PeticionMensaje aviso;
        aviso.texto = QStringLiteral("Quendal no puede cerrar el programa .:Plenmar:.\r"
                                     "Por favor, ci\u00e9rrelo usted manualmente para que se muestren\r"
                                     "los d\u00edas que faltan hasta la fecha seleccionada correctamente.");
        aviso.titulo = QStringLiteral("Cierre el programa manualmente.");
        aviso.icono = IconoMensaje::Informacion;
        servicios.Mensaje(aviso);
    }
    const WriteResult escrito = EscribirPerfil(QStringLiteral("Datos"), QStringLiteral("Fecha"),
                                               FechaCorta(fecha), PerfilPlenmar(programa), kBufferOrlenta);
    servicios.AbrirShell(programa, QString());
    return escrito;
}
