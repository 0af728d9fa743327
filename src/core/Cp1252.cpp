#include "core/Cp1252.h"

#include <QStringList>

#include <array>
#include <cstring>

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

QString Cp1252::decodificar(QByteArrayView bytes) {
    QString texto;
    decodificarEn(bytes, texto);
    return texto;
}

void Cp1252::decodificarEn(QByteArrayView bytes, QString& destino) {
    // A string that already has room (a table read again over its old rows) keeps its memory.
    if (destino.isDetached() && destino.capacity() >= bytes.size()) destino.resize(bytes.size());
    else destino = QString(bytes.size(), Qt::Uninitialized);
    char16_t* salida = reinterpret_cast<char16_t*>(destino.data());
    const auto* origen = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype largo = bytes.size();
    for (qsizetype i = 0; i < largo; ++i) salida[i] = origen[i];
    // Only 0x80..0x9F differ from Latin-1; eight bytes at a time tell whether any is there.
    qsizetype i = 0;
    for (; i + 8 <= largo; i += 8) {
        quint64 ocho;
        std::memcpy(&ocho, origen + i, 8);
        const quint64 altos = (ocho & 0xE0E0E0E0E0E0E0E0ull) ^ 0x8080808080808080ull; // 0 where 100xxxxx
        if (((altos - 0x0101010101010101ull) & ~altos & 0x8080808080808080ull) == 0) continue;
        for (qsizetype j = i; j < i + 8; ++j)
            if (origen[j] - 0x80u < 0x20u) salida[j] = kAltos[origen[j] - 0x80u];
    }
    for (; i < largo; ++i)
        if (origen[i] - 0x80u < 0x20u) salida[i] = kAltos[origen[i] - 0x80u];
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
    codificarEn(texto, destino.data() + inicio);
}

char* Cp1252::codificarEn(QStringView texto, char* destino) {
    const char16_t* origen = texto.utf16();
    const qsizetype largo = texto.size();
    // Most text is ASCII or Latin-1 letters: copied straight, and only a text that holds
    // anything else is looked at character by character.
    char16_t todos = 0;
    for (qsizetype i = 0; i < largo; ++i) {
        destino[i] = static_cast<char>(origen[i]);
        todos |= origen[i];
    }
    if (todos >= 0x80) {
        for (qsizetype i = 0; i < largo; ++i)
            if (origen[i] >= 0x80) destino[i] = aByte(origen[i]);
    }
    return destino + largo;
}

QString CaracteresNoRepresentables(QStringView texto) {
    QString fuera;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A character outside the basic plane is a surrogate pair: both halves go together.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            const QStringView par = texto.sliced(i, 2);
            if (!fuera.contains(par)) fuera += par;
            ++i;
            continue;
        }
        if (aByte(c.unicode()) == '?' && c != QLatin1Char('?') && !fuera.contains(c)) fuera += c;
    }
    return fuera;
}

QString MensajeNoRepresentables(const QString& queEs, QStringView texto) {
    const QString fuera = CaracteresNoRepresentables(texto);
    if (fuera.isEmpty()) return {};
    QStringList lista;
    for (qsizetype i = 0; i < fuera.size(); ++i) {
        const qsizetype largo = fuera[i].isHighSurrogate() && i + 1 < fuera.size() ? 2 : 1;
        lista << QStringLiteral("«%1»").arg(fuera.mid(i, largo));
        i += largo - 1;
    }
    return QStringLiteral("%1 contiene %2 que los archivos de Quendal no pueden guardar: %3.\r\r"
                          "Escríbalo sin %4.")
        .arg(queEs, lista.size() == 1 ? QStringLiteral("un carácter") : QStringLiteral("caracteres"),
             lista.join(QStringLiteral(" ")),
             lista.size() == 1 ? QStringLiteral("ese carácter") : QStringLiteral("esos caracteres"));
}
