// Contact files as real address books write them: the order of day and month, several values in
// one cell, charsets, one card in another encoding, control characters, our own CSV's formula
// guard, and every card of the file accounted for.
#include "LineasLectura.h"
#include "interchange/LecturaContactos.h"

#include <QtTest>

// Makes ContactoRechazado::Causa storable in a QVariant, which QTest needs for any type given to
// addColumn or fetched with QFETCH.
Q_DECLARE_METATYPE(ContactoRechazado::Causa)

namespace {

// Builds the exact reason expected for an ambiguous birth date. The tests compare whole strings,
// so this wording must match the importer's wording character for character. The date goes in as
// written in the file, for example "3/4/1985", not reformatted.
QString Dudosa(const QString& fecha) {
    return QStringLiteral("no se sabe si la fecha de nacimiento (%1) lleva primero el día o el mes: "
                          "indíquelo con la opción --fechas dma|mda")
        .arg(fecha);
}

// A vCard 2.1 card as phones and Windows programs write it, with the lines given.
QByteArray Tarjeta21(const QByteArray& lineas) {
    // Each line in lineas must already end in CRLF because it is pasted in as is. The card ends
    // with its own CRLF, so several results can be joined with + into a file of many cards.
    return "BEGIN:VCARD\r\nVERSION:2.1\r\n" + lineas + "END:VCARD\r\n";
}

} // namespace

// Each *_data slot fills a table of rows, and the slot of the same name runs once per row. Rows
// give raw file bytes and the exact contact and rejection strings expected back.
class TstLecturaContactos : public QObject {
    Q_OBJECT
  private slots:
    void ordenDeFechas_data();
    void ordenDeFechas();
    void variosValoresEnUnaCelda();
    void charsets_data();
    void charsets();
    void cadaTarjetaEnSuCodificacion_data();
    void cadaTarjetaEnSuCodificacion();
    void caracteresDeControl_data();
    void caracteresDeControl();
    void formulasEnNuestroCsv_data();
    void formulasEnNuestroCsv();
    void cadaTarjetaCuenta_data();
    void cadaTarjetaCuenta();
    void archivoMayorQueLaAgenda_data();
    void archivoMayorQueLaAgenda();
};

