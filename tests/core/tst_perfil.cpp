/*
 * Checks the profile-file layer against how the Windows profile functions behave. LeerPerfil and
 * EscribirPerfil run on files that each test writes into its own CarpetaPrueba folder, and the
 * bytes left on disk are compared exactly, CRLF line ends included. DocumentoPerfil is checked as
 * a batch that reaches the disk only on guardar. ProfileFile's one-pass paths, toBytesWith for a
 * whole agenda write and readPieces for reading in chunks, are compared with one setValue or value
 * call per key, over files with odd spellings and layouts. Cp1252's block encoders and decoders
 * are compared with converting one character or byte at a time.
 */
#include "CarpetaPrueba.h"
#include "core/Cp1252.h"
#include "core/Perfil.h"
#include "core/ProfileFile.h"

#include <QFile>
#include <unistd.h>
#include <QtTest>

// Profile files as the Windows programs wrote them, and as they must find ours.
class TstPerfil : public QObject {
    Q_OBJECT

private slots:
    void lecturaDeArchivoWindows_data();
    void lecturaDeArchivoWindows();
    void bufferCortaLaLectura_data();
    void bufferCortaLaLectura();
    void escrituraConservaElResto();
    void escrituraDeArchivoNuevo();
    void escrituraDeSeccionNueva();
    void escrituraCortaAlBuffer();
    void todosLosBytesVanYVuelven();
    void lectorVeCambiosDeOtroPrograma();
    void loteEsUnaSolaSustitucion();
    void escrituraFallidaDejaElArchivoEntero();
    void archivoIlegibleNoSeSobrescribe();
    void saltoDeLineaEnValorNoCreaLineas();
    void numeradasComoUnaTrasOtra_data();
    void numeradasComoUnaTrasOtra();
    void prefijosConSignosComoClaveAClave_data();
    void prefijosConSignosComoClaveAClave();
    void numeradasEnOrdenComoClaveAClave_data();
    void numeradasEnOrdenComoClaveAClave();
    void cabecerasDeSeccion_data();
    void cabecerasDeSeccion();
    void codificacionRapidaComoCaracterACaracter();
    void decodificacionRapidaComoByteAByte();
};

