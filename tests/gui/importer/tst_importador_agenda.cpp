/*
 * Tests the agenda importer against files built in a throwaway product folder. Most tests create
 * an ImportadorAgenda on that folder and call LeerAgendaActual first. They then call
 * LeerAgendaAntigua or LeerArchivo on an old agenda, a vCard or a CSV, and only then Importar.
 * Each checks the listed names and marks, the message request, the result code and the bytes of
 * the written agenda. Data-driven tests pair a _data slot that fills QTest columns with a body
 * that fetches them. Helpers in the anonymous namespaces build old-format agendas and vCards and
 * flatten the importer's list and the written agenda into string lists, so whole results compare
 * in one step.
 */
#include "CarpetaPrueba.h"
#include "DiscoPrueba.h"
#include "core/AtomicWrite.h"
#include "importer/ImportadorAgenda.h"

#include "core/Agenda.h"
#include "core/Perfil.h"

#include <QDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

using Nombres = std::vector<NombreMarcado>;
// Registers the vector of marked names as a Qt metatype, so QTest::addColumn<Nombres> and QFETCH
// can carry it in the marcado rows.
Q_DECLARE_METATYPE(Nombres)

namespace {

// A product folder with the main program beside Migrelo, the current agenda and an old one.
struct Producto {
    // Temporary folder that stands for the product install. The importer is built on its path, and
    // every file a test writes or reads is given relative to it.
    CarpetaPrueba carpeta;
    // With actual empty, no OrlAge.INI is copied, which tests use for an importer that has no
    // current agenda. A non-empty antigua copies a data file to viejo/Agenda.INI, the path
    // antigua() returns.
    explicit Producto(const QString& actual = {}, const QString& antigua = {}) {
        // The folder always holds the main program file beside the agenda, written as a tiny shell
        // script.
        carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
        if (!actual.isEmpty()) carpeta.copiarDato(QStringLiteral("importer/") + actual, QStringLiteral("OrlAge.INI"));
        if (!antigua.isEmpty())
            carpeta.copiarDato(QStringLiteral("importer/") + antigua, QStringLiteral("viejo/Agenda.INI"));
    }
    // Returns the old agenda's path even when nothing was copied there, so tests can write their
    // own content to it later.
    QString antigua() const { return carpeta.ruta(QStringLiteral("viejo/Agenda.INI")); }
    // Raw bytes of the current agenda. Tests take them before and after an import to show that a
    // refused or failed import left the file exactly as it was.
    QByteArray agenda() const { return carpeta.leer(QStringLiteral("OrlAge.INI")); }
};

// Builds an old-format agenda from raw records, numbering keys from 1. For example,
// {"Ana_5_3_1980", "Luis_7_11_1975"} gives Total=2, then N1=Ana_5_3_1980 and N2=Luis_7_11_1975
// under [Datos], and the text goes through TextoWindows like the fixture files.
QByteArray AgendaAntigua(const QStringList& registros) {
    QString texto = QStringLiteral("[Registros]\nTotal=%1\n[Datos]\n").arg(registros.size());
    for (int i = 0; i < registros.size(); ++i) texto += QStringLiteral("N%1=%2\n").arg(i + 1).arg(registros[i]);
    return TextoWindows(texto);
}

// Reads an expected-output data file. A file that cannot be opened yields an empty array, so a
// missing fixture shows up as a byte mismatch in the comparison.
QByteArray Dato(const QString& nombre) {
    QFile archivo(RutaDato(QStringLiteral("importer/") + nombre));
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same stem.
class TstImportadorAgenda : public QObject {
    Q_OBJECT
private slots:
    void partirRegistro_data();
    void partirRegistro();
    void fechaDeRegistro_data();
    void fechaDeRegistro();
    void marcado_data();
    void marcado();
    void lecturaFallida_data();
    void lecturaFallida();
    void totalCeroNoDejaNombres();
    void importaYEscribeElArchivoExacto();
    void importaVeintinueveDeFebrero();
    void nombresRepetidosSeImportanUnaVez();
    void loQueElEditorRechaza_data();
    void loQueElEditorRechaza();
    void filasActualesVuelvenSinCortar();
    void rechazo_data();
    void rechazo();
    void fechaNoValidaNoEscribeNada();
    void limiteDeContactos_data();
    void limiteDeContactos();
    void falloDeEscrituraSeInforma();
    void importarEnDiscoLleno();
    void agendasQueNoSonArchivos_data();
    void agendasQueNoSonArchivos();
    void nombresParecidos_data();
    void nombresParecidos();
    void actualizarConOtrosDatos();
    void anhoDeUnCumpleSinAnho_data();
    void anhoDeUnCumpleSinAnho();
    void ordenDeLasFechas();
    void archivoConMasContactosDeLosQueCaben();
};

// A record splits at its first three underscores, so extra underscores in a name push the rest
// into the year field: "Ana_Maria_5_3_1980" gives the year "3_1980". Fewer than three underscores
// yields no record at all, while an empty name still makes a record.
void TstImportadorAgenda::partirRegistro_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QStringList>("campos");
    QTest::newRow("cuatro campos") << "Ana_5_3_1980" << true << QStringList{"Ana", "5", "3", "1980"};
    QTest::newRow("nombre con _") << "Ana_Maria_5_3_1980" << true << QStringList{"Ana", "Maria", "5", "3_1980"};
    QTest::newRow("sin nombre") << "_5_3_1980" << true << QStringList{"", "5", "3", "1980"};
    QTest::newRow("dos _") << "Ana_5_3" << false << QStringList{};
    QTest::newRow("sin _") << "Ana" << false << QStringList{};
    QTest::newRow("vacio") << "" << false << QStringList{};
}

void TstImportadorAgenda::partirRegistro() {
    QFETCH(QString, valor);
    QFETCH(bool, valido);
    QFETCH(QStringList, campos);
    const std::optional<RegistroAntiguo> registro = PartirRegistro(valor);
    QCOMPARE(registro.has_value(), valido);
    // Invalid rows carry an empty field list, so only the has_value check applies to them.
    if (!valido) return;
    QCOMPARE((QStringList{registro->nombre, registro->dia, registro->mes, registro->anho}), campos);
}

// Day and month are zero-padded to two digits and may carry blanks, so " 5" becomes "05". The year
// must be exactly four digits and not 0000, and the date must exist, so 29/2 passes in 1980 and
// fails in 1981. A name with an underscore leaves "3_1980" as the year, so that row fails too.
void TstImportadorAgenda::fechaDeRegistro_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("fecha"); // empty: no valid date
    QTest::newRow("dos cifras") << "Ana_5_3_1980" << "05/03/1980";
    QTest::newRow("ya con ceros") << "Ana_07_11_1975" << "07/11/1975";
    QTest::newRow("29 febrero bisiesto") << "Ana_29_2_1980" << "29/02/1980";
    QTest::newRow("blancos") << "Ana_ 5_ 3_1980" << "05/03/1980";
    QTest::newRow("29 febrero no bisiesto") << "Ana_29_2_1981" << "";
    QTest::newRow("31 abril") << "Ana_31_4_1990" << "";
    QTest::newRow("dia 0") << "Ana_0_3_1980" << "";
    QTest::newRow("mes 13") << "Ana_5_13_1980" << "";
    QTest::newRow("anho de dos cifras") << "Ana_5_3_80" << "";
    QTest::newRow("anho de tres cifras") << "Ana_5_3_980" << "";
    QTest::newRow("anho de cinco cifras") << "Ana_5_3_19800" << "";
    QTest::newRow("anho 0000") << "Ana_5_3_0000" << "";
    QTest::newRow("letras") << "Ana_cinco_3_1980" << "";
    QTest::newRow("nombre con _") << "Ana_Maria_5_3_1980" << "";
    QTest::newRow("negativo") << "Ana_-5_3_1980" << "";
}

