// Contact files in (vCard, CSV) and the agenda out (vCard, CSV, iCalendar).
#include "CarpetaPrueba.h"
#include "core/Cp1252.h"
#include "core/Perfil.h"
#include "interchange/Exportacion.h"
#include "LineasLectura.h"
#include "interchange/LecturaContactos.h"

#include <QFile>
#include <QtTest>

#include <libical/ical.h>

// These types are used as QTest data columns, which need them registered as metatypes.
Q_DECLARE_METATYPE(FechaLeida::Estado)
Q_DECLARE_METATYPE(Codificacion)
Q_DECLARE_METATYPE(Contacto)

namespace {

// Reads a fixture under interchange/. A missing fixture stops the whole run, so it is never taken
// for an empty file.
QByteArray Dato(const QString& nombre) {
    QFile archivo(RutaDato(QStringLiteral("interchange/") + nombre));
    if (!archivo.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(nombre));
    return archivo.readAll();
}

std::vector<Contacto> Agenda(std::initializer_list<Contacto> contactos) {
    // Row 0 is a default Contacto and the given contacts follow it. The exporters leave that row
    // out, which is why six rows give five cards and why results are compared from begin() + 1.
    std::vector<Contacto> filas(1);
    filas.insert(filas.end(), contactos);
    return filas;
}

// Contacts that try every escape of every format: separators, quotes, backslashes, the
// characters of Windows-1252 beyond Latin-1, leap days, no saint's day, no e-mail.
std::vector<Contacto> AgendaDificil() {
    // The second contact carries a comma, a semicolon and quotes for the CSV and vCard escapes. Œ
    // and € are in Windows-1252 but not in Latin-1. The 29 February saint's day with a 1999 birth
    // drives the leap-year check in calendarioValido.
    return Agenda({
        {QStringLiteral("Ana"), QStringLiteral("05/03/1980"), QStringLiteral("21 - Septiembre"),
         QStringLiteral("ana@example.es")},
        {QStringLiteral("Ruiz, Pepe; \"el Moreno\""), QStringLiteral("29/02/1988"), kSinOnomastica, kNinguno},
        {QStringLiteral("Begoña Ibáñez Œuvre €"), QStringLiteral("31/12/1999"),
         QStringLiteral("29 - Febrero"), QStringLiteral("bego@example.com")},
        {QStringLiteral("Barra \\ invertida"), QStringLiteral("01/01/1900"), QStringLiteral("01 - Enero"),
         kNinguno},
        {QStringLiteral("José María Fernández de la Peña y Lizarduy"), QStringLiteral("15/05/1985"),
         kSinOnomastica,
         QStringLiteral("jm.fernandez.de.la.pena.y.lizarduy@un-dominio-bastante-largo.example")},
    });
}

// Owns the tree that libical parses from the text and frees it once on destruction. raiz stays
// null when parsing fails, so tests check it before use. Copying is deleted so the tree is never
// freed twice.
struct Calendario {
    icalcomponent* raiz = nullptr;
    explicit Calendario(const QByteArray& texto) : raiz(icalparser_parse_string(texto.constData())) {}
    ~Calendario() {
        if (raiz) icalcomponent_free(raiz);
    }
    Calendario(const Calendario&) = delete;
    Calendario& operator=(const Calendario&) = delete;

    // SUMMARY -> "UID|DTSTART|RRULE|trigger or -"
    QMap<QString, QString> eventos() const {
        // Keying by SUMMARY folds events with the same summary into one entry, so every size check
        // on this map also asserts that summaries are distinct.
        QMap<QString, QString> mapa;
        for (icalcomponent* e = icalcomponent_get_first_component(raiz, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(raiz, ICAL_VEVENT_COMPONENT)) {
            const QString resumen = QString::fromUtf8(icalcomponent_get_summary(e));
            // An event without RRULE leaves the third field empty.
            icalproperty* rrule = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
            QString disparo = QStringLiteral("-");
            // Only the first VALARM and its TRIGGER duration are read. An event with no alarm
            // keeps "-".
            if (icalcomponent* alarma = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT)) {
                icalproperty* t = icalcomponent_get_first_property(alarma, ICAL_TRIGGER_PROPERTY);
                disparo =
                    QString::fromUtf8(icaldurationtype_as_ical_string(icalproperty_get_trigger(t).duration));
            }
            mapa.insert(
                resumen,
                QStringLiteral("%1|%2|%3|%4")
                    .arg(QString::fromUtf8(icalcomponent_get_uid(e)),
                         QString::fromUtf8(icaltime_as_ical_string(icalcomponent_get_dtstart(e))),
                         rrule ? QString::fromUtf8(icalproperty_get_value_as_string(rrule)) : QString(),
                         disparo));
        }
        return mapa;
    }
};

} // namespace

class TstIntercambio : public QObject {
    Q_OBJECT
  private slots:
    void fechasVCard_data();
    void fechasVCard();
    void fechasCsv_data();
    void fechasCsv();
    void codificacion_data();
    void codificacion();
    void caracteresNoRepresentables_data();
    void caracteresNoRepresentables();
    void archivosDeExportadores_data();
    void archivosDeExportadores();
    void mismosContactosEnAmbasCodificaciones_data();
    void mismosContactosEnAmbasCodificaciones();
    void tarjetasEnLinea_data();
    void tarjetasEnLinea();
    void csvEnLinea_data();
    void csvEnLinea();
    void archivoQueNoEsDeContactos_data();
    void archivoQueNoEsDeContactos();
    void idaYVuelta_data();
    void idaYVuelta();
    void vcardExportado();
    void csvExportado();
    void calendarioValido();
    void bisiestoSegunOpciones_data();
    void bisiestoSegunOpciones();
    void avisoSegunOpciones_data();
    void avisoSegunOpciones();
    void exportarAArchivo();
    void uidVCard_data();
    void uidVCard();
    void nombreEstructurado_data();
    void nombreEstructurado();
    void sinControlesEnLaExportacion();
    void formulasEnCsv_data();
    void formulasEnCsv();
};

void TstIntercambio::fechasVCard_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<FechaLeida::Estado>("estado");
    QTest::addColumn<QDate>("fecha");
    using E = FechaLeida::Estado;
    // The basic and extended ISO forms, the forms with a time part, padding blanks and the local
    // dd/MM/yyyy form all give a valid date.
    QTest::newRow("basica") << "19850515" << E::Valida << QDate(1985, 5, 15);
    QTest::newRow("extendida") << "1985-05-15" << E::Valida << QDate(1985, 5, 15);
    QTest::newRow("con hora UTC") << "1985-05-15T00:00:00Z" << E::Valida << QDate(1985, 5, 15);
    QTest::newRow("con hora basica") << "19760704T0930" << E::Valida << QDate(1976, 7, 4);
    QTest::newRow("con blancos") << "  2000-02-29 " << E::Valida << QDate(2000, 2, 29);
    QTest::newRow("forma local") << "15/05/1985" << E::Valida << QDate(1985, 5, 15);
    // Forms with no year, and the year 1604, are classed as SinAnho rather than as a date.
    QTest::newRow("sin anho 4.0") << "--0515" << E::SinAnho << QDate();
    QTest::newRow("sin anho con guion") << "--05-15" << E::SinAnho << QDate();
    QTest::newRow("anho de Apple") << "1604-03-19" << E::SinAnho << QDate();
    // A well-formed date that the calendar lacks is NoExiste. Text that is not a full
    // day-month-year date is NoReconocida.
    QTest::newRow("29F no bisiesto") << "19910229" << E::NoExiste << QDate();
    QTest::newRow("30 de febrero") << "1981-02-30" << E::NoExiste << QDate();
    QTest::newRow("mes 13") << "1981-13-01" << E::NoExiste << QDate();
    QTest::newRow("vacia") << "" << E::Vacia << QDate();
    QTest::newRow("texto") << "circa 1800" << E::NoReconocida << QDate();
    QTest::newRow("solo anho") << "1985" << E::NoReconocida << QDate();
    QTest::newRow("anho y mes") << "1985-05" << E::NoReconocida << QDate();
}