// Each row looks up one section and key in the copied Windows file. "(def)" is the default the
// test passes, so rows that expect it check that the line is not read as that key at all. The
// other rows fix the reading rules: blanks around a value go, a matching pair of double or single
// quotes is stripped while blanks inside it stay, unmatched quotes stay, bytes decode as
// Windows-1252, a "#" line is a key while a ";" line is not, and names match whatever their case.
void TstPerfil::lecturaDeArchivoWindows_data() {
    QTest::addColumn<QString>("seccion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("simple") << "Opciones" << "Sonido" << "Si"; // first key wins over the later Sonido=No
    QTest::newRow("blancos alrededor") << "Opciones" << "DiasFaltan" << "No";
    QTest::newRow("comillas dobles") << "Opciones" << "ReproducirCancion" << "Siempre";
    QTest::newRow("comillas simples guardan el interior") << "Opciones" << "Citado" << "  con espacios  ";
    QTest::newRow("comillas que no casan se quedan") << "Opciones" << "Mixto" << "\"abierto'";
    QTest::newRow("cp1252 con eñe") << "Opciones" << "VerFelizCumple" << QString::fromUtf8("Española");
    QTest::newRow("cp1252 con acentos y euro") << "CAviso" << "ASFile"
                                               << QString::fromUtf8("C:\\Música\\Canción ñandú €.mid");
    QTest::newRow("almohadilla no es comentario") << "Opciones" << "# esto no es comentario" << "valor";
    QTest::newRow("mayúsculas en sección y clave") << "OPCIONES" << "sonido" << "Si";
    QTest::newRow("sección repetida se ignora") << "Opciones" << "Ralvik" << "(def)";
    QTest::newRow("línea sin igual no es clave") << "Opciones" << "linea sin igual" << "(def)";
    QTest::newRow("comentario no es clave") << "Opciones" << "; Archivo escrito por Windows" << "(def)";
    QTest::newRow("clave ausente") << "CAviso" << "ADias" << "(def)";
    QTest::newRow("sección ausente") << "Datos" << "Total" << "(def)";
}

void TstPerfil::lecturaDeArchivoWindows() {
    QFETCH(QString, seccion);
    QFETCH(QString, clave);
    QFETCH(QString, esperado);
    CarpetaPrueba carpeta;
    // Copying gives each row an untouched file, read with kBufferOrlenta, whose 199-character
    // limit is well above every expected value here.
    carpeta.copiarDato(QStringLiteral("core/windows.ini"), QStringLiteral("Orlenta.INI"));
    QCOMPARE(LeerPerfil(seccion, clave, QStringLiteral("(def)"), carpeta.ruta("Orlenta.INI"), kBufferOrlenta),
             esperado);
}

// Rows give a value length, a buffer size and the length a read returns. A read keeps one
// character fewer than the buffer: 250 characters come back as 199 with kBufferOrlenta and 99 with
// kBufferComplementos, while 199 and 99 fit whole.
void TstPerfil::bufferCortaLaLectura_data() {
    QTest::addColumn<int>("largo");
    QTest::addColumn<int>("buffer");
    QTest::addColumn<int>("leido");
    QTest::newRow("250 en Orlenta") << 250 << kBufferOrlenta << 199;
    QTest::newRow("250 en Ralvik") << 250 << kBufferComplementos << 99;
    QTest::newRow("199 cabe en Orlenta") << 199 << kBufferOrlenta << 199;
    QTest::newRow("100 en Ralvik") << 100 << kBufferComplementos << 99;
    QTest::newRow("99 cabe en Ralvik") << 99 << kBufferComplementos << 99;
}

void TstPerfil::bufferCortaLaLectura() {
    QFETCH(int, largo);
    QFETCH(int, buffer);
    QFETCH(int, leido);
    CarpetaPrueba carpeta;
    QString valor;
    // Letters cycle a to z, so a cut one place early or late changes the last letter. With 199
    // kept, the value ends at index 198, and 198 mod 26 = 16 gives "q".
    for (int i = 0; i < largo; ++i) valor += QChar(u'a' + i % 26);
    carpeta.escribir("x.ini", TextoWindows("[S]\nK=" + valor + "\n"));
    QCOMPARE(LeerPerfil("S", "K", "", carpeta.ruta("x.ini"), buffer), valor.left(leido));
    // A missing file gives the default, also cut to the buffer.
    QCOMPARE(LeerPerfil("S", "K", valor, carpeta.ruta("no.ini"), buffer), valor.left(leido));
}

void TstPerfil::escrituraConservaElResto() {
    CarpetaPrueba carpeta;
    // The file has a comment before the first section, blanks around an upper-case key, and a
    // comment and a blank line closing a section. It also has a trailing blank line, and all of
    // these must survive the writes.
    carpeta.escribir("x.ini", TextoWindows("; cabecera\n[Uno]\n  CLAVE = viejo  \n; nota\n\n[Dos]\nB=2\n\n"));
    const QString ruta = carpeta.ruta("x.ini");
    // Section and key match whatever their case: "uno"/"clave" replace the CLAVE line, which keeps
    // the file's spelling of the key but loses its surrounding blanks.
    QVERIFY(EscribirPerfil("uno", "clave", "nuevo", ruta, kBufferOrlenta));
    // A key new to an existing section goes right after that section's last key line, ahead of the
    // "; nota" comment and the blank line, not at the end of the section.
    QVERIFY(EscribirPerfil("Uno", "Otra", QString::fromUtf8("añadida"), ruta, kBufferOrlenta));
    // In the same way C=3 lands after B=2 and before the trailing blank line.
    QVERIFY(EscribirPerfil("Dos", "C", "3", ruta, kBufferOrlenta));
    QCOMPARE(carpeta.leer("x.ini"),
             TextoWindows(QString::fromUtf8(
                 "; cabecera\n[Uno]\nCLAVE=nuevo\nOtra=añadida\n; nota\n\n[Dos]\nB=2\nC=3\n\n")));
}

void TstPerfil::escrituraDeArchivoNuevo() {
    CarpetaPrueba carpeta;
    // A missing file is created holding only the section header and the key, each ended by CRLF.
    QVERIFY(EscribirPerfil("Datos", "Total", "0", carpeta.ruta("n.ini"), kBufferOrlenta));
    QCOMPARE(carpeta.leer("n.ini"), QByteArray("[Datos]\r\nTotal=0\r\n"));
}

void TstPerfil::escrituraDeSeccionNueva() {
    CarpetaPrueba carpeta;
    carpeta.escribir("x.ini", QByteArray("[A]\r\nk=1")); // no line end at the end
    QVERIFY(EscribirPerfil("B", "k", "2", carpeta.ruta("x.ini"), kBufferOrlenta));
    // The unterminated last line is first ended with CRLF, so the new header does not run into
    // "k=1".
    QCOMPARE(carpeta.leer("x.ini"), QByteArray("[A]\r\nk=1\r\n[B]\r\nk=2\r\n"));
}

void TstPerfil::escrituraCortaAlBuffer() {
    CarpetaPrueba carpeta;
    // 300 characters, more than either buffer holds.
    const QString largo(300, QLatin1Char('x'));
    QVERIFY(EscribirPerfil("S", "K", largo, carpeta.ruta("x.ini"), kBufferOrlenta));
    // The write keeps 200 bytes with kBufferOrlenta, one more than the 199 a read with the same
    // buffer returns in bufferCortaLaLectura.
    QCOMPARE(carpeta.leer("x.ini"), "[S]\r\nK=" + QByteArray(200, 'x') + "\r\n");
    QVERIFY(EscribirPerfil("S", "K", largo, carpeta.ruta("x.ini"), kBufferComplementos));
    // The second call replaces the value, so the file again holds one key, now 100 bytes long.
    QCOMPARE(carpeta.leer("x.ini"), "[S]\r\nK=" + QByteArray(100, 'x') + "\r\n");
}

void TstPerfil::todosLosBytesVanYVuelven() {
    QByteArray todos;
    // Every byte from space to 0xFF except "=", both quotes, ";" and "[", which carry meaning in
    // profile lines. 0x7F and all of 0x80..0x9F are kept, so every table entry and every undefined
    // byte passes through.
    for (int b = 0x20; b < 256; ++b)
        if (b != '=' && b != '"' && b != '\'' && b != ';' && b != '[') todos.append(char(b));
    // The round trip must give the same bytes back, so even the bytes Windows-1252 leaves
    // undefined must decode to something that encodes back to them.
    const QString texto = Cp1252::decodificar(todos);
    QCOMPARE(Cp1252::codificar(texto), todos);
    // 0x80 and 0x9F map to € and Ÿ through the table. 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which
    // Windows-1252 leaves undefined, decode to the code point of the same number.
    QCOMPARE(Cp1252::decodificar(QByteArray("\x80\x81\x8d\x8f\x90\x9d\x9f")),
             QString::fromUtf8("€\u0081\u008d\u008f\u0090\u009dŸ"));
    CarpetaPrueba carpeta;
    QVERIFY(EscribirPerfil("S", "K", "a" + texto + "z", carpeta.ruta("x.ini"), 1000));
    QCOMPARE(carpeta.leer("x.ini"), "[S]\r\nK=a" + todos + "z\r\n");
    QCOMPARE(LeerPerfil("S", "K", "", carpeta.ruta("x.ini"), 1000), "a" + texto + "z");
    // A character outside the code page is written as "?", as the Windows conversion does.
    QCOMPARE(Cp1252::codificar(QString::fromUtf8("a€✓")), QByteArray("a\x80?"));
}

void TstPerfil::lectorVeCambiosDeOtroPrograma() {
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("x.ini");
    carpeta.escribir("x.ini", TextoWindows("[S]\nK=uno\n"));
    QCOMPARE(LeerPerfil("S", "K", "", ruta, kBufferOrlenta), QStringLiteral("uno"));
    carpeta.escribir("x.ini", TextoWindows("[S]\nK=dos\n")); // same size, same second
    // The read must return "dos": whatever LeerPerfil keeps between calls, the file size and a
    // modification time in whole seconds cannot tell these two versions apart.
    QCOMPARE(LeerPerfil("S", "K", "", ruta, kBufferOrlenta), QStringLiteral("dos"));
}

void TstPerfil::loteEsUnaSolaSustitucion() {
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("x.ini");
    // The document is opened on a path that does not exist yet, and its escribir calls change only
    // the document held in memory.
    DocumentoPerfil doc(ruta, kBufferOrlenta);
    for (int i = 1; i <= 3; ++i) doc.escribir("S", "K" + QString::number(i), QString::number(i));
    QVERIFY(!carpeta.existe("x.ini")); // nothing reaches the disk before the save
    // guardar writes the three keys in one go, in the order they were set, under a single header.
    QVERIFY(doc.guardar());
    QCOMPARE(carpeta.leer("x.ini"), QByteArray("[S]\r\nK1=1\r\nK2=2\r\nK3=3\r\n"));
    QCOMPARE(QDir(carpeta.carpeta()).entryList(QDir::Files), QStringList{"x.ini"}); // no temporary left
}

void TstPerfil::escrituraFallidaDejaElArchivoEntero() {
    // Root passes folder permissions, so this branch can only use a path whose folders do not
    // exist. The failure must still carry a message in r.error.
    if (geteuid() == 0) {
        // Root writes into read-only folders; a missing folder fails for everyone.
        CarpetaPrueba carpeta;
        const auto r = EscribirPerfil("S", "K", "v", carpeta.ruta("no/existe/x.ini"), kBufferOrlenta);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        return;
    }
    CarpetaPrueba carpeta;
    carpeta.escribir("x.ini", TextoWindows("[S]\nK=viejo\n"));
    // The owner keeps only read and search rights: x.ini stays in place, but the folder accepts no
    // new, removed or renamed entries.
    QFile::setPermissions(carpeta.carpeta(), QFile::ReadOwner | QFile::ExeOwner);
    const auto r = EscribirPerfil("S", "K", "nuevo", carpeta.ruta("x.ini"), kBufferOrlenta);
    // Rights are restored before any check, since a failing QVERIFY returns at once and would
    // leave the folder read-only.
    QFile::setPermissions(carpeta.carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!r.ok);
    // The old content is still there whole: the failed write neither truncated nor partly rewrote
    // the file.
    QCOMPARE(carpeta.leer("x.ini"), TextoWindows("[S]\nK=viejo\n"));
}

void TstPerfil::archivoIlegibleNoSeSobrescribe() {
    CarpetaPrueba carpeta;
    // A folder where a file is expected cannot be read; writing must not replace it with a
    // file that holds only the new key.
    QDir().mkpath(carpeta.ruta("x.ini"));
    const auto r = EscribirPerfil("S", "K", "v", carpeta.ruta("x.ini"), kBufferOrlenta);
    QVERIFY(!r.ok);
    // The directory is still in place, not replaced by a file holding only [S] and K.
    QVERIFY(QFileInfo(carpeta.ruta("x.ini")).isDir());
}

void TstPerfil::saltoDeLineaEnValorNoCreaLineas() {
    CarpetaPrueba carpeta;
    // The value holds CRLF, a bare LF, and text shaped like a header and a key.
    QVERIFY(EscribirPerfil("S", "K", "uno\r\n[Falsa]\nX=1", carpeta.ruta("x.ini"), kBufferOrlenta));
    QCOMPARE(LeerPerfil("Falsa", "X", "(def)", carpeta.ruta("x.ini"), kBufferOrlenta), QStringLiteral("(def)"));
    // Each line-break character becomes one space: "\r\n" gives two spaces before [Falsa], "\n"
    // gives one before X=1, and all of it stays in K's value.
    QCOMPARE(LeerPerfil("S", "K", "", carpeta.ruta("x.ini"), kBufferOrlenta), QStringLiteral("uno  [Falsa] X=1"));
}

// Rows give the file's starting bytes and the number of agenda rows written, 0 to 3, the size of
// the lists used below. They cover missing sections, keys in other cases or with blanks and
// leading zeros, surplus numbered keys and repeated sections. They also cover lines before the
// first header, bare LF or CR line ends, a UTF-8 mark, malformed headers and values holding
// brackets.
void TstPerfil::numeradasComoUnaTrasOtra_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<int>("filas");
    QTest::newRow("archivo nuevo") << QByteArray() << 3;
    QTest::newRow("archivo nuevo sin filas") << QByteArray() << 0;
    QTest::newRow("sección sin claves") << QByteArray("[Nombres]\r\n; nada\r\n") << 3;
    QTest::newRow("claves de otra forma") << QByteArray("[Otra]\r\nN1=x\r\n[nombres]\r\n n2 = viejo \r\nN02=cero\r\n"
                                                       "N1=uno\r\nN1=repetida\r\n; nota\r\n\r\n[Nombres]\r\nN3=no\r\n")
                                          << 3;
    QTest::newRow("filas sobrantes") << QByteArray("[Nombres]\r\nN1=a\r\nN2=b\r\nN3=c\r\nN4=d\r\nNX=e\r\n[Fin]\r\n") << 3;
    QTest::newRow("sin filas deja las viejas") << QByteArray("[Datos]\r\nTotal=2\r\n[Nombres]\r\nN1=a\r\nN2=b\r\n") << 0;
    QTest::newRow("sin salto al final") << QByteArray("[Datos]\r\nTotal=1\r\n[Nombres]\r\nN1=a") << 3;
    QTest::newRow("saltos LF y CR sueltos") << QByteArray("[Datos]\nTotal=9\n\n; c\n[Nombres]\r\nN2=x\r\r\n\r\n") << 3;
    QTest::newRow("líneas antes de la primera sección")
        << QByteArray("N1=fuera\r\nTotal=fuera\r\n[Datos]\r\n[FNac]\r\nFN2=b\r\n") << 3;
    QTest::newRow("cabecera sin corchete y con blancos")
        << QByteArray("[Datos\r\nTOTAL = 1 \r\n[ nombres ] resto\r\nn1=a\r\n") << 3;
    QTest::newRow("Predeterminado sin Total y comentario detrás")
        << QByteArray("[Datos]\r\nPredeterminado=Ana\r\n; fin\r\n\r\n[Otra]\r\nk=v\r\n") << 3;
    QTest::newRow("secciones en otro orden")
        << QByteArray("[FNac]\r\nFN1=1\r\n[Email]\r\nE9=z\r\n[Datos]\r\nOtra=1\r\n[Nombres]\r\n") << 3;
    QTest::newRow("corchetes en valores, cabecera tras blancos y tras CR suelto")
        << QByteArray("[Nombres]\r\nN1=a [FNac] b\r\n[x\r\n  \t[FNac]  \r\nFN1=f\r\n\r[Nombres]\r\nFN2=g\r\n"
                      "N2=[no es cabecera]\r\n")
        << 3;
    QTest::newRow("marca UTF-8 y cabecera sin salto al final")
        << QByteArray("\xEF\xBB\xBF[Nombres]\r\nN1=\x80\x81\x9F\r\nN2=\r\nN3=  \r\n[FNac]") << 3;
    QTest::newRow("cabecera vacía, corchete solo y sección repetida con claves nuevas")
        << QByteArray("[\r\n[]\r\nN1=x\r\n[Nombres]\r\nN3=c\r\n[FNac]\r\n[Nombres]\r\nN1=a\r\nN2=b\r\n") << 3;
    QTest::newRow("comillas, línea sin igual y sección sin nombre")
        << QByteArray("[Nombres]\r\nN1=\"a\"\r\nsin igual\r\n=x\r\n[]\r\nN1=vacía\r\n") << 3;
}

