/*
 * Tests TarjetaVCard, which reads a vCard into properties and serializes it back byte for byte.
 * ContactoDeTarjeta and AplicarContacto then read or rewrite only the fields the agenda keeps: FN,
 * N, BDAY, X-QUENDAL-ONOMASTICA, and the one EMAIL chosen by IndiceEmailPropio. Most tests read a
 * card, apply a contact, serialize it, read it again, and compare the owned lines against the ones
 * that must stay untouched. Fixture loads a full sample card from the source tree. The remaining
 * slots cover date and name forms, the choice of e-mail, line folding, malformed input, random
 * bytes and new cards.
 */
#include "interchange/Exportacion.h"
#include "sync/TarjetaVCard.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// The sample lives under the directory named by QUENDAL_SOURCE_DIR. If it cannot be opened, an
// empty array comes back, which leeLaFixture rejects.
QByteArray Fixture() {
    QFile f(qEnvironmentVariable("QUENDAL_SOURCE_DIR") +
            QStringLiteral("/tests/data/sync/tarjeta_completa.vcf"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Turns each LF into CRLF so test cards can be written with plain newlines; a literal that already
// had CR would get a doubled CR.
QByteArray Crlf(const char* lineas) {
    return QByteArray(lineas).replace("\n", "\r\n");
}

// The properties AplicarContacto may rewrite, apart from EMAIL, which it owns only at one index.
bool Propia(const PropiedadVCard& p) {
    return p.Es("FN") || p.Es("N") || p.Es("BDAY") || p.Es("X-QUENDAL-ONOMASTICA");
}

// Every property of the card but those Quendal owns (and the one EMAIL it owns), as read.
QList<QByteArray> Ajenas(const TarjetaVCard& t) {
    // Comparing original rather than the parsed fields catches any rewriting of a foreign line.
    QList<QByteArray> lista;
    const int email = IndiceEmailPropio(t);
    for (int i = 0; i < int(t.propiedades().size()); ++i) {
        const PropiedadVCard& p = t.propiedades()[std::size_t(i)];
        if (Propia(p) || i == email) continue;
        lista << p.original;
    }
    return lista;
}

// Rebuilds each matching property from its parsed parts as one line, so folded input compares as
// unfolded text. The value is kept as stored, escapes included.
QList<QByteArray> Valores(const TarjetaVCard& t, const char* nombre) {
    QList<QByteArray> lista;
    for (const PropiedadVCard& p : t.propiedades())
        if (p.Es(nombre)) lista << p.grupo + p.nombre + p.parametros + ':' + p.valor;
    return lista;
}

// Drops the empty piece after the last break and every trailing CR, so LF and CRLF input compare
// line by line.
QList<QByteArray> Lineas(const QByteArray& bytes) {
    QList<QByteArray> lineas = bytes.split('\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    for (QByteArray& l : lineas)
        if (l.endsWith('\r')) l.chop(1);
    return lineas;
}

// The contact the sample card must yield; cambiaSoloLoPropio, quitaSoloLoPropio and malformadas
// build on it.
const Contacto kContactoFixture{QStringLiteral("María José Pérez"), QStringLiteral("15/04/1985"),
                                QStringLiteral("19 - Marzo"), QStringLiteral("maria@example.com")};

} // namespace

class TstTarjetaVCard : public QObject {
    Q_OBJECT

  private slots:
    void leeLaFixture();
    void idaYVueltaSinCambios_data();
    void idaYVueltaSinCambios();
    void cambiaSoloLoPropio();
    void fechas_data();
    void fechas();
    void fechaEscritaSegunVersion_data();
    void fechaEscritaSegunVersion();
    void emailPropio_data();
    void emailPropio();
    void quitaSoloLoPropio();
    void anhadeLoQueFalta();
    void nombre_data();
    void nombre();
    void onomastica_data();
    void onomastica();
    void plegado_data();
    void plegado();
    void malformadas_data();
    void malformadas();
    void basuraAlAzar();
    void tarjetaNueva();
};

void TstTarjetaVCard::leeLaFixture() {
    const QByteArray bytes = Fixture();
    QVERIFY(!bytes.isEmpty());
    const TarjetaVCard t = TarjetaVCard::Leer(bytes);
    QVERIFY2(t.valida(), qPrintable(t.error()));
    QCOMPARE(t.version(), QByteArray("3.0"));
    QCOMPARE(t.uid(), QStringLiteral("0f1e2d3c-aaaa-bbbb-cccc-1234567890ab"));
    QString motivo;
    const std::optional<Contacto> c = ContactoDeTarjeta(t, &motivo);
    QVERIFY2(c, qPrintable(motivo));
    QCOMPARE(*c, kContactoFixture);
    // Folded lines come back whole, also one folded inside a UTF-8 sequence and with a tab.
    const QList<QByteArray> notas = Valores(t, "NOTE");
    QCOMPARE(notas.size(), 1);
    QCOMPARE(QString::fromUtf8(notas[0]),
             QStringLiteral("NOTE:Vive en Madrid\\, cerca del Retiro\\; llamar antes. Pingüino y cigüeña: "
                            "acentuación áéíóú € 🎂"));
    // The PHOTO value must equal the raw bytes from "PHOTO;" up to the CATEGORIES line with every
    // CRLF-plus-space fold removed. This shows that unfolding drops the break and one leading
    // space.
    const qsizetype foto = bytes.indexOf("PHOTO;");
    QCOMPARE(Valores(t, "PHOTO")[0],
             bytes.mid(foto, bytes.indexOf("\r\nCATEGORIES") - foto).replace("\r\n ", ""));
    // Index 16 depends on the sample's line order. The quoted X-USER parameter holds a ':', which
    // must not end the parameters, so the value starts at the first colon outside quotes.
    const PropiedadVCard& social = t.propiedades()[16];
    QCOMPARE(social.nombre, QByteArray("X-SOCIALPROFILE"));
    QCOMPARE(social.parametros, QByteArray(";TYPE=twitter;X-USER=\"mj:pp\""));
    QCOMPARE(social.valor, QByteArray("x-apple:mj"));
    // The group prefix is kept with its dot, apart from the property name.
    QCOMPARE(t.propiedades()[9].grupo, QByteArray("item2."));
}

void TstTarjetaVCard::idaYVueltaSinCambios_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray fixture = Fixture();
    QTest::newRow("fixture CRLF") << fixture;
    QTest::newRow("fixture LF") << QByteArray(fixture).replace("\r\n", "\n");
    // chopped(2) drops the final CRLF, so the card ends right after END:VCARD.
    QTest::newRow("sin salto final") << fixture.chopped(2);
    // Only the VERSION line ends in a bare LF; each line keeps its own break on output.
    QTest::newRow("mezcla de saltos") << QByteArray(fixture).replace("VERSION:3.0\r\n", "VERSION:3.0\n");
    QTest::newRow("4.0 con PREF") << Crlf("BEGIN:VCARD\nVERSION:4.0\nFN:Ana\nEMAIL;PREF=1:a@b.es\n"
                                          "BDAY:19900102\nX-QUENDAL-ONOMASTICA:26 - Julio\nEND:VCARD\n");
    // Blank lines before BEGIN and after END are accepted and kept.
    QTest::newRow("líneas en blanco alrededor")
        << Crlf("\nBEGIN:VCARD\nVERSION:3.0\nFN:Ana\nBDAY:1990-01-02\nEND:VCARD\n\n");
}

// Read and written back, the card is its input byte for byte; and so it stays when the
// contact it gives is written into it, since nothing differs.
void TstTarjetaVCard::idaYVueltaSinCambios() {
    QFETCH(QByteArray, bytes);
    TarjetaVCard t = TarjetaVCard::Leer(bytes);
    QVERIFY2(t.valida(), qPrintable(t.error()));
    QCOMPARE(t.Serializar(), bytes);
    const std::optional<Contacto> c = ContactoDeTarjeta(t);
    QVERIFY(c);
    AplicarContacto(t, *c);
    QCOMPARE(t.Serializar(), bytes);
}

void TstTarjetaVCard::cambiaSoloLoPropio() {
    const QByteArray bytes = Fixture();
    const TarjetaVCard antes = TarjetaVCard::Leer(bytes);
    // The copy leaves antes as the reference for the foreign lines.
    TarjetaVCard t = antes;
    // A name with a comma tests both the FN escape and the family;given split of N.
    const Contacto nuevo{QStringLiteral("Gómez, Lucía"), QStringLiteral("01/12/1990"),
                         QStringLiteral("13 - Diciembre"), QStringLiteral("lucia@correo.example")};
    AplicarContacto(t, nuevo);
    const QByteArray salida = t.Serializar();
    const TarjetaVCard despues = TarjetaVCard::Leer(salida);
    QVERIFY(despues.valida());

    // Every property Quendal does not own: the same raw text in the same order.
    QCOMPARE(Ajenas(despues), Ajenas(antes));
    // The sample has 15 properties outside the owned set.
    QCOMPARE(Ajenas(despues).size(), 15);
    QCOMPARE(ContactoDeTarjeta(despues), std::optional<Contacto>(nuevo));

    // The owned ones changed in place, group and parameters kept, N as the export writes it.
    QCOMPARE(Valores(despues, "FN"), QList<QByteArray>{"FN:Gómez\\, Lucía"});
    QCOMPARE(Valores(despues, "N"), QList<QByteArray>{"N:Gómez;Lucía;;;"});
    QCOMPARE(Valores(despues, "BDAY"), QList<QByteArray>{"BDAY:1990-12-01"});
    QCOMPARE(Valores(despues, "X-QUENDAL-ONOMASTICA"),
             QList<QByteArray>{"X-QUENDAL-ONOMASTICA:13 - Diciembre"});
    QCOMPARE(Valores(despues, "EMAIL"),
             (QList<QByteArray>{"item1.EMAIL;type=INTERNET;type=pref:lucia@correo.example",
                                "EMAIL;TYPE=INTERNET,WORK:mj@trabajo.example"}));
    QCOMPARE(despues.uid(), antes.uid());
    QCOMPARE(despues.propiedades().size(), antes.propiedades().size());
    // The same count and the same names in order show that the owned properties changed in place
    // rather than being removed and appended.
    for (std::size_t i = 0; i < antes.propiedades().size(); ++i)
        QCOMPARE(despues.propiedades()[i].nombre, antes.propiedades()[i].nombre);
    // Only the changed lines are written anew: the rest of the bytes are the input's.
    const QList<QByteArray> lineasAntes = Lineas(bytes), lineasDespues = Lineas(salida);
    QCOMPARE(lineasDespues.size(), lineasAntes.size());
    int distintas = 0;
    for (qsizetype i = 0; i < lineasAntes.size(); ++i)
        distintas += lineasAntes[i] != lineasDespues[i];
    // The five differing lines are FN, N, BDAY, the name day and the owned EMAIL; any other
    // changed byte would raise the count.
    QCOMPARE(distintas, 5);
}

void TstTarjetaVCard::fechas_data() {
    QTest::addColumn<QByteArray>("bday");
    QTest::addColumn<QString>("esperada"); // empty: no contact
    QTest::newRow("extendida") << QByteArray("BDAY:1985-04-15") << QStringLiteral("15/04/1985");
    QTest::newRow("básica") << QByteArray("BDAY:19850415") << QStringLiteral("15/04/1985");
    QTest::newRow("con hora") << QByteArray("BDAY:1985-04-15T10:00:00Z") << QStringLiteral("15/04/1985");
    QTest::newRow("VALUE=date") << QByteArray("BDAY;VALUE=date:19850415") << QStringLiteral("15/04/1985");
    QTest::newRow("en grupo") << QByteArray("item3.BDAY:1985-04-15") << QStringLiteral("15/04/1985");
    // Dates without a year, including Apple's 1604 placeholder year, give no contact.
    QTest::newRow("sin año básica") << QByteArray("BDAY:--0415") << QString();
    QTest::newRow("sin año extendida") << QByteArray("BDAY:--04-15") << QString();
    QTest::newRow("año de Apple sin año")
        << QByteArray("BDAY;X-APPLE-OMIT-YEAR=1604:1604-04-15") << QString();
    QTest::newRow("año y mes") << QByteArray("BDAY:1985-04") << QString();
    QTest::newRow("solo año") << QByteArray("BDAY:1985") << QString();
    // A day that does not exist, free text, an empty BDAY or no BDAY at all also give no contact,
    // always with a reason.
    QTest::newRow("día que no existe") << QByteArray("BDAY:1985-02-30") << QString();
    QTest::newRow("texto") << QByteArray("BDAY;VALUE=text:hacia 1985") << QString();
    QTest::newRow("vacía") << QByteArray("BDAY:") << QString();
    QTest::newRow("sin BDAY") << QByteArray("NOTE:nada") << QString();
}

void TstTarjetaVCard::fechas() {
    QFETCH(QByteArray, bday);
    QFETCH(QString, esperada);
    const QByteArray bytes = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ana\r\n" + bday + "\r\nEND:VCARD\r\n";
    TarjetaVCard t = TarjetaVCard::Leer(bytes);
    QString motivo;
    const std::optional<Contacto> c = ContactoDeTarjeta(t, &motivo);
    if (esperada.isEmpty()) {
        QVERIFY(!c);
        QVERIFY(!motivo.isEmpty());
    } else {
        QVERIFY2(c, qPrintable(motivo));
        QCOMPARE(c->fechaNac, esperada);
        // The same date written back leaves the line as it was.
        AplicarContacto(t, *c);
        QCOMPARE(t.Serializar(), bytes);
    }
}

void TstTarjetaVCard::fechaEscritaSegunVersion_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("bday");
    QTest::addColumn<QByteArray>("esperada");
    // Version 3.0 cards get the extended form YYYY-MM-DD and version 4.0 cards the basic YYYYMMDD;
    // a year-less BDAY is replaced with the full date.
    QTest::newRow("3.0 cambia") << QByteArray("3.0") << QByteArray("BDAY:1985-04-15")
                                << QByteArray("BDAY:1990-12-01");
    QTest::newRow("3.0 sin año") << QByteArray("3.0") << QByteArray("BDAY:--1201")
                                 << QByteArray("BDAY:1990-12-01");
    QTest::newRow("4.0 cambia") << QByteArray("4.0") << QByteArray("BDAY:19850415")
                                << QByteArray("BDAY:19901201");
    // A text BDAY keeps its group but loses VALUE=text when the date is written.
    QTest::newRow("4.0 texto") << QByteArray("4.0") << QByteArray("item1.BDAY;VALUE=text:hacia 1990")
                               << QByteArray("item1.BDAY:19901201");
    // A card with no BDAY gets one added.
    QTest::newRow("4.0 sin BDAY") << QByteArray("4.0") << QByteArray("NOTE:x") << QByteArray("BDAY:19901201");
}

void TstTarjetaVCard::fechaEscritaSegunVersion() {
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, bday);
    QFETCH(QByteArray, esperada);
    TarjetaVCard t = TarjetaVCard::Leer("BEGIN:VCARD\r\nVERSION:" + version + "\r\nFN:Ana\r\n" + bday +
                                        "\r\nEND:VCARD\r\n");
    AplicarContacto(t, {QStringLiteral("Ana"), QStringLiteral("01/12/1990"), kSinOnomastica, kNinguno});
    const TarjetaVCard leida = TarjetaVCard::Leer(t.Serializar());
    QCOMPARE(Valores(leida, "BDAY"), QList<QByteArray>{esperada});
    QCOMPARE(ContactoDeTarjeta(leida).value_or(Contacto{}).fechaNac, QStringLiteral("01/12/1990"));
    // A date the agenda cannot hold leaves BDAY alone.
    const QByteArray antes = t.Serializar();
    // 31/02/1990 is not a real date.
    AplicarContacto(t, {QStringLiteral("Ana"), QStringLiteral("31/02/1990"), kSinOnomastica, kNinguno});
    QCOMPARE(t.Serializar(), antes);
}

