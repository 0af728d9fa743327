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
#include "importer/PanelNombres.h"
#include "importer/VentanaImportar.h"
#include "interchange/Exportacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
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

// Fixture shared by the tests: a product folder with an Orlenta file and the current agenda
// OrlAge.INI, and a contactos subfolder with four files. Each test builds its own Montaje, so what
// one test writes is not seen by another.
struct Montaje {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    Montaje() {
        // After an import, the window asks the services to run this file, as
        // ventanaImportaElArchivoElegido checks. idaYVuelta also writes it into its empty
        // destination folder before importing.
        carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
        carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
        carpeta.escribir(QStringLiteral("contactos/Libreta.VCF"), kTarjetas);
        // Upper-case extension, semicolon separator and a day/month/year date. Its only contact,
        // Luis, is new, so he is listed unmarked.
        carpeta.escribir(QStringLiteral("contactos/hoja.Csv"),
                         "Nombre;Fecha de nacimiento\r\nLuis;17/11/1975\r\n");
        // The .txt file is never listed. gastos.csv is listed for its extension, but it has no
        // name or birth-date columns, so reading it fails.
        carpeta.escribir(QStringLiteral("contactos/notas.txt"), "Nombre,Fecha\n");
        carpeta.escribir(QStringLiteral("contactos/gastos.csv"), "Concepto,Importe\nPan,1\n");
    }
    // Cleaned paths, so they compare equal to the paths the folder panel reports through
    // agendaEncontrada().
    QString ruta(const QString& nombre) const { return QDir::cleanPath(carpeta.ruta(nombre)); }
};

// Writes each name as "x " when marked (not to be imported) or two blanks otherwise, followed by
// the text. A whole list, marks included, can then be checked in one QCOMPARE against
// kMarcasTarjetas.
QStringList Marcas(const std::vector<NombreMarcado>& nombres) {
    QStringList marcas;
    for (const NombreMarcado& n : nombres)
        marcas << (n.marcado ? QStringLiteral("x ") : QStringLiteral("  ")) + n.nombre;
    return marcas;
}

// Same format as the importer overload but read from a list widget, so the window and the importer
// can be checked against the same constant. Any state other than Qt::Checked shows as unmarked.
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

// Looks a control up by its object name (for example "LstNombres" or "CmdConvertir"). qFatal stops
// the whole run when no child has that name, rather than letting a null pointer reach the test.
template <typename T> T* Control(QWidget& ventana, const char* nombre) {
    T* control = ventana.findChild<T*>(QString::fromLatin1(nombre));
    if (!control) qFatal("missing control %s", nombre);
    return control;
}

// The expected list for Libreta.VCF, shared by the importer test and the window test. Accepted
// names come first, in name order, with the repeated PEPE RUIZ after Pepe Ruiz. The three refused
// cards follow, in file order. Only Pepe Ruiz is unmarked.
const QStringList kMarcasTarjetas{
    // In the agenda, born on another day: left as it is unless the user asks for the update.
    QStringLiteral("x ANA — con otros datos: fecha de nacimiento 01/02/1970 → 01/01/1971"),
    QStringLiteral("  Pepe Ruiz"),
    QStringLiteral("x PEPE RUIZ — repetido en el archivo"),
    QStringLiteral("x Lola — la fecha de nacimiento no lleva año (--0515)"),
    QStringLiteral("x Оля — tiene caracteres que la agenda no puede guardar: «О», «л», «я»"),
};

} // namespace

// QtTest runs these private slots in declaration order. Each slot ending in _data supplies the
// rows for the slot of the same name without the suffix.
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
    void ventanaPreguntaElOrdenDeLasFechas_data();
    void ventanaPreguntaElOrdenDeLasFechas();
    void ventanaActualizaLosContactosConOtrosDatos();
    void ventanaSinOtrosDatosNoOfreceActualizar();
    void ventanaAnhoDeLosCumplesSinAnho();
};