namespace {
// A value for a whole-file write, or nullptr when it does not fit (asked again with more room).
char* copiar(const QByteArray& valor, char* desde, char* hasta) {
    // "01/01/2000" is 10 bytes, so with 8 bytes between desde and hasta nothing is copied. With
    // room, the result points just past the last copied byte.
    if (hasta - desde < valor.size()) return nullptr;
    return std::copy(valor.begin(), valor.end(), desde);
}
} // namespace

void TstPerfil::numeradasComoUnaTrasOtra() {
    QFETCH(QByteArray, archivo);
    QFETCH(int, filas);
    // The names hold CRLF followed by header-like text, and blanks at both ends, so both paths
    // must handle line breaks and trimming alike.
    const QList<QByteArray> nombres{"uno", "dos\r\n[Falsa]", " tres "};
    // The empty second date checks that an empty value still gets its own FN2 line.
    const QList<QByteArray> fechas{"01/01/2000", "", "03/03/2003"};

    // The reference: one setValue after the other, in the order the whole write promises.
    ProfileFile unaAUna = ProfileFile::fromBytes(archivo);
    unaAUna.setValue("Datos", "Total", QByteArray::number(filas));
    unaAUna.setValue("Datos", "Predeterminado", "Ana");
    // Rows number at most 3, so nombres[n - 1] and fechas[n - 1] stay inside the three-element
    // lists.
    for (int n = 1; n <= filas; ++n) unaAUna.setValue("Nombres", "N" + QByteArray::number(n), nombres[n - 1]);
    for (int n = 1; n <= filas; ++n) unaAUna.setValue("FNac", "FN" + QByteArray::number(n), fechas[n - 1]);

    const QByteArray total = QByteArray::number(filas);
    // The same writes as one toBytesWith call: one section of fixed keys, then two numbered
    // sections. Their keys are prefix plus 1..count, and their values come from a callback that
    // fills [to, end) through copiar.
    std::vector<ProfileFile::Entries> entradas(3);
    entradas[0].section = "Datos";
    entradas[0].keys = {{"Total", total}, {"Predeterminado", "Ana"}};
    entradas[1].section = "Nombres";
    entradas[1].prefix = "N";
    entradas[1].count = filas;
    entradas[1].value = [&](int n, char* to, char* end) { return copiar(nombres[n - 1], to, end); };
    entradas[2].section = "FNac";
    entradas[2].prefix = "FN";
    entradas[2].count = filas;
    entradas[2].value = [&](int n, char* to, char* end) { return copiar(fechas[n - 1], to, end); };
    // A second, untouched parse: toBytesWith runs on it, and hasSection must see the file as it
    // was before any write.
    const ProfileFile original = ProfileFile::fromBytes(archivo);
    // A missing section is written even without keys: an empty agenda keeps its four sections.
    QByteArray esperado = unaAUna.toBytes();
    // With no rows the setValue loops add nothing, so the reference lacks any absent Nombres and
    // FNac headers. The whole write appends them at the end of the file, Nombres before FNac, each
    // ended by CRLF.
    if (filas == 0) {
        for (const char* seccion : {"Nombres", "FNac"})
            if (!original.hasSection(seccion)) esperado += QByteArray("[") + seccion + "]\r\n";
    }
    QCOMPARE(original.toBytesWith(entradas), esperado);

    QMap<int, QByteArray> leidas;
    // readNumbered gets the section in upper case and the prefix in lower case. It calls back with
    // each number 1..3 it finds and that number's value, and must agree with value() on each
    // number, present or absent.
    original.readNumbered("NOMBRES", "n", 3, [&](int n, QByteArrayView v) { leidas.insert(n, v.toByteArray()); });
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(leidas.value(n, "(falta)"), original.value("Nombres", "N" + QByteArray::number(n)).value_or("(falta)"));

    // Read in pieces, however the pieces cut the lines, the same keys give the same values.
    for (const qsizetype parte : {1, 2, 3, 7, 4096}) {
        QMap<int, QByteArray> numeradas;
        std::optional<QByteArray> total, predeterminado;
        // Each Wanted names a section, a key or prefix, whether it is numbered, and a callback.
        // Names come in mixed case to check case-insensitive matching, and two plain keys share
        // the Datos section.
        const std::vector<ProfileFile::Wanted> buscadas{
            {"datos", "TOTAL", false, [&](int, QByteArrayView v) { total = v.toByteArray(); }},
            {"Nombres", "n", true, [&](int n, QByteArrayView v) { numeradas.insert(n, v.toByteArray()); }},
            {"Datos", "Predeterminado", false, [&](int, QByteArrayView v) { predeterminado = v.toByteArray(); }}};
        // The last argument bounds the numbers reported, as the 3 given to readNumbered above.
        ProfileFile::readPieces(archivo, parte, buscadas, 3);
        QCOMPARE(numeradas, leidas);
        QCOMPARE(total, original.value("Datos", "Total"));
        QCOMPARE(predeterminado, original.value("Datos", "Predeterminado"));
    }
}

