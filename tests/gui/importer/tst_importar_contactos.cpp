// Migrelo with contact files: the same marks, count line, merge and messages as the old agenda,
// the refused cards listed, and the round trip through the export.
#include "CarpetaPrueba.h"
#include "ServiciosFalsos.h"
#include "core/Agenda.h"
#include "core/Cp1252.h"
#include "core/OrdenNombres.h"
#include "core/Perfil.h"
#include "importer/ImportadorAgenda.h"
#include "importer/PanelCarpetas.h"
#include "importer/VentanaImportar.h"
#include "interchange/Exportacion.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Ana (already in the agenda, typed in capitals with blanks), Pepe twice in other case, a card
// without year and one the agenda file cannot hold.
const QByteArray kTarjetas =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN: ANA \r\nBDAY:1971-01-01\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Pepe Ruiz\r\nBDAY:1980-03-05\r\n"
    "EMAIL;TYPE=INTERNET:pepe@example.es\r\nX-QUENDAL-ONOMASTICA:19 - Marzo\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:PEPE RUIZ\r\nBDAY:1999-09-09\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Lola\r\nBDAY:--0515\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xD0\x9E\xD0\xBB\xD1\x8F\r\nBDAY:1990-01-01\r\nEND:VCARD\r\n";

struct Montaje {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    Montaje() {
        carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
        carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
        carpeta.escribir(QStringLiteral("contactos/Libreta.VCF"), kTarjetas);
        carpeta.escribir(QStringLiteral("contactos/hoja.Csv"),
                         "Nombre;Fecha de nacimiento\r\nLuis;17/11/1975\r\n");
        carpeta.escribir(QStringLiteral("contactos/notas.txt"), "Nombre,Fecha\n");
        carpeta.escribir(QStringLiteral("contactos/gastos.csv"), "Concepto,Importe\nPan,1\n");
    }
    QString ruta(const QString& nombre) const { return QDir::cleanPath(carpeta.ruta(nombre)); }
};

QStringList Marcas(const std::vector<NombreMarcado>& nombres) {
    QStringList marcas;
    for (const NombreMarcado& n : nombres)
        marcas << (n.marcado ? QStringLiteral("x ") : QStringLiteral("  ")) + n.nombre;
    return marcas;
}

QStringList Marcas(QListWidget* lista) {
    QStringList marcas;
    for (int i = 0; i < lista->count(); ++i)
        marcas << (lista->item(i)->checkState() == Qt::Checked ? QStringLiteral("x ")
                                                               : QStringLiteral("  ")) +
                      lista->item(i)->text();
    return marcas;
}

QStringList Textos(QListWidget* lista) {
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->item(i)->text();
    return textos;
}

template <typename T> T* Control(QWidget& ventana, const char* nombre) {
    T* control = ventana.findChild<T*>(QString::fromLatin1(nombre));
    if (!control) qFatal("missing control %s", nombre);
    return control;
}

const QStringList kMarcasTarjetas{
    // In the agenda, born on another day: left as it is unless the user asks for the update.
    QStringLiteral("x ANA — con otros datos: fecha de nacimiento 01/02/1970 → 01/01/1971"),
    QStringLiteral("  Pepe Ruiz"),
    QStringLiteral("x PEPE RUIZ — repetido en el archivo"),
    QStringLiteral("x Lola — la fecha de nacimiento no lleva año (--0515)"),
    QStringLiteral("x Оля — tiene caracteres que la agenda no puede guardar: «О», «л», «я»"),
};

} // namespace

class TstImportarContactos : public QObject {
    Q_OBJECT
  private slots:
    void marcasCuentaEImportacion();
    void motivosDeCadaMarca();
    void todoMarcadoSeRechaza();
    void archivoQueNoEsDeContactos();
    void idaYVuelta_data();
    void idaYVuelta();
    void ventanaListaLosArchivosDeContactos();
    void ventanaImportaElArchivoElegido();
    void ventanaConAgendaYTarjetas();
};

void TstImportarContactos::marcasCuentaEImportacion() {
    Montaje m;
    ImportadorAgenda importador(m.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(m.ruta(QStringLiteral("contactos/Libreta.VCF"))),
             ImportadorAgenda::Lectura::Leida);
    // The names as read (blanks and case kept), in the order of a sorted list, a repeated name
    // after its first card, marked; the refused cards after them with their reason.
    QCOMPARE(Marcas(importador.nombres()), kMarcasTarjetas);
    QCOMPARE(importador.lineaCuenta(), QStringLiteral("Datos encontrados: 5 - No se importarán: 4 (1 repetido en el archivo)"));

    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("AGENDA IMPORTADA..."));
    const QByteArray esperado = TextoWindows(QStringLiteral(
        "; Agenda de Quendal\n[Datos]\nTotal=3\nPredeterminado=Zoe\n[Nombres]\nN1=Ana\nN2=Pepe Ruiz\nN3=Zoe\n"
        "[FNac]\nFN1=01/02/1970\nFN2=05/03/1980\nFN3=15/08/1990\n[FOno]\nFO1=10 - Mayo\nFO2=19 - "
        "Marzo\nFO3=------\n"
        "[Email]\nE1=ana@example.com\nE2=pepe@example.es\nE3=zoe@example.com\n"));
    QCOMPARE(m.carpeta.leer(QStringLiteral("OrlAge.INI")), esperado);
}

