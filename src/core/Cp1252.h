#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the single-byte code page the original Windows programs wrote their files in.
// Our own table so that every byte round-trips: the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same value and back.
namespace Cp1252 {
QString decodificar(const QByteArray& bytes);
// Characters outside the code page become "?", as the Windows ANSI conversion does.
QByteArray codificar(const QString& texto);
// Appends the encoded text to `destino` (many values into one block).
void codificarEn(QStringView texto, QByteArray& destino);
} // namespace Cp1252

// The distinct characters of `texto` that Windows-1252 cannot hold, in order of first
// appearance; empty when every character fits.
QString CaracteresNoRepresentables(QStringView texto);