// Numbered keys read in pieces, with the prefix as the agenda asks for it ("N"): the file's
// usual layout, N1, N2, ... one after the other, is read by a quicker way, and every departure
// from it must read as the key-by-key look-up reads it.
void TstPerfil::numeradasEnOrdenComoClaveAClave_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QByteArray>("prefijo");
    QTest::addColumn<int>("maximo");
    // 120 keys with N100 left out: the run goes from one digit to two at N10, and jumps from N99
    // over the gap to three digits at N101.
    QByteArray enOrden = "[Datos]\r\nTotal=120\r\n[Nombres]\r\n";
    for (int n = 1; n <= 120; ++n)
        if (n != 100) enOrden += "N" + QByteArray::number(n) + "=v" + QByteArray::number(n) + "\r\n";
    // maximo 130 lies past the last key. With 50 the run stops partway, so N51..N120 must not be
    // reported.
    QTest::newRow("en orden, del 9 al 10 y del 99 al 101") << enOrden << QByteArray("N") << 130;
    QTest::newRow("en orden, por encima del máximo") << enOrden << QByteArray("N") << 50;
    QTest::newRow("fuera de orden")
        << QByteArray("[Nombres]\r\nN3=c\r\nN1=a\r\nN2=b\r\nN4=d\r\nN3=otra\r\nN5=e\r\n") << QByteArray("N") << 9;
    QTest::newRow("clave repetida")
        << QByteArray("[Nombres]\r\nN1=a\r\nN2=b\r\nN2=repetida\r\nN3=c\r\nN1=otra\r\n") << QByteArray("N") << 9;
    QTest::newRow("huecos")
        << QByteArray("[Nombres]\r\nN1=a\r\nN2=b\r\nN4=d\r\nN5=e\r\nN3=c\r\nN6=f\r\n") << QByteArray("N") << 9;
    QTest::newRow("minúsculas")
        << QByteArray("[nombres]\r\nn1=a\r\nN2=b\r\nn3=c\r\nN3=mayúscula\r\nN4=d\r\n") << QByteArray("N") << 9;
    QTest::newRow("segunda sección del mismo nombre")
        << QByteArray("[Nombres]\r\nN1=a\r\nN2=b\r\n[Otra]\r\nN3=fuera\r\n[NOMBRES]\r\nN3=segunda\r\nN1=x\r\n"
                      "[Nombres]\r\nN4=tercera\r\n")
        << QByteArray("N") << 9;
    // Lines whose keys only look like N3 (N03, N3 with a tab, N34, N4x), a doubled "=", quotes, an
    // empty value and a line without "=". Whatever value() makes of each is what the piecewise
    // read must return.
    QTest::newRow("blancos, ceros delante y números más largos")
        << QByteArray("[Nombres]\r\nN1 = a \r\n N2=b\r\nN03=cero\r\nN3\t=c\r\nN34=largo\r\nN4=d\r\nN4x=e\r\n"
                      "N5==igual\r\nN6=\"entre comillas\"\r\nN7=\r\nN8\r\nN8=tras sin igual\r\n")
        << QByteArray("N") << 9;
    QTest::newRow("comentarios, cabeceras en valores y saltos sueltos")
        << QByteArray("[Nombres]\nN1=a [Email]\n;N2=comentario\nN2=b\rN3=c\r\r\nN3=d\n\n[N4=x\nN4=e") << QByteArray("N")
        << 9;
    QTest::newRow("otra clave buscada en la misma sección")
        << QByteArray("[Datos]\r\nN1=a\r\nTotal=2\r\nN2=b\r\n") << QByteArray("N") << 9;
    // With prefix "F9", "F910" is number 10 and "F99" number 9, so the prefix's own digit must not
    // be read as part of the number.
    QTest::newRow("prefijo que acaba en cifra")
        << QByteArray("[Nombres]\r\nF91=a\r\nF92=b\r\nF99=c\r\nF910=d\r\nF911=e\r\n") << QByteArray("F9") << 20;
    // A prefix holding "=": the reader has to agree with value() on where a line's key ends.
    QTest::newRow("prefijo con igual") << QByteArray("[Nombres]\r\nA=B1=x\r\nA=B2=y\r\n") << QByteArray("A=B") << 9;
}