void TstIntercambio::fechasVCard() {
    QFETCH(QString, valor);
    QFETCH(FechaLeida::Estado, estado);
    QFETCH(QDate, fecha);
    // fecha is an invalid QDate in every state other than Valida.
    const FechaLeida leida = FechaVCard(valor);
    QCOMPARE(leida.estado, estado);
    QCOMPARE(leida.fecha, fecha);
}

void TstIntercambio::fechasCsv_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("mesPrimero");
    QTest::addColumn<FechaLeida::Estado>("estado");
    QTest::addColumn<QDate>("fecha");
    using E = FechaLeida::Estado;
    // The same "5/3/1948" reads as 5 March with DiaMes and as 3 May with MesDia. Forms that start
    // with the year are read the same way under either order.
    QTest::newRow("dd/mm/yyyy") << "15/05/1985" << false << E::Valida << QDate(1985, 5, 15);
    QTest::newRow("d/m/yyyy") << "5/3/1948" << false << E::Valida << QDate(1948, 3, 5);
    QTest::newRow("m/d/yyyy") << "5/3/1948" << true << E::Valida << QDate(1948, 5, 3);
    QTest::newRow("con hora") << "24/12/1956 0:00:00" << false << E::Valida << QDate(1956, 12, 24);
    QTest::newRow("guiones") << "15-05-1985" << false << E::Valida << QDate(1985, 5, 15);
    QTest::newRow("puntos") << "15.05.1985" << false << E::Valida << QDate(1985, 5, 15);
    QTest::newRow("iso") << "1985-05-15" << false << E::Valida << QDate(1985, 5, 15);
    QTest::newRow("iso con barras") << "1985/5/15" << false << E::Valida << QDate(1985, 5, 15);
    QTest::newRow("google sin anho") << "--05-15" << false << E::SinAnho << QDate();
    QTest::newRow("31 de abril") << "31/04/1970" << false << E::NoExiste << QDate();
    // Day 0 is well-formed but does not exist, unlike a two-digit year, which is not recognised at
    // all.
    QTest::newRow("dia cero") << "0/5/1970" << false << E::NoExiste << QDate();
    QTest::newRow("anho de dos cifras") << "15/05/85" << false << E::NoReconocida << QDate();
    QTest::newRow("sin anho con barra") << "15/05" << false << E::NoReconocida << QDate();
    QTest::newRow("palabras") << "15 de mayo" << false << E::NoReconocida << QDate();
    // Text of blanks only counts as empty, not as unrecognised.
    QTest::newRow("blancos") << "   " << false << E::Vacia << QDate();
}

void TstIntercambio::fechasCsv() {
    QFETCH(QString, valor);
    QFETCH(bool, mesPrimero);
    QFETCH(FechaLeida::Estado, estado);
    QFETCH(QDate, fecha);
    const FechaLeida leida = FechaCsv(valor, mesPrimero ? OrdenFecha::MesDia : OrdenFecha::DiaMes);
    QCOMPARE(leida.estado, estado);
    QCOMPARE(leida.fecha, fecha);
}

void TstIntercambio::codificacion_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Codificacion>("esperada");
    QTest::addColumn<QString>("texto");
    const QString nombres =
        QStringLiteral("Nombre,Fecha\r\nBegoña Ibáñez,05/03/1980\r\nÁngel Núñez,07/10/1979\r\n");
    // Three bytes of UTF-8 byte-order mark, then the same text.
    QTest::newRow("utf8 con marca") << QByteArray("\xEF\xBB\xBF") + nombres.toUtf8() << Codificacion::Utf8
                                    << nombres;
    QTest::newRow("utf8 sin marca") << nombres.toUtf8() << Codificacion::Utf8 << nombres;
    // Ñ and the accented vowels as single Windows-1252 bytes, which are not valid UTF-8, so the
    // detector must pick Windows-1252.
    QTest::newRow("windows-1252") << Cp1252::codificar(nombres) << Codificacion::Windows1252 << nombres;
    // Curly quotes and € sit where Latin-1 has control codes, so this row checks that decoding
    // uses Windows-1252 and not Latin-1.
    const QString euro = QStringLiteral("Nombre;Fecha\r\n\u201cPe\u00f1a\u201d \u20ac;01/01/1990\r\n");
    QTest::newRow("windows-1252 comillas y euro")
        << Cp1252::codificar(euro) << Codificacion::Windows1252 << euro;
    // UTF-16LE built by hand: the FF FE mark, then each code unit low byte first.
    QByteArray utf16("\xFF\xFE");
    for (QChar c : nombres)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("utf16 con marca") << utf16 << Codificacion::Utf16LE << nombres;
    // Pure ASCII is reported as UTF-8.
    QTest::newRow("ascii") << QByteArray("Name,Birthday\nAna,1980-03-05\n") << Codificacion::Utf8
                           << QStringLiteral("Name,Birthday\nAna,1980-03-05\n");
}

void TstIntercambio::codificacion() {
    QFETCH(QByteArray, bytes);
    QFETCH(Codificacion, esperada);
    QFETCH(QString, texto);
    const TextoDetectado detectado = DetectarCodificacion(bytes);
    QCOMPARE(detectado.codificacion, esperada);
    // inicio is the offset just past any byte-order mark, so decoding from it yields the text
    // without the mark.
    QCOMPARE(Decodificar(QByteArrayView(bytes).sliced(detectado.inicio), detectado.codificacion), texto);
}

void TstIntercambio::caracteresNoRepresentables_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("fuera");
    QTest::newRow("espanhol") << QStringLiteral("Begoña Ibáñez ¿? «€» Œ") << QString();
    // Each unrepresentable character appears once, in first-appearance order. Наталья repeats а,
    // so the result is Натлья.
    QTest::newRow("cirilico una vez cada uno") << QStringLiteral("Наталья") << QStringLiteral("Натлья");
    QTest::newRow("repetidos") << QStringLiteral("ааа b") << QStringLiteral("а");
    // A character outside the BMP comes back whole, both surrogates together, and only once.
    QTest::newRow("fuera del plano") << QStringLiteral("Ana \U0001F382 \U0001F382")
                                     << QStringLiteral("\U0001F382");
    // Inverted and plain question marks count as representable.
    QTest::newRow("interrogacion propia") << QStringLiteral("¿Ana?") << QString();
}

void TstIntercambio::caracteresNoRepresentables() {
    QFETCH(QString, texto);
    QFETCH(QString, fuera);
    QCOMPARE(CaracteresNoRepresentables(texto), fuera);
}