void TstTarjetaVCard::emailPropio_data() {
    QTest::addColumn<QByteArray>("emails");
    QTest::addColumn<QString>("propio");
    // With no preference marked, the first EMAIL containing '@' is owned.
    QTest::newRow("el primero") << QByteArray("EMAIL:a@x.es\nEMAIL:b@x.es\n") << QStringLiteral("a@x.es");
    // In 3.0, preference is PREF among the TYPE values, whether it sits in a comma list, in a
    // repeated lower-case type parameter, or in a quoted list.
    QTest::newRow("TYPE=PREF 3.0") << QByteArray("EMAIL;TYPE=HOME:a@x.es\nEMAIL;TYPE=INTERNET,PREF:b@x.es\n")
                                   << QStringLiteral("b@x.es");
    QTest::newRow("type=pref repetido")
        << QByteArray("EMAIL:a@x.es\nitem1.EMAIL;type=INTERNET;type=pref:b@x.es\n")
        << QStringLiteral("b@x.es");
    QTest::newRow("TYPE entre comillas")
        << QByteArray("EMAIL:a@x.es\nEMAIL;TYPE=\"work,pref\":b@x.es\n") << QStringLiteral("b@x.es");
    // In 4.0, the lowest PREF number wins.
    QTest::newRow("PREF 4.0 el menor")
        << QByteArray("EMAIL;PREF=2:a@x.es\nEMAIL;PREF=1:b@x.es\nEMAIL:c@x.es\n") << QStringLiteral("b@x.es");
    // A value without '@' is never owned, even when preferred; with no usable address the contact
    // gets kNinguno.
    QTest::newRow("sin arroba no cuenta")
        << QByteArray("EMAIL;PREF=1:nadie\nEMAIL:c@x.es\n") << QStringLiteral("c@x.es");
    QTest::newRow("ninguno") << QByteArray("EMAIL:sin-arroba\nTEL:1\n") << kNinguno;
}

