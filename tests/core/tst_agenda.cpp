/*
 * Qt Test checks for loading and saving the agenda file and for ordering names. The tests expect
 * row 0 of an agenda to be an empty Contacto and total() to count the rows after it. Load tests
 * write INI text, built with agendaCon or as raw bytes, into a temporary folder. They compare
 * CargarAgenda and LeerArchivoAgenda with per-key readings through LeerPerfil, ProfileFile and
 * DocumentoPerfil. Save tests compare the bytes written by GuardarAgenda, ReescribirAgenda and
 * EscribirFilasAgenda with expected text or with a file written key by key. The ordering tests
 * hold OrdenarPorNombre, PermutacionPorNombre, ClaveRapida and OrdenarLineas to the OrdenNombres
 * collator.
 */
#include "CarpetaPrueba.h"
#include "core/Agenda.h"
#include "core/OrdenNombres.h"
#include "core/Perfil.h"
#include "core/ProfileFile.h"

#include <QtTest>

#include <algorithm>

namespace {

// Builds an agenda with the given [Datos] lines and `filas` rows in each of the four sections,
// passed through TextoWindows like the expected texts elsewhere. Dates have the usual form only
// for rows 1 to 9: row 3 gives 03/01/1980, while row 12 would give 012/01/1980.
QByteArray agendaCon(const QString& datos, int filas) {
    QString texto = "[Datos]\n" + datos + "\n[Nombres]\n";
    for (int i = 1; i <= filas; ++i) texto += QStringLiteral("N%1=Nombre %1\n").arg(i);
    texto += "[FNac]\n";
    for (int i = 1; i <= filas; ++i) texto += QStringLiteral("FN%1=0%1/01/1980\n").arg(i);
    texto += "[FOno]\n";
    for (int i = 1; i <= filas; ++i) texto += QStringLiteral("FO%1=------\n").arg(i);
    texto += "[Email]\n";
    for (int i = 1; i <= filas; ++i) texto += QStringLiteral("E%1=Ninguno\n").arg(i);
    return TextoWindows(texto);
}

// A row with the given name, a fixed birth date, no saint's day ("------") and "Ninguno" as
// e-mail.
Contacto contacto(const QString& nombre) { return {nombre, "05/03/1980", "------", "Ninguno"}; }

} // namespace

class TstAgenda : public QObject {
    Q_OBJECT

private slots:
    void cargaHastaTotal_data();
    void cargaHastaTotal();
    void guardarDejaFilasSobrantes();
    void guardarEscribeElFormatoDeSiempre();
    void valoresNingunoSeConservan();
    void valorLargoSeCorta();
    void reescribirNoDejaClavesViejas();
    void escribirFilasConservaPredeterminado();
    void guardadoFallidoSeInforma();
    void cargaYGuardadoComoClaveAClave_data();
    void cargaYGuardadoComoClaveAClave();
    void textosCompartidosNoSeMezclan();
    void filaPredeterminada();
    void filaPredeterminadaComoEnMayusculas_data();
    void filaPredeterminadaComoEnMayusculas();
    void ordenPorNombre_data();
    void ordenPorNombre();
    void ordenEsPermutacion();
    void claveRapidaOrdenaComoElCotejo();
    void lineasOrdenadasComoElCotejo_data();
    void lineasOrdenadasComoElCotejo();
};

void TstAgenda::cargaHastaTotal_data() {
    QTest::addColumn<QString>("datos");
    QTest::addColumn<int>("filasEnArchivo");
    QTest::addColumn<int>("cargadas");
    // Rows past Total are ignored: Total=3 with five rows in the file loads three.
    QTest::newRow("Total 3 con 5 filas") << "Total=3" << 5 << 3;
    QTest::newRow("Total 0 con filas") << "Total=0" << 4 << 0;
    QTest::newRow("sin Total") << "Predeterminado=Ninguno" << 0 << 0;
    // Hand-edited counts: the rows really held are counted, so no later save writes over them.
    QTest::newRow("Total no numérico") << "Total=tres" << 4 << 4;
    QTest::newRow("Total negativo") << "Total=-2" << 2 << 2;
    QTest::newRow("Total por encima del límite") << "Total=40000" << 3 << 3;
    // A Total above the rows held wins: six rows load, and rows 3 to 6 come back with empty names,
    // as the loop below checks.
    QTest::newRow("Total mayor que las filas") << "Total=6" << 2 << 6;
}

void TstAgenda::cargaHastaTotal() {
    QFETCH(QString, datos);
    QFETCH(int, filasEnArchivo);
    QFETCH(int, cargadas);
    CarpetaPrueba carpeta;
    carpeta.escribir("OrlAge.INI", agendaCon(datos, filasEnArchivo));
    EstadoAgenda estado;
    CargarAgenda(estado, carpeta.ruta("OrlAge.INI"), kBufferOrlenta);
    QCOMPARE(estado.total(), cargadas);
    // Row 0 stays empty whatever the file holds.
    QVERIFY(estado.fila(0) == Contacto{});
    for (int i = 1; i <= cargadas; ++i) {
        const bool enArchivo = i <= filasEnArchivo;
        QCOMPARE(estado.fila(i).nombre, enArchivo ? QStringLiteral("Nombre %1").arg(i) : QString());
    }
}