void TstIntercambio::archivosDeExportadores_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QStringList>("contactos");
    QTest::addColumn<QStringList>("rechazos");

    // Accepted contacts are "name|birth|e-mail", with "Ninguno" when there is no e-mail.
    // Rejections are "tarjeta N|name|reason", numbering cards from 1 and quoting the raw date in
    // the reason.
    QTest::newRow("telefono vCard 2.1")
        << "telefono_21.vcf"
        << QStringList{QStringLiteral("María Pérez|15/05/1985|maria.perez@example.es"),
                       QStringLiteral("José Ignacio Castaño Núñez de la Peña|07/10/1979|joseig@example.es"),
                       QStringLiteral("Ángel Ibáñez|29/02/1988|Ninguno")}
        << QStringList{QStringLiteral("tarjeta 3|Lucía Gómez|la fecha de nacimiento no existe (19910229)"),
                       QStringLiteral("tarjeta 4|Taller Martín|no tiene fecha de nacimiento")};

    // A card with unrepresentable characters lists each one once in «» marks. A card without a
    // name is rejected with an empty name field.
    QTest::newRow("libreta vCard 3.0")
        << "libreta_30.vcf"
        << QStringList{QStringLiteral("Ana Belén Sánchez Ruiz|24/06/1975|ana.trabajo@example.es"),
                       QStringLiteral(
                           "Miren Itziar Olaizola Etxeberria de la Fuente y Martínez de Lizarduy|08/12/1968|"
                           "miren@example.eus")}
        << QStringList{
               QStringLiteral("tarjeta 2|Íñigo Fernández|la fecha de nacimiento no lleva año (--03-19)"),
               QStringLiteral("tarjeta 4|Наталья Иванова|tiene caracteres que la agenda no puede guardar: "
                              "«Н», «а», «т», «л», «ь», «я», «И», «в», «н», «о»"),
               QStringLiteral("tarjeta 5||no tiene nombre")};

    QTest::newRow("vCard 4.0")
        << "tarjetas_40.vcf"
        << QStringList{QStringLiteral("Ruiz, Pepe|01/01/1980|pepe@casa.example"),
                       QStringLiteral("Raúl Díaz|04/07/1976|raul@example.org")}
        << QStringList{
               QStringLiteral("tarjeta 2|Lola Martín|la fecha de nacimiento no lleva año (--0515)"),
               QStringLiteral("tarjeta 4|Chloé Dubois|la fecha de nacimiento no existe (1981-02-30)")};

    QTest::newRow("Google CSV")
        << "google.csv"
        << QStringList{QStringLiteral("Carmen Núñez|08/03/1990|carmen.nunez@example.es"),
                       QStringLiteral("Pérez, Tomás|30/11/1961|tomas@example.com")}
        << QStringList{QStringLiteral("fila 5|Begoña Arriaga|la fecha de nacimiento no lleva año (--05-15)"),
                       QStringLiteral("fila 7|Sin Fecha|no tiene fecha de nacimiento")};

    // The same contacts and rejections are expected from both encodings of the same export.
    const QStringList outlook{QStringLiteral("Jesús María Gómez Peña|24/12/1956|jesus@ferreteria.example"),
                              QStringLiteral("Concepción Ávila|05/03/1948|conchi@example.es")};
    const QStringList outlookRechazos{
        QStringLiteral("fila 4|Ramón Ibáñez|la fecha de nacimiento no existe (31/04/1970)"),
        QStringLiteral("fila 5|Pilar Ortega|no tiene fecha de nacimiento")};
    QTest::newRow("Outlook Windows-1252") << "outlook_es_1252.csv" << outlook << outlookRechazos;
    QTest::newRow("Outlook UTF-8") << "outlook_es_utf8.csv" << outlook << outlookRechazos;

    const QStringList thunderbird{QStringLiteral("Nuria Vázquez Ñíguez|09/02/1984|nuria@example.es"),
                                  QStringLiteral("Zoë Müller|31/12/2001|zoe@example.de")};
    const QStringList thunderbirdRechazos{
        QStringLiteral("fila 3|Andrés Peña|la fecha de nacimiento no lleva año (21/7)")};
    QTest::newRow("Thunderbird UTF-8") << "thunderbird_utf8.csv" << thunderbird << thunderbirdRechazos;
    QTest::newRow("Thunderbird Windows-1252") << "thunderbird_1252.csv" << thunderbird << thunderbirdRechazos;
}

void TstIntercambio::archivosDeExportadores() {
    QFETCH(QString, archivo);
    QFETCH(QStringList, contactos);
    QFETCH(QStringList, rechazos);
    const ContactosLeidos lectura = LeerArchivoContactos(RutaDato(QStringLiteral("interchange/") + archivo));
    // On failure the reader's error text is printed.
    QVERIFY2(lectura.ok, qPrintable(lectura.error));
    QCOMPARE(Contactos(lectura), contactos);
    QCOMPARE(Rechazos(lectura), rechazos);
}

void TstIntercambio::mismosContactosEnAmbasCodificaciones_data() {
    QTest::addColumn<QString>("utf8");
    QTest::addColumn<QString>("ansi");
    QTest::newRow("Outlook") << "outlook_es_utf8.csv"
                             << "outlook_es_1252.csv";
    QTest::newRow("Thunderbird") << "thunderbird_utf8.csv"
                                 << "thunderbird_1252.csv";
}

void TstIntercambio::mismosContactosEnAmbasCodificaciones() {
    QFETCH(QString, utf8);
    QFETCH(QString, ansi);
    // LeerCsv takes the bytes directly and reports the encoding it detected.
    const ContactosLeidos a = LeerCsv(Dato(utf8));
    const ContactosLeidos b = LeerCsv(Dato(ansi));
    QCOMPARE(a.codificacion, Codificacion::Utf8);
    QCOMPARE(b.codificacion, Codificacion::Windows1252);
    // Detection must not change content: both the contacts and the rejections match.
    QCOMPARE(a.contactos, b.contactos);
    QCOMPARE(a.rechazados, b.rechazados);
}