void TstImportarContactos::marcasCuentaEImportacion() {
    Montaje m;
    ImportadorAgenda importador(m.carpeta.carpeta());
    // Every test here reads the current agenda before the contact file. Comparing against it is
    // what yields marks such as the one on ANA.
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(m.ruta(QStringLiteral("contactos/Libreta.VCF"))),
             ImportadorAgenda::Lectura::Leida);
    // The names as read (blanks and case kept), in the order of a sorted list, a repeated name
    // after its first card, marked; the refused cards after them with their reason.
    QCOMPARE(Marcas(importador.nombres()), kMarcasTarjetas);
    // Tracing the count: 5 cards were found and 4 are marked (ANA, PEPE RUIZ, Lola, Оля). Of those
    // 4, 1 is a repeat within the file, which is why "(1 repetido en el archivo)" is shown.
    QCOMPARE(importador.lineaCuenta(), QStringLiteral("Datos encontrados: 5 - No se importarán: 4 (1 repetido en el archivo)"));

    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
    QCOMPARE(importador.mensaje().titulo, QStringLiteral("AGENDA IMPORTADA..."));
    // The expected bytes of the whole agenda file. Ana keeps the agenda's 01/02/1970 and 10 - Mayo
    // because her card is marked, so it is not applied. Pepe Ruiz takes the date, mail and
    // onomastic of his first card only. Zoe stays the default. The rows are in name order, giving
    // Total=3.
    const QByteArray esperado = TextoWindows(QStringLiteral(
        "; Agenda de Quendal\n[Datos]\nTotal=3\nPredeterminado=Zoe\n[Nombres]\nN1=Ana\nN2=Pepe Ruiz\nN3=Zoe\n"
        "[FNac]\nFN1=01/02/1970\nFN2=05/03/1980\nFN3=15/08/1990\n[FOno]\nFO1=10 - Mayo\nFO2=19 - "
        "Marzo\nFO3=------\n"
        "[Email]\nE1=ana@example.com\nE2=pepe@example.es\nE3=zoe@example.com\n"));
    QCOMPARE(m.carpeta.leer(QStringLiteral("OrlAge.INI")), esperado);
}

// motivo(p) follows the positions of nombres(). It is an empty string for an unmarked name such as
// Pepe Ruiz. For ANA the reason reads "ya está en la agenda" in full, while the list mark shortens
// it.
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
    // Bare LF line ends and no VERSION line. zoe matches the agenda's Zoe in a different case and
    // with the same date, and Sin has no BDAY, so both cards end up marked.
    m.carpeta.escribir(QStringLiteral("contactos/ya.vcf"),
                       "BEGIN:VCARD\nFN:zoe\nBDAY:1990-08-15\nEND:VCARD\nBEGIN:VCARD\nFN:Sin\nEND:VCARD\n");
    // A snapshot of the agenda, taken to show afterwards that a refused import leaves the file
    // byte for byte unchanged.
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
    // The failure message names the column it expected, "Fecha de nacimiento".
    QVERIFY(importador.mensaje().texto.contains(QStringLiteral("Fecha de nacimiento")));
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Rechazada);
}

// One row per export format. The file name is the only thing that differs between the rows, so the
// name alone decides the format written and read.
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
    // Row 0 is left as a default Contacto: contacts sit from index 1, as N1=Ana matches filas[1]
    // in the other tests. The names include commas, quotes, a semicolon, a backslash, « », Œ and
    // €, and one date is 29 February.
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
    // The destination folder has no agenda, so no card can clash with an existing contact and
    // nothing is expected to be marked.
    destino.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
    ImportadorAgenda importador(destino.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(origen.ruta(archivo)), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.marcados(), 0);
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);

    // Import stores contacts in name order, so the source rows are sorted the same way before
    // comparing them whole.
    std::vector<Contacto> esperadas = agenda.filas;
    OrdenarPorNombre(esperadas);
    QCOMPARE(LeerArchivoAgenda(FijarRutas(destino.carpeta(), false).agenda, kBufferOrlenta).filas, esperadas);
}

void TstImportarContactos::ventanaListaLosArchivosDeContactos() {
    Montaje m;
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    // Iniciar takes the folder to list. It only lists the files; it reads none of them.
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("contactos"))));
    auto* archivos = Control<QListWidget>(v, "File");
    QVERIFY(archivos->isVisibleTo(&v));
    // The file list must carry an accessible name for screen readers.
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
    // The registro holds exactly two entries, in order: the result message, then the run of
    // Orlenta with an empty argument field after the last '|'.
    QCOMPARE(m.servicios.registro.size(), 2);
    QVERIFY(m.servicios.registro[0].startsWith(QStringLiteral("mensaje|AGENDA IMPORTADA...|")));
    QCOMPARE(m.servicios.registro[1],
             QStringLiteral("shell|") + m.carpeta.ruta(QStringLiteral("Orlenta")) + QLatin1Char('|'));
    // filas counts row 0 too, so 4 means the three contacts of Total=3: Ana, Pepe Ruiz and Zoe.
    QCOMPARE(LeerArchivoAgenda(m.carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta).filas.size(),
             4u);
}

