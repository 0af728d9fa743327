/*
 * Tests the sync state file: an EstadoSincro is written with Escribir and read back with Leer,
 * which reports how the read went (Leido, NoExiste, Danado), whether the result is fiable and a
 * motivo when it is not. A small fixture state carries tabs, backslashes, line breaks and
 * non-ASCII text through the line format. The checks cover a full round trip, an empty state, a
 * missing file, many kinds of damage, a cut at every byte, and failed writes. A failed write must
 * leave the previous file byte for byte, and a damaged read must yield no entries at all.
 */
#include "CarpetaPrueba.h"
#include "DiscoPrueba.h"
#include "sync/EstadoSincro.h"

#include <QFile>
#include <QtTest>

namespace {

// Builds an entry whose etag and uid come from its href: "/a" gives etag "\"e-/a\"" and uid
// "uid-/a", so entries with different hrefs never share those fields.
EntradaSincro Entrada(const QString& nombre, const QString& href, const Contacto& c) {
    return {nombre, href, QStringLiteral("\"e-") + href + QLatin1Char('"'), QStringLiteral("uid-") + href,
            HuellaContacto(c)};
}

// A state with the names and addresses that the line format must carry through unchanged.
EstadoSincro EstadoDePrueba() {
    EstadoSincro estado;
    const Contacto ana{QStringLiteral("Ana Núñez"), QStringLiteral("01/02/1980"), QStringLiteral("------"),
                       QStringLiteral("ana@example.org")};
    estado.poner(Entrada(ana.nombre, QStringLiteral("/card/ana.vcf"), ana));
    // The hard case for escaping: a name with a tab, a literal backslash-n, a newline and a
    // carriage return, and an href with a percent sign and a tab; etag and uid are left empty, and
    // the round trip still expects it back.
    estado.poner({QStringLiteral("Tab\there\\n y\nsalto\r"), QStringLiteral("/card/raro%20\t.vcf"), QString(),
                  QString(), HuellaContacto({})});
    // A backslash inside the href, next to a name outside Latin-1.
    estado.poner(Entrada(QStringLiteral("Œuvre €"), QStringLiteral("/card/\\x.vcf"), {}));
    return estado;
}

// Returns the raw bytes Escribir produced, or empty when the write failed, which the caller's
// non-empty check turns into a failure.
QByteArray Contenido(const EstadoSincro& estado, const CarpetaPrueba& carpeta) {
    const QString ruta = carpeta.ruta(QStringLiteral("tmp.estado"));
    if (!estado.Escribir(ruta)) return {};
    return carpeta.leer(QStringLiteral("tmp.estado"));
}

} // namespace

class TstEstadoSincro : public QObject {
    Q_OBJECT

  private slots:
    void huellaCambiaConCadaCampo();
    void idaYVuelta();
    void vacioIdaYVuelta();
    void noExiste();
    void danado_data();
    void danado();
    void cortadoEnCualquierByte();
    void escrituraFallida();
    void entradaIncompletaNoSeEscribe_data();
    void entradaIncompletaNoSeEscribe();
};

void TstEstadoSincro::huellaCambiaConCadaCampo() {
    const Contacto base{QStringLiteral("Ana"), QStringLiteral("01/02/1980"), QStringLiteral("19 - Marzo"),
                        QStringLiteral("a@b.es")};
    // The same contact, copied, gives the same fingerprint, and it is always 64 characters long.
    QCOMPARE(HuellaContacto(base), HuellaContacto(Contacto(base)));
    QCOMPARE(HuellaContacto(base).size(), 64);
    QSet<QByteArray> vistas{HuellaContacto(base)};
    for (int campo = 0; campo < 4; ++campo) {
        Contacto c = base;
        // Pointers to the four fields let one loop append "x" to each field in turn, giving four
        // variants of the base contact.
        QString* campos[] = {&c.nombre, &c.fechaNac, &c.onomastica, &c.email};
        *campos[campo] += QLatin1Char('x');
        vistas.insert(HuellaContacto(c));
    }
    // Text moved from one field to the next is a different contact.
    Contacto movido = base;
    movido.nombre = QStringLiteral("An");
    movido.fechaNac = QStringLiteral("a01/02/1980");
    vistas.insert(HuellaContacto(movido));
    // Six means the base, the four single-field changes and the moved text all gave different
    // fingerprints.
    QCOMPARE(vistas.size(), 6);
}