void TstIntercambio::tarjetasEnLinea_data() {
    QTest::addColumn<QByteArray>("vcard");
    QTest::addColumn<QStringList>("contactos");
    QTest::addColumn<int>("rechazos");

    QTest::newRow("N sin FN en orden espanhol")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nN:Garc\xC3\xAD"
                      "a L\xC3\xB3pez;Luis;Mar\xC3\xAD"
                      "a;Dr.;\n"
                      "BDAY:1950-01-02\nEND:VCARD\n")
        << QStringList{QStringLiteral("Dr. Luis María García López|02/01/1950|Ninguno")} << 0;
    QTest::newRow("FN vacio usa N")
        << QByteArray(
               "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:  \r\nN:Sanz;Eva;;;\r\nBDAY:1990-01-01\r\nEND:VCARD\r\n")
        << QStringList{QStringLiteral("Eva Sanz|01/01/1990|Ninguno")} << 0;
    QTest::newRow("escapes y salto de linea en el nombre")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Ana\\, la de\\nSevilla\\; \\\\ "
                      "fin\nBDAY:1990-01-01\nEND:VCARD\n")
        << QStringList{QStringLiteral("Ana, la de Sevilla; \\ fin|01/01/1990|Ninguno")} << 0;
    QTest::newRow("pliegue con tabulador") << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Mar\n\t\xC3\xAD"
                                                         "a\nBDAY:1990-01-01\nEND:VCARD\n")
                                           << QStringList{QStringLiteral("María|01/01/1990|Ninguno")} << 0;
    QTest::newRow("correo sin arroba no cuenta")
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\nFN:Ana\nEMAIL;PREF:no-es-correo\nEMAIL:ana@example.es\n"
                      "BDAY:19900101\nEND:VCARD\n")
        << QStringList{QStringLiteral("Ana|01/01/1990|ana@example.es")} << 0;
    QTest::newRow("TYPE=pref en lista")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Ana\nEMAIL;TYPE=INTERNET:a@uno.es\n"
                      "EMAIL;TYPE=INTERNET,pref:a@dos.es\nBDAY:1990-01-01\nEND:VCARD\n")
        << QStringList{QStringLiteral("Ana|01/01/1990|a@dos.es")} << 0;
    QTest::newRow("tarjeta dentro de tarjeta")
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\nFN:Jefa\nAGENT:\nBEGIN:VCARD\nVERSION:2.1\nFN:Secretario\n"
                      "BDAY:19700101\nEND:VCARD\nBDAY:19600606\nEND:VCARD\n")
        << QStringList{QStringLiteral("Jefa|06/06/1960|Ninguno")} << 0;
    QTest::newRow("varias tarjetas y lineas sueltas")
        << QByteArray("basura antes\nBEGIN:VCARD\nFN:Uno\nBDAY:1990-01-01\nEND:VCARD\n\n\nEND:VCARD\n"
                      "BEGIN:vcard\nFN:Dos\nbday:1991-02-02\nend:vcard\nBEGIN:VCARD\nFN:Tres\n")
        << QStringList{QStringLiteral("Uno|01/01/1990|Ninguno"), QStringLiteral("Dos|02/02/1991|Ninguno")}
        << 1;
    QTest::newRow("quoted-printable con CHARSET windows-1252")
        << QByteArray(
               "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=WINDOWS-1252;QUOTED-PRINTABLE:Bego=F1a =80\r\n"
               "BDAY:19900101\r\nEND:VCARD\r\n")
        << QStringList{QStringLiteral("Begoña €|01/01/1990|Ninguno")} << 0;
    QTest::newRow("archivo windows-1252 sin CHARSET")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Bego\xF1"
                      "a Ib\xE1\xF1"
                      "ez\r\nBDAY:19900101\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:\xC1ngel Mu\xF1oz\r\nBDAY:19910101\r\nEND:VCARD\r\n")
        << QStringList{QStringLiteral("Begoña Ibáñez|01/01/1990|Ninguno"),
                       QStringLiteral("Ángel Muñoz|01/01/1991|Ninguno")}
        << 0;
    QTest::newRow("onomastica propia") << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Ana\nBDAY:1990-01-01\nX-"
                                                     "QUENDAL-ONOMASTICA:26 - Julio\nEND:VCARD\n"
                                                     "BEGIN:VCARD\nVERSION:3.0\nFN:Eva\nBDAY:1990-01-01\nX-"
                                                     "QUENDAL-ONOMASTICA:26 de julio\nEND:VCARD\n")
                                       << QStringList{QStringLiteral("Ana|01/01/1990|Ninguno|26 - Julio"),
                                                      QStringLiteral("Eva|01/01/1990|Ninguno")}
                                       << 0;
    QTest::newRow("correo que la agenda no puede guardar")
        << QByteArray(
               "BEGIN:VCARD\nVERSION:3.0\nFN:Ana\nEMAIL:\xD0\xB0@example.ru\nBDAY:1990-01-01\nEND:VCARD\n"
               "BEGIN:VCARD\nVERSION:3.0\nFN:Eva\nBDAY:1990-01-01\nEND:VCARD\n")
        << QStringList{QStringLiteral("Eva|01/01/1990|Ninguno")} << 1;
}

void TstIntercambio::tarjetasEnLinea() {
    QFETCH(QByteArray, vcard);
    QFETCH(QStringList, contactos);
    QFETCH(int, rechazos);
    const ContactosLeidos lectura = LeerVCard(vcard);
    QVERIFY(lectura.ok);
    QCOMPARE(Contactos(lectura), contactos);
    // Only the number of rejections is checked here, not their text.
    QCOMPARE(int(lectura.rechazados.size()), rechazos);
}

void TstIntercambio::csvEnLinea_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("contactos");
    QTest::addColumn<QStringList>("rechazos");
    QTest::newRow("propio con punto y coma")
        << QByteArray("Nombre;Fecha de nacimiento;Onom\xC3\xA1stica;Correo electr\xC3\xB3nico\n"
                      "Ana;05/03/1980;26 - Julio;ana@example.es\n")
        << QStringList{QStringLiteral("Ana|05/03/1980|ana@example.es|26 - Julio")} << QStringList{};
    QTest::newRow("tabuladores y cabeceras en ingles")
        << QByteArray("Full Name\tDate of Birth\tEmail Address\nAna Ruiz\t1980-03-05\tana@example.es\n")
        << QStringList{QStringLiteral("Ana Ruiz|05/03/1980|ana@example.es")} << QStringList{};
    QTest::newRow("mes primero si un dia pasa de 12")
        << QByteArray("First Name,Last Name,Birthday\nAna,Ruiz,5/3/1980\nEva,Sanz,12/25/1970\n")
        << QStringList{QStringLiteral("Ana Ruiz|03/05/1980|Ninguno"),
                       QStringLiteral("Eva Sanz|25/12/1970|Ninguno")}
        << QStringList{};
    QTest::newRow("comillas con separador, comillas y salto")
        << QByteArray(
               "Nombre,Cumplea\xC3\xB1os\n\"Ruiz, \"\"Pepe\"\"\",1980-03-05\n\"Eva\nSanz\",1970-01-01\n"
               "Sin cumple,\n")
        << QStringList{QStringLiteral("Ruiz, \"Pepe\"|05/03/1980|Ninguno"),
                       QStringLiteral("Eva Sanz|01/01/1970|Ninguno")}
        << QStringList{QStringLiteral("fila 5|Sin cumple|no tiene fecha de nacimiento")};
    QTest::newRow("filas mas cortas que la cabecera y vacias")
        << QByteArray("Email,Name,Birthday\r\nana@example.es,Ana\r\n\r\n,,\r\nx@y.es,Eva,1970-01-01\r\n")
        << QStringList{QStringLiteral("Eva|01/01/1970|x@y.es")}
        << QStringList{QStringLiteral("fila 2|Ana|no tiene fecha de nacimiento")};
    QTest::newRow("separador declarado por la hoja de calculo")
        << QByteArray(
               "sep=;\r\nNombre;Fecha de nacimiento;Correo\r\nRuiz, Pepe;25/03/1980;p@x.es\r\nEva;;\r\n")
        << QStringList{QStringLiteral("Ruiz, Pepe|25/03/1980|p@x.es")}
        << QStringList{QStringLiteral("fila 4|Eva|no tiene fecha de nacimiento")};
    QTest::newRow("sin nombre") << QByteArray("Name,Birthday\n,1970-01-01\n") << QStringList{}
                                << QStringList{QStringLiteral("fila 2||no tiene nombre")};
}

void TstIntercambio::csvEnLinea() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, contactos);
    QFETCH(QStringList, rechazos);
    const ContactosLeidos lectura = LeerCsv(csv);
    QVERIFY2(lectura.ok, qPrintable(lectura.error));
    QCOMPARE(Contactos(lectura), contactos);
    QCOMPARE(Rechazos(lectura), rechazos);
}

void TstIntercambio::archivoQueNoEsDeContactos_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("csv sin columnas conocidas")
        << "gastos.csv" << QByteArray("Fecha,Importe\n01/01/2020,12\n");
    QTest::newRow("csv sin fecha") << "libreta.csv" << QByteArray("Name,Email\nAna,a@b.es\n");
    QTest::newRow("vcf vacio") << "vacio.vcf" << QByteArray();
    QTest::newRow("vcf sin tarjetas") << "texto.vcf" << QByteArray("Hola\nAdi\xC3\xB3s\n");
}

void TstIntercambio::archivoQueNoEsDeContactos() {
    QFETCH(QString, nombre);
    QFETCH(QByteArray, bytes);
    CarpetaPrueba carpeta;
    carpeta.escribir(nombre, bytes);
    const ContactosLeidos lectura = LeerArchivoContactos(carpeta.ruta(nombre));
    QVERIFY(!lectura.ok);
    QVERIFY(!lectura.error.isEmpty());
    QVERIFY(lectura.contactos.empty());
}