void TstImportadorAgenda::fechaDeRegistro() {
    QFETCH(QString, valor);
    QFETCH(QString, fecha);
    const std::optional<RegistroAntiguo> registro = PartirRegistro(valor);
    // Every row here is expected to split, so a failed PartirRegistro stops the test before the
    // date check. value_or turns "no date" into the empty string the rows expect.
    QVERIFY(registro);
    QCOMPARE(FechaDeRegistro(*registro).value_or(QString()), fecha);
}

// Each row pairs a current agenda with an old one and gives the expected list and count line. A
// name already in the current agenda is marked whatever its case or surrounding blanks. The count
// line adds a repeat tally only when repeats exist. In "repetidos y presentes", Ana is present and
// two later records repeat her, so 3 are not imported and 2 of those are repeats.
void TstImportadorAgenda::marcado_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("antigua");
    QTest::addColumn<Nombres>("nombres");
    QTest::addColumn<QString>("cuenta");
    QTest::newRow("ANA marca Ana")
        << "actual_mayusculas.ini" << "pedro_ana_luis.ini" << Nombres{{"Ana", true}, {"Luis", false}, {"Pedro", false}}
        << "Datos encontrados: 3 - No se importarán: 1";
    QTest::newRow("blancos alrededor")
        << "actual_ana_blancos.ini" << "pedro_ana_luis.ini"
        << Nombres{{"Ana", true}, {"Luis", false}, {"Pedro", false}} << "Datos encontrados: 3 - No se importarán: 1";
    QTest::newRow("sin agenda actual")
        << "" << "pedro_ana_luis.ini" << Nombres{{"Ana", false}, {"Luis", false}, {"Pedro", false}}
        << "Datos encontrados: 3 - No se importarán: 0";
    // A name repeated in the old agenda is imported once, from its first record; each later
    // record follows it, marked, with the reason, and the count line tells the repeats apart.
    const QString repetido = QStringLiteral(" — repetido en la agenda antigua");
    QTest::newRow("repetidos")
        << "" << "repetidos.ini"
        << Nombres{{"Ana", false}, {"ANA" + repetido, true}, {"Ana" + repetido, true}, {"Luis", false}}
        << "Datos encontrados: 4 - No se importarán: 2 (2 repetidos en la agenda antigua)";
    QTest::newRow("repetidos y presentes")
        << "actual_mayusculas.ini" << "repetidos.ini"
        << Nombres{{"Ana", true}, {"ANA" + repetido, true}, {"Ana" + repetido, true}, {"Luis", false}}
        << "Datos encontrados: 4 - No se importarán: 3 (2 repetidos en la agenda antigua)";
    QTest::newRow("un repetido")
        << "" << "pedro_ana_luis_ana.ini"
        << Nombres{{"Ana", false}, {"ana" + repetido, true}, {"Luis", false}, {"Pedro", false}}
        << "Datos encontrados: 4 - No se importarán: 1 (1 repetido en la agenda antigua)";
    // The fixture's accented names must come out as these exact Unicode strings, so the reader has
    // to decode the encoding named in the row rather than pass the bytes through.
    QTest::newRow("acentos en Windows-1252")
        << "" << "acentos.ini" << Nombres{{"Ángela", false}, {"Begoña", false}, {"Íñigo", false}}
        << "Datos encontrados: 3 - No se importarán: 0";
}

void TstImportadorAgenda::marcado() {
    QFETCH(QString, actual);
    QFETCH(QString, antigua);
    QFETCH(Nombres, nombres);
    QFETCH(QString, cuenta);
    Producto producto(actual, antigua);
    ImportadorAgenda importador(producto.carpeta.carpeta());
    // LeerAgendaActual runs before the old agenda is read even when no agenda file exists, as in
    // every test here that reads a source.
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.nombres(), nombres);
    QCOMPARE(importador.lineaCuenta(), cuenta);
}

// Each row is a broken old agenda, and detalle is the part of the error text that must point at
// the problem. The rows cover a non-numeric Total, a negative Total, a huge Total, a key missing
// for the stated Total (Total=2 with only N1), and a record without its underscores, quoted with
// its key.
void TstImportadorAgenda::lecturaFallida_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QString>("detalle"); // part of the description that identifies the fault
    QTest::newRow("Total no numerico") << TextoWindows("[Registros]\nTotal=tres\n[Datos]\nN1=Ana_5_3_1980\n")
                                       << "Total=tres";
    QTest::newRow("Total negativo") << TextoWindows("[Registros]\nTotal=-2\n") << "Total=-2";
    QTest::newRow("Total enorme") << TextoWindows("[Registros]\nTotal=900000000\n") << "900000000";
    QTest::newRow("falta un registro") << TextoWindows("[Registros]\nTotal=2\n[Datos]\nN1=Ana_5_3_1980\n") << "N2";
    QTest::newRow("registro sin sus _")
        << TextoWindows("[Registros]\nTotal=2\n[Datos]\nN1=Ana_5_3_1980\nN2=Luis 7 11 1975\n") << "N2 de la agenda "
                                                                                               "antigua (Luis 7 11 "
                                                                                               "1975)";
}