void TstPerfil::numeradasEnOrdenComoClaveAClave() {
    QFETCH(QByteArray, archivo);
    QFETCH(QByteArray, prefijo);
    QFETCH(int, maximo);
    // The expected values come from value() for each number up to maximo, so each row asserts
    // agreement with the key-by-key look-up, not a hand-written result.
    const ProfileFile claveAClave = ProfileFile::fromBytes(archivo);
    QMap<int, QByteArray> esperadas;
    for (int n = 1; n <= maximo; ++n)
        if (const auto valor = claveAClave.value("Nombres", prefijo + QByteArray::number(n))) esperadas.insert(n, *valor);
    for (const qsizetype parte : {1, 2, 3, 5, 7, 64, 4096}) {
        QMap<int, QByteArray> leidas;
        int repetidas = 0;
        std::optional<QByteArray> total;
        // The same prefix is also wanted, numbered, in Datos, with Total as a plain key there.
        // Lines of one section must not be credited to another, and a plain key must still be
        // found among numbered ones.
        const std::vector<ProfileFile::Wanted> buscadas{
            {"Nombres", prefijo, true,
             [&](int n, QByteArrayView v) {
                 // Counts numbers reported more than once. With repeated keys or repeated
                 // sections, each number must still reach the callback only once.
                 if (leidas.contains(n)) ++repetidas;
                 leidas.insert(n, v.toByteArray());
             }},
            {"Datos", prefijo, true, [&](int, QByteArrayView) {}},
            {"Datos", "Total", false, [&](int, QByteArrayView v) { total = v.toByteArray(); }}};
        ProfileFile::readPieces(archivo, parte, buscadas, maximo);
        QCOMPARE(leidas, esperadas);
        QCOMPARE(repetidas, 0);
        QCOMPARE(total, claveAClave.value("Datos", "Total"));
    }
}