// 0: no order given, 1: --fechas dma, 2: --fechas mda.
void TstLecturaContactos::ordenDeFechas_data() {
    // The expected contacts read "name|dd/MM/yyyy|email" and the rejections read
    // "origin|name|reason". ejemplos holds the ambiguous dates the reader reports, in file order.
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<bool>("vcard");
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QStringList>("contactos");
    QTest::addColumn<QStringList>("rechazos");
    QTest::addColumn<QStringList>("ejemplos");

    // An English Outlook export: m/d/yyyy, and every day of this one is 12 or less.
    const QByteArray outlook = "First Name,Middle Name,Last Name,E-mail Address,Birthday\r\n"
                               "Ann,,Lee,ann@example.com,3/4/1985\r\n"
                               "Bob,,Ray,,11/10/1970\r\n"
                               "Cy,,Ortiz,,4/4/1990\r\n"
                               "Di,,Moss,,1970-06-07\r\n";
    // With no option and no date part above 12, Ann (3/4) and Bob (11/10) can be read either way,
    // so both are rejected. Cy's 4/4 is the same in both orders, and Di's ISO date is never in
    // doubt. Rows count from the header as fila 1, so Ann is fila 2.
    QTest::newRow("outlook sin pistas")
        << outlook << false << 0
        << QStringList{QStringLiteral("Cy Ortiz|04/04/1990|Ninguno"),
                       QStringLiteral("Di Moss|07/06/1970|Ninguno")}
        << QStringList{QStringLiteral("fila 2|Ann Lee|") + Dudosa(QStringLiteral("3/4/1985")),
                       QStringLiteral("fila 3|Bob Ray|") + Dudosa(QStringLiteral("11/10/1970"))}
        << QStringList{QStringLiteral("3/4/1985"), QStringLiteral("11/10/1970")};
    // Ed's 5/15 can only be month first, because 15 is not a month. That settles the order for the
    // whole file, so the earlier rows change too: Ann's 3/4/1985 becomes 04/03/1985. Nothing is
    // left ambiguous.
    QTest::newRow("outlook con un dia despues del 12")
        << outlook + "Ed,,Kay,,5/15/1985\r\n"
        << false << 0
        << QStringList{QStringLiteral("Ann Lee|04/03/1985|ann@example.com"),
                       QStringLiteral("Bob Ray|10/11/1970|Ninguno"),
                       QStringLiteral("Cy Ortiz|04/04/1990|Ninguno"),
                       QStringLiteral("Di Moss|07/06/1970|Ninguno"),
                       QStringLiteral("Ed Kay|15/05/1985|Ninguno")}
        << QStringList{} << QStringList{};
    // The option gives the same month-first reading as Ed's row does, without any date in the file
    // to settle it.
    QTest::newRow("outlook con --fechas mda")
        << outlook << false << 2
        << QStringList{QStringLiteral("Ann Lee|04/03/1985|ann@example.com"),
                       QStringLiteral("Bob Ray|10/11/1970|Ninguno"),
                       QStringLiteral("Cy Ortiz|04/04/1990|Ninguno"),
                       QStringLiteral("Di Moss|07/06/1970|Ninguno")}
        << QStringList{} << QStringList{};
    // Day first reads Ann's 3/4 as 3 April, the opposite of the rows above.
    QTest::newRow("outlook con --fechas dma")
        << outlook << false << 1
        << QStringList{QStringLiteral("Ann Lee|03/04/1985|ann@example.com"),
                       QStringLiteral("Bob Ray|11/10/1970|Ninguno"),
                       QStringLiteral("Cy Ortiz|04/04/1990|Ninguno"),
                       QStringLiteral("Di Moss|07/06/1970|Ninguno")}
        << QStringList{} << QStringList{};
    // Ana's 13/4 can only be day first and Eva's 4/13 only month first, so no order is taken for
    // the file. Each unambiguous date is still read on its own, and Luz's 3/4 stays in doubt. The
    // file also uses LF line ends instead of CRLF.
    QTest::newRow("fechas que dicen las dos cosas")
        << QByteArray("Name,Birthday\nAna,13/4/1985\nEva,4/13/1985\nLuz,3/4/1985\n") << false << 0
        << QStringList{QStringLiteral("Ana|13/04/1985|Ninguno"), QStringLiteral("Eva|13/04/1985|Ninguno")}
        << QStringList{QStringLiteral("fila 4|Luz|") + Dudosa(QStringLiteral("3/4/1985"))}
        << QStringList{QStringLiteral("3/4/1985")};
    // This Spanish header is the program's own export, which this row expects to be read day first
    // with no option. 03/04/1985 stays 3 April and nothing is rejected.
    QTest::newRow("nuestra exportacion es dia primero")
        << QByteArray("Nombre,Fecha de nacimiento,Onom\xC3\xA1stica,Correo electr\xC3\xB3nico\r\n"
                      "Ana,03/04/1985,------,Ninguno\r\n")
        << false << 0 << QStringList{QStringLiteral("Ana|03/04/1985|Ninguno")} << QStringList{}
        << QStringList{};
    // Named day, month and year columns leave no doubt about order. Eva has no year and her
    // message shows day/month as "5/6". Luz's all-zero columns count as no date at all, not as a
    // date that cannot be understood.
    QTest::newRow("columnas de dia, mes y anho")
        << QByteArray("Name,Birth Day,Birth Month,Birth Year\nAna,3,4,1985\nEva,5,6,\nLuz,0,0,0\n") << false
        << 0 << QStringList{QStringLiteral("Ana|03/04/1985|Ninguno")}
        << QStringList{QStringLiteral("fila 3|Eva|la fecha de nacimiento no lleva año (5/6)"),
                       QStringLiteral("fila 4|Luz|no tiene fecha de nacimiento")}
        << QStringList{};
    // vCards: ISO dates never leave doubt; a local form does, as in a CSV.
    const QByteArray locales =
        Tarjeta21("FN:Ana\r\nBDAY:3/4/1985\r\n") + Tarjeta21("FN:Eva\r\nBDAY:1985-04-03\r\n");
    // A local form in BDAY is as ambiguous as in a CSV. Cards are counted from 1 as "tarjeta N",
    // not by line.
    QTest::newRow("vcard con forma local dudosa")
        << locales << true << 0 << QStringList{QStringLiteral("Eva|03/04/1985|Ninguno")}
        << QStringList{QStringLiteral("tarjeta 1|Ana|") + Dudosa(QStringLiteral("3/4/1985"))}
        << QStringList{QStringLiteral("3/4/1985")};
    // With month first, Ana's 3/4 becomes 4 March. Eva's ISO date is unchanged by the option.
    QTest::newRow("vcard con forma local y --fechas mda")
        << locales << true << 2
        << QStringList{QStringLiteral("Ana|04/03/1985|Ninguno"), QStringLiteral("Eva|03/04/1985|Ninguno")}
        << QStringList{} << QStringList{};
    // Luz's 25/12 can only be day first, and it decides the order for Ana's card earlier in the
    // file.
    QTest::newRow("vcard cuya otra tarjeta dice el orden")
        << locales + Tarjeta21("FN:Luz\r\nBDAY:25/12/1970\r\n") << true << 0
        << QStringList{QStringLiteral("Ana|03/04/1985|Ninguno"), QStringLiteral("Eva|03/04/1985|Ninguno"),
                       QStringLiteral("Luz|25/12/1970|Ninguno")}
        << QStringList{} << QStringList{};
}

