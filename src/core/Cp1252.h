#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the single-byte code page the original Windows programs wrote their files in.
// Our own table so that every byte round-trips: the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same value and back.
namespace Cp1252 {
QString decodificar(QByteArrayView bytes);
// Decodes into `destino`, replacing what it held: one allocation, straight from the bytes.
void decodificarEn(QByteArrayView bytes, QString& destino);
// Whether `texto` is what `bytes` decode to, without decoding them.
bool igual(QStringView texto, QByteArrayView bytes);
// Characters outside the code page become "?", as the Windows ANSI conversion does.
QByteArray codificar(const QString& texto);
// Appends the encoded text to `destino` (many values into one block).
void codificarEn(QStringView texto, QByteArray& destino);
// Writes the encoded text from `destino` on (texto.size() bytes) and returns where it ended.
char* codificarEn(QStringView texto, char* destino);
// The same for a value that must stay on one line: line breaks (CR, LF) become blanks.
char* codificarLinea(QStringView texto, char* destino);
} // namespace Cp1252

// The distinct characters of `texto` that Windows-1252 cannot hold, in the order they first
// appear; empty when every character fits. A value with any of them would be stored as "?".
QString CaracteresNoRepresentables(QStringView texto);

// The refusal shown when a value holds such characters: it names them and says what the value
// is ("El nombre", "La dirección de correo electrónico", "El texto de felicitación"...).
// Empty when the value fits.
QString MensajeNoRepresentables(const QString& queEs, QStringView texto);