void TstImportadorAgenda::lecturaFallida() {
    QFETCH(QByteArray, archivo);
    QFETCH(QString, detalle);
    Producto producto({}, QStringLiteral("pedro_ana_luis.ini"));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    // A folder read before must leave nothing behind that could still be imported.
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    // Overwrites the same path, so the second read of producto.antigua() sees the broken content.
    producto.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"), archivo);

    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Fallida);
    const PeticionMensaje& m = importador.mensaje();
    QCOMPARE(m.titulo, QStringLiteral("Migrelo"));
    QCOMPARE(m.icono, IconoMensaje::Ninguno);
    QCOMPARE(m.botones, BotonesMensaje::Aceptar);
    // The error text must start with digits followed by " - ", contain the detail and end with the
    // fixed advice paragraph. The \r separators are part of the expected text.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ - ")).match(m.texto).hasMatch(), qPrintable(m.texto));
    QVERIFY2(m.texto.contains(detalle), qPrintable(m.texto));
    QVERIFY(m.texto.endsWith(QStringLiteral("\r\rTome nota de este error y consulte la ayuda.\r"
                                            "Envíemelo por email para subsanarlo.")));
    // After the failed read, both lists are empty, the count line shows only zero found, Importar
    // refuses, and no agenda file is created.
    QVERIFY(importador.nombres().empty());
    QVERIFY(importador.registros().empty());
    QCOMPARE(importador.lineaCuenta(), QStringLiteral("Datos encontrados: 0"));
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Rechazada);
    QVERIFY(!producto.carpeta.existe(QStringLiteral("OrlAge.INI")));
}

void TstImportadorAgenda::totalCeroNoDejaNombres() {
    Producto producto({}, QStringLiteral("pedro_ana_luis.ini"));
    producto.carpeta.copiarDato(QStringLiteral("importer/total_cero.ini"), QStringLiteral("cero/Agenda.INI"));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);

    // A second old agenda with Total=0 gives Vacia and an information message. It also empties the
    // list the previous good read left, so Importar has nothing to write and refuses.
    QCOMPARE(importador.LeerAgendaAntigua(producto.carpeta.ruta(QStringLiteral("cero/Agenda.INI"))),
             ImportadorAgenda::Lectura::Vacia);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("Imposible importar datos..."));
    QCOMPARE(importador.mensaje().texto, QStringLiteral("No hay datos en la agenda antigua"));
    QCOMPARE(importador.mensaje().icono, IconoMensaje::Informacion);
    QVERIFY(importador.nombres().empty());
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Rechazada);
}

// Ana is already in the agenda and is marked, so only Luis comes in. totalEscrito counts the two
// kept contacts plus the new one, 3, and the written file must match the expected fixture byte for
// byte.
void TstImportadorAgenda::importaYEscribeElArchivoExacto() {
    Producto producto(QStringLiteral("actual_ana_zoe.ini"), QStringLiteral("ana_luis.ini"));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.nombres(), (Nombres{{"Ana", true}, {"Luis", false}}));

    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    QCOMPARE(importador.totalEscrito(), 3);
    QCOMPARE(producto.agenda(), Dato(QStringLiteral("esperado_ana_luis_zoe.ini")));
    const PeticionMensaje& m = importador.mensaje();
    QCOMPARE(m.titulo, QStringLiteral("AGENDA IMPORTADA..."));
    QCOMPARE(m.texto, QStringLiteral("SE HAN IMPORTADO LOS DATOS CORRECTAMENTE.\rSE PROCEDERÁ A ABRIR EL PROGRAMA "
                                     "QUENDAL.\r\rGRACIAS POR UTILIZAR QUENDAL..."));
    QCOMPARE(m.icono, IconoMensaje::Informacion);
}

void TstImportadorAgenda::importaVeintinueveDeFebrero() {
    Producto producto(QStringLiteral("actual_ana_zoe.ini"), QStringLiteral("bisiesto.ini"));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    importador.LeerAgendaAntigua(producto.antigua());
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    // The read-back holds four rows: row 0 carries no contact, and Marta is expected at index 2.
    // Her leap-day date is written unchanged, with "------" and "Ninguno" in the two fields the
    // old agenda does not have, and the default contact stays Zoe.
    const LecturaAgenda escrita = LeerArchivoAgenda(producto.carpeta.ruta(QStringLiteral("OrlAge.INI")), 200);
    QCOMPARE(escrita.filas.size(), std::size_t(4));
    QCOMPARE(escrita.filas[2], (Contacto{"Marta", "29/02/1980", "------", "Ninguno"}));
    QCOMPARE(escrita.predeterminado, QStringLiteral("Zoe"));
}

void TstImportadorAgenda::nombresRepetidosSeImportanUnaVez() {
    Producto producto({}, QStringLiteral("repetidos.ini"));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    importador.LeerAgendaAntigua(producto.antigua());
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    const LecturaAgenda escrita = LeerArchivoAgenda(producto.carpeta.ruta(QStringLiteral("OrlAge.INI")), 200);
    // The repeated Ana records yield a single Ana row, so three rows come back: the empty row 0,
    // Ana and Luis.
    QCOMPARE(escrita.filas.size(), std::size_t(3));
    // Ana from her first record, with its own date.
    QCOMPARE(escrita.filas[1], (Contacto{"Ana", "05/03/1980", "------", "Ninguno"}));
    QCOMPARE(escrita.filas[2], (Contacto{"Luis", "07/11/1975", "------", "Ninguno"}));
}