// The owned e-mail is read, changed and removed alone: every other EMAIL keeps its line.
void TstTarjetaVCard::emailPropio() {
    QFETCH(QByteArray, emails);
    QFETCH(QString, propio);
    const QByteArray bytes =
        Crlf("BEGIN:VCARD\nVERSION:3.0\nFN:Ana\nBDAY:1990-01-02\n" + emails + "END:VCARD\n");
    const TarjetaVCard t = TarjetaVCard::Leer(bytes);
    const std::optional<Contacto> c = ContactoDeTarjeta(t);
    QVERIFY(c);
    QCOMPARE(c->email, propio);

    // Collects every EMAIL but the owned one, as raw bytes, in order.
    auto otros = [](const TarjetaVCard& tarjeta) {
        QList<QByteArray> lista;
        for (int i = 0; i < int(tarjeta.propiedades().size()); ++i)
            if (tarjeta.propiedades()[std::size_t(i)].Es("EMAIL") && i != IndiceEmailPropio(tarjeta))
                lista << tarjeta.propiedades()[std::size_t(i)].original;
        return lista;
    };
    // Taken before any change, so both blocks compare against the same lines.
    const QList<QByteArray> otrosAntes = otros(t);
    {
        TarjetaVCard cambiada = t;
        Contacto con = *c;
        con.email = QStringLiteral("nuevo@y.es");
        AplicarContacto(cambiada, con);
        const TarjetaVCard leida = TarjetaVCard::Leer(cambiada.Serializar());
        QCOMPARE(ContactoDeTarjeta(leida).value_or(Contacto{}).email, con.email);
        QCOMPARE(otros(leida), otrosAntes);
    }
    {
        // The remaining EMAIL lines are gathered directly rather than through otros, since after
        // the removal IndiceEmailPropio can pick one of them as owned.
        TarjetaVCard cambiada = t;
        Contacto con = *c;
        con.email = kNinguno;
        AplicarContacto(cambiada, con);
        // Only the owned line is gone: the others stay, in order, byte for byte.
        QList<QByteArray> todos;
        const TarjetaVCard leida = TarjetaVCard::Leer(cambiada.Serializar());
        for (const PropiedadVCard& p : leida.propiedades())
            if (p.Es("EMAIL")) todos << p.original;
        QCOMPARE(todos, otrosAntes);
    }
}

