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

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool EsUtf8Valido(QByteArrayView bytes);

// Bytes in a charset a file names (a vCard's CHARSET=ISO-8859-2, Shift_JIS, KOI8-R, Big5...):
// the few the readers know are decoded here, any other one ICU knows through ICU.
enum class CharsetDeclarado {
    Decodificado, // `texto` holds the text
    Desconocido,  // neither the readers nor ICU know the name
    NoValido      // the bytes are not text in that charset (a writer that named the wrong one)
};
CharsetDeclarado DecodificarCharset(QByteArrayView bytes, QByteArrayView charset, QString& texto);

QString NombreCodificacion(Codificacion codificacion);