void TstAgenda::guardarDejaFilasSobrantes() {
    CarpetaPrueba carpeta;
    // The file holds five rows but Total says three, so only three are loaded and saved.
    carpeta.escribir("OrlAge.INI", agendaCon("Total=3", 5));
    EstadoAgenda estado;
    CargarAgenda(estado, carpeta.ruta("OrlAge.INI"), kBufferOrlenta);
    estado.fila(1).nombre = "Cambiado";
    QVERIFY(GuardarAgenda(estado, carpeta.ruta("OrlAge.INI"), kBufferOrlenta));
    QCOMPARE(LeerPerfil("Nombres", "N1", "", carpeta.ruta("OrlAge.INI"), kBufferOrlenta), QStringLiteral("Cambiado"));
    // Row 5, beyond Total, is left as the file had it; GuardarAgenda writes only the loaded rows
    // over it.
    QCOMPARE(LeerPerfil("Nombres", "N5", "", carpeta.ruta("OrlAge.INI"), kBufferOrlenta), QStringLiteral("Nombre 5"));
    QCOMPARE(LeerPerfil("Datos", "Total", "", carpeta.ruta("OrlAge.INI"), kBufferOrlenta), QStringLiteral("3"));
}

void TstAgenda::guardarEscribeElFormatoDeSiempre() {
    CarpetaPrueba carpeta;
    EstadoAgenda estado;
    estado.filas.push_back({"Ana", "01/02/1970", "10 - Mayo", "ana@example.org"});
    estado.filas.push_back({QString::fromUtf8("Iñigo"), "05/03/1980", "------", "Ninguno"});
    estado.predeterminado = QString::fromUtf8("Iñigo");
    QVERIFY(GuardarAgenda(estado, carpeta.ruta("OrlAge.INI"), kBufferOrlenta));
    // The exact bytes: [Datos] with Total then Predeterminado, followed by Nombres, FNac, FOno and
    // Email, each numbered from 1.
    QCOMPARE(carpeta.leer("OrlAge.INI"),
             TextoWindows(QString::fromUtf8("[Datos]\nTotal=2\nPredeterminado=Iñigo\n"
                                            "[Nombres]\nN1=Ana\nN2=Iñigo\n"
                                            "[FNac]\nFN1=01/02/1970\nFN2=05/03/1980\n"
                                            "[FOno]\nFO1=10 - Mayo\nFO2=------\n"
                                            "[Email]\nE1=ana@example.org\nE2=Ninguno\n")));
}

void TstAgenda::valoresNingunoSeConservan() {
    CarpetaPrueba carpeta;
    EstadoAgenda estado;
    // A lower-case "ninguno" must come back exactly as written, not as kNinguno.
    estado.filas.push_back({"Luis", "07/11/1975", "------", "ninguno"});
    QVERIFY(GuardarAgenda(estado, carpeta.ruta("OrlAge.INI"), kBufferOrlenta));
    EstadoAgenda leido;
    CargarAgenda(leido, carpeta.ruta("OrlAge.INI"), kBufferOrlenta);
    QCOMPARE(leido.filas, estado.filas);
}

void TstAgenda::valorLargoSeCorta() {
    CarpetaPrueba carpeta;
    const QString treinta(30, QLatin1Char('n'));
    const QString largo(250, QLatin1Char('e'));
    // The file has no [FNac] or [FOno] section, and its e-mail is longer than kBufferOrlenta
    // allows.
    carpeta.escribir("OrlAge.INI", TextoWindows("[Datos]\nTotal=1\n[Nombres]\nN1=" + treinta + "\n[Email]\nE1=" +
                                                largo + "\n"));
    EstadoAgenda estado;
    CargarAgenda(estado, carpeta.ruta("OrlAge.INI"), kBufferOrlenta);
    QCOMPARE(estado.fila(1).nombre, treinta);
    // With kBufferOrlenta, a 250-character value loads as its first 199 characters, while a
    // 30-character name is kept whole.
    QCOMPARE(estado.fila(1).email, largo.left(199));
    QCOMPARE(estado.fila(1).fechaNac, QString()); // a missing key loads as empty text
}

void TstAgenda::reescribirNoDejaClavesViejas() {
    CarpetaPrueba carpeta;
    carpeta.escribir("OrlAge.INI", agendaCon("Total=5\nPredeterminado=Nombre 4", 5));
    EstadoAgenda estado;
    CargarAgenda(estado, carpeta.ruta("OrlAge.INI"), kBufferOrlenta);
    // resize(4) keeps row 0 and rows 1 to 3, so the rewritten Total is 3 and the old row 4 and 5
    // keys must disappear.
    estado.filas.resize(4);
    estado.predeterminado = kNinguno;
    QVERIFY(ReescribirAgenda(estado, carpeta.ruta("OrlAge.INI"), kBufferOrlenta));
    const QByteArray bytes = carpeta.leer("OrlAge.INI");
    // ReescribirAgenda writes the whole file anew, unlike GuardarAgenda, which left row 5 in place
    // above.
    QVERIFY(bytes.startsWith("[Datos]\r\nTotal=3\r\nPredeterminado=Ninguno\r\n[Nombres]\r\nN1=Nombre 1\r\n"));
    QVERIFY(!bytes.contains("N4="));
    QVERIFY(!bytes.contains("E5="));
}