void TstTarjetaVCard::quitaSoloLoPropio() {
    const TarjetaVCard antes = TarjetaVCard::Leer(Fixture());
    TarjetaVCard t = antes;
    Contacto c = kContactoFixture;
    // Clearing the e-mail and the name day must delete exactly those two lines.
    c.email = kNinguno;
    c.onomastica = kSinOnomastica;
    AplicarContacto(t, c);
    const TarjetaVCard despues = TarjetaVCard::Leer(t.Serializar());
    QVERIFY(Valores(despues, "X-QUENDAL-ONOMASTICA").isEmpty());
    QCOMPARE(Valores(despues, "EMAIL"), QList<QByteArray>{"EMAIL;TYPE=INTERNET,WORK:mj@trabajo.example"});
    QCOMPARE(despues.propiedades().size(), antes.propiedades().size() - 2);
    // Nothing else moved: the card is the input without those two lines.
    QByteArray esperado = Fixture();
    esperado.replace("item1.EMAIL;type=INTERNET;type=pref:maria@example.com\r\n", "");
    esperado.replace("X-QUENDAL-ONOMASTICA:19 - Marzo\r\n", "");
    QCOMPARE(t.Serializar(), esperado);
    // The e-mail shown from now on is the other one, which Quendal then owns.
    QCOMPARE(IndiceEmailPropio(despues), 6);
    c.email = QStringLiteral("mj@trabajo.example");
    QCOMPARE(ContactoDeTarjeta(despues), std::optional<Contacto>(c));
}