void TstEstadoSincro::idaYVuelta() {
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta(kArchivoEstadoSincro);
    const EstadoSincro escrito = EstadoDePrueba();
    const ResultadoOperacion r = escrito.Escribir(ruta);
    QVERIFY2(r.ok, qPrintable(r.error));

    const EstadoSincro leido = EstadoSincro::Leer(ruta);
    QVERIFY2(leido.fiable(), qPrintable(leido.motivo()));
    QCOMPARE(leido.lectura(), EstadoSincro::Lectura::Leido);
    QCOMPARE(leido.entradas().size(), escrito.entradas().size());
    for (const EntradaSincro& e : escrito.entradas()) {
        const EntradaSincro* l = leido.buscar(e.nombre);
        QVERIFY2(l, qPrintable(e.nombre));
        QCOMPARE(l->nombre, e.nombre);
        QCOMPARE(l->href, e.href);
        QCOMPARE(l->etag, e.etag);
        QCOMPARE(l->uid, e.uid);
        QCOMPARE(l->huella, e.huella);
    }
    // Looked up as the agenda tells names apart.
    QVERIFY(leido.buscar(QStringLiteral("  ANA   núñez ")));
    // The file is UTF-8 text, one contact a line.
    const QByteArray bytes = carpeta.leer(kArchivoEstadoSincro);
    QVERIFY(bytes.contains("Ana Núñez"));
    // One header line, one FIN line and three entry lines: the line break inside the second name
    // must be escaped, or the count would be higher.
    QCOMPARE(bytes.count('\n'), 2 + 3);
    // In the order of the keys, whatever the order of the hash: the same state, the same bytes.
    QVERIFY(bytes.indexOf("\tAna N") > 0);
    // In the file, the tab in that name appears as a backslash followed by "t", so it cannot split
    // the tab-separated fields.
    QVERIFY(bytes.indexOf("\tAna N") < bytes.indexOf("\tTab\\t"));
    QVERIFY(bytes.indexOf("\tTab\\t") < bytes.indexOf(QStringLiteral("\tŒuvre").toUtf8()));
}

void TstEstadoSincro::vacioIdaYVuelta() {
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta(kArchivoEstadoSincro);
    // An empty state still writes a file, and reading it is fiable, unlike a file that does not
    // exist.
    QVERIFY(EstadoSincro().Escribir(ruta).ok);
    const EstadoSincro leido = EstadoSincro::Leer(ruta);
    QVERIFY(leido.fiable());
    QVERIFY(leido.entradas().isEmpty());
}

void TstEstadoSincro::noExiste() {
    CarpetaPrueba carpeta;
    const EstadoSincro leido = EstadoSincro::Leer(carpeta.ruta(kArchivoEstadoSincro));
    QCOMPARE(leido.lectura(), EstadoSincro::Lectura::NoExiste);
    QVERIFY(!leido.fiable());
    QVERIFY(leido.entradas().isEmpty());
    // The reason given names the file that was looked for.
    QVERIFY(leido.motivo().contains(kArchivoEstadoSincro));
}

