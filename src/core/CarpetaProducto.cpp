#include "core/CarpetaProducto.h"

#include "core/Mensajes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool CarpetaEscribible(const QString& carpeta) {
    if (!QFileInfo(carpeta).isDir()) return false;
    // Trying is the only sure test: permission bits say nothing of a read-only mount, an ACL or
    // a full disk, and root passes every bit check.
    QTemporaryFile prueba(QDir(carpeta).filePath(QStringLiteral(".quendal-escritura-XXXXXX")));
    return prueba.open();
}

PeticionMensaje AvisoCarpetaNoEscribible(const QString& carpeta) {
    return MensajeAviso(
        QStringLiteral("No se puede escribir en la carpeta del programa:\r%1\r\r"
                       "La agenda, las opciones y los textos de felicitación se guardan en esa "
                       "carpeta, así que ningún cambio quedará guardado.\r"
                       "Instale el programa en una carpeta suya o pida permiso de escritura en ella.")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath()))),
        QStringLiteral("No se podrán guardar los datos"), IconoMensaje::Exclamacion);
}

bool ComprobarCarpetaEscribible(const QString& carpeta, ServicioMensajes& mensajes) {
    if (CarpetaEscribible(carpeta)) return true;
    mensajes.Mensaje(AvisoCarpetaNoEscribible(carpeta));
    return false;
}
