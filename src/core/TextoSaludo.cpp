/*
 * Loads and stores the birthday and saint's-day greeting texts, one file per kind in the given
 * folder. Each file is encoded through Cp1252 with CR LF line breaks. Reading falls back to a
 * built-in greeting when the file is missing, unreadable or holds only spaces. When the file was
 * missing, reading also creates it empty.
 */
#include "core/TextoSaludo.h"

#include "core/Cp1252.h"

#include "core/ArchivosDatos.h"

QString SaltosCrLf(const QString& texto) {
    QString crlf = texto;
    // CR LF and lone CR are turned into LF first, so the last step cannot double a break:
    // "a\r\nb\rc" becomes "a\r\nb\r\nc".
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString ArchivoSaludo(const QString& carpeta, TipoSaludo tipo) {
    // The file name is appended directly, so carpeta must already end in a separator.
    return carpeta + (tipo == TipoSaludo::Cumpleanhos ? QStringLiteral("TextoCumple.txt")
                                                      : QStringLiteral("TextoSanto.txt"));
}

QString SaludoPorDefecto(TipoSaludo tipo) {
    return tipo == TipoSaludo::Cumpleanhos
               ? QString::fromUtf8("Te deseo que pases un muy feliz d\xc3\xad" "a de cumplea\xc3\xb1os.")
               : QString::fromUtf8("Deseo que Dios te regale un d\xc3\xad" "a inolvidable... \xc2\xa1" "Feliz Santo!");
}

QString LeerTextoSaludo(const QString& carpeta, TipoSaludo tipo) {
    const QString ruta = ArchivoSaludo(carpeta, tipo);
    const ArchivoLeido lectura = LeerArchivoDatos(ruta);
    QString texto;
    // An existing file that cannot be read leaves texto empty, so the default is returned and the
    // file is left untouched.
    if (lectura.leido()) {
        texto = Cp1252::decodificar(lectura.bytes);
    } else if (lectura.estado == ArchivoLeido::Estado::NoExiste) {
        // Nothing is lost if this fails: the default text is used all the same.
        writeFileAtomically(ruta, {});
    }
    // Only the space character counts as blank. An empty text or one made of spaces falls back to
    // the default, but a text holding just a line break is returned as it is.
    bool soloEspacios = true;
    for (QChar c : texto)
        if (c != QLatin1Char(' ')) {
            soloEspacios = false;
            break;
        }
    return soloEspacios ? SaludoPorDefecto(tipo) : texto;
}

ResultadoOperacion GuardarTextoSaludo(const QString& carpeta, TipoSaludo tipo, const QString& texto) {
    // Line breaks are normalized before encoding, so the stored file has CR LF whatever breaks the
    // caller's text used.
    return writeFileAtomically(ArchivoSaludo(carpeta, tipo), Cp1252::codificar(SaltosCrLf(texto)));
}