void TstLecturaContactos::ordenDeFechas() {
    QFETCH(QByteArray, archivo);
    QFETCH(bool, vcard);
    QFETCH(int, opcion);
    QFETCH(QStringList, contactos);
    QFETCH(QStringList, rechazos);
    QFETCH(QStringList, ejemplos);
    OpcionesLectura opciones;
    // Row value 0 sets neither branch, so the reader gets the default orden from OpcionesLectura.
    if (opcion == 1) opciones.orden = OrdenFecha::DiaMes;
    if (opcion == 2) opciones.orden = OrdenFecha::MesDia;
    const ContactosLeidos lectura = vcard ? LeerVCard(archivo, opciones) : LeerCsv(archivo, opciones);
    // If reading fails, the importer's error text is printed with the failure.
    QVERIFY2(lectura.ok, qPrintable(lectura.error));
    QCOMPARE(Contactos(lectura), contactos);
    QCOMPARE(Rechazos(lectura), rechazos);
    QCOMPARE(lectura.ejemplosFecha, ejemplos);
    // ordenDudoso must be set exactly when sample dates were collected, so an empty ejemplos
    // expects false.
    QCOMPARE(lectura.ordenDudoso, !ejemplos.isEmpty());
    // Every rejection with cause OrdenDudoso must name the --fechas option, and no other rejection
    // may name it, so the user is told how to settle the order only when it applies.
    for (const ContactoRechazado& r : lectura.rechazados)
        QCOMPARE(r.causa == ContactoRechazado::Causa::OrdenDudoso,
                 r.motivo.contains(QStringLiteral("--fechas")));
}

// Google puts several values in one cell, separated by " ::: ". Ana gets the first address. Eva's
// first value is not an address, so the next one is taken. Luz's "0/0/00" and Pio's "00/00/0000"
// count as no date (fila 4 and 5), and Pio's empty email does not matter once the row is rejected.
void TstLecturaContactos::variosValoresEnUnaCelda() {
    // Google Contacts' export: several addresses in one cell, "0/0/00"-like zeros elsewhere.
    const QByteArray google =
        "Name,Given Name,Family Name,Birthday,E-mail 1 - Type,E-mail 1 - Value\r\n"
        "Ana Ruiz,Ana,Ruiz,1985-04-03,* Home ::: Work,ana@example.com ::: ana@trabajo.example\r\n"
        "Eva Sanz,Eva,Sanz,1970-01-02,,no es correo ::: eva@example.com\r\n"
        "Luz Gil,Luz,Gil,0/0/00,,luz@example.com\r\n"
        "Pio Paz,Pio,Paz,00/00/0000,,\r\n";
    // The one-argument call reads with default options, so no date order is forced.
    const ContactosLeidos lectura = LeerCsv(google);
    QVERIFY(lectura.ok);
    QCOMPARE(Contactos(lectura), (QStringList{QStringLiteral("Ana Ruiz|03/04/1985|ana@example.com"),
                                              QStringLiteral("Eva Sanz|02/01/1970|eva@example.com")}));
    QCOMPARE(Rechazos(lectura), (QStringList{QStringLiteral("fila 4|Luz Gil|no tiene fecha de nacimiento"),
                                             QStringLiteral("fila 5|Pio Paz|no tiene fecha de nacimiento")}));
    // An all-zero ISO date in a vCard is reported as Vacia, the same state as a missing date, not
    // as a date that cannot be understood.
    QCOMPARE(FechaVCard(QStringLiteral("0000-00-00")).estado, FechaLeida::Estado::Vacia);
}