// Sources whose contacts the editor would refuse, checked against a day fixed by FijarHoy. The
// rows cover a birth date after that day or before 1900, a name wrapped in double quotes or
// apostrophes, and a missing name, shown as "(N1)" by its key. Boundary rows show that the fixed
// day itself and the first day of 1900 are accepted. The vCard and CSV rows apply the same rules,
// and every row includes Luis, so something is always importable.
void TstImportadorAgenda::loQueElEditorRechaza_data() {
    QTest::addColumn<QString>("archivo"); // under viejo/
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QStringList>("rechazados"); // the marked lines, in list order
    const QByteArray luis = "Luis_7_11_1975";
    QTest::newRow("nacido mañana")
        << "Agenda.INI" << AgendaAntigua({"Ana_13_12_2026", luis})
        << QStringList{"Ana — la fecha de nacimiento (13/12/2026) es mayor a la actual (12/12/2026)"};
    QTest::newRow("nacido hoy entra") << "Agenda.INI" << AgendaAntigua({"Ana_12_12_2026", luis}) << QStringList{};
    QTest::newRow("antes de 1900")
        << "Agenda.INI" << AgendaAntigua({"Ana_31_12_1899", luis})
        << QStringList{"Ana — la fecha de nacimiento (31/12/1899) es anterior a 1900"};
    QTest::newRow("1900 entra") << "Agenda.INI" << AgendaAntigua({"Ana_1_1_1900", luis}) << QStringList{};
    QTest::newRow("nombre entre comillas")
        << "Agenda.INI" << AgendaAntigua({"\"Luis\"_1_1_1990", luis})
        << QStringList{"\"Luis\" — el nombre está entre comillas («\"…\"»), que la agenda quitaría"};
    QTest::newRow("nombre entre apóstrofos")
        << "Agenda.INI" << AgendaAntigua({"'Ana'_1_1_1990", luis})
        << QStringList{"'Ana' — el nombre está entre comillas («'…'»), que la agenda quitaría"};
    QTest::newRow("sin nombre") << "Agenda.INI" << AgendaAntigua({"_1_1_1990", luis})
                                << QStringList{"(N1) — no tiene nombre"};
    // The same rules for a contact file.
    QTest::newRow("tarjeta del futuro y entre comillas")
        << "contactos.vcf"
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana\r\nBDAY:2030-01-01\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\"Quique\"\r\nBDAY:1990-01-01\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Luis\r\nBDAY:1975-11-07\r\nEND:VCARD\r\n")
        << QStringList{"Ana — la fecha de nacimiento (01/01/2030) es mayor a la actual (12/12/2026)",
                       "\"Quique\" — el nombre está entre comillas («\"…\"»), que la agenda quitaría"};
    QTest::newRow("fila del siglo XIX") << "hoja.csv" << QByteArray("Nombre,Cumpleaños\r\nAna,25/03/1850\r\nLuis,17/11/1975\r\n")
                                        << QStringList{"Ana — la fecha de nacimiento (25/03/1850) es anterior a 1900"};
}

// A contact the editor refuses does not come in through an import either: it is listed, marked,
// with the editor's reason, and the others are imported.
void TstImportadorAgenda::loQueElEditorRechaza() {
    QFETCH(QString, archivo);
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, rechazados);
    Producto producto(QStringLiteral("actual_ana_zoe.ini"));
    // Ana and Zoe are in the agenda: the records above are not marked as present.
    producto.carpeta.escribir(QStringLiteral("OrlAge.INI"), TextoWindows("[Datos]\nTotal=0\n"));
    producto.carpeta.escribir(QStringLiteral("viejo/") + archivo, contenido);
    ImportadorAgenda importador(producto.carpeta.carpeta());
    // Set before any read, so the "after today" check compares against a fixed day instead of the
    // clock.
    importador.FijarHoy(QDate(2026, 12, 12));
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(producto.carpeta.ruta(QStringLiteral("viejo/") + archivo)),
             ImportadorAgenda::Lectura::Leida);
    QStringList marcados, admitidos;
    // Splits the listed names by mark. The admitted ones, in list order, are exactly the names the
    // import is expected to write.
    for (const NombreMarcado& n : importador.nombres()) (n.marcado ? marcados : admitidos) << n.nombre;
    QCOMPARE(marcados, rechazados);
    QCOMPARE(importador.marcados(), int(rechazados.size()));

    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    const LecturaAgenda escrita = LeerArchivoAgenda(producto.carpeta.ruta(QStringLiteral("OrlAge.INI")), 200);
    QStringList escritos;
    // Starts at 1 because row 0 of a read-back agenda holds no contact.
    for (std::size_t i = 1; i < escrita.filas.size(); ++i) escritos << escrita.filas[i].nombre;
    QCOMPARE(escritos, admitidos);
    // Keeps the comparison from passing trivially when both lists are empty.
    QVERIFY(!escritos.isEmpty());
}

// A current row with a name of more than 110 characters and an email of more than 150 must come
// back whole after the import. It is expected at index 3, after Ana and Luis from the old agenda.
void TstImportadorAgenda::filasActualesVuelvenSinCortar() {
    const QString nombre = QStringLiteral("Zacarías ") + QString(110, QLatin1Char('z'));
    const QString email = QString(150, QLatin1Char('a')) + QStringLiteral("@ejemplo.es");
    Producto producto({}, QStringLiteral("ana_luis.ini"));
    producto.carpeta.escribir(QStringLiteral("OrlAge.INI"),
                              TextoWindows(QStringLiteral("[Datos]\nTotal=1\nPredeterminado=Ninguno\n[Nombres]\nN1=%1\n"
                                                          "[FNac]\nFN1=01/02/1970\n[FOno]\nFO1=10 - Mayo\n[Email]\n"
                                                          "E1=%2\n")
                                               .arg(nombre, email)));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    importador.LeerAgendaAntigua(producto.antigua());
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    const LecturaAgenda escrita = LeerArchivoAgenda(producto.carpeta.ruta(QStringLiteral("OrlAge.INI")), 1000);
    QCOMPARE(escrita.filas.size(), std::size_t(4));
    QCOMPARE(escrita.filas[3], (Contacto{nombre, "01/02/1970", "10 - Mayo", email}));
}

// Rows where every contact found is already marked. They cover present names in another case, a
// present name plus its repeat, and no source read at all, the empty QByteArray.
void TstImportadorAgenda::rechazo_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QByteArray>("antigua");
    QTest::newRow("todos marcados") << "actual_ana_zoe.ini" << AgendaAntigua({"ana_5_3_1980", "ZOE_1_1_1990"});
    QTest::newRow("marcados y repetidos") << "actual_ana_zoe.ini" << AgendaAntigua({"Ana_5_3_1980", "Ana_5_3_1980"});
    QTest::newRow("sin nombres") << "actual_ana_zoe.ini" << QByteArray();
}

