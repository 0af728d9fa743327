/*
 * Builds the name=value list that each of the two animations reads, and writes it to that
 * animation's text file as one string of "&name=value" pieces encoded by Cp1252. The same file
 * name serves for writing and for deleting. Parametros fixes the content and order of the pairs,
 * and BytesParametros and EscribirParametros serialize them. LeerParametros turns such bytes back
 * into pairs for the player.
 */
#include "main/ParametrosAnimacion.h"

#include "core/Cp1252.h"
#include "core/Autor.h"

#include <QFile>

QString ArchivoParametros(Animacion a) {
    return a == Animacion::Felicitacion ? QStringLiteral("future.txt") : QStringLiteral("matrix.txt");
}

QString ArchivoPelicula(Animacion a) {
    // Our player's movies are scene descriptions, not Flash files: named for what they are.
    return a == Animacion::Felicitacion ? QStringLiteral("future.escena") : QStringLiteral("matrix.escena");
}

// The common pairs come first, then line1 to line5 for the chosen animation, then x1..x5, y1..y5,
// vol, s1..s5, bg and frameto, always in this order.
std::vector<std::pair<QString, QString>> Parametros(Animacion a, const QString& predeterminado) {
    const bool fel = a == Animacion::Felicitacion;
    std::vector<std::pair<QString, QString>> p = {
        {"label600", "Future"},
        {"constructor", "[type Function]"},
        {"__proto__", "[object Object]"},
        {"globalsound", "[object Object]"},
        {"freeze", ""},
        {"url", Autor::kWeb},
        {"urljumpto", ""},
        {"loop", "0"},
        {"loaded", "1"},
        {"effect", "600"},
        {"colorbackground", "0x000000"},
        {"colortext", "0x52FEFD"},
    };
    if (fel) {
        // The given name with a comma added, so "Ana" gives "Ana,".
        p.push_back({"line1", predeterminado + QLatin1Char(',')});
        p.push_back({"line2", QString::fromUtf8("espero que pases un ¡FELIZ DIA!")});
        p.push_back({"line3", QStringLiteral("Gracias por utilizar Quendal.")});
        p.push_back({"line4", QString::fromUtf8("Descargue más programas gratuitos")});
        p.push_back({"line5", QStringLiteral("visitando mi web: ") + Autor::kWeb});
    } else {
        p.push_back({"line1", Autor::kWeb + QStringLiteral(", presenta:")});
        p.push_back({"line2", Autor::kVersion});
        p.push_back({"line3", Autor::kCreditoDisenho});
        p.push_back({"line4", Autor::kCreditoLogo});
        p.push_back({"line5", Autor::kAgradecimientos});
    }
    for (int i = 1; i <= 5; ++i)
        p.push_back({QStringLiteral("x%1").arg(i), "5"});
    for (int i = 1; i <= 5; ++i)
        p.push_back({QStringLiteral("y%1").arg(i), "150"});
    p.push_back({"vol", "0"});
    const QStringList tamanhos =
        fel ? QStringList{"100", "100", "90", "80", "90"} : QStringList{"100", "100", "100", "80", "70"};
    for (int i = 1; i <= 5; ++i)
        p.push_back({QStringLiteral("s%1").arg(i), tamanhos[i - 1]});
    p.push_back({"bg", "0"});
    p.push_back({"frameto", "two"});
    return p;
}

QByteArray BytesParametros(Animacion a, const QString& predeterminado) {
    QString cadena;
    // Each pair is prefixed with "&" and its value goes in as given, so
    // {"loop","0"},{"loaded","1"} becomes "&loop=0&loaded=1".
    for (const auto& [nombre, valor] : Parametros(a, predeterminado))
        cadena += QLatin1Char('&') + nombre + QLatin1Char('=') + valor;
    return Cp1252::codificar(cadena);
}

ResultadoOperacion EscribirParametros(const QString& carpeta, Animacion a, const QString& predeterminado) {
    // The folder and file name are joined with no separator, so carpeta must already end with one.
    return writeFileAtomically(carpeta + ArchivoParametros(a), BytesParametros(a, predeterminado));
}

void BorrarParametros(const QString& carpeta) {
    for (Animacion a : {Animacion::Felicitacion, Animacion::Informacion}) {
        const QString ruta = carpeta + ArchivoParametros(a);
        // A missing file is skipped, so calling this twice is harmless.
        if (QFile::exists(ruta)) QFile::remove(ruta);
    }
}

std::vector<std::pair<QString, QString>> LeerParametros(const QByteArray& bytes) {
    std::vector<std::pair<QString, QString>> p;
    const QString texto = Cp1252::decodificar(bytes);
    // A name=value pair starts at every "&" followed by a known-looking name and "=".
    const QStringList trozos = texto.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& t : trozos) {
        const int igual = t.indexOf(QLatin1Char('='));
        // igual is -1 when there is no "=" and 0 when the name is empty. Such a piece is joined
        // back with its "&" onto the previous value, so "&line1=A&B&x1=5" gives line1 = "A&B". If
        // no pair exists yet, the piece is dropped.
        if (igual <= 0) {
            // An "&" inside a value (a name with "&") belongs to the pair before it.
            if (!p.empty()) p.back().second += QLatin1Char('&') + t;
            continue;
        }
        // The split is at the first "=", so "url=a=b" gives name "url" and value "a=b".
        p.push_back({t.left(igual), t.mid(igual + 1)});
    }
    return p;
}