void TstLecturaContactos::charsets_data() {
    QTest::addColumn<QByteArray>("vcard");
    QTest::addColumn<QStringList>("contactos");
    QTest::addColumn<QStringList>("rechazos");
    // The basic ISO form with no dashes, read in every row below as 15/05/1985.
    const QByteArray bday = "BDAY:19850515\r\n";
    // Quoted-printable with no CHARSET whose decoded bytes are not valid UTF-8 is expected to be
    // read as the Windows page. FN gives the name shown.
    QTest::newRow("quoted-printable sin CHARSET de Windows")
        << Tarjeta21("N;ENCODING=QUOTED-PRINTABLE:Mu=F1oz;Jos=E9\r\nFN;ENCODING=QUOTED-PRINTABLE:Jos=E9 "
                     "Mu=F1oz\r\n" +
                     bday)
        << QStringList{QStringLiteral("José Muñoz|15/05/1985|Ninguno")} << QStringList{};
    // The same name, also with no CHARSET, but here the decoded bytes are valid UTF-8 and are read
    // as such. The guess depends on the bytes, not on the missing label.
    QTest::newRow("quoted-printable sin CHARSET en UTF-8")
        << Tarjeta21("FN;ENCODING=QUOTED-PRINTABLE:Jos=C3=A9 Mu=C3=B1oz\r\n" + bday)
        << QStringList{QStringLiteral("José Muñoz|15/05/1985|Ninguno")} << QStringList{};
    // A letter the named charset decodes but the agenda cannot store rejects the whole card. The
    // name is still shown decoded, and the offending letter is quoted in «».
    QTest::newRow("ISO-8859-2 con una letra que la agenda no tiene")
        << Tarjeta21("FN;CHARSET=ISO-8859-2:Iksi\xF1ski\r\n" + bday) << QStringList{}
        << QStringList{
               QStringLiteral("tarjeta 1|Iksiński|tiene caracteres que la agenda no puede guardar: «ń»")};
    // CHARSET and ENCODING together: the quoted-printable is decoded first, then the charset
    // applies. These letters can be stored, so the card is kept.
    QTest::newRow("ISO-8859-2 con letras que la agenda tiene")
        << Tarjeta21("FN;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:J=F3zef M=FCller\r\n" + bday)
        << QStringList{QStringLiteral("Józef Müller|15/05/1985|Ninguno")} << QStringList{};
    // macOS writes accents as separate combining marks.
    QTest::newRow("acentos descompuestos")
        << Tarjeta21("FN:Jose\xCC\x81 A\xCC\x81ngel Pe\xCC\x81rez\r\n" + bday)
        << QStringList{QStringLiteral("José Ángel Pérez|15/05/1985|Ninguno")} << QStringList{};
    // The expected euro sign shows that an ISO-8859-15 label is decoded as that charset and not
    // swapped for the Windows page.
    QTest::newRow("ISO-8859-15 no es la pagina de Windows")
        << Tarjeta21("FN;CHARSET=ISO-8859-15:Caf\xE9 \xA4\r\n" + bday)
        << QStringList{QStringLiteral("Café €|15/05/1985|Ninguno")} << QStringList{};
    // 山田 太郎 and Наталья, as Japanese and Russian phones write them.
    QTest::newRow("Shift_JIS")
        << Tarjeta21("FN;CHARSET=SHIFT_JIS:\x8E\x52\x93\x63 \x91\xBE\x98\x59\r\n" + bday) << QStringList{}
        << QStringList{QStringLiteral("tarjeta 1|山田 太郎|tiene caracteres que la agenda no puede guardar: "
                                      "«山», «田», «太», «郎»")};
    // Each letter that cannot be stored is listed once, in order of first appearance: the repeated
    // «а» appears only once.
    QTest::newRow("KOI8-R") << Tarjeta21("FN;CHARSET=KOI8-R:\xEE\xC1\xD4\xC1\xCC\xD8\xD1\r\n" + bday)
                            << QStringList{}
                            << QStringList{QStringLiteral(
                                   "tarjeta 1|Наталья|tiene caracteres que la agenda no puede guardar: "
                                   "«Н», «а», «т», «л», «ь», «я»")};
    // Big5 is decoded even though the one character it gives cannot be stored.
    QTest::newRow("Big5") << Tarjeta21("FN;CHARSET=Big5:\xA4\xFD\r\n" + bday) << QStringList{}
                          << QStringList{QStringLiteral(
                                 "tarjeta 1|王|tiene caracteres que la agenda no puede guardar: «王»")};
    // Quoted-printable is decoded in the email value as well as in names.
    QTest::newRow("correo en quoted-printable")
        << Tarjeta21("FN:Ana\r\nEMAIL;INTERNET;ENCODING=QUOTED-PRINTABLE:ana=40example.es\r\n" + bday)
        << QStringList{QStringLiteral("Ana|15/05/1985|ana@example.es")} << QStringList{};
    // A UTF-8 label over bytes that are not valid UTF-8 is overridden, and the name is read as the
    // Windows page.
    QTest::newRow("CHARSET=UTF-8 sobre bytes de Windows")
        << Tarjeta21("FN;CHARSET=UTF-8:Jos\xE9\r\n" + bday)
        << QStringList{QStringLiteral("José|15/05/1985|Ninguno")} << QStringList{};
    // An unknown charset over non-ASCII bytes rejects the card with the name left empty, because
    // it cannot be decoded. The message quotes the label as written.
    QTest::newRow("CHARSET desconocido con letras")
        << Tarjeta21("FN;CHARSET=X-INVENTADO:Jos\xE9\r\n" + bday) << QStringList{}
        << QStringList{
               QStringLiteral("tarjeta 1||está escrita en una codificación que no se conoce (X-INVENTADO)")};
    // Pure ASCII reads the same in any charset, so an unknown label alone does not reject the
    // card.
    QTest::newRow("CHARSET desconocido en ASCII")
        << Tarjeta21("FN;CHARSET=X-INVENTADO:Jose\r\n" + bday)
        << QStringList{QStringLiteral("Jose|15/05/1985|Ninguno")} << QStringList{};
}