void TstImportarContactos::ventanaConAgendaYTarjetas() {
    Montaje m;
    // An agenda file in the old format, placed among the contact files.
    m.carpeta.copiarDato(QStringLiteral("importer/pedro_ana_luis.ini"),
                         QStringLiteral("contactos/AGENDA.INI"));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("contactos"))));
    auto* archivos = Control<QListWidget>(v, "File");
    // The old agenda first and taken at once, as before; the contact files after it.
    QCOMPARE(Textos(archivos).first(), QStringLiteral("AGENDA.INI"));
    QCOMPARE(archivos->currentRow(), 0);
    // agendaEncontrada() holds the path of whichever file was read last, whether it is an agenda
    // or a contact file.
    QCOMPARE(v.panelCarpetas()->agendaEncontrada(), m.ruta(QStringLiteral("contactos/AGENDA.INI")));
    QCOMPARE(Control<QListWidget>(v, "LstNombres")->count(), 3);

    v.panelCarpetas()->ElegirArchivo(QStringLiteral("Libreta.VCF"));
    // Five lines: the repeated name after its first card, the refused cards with their reasons.
    QCOMPARE(Control<QListWidget>(v, "LstNombres")->count(), 5);
    // The current row follows a pick made through the panel.
    QCOMPARE(archivos->currentItem()->text(), QStringLiteral("Libreta.VCF"));
}

namespace {

// Wraps property lines in a version 3.0 card with CRLF line ends. The lines passed in must already
// end in CRLF.
QByteArray Tarjeta(const QByteArray& lineas) { return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lineas + "END:VCARD\r\n"; }

// Pixels of the colour `color` (give or take the letters' smoothing) in an image.
int PixelesDeColor(const QImage& imagen, const QColor& color) {
    // A pixel counts when the sum of its red, green and blue distances is under 30; alpha is
    // ignored. For example, (0x90,0x20,0x20) against (0x8B,0x1A,0x1A) gives 5+6+6 = 17, so it
    // counts.
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) <
                30)
                ++n;
        }
    return n;
}

QImage FilaDibujada(QListWidget* lista, int fila) {
    // visualItemRect is in viewport coordinates, so the grab is taken from the viewport and not
    // from the list.
    return lista->viewport()->grab(lista->visualItemRect(lista->item(fila))).toImage();
}

} // namespace

void TstImportarContactos::ventanaPreguntaElOrdenDeLasFechas_data() {
    // The answer is stored as an int and cast back to RespuestaMensaje in the test. With Si
    // (day/month), 3/4/1985 becomes 03/04/1985. With No, it becomes 04/03/1985. With Cancelar,
    // both contacts stay marked in file order, and the empty date skips the import.
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QStringList>("marcas");
    QTest::addColumn<QString>("fecha"); // Luis Sanz's birth date once imported
    QTest::newRow("día/mes") << int(RespuestaMensaje::Si) << QStringList{"  Eva Sol", "  Luis Sanz"} << "03/04/1985";
    QTest::newRow("mes/día") << int(RespuestaMensaje::No) << QStringList{"  Eva Sol", "  Luis Sanz"} << "04/03/1985";
    QTest::newRow("cancelar") << int(RespuestaMensaje::Cancelar)
                              << QStringList{"x Luis Sanz — no se sabe si la fecha de nacimiento (3/4/1985) lleva "
                                             "primero el día o el mes: indíquelo con la opción --fechas dma|mda",
                                             "x Eva Sol — no se sabe si la fecha de nacimiento (7/8/1991) lleva "
                                             "primero el día o el mes: indíquelo con la opción --fechas dma|mda"}
                              << "";
}

// An English Outlook CSV cannot tell 3 April from 4 March: the window asks, showing two of its
// dates read both ways, and reads the file again in the order chosen.
void TstImportarContactos::ventanaPreguntaElOrdenDeLasFechas() {
    QFETCH(int, respuesta);
    QFETCH(QStringList, marcas);
    QFETCH(QString, fecha);
    Montaje m;
    m.carpeta.escribir(QStringLiteral("contactos/outlook.csv"),
                       "First Name,Middle Name,Last Name,Birthday,E-mail Address\r\n"
                       "Luis,,Sanz,3/4/1985,luis@example.com\r\nEva,,Sol,7/8/1991,\r\n");
    // The fake services give this answer to the first question they are asked.
    m.servicios.respuestas = {static_cast<RespuestaMensaje>(respuesta)};
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("contactos"))));
    v.panelCarpetas()->ElegirArchivo(QStringLiteral("outlook.csv"));

    QCOMPARE(m.servicios.mensajes.size(), 1);
    const PeticionMensaje& pregunta = m.servicios.mensajes.first();
    // The question offers three buttons, with Si labelled day/month and No labelled month/day.
    QCOMPARE(pregunta.botones, BotonesMensaje::SiNoCancelar);
    QCOMPARE(pregunta.textoSi, QStringLiteral("Día/mes"));
    QCOMPARE(pregunta.textoNo, QStringLiteral("Mes/día"));
    QVERIFY2(pregunta.texto.contains(QStringLiteral("\r3/4/1985: 3 de abril de 1985 o 4 de marzo de 1985\r"
                                                    "7/8/1991: 7 de agosto de 1991 o 8 de julio de 1991\r")),
             qPrintable(pregunta.texto));
    QCOMPARE(Marcas(Control<QListWidget>(v, "LstNombres")), marcas);

    // In the cancel row nothing can be imported, since both contacts are marked.
    if (fecha.isEmpty()) return;
    Control<QPushButton>(v, "CmdConvertir")->click();
    bool hallado = false;
    for (const Contacto& c : LeerArchivoAgenda(m.carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta).filas)
        if (c.nombre == QLatin1String("Luis Sanz")) hallado = c.fechaNac == fecha;
    QVERIFY(hallado);
}