void TstAgenda::escribirFilasConservaPredeterminado() {
    CarpetaPrueba carpeta;
    carpeta.escribir("OrlAge.INI", agendaCon("Total=1\nPredeterminado=Nombre 1\nOtra=igual", 1));
    // The vector given to EscribirFilasAgenda starts with row 0, so it carries two real rows.
    std::vector<Contacto> filas{Contacto{}, contacto("Ana"), contacto("Nombre 1")};
    QVERIFY(EscribirFilasAgenda(filas, carpeta.ruta("OrlAge.INI"), kBufferComplementos));
    const QString ruta = carpeta.ruta("OrlAge.INI");
    // Total and the rows are rewritten, while Predeterminado and any other [Datos] key keep the
    // file's values.
    QCOMPARE(LeerPerfil("Datos", "Total", "", ruta, 100), QStringLiteral("2"));
    QCOMPARE(LeerPerfil("Datos", "Predeterminado", "", ruta, 100), QStringLiteral("Nombre 1"));
    QCOMPARE(LeerPerfil("Datos", "Otra", "", ruta, 100), QStringLiteral("igual"));
    QCOMPARE(LeerPerfil("Nombres", "N2", "", ruta, 100), QStringLiteral("Nombre 1"));
}

void TstAgenda::guardadoFallidoSeInforma() {
    CarpetaPrueba carpeta;
    EstadoAgenda estado;
    estado.filas.push_back(contacto("Ana"));
    // The folder "falta" is never created, so the write must fail and report a reason.
    const auto r = GuardarAgenda(estado, carpeta.ruta("falta/OrlAge.INI"), kBufferOrlenta);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
}