void TstImportadorAgenda::rechazo() {
    QFETCH(QString, actual);
    QFETCH(QByteArray, antigua);
    Producto producto(actual);
    const QByteArray antes = producto.agenda();
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    // An empty antigua skips the read, so Importar runs with an empty list and must still refuse
    // with the same message.
    if (!antigua.isEmpty()) {
        producto.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"), antigua);
        QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    }
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Rechazada);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("No se puede importar la agenda."));
    QCOMPARE(importador.mensaje().texto, QStringLiteral("Todos los contactos encontrados están seleccionados"));
    QCOMPARE(importador.mensaje().icono, IconoMensaje::Informacion);
    // A refusal leaves the agenda bytes untouched.
    QCOMPARE(producto.agenda(), antes);
}

void TstImportadorAgenda::fechaNoValidaNoEscribeNada() {
    // The bad record is marked (Ana is already there): its date is still checked, as every
    // record's date is formed before anything is written.
    Producto producto(QStringLiteral("actual_ana_zoe.ini"));
    // The records are Luis with a valid date, Ana with 31 April, and Pedro with a two-digit year.
    producto.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"),
                              AgendaAntigua({"Luis_7_11_1975", "Ana_31_4_1980", "Pedro_12_4_65"}));
    const QByteArray antes = producto.agenda();
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    // The first bad record in key order is reported: N2, Ana, even though she is marked as
    // present. Pedro is never reached, and the agenda bytes do not change.
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::FechaNoValida);
    const PeticionMensaje& m = importador.mensaje();
    QVERIFY2(m.texto.contains(QStringLiteral("El registro N2 de la agenda antigua (Ana_31_4_1980)")),
             qPrintable(m.texto));
    QCOMPARE(m.icono, IconoMensaje::Exclamacion);
    QCOMPARE(producto.agenda(), antes);

    // Without Ana, Pedro becomes N2, and his two-digit year "65" is now the reported record.
    producto.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"), AgendaAntigua({"Luis_7_11_1975", "Pedro_12_4_65"}));
    importador.LeerAgendaAntigua(producto.antigua());
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::FechaNoValida);
    QVERIFY2(importador.mensaje().texto.contains(QStringLiteral("N2 de la agenda antigua (Pedro_12_4_65)")),
             qPrintable(importador.mensaje().texto));
    QCOMPARE(producto.agenda(), antes);
}

// actuales fill the current agenda and nuevos go in the old one, and the fit is measured against
// kMaxContactos. In "sobran cuatro", kMaxContactos - 6 plus 10 is 4 over, and the message says
// only 6 more fit. "cabe uno" checks the singular wording, "llena" checks the no-room wording, and
// "justo caben" lands exactly on the limit and succeeds.
void TstImportadorAgenda::limiteDeContactos_data() {
    QTest::addColumn<int>("actuales");
    QTest::addColumn<int>("nuevos");
    QTest::addColumn<QString>("caben"); // empty: the import fits
    QTest::newRow("justo caben") << kMaxContactos - 3 << 3 << "";
    QTest::newRow("sobran cuatro") << kMaxContactos - 6 << 10 << "solo caben 6 contactos más";
    QTest::newRow("cabe uno") << kMaxContactos - 1 << 2 << "solo cabe 1 contacto más";
    QTest::newRow("llena") << kMaxContactos << 1 << "ya no cabe ningún contacto más";
}

void TstImportadorAgenda::limiteDeContactos() {
    QFETCH(int, actuales);
    QFETCH(int, nuevos);
    QFETCH(QString, caben);
    Producto producto;
    // Starts with one default-constructed row, so the named contacts begin at index 1 like every
    // agenda read back in these tests.
    std::vector<Contacto> filas(1);
    for (int i = 1; i <= actuales; ++i)
        filas.push_back({QStringLiteral("Contacto %1").arg(i), "01/01/1970", "------", "Ninguno"});
    // Writes the agenda directly rather than through the importer, so the test decides how many
    // contacts it holds.
    QVERIFY(EscribirFilasAgenda(filas, producto.carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta));
    QStringList registros;
    for (int i = 1; i <= nuevos; ++i) registros << QStringLiteral("Nuevo %1_5_3_1980").arg(i);
    producto.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"), AgendaAntigua(registros));
    const QByteArray antes = producto.agenda();

    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    const ImportadorAgenda::Resultado resultado = importador.Importar();
    if (caben.isEmpty()) {
        QCOMPARE(resultado, ImportadorAgenda::Resultado::Importada);
        // An exact fit writes the limit itself as the total.
        QCOMPARE(importador.totalEscrito(), kMaxContactos);
        return;
    }
    QCOMPARE(resultado, ImportadorAgenda::Resultado::NoCaben);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("No se puede importar la agenda."));
    QVERIFY2(importador.mensaje().texto.contains(caben), qPrintable(importador.mensaje().texto));
    // The message must also state the limit, written with a thousands dot.
    QVERIFY(importador.mensaje().texto.contains(QStringLiteral("32.766")));
    QCOMPARE(producto.agenda(), antes);
}

void TstImportadorAgenda::falloDeEscrituraSeInforma() {
    // An agenda path that cannot be replaced: a folder stands where the file should be.
    Producto producto({}, QStringLiteral("ana_luis.ini"));
    // mkpath leaves a directory at the agenda's path, which LeerAgendaActual and LeerAgendaAntigua
    // must get past before Importar fails.
    QVERIFY(QDir().mkpath(producto.carpeta.ruta(QStringLiteral("OrlAge.INI"))));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    importador.LeerAgendaAntigua(producto.antigua());
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::FalloEscritura);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("ERROR: Imposible importar..."));
    QCOMPARE(importador.mensaje().icono, IconoMensaje::Critico);
    QVERIFY(importador.mensaje().texto.contains(QStringLiteral("La agenda no se ha modificado.")));
    // The directory must still be there afterwards, so the failed write did not replace it.
    QVERIFY(QFileInfo(producto.carpeta.ruta(QStringLiteral("OrlAge.INI"))).isDir());
}

