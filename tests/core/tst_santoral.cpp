/*
 * Checks the saint's-day table type Santoral against two sources: the table file shipped with the
 * product, read through Leer, and small texts parsed in place through DeTexto. The product table
 * must decode as UTF-8, parse without errors, cover at least 300 distinct names and give the
 * expected day for well-known names and nicknames. The small table pins down how Buscar matches a
 * contact's full name. Malformed lines must each give exactly one error while the lines around
 * them still load, and a missing file must give an empty table.
 */
#include "core/Santoral.h"

#include <QFile>
#include <QSet>
#include <QtTest>

namespace {
// Reads QUENDAL_SOURCE_DIR on each call. If the variable is unset, the path starts at
// "/assets/product/", the file is not found, and the first test fails at open with that path in
// its message.
QString RutaTablaDelProducto() {
    return qEnvironmentVariable("QUENDAL_SOURCE_DIR") + QStringLiteral("/assets/product/") + kArchivoSantoral;
}

// A small table of our own for the matching rules, so that they do not depend on the product's
// choices.
const char* const kTablaPequenha = "# comentario\n"
                                   "José;19;03\n"
                                   "\n"
                                   "  María ; 15 ; 08  \r\n"
                                   "María José;19;03\n"
                                   "María de los Ángeles;02;08\n"
                                   "Iñaki;31;07\n"
                                   "Juan;24;06\n";
} // namespace

class TstSantoral : public QObject {
    Q_OBJECT

  private slots:
    void tablaDelProductoSinErrores();
    void fiestasConocidas_data();
    void fiestasConocidas();
    void nombres_data();
    void nombres();
    void lineasMalas_data();
    void lineasMalas();
    void archivoAusente();
    void textos();
};

// Counts distinct names on its own, independent of Santoral, so that total() is checked against
// the file itself and not against the parser.
void TstSantoral::tablaDelProductoSinErrores() {
    QFile archivo(RutaTablaDelProducto());
    QVERIFY2(archivo.open(QIODevice::ReadOnly), qPrintable(archivo.fileName()));
    const QByteArray bytes = archivo.readAll();
    // UTF-8 that decodes without a replacement character, so the accents are what they seem.
    QVERIFY(!QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter));
    const Santoral tabla = Santoral::Leer(archivo.fileName());
    QVERIFY2(tabla.errores().isEmpty(), qPrintable(tabla.errores().join(QLatin1Char('\n'))));

    // The promise of the table: the 300 most frequent Spanish given names at the least. Plain
    // and accented spellings count once here.
    QSet<QString> nombres;
    // Lines keep a trailing \r when the file uses CRLF. That does no harm here, because only the
    // text before the first ';' is used.
    for (const QString& linea : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        if (linea.trimmed().isEmpty() || linea.startsWith(QLatin1Char('#'))) continue;
        // ClaveNombre folds spellings together, so "José" and "Jose" give one key. The set then
        // counts each name once however many spellings the file lists.
        nombres.insert(ClaveNombre(linea.section(QLatin1Char(';'), 0, 0)));
    }
    QVERIFY2(nombres.size() >= 300, qPrintable(QString::number(nombres.size())));
    // total() must equal the number of distinct keys, not the number of data lines.
    QCOMPARE(tabla.total(), int(nombres.size()));
}

