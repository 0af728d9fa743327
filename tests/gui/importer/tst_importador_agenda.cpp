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
Q_DECLARE_METATYPE(Nombres)

namespace {

// A product folder with the main program beside Migrelo, the current agenda and an old one.
struct Producto {
    CarpetaPrueba carpeta;
    explicit Producto(const QString& actual = {}, const QString& antigua = {}) {
        carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
        if (!actual.isEmpty()) carpeta.copiarDato(QStringLiteral("importer/") + actual, QStringLiteral("OrlAge.INI"));
        if (!antigua.isEmpty())
            carpeta.copiarDato(QStringLiteral("importer/") + antigua, QStringLiteral("viejo/Agenda.INI"));
    }
    QString antigua() const { return carpeta.ruta(QStringLiteral("viejo/Agenda.INI")); }
    QByteArray agenda() const { return carpeta.leer(QStringLiteral("OrlAge.INI")); }
};

QByteArray AgendaAntigua(const QStringList& registros) {
    QString texto = QStringLiteral("[Registros]\nTotal=%1\n[Datos]\n").arg(registros.size());
    for (int i = 0; i < registros.size(); ++i) texto += QStringLiteral("N%1=%2\n").arg(i + 1).arg(registros[i]);
    return TextoWindows(texto);
}

QByteArray Dato(const QString& nombre) {
    QFile archivo(RutaDato(QStringLiteral("importer/") + nombre));
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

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
};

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
    if (!valido) return;
    QCOMPARE((QStringList{registro->nombre, registro->dia, registro->mes, registro->anho}), campos);
}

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
    QVERIFY(registro);
    QCOMPARE(FechaDeRegistro(*registro).value_or(QString()), fecha);
}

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
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.nombres(), nombres);
    QCOMPARE(importador.lineaCuenta(), cuenta);
}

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
    producto.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"), archivo);

    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Fallida);
    const PeticionMensaje& m = importador.mensaje();
    QCOMPARE(m.titulo, QStringLiteral("Migrelo"));
    QCOMPARE(m.icono, IconoMensaje::Ninguno);
    QCOMPARE(m.botones, BotonesMensaje::Aceptar);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ - ")).match(m.texto).hasMatch(), qPrintable(m.texto));
    QVERIFY2(m.texto.contains(detalle), qPrintable(m.texto));
    QVERIFY(m.texto.endsWith(QStringLiteral("\r\rTome nota de este error y consulte la ayuda.\r"
                                            "Envíemelo por email para subsanarlo.")));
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

    QCOMPARE(importador.LeerAgendaAntigua(producto.carpeta.ruta(QStringLiteral("cero/Agenda.INI"))),
             ImportadorAgenda::Lectura::Vacia);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("Imposible importar datos..."));
    QCOMPARE(importador.mensaje().texto, QStringLiteral("No hay datos en la agenda antigua"));
    QCOMPARE(importador.mensaje().icono, IconoMensaje::Informacion);
    QVERIFY(importador.nombres().empty());
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Rechazada);
}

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
    QCOMPARE(escrita.filas.size(), std::size_t(3));
    // Ana from her first record, with its own date.
    QCOMPARE(escrita.filas[1], (Contacto{"Ana", "05/03/1980", "------", "Ninguno"}));
    QCOMPARE(escrita.filas[2], (Contacto{"Luis", "07/11/1975", "------", "Ninguno"}));
}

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
    importador.FijarHoy(QDate(2026, 12, 12));
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(producto.carpeta.ruta(QStringLiteral("viejo/") + archivo)),
             ImportadorAgenda::Lectura::Leida);
    QStringList marcados, admitidos;
    for (const NombreMarcado& n : importador.nombres()) (n.marcado ? marcados : admitidos) << n.nombre;
    QCOMPARE(marcados, rechazados);
    QCOMPARE(importador.marcados(), int(rechazados.size()));

    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    const LecturaAgenda escrita = LeerArchivoAgenda(producto.carpeta.ruta(QStringLiteral("OrlAge.INI")), 200);
    QStringList escritos;
    for (std::size_t i = 1; i < escrita.filas.size(); ++i) escritos << escrita.filas[i].nombre;
    QCOMPARE(escritos, admitidos);
    QVERIFY(!escritos.isEmpty());
}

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
    if (!antigua.isEmpty()) {
        producto.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"), antigua);
        QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    }
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Rechazada);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("No se puede importar la agenda."));
    QCOMPARE(importador.mensaje().texto, QStringLiteral("Todos los contactos encontrados están seleccionados"));
    QCOMPARE(importador.mensaje().icono, IconoMensaje::Informacion);
    QCOMPARE(producto.agenda(), antes);
}