// Numbered keys whose prefix holds signs or ends in a digit are recognised from a line's first
// bytes as the key-by-key writing recognises them: other spellings, leading zeros, blanks and
// longer numbers keep their own lines.
void TstPerfil::prefijosConSignosComoClaveAClave_data() {
    QTest::addColumn<QByteArray>("prefijo");
    QTest::newRow("guion") << QByteArray("F-");
    QTest::newRow("punto") << QByteArray("a.b");
    QTest::newRow("acaba en cifra") << QByteArray("N1");
    QTest::newRow("comillas") << QByteArray("\"k");
}

void TstPerfil::prefijosConSignosComoClaveAClave() {
    QFETCH(QByteArray, prefijo);
    // The second key is written in upper case, to check that the prefix, signs included, matches
    // whatever its case.
    const QByteArray mayusculas = prefijo.toUpper();
    // Besides key 1, the file holds key 2 in upper case, a leading zero (03), a blank before "=",
    // number 12 and a repeat of 2. With prefix "N1", number 12's key is "N112" and number 1's is
    // "N11", so "N112=doce" belongs to row 12.
    const QByteArray archivo = "[Col]\r\n" + prefijo + "1=viejo\r\n" + mayusculas + "2=otro\r\n" + prefijo +
                               "03=cero\r\n" + prefijo + "3 = blanco\r\n" + prefijo + "12=doce\r\n" + prefijo +
                               "2=repetida\r\n; nota\r\n";
    const int filas = 12;
    ProfileFile unaAUna = ProfileFile::fromBytes(archivo);
    // The reference writes v1..v12 one setValue at a time.
    for (int n = 1; n <= filas; ++n) unaAUna.setValue("Col", prefijo + QByteArray::number(n), "v" + QByteArray::number(n));
    std::vector<ProfileFile::Entries> entradas(1);
    entradas[0].section = "Col";
    entradas[0].prefix = prefijo;
    entradas[0].count = filas;
    entradas[0].value = [](int n, char* to, char* end) { return copiar("v" + QByteArray::number(n), to, end); };
    // Both paths must give the same bytes, which fixes both which existing lines are replaced and
    // where the keys missing from the file are placed.
    QCOMPARE(ProfileFile::fromBytes(archivo).toBytesWith(entradas), unaAUna.toBytes());
}