// A contact of the agenda found again with other data is marked so, in its own colour; the
// offer to update it is reached from the keyboard, and Importar then updates it.
void TstImportarContactos::ventanaActualizaLosContactosConOtrosDatos() {
    Montaje m;
    m.carpeta.escribir(QStringLiteral("contactos/otra.vcf"),
                       Tarjeta("FN:Ana\r\nBDAY:1970-02-03\r\nEMAIL:ana@nuevo.es\r\n") +
                           Tarjeta("FN:Luis\r\nBDAY:1975-11-07\r\n") + Tarjeta("FN:Zoe\r\nBDAY:1990-08-15\r\n"));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("contactos"))));
    v.show();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    v.panelCarpetas()->ElegirArchivo(QStringLiteral("otra.vcf"));
    auto* lista = Control<QListWidget>(v, "LstNombres");
    const QStringList sinActualizar{
        "x Ana — con otros datos: fecha de nacimiento 01/02/1970 → 03/02/1970, correo ana@example.com → ana@nuevo.es",
        "  Luis", "x Zoe"};
    QCOMPARE(Marcas(lista), sinActualizar);
    // Clearing selection and the current row keeps the selection highlight from painting over the
    // row colour that is checked next.
    lista->clearSelection();
    lista->setCurrentRow(-1);
    // The mark is drawn: the row in its colour, the others not.
    QVERIFY(PixelesDeColor(FilaDibujada(lista, 0), PanelNombres::ColorConOtrosDatos()) > 10);
    QCOMPARE(PixelesDeColor(FilaDibujada(lista, 1), PanelNombres::ColorConOtrosDatos()), 0);
    QCOMPARE(PixelesDeColor(FilaDibujada(lista, 2), PanelNombres::ColorConOtrosDatos()), 0);

    auto* actualizar = Control<QCheckBox>(v, "ChkActualizar");
    // The box only shows when some contact has other data, as
    // ventanaSinOtrosDatosNoOfreceActualizar checks.
    QVERIFY(actualizar->isVisible());
    QCOMPARE(actualizar->accessibleName(), QStringLiteral("Actualizar también los contactos con otros datos"));
    // From the list, Tab reaches the box and Space checks it.
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), actualizar);
    QTest::keyClick(actualizar, Qt::Key_Space);
    QVERIFY(actualizar->isChecked());
    // Checking the box unmarks Ana but keeps her reason text. mid(2) drops the two-character mark.
    QCOMPARE(Marcas(lista).first(), QStringLiteral("  ") + sinActualizar.first().mid(2));

    Control<QPushButton>(v, "CmdConvertir")->click();
    const std::vector<Contacto> filas = LeerArchivoAgenda(m.carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta).filas;
    QCOMPARE(filas.size(), 4u);
    // After the update, Ana takes the card's date and mail but keeps the agenda's onomastic. Luis
    // is added at row 2, and Zoe at row 3 is unchanged.
    QCOMPARE(filas[1], (Contacto{"Ana", "03/02/1970", "10 - Mayo", "ana@nuevo.es"}));
    QCOMPARE(filas[3], (Contacto{"Zoe", "15/08/1990", "------", "zoe@example.com"}));
}

// A file without contacts of other data offers no update.
void TstImportarContactos::ventanaSinOtrosDatosNoOfreceActualizar() {
    Montaje m;
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("contactos"))));
    // The window must be shown, because isVisible() is false for any child of a hidden window.
    // Without this, the checks below would pass whatever the window did.
    v.show();
    v.panelCarpetas()->ElegirArchivo(QStringLiteral("hoja.Csv"));
    QVERIFY(!Control<QCheckBox>(v, "ChkActualizar")->isVisible());
    QVERIFY(!Control<QWidget>(v, "FraSinAnho")->isVisible());
}