void TstLecturaContactos::charsets() {
    QFETCH(QByteArray, vcard);
    QFETCH(QStringList, contactos);
    QFETCH(QStringList, rechazos);
    // Default options throughout, since every date in these rows is ISO.
    const ContactosLeidos lectura = LeerVCard(vcard);
    QVERIFY(lectura.ok);
    QCOMPARE(Contactos(lectura), contactos);
    QCOMPARE(Rechazos(lectura), rechazos);
}

void TstLecturaContactos::cadaTarjetaEnSuCodificacion_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<bool>("vcard");
    QTest::addColumn<QStringList>("contactos");
    QTest::addColumn<QStringList>("rechazos");
    // Two UTF-8 cards built the same, so the file holds identical cards around the Latin-1 one.
    const QByteArray utf8 = Tarjeta21("FN:Jos\xC3\xA9 \xC3\x81ngel\r\nBDAY:19850515\r\n");
    const QByteArray latin1 = Tarjeta21("FN:Bego\xF1"
                                        "a\r\nBDAY:19900101\r\n");
    // The encoding is chosen per card, so the Latin-1 card does not stop its neighbours from being
    // read as UTF-8. The two identical cards are both kept, not merged.
    QTest::newRow("una tarjeta Latin-1 entre tarjetas UTF-8")
        << utf8 + latin1 + utf8 << true
        << QStringList{QStringLiteral("José Ángel|15/05/1985|Ninguno"),
                       QStringLiteral("Begoña|01/01/1990|Ninguno"),
                       QStringLiteral("José Ángel|15/05/1985|Ninguno")}
        << QStringList{};
    // CSV rows get the same per-row choice: one Latin-1 row between UTF-8 rows.
    QTest::newRow("una fila Latin-1 entre filas UTF-8")
        << QByteArray("Name,Birthday\nJos\xC3\xA9,1985-05-15\nBego\xF1"
                      "a,1990-01-01\n\xC3\x81ngel,1970-01-01\n")
        << false
        << QStringList{QStringLiteral("José|15/05/1985|Ninguno"), QStringLiteral("Begoña|01/01/1990|Ninguno"),
                       QStringLiteral("Ángel|01/01/1970|Ninguno")}
        << QStringList{};
    // A byte-order mark says UTF-8 for the whole file: a byte that is not is not guessed at.
    QTest::newRow("archivo con marca UTF-8")
        << QByteArray("\xEF\xBB\xBFName,Birthday\nJos\xC3\xA9,1985-05-15\nBego\xF1"
                      "a,1990-01-01\n")
        << false << QStringList{QStringLiteral("José|15/05/1985|Ninguno")}
        << QStringList{QStringLiteral(
               "fila 3|Bego\uFFFDa|tiene caracteres que la agenda no puede guardar: «\uFFFD»")};
}