void TstIntercambio::idaYVuelta_data() {
    QTest::addColumn<int>("formato");
    // The format is stored as an int in the data column.
    QTest::newRow("vCard") << int(FormatoExportacion::VCard);
    QTest::newRow("CSV") << int(FormatoExportacion::Csv);
}

void TstIntercambio::idaYVuelta() {
    QFETCH(int, formato);
    const std::vector<Contacto> agenda = AgendaDificil();
    const bool vcard = formato == int(FormatoExportacion::VCard);
    const QByteArray bytes = vcard ? ExportarVCard(agenda) : ExportarCsv(agenda);
    const ContactosLeidos lectura = vcard ? LeerVCard(bytes) : LeerCsv(bytes);
    QVERIFY(lectura.ok);
    QVERIFY(lectura.rechazados.empty());
    // The read-back contacts equal the agenda without row 0 and nothing is rejected, so every
    // escape of the format survives a round trip.
    QCOMPARE(lectura.contactos, std::vector<Contacto>(agenda.begin() + 1, agenda.end()));
}

void TstIntercambio::vcardExportado() {
    const QByteArray vcf = ExportarVCard(AgendaDificil());
    // Five cards from six rows, each opening with BEGIN and VERSION 3.0 on CRLF lines.
    QCOMPARE(vcf.count("BEGIN:VCARD\r\nVERSION:3.0\r\n"), 5);
    // FN escapes the comma and the semicolon. N splits at the comma into family and given name.
    // UID comes between N and BDAY, the date is written in ISO form, and with no e-mail there is
    // no EMAIL line.
    QVERIFY(vcf.contains(
        "FN:Ruiz\\, Pepe\\; \"el Moreno\"\r\nN:Ruiz;Pepe\\; \"el Moreno\";;;\r\nUID:" +
        UidContacto(QStringLiteral("Ruiz, Pepe; \"el Moreno\"")).toUtf8() + "\r\nBDAY:1988-02-29\r\nEND:VCARD"));
    // The e-mail is typed INTERNET and the saint's day goes in X-QUENDAL-ONOMASTICA.
    QVERIFY(vcf.contains("BDAY:1980-03-05\r\nEMAIL;TYPE=INTERNET:ana@example.es\r\nX-QUENDAL-ONOMASTICA:21 - "
                         "Septiembre\r\n"));
    // Non-ASCII text is written as raw UTF-8 rather than escaped.
    QVERIFY(vcf.contains("FN:Begoña Ibáñez Œuvre €\r\n"));
    // Splitting at LF leaves each line's CR in place, so the 76-byte limit includes it.
    for (const QByteArray& linea : vcf.split('\n'))
        QVERIFY2(linea.size() <= 76, linea.constData());
    // The "Ninguno" placeholder never reaches the file.
    QVERIFY(!vcf.contains("Ninguno"));
    QVERIFY(!vcf.contains("------"));
}

void TstIntercambio::csvExportado() {
    const QByteArray csv = ExportarCsv(AgendaDificil());
    // CSV output starts with a UTF-8 byte-order mark and the Spanish header, separated by commas
    // and ended by CRLF.
    QVERIFY(csv.startsWith(
        "\xEF\xBB\xBFNombre,Fecha de nacimiento,Onom\xC3\xA1stica,Correo electr\xC3\xB3nico\r\n"));
    QVERIFY(csv.contains("\r\nAna,05/03/1980,21 - Septiembre,ana@example.es\r\n"));
    // A field with separators or quotes is quoted with its inner quotes doubled. A missing saint's
    // day and a missing e-mail leave empty fields.
    QVERIFY(csv.contains("\r\n\"Ruiz, Pepe; \"\"el Moreno\"\"\",29/02/1988,,\r\n"));
}

void TstIntercambio::calendarioValido() {
    AjustesCalendario ajustes;
    // A fixed marca makes DTSTAMP, and so the whole file, reproducible.
    ajustes.marca = QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);
    const std::vector<Contacto> agenda = AgendaDificil();
    const QByteArray ics = ExportarICalendar(agenda, ajustes);
    Calendario calendario(ics);
    QVERIFY(calendario.raiz);
    QCOMPARE(icalcomponent_isa(calendario.raiz), ICAL_VCALENDAR_COMPONENT);
    // icalrestriction_check returns 1 when the calendar passes libical's restriction rules. On
    // failure the file is printed.
    QVERIFY2(icalrestriction_check(calendario.raiz) == 1, ics.constData());
    QCOMPARE(icalcomponent_count_errors(calendario.raiz), 0);

    const QMap<QString, QString> eventos = calendario.eventos();
    // Five birthdays and three saint's days.
    QCOMPARE(eventos.size(), 8);
    // The birthday starts on the birth date, recurs yearly and, with default settings, has no
    // alarm.
    QCOMPARE(eventos.value(QStringLiteral("Cumpleaños de Ana")),
             UidEvento(QStringLiteral("Ana"), "cumple") + QStringLiteral("|19800305|FREQ=YEARLY|-"));
    // The saint's day starts in the birth year: 21 September 1980.
    QCOMPARE(eventos.value(QStringLiteral("Santo de Ana")),
             UidEvento(QStringLiteral("Ana"), "santo") + QStringLiteral("|19800921|FREQ=YEARLY|-"));
    // A saint's day of 29 February starts in the first leap year from the birth year on.
    QCOMPARE(eventos.value(QStringLiteral("Santo de Begoña Ibáñez Œuvre €")).section(QLatin1Char('|'), 1, 2),
             QStringLiteral("20000229|FREQ=YEARLY;BYMONTHDAY=29;BYMONTH=2"));
    // Even a 1900 birth is written as an all-day DATE value.
    QVERIFY(ics.contains("DTSTART;VALUE=DATE:19000101\r\n"));
    // DTSTAMP is marca written in UTC.
    QVERIFY(ics.contains("DTSTAMP:20261213T100000Z\r\n"));

    // The same name in other letter case keeps its UIDs: a calendar updates, not duplicates.
    QCOMPARE(UidEvento(QStringLiteral(" ANA "), "cumple"), UidEvento(QStringLiteral("Ana"), "cumple"));
    // Birthday and saint's day of one contact get different UIDs.
    QVERIFY(UidEvento(QStringLiteral("Ana"), "cumple") != UidEvento(QStringLiteral("Ana"), "santo"));
    QSet<QString> uids;
    for (const QString& e : eventos)
        uids.insert(e.section(QLatin1Char('|'), 0, 0));
    // All eight events have distinct UIDs.
    QCOMPARE(uids.size(), 8);

    // Exporting again gives the same file but for its time stamp.
    ajustes.marca = ajustes.marca.addDays(3);
    QByteArray otra = ExportarICalendar(agenda, ajustes);
    otra.replace("DTSTAMP:20261216T100000Z", "DTSTAMP:20261213T100000Z");
    QCOMPARE(otra, ics);
}

void TstIntercambio::bisiestoSegunOpciones_data() {
    QTest::addColumn<QByteArray>("opcion");
    QTest::addColumn<QString>("regla");
    QTest::addColumn<QStringList>("dias2027a2029");
    // With no option or with No, only a real 29 February recurs, so 2027 to 2029 show just 2028.
    QTest::newRow("sin opcion") << QByteArray() << "FREQ=YEARLY;BYMONTHDAY=29;BYMONTH=2"
                                << QStringList{QStringLiteral("20280229")};
    QTest::newRow("No") << QByteArray("Bisiesto=No\r\n") << "FREQ=YEARLY;BYMONTHDAY=29;BYMONTH=2"
                        << QStringList{QStringLiteral("20280229")};
    // 28F uses the last day of February, the 28th in common years.
    QTest::newRow("28F") << QByteArray("Bisiesto=28F\r\n") << "FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2"
                         << QStringList{QStringLiteral("20270228"), QStringLiteral("20280229"),
                                        QStringLiteral("20290228")};
    // 1M uses day 60 of the year: 1 March in common years and 29 February in leap years. The value
    // is matched in any case.
    QTest::newRow("1M") << QByteArray("Bisiesto=1m\r\n") << "FREQ=YEARLY;BYYEARDAY=60"
                        << QStringList{QStringLiteral("20270301"), QStringLiteral("20280229"),
                                       QStringLiteral("20290301")};
}

