#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

// How every program reads its data files, and how a failed file operation is told to the user.

// The reason of a failed file operation, in Spanish and with the path: the system's error
// number when there is one (missing folder, no permission, full disk, read-only disk, file in
// use), otherwise the kind of failure Qt reported.
QString MotivoFallo(const QString& ruta, int numeroError,
                    QFileDevice::FileError tipo = QFileDevice::UnspecifiedError);

// No agenda can be larger: 32 766 contacts of four values, each of at most Orlenta's 200-character
// buffer plus its key and line end, and room for the headers and a few hand-written lines. A
// larger file is not an agenda (a link to /dev/zero, a film renamed by mistake) and is not read.
inline constexpr qint64 kTamanhoMaximoDatos = qint64(32766) * 4 * (200 + 16) + (qint64(1) << 20);

// A data file is a regular file, or a symbolic link that leads to one (an agenda kept in a
// synchronised folder). Anything else that stands under the name (a folder, a FIFO, a device, a
// link to one of them or to nothing) is refused, with this message. Nothing for a missing file or
// a usable one.
std::optional<QString> ProblemaArchivoDatos(const QString& ruta, qint64 maximo = kTamanhoMaximoDatos);

// True when the name leads to a regular file (through links): the rule by which a program
// takes a data file as present.
bool EsArchivoNormal(const QString& ruta);

struct ArchivoLeido {
    enum class Estado { Leido, NoExiste, Rechazado, Fallido };
    Estado estado = Estado::NoExiste;
    QByteArray bytes;
    QString motivo; // Spanish, with the path, when Rechazado or Fallido
    bool leido() const { return estado == Estado::Leido; }
};

// Reads a whole data file without ever blocking on a FIFO or reading a device or a file larger
// than `maximo`.
ArchivoLeido LeerArchivoDatos(const QString& ruta, qint64 maximo = kTamanhoMaximoDatos);

// The same checks, with the file handed to `parte` piece by piece (in order, the pieces together
// the whole file) instead of held whole; `bytes` stays empty. On Rechazado or Fallido the pieces
// already handed over are to be dropped.
ArchivoLeido LeerArchivoDatosPorPartes(const QString& ruta, const std::function<void(QByteArrayView)>& parte,
                                       qint64 maximo = kTamanhoMaximoDatos);

// The file a write to `ruta` must replace: the name itself, or the regular file a chain of
// symbolic links leads to (the link stays and keeps pointing to the new file). A name that holds
// something else gives the refusal message instead.
struct DestinoEscritura {
    QString ruta;
    QString problema; // non-empty: refuse the write with this message
};
DestinoEscritura ResolverDestino(const QString& ruta);

// Removes the temporary files a killed save of the product's own files left in the product
// folder (a save is a temporary file "<name>.XXXXXX" renamed over the file), and, for a product
// file that is a link, those of the file it leads to in that file's folder. Only regular files
// of the product's names (or of the linked file's name), and only when they are older than a save
// could take, so that a save still running in another program of the product is never disturbed.
// Returns how many went.
int BorrarTemporalesHuerfanos(const QString& carpeta, const QDateTime& ahora = QDateTime::currentDateTime());