void TstLecturaContactos::cadaTarjetaEnSuCodificacion() {
    QFETCH(QByteArray, archivo);
    QFETCH(bool, vcard);
    QFETCH(QStringList, contactos);
    QFETCH(QStringList, rechazos);
    // Same check for both readers. Only the format flag picks LeerVCard or LeerCsv.
    const ContactosLeidos lectura = vcard ? LeerVCard(archivo) : LeerCsv(archivo);
    QVERIFY(lectura.ok);
    QCOMPARE(Contactos(lectura), contactos);
    QCOMPARE(Rechazos(lectura), rechazos);
}

void TstLecturaContactos::caracteresDeControl_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<bool>("vcard");
    QTest::addColumn<QStringList>("contactos");
    QTest::addColumn<QStringList>("rechazos");
    // Control characters reject the card, and in the message they are shown as Unicode control
    // pictures (U+241B, U+2400) so nothing printed carries them. The explicit length 24 keeps the
    // NUL byte, where a plain literal would stop the array there.
    QTest::newRow("ESC y NUL en el nombre de una tarjeta")
        << Tarjeta21("FN:Ana\x1B[31m\r\nBDAY:19900101\r\n") +
               Tarjeta21(QByteArray("FN:E\0va\r\nBDAY:19900101\r\n", 24))
        << true << QStringList{}
        << QStringList{QStringLiteral("tarjeta 1|Ana\u241B[31m|el nombre tiene caracteres de control"),
                       QStringLiteral("tarjeta 2|E\u2400va|el nombre tiene caracteres de control")};
    // BEL and DEL appear as their control pictures. The C1 character appears as U+FFFD in the
    // expected name. A control character in the email rejects the row with its own reason, and the
    // name is shown unchanged.
    QTest::newRow("BEL, DEL y C1 en filas")
        << QByteArray(
               "Name,Birthday,Email\nA\x07na,1990-01-01,\nE\x7Fva,1990-01-01,\nL\xC2\x9Bz,1990-01-01,\n"
               "Pio,1990-01-01,pio\x1B@example.com\n")
        << false << QStringList{}
        << QStringList{QStringLiteral("fila 2|A\u2407na|el nombre tiene caracteres de control"),
                       QStringLiteral("fila 3|E\u2421va|el nombre tiene caracteres de control"),
                       QStringLiteral("fila 4|L\uFFFDz|el nombre tiene caracteres de control"),
                       QStringLiteral("fila 5|Pio|el correo electrónico tiene caracteres de control")};
    // Tabs and line breaks are blanks: folded into one space, as always.
    QTest::newRow("tabulador y saltos en el nombre")
        << QByteArray("Name,Birthday\n\"Ana\t\r\nRuiz\",1990-01-01\n") << false
        << QStringList{QStringLiteral("Ana Ruiz|01/01/1990|Ninguno")} << QStringList{};
    // A date that cannot be parsed is echoed in the reason, and its control character is pictured
    // there too.
    QTest::newRow("control en una fecha que no se entiende")
        << QByteArray("Name,Birthday\nAna,1990\x1B-01\n") << false << QStringList{}
        << QStringList{QStringLiteral("fila 2|Ana|la fecha de nacimiento no se entiende (1990\u241B-01)")};
}

void TstLecturaContactos::caracteresDeControl() {
    QFETCH(QByteArray, archivo);
    QFETCH(bool, vcard);
    QFETCH(QStringList, contactos);
    QFETCH(QStringList, rechazos);
    const ContactosLeidos lectura = vcard ? LeerVCard(archivo) : LeerCsv(archivo);
    // The per-row checks come first. The loop below then covers every rejection whatever the row.
    QVERIFY(lectura.ok);
    QCOMPARE(Contactos(lectura), contactos);
    QCOMPARE(Rechazos(lectura), rechazos);
    // Nothing the importer prints holds a control character.
    for (const ContactoRechazado& r : lectura.rechazados)
        for (QChar c : r.nombre + r.motivo)
            QVERIFY2(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F), qPrintable(r.origen));
}