void TstIntercambio::bisiestoSegunOpciones() {
    QFETCH(QByteArray, opcion);
    QFETCH(QString, regla);
    QFETCH(QStringList, dias2027a2029);
    CarpetaPrueba carpeta;
    // The option line goes under [Opciones], after an unrelated key.
    carpeta.escribir(QStringLiteral("Orlenta.INI"), "[Opciones]\r\nSonido=Si\r\n" + opcion);
    const AjustesCalendario ajustes = LeerAjustesCalendario(carpeta.ruta(QStringLiteral("Orlenta.INI")));
    const QByteArray ics = ExportarICalendar(
        Agenda({{QStringLiteral("Bis"), QStringLiteral("29/02/1988"), kSinOnomastica, kNinguno}}), ajustes);
    Calendario calendario(ics);
    QVERIFY(calendario.raiz);
    QVERIFY(icalrestriction_check(calendario.raiz) == 1);
    const QString evento = calendario.eventos().value(QStringLiteral("Cumpleaños de Bis"));
    // Fields 1 and 2 of the event entry are DTSTART and RRULE.
    QCOMPARE(evento.section(QLatin1Char('|'), 1, 2), QStringLiteral("19880229|") + regla);

    // What a calendar program makes of the rule: the days it shows from 2027 to 2029.
    icalcomponent* e = icalcomponent_get_first_component(calendario.raiz, ICAL_VEVENT_COMPONENT);
    const icalrecurrencetype rrule =
        icalproperty_get_rrule(icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY));
    // The rule is expanded from DTSTART. The loop stops at a null time or once past 2029 and keeps
    // only 2027 onward.
    icalrecur_iterator* it = icalrecur_iterator_new(rrule, icalcomponent_get_dtstart(e));
    QStringList dias;
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && t.year <= 2029;
         t = icalrecur_iterator_next(it))
        if (t.year >= 2027) dias << QString::fromUtf8(icaltime_as_ical_string(t));
    icalrecur_iterator_free(it);
    QCOMPARE(dias, dias2027a2029);
}

void TstIntercambio::avisoSegunOpciones_data() {
    QTest::addColumn<QByteArray>("opciones");
    QTest::addColumn<QString>("disparo");
    // No options, ADias=No or zero days give no alarm.
    QTest::newRow("sin opciones") << QByteArray() << "-";
    QTest::newRow("aviso apagado") << QByteArray("[CAviso]\r\nADias=No\r\nAxDias=3\r\n") << "-";
    QTest::newRow("cero dias") << QByteArray("[CAviso]\r\nADias=Si\r\nAxDias=0\r\n") << "-";
    // The trigger counts back from midnight of the day: 1 day gives −15 hours, which is 09:00 the
    // day before, and 3 days gives −2 days 15 hours, 09:00 three days before.
    QTest::newRow("un dia") << QByteArray("[CAviso]\r\nADias=Si\r\nAxDias=1\r\n") << "-PT15H";
    QTest::newRow("tres dias") << QByteArray("[CAviso]\r\nADias=Si\r\nAxDias=3\r\n") << "-P2DT15H";
}

void TstIntercambio::avisoSegunOpciones() {
    QFETCH(QByteArray, opciones);
    QFETCH(QString, disparo);
    CarpetaPrueba carpeta;
    carpeta.escribir(QStringLiteral("Orlenta.INI"), opciones);
    const AjustesCalendario ajustes = LeerAjustesCalendario(carpeta.ruta(QStringLiteral("Orlenta.INI")));
    const QByteArray ics = ExportarICalendar(AgendaDificil(), ajustes);
    Calendario calendario(ics);
    QVERIFY(calendario.raiz);
    QVERIFY2(icalrestriction_check(calendario.raiz) == 1, ics.constData());
    // Every event gets the same trigger, birthdays and saint's days alike.
    for (const QString& evento : calendario.eventos())
        QCOMPARE(evento.section(QLatin1Char('|'), 3), disparo);
    // Any alarm must be a DISPLAY alarm.
    if (disparo != QLatin1String("-")) QVERIFY(ics.contains("ACTION:DISPLAY\r\n"));
}

void TstIntercambio::exportarAArchivo() {
    CarpetaPrueba carpeta;
    const Rutas rutas = FijarRutas(carpeta.carpeta(), false);
    const std::vector<Contacto> agenda = AgendaDificil();

    // The format follows the file extension in any letter case. Each export reports five contacts,
    // with row 0 left out.
    for (const char* nombre : {"a.vcf", "b.CSV", "c.Ics"}) {
        const ResultadoExportacion r =
            ExportarAgenda(agenda, rutas, carpeta.ruta(QString::fromLatin1(nombre)));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.contactos, 5);
    }
    QVERIFY(carpeta.leer(QStringLiteral("a.vcf")).startsWith("BEGIN:VCARD"));
    QVERIFY(carpeta.leer(QStringLiteral("b.CSV")).startsWith("\xEF\xBB\xBFNombre"));
    QVERIFY(carpeta.leer(QStringLiteral("c.Ics")).startsWith("BEGIN:VCALENDAR"));

    // An unknown extension fails, the error names the accepted ones such as .vcf, and no file is
    // created.
    const ResultadoExportacion sinFormato =
        ExportarAgenda(agenda, rutas, carpeta.ruta(QStringLiteral("d.txt")));
    QVERIFY(!sinFormato.ok);
    QVERIFY(sinFormato.error.contains(QStringLiteral(".vcf")));
    QVERIFY(!carpeta.existe(QStringLiteral("d.txt")));

    // A folder that does not exist gives the write error.
    const ResultadoExportacion sinCarpeta =
        ExportarAgenda(agenda, rutas, carpeta.ruta(QStringLiteral("no/existe/e.vcf")));
    QVERIFY(!sinCarpeta.ok);
    QVERIFY(sinCarpeta.error.startsWith(QStringLiteral("No se ha podido escribir")));

    // From the file: no agenda file is an error, not an empty export.
    QVERIFY(!ExportarArchivoAgenda(rutas, carpeta.ruta(QStringLiteral("f.vcf"))).ok);
    QVERIFY(!carpeta.existe(QStringLiteral("f.vcf")));
}


namespace {

// The UID lines of a vCard file, in order.
QStringList Uids(const QByteArray& vcf) {
    QStringList uids;
    for (const QByteArray& linea : vcf.split('\n'))
        if (linea.startsWith("UID:")) uids << QString::fromUtf8(linea.mid(4).trimmed());
    return uids;
}

} // namespace