// Each case is a file, or none, with the buffer size to read it with; the test method holds bulk
// loading and saving to the key-by-key routines.
void TstAgenda::cargaYGuardadoComoClaveAClave_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<int>("buffer");
    // 230 bytes is longer than the buffer, so readers must cut it the same way.
    const QByteArray largo(230, 'L');
    QTest::newRow("corriente") << agendaCon("Total=3\nPredeterminado=Nombre 2", 3) << kBufferOrlenta;
    // An empty array stands for no file at all: nothing is written.
    QTest::newRow("sin archivo") << QByteArray() << kBufferOrlenta;
    QTest::newRow("Total no numérico cuenta las filas") << agendaCon("Total=tres", 4) << kBufferComplementos;
    // Odd keys: lower and upper case section names, spaces around keys and values, quotes, a
    // repeated key, N01, a key without "=", a second [Nombres] section, a high byte and no line
    // end at the end.
    QTest::newRow("claves raras")
        << QByteArray("; cabecera\r\n[datos]\r\n total = 2 \r\n; nota\r\n\r\n[NOMBRES]\r\nn2=\"Dos\"\r\nN1= 'Uno' \r\n"
                      "N1=repetida\r\nN01=cero\r\nN3=sobrante\r\n[FNac]\nFN1=01/01/2001\nFN2\n[Nombres]\r\nN2=otra\r\n"
                      "[Email]\r\nE2=\x80uro@example.org\r\nE1=" + largo + "\r\n[FOno]\r\nFO1=01 - Enero")
        << kBufferComplementos;
    // Sections out of their usual order, [Email] missing and an extra [Datos] key.
    QTest::newRow("secciones en otro orden y sin Email")
        << QByteArray("[FOno]\r\nFO1=02 - Mayo\r\n[Nombres]\r\nN1=Ana\r\n[Datos]\r\nTotal=1\r\nOtra=x\r\n") << kBufferOrlenta;
    // Bytes before the first section, an empty value, section-like text inside a value, an
    // indented header, a repeated [FNac] and a last header with no line end.
    QTest::newRow("bytes altos, valores vacíos, corchetes y cabecera sin salto al final")
        << QByteArray("\xEF\xBB\xBF[Datos]\r\nTotal=3\r\n[Nombres]\r\nN1=\r\nN2=\x80\x8D\x9F [FNac]\r\n"
                      "N3=\x81\r\n  [FOno]\r\nFO1=------\r\nFO2=------\r\n[FNac]\r\nFN3=01/01/2001\r\n[Email]")
        << kBufferOrlenta;
    {
        // Many rows of a few values that repeat, some alike in their first and last bytes, and
        // names that do not repeat: the reader shares equal values and must never mix up others.
        QByteArray texto = "[Datos]\r\nTotal=1500\r\n";
        // "01 - Enera" and "------ " differ from common values only in one byte, at the end.
        const char* const santos[] = {"01 - Enero", "------", "02 - Enero", "01 - Enera", "------ "};
        const char* const correos[] = {"Ninguno", "ana.perez.garcia@correo.es", "ana.perez.gorcia@correo.es",
                                       "Ninguno", "\x80uro@x.es"};
        for (const auto& [seccion, prefijo] : {std::pair{"Nombres", "N"}, std::pair{"FNac", "FN"},
                                               std::pair{"FOno", "FO"}, std::pair{"Email", "E"}}) {
            texto += QByteArray("[") + seccion + "]\r\n";
            for (int i = 1; i <= 1500; ++i) {
                QByteArray valor;
                // Only the plain "N" prefix has a zero second byte, so names are unique: "Nombre
                // 1", "Nombre 2" and so on.
                if (prefijo[0] == 'N' && prefijo[1] == 0) valor = "Nombre " + QByteArray::number(i);
                else if (prefijo[1] == 'N' && i % 7 == 0) valor = i % 2 ? "01/01/1850" : "1/1/1980"; // other forms
                else if (prefijo[1] == 'N') valor = QByteArray::number(10 + i % 17) + "/0" + QByteArray::number(1 + i % 9) + "/1980";
                else if (prefijo[1] == 'O') valor = santos[i % 5];
                else valor = correos[(i * 7) % 5];
                texto += prefijo + QByteArray::number(i) + "=" + valor + "\r\n";
            }
        }
        QTest::newRow("valores repetidos en muchas filas") << texto << kBufferOrlenta;
    }
    {
        // Birth dates and saint's days of the usual forms are texts kept once for the process;
        // every text next to those forms, and the edges of the kept ranges, must read as the
        // key-by-key reading reads them.
        const char* const fechas[] = {"01/01/1900", "31/12/2099", "31/12/1899", "01/01/2100", "00/01/2000", "32/01/2000",
                                      "01/00/2000", "01/13/2000", "1/01/2000",  "01-01-2000", " 29/02/2000 ", "29/02/2001",
                                      "31/04/1980", "0a/01/2000", "01/01/20000", "15/06/1975", "\"15/06/1975\"", ""};
        const char* const santos[] = {"01 - Enero",  "31 - Diciembre", "00 - Enero",      "32 - Enero",    "01 - enero",
                                      "01 - Enerox", "1 - Enero",      "01 -  Enero",     "01 - Septiembre", "09 - Mayo",
                                      "------",      "-----",          "------ ",         "01 - Ener",     "15 - Junio",
                                      "15 - Julio",  "01 - \x80nero", "29 - Febrero"};
        const char* const correos[] = {"Ninguno", "ninguno", " Ninguno ", "NINGUNO", "Ninguno.", "\"Ninguno\""};
        // Both tables have 18 entries, so 54 rows use each date and saint's day three times; the
        // six e-mails appear nine times each.
        QByteArray texto = "[Datos]\r\nTotal=54\r\n";
        for (const auto& [seccion, prefijo] : {std::pair{"Nombres", "N"}, std::pair{"FNac", "FN"},
                                               std::pair{"FOno", "FO"}, std::pair{"Email", "E"}}) {
            texto += QByteArray("[") + seccion + "]\r\n";
            for (int i = 1; i <= 54; ++i) {
                // Row i takes entry i % size, so row 18 takes entry 0 and row 1 takes entry 1.
                const QByteArray valor = prefijo == QByteArrayView("N")    ? "Nombre " + QByteArray::number(i)
                                         : prefijo == QByteArrayView("FN") ? QByteArray(fechas[i % std::size(fechas)])
                                         : prefijo == QByteArrayView("FO") ? QByteArray(santos[i % std::size(santos)])
                                                                           : QByteArray(correos[i % std::size(correos)]);
                texto += prefijo + QByteArray::number(i) + "=" + valor + "\r\n";
            }
        }
        QTest::newRow("fechas, santos y Ninguno de la forma de siempre y de otras") << texto << kBufferOrlenta;
    }
    {
        // The file is read in pieces of 64 KiB: a line cut by a piece's end, wherever the cut
        // falls in it (before a key, inside it, around "=", between CR and LF), reads whole.
        // A comment line first moves the cut to each place; it is long itself.
        QByteArray cuerpo = "[Datos]\r\nTotal=3000\r\n";
        for (const auto& [seccion, prefijo] : {std::pair{"Nombres", "N"}, std::pair{"FNac", "FN"},
                                               std::pair{"FOno", "FO"}, std::pair{"Email", "E"}}) {
            cuerpo += QByteArray("[") + seccion + "]\r\n";
            for (int i = 1; i <= 3000; ++i) cuerpo += prefijo + QByteArray::number(i) + "=v" + QByteArray::number(i) + "\r\n";
        }
        // The +2 steps over the CR LF, so `linea` is where "FN1=" begins.
        const qsizetype linea = cuerpo.indexOf("\r\nFN1=") + 2; // a line some way past the first 64 KiB
        // "FN1" is three bytes, so linea + 3 is the "="; cr is the CR that ends that line.
        const qsizetype igual = linea + 3, cr = cuerpo.indexOf('\r', linea);
        const std::pair<const char*, qsizetype> cortes[] = {{"al empezar la línea", linea}, {"dentro de la clave", linea + 1},
                                                            {"antes del igual", igual}, {"tras el igual", igual + 1},
                                                            {"entre CR y LF", cr + 1}};
        for (const auto& [donde, posicion] : cortes) {
            // The prefix "; " + padding + CR LF is relleno + 4 bytes long, chosen so that relleno
            // + 4 + posicion is a multiple of 65536. For posicion 70000, (70004 % 65536) is 4468,
            // relleno is 61068, and 61072 + 70000 = 131072, exactly two pieces.
            const qsizetype relleno = (2 * 65536 - (posicion + 4) % 65536) % 65536; // "; " + relleno + CRLF
            QTest::newRow(qPrintable(QStringLiteral("corte de 64 KiB %1").arg(QString::fromUtf8(donde))))
                << "; " + QByteArray(relleno, 'x') + "\r\n" + cuerpo << kBufferOrlenta;
        }
    }
    // The 230-byte name read with Orlenta's buffer.
    QTest::newRow("valor largo en Orlenta") << QByteArray("[Datos]\r\nTotal=1\r\n[Nombres]\r\nN1=" + largo + "\r\n")
                                            << kBufferOrlenta;
}