// An import on a full disk is told as failed, never as "AGENDA IMPORTADA...", and the agenda
// stays whole.
void TstImportadorAgenda::importarEnDiscoLleno() {
    Producto producto({}, QStringLiteral("ana_luis.ini"));
    // DiscoPrueba may or may not manage to mount a small disk, and montado() picks between the two
    // setups below.
    DiscoPrueba disco(256);
    const QString agenda = producto.carpeta.ruta(QStringLiteral("OrlAge.INI"));
    std::vector<Contacto> actuales(1);
    actuales.push_back({QStringLiteral("Zoe"), "01/01/1970", "------", "Ninguno"});
    QString real = agenda;
    // When mounted, the agenda lives on the small disk and the product folder holds a symlink to
    // it, so the import writes to the disk that gets filled.
    if (disco.montado()) {
        real = disco.ruta(QStringLiteral("OrlAge.INI"));
        QVERIFY(EscribirFilasAgenda(actuales, real, kBufferOrlenta));
        QVERIFY(QFile::link(real, agenda));
    } else {
        QVERIFY(EscribirFilasAgenda(actuales, agenda, kBufferOrlenta));
    }
    const QByteArray antes = producto.agenda();
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    if (disco.montado())
        QVERIFY(disco.llenar());
    else
        injectWriteFault(WriteStep::Flush, ENOSPC);
    const ImportadorAgenda::Resultado resultado = importador.Importar();
    // Cleared right after Importar, so no later write in this test run sees the injected failure.
    injectWriteFault(WriteStep::None, 0);
    QCOMPARE(resultado, ImportadorAgenda::Resultado::FalloEscritura);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("ERROR: Imposible importar..."));
    // The message must name real, which is the link's target when the disk is mounted and not the
    // link path in the product folder.
    QVERIFY2(importador.mensaje().texto.contains(
                 QStringLiteral("El disco está lleno: no hay espacio para escribir «%1».").arg(real)),
             qPrintable(importador.mensaje().texto));
    QCOMPARE(producto.agenda(), antes);
}

void TstImportadorAgenda::agendasQueNoSonArchivos_data() {
    QTest::addColumn<bool>("antigua"); // the old agenda, or the current one
    QTest::newRow("agenda antigua") << true;
    QTest::newRow("agenda actual") << false;
}

// A FIFO or a link to /dev/zero neither hangs Migrelo nor is written over.
void TstImportadorAgenda::agendasQueNoSonArchivos() {
    QFETCH(bool, antigua);
    Producto producto({}, QStringLiteral("ana_luis.ini"));
    const QString agenda = producto.carpeta.ruta(QStringLiteral("OrlAge.INI"));
    // With no current agenda copied, this call may find nothing to remove, so its result is not
    // checked.
    QFile::remove(agenda);
    if (antigua) {
        QVERIFY(QFile::remove(producto.antigua()));
        // The old agenda becomes a symlink to /dev/zero, a device whose reads never run out of
        // data.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), producto.antigua()));
    } else {
        // The current agenda becomes a named pipe with owner read and write, created before the
        // importer looks at the folder.
        QVERIFY(::mkfifo(QFile::encodeName(agenda).constData(), 0600) == 0);
    }
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    if (antigua) {
        // The device is refused at read time with a message that names the path, and the list
        // stays empty.
        QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Fallida);
        QCOMPARE(importador.mensaje().titulo, QStringLiteral("Imposible importar datos..."));
        QCOMPARE(importador.mensaje().texto,
                 QStringLiteral("No se puede usar «%1»: es un dispositivo, no un archivo normal.")
                     .arg(producto.antigua()));
        QVERIFY(importador.nombres().empty());
        return;
    }
    // The pipe in place of the current agenda does not stop reading the old agenda. The failure
    // comes at Importar, and the path must still not be a regular file afterwards.
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::FalloEscritura);
    QVERIFY2(importador.mensaje().texto.contains(
                 QStringLiteral("No se puede usar «%1»: es una tubería (FIFO), no un archivo normal.").arg(agenda)),
             qPrintable(importador.mensaje().texto));
    QVERIFY(!QFileInfo(agenda).isFile());
}

namespace {

// Wraps vCard property lines in BEGIN, VERSION 3.0 and END lines with CRLF endings, so
// Tarjeta("FN:Ana\r\n") alone is a one-card file and cards concatenate into a multi-card file.
QByteArray Tarjeta(const QByteArray& lineas) { return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lineas + "END:VCARD\r\n"; }

// Flattens the list to "x " plus the name for marked positions and two blanks plus the name
// otherwise, so the names and their marks compare as a single QStringList.
QStringList Marcas(const ImportadorAgenda& importador) {
    QStringList marcas;
    for (const NombreMarcado& n : importador.nombres()) marcas << (n.marcado ? QStringLiteral("x ") : QStringLiteral("  ")) + n.nombre;
    return marcas;
}

// Flattens the written agenda to "name|birth date|name day|email" lines, skipping rows with an
// empty name, such as row 0.
QStringList Filas(const QString& ruta) {
    QStringList filas;
    for (const Contacto& c : LeerArchivoAgenda(ruta, kBufferOrlenta).filas)
        if (!c.nombre.isEmpty()) filas << QStringList{c.nombre, c.fechaNac, c.onomastica, c.email}.join(QLatin1Char('|'));
    return filas;
}

} // namespace