void TstLecturaContactos::formulasEnNuestroCsv_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("contactos");
    // This Spanish header marks the file as the program's own export, which the rows below need
    // for the leading-apostrophe guard to be undone.
    const QByteArray propia = "Nombre,Fecha de nacimiento,Onom\xC3\xA1stica,Correo electr\xC3\xB3nico\r\n";
    // In the program's own export, one leading apostrophe before =, +, -, @ or a tab is dropped.
    // 'O'Neill keeps its apostrophe because O is none of those. "''=1+1" loses only one
    // apostrophe. After "'\t" is removed, the tab is a blank and is trimmed, leaving "Pio".
    QTest::newRow("nuestra exportacion")
        << propia + "\"'=HYPERLINK(\"\"http://x\"\")\",01/01/1990,------,Ninguno\r\n"
                    "\"'+34 Ana\",01/01/1990,------,Ninguno\r\n"
                    "\"'-Eva\",01/01/1990,------,Ninguno\r\n"
                    "\"'@Luz\",01/01/1990,------,\"'@luz@example.com\"\r\n"
                    "\"'\tPio\",01/01/1990,------,Ninguno\r\n"
                    "'O'Neill,01/01/1990,------,Ninguno\r\n"
                    "\"''=1+1\",01/01/1990,------,Ninguno\r\n"
        << QStringList{QStringLiteral("=HYPERLINK(\"http://x\")|01/01/1990|Ninguno"),
                       QStringLiteral("+34 Ana|01/01/1990|Ninguno"),
                       QStringLiteral("-Eva|01/01/1990|Ninguno"),
                       QStringLiteral("@Luz|01/01/1990|@luz@example.com"),
                       QStringLiteral("Pio|01/01/1990|Ninguno"),
                       QStringLiteral("'O'Neill|01/01/1990|Ninguno"),
                       QStringLiteral("'=1+1|01/01/1990|Ninguno")};
    // In a file from another program, the apostrophes stay, since the guard is only undone in the
    // program's own format.
    QTest::newRow("archivo de otro programa")
        << QByteArray("Name,Birthday\n'=Ana,1990-01-01\n'-Eva,1990-01-01\n")
        << QStringList{QStringLiteral("'=Ana|01/01/1990|Ninguno"),
                       QStringLiteral("'-Eva|01/01/1990|Ninguno")};
}

void TstLecturaContactos::formulasEnNuestroCsv() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, contactos);
    const ContactosLeidos lectura = LeerCsv(csv);
    QVERIFY(lectura.ok);
    QCOMPARE(Contactos(lectura), contactos);
    // Undoing the guard must never turn a row into a rejection.
    QVERIFY(lectura.rechazados.empty());
}

void TstLecturaContactos::cadaTarjetaCuenta_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<int>("contactos");
    QTest::addColumn<int>("rechazados");
    // One person three times, as a phone and two mail programs wrote them.
    QTest::newRow("tres tarjetas de una persona")
        << Tarjeta21("FN:Jose Angel Perez\r\nBDAY:19700101\r\n") +
               Tarjeta21("FN:JOS\xC3\x89 \xC3\x81NGEL P\xC3\x89REZ\r\nBDAY:19700101\r\n") +
               Tarjeta21("FN:Jos\xC3\xA9 \xC3\x81ngel  P\xC3\xA9rez\r\nBDAY:19700101\r\n")
        << 3 << 0;
    // The card nested after AGENT is not a card of its own, and its END does not close Jefa's
    // card: the BDAY after it still gives Jefa a date. "Sin fecha" has none and is rejected, so
    // the result is 1 kept and 1 rejected.
    QTest::newRow("tarjeta con AGENT dentro")
        << Tarjeta21("FN:Jefa\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Secretario\r\nEND:VCARD\r\nBDAY:19600606\r\n") +
               Tarjeta21("FN:Sin fecha\r\n")
        << 1 << 1;
    // A last card with no END:VCARD still counts, as a rejection.
    QTest::newRow("ultima tarjeta sin terminar")
        << Tarjeta21("FN:Ana\r\nBDAY:19900101\r\n") + "BEGIN:VCARD\r\nFN:Eva\r\n"
        << 1 << 1;
    // A card cut short in the middle (two files joined): the next cards are cards of their own.
    QTest::newRow("tarjeta sin terminar entre otras")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Eva\r\nBDAY:19900101\r\n") +
               Tarjeta21("FN:Ana\r\nBDAY:19900101\r\n") + Tarjeta21("FN:Luz\r\nBDAY:19900101\r\n")
        << 2 << 1;
}