void TstPerfil::cabecerasDeSeccion_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QByteArray>("seccion");
    QTest::addColumn<QByteArray>("clave");
    QTest::addColumn<QByteArray>("esperado"); // "(nada)": no such key
    const QByteArray nada = "(nada)";
    // A "[" after a key's "=" is part of the value, so J still belongs to A.
    QTest::newRow("corchete dentro de un valor") << QByteArray("[A]\r\nK=x [B]\r\nJ=2\r\n") << QByteArray("A")
                                                 << QByteArray("J") << QByteArray("2");
    // A line that is not a key and has "[" only after other text does not open section B, so B has
    // no J.
    QTest::newRow("corchete dentro de un valor no abre sección")
        << QByteArray("[A]\r\nK=x\r\ny [B]\r\nJ=2\r\n") << QByteArray("B") << QByteArray("J") << nada;
    // A lone CR before "[B]" does not start a header line, so K=1 still belongs to A.
    QTest::newRow("CR suelto antes del corchete") << QByteArray("[A]\r\n\r[B]\r\nK=1\r\n") << QByteArray("A")
                                                  << QByteArray("K") << QByteArray("1");
    // Blanks and tabs before "[" still leave the line a header.
    QTest::newRow("blancos antes del corchete") << QByteArray("[A]\r\nK=0\r\n \t[B]\r\nK=1") << QByteArray("B")
                                                << QByteArray("K") << QByteArray("1");
    // A UTF-8 mark at the very start is skipped before the header.
    QTest::newRow("marca UTF-8 antes de la cabecera") << QByteArray("\xEF\xBB\xBF[B]\r\nK=1\r\n") << QByteArray("B")
                                                      << QByteArray("K") << QByteArray("1");
    // The extra CR stays inside the header line, and the section is still A.
    QTest::newRow("cabecera con CR doble") << QByteArray("[A]\r\r\nK=1\r\n") << QByteArray("A") << QByteArray("K")
                                           << QByteArray("1");
    // Bare LF line ends, with section and key asked for in lower case.
    QTest::newRow("saltos LF solos") << QByteArray("[A]\nK=0\n[B]\nK=1\n") << QByteArray("b") << QByteArray("k")
                                     << QByteArray("1");
    // K comes before any header, and B, the last line, has no keys, so nothing is found.
    QTest::newRow("clave tras una cabecera sin salto al final") << QByteArray("K=0\r\n[B]") << QByteArray("B")
                                                                << QByteArray("K") << nada;
}