void TstAgenda::cargaYGuardadoComoClaveAClave() {
    QFETCH(QByteArray, archivo);
    QFETCH(int, buffer);
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("OrlAge.INI");
    // With no data, no file exists, and the readers must handle its absence.
    if (!archivo.isEmpty()) carpeta.escribir("OrlAge.INI", archivo);

    // Loading: as LeerPerfil gives each key.
    const LecturaAgenda lectura = LeerArchivoAgenda(ruta, buffer);
    const ProfileFile perfil = ProfileFile::load(ruta);
    // The expected count comes from the Total text and a test of whether row i's name key exists,
    // the rule seen in cargaHastaTotal.
    const int total = TotalDeTexto(LeerPerfil("Datos", "Total", "0", ruta, buffer), [&](int i) {
        return perfil.value("Nombres", "N" + QByteArray::number(i)).has_value();
    });
    QCOMPARE(int(lectura.filas.size()) - 1, total);
    // `existe` is true exactly when a file was written.
    QCOMPARE(lectura.existe, !archivo.isEmpty());
    // With no Predeterminado key, the bulk read must give the same default, kNinguno, as
    // LeerPerfil.
    QCOMPARE(lectura.predeterminado, LeerPerfil("Datos", "Predeterminado", kNinguno, ruta, buffer));
    {
        // Read again over the rows of another table (Orlenta's reload), some of whose strings are
        // shared between rows and some equal to the new values: the same result, and the other
        // table's strings untouched.
        LecturaAgenda encima;
        const QString compartida = QStringLiteral("01/01/2001");
        // 41 rows, all sharing one date string; odd rows hold kSinOnomastica.
        for (int i = 0; i <= 40; ++i)
            encima.filas.push_back({QStringLiteral("Nombre %1").arg(i), compartida, i % 2 ? kSinOnomastica : QString(),
                                    QStringLiteral("Ninguno")});
        // The copy is taken before the reread, to check afterwards that the reread left the shared
        // strings alone.
        const std::vector<Contacto> copia = encima.filas;
        LeerArchivoAgenda(ruta, buffer, encima);
        QCOMPARE(encima.filas, lectura.filas);
        QCOMPARE(encima.predeterminado, lectura.predeterminado);
        QCOMPARE(compartida, QStringLiteral("01/01/2001"));
        // Row 7 of the copy still holds the date it had before encima was read over.
        QCOMPARE(copia[7].fechaNac, QStringLiteral("01/01/2001"));
    }
    // Every loaded field must equal what a single-key reading of that key returns.
    const DocumentoPerfil clave(ruta, buffer); // one key at a time, as LeerPerfil reads each
    for (int i = 1; i <= total; ++i) {
        const Contacto& c = lectura.filas[std::size_t(i)];
        const QString n = QString::number(i);
        QCOMPARE(c.nombre, clave.leer("Nombres", "N" + n, ""));
        QCOMPARE(c.fechaNac, clave.leer("FNac", "FN" + n, ""));
        QCOMPARE(c.onomastica, clave.leer("FOno", "FO" + n, ""));
        QCOMPARE(c.email, clave.leer("Email", "E" + n, ""));
    }

    // Saving: as one key after the other, with a row more, a line break, a character the code
    // page lacks and a value longer than the buffer.
    EstadoAgenda estado;
    estado.filas = lectura.filas;
    // A row more, with a line break in the name, characters outside the code page, a 300-character
    // saint's day longer than the buffer and kNinguno as e-mail.
    estado.filas.push_back({QString::fromUtf8("Zoë ✓ €\r\nX"), "05/03/1980", QString(300, QLatin1Char('o')), kNinguno});
    estado.predeterminado = QString::fromUtf8("Zoë");
    // Puts the original file back (or removes it when there was none), then writes Total,
    // optionally Predeterminado, and every column key by key through DocumentoPerfil before
    // saving. The result is the reference file.
    const auto claveAClave = [&](const QString& destino, bool conPredeterminado) {
        if (!archivo.isEmpty()) carpeta.escribir(QFileInfo(destino).fileName(), archivo);
        else QFile::remove(destino);
        DocumentoPerfil doc(destino, buffer);
        doc.escribir("Datos", "Total", QString::number(estado.total()));
        if (conPredeterminado) doc.escribir("Datos", "Predeterminado", estado.predeterminado);
        // Each column as "section|prefix" with the Contacto member it takes its values from.
        const std::pair<const char*, QString Contacto::*> columnas[] = {
            {"Nombres|N", &Contacto::nombre}, {"FNac|FN", &Contacto::fechaNac},
            {"FOno|FO", &Contacto::onomastica}, {"Email|E", &Contacto::email}};
        for (const auto& [nombre, campo] : columnas) {
            const QStringList partes = QString::fromLatin1(nombre).split('|');
            for (int i = 1; i <= estado.total(); ++i)
                doc.escribir(partes[0], partes[1] + QString::number(i), estado.fila(i).*campo);
        }
        QVERIFY(doc.guardar());
    };
    claveAClave(carpeta.ruta("referencia.INI"), true);
    QVERIFY(GuardarAgenda(estado, ruta, buffer));
    // GuardarAgenda must give the same bytes as the key-by-key writing with Predeterminado.
    QCOMPARE(carpeta.leer("OrlAge.INI"), carpeta.leer("referencia.INI"));

    // The original file is restored so that EscribirFilasAgenda starts from the same bytes as the
    // reference.
    if (!archivo.isEmpty()) carpeta.escribir("OrlAge.INI", archivo);
    else QFile::remove(ruta);
    // The reference leaves out Predeterminado, which EscribirFilasAgenda keeps as the file has it.
    claveAClave(carpeta.ruta("referencia.INI"), false);
    QVERIFY(EscribirFilasAgenda(estado.filas, ruta, buffer));
    QCOMPARE(carpeta.leer("OrlAge.INI"), carpeta.leer("referencia.INI"));
}