void TstIntercambio::uidVCard_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<Contacto>("cambiado");
    QTest::addColumn<bool>("mismoUid");
    // fila indexes the agenda, where row 0 is the placeholder, so its UID is uids[fila − 1]. The
    // UID follows the name alone: the date, e-mail and saint's day may change, and so may letter
    // case and surrounding blanks.
    QTest::newRow("otra fecha de nacimiento")
        << 1 << Contacto{QStringLiteral("Ana"), QStringLiteral("06/03/1981"), QStringLiteral("21 - Septiembre"),
                         QStringLiteral("ana@example.es")}
        << true;
    QTest::newRow("otro correo") << 3 << Contacto{QStringLiteral("Begoña Ibáñez Œuvre €"), QStringLiteral("31/12/1999"),
                                                  QStringLiteral("29 - Febrero"), QStringLiteral("otro@example.com")}
                                 << true;
    QTest::newRow("correo quitado y santo nuevo")
        << 3 << Contacto{QStringLiteral("Begoña Ibáñez Œuvre €"), QStringLiteral("31/12/1999"),
                         QStringLiteral("02 - Marzo"), kNinguno}
        << true;
    QTest::newRow("nombre en otra caja") << 1 << Contacto{QStringLiteral(" ANA "), QStringLiteral("05/03/1980"),
                                                          QStringLiteral("21 - Septiembre"), QStringLiteral("ana@example.es")}
                                         << true;
    QTest::newRow("otro nombre") << 1 << Contacto{QStringLiteral("Ana Belén"), QStringLiteral("05/03/1980"),
                                                  QStringLiteral("21 - Septiembre"), QStringLiteral("ana@example.es")}
                                 << false;
}

void TstIntercambio::uidVCard() {
    QFETCH(int, fila);
    QFETCH(Contacto, cambiado);
    QFETCH(bool, mismoUid);
    std::vector<Contacto> agenda = AgendaDificil();
    const QByteArray vcf = ExportarVCard(agenda);
    const QStringList uids = Uids(vcf);
    // One UID a card, each its own, the same on every export.
    QCOMPARE(uids.size(), 5);
    QCOMPARE(vcf.count("BEGIN:VCARD"), 5);
    QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), 5);
    // Cards come out in agenda order, each with the UID of its own name.
    for (std::size_t i = 1; i < agenda.size(); ++i)
        QCOMPARE(uids[int(i) - 1], UidContacto(agenda[i].nombre));
    // A second export of the same agenda gives the same UIDs.
    QCOMPARE(Uids(ExportarVCard(agenda)), uids);
    // Not one of the calendar's UIDs of the same contact.
    QVERIFY(!uids.contains(UidEvento(QStringLiteral("Ana"), "cumple")));

    // After one row is replaced, only that card's UID may change, and the other four stay the same
    // and in order.
    agenda[std::size_t(fila)] = cambiado;
    QStringList otros = Uids(ExportarVCard(agenda));
    QCOMPARE(otros.size(), 5);
    QCOMPARE(otros[fila - 1] == uids[fila - 1], mismoUid);
    otros.removeAt(fila - 1);
    QStringList resto = uids;
    resto.removeAt(fila - 1);
    QCOMPARE(otros, resto);
}

void TstIntercambio::nombreEstructurado_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("n");
    QTest::addColumn<QByteArray>("fn");
    // One comma splits the name into family and given parts, each trimmed in N. FN keeps the
    // blanks and escapes the comma.
    QTest::newRow("apellidos, nombre") << "Pérez, Ana" << QByteArray("N:Pérez;Ana;;;") << QByteArray("FN:Pérez\\, Ana");
    QTest::newRow("dos apellidos, dos nombres")
        << "Pérez Gómez , Ana María" << QByteArray("N:Pérez Gómez;Ana María;;;")
        << QByteArray("FN:Pérez Gómez \\, Ana María");
    // Without a comma nothing is guessed, double surnames included.
    QTest::newRow("sin coma") << "Ana Pérez Gómez" << QByteArray("N:;Ana Pérez Gómez;;;")
                              << QByteArray("FN:Ana Pérez Gómez");
    QTest::newRow("con particulas") << "José María de la Peña" << QByteArray("N:;José María de la Peña;;;")
                                    << QByteArray("FN:José María de la Peña");
    QTest::newRow("dos comas") << "Richter, James, Sr." << QByteArray("N:;Richter\\, James\\, Sr.;;;")
                               << QByteArray("FN:Richter\\, James\\, Sr.");
    QTest::newRow("coma al final") << "Pérez," << QByteArray("N:;Pérez\\,;;;") << QByteArray("FN:Pérez\\,");
    QTest::newRow("coma al principio") << ", Ana" << QByteArray("N:;\\, Ana;;;") << QByteArray("FN:\\, Ana");
    // A semicolon inside a part is escaped in both N and FN.
    QTest::newRow("punto y coma en una parte") << "Ruiz; hijo, Pepe" << QByteArray("N:Ruiz\\; hijo;Pepe;;;")
                                               << QByteArray("FN:Ruiz\\; hijo\\, Pepe");
}

void TstIntercambio::nombreEstructurado() {
    QFETCH(QString, nombre);
    QFETCH(QByteArray, n);
    QFETCH(QByteArray, fn);
    const std::vector<Contacto> agenda =
        Agenda({{nombre, QStringLiteral("29/02/1988"), kSinOnomastica, QStringLiteral("a@example.es")}});
    const QByteArray vcf = ExportarVCard(agenda);
    // FN is written directly before N.
    QVERIFY2(vcf.contains("\r\n" + fn + "\r\n" + n + "\r\n"), vcf.constData());
    // Read back, the card gives the name as it was stored (FN, not N).
    const ContactosLeidos lectura = LeerVCard(vcf);
    QVERIFY(lectura.ok);
    QCOMPARE(lectura.contactos, std::vector<Contacto>(agenda.begin() + 1, agenda.end()));
}

namespace {

// Bytes 0x00-0x1F appear only as the CR LF that ends a line.
QString ControlSuelto(const QByteArray& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        // A CR LF pair is skipped as one unit, so only a lone CR or LF is reported.
        if (b == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
            ++i;
            continue;
        }
        // DEL is reported along with bytes below 0x20. The message shows the byte, its offset and
        // up to 60 bytes around it.
        if (b < 0x20 || b == 0x7F)
            return QStringLiteral("byte 0x%1 at %2: %3")
                .arg(b, 2, 16, QLatin1Char('0'))
                .arg(i)
                .arg(QString::fromUtf8(texto.mid(std::max<qsizetype>(0, i - 30), 60)));
    }
    return {};
}

} // namespace