void TstTarjetaVCard::anhadeLoQueFalta() {
    // Without BDAY no contact can be read; applying one adds the missing lines.
    const QByteArray bytes = Crlf("BEGIN:VCARD\nVERSION:3.0\nFN:Ana\nTEL:1\nEND:VCARD\n");
    TarjetaVCard t = TarjetaVCard::Leer(bytes);
    QVERIFY(!ContactoDeTarjeta(t));
    const Contacto c{QStringLiteral("Ana"), QStringLiteral("02/01/1990"), QStringLiteral("26 - Julio"),
                     QStringLiteral("ana@x.es")};
    AplicarContacto(t, c);
    // Missing properties go just before END:VCARD in the order BDAY, EMAIL, name day. A 3.0 card
    // gets the extended date and TYPE=INTERNET on the e-mail.
    QCOMPARE(t.Serializar(),
             Crlf("BEGIN:VCARD\nVERSION:3.0\nFN:Ana\nTEL:1\nBDAY:1990-01-02\n"
                  "EMAIL;TYPE=INTERNET:ana@x.es\nX-QUENDAL-ONOMASTICA:26 - Julio\nEND:VCARD\n"));
    // A card whose last line has no line break still gets whole lines.
    TarjetaVCard sinSalto = TarjetaVCard::Leer("BEGIN:VCARD\nVERSION:4.0\nFN:Ana\nEND:VCARD");
    AplicarContacto(sinSalto, c);
    QCOMPARE(sinSalto.Serializar(),
             QByteArray("BEGIN:VCARD\nVERSION:4.0\nFN:Ana\nBDAY:19900102\r\nEMAIL:ana@x.es\r\n"
                        "X-QUENDAL-ONOMASTICA:26 - Julio\r\nEND:VCARD"));
}