// Equal dates, saint's days and "Ninguno" of different rows and of different loads share their
// text: changing one row's, or loading another file, leaves every other row as it was.
void TstAgenda::textosCompartidosNoSeMezclan() {
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("OrlAge.INI");
    const QByteArray archivo = TextoWindows(
        "[Datos]\nTotal=3\n[Nombres]\nN1=Ana\nN2=Eva\nN3=Luz\n[FNac]\nFN1=05/03/1980\nFN2=05/03/1980\nFN3=05/03/1980\n"
        "[FOno]\nFO1=26 - Julio\nFO2=26 - Julio\nFO3=------\n[Email]\nE1=Ninguno\nE2=Ninguno\nE3=Ninguno\n");
    carpeta.escribir("OrlAge.INI", archivo);
    LecturaAgenda primera = LeerArchivoAgenda(ruta, kBufferOrlenta);
    // The copy shares its strings with primera until one of them is changed.
    const LecturaAgenda copia = primera;
    // Changing one character of row 1's date, saint's day and e-mail must not touch row 2, whose
    // equal texts were shared with it.
    primera.filas[1].fechaNac[1] = QLatin1Char('6');
    primera.filas[1].onomastica.replace(0, 2, QStringLiteral("27"));
    primera.filas[1].email.append(QLatin1Char('!'));
    // Row 3's "------" is changed in place; the constant kSinOnomastica must still read "------"
    // afterwards.
    primera.filas[3].onomastica[0] = QLatin1Char('+');
    QCOMPARE(primera.filas[1], Contacto({"Ana", "06/03/1980", "27 - Julio", "Ninguno!"}));
    QCOMPARE(primera.filas[2], Contacto({"Eva", "05/03/1980", "26 - Julio", "Ninguno"}));
    QCOMPARE(primera.filas[3].onomastica, QStringLiteral("+-----"));
    QCOMPARE(kSinOnomastica, QStringLiteral("------"));
    QCOMPARE(kNinguno, QStringLiteral("Ninguno"));
    QCOMPARE(copia.filas[1], Contacto({"Ana", "05/03/1980", "26 - Julio", "Ninguno"}));

    // Another file whose texts differ, read over the changed rows and beside the copy.
    carpeta.escribir("OrlAge.INI", QByteArray(archivo).replace("05/03/1980", "07/03/1980").replace("26 - Julio", "01 - Enero"));
    LeerArchivoAgenda(ruta, kBufferOrlenta, primera);
    QCOMPARE(primera.filas[1], Contacto({"Ana", "07/03/1980", "01 - Enero", "Ninguno"}));
    QCOMPARE(primera.filas[3], Contacto({"Luz", "07/03/1980", "------", "Ninguno"}));
    // The copy taken before the changes still shows the first file's values.
    QCOMPARE(copia.filas[2], Contacto({"Eva", "05/03/1980", "26 - Julio", "Ninguno"}));
    carpeta.escribir("OrlAge.INI", archivo);
    // Reading the first file again gives exactly the untouched copy.
    QCOMPARE(LeerArchivoAgenda(ruta, kBufferOrlenta).filas, copia.filas);
}

void TstAgenda::filaPredeterminadaComoEnMayusculas_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("buscado");
    const auto u = [](const char* texto) { return QString::fromUtf8(texto); };
    QTest::newRow("ascii") << u("Ana López") << u("ana lópez");
    QTest::newRow("eñe y acentos") << u("IÑIGO ÁLVAREZ") << u("iñigo álvarez");
    // ß in capitals is "SS", so "Strauß" and "STRAUSS" match.
    QTest::newRow("eszett se alarga") << u("Strauß") << u("STRAUSS");
    QTest::newRow("eszett contra s") << u("Straus") << u("straß");
    QTest::newRow("ÿ sale de Latin-1") << u("Ÿves") << u("ÿves");
    QTest::newRow("micro") << u("µ") << u("Μ");
    QTest::newRow("griego") << u("Σοφία") << u("ΣΟΦΊΑ");
    QTest::newRow("œ de la página de códigos") << u("Œuvre") << u("œuvre");
    // A prefix is not a match: "Ana" against "Anab" finds nothing.
    QTest::newRow("más corto") << u("Ana") << u("Anab");
    QTest::newRow("división no es letra") << u("a÷b") << u("A÷B");
    QTest::newRow("vacío") << QString() << QString();
}