// For each source, marcas gives each position's mark and text, and posibles gives the contact each
// position is named a possible repeat of, with an empty string where there is none.
void TstImportadorAgenda::nombresParecidos_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QStringList>("marcas");
    QTest::addColumn<QStringList>("posibles"); // the other contact named at each position
    // The first card stands. The second differs from it only in accents and case, so it is
    // imported but named as a possible repeat. The third equals the second once case and the
    // doubled blank are ignored, so it is marked as a repeat within the file and shown with a
    // single blank.
    QTest::newRow("tres tarjetas de una persona")
        << "tres.vcf"
        << Tarjeta("FN:Jose Angel Perez\r\nBDAY:1980-01-02\r\n") + Tarjeta("FN:JOSÉ ÁNGEL PÉREZ\r\nBDAY:1980-01-02\r\n") +
               Tarjeta("FN:José Ángel  Pérez\r\nBDAY:1980-01-02\r\n")
        << QStringList{"  Jose Angel Perez", "  JOSÉ ÁNGEL PÉREZ — posible repetido de Jose Angel Perez",
                       "x José Ángel Pérez — repetido en el archivo"}
        << QStringList{"", "Jose Angel Perez", ""};
    // "  ana " matches the agenda's Ana after trimming and case folding and is marked. "Zóe"
    // differs from Zoe only by its accent, so it stays importable and names Zoe.
    QTest::newRow("acentos frente a la agenda")
        << "zoe.vcf" << Tarjeta("FN:Zóe\r\nBDAY:1990-08-15\r\n") + Tarjeta("FN:  ana \r\nBDAY:1970-02-01\r\n")
        << QStringList{"x ana", "  Zóe — posible repetido de Zoe"} << QStringList{"", "Zoe"};
    // The old agenda's names come as written: blanks doubled between words do not make another
    // name for the agenda.
    QTest::newRow("agenda antigua con blancos dobles")
        << "viejo/Agenda.INI"
        << AgendaAntigua({QStringLiteral("José  Ángel_2_1_1980"), QStringLiteral("JOSÉ ÁNGEL_2_1_1980"),
                          QStringLiteral("Jose Angel_2_1_1980")})
        << QStringList{"  José  Ángel", "x JOSÉ ÁNGEL — repetido en la agenda antigua",
                       "  Jose Angel — posible repetido de José  Ángel"}
        << QStringList{"", "", "José  Ángel"};
}

// Each card gets one position: names equal for the agenda (case, blanks) are not imported twice;
// names that differ only in accents are imported, naming the contact they may repeat.
void TstImportadorAgenda::nombresParecidos() {
    QFETCH(QString, archivo);
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, marcas);
    QFETCH(QStringList, posibles);
    Producto producto(QStringLiteral("actual_ana_zoe.ini"));
    producto.carpeta.escribir(archivo, contenido);
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(producto.carpeta.ruta(archivo)), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(Marcas(importador), marcas);
    QStringList nombrados;
    // detalles() runs parallel to nombres(), with one entry per listed position.
    for (const DetalleNombre& d : importador.detalles()) nombrados << d.posibleRepetidoDe;
    QCOMPARE(nombrados, posibles);
    // leidos() counts every listed position, marked or not.
    QCOMPARE(importador.leidos(), marcas.size());
}

// A contact of the agenda found again in the file with other data is left alone unless the
// update is asked for; an empty field of the file never clears what the agenda holds.
void TstImportadorAgenda::actualizarConOtrosDatos() {
    Producto producto(QStringLiteral("actual_ana_zoe.ini"));
    // ANA differs from the agenda's Ana in birth date, email and name day. Zoe differs only in
    // birth date and has no email, and Luis is new.
    producto.carpeta.escribir(QStringLiteral("libreta.vcf"),
                              Tarjeta("FN:ANA\r\nBDAY:1970-02-03\r\nEMAIL:ana@nuevo.es\r\n"
                                      "X-QUENDAL-ONOMASTICA:26 - Julio\r\n") +
                                  Tarjeta("FN:Zoe\r\nBDAY:1990-08-16\r\n") + Tarjeta("FN:Luis\r\nBDAY:1975-11-07\r\n"));
    const QString agenda = producto.carpeta.ruta(QStringLiteral("OrlAge.INI"));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(producto.carpeta.ruta(QStringLiteral("libreta.vcf"))), ImportadorAgenda::Lectura::Leida);
    const QStringList sinActualizar{
        "x ANA — con otros datos: fecha de nacimiento 01/02/1970 → 03/02/1970, correo ana@example.com → "
        "ana@nuevo.es, onomástica 10 - Mayo → 26 - Julio",
        "  Luis", "x Zoe — con otros datos: fecha de nacimiento 15/08/1990 → 16/08/1990"};
    QCOMPARE(Marcas(importador), sinActualizar);
    // Two positions carry other data, ANA and Zoe, and both are marked while updating is off.
    QCOMPARE(importador.conOtrosDatos(), 2);
    QCOMPARE(importador.detalles()[0].tipo, DetalleNombre::Tipo::ConOtrosDatos);

    // Turning updating on clears both marks, and turning it off brings back the same list. The
    // marks follow the flag and survive the toggle.
    importador.FijarActualizar(true);
    QCOMPARE(importador.marcados(), 0);
    importador.FijarActualizar(false);
    QCOMPARE(Marcas(importador), sinActualizar);
    // motivo() gives the full reason, which has its own wording and is longer than the suffix
    // shown in the list.
    QCOMPARE(importador.motivo(0), QStringLiteral("ya está en la agenda con otros datos: fecha de nacimiento "
                                                  "01/02/1970 → 03/02/1970, correo ana@example.com → ana@nuevo.es, "
                                                  "onomástica 10 - Mayo → 26 - Julio"));
    importador.FijarActualizar(true);
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    // One contact, Luis, is imported and two are updated.
    QCOMPARE(importador.importados(), 1);
    QCOMPARE(importador.actualizados(), 2);
    // Zoe keeps the agenda's email because her card had none, while Ana takes every new field from
    // the file.
    QCOMPARE(Filas(agenda), (QStringList{"Ana|03/02/1970|26 - Julio|ana@nuevo.es", "Luis|07/11/1975|------|Ninguno",
                                         "Zoe|16/08/1990|------|zoe@example.com"}));
    // Predeterminado and the agenda's own spelling of a name stay.
    QCOMPARE(LeerArchivoAgenda(agenda, kBufferOrlenta).predeterminado, QStringLiteral("Zoe"));
}

// Each row gives a yearless BDAY, a year to supply, the reason expected afterwards and the agenda
// row expected when the year is accepted. "--0416" and "--02-29" show the two forms with and
// without the hyphen. In "ya en la agenda" and "repetido en el archivo", the year makes a valid
// date, but the contact stays marked for another reason.
void TstImportadorAgenda::anhoDeUnCumpleSinAnho_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("bday");
    QTest::addColumn<int>("anho");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("fila"); // written to the agenda when the year is taken
    QTest::newRow("año válido") << "Lola" << QByteArray("--0416") << 1985 << ""
                                << "Lola|16/04/1985|------|lola@example.es";
    QTest::newRow("29 de febrero en año bisiesto") << "Lola" << QByteArray("--02-29") << 1988 << ""
                                                   << "Lola|29/02/1988|------|lola@example.es";
    QTest::newRow("29 de febrero en año que no lo es")
        << "Lola" << QByteArray("--02-29") << 1987 << "la fecha de nacimiento 29/02/1987 no existe" << "";
    QTest::newRow("antes de 1900") << "Lola" << QByteArray("--0416") << 1899
                                   << "no se puede aceptar la fecha de nacimiento 16/04/1899 porque es anterior a 1900"
                                   << "";
    QTest::newRow("en el futuro") << "Lola" << QByteArray("--0416") << 2030
                                  << "no se puede aceptar la fecha de nacimiento 16/04/2030 porque es mayor a la "
                                     "actual (13/12/2026)"
                                  << "";
    QTest::newRow("ya en la agenda") << "ZOE" << QByteArray("--0815") << 1990 << "ya está en la agenda" << "";
    QTest::newRow("repetido en el archivo") << "Pepe" << QByteArray("--0416") << 1985 << "repetido en el archivo" << "";
}

