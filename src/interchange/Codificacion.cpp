#include "interchange/Codificacion.h"

#include "core/Cp1252.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <algorithm>

bool EsUtf8Valido(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int siguen = 0;
        unsigned char min = 0x80, max = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            siguen = 1;
        else if (c == 0xE0)
            siguen = 2, min = 0xA0;
        else if (c == 0xED)
            siguen = 2, max = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF)
            siguen = 2;
        else if (c == 0xF0)
            siguen = 3, min = 0x90;
        else if (c >= 0xF1 && c <= 0xF3)
            siguen = 3;
        else if (c == 0xF4)
            siguen = 3, max = 0x8F;
        else
            return false;
        if (i + siguen >= n) return false;
        if (p[i + 1] < min || p[i + 1] > max) return false;
        for (int k = 2; k <= siguen; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += siguen + 1;
    }
    return true;
}

namespace {

bool SoloAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ICU's best match among the encodings the product reads. The detector looks at byte
// statistics, so on short Spanish texts its first guess may be another Latin single-byte set
// (ISO-8859-1, -2, -15...): every such guess means the Windows code page here, which holds all
// of them that matter for Spanish names.
Codificacion SegunIcu(QByteArrayView bytes) {
    UErrorCode estado = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&estado);
    if (U_FAILURE(estado)) return EsUtf8Valido(bytes) ? Codificacion::Utf8 : Codificacion::Windows1252;
    // The first 64 KB say enough about the encoding of a contact file (thousands of names); the
    // validity check below still looks at every byte.
    const int32_t largo = int32_t(std::min<qsizetype>(bytes.size(), 1 << 16));
    ucsdet_setText(detector, bytes.data(), largo, &estado);
    const UCharsetMatch* mejor = ucsdet_detect(detector, &estado);
    Codificacion resultado = Codificacion::Windows1252;
    if (U_SUCCESS(estado) && mejor) {
        const char* nombre = ucsdet_getName(mejor, &estado);
        const QByteArray n = U_SUCCESS(estado) && nombre ? QByteArray(nombre) : QByteArray();
        if (n == "UTF-8")
            resultado = Codificacion::Utf8;
        else if (n == "UTF-16LE")
            resultado = Codificacion::Utf16LE;
        else if (n == "UTF-16BE")
            resultado = Codificacion::Utf16BE;
    }
    ucsdet_close(detector);
    // A file that is valid UTF-8 with multibyte sequences is UTF-8 whatever the statistics say
    // (a Windows-1252 text almost never forms valid sequences), and invalid UTF-8 never is.
    if (resultado == Codificacion::Utf8 || resultado == Codificacion::Windows1252)
        return EsUtf8Valido(bytes) ? Codificacion::Utf8 : Codificacion::Windows1252;
    return resultado;
}

} // namespace

TextoDetectado DetectarCodificacion(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return {Codificacion::Utf8, 3};
    if (bytes.startsWith("\xFF\xFE")) return {Codificacion::Utf16LE, 2};
    if (bytes.startsWith("\xFE\xFF")) return {Codificacion::Utf16BE, 2};
    if (SoloAscii(bytes)) return {Codificacion::Utf8, 0};
    return {SegunIcu(bytes), 0};
}

QString Decodificar(QByteArrayView bytes, Codificacion codificacion) {
    switch (codificacion) {
    case Codificacion::Windows1252:
        return Cp1252::decodificar(bytes.toByteArray());
    case Codificacion::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless).decode(bytes);
    case Codificacion::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless).decode(bytes);
    case Codificacion::Utf8:
        break;
    }
    return QString::fromUtf8(bytes);
}

// ISO-8859-1 is read as the Windows code page, as every mail program does: the two differ only
// in 0x80-0x9F, control characters in one and letters and signs in the other. ISO-8859-15 is not
// among them (it has "€" where the code page has "¤"): ICU reads it.
bool CodificacionPorNombre(const QByteArray& nombre, Codificacion& codificacion) {
    const QByteArray n = nombre.trimmed().toUpper();
    if (n == "UTF-8" || n == "UTF8") {
        codificacion = Codificacion::Utf8;
        return true;
    }
    if (n == "WINDOWS-1252" || n == "CP1252" || n == "ISO-8859-1" || n == "LATIN1" || n == "US-ASCII" ||
        n == "ASCII") {
        codificacion = Codificacion::Windows1252;
        return true;
    }
    return false;
}

QString NombreCodificacion(Codificacion codificacion) {
    switch (codificacion) {
    case Codificacion::Utf8:
        return QStringLiteral("UTF-8");
    case Codificacion::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case Codificacion::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case Codificacion::Windows1252:
        break;
    }
    return QStringLiteral("Windows-1252");
}

CharsetDeclarado DecodificarCharset(QByteArrayView bytes, QByteArrayView charset, QString& texto) {
    const QByteArray nombre = charset.trimmed().toByteArray();
    Codificacion propia;
    if (CodificacionPorNombre(nombre, propia)) {
        if (propia == Codificacion::Utf8 && !EsUtf8Valido(bytes)) return CharsetDeclarado::NoValido;
        texto = Decodificar(bytes, propia);
        return CharsetDeclarado::Decodificado;
    }
    // ICU does not take names with NUL or absurd lengths; such a name is no charset.
    if (nombre.isEmpty() || nombre.size() > 64 || nombre.contains('\0')) return CharsetDeclarado::Desconocido;
    UErrorCode estado = U_ZERO_ERROR;
    UConverter* conversor = ucnv_open(nombre.constData(), &estado);
    if (U_FAILURE(estado) || !conversor) return CharsetDeclarado::Desconocido;
    // A byte the charset does not define stops the conversion instead of becoming a stand-in
    // character: the text would otherwise be stored with letters it never had.
    ucnv_setToUCallBack(conversor, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &estado);
    const int32_t largo = int32_t(std::min<qsizetype>(bytes.size(), INT32_MAX / 4));
    // No charset turns one byte into more than two UTF-16 units.
    QString salida(qsizetype(largo) * 2 + 1, Qt::Uninitialized);
    const int32_t escritos = ucnv_toUChars(conversor, reinterpret_cast<UChar*>(salida.data()),
                                           int32_t(salida.size()), bytes.data(), largo, &estado);
    ucnv_close(conversor);
    if (U_FAILURE(estado)) return CharsetDeclarado::NoValido;
    salida.truncate(escritos);
    texto = std::move(salida);
    return CharsetDeclarado::Decodificado;
}
