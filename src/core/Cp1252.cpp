#include "core/Cp1252.h"

#include <QStringList>

#include <array>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
#ifdef __SSE2__
    if (largo >= 8) {
        // Values are short (a name, an address): sixteen or eight bytes at a time, the last ones
        // overlapping those before rather than one by one; bytes 0x80..0x9F, which alone differ
        // from Latin-1, are looked for on the way and put right after.
        const __m128i cero = _mm_setzero_si128(), mascara = _mm_set1_epi8(static_cast<char>(0xE0)),
                      c1 = _mm_set1_epi8(static_cast<char>(0x80));
        __m128i vistos = cero;
        const auto dieciseis = [&](qsizetype i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origen + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(salida + i), _mm_unpacklo_epi8(v, cero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(salida + i + 8), _mm_unpackhi_epi8(v, cero));
            vistos = _mm_or_si128(vistos, _mm_cmpeq_epi8(_mm_and_si128(v, mascara), c1));
        };
        const auto ocho = [&](qsizetype i) {
            const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(origen + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(salida + i), _mm_unpacklo_epi8(v, cero));
            vistos = _mm_or_si128(vistos, _mm_cmpeq_epi8(_mm_and_si128(v, mascara), c1));
        };
        if (largo >= 16) {
            qsizetype i = 0;
            for (; i + 16 <= largo; i += 16) dieciseis(i);
            if (i < largo) dieciseis(largo - 16);
        } else {
            ocho(0);
            ocho(largo - 8);
        }
        // The eight bytes ocho loads beyond its eight are zeros, never 0x80..0x9F.
        if (_mm_movemask_epi8(vistos) != 0)
            for (qsizetype j = 0; j < largo; ++j)
                if (origen[j] - 0x80u < 0x20u) salida[j] = kAltos[origen[j] - 0x80u];
        return;
    }
#endif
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

bool Cp1252::igual(QStringView texto, QByteArrayView bytes) {
    if (texto.size() != bytes.size()) return false;
    const char16_t* caracteres = texto.utf16();
    const auto* origen = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned b = origen[i];
        if (caracteres[i] != (b - 0x80u < 0x20u ? kAltos[b - 0x80u] : char16_t(b))) return false;
    }
    return true;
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

namespace {

// The encoding behind codificarEn and codificarLinea: Latin-1 characters keep their value and are
// copied straight; only a text that holds anything else (0x80-0x9F, or above 0xFF), or a line
// break where `sinSaltos` asks for blanks instead, is looked at character by character. A whole
// agenda is 131 000 short values: eight characters at a time where the processor allows, the last
// eight of a value overlapping the ones before rather than one by one.
template <bool sinSaltos>
char* codificarBytes(QStringView texto, char* destino) {
    const char16_t* origen = texto.utf16();
    const qsizetype largo = texto.size();
    bool otros = false, saltos = false;
#ifdef __SSE2__
    if (largo >= 8) {
        __m128i fuera = _mm_setzero_si128(), saltosVistos = _mm_setzero_si128();
        const __m128i c1 = _mm_set1_epi16(0x0080), mascaraC1 = _mm_set1_epi16(static_cast<short>(0xFFE0));
        const __m128i latin1 = _mm_set1_epi16(0x00FF);
        const __m128i cr = _mm_set1_epi16(0x000D), lf = _mm_set1_epi16(0x000A);
        const auto ocho = [&](qsizetype i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origen + i));
            fuera = _mm_or_si128(fuera, _mm_cmpeq_epi16(_mm_and_si128(v, mascaraC1), c1));
            fuera = _mm_or_si128(fuera, _mm_subs_epu16(v, latin1)); // non-zero above 0xFF
            if constexpr (sinSaltos)
                saltosVistos = _mm_or_si128(saltosVistos, _mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)));
            // Anything above 0xFF saturates here; the pass below writes it properly.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(destino + i), _mm_packus_epi16(v, v));
        };
        qsizetype i = 0;
        for (; i + 8 <= largo; i += 8) ocho(i);
        if (i < largo) ocho(largo - 8);
        const __m128i cero = _mm_setzero_si128();
        otros = _mm_movemask_epi8(_mm_cmpeq_epi16(fuera, cero)) != 0xFFFF;
        saltos = _mm_movemask_epi8(saltosVistos) != 0;
    } else
#endif
    {
        for (qsizetype i = 0; i < largo; ++i) {
            const char16_t c = origen[i];
            destino[i] = static_cast<char>(c);
            otros |= c > 0xFF || (c & 0xFFE0) == 0x80;
            if constexpr (sinSaltos) saltos |= c == u'\r' || c == u'\n';
        }
    }
    if (otros) {
        for (qsizetype j = 0; j < largo; ++j)
            if (origen[j] >= 0x80) destino[j] = aByte(origen[j]);
    }
    if (sinSaltos && saltos) {
        for (qsizetype j = 0; j < largo; ++j)
            if (destino[j] == '\r' || destino[j] == '\n') destino[j] = ' ';
    }
    return destino + largo;
}

} // namespace

char* Cp1252::codificarEn(QStringView texto, char* destino) { return codificarBytes<false>(texto, destino); }

char* Cp1252::codificarLinea(QStringView texto, char* destino) { return codificarBytes<true>(texto, destino); }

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