// A birthday without a year is listed, marked, with the reader's reason; a year the user gives
// makes it importable when the editor would take that date, and never otherwise.
void TstImportadorAgenda::anhoDeUnCumpleSinAnho() {
    QFETCH(QString, nombre);
    QFETCH(QByteArray, bday);
    QFETCH(int, anho);
    QFETCH(QString, motivo);
    QFETCH(QString, fila);
    Producto producto(QStringLiteral("actual_ana_zoe.ini"));
    // A Pepe card with a full date comes first, and the card under test second. The test expects
    // the yearless card at position 1.
    producto.carpeta.escribir(QStringLiteral("iphone.vcf"),
                              Tarjeta("FN:Pepe\r\nBDAY:1980-03-05\r\n") +
                                  Tarjeta("FN:" + nombre.toUtf8() + "\r\nBDAY:" + bday + "\r\nEMAIL:lola@example.es\r\n"));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.FijarHoy(QDate(2026, 12, 13));
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(producto.carpeta.ruta(QStringLiteral("iphone.vcf"))), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.sinAnho(), 1);
    const std::size_t p = 1;
    QCOMPARE(importador.detalles()[p].tipo, DetalleNombre::Tipo::SinAnho);
    QVERIFY(importador.nombres()[p].marcado);
    const QString original = importador.motivo(p);
    QVERIFY2(original.startsWith(QStringLiteral("la fecha de nacimiento no lleva año")), qPrintable(original));

    // FijarAnho returns the new reason, empty when the date is now accepted, and the mark follows
    // whether that reason is empty.
    QCOMPARE(importador.FijarAnho(p, anho), motivo);
    QCOMPARE(importador.nombres()[p].marcado, !motivo.isEmpty());
    QCOMPARE(importador.motivo(p), motivo);
    QCOMPARE(importador.marcados(), motivo.isEmpty() ? 0 : 1);
    const QByteArray antes = producto.agenda();
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    const QStringList filas = Filas(producto.carpeta.ruta(QStringLiteral("OrlAge.INI")));
    // When the year is not taken, only Ana, Pepe and Zoe are written. The file still changes in
    // every row because Pepe is new.
    if (fila.isEmpty()) QCOMPARE(filas.size(), 3); // Ana, Pepe, Zoe
    else QVERIFY2(filas.contains(fila), qPrintable(filas.join(QLatin1Char('\n'))));
    QVERIFY(producto.agenda() != antes);

    // Taken back: the position is as read.
    importador.FijarAnho(p, 0);
    QCOMPARE(importador.motivo(p), original);
    QVERIFY(importador.nombres()[p].marcado);
}

// A CSV that cannot tell day from month says so, with two of its dates; read again with the
// order given, every row comes in with its right date.
void TstImportadorAgenda::ordenDeLasFechas() {
    Producto producto(QStringLiteral("actual_ana_zoe.ini"));
    // Every date has both parts at 12 or below, so the file itself cannot tell day from month.
    producto.carpeta.escribir(QStringLiteral("outlook.csv"),
                              "First Name,Last Name,Birthday\r\nLuis,Sanz,3/4/1985\r\nPepe,Gil,5/6/1990\r\n"
                              "Eva,Sol,7/8/1991\r\n");
    const QString ruta = producto.carpeta.ruta(QStringLiteral("outlook.csv"));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(ruta), ImportadorAgenda::Lectura::Leida);
    QVERIFY(importador.ordenDudoso());
    // The two examples are the first two dates of the file, and all three rows stay marked until
    // an order is given.
    QCOMPARE(importador.ejemplosFecha(), (QStringList{"3/4/1985", "5/6/1990"}));
    QCOMPARE(importador.marcados(), 3);

    // With MesDia, 3/4/1985 is month 3, day 4, and is written as 04/03/1985.
    QCOMPARE(importador.LeerArchivo(ruta, OpcionesLectura{OrdenFecha::MesDia}), ImportadorAgenda::Lectura::Leida);
    QVERIFY(!importador.ordenDudoso());
    QCOMPARE(importador.marcados(), 0);
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    // The CSV's first and last name columns are joined with a blank to form the agenda name.
    QVERIFY(Filas(producto.carpeta.ruta(QStringLiteral("OrlAge.INI"))).contains(QStringLiteral("Luis Sanz|04/03/1985|------|Ninguno")));
}

// A file of more contacts than an agenda holds is refused whole, and the message counts every
// contact of the file, also those the reader counted without keeping.
void TstImportadorAgenda::archivoConMasContactosDeLosQueCaben() {
    Producto producto(QStringLiteral("actual_ana_zoe.ini"));
    QByteArray csv("Name,Birthday\n");
    // 40000 rows, more than the 32.766 the message gives as an agenda's maximum.
    for (int i = 0; i < 40000; ++i) csv += "Persona " + QByteArray::number(i) + ",1980-01-01\n";
    producto.carpeta.escribir(QStringLiteral("enorme.csv"), csv);
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(producto.carpeta.ruta(QStringLiteral("enorme.csv"))),
             ImportadorAgenda::Lectura::Fallida);
    // The file's count is written with a thousands dot, and it is the full row count, not what the
    // reader kept.
    QCOMPARE(importador.mensaje().texto,
             QStringLiteral("El archivo tiene 40.000 contactos y una agenda admite como máximo 32.766."));
    QVERIFY(importador.nombres().empty());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no GUI application object is
// created.
QTEST_GUILESS_MAIN(TstImportadorAgenda)
#include "tst_importador_agenda.moc"