void TstLecturaContactos::cadaTarjetaCuenta() {
    QFETCH(QByteArray, archivo);
    QFETCH(int, contactos);
    QFETCH(int, rechazados);
    const ContactosLeidos lectura = LeerVCard(archivo);
    QVERIFY(lectura.ok);
    // The counts of stored contacts and rejections must match the row.
    QCOMPARE(int(lectura.contactos.size()), contactos);
    QCOMPARE(int(lectura.rechazados.size()), rechazados);
    // Every card read is either kept or rejected. The total is BEGIN:VCARD count minus nested
    // AGENT cards: in the AGENT row that is 3 − 1 = 2, which is 1 + 1. In the first row, 3 cards
    // of one person give 3 contacts, so no two are merged.
    QCOMPARE(lectura.leidos(), int(archivo.count("BEGIN:VCARD")) - int(archivo.count("AGENT:")));
    // origenes runs parallel to contactos, one entry per kept contact.
    QCOMPARE(lectura.origenes.size(), lectura.contactos.size());
}

void TstLecturaContactos::archivoMayorQueLaAgenda_data() {
    QTest::addColumn<bool>("vcard");
    QTest::newRow("vCard") << true;
    QTest::newRow("CSV") << false;
}

void TstLecturaContactos::archivoMayorQueLaAgenda() {
    // More cards than an agenda holds: every one is counted, the first ones are kept.
    QFETCH(bool, vcard);
    // Both counts go past kMaxContactos, so the kept and the rejected lists would each overflow it
    // alone.
    const int validas = kMaxContactos + 100;
    const int sinFecha = kMaxContactos + 50;
    QByteArray archivo = vcard ? QByteArray() : QByteArray("Name,Birthday\n");
    for (int i = 0; i < validas + sinFecha; ++i) {
        // The first sinFecha even indices (0, 2, …, 2·sinFecha − 2) get an empty date. That is
        // below the loop's validas + sinFecha, so exactly sinFecha rows lack a date and the other
        // validas rows have one. Index 0 is the first rejected and index 1 the first valid.
        const QByteArray fecha = i % 2 == 0 && i / 2 < sinFecha ? QByteArray() : QByteArray("1990-01-01");
        // The vCards here carry no VERSION line and end lines with LF only. The CSV rows follow a
        // header, so index 0 is fila 2.
        archivo += vcard ? "BEGIN:VCARD\nFN:C" + QByteArray::number(i) + "\nBDAY:" + fecha + "\nEND:VCARD\n"
                         : "C" + QByteArray::number(i) + "," + fecha + "\n";
    }
    const ContactosLeidos lectura = vcard ? LeerVCard(archivo) : LeerCsv(archivo);
    QVERIFY(lectura.ok);
    // Every card or row is counted, even beyond what is stored.
    QCOMPARE(lectura.leidos(), validas + sinFecha);
    // totalContactos still counts every valid one, not just those kept.
    QCOMPARE(lectura.totalContactos(), validas);
    // Only kMaxGuardados are stored in each list.
    QCOMPARE(int(lectura.contactos.size()), ContactosLeidos::kMaxGuardados);
    QCOMPARE(int(lectura.rechazados.size()), ContactosLeidos::kMaxGuardados);
    // The stored ones are the first in file order: C1 for contacts, and index 0 ("tarjeta 1" or
    // "fila 2") for rejections.
    QCOMPARE(lectura.contactos.front().nombre, QStringLiteral("C1"));
    QCOMPARE(lectura.rechazados.front().origen,
             vcard ? QStringLiteral("tarjeta 1") : QStringLiteral("fila 2"));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstLecturaContactos)
#include "tst_lectura_contactos.moc"