void TstAgenda::filaPredeterminadaComoEnMayusculas() {
    QFETCH(QString, nombre);
    QFETCH(QString, buscado);
    // The row is found exactly when both names are equal in capitals.
    EstadoAgenda estado;
    // A default EstadoAgenda already holds row 0, so "Otro" is row 1 and `nombre` row 2.
    estado.filas.push_back(contacto("Otro"));
    estado.filas.push_back(contacto(nombre));
    // The first row equal in capitals wins: row 1 if "Otro" matches, row 2 if the name does,
    // otherwise 0.
    const int esperado = estado.fila(1).nombre.toUpper() == buscado.toUpper() ? 1
                         : nombre.toUpper() == buscado.toUpper()             ? 2
                                                                             : 0;
    QCOMPARE(FilaPredeterminada(estado, buscado), esperado);
    // A name always matches itself in capitals, so searching for it finds row 2 unless "Otro"
    // matches first.
    QCOMPARE(FilaPredeterminada(estado, nombre), estado.fila(1).nombre.toUpper() == nombre.toUpper() ? 1 : 2);
}

void TstAgenda::filaPredeterminada() {
    EstadoAgenda estado;
    for (const char* n : {"Ana", "iñigo", "ANA"}) estado.filas.push_back(contacto(QString::fromUtf8(n)));
    // "Ana" in row 1 and "ANA" in row 3 both match; the lower row number is returned.
    QCOMPARE(FilaPredeterminada(estado, "ana"), 1); // the first in capitals
    QCOMPARE(FilaPredeterminada(estado, QString::fromUtf8("IÑIGO")), 2);
    QCOMPARE(FilaPredeterminada(estado, "Ninguno"), 0);
    // A prefix of a name is not a match.
    QCOMPARE(FilaPredeterminada(estado, "An"), 0);
}

void TstAgenda::ordenPorNombre_data() {
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QStringList>("ordenados");
    QTest::newRow("sin distinguir mayúsculas") << QStringList{"Pedro", "ana", "Zoe", "Bea"}
                                               << QStringList{"ana", "Bea", "Pedro", "Zoe"};
    QTest::newRow("acentos con su letra") << QStringList{QString::fromUtf8("Óscar"), "Pablo", QString::fromUtf8("Ángel"), "Beatriz"}
                                          << QStringList{QString::fromUtf8("Ángel"), "Beatriz", QString::fromUtf8("Óscar"), "Pablo"};
    QTest::newRow("eñe tras la ene") << QStringList{QString::fromUtf8("Ñoño"), "Nuria", "Olga"}
                                     << QStringList{"Nuria", QString::fromUtf8("Ñoño"), "Olga"};
    // Names equal except in case keep the order they came in.
    QTest::newRow("iguales salvo mayúsculas guardan su orden") << QStringList{"Zoe", "ANA", "ana", "Ana"}
                                                               << QStringList{"ANA", "ana", "Ana", "Zoe"};
    // A shorter name comes before any name it begins, and "Lopez" before "López".
    QTest::newRow("largos con el mismo comienzo")
        << QStringList{"Alejandro Ruiz López 2", "Alejandro Ruiz", QString::fromUtf8("Alejandro Ruiz Lopez"),
                       "alejandro ruiz", QString::fromUtf8("Alejandro Ruiz López"), "Alejandro Ruiz L"}
        << QStringList{"Alejandro Ruiz", "alejandro ruiz", "Alejandro Ruiz L", QString::fromUtf8("Alejandro Ruiz Lopez"),
                       QString::fromUtf8("Alejandro Ruiz López"), "Alejandro Ruiz López 2"};
    QTest::newRow("vacía") << QStringList{} << QStringList{};
}

void TstAgenda::ordenPorNombre() {
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, ordenados);
    // Row 0 is left empty and must still be there, empty, after sorting.
    std::vector<Contacto> filas(1);
    for (int i = 0; i < nombres.size(); ++i)
        filas.push_back({nombres[i], QStringLiteral("%1/01/1980").arg(i + 1, 2, 10, QLatin1Char('0')), "------", "x@y"});
    const std::vector<Contacto> antes = filas;
    OrdenarPorNombre(filas);
    QStringList resultado;
    for (std::size_t i = 1; i < filas.size(); ++i) {
        resultado << filas[i].nombre;
        // All four columns move together.
        const auto origen = std::find_if(antes.begin() + 1, antes.end(), [&](const Contacto& c) { return c == filas[i]; });
        QVERIFY(origen != antes.end());
    }
    QCOMPARE(resultado, ordenados);
    QVERIFY(filas[0] == Contacto{});
}

