#pragma once

#include "core/AtomicWrite.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

inline constexpr int kMaxContactos = 32766; // the count is a 16-bit signed number
inline const QString kNinguno = QStringLiteral("Ninguno");
inline const QString kSinOnomastica = QStringLiteral("------");

struct Contacto {
    QString nombre;
    QString fechaNac;   // dd/mm/yyyy
    QString onomastica; // "dd - Mes" or "------"
    QString email;      // contains "@", or "Ninguno"
    bool operator==(const Contacto&) const = default;
};

struct VersionAgenda; // core/AgendaCompartida.h

// The agenda table and the state the main window and the contact editor hand to each other.
struct EstadoAgenda {
    // Row 0 exists and stays empty: row number 0 means "a new contact" to the editor.
    std::vector<Contacto> filas = std::vector<Contacto>(1);
    QString predeterminado = kNinguno;
    int filaSeleccionada = 0;
    QString ultimoEditado;
    bool agendaCambiada = false;
    // The file as last read or written, which the next save compares with the file on disk.
    std::shared_ptr<const VersionAgenda> leida;

    int total() const { return int(filas.size()) - 1; }
    const Contacto& fila(int i) const { return filas[std::size_t(i)]; }
    Contacto& fila(int i) { return filas[std::size_t(i)]; }
};

// The rows of an agenda file as stored, for rows 1 to the file's count. Every program reads the
// file through this one reader, with its own profile buffer.
struct LecturaAgenda {
    bool existe = false;
    std::vector<Contacto> filas;  // [0] empty, then rows 1..count
    QString predeterminado;       // "Ninguno" when the key is missing
};
LecturaAgenda LeerArchivoAgenda(const QString& ruta, int buffer);
// The same into `lectura`, whose rows' strings are written over where they have room: a table
// read again (Orlenta's reload) costs no memory allocation for most values.
void LeerArchivoAgenda(const QString& ruta, int buffer, LecturaAgenda& lectura);

// The same reading in two steps, for a reader that needs some columns only: the file is read
// and indexed once, and each column is decoded only when asked for (Ralvik decodes names and
// e-mails only when a date matches).
enum class ColumnaAgenda { Nombre, FechaNac, Onomastica, Email };
class ArchivoAgenda {
public:
    ArchivoAgenda(const QString& ruta, int buffer);
    ~ArchivoAgenda();
    ArchivoAgenda(const ArchivoAgenda&) = delete;
    ArchivoAgenda& operator=(const ArchivoAgenda&) = delete;

    bool existe() const;
    int total() const { return total_; }
    QString predeterminado() const;
    // Fills that field of filas[1..total] (filas holds at least total + 1 rows); a missing key
    // gives an empty text.
    void leer(ColumnaAgenda columna, std::vector<Contacto>& filas) const;
    // The stored bytes (Windows-1252) of that field for each row 1..total that has the key, cut
    // at the buffer as leer cuts it: for a reader that looks at every row's value once and needs
    // no string of it (Ralvik's dates).
    void recorrer(ColumnaAgenda columna, const std::function<void(int, QByteArrayView)>& valor) const;

private:
    struct Datos;
    std::unique_ptr<Datos> datos_;
    int total_ = 0;
};

// The count an agenda file's `Total` text stands for. A value that is not a whole number from
// 0 to 32 766 (a file edited by hand) would, taken at its word, either hide contacts or let the
// next save write new rows over them; such a file counts the rows it really holds instead, from
// N1 on without a gap, at most 32 766.
int TotalDeTexto(const QString& texto, const std::function<bool(int)>& hayFila);

void CargarAgenda(EstadoAgenda& estado, const QString& ruta, int buffer);

// Writes the count, the default person and every row as one replacement of the file. Keys of
// rows above the count, and every other line, stay as they were.
ResultadoOperacion GuardarAgenda(const EstadoAgenda& estado, const QString& ruta, int buffer);

// Writes the file anew with exactly the count, the default person and the rows (after a delete:
// no key of a removed row survives).
ResultadoOperacion ReescribirAgenda(const EstadoAgenda& estado, const QString& ruta, int buffer);

// Writes the count and the rows over the file, leaving the default person and every other entry
// as it was (the importer's merge).
ResultadoOperacion EscribirFilasAgenda(const std::vector<Contacto>& filas, const QString& ruta, int buffer);

// The first row, counting from 1, whose name equals `nombre` when both are in capitals; 0 when
// none does.
int FilaPredeterminada(const EstadoAgenda& estado, const QString& nombre);
