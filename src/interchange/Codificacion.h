#pragma once

#include <QByteArray>
#include <QString>

// The text encodings contact files come in. Phones and web address books write UTF-8, older
// mail programs on Windows write the ANSI code page, a few write UTF-16 with a byte-order mark.
enum class Codificacion { Utf8, Utf16LE, Utf16BE, Windows1252 };

struct TextoDetectado {
    Codificacion codificacion = Codificacion::Utf8;
    qsizetype inicio = 0; // bytes of the byte-order mark to skip
};

// What the bytes say about themselves: a byte-order mark first; without one, ICU's charset
// detection chooses between UTF-8 and the single-byte Windows code page (a file of plain ASCII
// reads the same either way). Never guessed from a file name.
TextoDetectado DetectarCodificacion(const QByteArray& bytes);

// The bytes as text in the given encoding; an invalid UTF-8 sequence becomes U+FFFD.
QString Decodificar(QByteArrayView bytes, Codificacion codificacion);

// A charset named in a file ("UTF-8", "ISO-8859-1", "windows-1252"...); nothing when the name is
// not one of those the readers know.
bool CodificacionPorNombre(const QByteArray& nombre, Codificacion& codificacion);

QString NombreCodificacion(Codificacion codificacion);