void TstTarjetaVCard::nombre_data() {
    QTest::addColumn<QByteArray>("lineas");
    QTest::addColumn<QString>("nombre"); // empty: no contact
    // \, becomes a comma and \n a space.
    QTest::newRow("FN con escapes") << QByteArray("FN:Pérez\\, Ana\\nMaría\n")
                                    << QStringLiteral("Pérez, Ana María");
    // A blank FN falls back to N, joined as prefix, given name and family name.
    QTest::newRow("FN en blanco, N") << QByteArray("FN: \nN:Pérez;Ana;;Dra.;\n")
                                     << QStringLiteral("Dra. Ana Pérez");
    QTest::newRow("solo N") << QByteArray("N:Pérez;Ana;;;\n") << QStringLiteral("Ana Pérez");
    QTest::newRow("sin nombre") << QByteArray("N:;;;;\nTEL:1\n") << QString();
    // A letter followed by a combining acute is composed into é, which Windows-1252 can hold.
    QTest::newRow("acento como marca aparte")
        << QByteArray("FN:Jose\xcc\x81 Li\n") << QStringLiteral("José Li");
    // The agenda is Windows-1252: such a card is left alone rather than stored with "?".
    QTest::newRow("fuera de Windows-1252") << QByteArray("FN:Ana \xf0\x9f\x8e\x82\n") << QString();
    QTest::newRow("correo fuera de Windows-1252")
        << QByteArray("FN:Ana\nEMAIL:ana@\xe4\xb8\xad.cn\n") << QString();
    // An escape character in the name rejects the card.
    QTest::newRow("control en el nombre") << QByteArray("FN:Ana\x1b[31m\n") << QString();
}

void TstTarjetaVCard::nombre() {
    QFETCH(QByteArray, lineas);
    QFETCH(QString, nombre);
    const TarjetaVCard t =
        TarjetaVCard::Leer(Crlf("BEGIN:VCARD\nVERSION:3.0\n" + lineas + "BDAY:1990-01-02\nEND:VCARD\n"));
    QString motivo;
    const std::optional<Contacto> c = ContactoDeTarjeta(t, &motivo);
    if (nombre.isEmpty()) {
        QVERIFY(!c);
        QVERIFY(!motivo.isEmpty());
    } else {
        QVERIFY2(c, qPrintable(motivo));
        QCOMPARE(c->nombre, nombre);
    }
}

void TstTarjetaVCard::onomastica_data() {
    QTest::addColumn<QByteArray>("linea");
    QTest::addColumn<QString>("leida");
    QTest::newRow("válida") << QByteArray("X-QUENDAL-ONOMASTICA:19 - Marzo") << QStringLiteral("19 - Marzo");
    // The property name matches in any case, and spaces around the value are trimmed.
    QTest::newRow("en minúsculas el nombre")
        << QByteArray("x-quendal-onomastica: 01 - Enero ") << QStringLiteral("01 - Enero");
    // Only a real day and a capitalised month name, with nothing after them, are accepted;
    // anything else reads as kSinOnomastica.
    QTest::newRow("día 32") << QByteArray("X-QUENDAL-ONOMASTICA:32 - Marzo") << kSinOnomastica;
    QTest::newRow("mes en minúscula") << QByteArray("X-QUENDAL-ONOMASTICA:19 - marzo") << kSinOnomastica;
    QTest::newRow("texto detrás") << QByteArray("X-QUENDAL-ONOMASTICA:19 - Marzo y más") << kSinOnomastica;
    QTest::newRow("sin la línea") << QByteArray("NOTE:19 - Marzo") << kSinOnomastica;
}