void TstEstadoSincro::danado_data() {
    QTest::addColumn<QByteArray>("bytes");
    // A well-formed file is the header line, lines of marker C, name, href, etag, uid and a
    // 64-digit hex fingerprint joined by tabs, then "FIN" with the line count; each row below
    // breaks one of these rules.
    const QByteArray h = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    const QByteArray cab = "QUENDAL-SINCRO 1\n";
    const QByteArray linea = "C\tAna\t/a.vcf\tE\tU\t" + h + "\n";
    QTest::newRow("vacío") << QByteArray();
    QTest::newRow("otra cabecera") << "QUENDAL-SINCRO 2\n" + linea + "FIN 1\n";
    QTest::newRow("sin FIN") << cab + linea;
    QTest::newRow("FIN sin salto") << cab + linea + "FIN 1";
    const QByteArray otra = "C\tEva\t/e.vcf\tE\tU\t" + h + "\n";
    // Two lines against "FIN 1": the count must match exactly, neither more nor fewer.
    QTest::newRow("cuenta menor") << cab + linea + otra + "FIN 1\n";
    QTest::newRow("cuenta mayor") << cab + linea + "FIN 2\n";
    QTest::newRow("cuenta no numérica") << cab + linea + "FIN uno\n";
    QTest::newRow("huella corta") << cab + "C\tAna\t/a.vcf\tE\tU\t0123\nFIN 1\n";
    QTest::newRow("huella no hex") << cab + "C\tAna\t/a.vcf\tE\tU\t" + QByteArray(64, 'g') + "\nFIN 1\n";
    QTest::newRow("campo de menos") << cab + "C\tAna\t/a.vcf\tE\t" + h + "\nFIN 1\n";
    QTest::newRow("campo de más") << cab + "C\tAna\t/a.vcf\tE\tU\tX\t" + h + "\nFIN 1\n";
    QTest::newRow("otra marca") << cab + "D\tAna\t/a.vcf\tE\tU\t" + h + "\nFIN 1\n";
    QTest::newRow("sin nombre") << cab + "C\t\t/a.vcf\tE\tU\t" + h + "\nFIN 1\n";
    QTest::newRow("sin href") << cab + "C\tAna\t\tE\tU\t" + h + "\nFIN 1\n";
    QTest::newRow("escape desconocido") << cab + "C\tA\\qna\t/a.vcf\tE\tU\t" + h + "\nFIN 1\n";
    // A backslash that ends the name, with nothing after it to escape.
    QTest::newRow("escape al final") << cab + "C\tAna\\\t/a.vcf\tE\tU\t" + h + "\nFIN 1\n";
    QTest::newRow("UTF-8 roto") << cab + "C\tAn\xe1\t/a.vcf\tE\tU\t" + h + "\nFIN 1\n";
    // Names that differ only in case count as the same contact, as in the lookups by name.
    QTest::newRow("nombre dos veces")
        << cab + "C\tAna\t/a.vcf\tE\tU\t" + h + "\nC\tANA\t/b.vcf\tE\tU\t" + h + "\nFIN 2\n";
    // Two contacts pointing at the same href are refused too.
    QTest::newRow("tarjeta dos veces")
        << cab + "C\tAna\t/a.vcf\tE\tU\t" + h + "\nC\tEva\t/a.vcf\tE\tU\t" + h + "\nFIN 2\n";
    // The length is passed explicitly so that the leading zero byte stays in the data.
    QTest::newRow("binario") << QByteArray("\x00\xff\x01QUENDAL\n", 11);
}

void TstEstadoSincro::danado() {
    QFETCH(QByteArray, bytes);
    CarpetaPrueba carpeta;
    carpeta.escribir(kArchivoEstadoSincro, bytes);
    const EstadoSincro leido = EstadoSincro::Leer(carpeta.ruta(kArchivoEstadoSincro));
    QCOMPARE(leido.lectura(), EstadoSincro::Lectura::Danado);
    QVERIFY(!leido.fiable());
    QVERIFY(leido.entradas().isEmpty());
    QVERIFY(!leido.motivo().isEmpty());
}