void TstImportarContactos::motivosDeCadaMarca() {
    Montaje m;
    ImportadorAgenda importador(m.carpeta.carpeta());
    importador.LeerAgendaActual();
    importador.LeerArchivo(m.ruta(QStringLiteral("contactos/Libreta.VCF")));
    QStringList motivos;
    for (std::size_t p = 0; p < importador.nombres().size(); ++p)
        motivos << importador.motivo(p);
    QCOMPARE(motivos,
             (QStringList{QStringLiteral("ya está en la agenda con otros datos: fecha de nacimiento 01/02/1970 → "
                                         "01/01/1971"),
                          QString(),
                          QStringLiteral("repetido en el archivo"), QStringLiteral("la fecha de nacimiento no lleva año (--0515)"),
                          QStringLiteral("tiene caracteres que la agenda no puede guardar: «О», «л», «я»")}));
}

void TstImportarContactos::todoMarcadoSeRechaza() {
    Montaje m;
    m.carpeta.escribir(QStringLiteral("contactos/ya.vcf"),
                       "BEGIN:VCARD\nFN:zoe\nBDAY:1990-08-15\nEND:VCARD\nBEGIN:VCARD\nFN:Sin\nEND:VCARD\n");
    const QByteArray antes = m.carpeta.leer(QStringLiteral("OrlAge.INI"));
    ImportadorAgenda importador(m.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(m.ruta(QStringLiteral("contactos/ya.vcf"))),
             ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.lineaCuenta(), QStringLiteral("Datos encontrados: 2 - No se importarán: 2"));
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Rechazada);
    QCOMPARE(importador.mensaje().texto,
             QStringLiteral("Todos los contactos encontrados están seleccionados"));
    QCOMPARE(m.carpeta.leer(QStringLiteral("OrlAge.INI")), antes);
}

void TstImportarContactos::archivoQueNoEsDeContactos() {
    Montaje m;
    ImportadorAgenda importador(m.carpeta.carpeta());
    importador.LeerAgendaActual();
    importador.LeerArchivo(m.ruta(QStringLiteral("contactos/Libreta.VCF")));
    // A bad file after a good one leaves nothing of the good one to import.
    QCOMPARE(importador.LeerArchivo(m.ruta(QStringLiteral("contactos/gastos.csv"))),
             ImportadorAgenda::Lectura::Fallida);
    QVERIFY(importador.nombres().empty());
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("Imposible importar datos..."));
    QVERIFY(importador.mensaje().texto.contains(QStringLiteral("Fecha de nacimiento")));
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Rechazada);
}

void TstImportarContactos::idaYVuelta_data() {
    QTest::addColumn<QString>("archivo");
    QTest::newRow("vCard") << "agenda.vcf";
    QTest::newRow("CSV") << "agenda.csv";
}

// An agenda exported and then imported into an empty product folder is the same agenda.
void TstImportarContactos::idaYVuelta() {
    QFETCH(QString, archivo);
    CarpetaPrueba origen;
    EstadoAgenda agenda;
    agenda.filas = {
        {},
        {QStringLiteral("Zoë «la Œ» Ibáñez"), QStringLiteral("29/02/1988"), QStringLiteral("29 - Febrero"),
         QStringLiteral("zoe@example.es")},
        {QStringLiteral("Ana, \"Anita\"; López"), QStringLiteral("05/03/1980"), kSinOnomastica, kNinguno},
        {QStringLiteral("Luis € \\ Barra"), QStringLiteral("01/01/1901"), QStringLiteral("21 - Junio"),
         kNinguno}};
    const Rutas rutasOrigen = FijarRutas(origen.carpeta(), false);
    QVERIFY(ReescribirAgenda(agenda, rutasOrigen.agenda, kBufferOrlenta));
    QVERIFY(ExportarArchivoAgenda(rutasOrigen, origen.ruta(archivo)));

    CarpetaPrueba destino;
    destino.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
    ImportadorAgenda importador(destino.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(origen.ruta(archivo)), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.marcados(), 0);
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);

    std::vector<Contacto> esperadas = agenda.filas;
    OrdenarPorNombre(esperadas);
    QCOMPARE(LeerArchivoAgenda(FijarRutas(destino.carpeta(), false).agenda, kBufferOrlenta).filas, esperadas);
}