// The rows include unaccented spellings and nicknames such as Pepe and Paco, which must resolve to
// the saint's day of the full name. They also include compounds whose day differs from their first
// word: "María del Carmen" must give 16 July, not María's 15 August.
void TstSantoral::fiestasConocidas_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("mes");
    QTest::newRow("José") << QString::fromUtf8("José") << 19 << 3;
    QTest::newRow("Juan") << "Juan" << 24 << 6;
    QTest::newRow("Pedro") << "Pedro" << 29 << 6;
    QTest::newRow("Antonio") << "Antonio" << 13 << 6;
    QTest::newRow("Teresa") << "Teresa" << 15 << 10;
    QTest::newRow("Francisco") << "Francisco" << 4 << 10;
    QTest::newRow("Carmen") << "Carmen" << 16 << 7;
    QTest::newRow("Pilar") << "Pilar" << 12 << 10;
    QTest::newRow("Santiago") << "Santiago" << 25 << 7;
    QTest::newRow("Isidro") << "Isidro" << 15 << 5;
    QTest::newRow("María") << QString::fromUtf8("María") << 15 << 8;
    QTest::newRow("Dolores") << "Dolores" << 15 << 9;
    QTest::newRow("Lucía") << QString::fromUtf8("Lucía") << 13 << 12;
    QTest::newRow("Jose sin tilde") << "Jose" << 19 << 3;
    QTest::newRow("Pepe") << "Pepe" << 19 << 3;
    QTest::newRow("Paco") << "Paco" << 4 << 10;
    QTest::newRow("Lola") << "Lola" << 15 << 9;
    QTest::newRow("Concha") << "Concha" << 8 << 12;
    QTest::newRow("Charo") << "Charo" << 7 << 10;
    QTest::newRow("Nacho") << "Nacho" << 31 << 7;
    QTest::newRow("Quique") << "Quique" << 13 << 7;
    QTest::newRow("Manolo") << "Manolo" << 1 << 1;
    QTest::newRow("Pili") << "Pili" << 12 << 10;
    QTest::newRow("María del Carmen") << QString::fromUtf8("María del Carmen") << 16 << 7;
    QTest::newRow("Francisco Javier") << "Francisco Javier" << 3 << 12;
}

void TstSantoral::fiestasConocidas() {
    QFETCH(QString, nombre);
    QFETCH(int, dia);
    QFETCH(int, mes);
    const Santoral tabla = Santoral::Leer(RutaTablaDelProducto());
    const auto s = tabla.Buscar(nombre);
    // Prints the name on a miss before s is dereferenced below.
    QVERIFY2(s, qPrintable(nombre));
    QCOMPARE(s->dia.dia, dia);
    QCOMPARE(s->dia.mes, mes);
}

// The rows set out the matching rules for Buscar. Matching ignores case and accents in both
// directions, and ñ matches n. Outer blanks and hyphens separate words. The longest run of listed
// words from the start wins ("María José García" gives María José, "María Luisa" falls back to
// María). Only the first word can start a match, and whole words only, so "Josefina" finds
// nothing.
void TstSantoral::nombres_data() {
    QTest::addColumn<QString>("contacto");
    QTest::addColumn<QString>("hallado"); // the table's spelling; empty when none
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("mes");
    QTest::newRow("exacto") << QString::fromUtf8("José") << QString::fromUtf8("José") << 19 << 3;
    QTest::newRow("mayúsculas") << QString::fromUtf8("JOSÉ PÉREZ") << QString::fromUtf8("José") << 19 << 3;
    QTest::newRow("sin tilde") << "jose luis" << QString::fromUtf8("José") << 19 << 3;
    QTest::newRow("tilde de más") << QString::fromUtf8("Júan") << "Juan" << 24 << 6;
    QTest::newRow("ñ escrita n") << "Inaki Goikoetxea" << QString::fromUtf8("Iñaki") << 31 << 7;
    QTest::newRow("blancos y guion") << QString::fromUtf8("  maría-josé  ruiz ")
                                     << QString::fromUtf8("María José") << 19 << 3;
    QTest::newRow("compuesto listado")
        << QString::fromUtf8("María José García") << QString::fromUtf8("María José") << 19 << 3;
    QTest::newRow("compuesto no listado")
        << QString::fromUtf8("María Luisa Gómez") << QString::fromUtf8("María") << 15 << 8;
    QTest::newRow("cuatro palabras") << QString::fromUtf8("maria de los angeles")
                                     << QString::fromUtf8("María de los Ángeles") << 2 << 8;
    QTest::newRow("primera palabra manda") << QString::fromUtf8("García José") << QString() << 0 << 0;
    QTest::newRow("desconocido") << "Xiomara" << QString() << 0 << 0;
    QTest::newRow("prefijo no basta") << "Josefina" << QString() << 0 << 0;
    QTest::newRow("vacío") << "" << QString() << 0 << 0;
}

