#include "core/Cp1252.h"

#include <array>

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char aByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString Cp1252::decodificar(const QByteArray& bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        destino[i] = (b >= 0x80 && b < 0xA0) ? QChar(kAltos[b - 0x80]) : QChar(b);
    }
    return texto;
}

QByteArray Cp1252::codificar(const QString& texto) {
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char* destino = bytes.data();
    const QChar* origen = texto.constData();
    for (qsizetype i = 0; i < texto.size(); ++i) destino[i] = aByte(origen[i].unicode());
    return bytes;
}

void Cp1252::codificarEn(QStringView texto, QByteArray& destino) {
    const qsizetype inicio = destino.size();
    destino.resize(inicio + texto.size());
    char* salida = destino.data() + inicio;
    for (qsizetype i = 0; i < texto.size(); ++i) salida[i] = aByte(texto[i].unicode());
}

QString CaracteresNoRepresentables(QStringView texto) {
    QString fuera;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c == u'?' || aByte(c) != '?') continue;
        // A character beyond the 16-bit plane is a surrogate pair: named whole, once.
        const bool par = QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
        const QStringView caracter = texto.mid(i, par ? 2 : 1);
        if (!fuera.contains(caracter)) fuera += caracter;
        if (par) ++i;
    }
    return fuera;
}