// A file cut short anywhere (a full disk, a copy stopped halfway) is never taken for a whole
// state with fewer contacts, which would make the missing ones look deleted.
void TstEstadoSincro::cortadoEnCualquierByte() {
    CarpetaPrueba carpeta;
    const QByteArray entero = Contenido(EstadoDePrueba(), carpeta);
    QVERIFY(!entero.isEmpty());
    // Every prefix from 0 bytes up to one short of the whole: the shortest is an empty file, the
    // longest lacks only the final newline after the FIN count.
    for (qsizetype n = 0; n < entero.size(); ++n) {
        carpeta.escribir(kArchivoEstadoSincro, entero.left(n));
        const EstadoSincro leido = EstadoSincro::Leer(carpeta.ruta(kArchivoEstadoSincro));
        QVERIFY2(!leido.fiable(), qPrintable(QStringLiteral("cortado en %1").arg(n)));
        QVERIFY(leido.entradas().isEmpty());
    }
}

void TstEstadoSincro::escrituraFallida() {
    // Where a folder should be there is a file: no file can be made inside it.
    CarpetaPrueba carpeta;
    // A plain file named like a folder, so the path below it cannot be created.
    carpeta.escribir(QStringLiteral("no-carpeta"), "x");
    const ResultadoOperacion r =
        EstadoDePrueba().Escribir(carpeta.ruta(QStringLiteral("no-carpeta/")) + kArchivoEstadoSincro);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());

    // A read-only disk (root writes through any permission bits, not through a read-only mount);
    // the old state stays whole.
    DiscoPrueba disco(256);
    if (!disco.montado()) QSKIP(qPrintable(QStringLiteral("Sin disco de prueba: ") + disco.porQueNo()));
    const QString ruta = disco.ruta(kArchivoEstadoSincro);
    // An empty state written first gives a known old file to compare against after the failed
    // write.
    QVERIFY(EstadoSincro().Escribir(ruta).ok);
    const QByteArray antes = [&ruta] {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(disco.soloLectura(true));
    const ResultadoOperacion fallo = EstadoDePrueba().Escribir(ruta);
    // The disk is made writable again before any check that could end the test early.
    disco.soloLectura(false);
    QVERIFY(!fallo.ok);
    // The error explains the failure in words that mention the read-only disk.
    QVERIFY2(fallo.error.contains(QStringLiteral("solo lectura")), qPrintable(fallo.error));
    const EstadoSincro leido = EstadoSincro::Leer(ruta);
    QVERIFY(leido.fiable());
    QVERIFY(leido.entradas().isEmpty());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
}

void TstEstadoSincro::entradaIncompletaNoSeEscribe_data() {
    QTest::addColumn<int>("campo");
    // Three ways an entry is incomplete: an empty href, an empty fingerprint, and a fingerprint
    // turned from its 64 hex digits into 32 raw bytes.
    QTest::newRow("sin href") << 0;
    QTest::newRow("sin huella") << 1;
    QTest::newRow("huella en binario") << 2;
}

// The old state stays: a file that would read back as damaged is never written over it.
void TstEstadoSincro::entradaIncompletaNoSeEscribe() {
    QFETCH(int, campo);
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta(kArchivoEstadoSincro);
    QVERIFY(EstadoDePrueba().Escribir(ruta).ok);
    const QByteArray antes = carpeta.leer(kArchivoEstadoSincro);
    EstadoSincro estado = EstadoDePrueba();
    // A valid entry to start from: href "/e", etag "\"e-/e\"", uid "uid-/e", before one field is
    // spoiled.
    EntradaSincro mala = Entrada(QStringLiteral("Eva"), QStringLiteral("/e"), {});
    if (campo == 0) mala.href.clear();
    if (campo == 1) mala.huella.clear();
    if (campo == 2) mala.huella = QByteArray::fromHex(mala.huella);
    estado.poner(mala);
    const ResultadoOperacion r = estado.Escribir(ruta);
    QVERIFY(!r.ok);
    // The error names the contact whose entry could not be written.
    QVERIFY2(r.error.contains(QStringLiteral("Eva")), qPrintable(r.error));
    // The earlier file is untouched, byte for byte.
    QCOMPARE(carpeta.leer(kArchivoEstadoSincro), antes);
}

QTEST_GUILESS_MAIN(TstEstadoSincro)
#include "tst_estado_sincro.moc"