// An iPhone's birthday without a year gets a box for it: a year the editor would refuse is
// refused with the reason, a good one makes the contact importable, all from the keyboard.
void TstImportarContactos::ventanaAnhoDeLosCumplesSinAnho() {
    Montaje m;
    // The birth date carries an omit-year parameter equal to its own year, so it is read as having
    // no year and reported as --04-16. The listed name comes from FN.
    m.carpeta.escribir(QStringLiteral("contactos/iphone.vcf"),
                       Tarjeta("N:Ruiz;Lola;;;\r\nFN:Lola Ruiz\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-04-16\r\n"
                               "EMAIL;type=INTERNET;type=HOME;type=pref:lola@example.com\r\n") +
                           Tarjeta("N:Gil;Pepe;;;\r\nFN:Pepe Gil\r\nBDAY:1988-07-09\r\n"));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("contactos"))));
    v.show();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    v.panelCarpetas()->ElegirArchivo(QStringLiteral("iphone.vcf"));
    auto* lista = Control<QListWidget>(v, "LstNombres");
    // Pepe Gil is accepted, so he comes first. Lola Ruiz is refused, so she follows.
    QCOMPARE(Marcas(lista), (QStringList{"  Pepe Gil", "x Lola Ruiz — la fecha de nacimiento no lleva año (--04-16)"}));

    QVERIFY(Control<QWidget>(v, "FraSinAnho")->isVisible());
    auto* anho = Control<QLineEdit>(v, "TxtAnho_1");
    auto* motivo = Control<QLabel>(v, "LblMotivoAnho_1");
    QVERIFY(anho->isVisible());
    QCOMPARE(anho->accessibleName(), QStringLiteral("Año de nacimiento de Lola Ruiz"));
    // The box is drawn where it stands, and shows what is typed in it.
    const QRect caja(anho->mapTo(&v, QPoint(0, 0)), anho->size());
    // The empty box as drawn, kept to show later that typed text changes its pixels.
    const QImage vacia = v.grab(caja).toImage();

    lista->setFocus();
    // Tab from the name list must land on the first year box.
    QTest::keyClick(lista, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), anho);
    QTest::keyClicks(anho, QStringLiteral("1850"));
    QTest::keyClick(anho, Qt::Key_Return);
    // 1850 is refused. Lola stays marked, and the reason is shown below the box in dark red
    // (0x8B1A1A).
    QCOMPARE(motivo->text(),
             QStringLiteral("no se puede aceptar la fecha de nacimiento 16/04/1850 porque es anterior a 1900"));
    QVERIFY(lista->item(1)->checkState() == Qt::Checked);
    QVERIFY(v.grab(caja).toImage() != vacia);
    QVERIFY(PixelesDeColor(v.grab(QRect(motivo->mapTo(&v, QPoint(0, 0)), motivo->size())).toImage(),
                           QColor(0x8B, 0x1A, 0x1A)) > 10);
    // Letters are not taken: a year is digits only.
    QTest::keyClicks(anho, QStringLiteral("ab"));
    // The box takes digits only, so the two letters leave the text unchanged.
    QCOMPARE(anho->text(), QStringLiteral("1850"));

    // Selecting everything first makes the new year replace 1850 instead of being added after it.
    anho->selectAll();
    QTest::keyClicks(anho, QStringLiteral("1985"));
    QTest::keyClick(anho, Qt::Key_Return);
    QCOMPARE(motivo->text(), QString());
    // With a good year, Lola is unmarked, her line shows the completed date, and the count line
    // drops to 0 not imported.
    QCOMPARE(Marcas(lista), (QStringList{"  Pepe Gil", "  Lola Ruiz — 16/04/1985"}));
    QCOMPARE(Control<QLabel>(v, "LblTitulos_3")->text(), QStringLiteral("Datos encontrados: 2 - No se importarán: 0"));

    Control<QPushButton>(v, "CmdConvertir")->click();
    const std::vector<Contacto> filas = LeerArchivoAgenda(m.carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta).filas;
    // 5 rows means row 0 plus Ana, Lola Ruiz, Pepe Gil and Zoe in name order, which puts Lola at
    // index 2 with the card's mail and no onomastic.
    QCOMPARE(filas.size(), 5u);
    QCOMPARE(filas[2], (Contacto{"Lola Ruiz", "16/04/1985", "------", "lola@example.com"}));
}

// QTEST_MAIN builds the application and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstImportarContactos)
#include "tst_importar_contactos.moc"