void TstSantoral::nombres() {
    QFETCH(QString, contacto);
    QFETCH(QString, hallado);
    QFETCH(int, dia);
    QFETCH(int, mes);
    // The small table has a comment, a blank line, padded fields and a CRLF ending. An empty error
    // list shows that all of these are accepted.
    const Santoral tabla = Santoral::DeTexto(QString::fromUtf8(kTablaPequenha));
    QVERIFY(tabla.errores().isEmpty());
    const auto s = tabla.Buscar(contacto);
    if (hallado.isEmpty()) {
        QVERIFY(!s);
        return;
    }
    QVERIFY(s);
    QCOMPARE(s->nombre, hallado);
    // The parentheses keep the comma inside DiaMes{...} from splitting the macro's arguments.
    QCOMPARE(s->dia, (DiaMes{dia, mes}));
}

// Each row breaks one rule: missing date, extra field, month out of range, day beyond the month's
// length, day 0, non-numeric day, empty name, or a name repeated case-insensitively with another
// day.
void TstSantoral::lineasMalas_data() {
    QTest::addColumn<QString>("linea");
    QTest::newRow("sin fecha") << "Ana";
    QTest::newRow("un campo de más") << "Ana;26;07;x";
    QTest::newRow("mes 13") << "Ana;26;13";
    QTest::newRow("31 de abril") << "Ana;31;04";
    QTest::newRow("30 de febrero") << "Ana;30;02";
    QTest::newRow("día 0") << "Ana;00;07";
    QTest::newRow("letras") << "Ana;dd;07";
    QTest::newRow("sin nombre") << ";26;07";
    QTest::newRow("otro día para el mismo nombre") << QString::fromUtf8("ANA;27;07");
}

void TstSantoral::lineasMalas() {
    QFETCH(QString, linea);
    // The bad line sits between two good ones, so its error must carry the 1-based number 2.
    const Santoral tabla =
        Santoral::DeTexto(QStringLiteral("Ana;26;07\n") + linea + QStringLiteral("\nLuis;21;06\n"));
    QCOMPARE(tabla.errores().size(), 1);
    QVERIFY(tabla.errores().first().startsWith(QString::fromUtf8("línea 2:")));
    // A bad line spoils nothing around it: the first spelling of a name keeps its day.
    QCOMPARE(tabla.Buscar("Ana")->dia, (DiaMes{26, 7}));
    // Luis comes after the bad line, so parsing goes on past an error.
    QCOMPARE(tabla.Buscar("Luis")->dia, (DiaMes{21, 6}));
}

void TstSantoral::archivoAusente() {
    // A missing file is not fatal; the table is simply empty.
    const Santoral tabla = Santoral::Leer(QStringLiteral("/no/existe/Santoral.txt"));
    QVERIFY(tabla.vacio());
    QVERIFY(!tabla.Buscar(QString::fromUtf8("José")));
}

void TstSantoral::textos() {
    // Both an accented name and a name with a space parse. The day 29 February is accepted without
    // a year.
    const Santoral tabla = Santoral::DeTexto(QStringLiteral("29 Feb;29;02\nJos\u00e9;19;03\n"));
    QVERIFY(tabla.errores().isEmpty()); // a saint's day has no year: 29 February is a day
    // The day is zero-padded and the month is written as its Spanish name.
    QCOMPARE(TextoSanto(DiaMes{5, 8}), QStringLiteral("05 - Agosto"));
    // The lowercase, unaccented lookup still finds the entry, and the suggestion shows the table's
    // own spelling in parentheses.
    QCOMPARE(TextoSugerencia(*tabla.Buscar("jose")), QString::fromUtf8("19 - Marzo (José)"));
}

QTEST_GUILESS_MAIN(TstSantoral)
#include "tst_santoral.moc"