void TstImportadorAgenda::fechaNoValidaNoEscribeNada() {
    // The bad record is marked (Ana is already there): its date is still checked, as every
    // record's date is formed before anything is written.
    Producto producto(QStringLiteral("actual_ana_zoe.ini"));
    producto.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"),
                              AgendaAntigua({"Luis_7_11_1975", "Ana_31_4_1980", "Pedro_12_4_65"}));
    const QByteArray antes = producto.agenda();
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::FechaNoValida);
    const PeticionMensaje& m = importador.mensaje();
    QVERIFY2(m.texto.contains(QStringLiteral("El registro N2 de la agenda antigua (Ana_31_4_1980)")),
             qPrintable(m.texto));
    QCOMPARE(m.icono, IconoMensaje::Exclamacion);
    QCOMPARE(producto.agenda(), antes);

    producto.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"), AgendaAntigua({"Luis_7_11_1975", "Pedro_12_4_65"}));
    importador.LeerAgendaAntigua(producto.antigua());
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::FechaNoValida);
    QVERIFY2(importador.mensaje().texto.contains(QStringLiteral("N2 de la agenda antigua (Pedro_12_4_65)")),
             qPrintable(importador.mensaje().texto));
    QCOMPARE(producto.agenda(), antes);
}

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
    std::vector<Contacto> filas(1);
    for (int i = 1; i <= actuales; ++i)
        filas.push_back({QStringLiteral("Contacto %1").arg(i), "01/01/1970", "------", "Ninguno"});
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
        QCOMPARE(importador.totalEscrito(), kMaxContactos);
        return;
    }
    QCOMPARE(resultado, ImportadorAgenda::Resultado::NoCaben);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("No se puede importar la agenda."));
    QVERIFY2(importador.mensaje().texto.contains(caben), qPrintable(importador.mensaje().texto));
    QVERIFY(importador.mensaje().texto.contains(QStringLiteral("32.766")));
    QCOMPARE(producto.agenda(), antes);
}

void TstImportadorAgenda::falloDeEscrituraSeInforma() {
    // An agenda path that cannot be replaced: a folder stands where the file should be.
    Producto producto({}, QStringLiteral("ana_luis.ini"));
    QVERIFY(QDir().mkpath(producto.carpeta.ruta(QStringLiteral("OrlAge.INI"))));
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    importador.LeerAgendaAntigua(producto.antigua());
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::FalloEscritura);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("ERROR: Imposible importar..."));
    QCOMPARE(importador.mensaje().icono, IconoMensaje::Critico);
    QVERIFY(importador.mensaje().texto.contains(QStringLiteral("La agenda no se ha modificado.")));
    QVERIFY(QFileInfo(producto.carpeta.ruta(QStringLiteral("OrlAge.INI"))).isDir());
}

// An import on a full disk is told as failed, never as "AGENDA IMPORTADA...", and the agenda
// stays whole.
void TstImportadorAgenda::importarEnDiscoLleno() {
    Producto producto({}, QStringLiteral("ana_luis.ini"));
    DiscoPrueba disco(256);
    const QString agenda = producto.carpeta.ruta(QStringLiteral("OrlAge.INI"));
    std::vector<Contacto> actuales(1);
    actuales.push_back({QStringLiteral("Zoe"), "01/01/1970", "------", "Ninguno"});
    QString real = agenda;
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
    injectWriteFault(WriteStep::None, 0);
    QCOMPARE(resultado, ImportadorAgenda::Resultado::FalloEscritura);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("ERROR: Imposible importar..."));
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
    QFile::remove(agenda);
    if (antigua) {
        QVERIFY(QFile::remove(producto.antigua()));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), producto.antigua()));
    } else {
        QVERIFY(::mkfifo(QFile::encodeName(agenda).constData(), 0600) == 0);
    }
    ImportadorAgenda importador(producto.carpeta.carpeta());
    importador.LeerAgendaActual();
    if (antigua) {
        QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Fallida);
        QCOMPARE(importador.mensaje().titulo, QStringLiteral("Imposible importar datos..."));
        QCOMPARE(importador.mensaje().texto,
                 QStringLiteral("No se puede usar «%1»: es un dispositivo, no un archivo normal.")
                     .arg(producto.antigua()));
        QVERIFY(importador.nombres().empty());
        return;
    }
    QCOMPARE(importador.LeerAgendaAntigua(producto.antigua()), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::FalloEscritura);
    QVERIFY2(importador.mensaje().texto.contains(
                 QStringLiteral("No se puede usar «%1»: es una tubería (FIFO), no un archivo normal.").arg(agenda)),
             qPrintable(importador.mensaje().texto));
    QVERIFY(!QFileInfo(agenda).isFile());
}

QTEST_GUILESS_MAIN(TstImportadorAgenda)
#include "tst_importador_agenda.moc"