void TstTarjetaVCard::onomastica() {
    QFETCH(QByteArray, linea);
    QFETCH(QString, leida);
    // This card has no VERSION line, yet the valid row still gets its name day.
    const TarjetaVCard t =
        TarjetaVCard::Leer("BEGIN:VCARD\r\nFN:Ana\r\nBDAY:1990-01-02\r\n" + linea + "\r\nEND:VCARD\r\n");
    QCOMPARE(ContactoDeTarjeta(t).value_or(Contacto{}).onomastica, leida);
}

void TstTarjetaVCard::plegado_data() {
    QTest::addColumn<QString>("nombre");
    // Each repeat is 2 + 2 + 3 + 4 = 11 bytes in UTF-8. Prefixing 0 to 3 'a' characters shifts
    // where the 75-octet limit falls against those sequences.
    const QString largo = QStringLiteral("ñé€🎂").repeated(30);
    for (int desplazamiento = 0; desplazamiento < 4; ++desplazamiento)
        QTest::addRow("desplazado %d", desplazamiento) << QString(desplazamiento, QLatin1Char('a')) + largo;
    // "FN:" plus 72 characters is exactly 75 octets and must stay on one line; 73 characters make
    // 76 and must fold.
    QTest::newRow("justo 75") << QString(72, QLatin1Char('b'));
    QTest::newRow("76") << QString(73, QLatin1Char('b'));
}

// A long changed line is folded at 75 octets, never inside a UTF-8 sequence, and reads back whole.
void TstTarjetaVCard::plegado() {
    QFETCH(QString, nombre);
    TarjetaVCard t = TarjetaVCard::Leer(Crlf("BEGIN:VCARD\nVERSION:4.0\nFN:Ana\nBDAY:19900102\nEND:VCARD\n"));
    AplicarContacto(t, {nombre, QStringLiteral("02/01/1990"), kSinOnomastica, kNinguno});
    const QByteArray salida = t.Serializar();
    // An empty line would mean a fold left a bare break.
    QVERIFY(!salida.contains("\n\n"));
    for (const QByteArray& linea : salida.split('\n')) {
        if (linea.isEmpty()) continue;
        QVERIFY(linea.endsWith('\r'));
        const QByteArray sinCr = linea.chopped(1);
        QVERIFY2(sinCr.size() <= 75, sinCr.constData());
        // Decoding turns a split sequence into a replacement character, so a byte-equal
        // re-encoding shows that each physical line holds only whole sequences.
        QCOMPARE(QString::fromUtf8(sinCr).toUtf8(), sinCr); // whole sequences only
    }
    // Read back through the card: a 4-byte sequence is no name the agenda holds.
    QCOMPARE(Valores(TarjetaVCard::Leer(salida), "FN"), QList<QByteArray>{"FN:" + nombre.toUtf8()});
}

void TstTarjetaVCard::malformadas_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<bool>("contacto");
    // Without one BEGIN…END block the card is invalid and gives no contact. That includes two
    // cards, text after END, and input made only of fold continuations.
    QTest::newRow("vacía") << QByteArray() << false << false;
    QTest::newRow("sin BEGIN") << Crlf("VERSION:3.0\nFN:Ana\nBDAY:1990-01-02\nEND:VCARD\n") << false << false;
    QTest::newRow("sin END") << Crlf("BEGIN:VCARD\nVERSION:3.0\nFN:Ana\nBDAY:1990-01-02\n") << false << false;
    QTest::newRow("dos tarjetas")
        << Crlf("BEGIN:VCARD\nFN:Ana\nBDAY:1990-01-02\nEND:VCARD\nBEGIN:VCARD\nFN:Eva\nEND:VCARD\n") << false
        << false;
    QTest::newRow("texto tras END") << Crlf("BEGIN:VCARD\nFN:Ana\nBDAY:1990-01-02\nEND:VCARD\nbasura\n")
                                    << false << false;
    QTest::newRow("solo pliegues") << QByteArray(" a\r\n b\r\n\tc") << false << false;
    // Lines that are not properties are tolerated inside a valid card.
    QTest::newRow("línea sin dos puntos dentro")
        << Crlf("BEGIN:VCARD\nFN:Ana\nesto no es una propiedad\n;:\n:\nBDAY:1990-01-02\nEND:VCARD\n") << true
        << true;
    // An unclosed quote in a parameter does not swallow the following lines, so BDAY is still
    // read.
    QTest::newRow("comillas sin cerrar")
        << Crlf("BEGIN:VCARD\nFN:Ana\nTEL;X=\"a:b\nBDAY:1990-01-02\nEND:VCARD\n") << true << true;
    // Broken UTF-8 leaves the card valid but gives no contact.
    QTest::newRow("UTF-8 roto") << QByteArray(
                                       "BEGIN:VCARD\r\nFN:An\xff\xfe\xc3\r\nBDAY:1990-01-02\r\nEND:VCARD\r\n")
                                << true << false;
    // Built with an explicit length so the NUL and the bytes after it stay in the array.
    static const char kBinario[] =
        "BEGIN:VCARD\r\nFN:Ana\r\nX-B:\x00\x01\x02\xff\r\nBDAY:1990-01-02\r\nEND:VCARD\r\n";
    QTest::newRow("NUL y binario") << QByteArray(kBinario, sizeof kBinario - 1) << true << true;
    // Each of the 200 000 continuation lines is 72 base64 characters plus CRLF and a space, 75
    // bytes, so the photo takes 15 000 000 bytes.
    QByteArray foto = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana\r\nPHOTO;ENCODING=b:";
    for (int i = 0; i < 200000; ++i)
        foto += QByteArray("QUJDRA").repeated(12) + "\r\n ";
    foto += "AA==\r\nBDAY:1990-01-02\r\nEND:VCARD\r\n";
    QTest::newRow("PHOTO de 15 MB") << foto << true << true;
}

