#pragma once

#include "core/AtomicWrite.h"
#include "core/ProfileFile.h"

#include <QString>

#include <vector>

// Profile values pass through a fixed buffer, as in the Windows programs: a read returns at
// most buffer - 1 characters, a write stores at most buffer characters. Orlenta's buffer holds
// 200 characters, Ralvik's and Migrelo's 100.
inline constexpr int kBufferOrlenta = 200;
inline constexpr int kBufferComplementos = 100;

// One value, read from the file as it is on disk now (another program may have changed it).
QString LeerPerfil(const QString& seccion, const QString& clave, const QString& porDefecto, const QString& ruta,
                   int buffer);

// One value, written as one whole replacement of the file. The failure comes back to the caller.
ResultadoOperacion EscribirPerfil(const QString& seccion, const QString& clave, const QString& valor, const QString& ruta,
                           int buffer);

// Many reads or writes on one file with one read and at most one replacement (a whole agenda).
class DocumentoPerfil {
public:
    DocumentoPerfil(const QString& ruta, int buffer);

    bool existe() const { return archivo_.exists(); }
    QString leer(const QString& seccion, const QString& clave, const QString& porDefecto) const;
    void escribir(const QString& seccion, const QString& clave, const QString& valor);
    ResultadoOperacion guardar() const;

    // The values of the keys prefix + 1 ... prefix + count of a section, as `leer` gives each
    // (missing ones empty), read in one pass over the section.
    std::vector<QString> leerNumeradas(const QString& seccion, const QString& prefijo, int cantidad) const;

    // The file as read, for whole-file reads and writes that go past the buffer (a whole agenda).
    const ProfileFile& archivo() const { return archivo_; }

private:
    QString ruta_;
    int buffer_;
    ProfileFile archivo_;
};