void TstAgenda::ordenEsPermutacion() {
    std::vector<Contacto> filas(1);
    // 7919 has no factor in common with 250, so i*7919 % 250 takes each value 0 to 249 once for i
    // below 250 and again above it: every name appears exactly twice.
    for (int i = 0; i < 500; ++i) filas.push_back(contacto(QStringLiteral("N%1").arg((i * 7919) % 250))); // repeats
    // The result lists row numbers 1 to 500 in name order, leaving out row 0.
    std::vector<int> p = PermutacionPorNombre(filas);
    QCOMPARE(int(p.size()), 500);
    std::vector<int> visto = p;
    std::sort(visto.begin(), visto.end());
    // Sorted, the numbers must be exactly 1 to 500, each once.
    for (int i = 0; i < 500; ++i) QCOMPARE(visto[std::size_t(i)], i + 1);
    OrdenNombres orden;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const QString& a = filas[std::size_t(p[i - 1])].nombre;
        const QString& b = filas[std::size_t(p[i])].nombre;
        QVERIFY(!orden.antes(b, a));
        // The two rows of each name keep their original order.
        if (a == b) QVERIFY(p[i - 1] < p[i]); // equal names keep their row order
    }
}

void TstAgenda::claveRapidaOrdenaComoElCotejo() {
    // Random names over the characters the quick key knows, with many near-ties (case, accents,
    // spaces, prefixes): every pair must compare as the collator compares it.
    const QString letras = QString::fromUtf8("aAbnNñÑoOzZáÁéíóúÚüÜ 09_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$");
    QStringList nombres{"Ana", "ANA", QString::fromUtf8("Ána"), "Ana ", "Ana B", "Analuisa", "Ana Luisa", "An",
                        "Hoy: Ana", "7 ds.: Ana", "Hoy: Ana (15.000 d\u00edas)", "Hoy:Ana", "Hace 2 ds.: Luis",
                        "Hoy: Ana.", "Hoy: (Ana)",
                        "Nuria", QString::fromUtf8("Ñoño"), "Zoe", "10", "9", QString::fromUtf8("Lucía"), "Lucia",
                        QString::fromUtf8("Müller"), QString::fromUtf8("Múller"), "Muller", "O'Brien", "OBrien",
                        "Ana-Luisa", "Ana Luisa", "Hoy: Ana", "Hoy: ana", "2 ds.: Luis", "10 ds.: Luis",
                        QString::fromUtf8("Hoy: Eva (1.000 días)"), QString::fromUtf8("Hoy: Eva (15.000 días)")};
    quint32 semilla = 7;
    for (int i = 0; i < 400; ++i) {
        QString n;
        // Each draw advances the linear congruential state and keeps its upper bits; the length is
        // 1 to 5 characters.
        const int largo = 1 + int((semilla = semilla * 1103515245u + 12345u) >> 16) % 5;
        for (int j = 0; j < largo; ++j) n += letras[int((semilla = semilla * 1103515245u + 12345u) >> 16) % letras.size()];
        nombres << n;
    }
    OrdenNombres cotejo;
    std::string ka, kb;
    for (const QString& a : nombres) {
        ka.clear();
        QVERIFY(ClaveRapida(a, ka));
        for (const QString& b : nombres) {
            kb.clear();
            ClaveRapida(b, kb);
            // The quick keys compare as byte strings and are reduced to -1, 0 or 1, as the
            // collator's result is.
            const int rapida = ka < kb ? -1 : (kb < ka ? 1 : 0);
            const int esperada = qBound(-1, cotejo.comparar(a, b), 1);
            if (rapida != esperada) QFAIL(qPrintable(QStringLiteral("'%1' frente a '%2'").arg(a, b)));
        }
    }
    // The key starts non-empty to show that a refused name appends nothing.
    ka.assign(1, 'x');
    // Characters outside the quick key's set make ClaveRapida return false.
    QVERIFY(!ClaveRapida(QString::fromUtf8("Zoë"), ka));
    QVERIFY(!ClaveRapida(QString::fromUtf8("Çelik"), ka));
    QCOMPARE(ka, std::string("x")); // nothing appended
}

void TstAgenda::lineasOrdenadasComoElCotejo_data() {
    QTest::addColumn<QStringList>("lineas");
    // Lines as the lists show them, with equal lines in other cases that must keep their order.
    const QStringList listas{"Hoy: Pedro", "2 ds.: Luis", "Hoy: ana", "Hoy: Ana", "Hace 3 ds.: Eva", "Hoy: Ana-Luisa",
                             QString::fromUtf8("Hoy: Ángel (1.000 días)"), "Hoy: Angel", "10 ds.: Luis", "Hoy: ANA",
                             "Hoy: O'Brien", QString::fromUtf8("Hoy: Íñigo"), "Hoy: Inigo"};
    QTest::newRow("letras y puntuación") << listas;
    // A character the quick keys do not know sends the whole list through the collator.
    QTest::newRow("otro alfabeto") << (QStringList(listas) << QString::fromUtf8("Hoy: Ζωή") << QString::fromUtf8("Hoy: Zoë"));
    QTest::newRow("vacía") << QStringList{};
}

void TstAgenda::lineasOrdenadasComoElCotejo() {
    QFETCH(QStringList, lineas);
    QStringList esperadas = lineas;
    OrdenNombres cotejo;
    // The expected order is a stable sort by the collator, so OrdenarLineas must also keep equal
    // lines in their input order.
    std::stable_sort(esperadas.begin(), esperadas.end(),
                     [&](const QString& a, const QString& b) { return cotejo.antes(a, b); });
    OrdenarLineas(lineas);
    QCOMPARE(lineas, esperadas);
}

// The tests run with a core application and no GUI.
QTEST_GUILESS_MAIN(TstAgenda)
#include "tst_agenda.moc"