// Section heads are found by a search of their own, apart from the other lines; each case is
// checked against the value the rules give, on a fresh document and on one whose lines were
// first walked by a whole-file write.
void TstPerfil::cabecerasDeSeccion() {
    QFETCH(QByteArray, archivo);
    QFETCH(QByteArray, seccion);
    QFETCH(QByteArray, clave);
    QFETCH(QByteArray, esperado);
    // The first look-up on a freshly parsed document.
    QCOMPARE(ProfileFile::fromBytes(archivo).value(seccion, clave).value_or("(nada)"), esperado);
    // Written back, every line is kept, with CRLF line ends.
    const ProfileFile leido = ProfileFile::fromBytes(archivo);
    // In the expected bytes the UTF-8 mark is dropped, CRLF and bare LF both become CRLF, and a
    // last line without a line end gets one. A lone CR is not made a line end, so "[A]\r\r\n"
    // comes back unchanged.
    QByteArray lineas = archivo.startsWith("\xEF\xBB\xBF") ? archivo.mid(3) : archivo;
    lineas.replace("\r\n", "\n");
    if (!lineas.endsWith('\n')) lineas += '\n';
    QCOMPARE(leido.toBytes(), lineas.replace("\n", "\r\n"));
    // The same look-up after toBytes has walked the lines must give the same answer.
    QCOMPARE(leido.value(seccion, clave).value_or("(nada)"), esperado);
}

// Values are encoded eight characters at a time: a character that needs the code page's table
// (or becomes "?"), and a line break, must come out right wherever it falls among them.
void TstPerfil::codificacionRapidaComoCaracterACaracter() {
    // € and Ÿ need the table, and ✓, U+0100 and U+FFFF lie outside the code page. U+0081 and
    // U+0085 fall in the range the table covers, é and ÿ are Latin-1, and CR and LF are line
    // breaks.
    const char16_t especiales[] = {u'\u20AC', u'\u2713', u'\u0081', u'\u0085', u'\u00E9', u'\u00FF',
                                   u'\u0100', u'\r',     u'\n',     u'\u0178', u'\uFFFF'};
    // Lengths 1 to 24 give zero to three full blocks of eight plus every remainder, and en puts
    // the special character at every position.
    for (int largo = 1; largo <= 24; ++largo) {
        for (int en = 0; en < largo; ++en) {
            for (const char16_t especial : especiales) {
                QString texto(largo, QLatin1Char('a'));
                for (int i = 0; i < largo; ++i) texto[i] = QChar(u'a' + i % 26);
                texto[en] = QChar(especial);
                QByteArray esperado; // one character at a time
                for (const QChar c : texto) esperado += Cp1252::codificar(QString(c));
                // One byte per character: the buffer is exactly largo long, and both encoders must
                // return its end.
                QByteArray rapido(largo, Qt::Uninitialized);
                QCOMPARE(Cp1252::codificarEn(texto, rapido.data()), rapido.data() + largo);
                QCOMPARE(rapido, esperado);
                // codificarLinea must write the same bytes, except that CR and LF become spaces,
                // as saltoDeLineaEnValorNoCreaLineas sees in a written value.
                QCOMPARE(Cp1252::codificarLinea(texto, rapido.data()), rapido.data() + largo);
                QCOMPARE(rapido, QByteArray(esperado).replace('\r', ' ').replace('\n', ' '));
            }
        }
    }
}

// Values are decoded many bytes at a time: every length around those steps, with a byte that
// Windows-1252 gives another character (0x80..0x9F) or Latin-1 keeps anywhere in it, decodes
// as its bytes one by one, also into a string that already had room.
void TstPerfil::decodificacionRapidaComoByteAByte() {
    // Bytes at the edges of the table: 0x80, 0x81, 0x8D and 0x9F inside 0x80..0x9F, 0x7F and 0xA0
    // just outside it, 0xE9 and 0xFF as Latin-1, then NUL and the plain 0x60.
    const char especiales[] = {'\x80', '\x81', '\x8D', '\x9F', '\x7F', '\xA0', '\xE9', '\xFF', '\x00', '\x60'};
    // Before each call the string is set back to 64 characters, more than the longest decode of
    // 40, so decodificarEn must shrink it to the decoded length.
    QString reutilizada(64, QLatin1Char('x'));
    for (int largo = 0; largo <= 40; ++largo) {
        // qMax runs the empty array once, and the special byte is placed only when there are
        // bytes.
        for (int en = 0; en < qMax(largo, 1); ++en) {
            for (const char especial : especiales) {
                QByteArray bytes(largo, Qt::Uninitialized);
                for (int i = 0; i < largo; ++i) bytes[i] = char('A' + i % 26);
                if (largo > 0) bytes[en] = especial;
                QString esperado; // one byte at a time
                for (const char b : bytes) esperado += Cp1252::decodificar(QByteArrayView(&b, 1));
                QCOMPARE(Cp1252::decodificar(bytes), esperado);
                reutilizada.resize(64);
                Cp1252::decodificarEn(bytes, reutilizada);
                QCOMPARE(reutilizada, esperado);
                // igual must report each decoded string and its bytes as equal.
                QVERIFY(Cp1252::igual(esperado, bytes));
            }
        }
    }
    // Mixed text: ç through Latin-1, € and Ÿ through the table, and the undefined 0x81 to U+0081.
    QCOMPARE(Cp1252::decodificar(QByteArray("Fran\xE7ois \x80 \x9F \x81")), QString::fromUtf8("François € Ÿ \u0081"));
}

QTEST_GUILESS_MAIN(TstPerfil)
#include "tst_perfil.moc"