void TstImportarContactos::ventanaListaLosArchivosDeContactos() {
    Montaje m;
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("contactos"))));
    auto* archivos = Control<QListWidget>(v, "File");
    QVERIFY(archivos->isVisibleTo(&v));
    QVERIFY(!archivos->accessibleName().isEmpty());
    // Letter case ignored in the extension and in the order; other files are not listed.
    QCOMPARE(Textos(archivos), (QStringList{QStringLiteral("gastos.csv"), QStringLiteral("hoja.Csv"),
                                            QStringLiteral("Libreta.VCF")}));
    // Nothing is read until the user picks a file.
    QCOMPARE(Control<QLabel>(v, "LblTitulos_2")->text(), QStringLiteral("Elija el archivo de contactos..."));
    QVERIFY(v.panelCarpetas()->agendaEncontrada().isEmpty());
    QVERIFY(!Control<QWidget>(v, "FraImp")->isEnabled());
    QVERIFY(m.servicios.registro.isEmpty());

    // A pick by keyboard: Enter on the file under the cursor.
    archivos->setCurrentRow(1);
    QTest::keyClick(archivos, Qt::Key_Return);
    QCOMPARE(v.panelCarpetas()->agendaEncontrada(), m.ruta(QStringLiteral("contactos/hoja.Csv")));
    QCOMPARE(Marcas(Control<QListWidget>(v, "LstNombres")), QStringList{QStringLiteral("  Luis")});

    // A CSV without contact columns says so and leaves the lists empty.
    v.panelCarpetas()->ElegirArchivo(QStringLiteral("gastos.csv"));
    QCOMPARE(m.servicios.llamadas(QStringLiteral("mensaje")).size(), 1);
    QVERIFY(m.servicios.llamadas(QStringLiteral("mensaje"))
                .first()
                .startsWith(QStringLiteral("Imposible importar")));
    QCOMPARE(Control<QListWidget>(v, "LstNombres")->count(), 0);
}

void TstImportarContactos::ventanaImportaElArchivoElegido() {
    Montaje m;
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("contactos"))));
    v.panelCarpetas()->ElegirArchivo(QStringLiteral("Libreta.VCF"));
    QCOMPARE(Marcas(Control<QListWidget>(v, "LstNombres")), kMarcasTarjetas);
    QCOMPARE(Control<QLabel>(v, "LblTitulos_3")->text(),
             QStringLiteral("Datos encontrados: 5 - No se importarán: 4 (1 repetido en el archivo)"));
    QVERIFY(m.servicios.registro.isEmpty());

    Control<QPushButton>(v, "CmdConvertir")->click();
    QCOMPARE(m.servicios.registro.size(), 2);
    QVERIFY(m.servicios.registro[0].startsWith(QStringLiteral("mensaje|AGENDA IMPORTADA...|")));
    QCOMPARE(m.servicios.registro[1],
             QStringLiteral("shell|") + m.carpeta.ruta(QStringLiteral("Orlenta")) + QLatin1Char('|'));
    QCOMPARE(LeerArchivoAgenda(m.carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta).filas.size(),
             4u);
}

void TstImportarContactos::ventanaConAgendaYTarjetas() {
    Montaje m;
    m.carpeta.copiarDato(QStringLiteral("importer/pedro_ana_luis.ini"),
                         QStringLiteral("contactos/AGENDA.INI"));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("contactos"))));
    auto* archivos = Control<QListWidget>(v, "File");
    // The old agenda first and taken at once, as before; the contact files after it.
    QCOMPARE(Textos(archivos).first(), QStringLiteral("AGENDA.INI"));
    QCOMPARE(archivos->currentRow(), 0);
    QCOMPARE(v.panelCarpetas()->agendaEncontrada(), m.ruta(QStringLiteral("contactos/AGENDA.INI")));
    QCOMPARE(Control<QListWidget>(v, "LstNombres")->count(), 3);

    v.panelCarpetas()->ElegirArchivo(QStringLiteral("Libreta.VCF"));
    // Five lines: the repeated name after its first card, the refused cards with their reasons.
    QCOMPARE(Control<QListWidget>(v, "LstNombres")->count(), 5);
    QCOMPARE(archivos->currentItem()->text(), QStringLiteral("Libreta.VCF"));
}

QTEST_MAIN(TstImportarContactos)
#include "tst_importar_contactos.moc"