void TstIntercambio::sinControlesEnLaExportacion() {
    // Names as an old agenda or a hostile file may have stored them: NUL, ESC (a terminal
    // colour), a tab, DEL, a bell, a line break.
    const auto con = [](const char* a, char control, const char* b) {
        // The control character becomes a single UTF-16 code unit between the two parts.
        return QString::fromUtf8(a) + QChar(char16_t(static_cast<unsigned char>(control))) + QString::fromUtf8(b);
    };
    std::vector<Contacto> agenda = Agenda({
        {con("Ana", '\0', "Nula"), QStringLiteral("01/02/1980"), QStringLiteral("03 - Marzo"), QStringLiteral("a@example.es")},
        {con("", '\x1B', "[31mRoja"), QStringLiteral("02/02/1980"), kSinOnomastica, kNinguno},
        {con("Tab", '\t', "ulada"), QStringLiteral("03/02/1980"), kSinOnomastica, kNinguno},
        {con("Borr", '\x7F', "ada"), QStringLiteral("04/02/1980"), kSinOnomastica, kNinguno},
        {con("Campana", '\a', ""), QStringLiteral("05/02/1980"), kSinOnomastica, kNinguno},
        {con("Dos\r", '\n', "Líneas"), QStringLiteral("06/02/1980"), kSinOnomastica, kNinguno},
        {con("Correo", '\x01', ""), QStringLiteral("07/02/1980"), kSinOnomastica, con("c", '\0', "@example.es")},
    });
    // Many ordinary contacts after them: a calendar that stops reading at the first bad byte
    // loses them all.
    for (int i = 0; i < 54; ++i)
        agenda.push_back({QStringLiteral("Contacto %1").arg(i), QStringLiteral("10/10/1990"), kSinOnomastica, kNinguno});

    AjustesCalendario ajustes;
    // diasAviso adds alarms, so the VALARM lines are checked for stray bytes too.
    ajustes.diasAviso = 2;
    ajustes.marca = QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);
    const QByteArray ics = ExportarICalendar(agenda, ajustes);
    const QByteArray vcf = ExportarVCard(agenda);
    const QByteArray csv = ExportarCsv(agenda);
    // The calendar, vCard and CSV exports are each checked for stray control bytes.
    for (const QByteArray* texto : {&ics, &vcf, &csv}) {
        const QString suelto = ControlSuelto(*texto);
        QVERIFY2(suelto.isEmpty(), qPrintable(suelto));
    }

    // libical reads every event: 61 birthdays and one saint's day.
    Calendario calendario(ics);
    QVERIFY(calendario.raiz);
    QCOMPARE(icalcomponent_count_errors(calendario.raiz), 0);
    QVERIFY(icalrestriction_check(calendario.raiz) == 1);
    const QMap<QString, QString> eventos = calendario.eventos();
    // 62 events: 61 birthdays and Ana's 3 March saint's day.
    QCOMPARE(eventos.size(), 62);
    // A control character is a blank; a line break keeps its escape. The UIDs are those of the
    // stored names.
    QCOMPARE(eventos.value(QStringLiteral("Cumpleaños de Ana Nula")).section(QLatin1Char('|'), 0, 1),
             UidEvento(agenda[1].nombre, "cumple") + QStringLiteral("|19800201"));
    QVERIFY(eventos.contains(QStringLiteral("Santo de Ana Nula")));
    // ESC becomes a blank, which leaves two blanks after "de".
    QVERIFY(eventos.contains(QStringLiteral("Cumpleaños de  [31mRoja")));
    QVERIFY(eventos.contains(QStringLiteral("Cumpleaños de Tab ulada")));
    QVERIFY(eventos.contains(QStringLiteral("Cumpleaños de Borr ada")));
    // The CR before the LF is dropped and the LF survives as an escaped line break that libical
    // turns back into a newline.
    QVERIFY(eventos.contains(QStringLiteral("Cumpleaños de Dos\nLíneas")));
    QVERIFY(eventos.contains(QStringLiteral("Cumpleaños de Contacto 53")));

    // In the vCard the NUL becomes a blank and the line break becomes \n.
    QVERIFY(vcf.contains("\r\nFN:Ana Nula\r\n"));
    QVERIFY(vcf.contains("\r\nFN:Dos\\nLíneas\r\n"));
    // Controls inside the e-mail also become blanks.
    QVERIFY(vcf.contains("\r\nEMAIL;TYPE=INTERNET:c @example.es\r\n"));
    QCOMPARE(vcf.count("BEGIN:VCARD"), 61);
    QCOMPARE(Uids(vcf).size(), 61);
    QVERIFY(csv.contains("\r\nAna Nula,01/02/1980,03 - Marzo,a@example.es\r\n"));
    // In CSV a line break becomes a blank.
    QVERIFY(csv.contains("\r\nDos Líneas,06/02/1980,,\r\n"));
    // One CRLF for the header and one for each of the 61 rows.
    QCOMPARE(csv.count("\r\n"), 62);
}

void TstIntercambio::formulasEnCsv_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("correo");
    QTest::addColumn<QByteArray>("fila");
    const QString ana = QStringLiteral("ana@example.es");
    // A field starting with =, +, − or @ gets an apostrophe in front and is quoted, and its inner
    // quotes are doubled.
    QTest::newRow("igual") << "=HYPERLINK(\"http://x\")" << ana
                           << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\",05/03/1980,,ana@example.es");
    QTest::newRow("mas") << "+34 600 000 000" << ana << QByteArray("\"'+34 600 000 000\",05/03/1980,,ana@example.es");
    QTest::newRow("menos") << "-2+3" << ana << QByteArray("\"'-2+3\",05/03/1980,,ana@example.es");
    QTest::newRow("arroba") << "@SUMA(A1)" << ana << QByteArray("\"'@SUMA(A1)\",05/03/1980,,ana@example.es");
    // Blanks around a name are not kept, so a tab in front leaves the formula at the start.
    QTest::newRow("tabulador delante") << "\t=1+1" << ana << QByteArray("\"'=1+1\",05/03/1980,,ana@example.es");
    // A leading CR is trimmed like a tab, so the formula guard still applies.
    QTest::newRow("retorno delante") << "\r=1+1" << ana << QByteArray("\"'=1+1\",05/03/1980,,ana@example.es");
    // An apostrophe of the user's own gets one more, so that reading takes off only ours.
    QTest::newRow("apostrofo y formula") << "'=1+1" << ana << QByteArray("\"''=1+1\",05/03/1980,,ana@example.es");
    QTest::newRow("correo con arroba delante") << "Ana" << "@ana@example.es"
                                               << QByteArray("Ana,05/03/1980,,\"'@ana@example.es\"");
    QTest::newRow("correo con menos delante") << "Ana" << "-ana@example.es"
                                              << QByteArray("Ana,05/03/1980,,\"'-ana@example.es\"");
    // Nothing else changes.
    QTest::newRow("guion dentro") << "Ana-María O'Neill" << ana
                                  << QByteArray("Ana-María O'Neill,05/03/1980,,ana@example.es");
    // An apostrophe with no formula after it is written unchanged.
    QTest::newRow("apostrofo solo") << "'Ana" << ana << QByteArray("'Ana,05/03/1980,,ana@example.es");
    QTest::newRow("igual dentro") << "Ana = Bel" << ana << QByteArray("Ana = Bel,05/03/1980,,ana@example.es");
}

void TstIntercambio::formulasEnCsv() {
    QFETCH(QString, nombre);
    QFETCH(QString, correo);
    QFETCH(QByteArray, fila);
    const QByteArray csv = ExportarCsv(Agenda({{nombre, QStringLiteral("05/03/1980"), kSinOnomastica, correo}}));
    // Splitting at LF gives the header, the row and the empty text after the last CRLF.
    const QList<QByteArray> lineas = csv.split('\n');
    QCOMPARE(lineas.size(), 3);
    // The row keeps its CR from the CRLF ending.
    QCOMPARE(lineas[1], fila + '\r');

    // The reader's inverse gives back the name and the e-mail exactly.
    QStringList celdas;
    QString celda;
    bool comillas = false;
    const QString texto = QString::fromUtf8(fila);
    // A small CSV splitter: a quote toggles quoting, "" inside quotes is one quote, and a comma
    // outside quotes ends a cell.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('"')) {
            if (comillas && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"'))
                celda += texto[++i];
            else
                comillas = !comillas;
        } else if (texto[i] == QLatin1Char(',') && !comillas) {
            celdas << celda;
            celda.clear();
        } else {
            celda += texto[i];
        }
    }
    celdas << celda;
    QCOMPARE(celdas.size(), 4);
    for (QString& c : celdas)
        if (c.startsWith(QLatin1Char('\'')) && PareceFormulaCsv(c)) c.remove(0, 1);
    // The name comes back trimmed because the exporter drops the blanks around it, such as the
    // leading tab or CR.
    QCOMPARE(celdas[0], nombre.trimmed());
    QCOMPARE(celdas[3], correo);
}

QTEST_GUILESS_MAIN(TstIntercambio)
#include "tst_intercambio.moc"