// Whatever the bytes, reading never fails and writes them back unchanged; only a real card gives
// a contact, and writing one into any card does not crash.
void TstTarjetaVCard::malformadas() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valida);
    QFETCH(bool, contacto);
    TarjetaVCard t = TarjetaVCard::Leer(bytes);
    QCOMPARE(t.valida(), valida);
    QCOMPARE(t.error().isEmpty(), valida);
    QCOMPARE(t.Serializar(), bytes);
    QString motivo;
    QCOMPARE(ContactoDeTarjeta(t, &motivo).has_value(), contacto);
    // A reason is filled in exactly when no contact comes back.
    QCOMPARE(motivo.isEmpty(), contacto);
    // The contact is applied to every card, valid or not; only valid ones must then read back as
    // the fixture contact.
    AplicarContacto(t, kContactoFixture);
    if (valida)
        QCOMPARE(ContactoDeTarjeta(TarjetaVCard::Leer(t.Serializar())),
                 std::optional<Contacto>(kContactoFixture));
}

void TstTarjetaVCard::basuraAlAzar() {
    // A fixed seed feeds the same 2000 inputs on every run.
    QRandomGenerator azar(26);
    // The explicit length keeps the embedded NUL in the alphabet.
    const QByteArray alfabeto("BEGIN:VCARD;=\"\r\n \t.,\\\x00\xc3\xa9\xff", 24);
    for (int vuelta = 0; vuelta < 2000; ++vuelta) {
        QByteArray bytes;
        // Each input is 0 to 199 bytes long.
        const int largo = int(azar.bounded(200));
        for (int i = 0; i < largo; ++i)
            bytes += alfabeto[int(azar.bounded(int(alfabeto.size())))];
        TarjetaVCard t = TarjetaVCard::Leer(bytes);
        QCOMPARE(t.Serializar(), bytes);
        // The results are ignored: these calls only have to return without crashing.
        ContactoDeTarjeta(t);
        AplicarContacto(t, kContactoFixture);
        TarjetaVCard::Leer(t.Serializar());
    }
}

void TstTarjetaVCard::tarjetaNueva() {
    // A leap day and a comma in the name must both survive the new card.
    const Contacto c{QStringLiteral("Gómez, Lucía"), QStringLiteral("29/02/1988"),
                     QStringLiteral("13 - Diciembre"), QStringLiteral("lucia@correo.example")};
    const TarjetaVCard t = TarjetaNueva(c);
    QVERIFY(t.valida());
    // A new card is version 3.0, with the UID derived from the name.
    QCOMPARE(t.version(), QByteArray("3.0"));
    QCOMPARE(t.uid(), UidContacto(c.nombre));
    // Its bytes must match what ExportarVCard writes for c when c follows an empty Contacto in the
    // list.
    QCOMPARE(t.Serializar(), ExportarVCard({Contacto{}, c}));
    QCOMPARE(ContactoDeTarjeta(t), std::optional<Contacto>(c));
    Contacto sinNada = c;
    sinNada.email = kNinguno;
    sinNada.onomastica = kSinOnomastica;
    const TarjetaVCard sola = TarjetaNueva(sinNada);
    // Without an e-mail no EMAIL line is written, and the name day line is absent too.
    QVERIFY(Valores(sola, "EMAIL").isEmpty());
    QCOMPARE(ContactoDeTarjeta(sola), std::optional<Contacto>(sinNada));
}

QTEST_GUILESS_MAIN(TstTarjetaVCard)
#include "tst_tarjeta_vcard.moc"
