/*
 * Qt Test suite that drives the import window VentanaImportar end to end against a prepared
 * product folder. Each test builds a Montaje, constructs the window from that folder and a
 * ServiciosFalsos object, and calls Iniciar with a starting folder. It then acts on the window's
 * named child controls by mouse, keyboard, typed path or drag and drop. Checks cover labels, list
 * marks, the agenda file on disk, the terminado signal and what the services object recorded in
 * registro, mensajes and llamadas, including the order of a message and a shell launch.
 */
#include "CarpetaPrueba.h"
#include "ServiciosFalsos.h"
#include "importer/PanelCarpetas.h"
#include "importer/PanelNombres.h"
#include "core/TextoTerminal.h"
#include "importer/VentanaImportar.h"
#include "core/AgendaCompartida.h"
#include "importer/ImportacionConsola.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A product folder with the main program, the current agenda Ana/Zoe, a folder "viejo" with an
// old agenda and a folder "vacio" without one.
struct Montaje {
    // Folder the window is given as the product folder; every path in the tests is built from it.
    CarpetaPrueba carpeta;
    // Records each message and shell launch the window asks for, so tests can read them back
    // instead of seeing dialogs.
    ServiciosFalsos servicios;
    // Passing false leaves out the main program "Orlenta", which makes Iniciar refuse; ".wine" is
    // created so folder listings include a hidden folder.
    explicit Montaje(bool conOrlenta = true) {
        if (conOrlenta) carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
        carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
        carpeta.copiarDato(QStringLiteral("importer/pedro_ana_luis.ini"), QStringLiteral("viejo/Agenda.INI"));
        QDir().mkpath(carpeta.ruta(QStringLiteral("vacio")));
        QDir().mkpath(carpeta.ruta(QStringLiteral(".wine")));
    }
    // cleanPath removes doubled or trailing separators, so the result compares equal to the folder
    // the panel reports, including for an empty name.
    QString ruta(const QString& nombre) const { return QDir::cleanPath(carpeta.ruta(nombre)); }
    QByteArray agenda() const { return carpeta.leer(QStringLiteral("OrlAge.INI")); }
};

// Finds a child at any depth by object name; a missing control aborts the whole run with qFatal
// rather than failing one check.
template <typename T> T* Control(QWidget& ventana, const char* nombre) {
    T* control = ventana.findChild<T*>(QString::fromLatin1(nombre));
    if (!control) qFatal("missing control %s", nombre);
    return control;
}

QString Texto(QWidget& v, const char* nombre) { return Control<QLabel>(v, nombre)->text(); }

// Renders each row as "x " plus text when checked and two spaces plus text otherwise, so a whole
// list can be compared in one QCOMPARE.
QStringList Marcas(QListWidget* lista) {
    QStringList marcas;
    for (int i = 0; i < lista->count(); ++i)
        marcas << (lista->item(i)->checkState() == Qt::Checked ? "x " : "  ") + lista->item(i)->text();
    return marcas;
}

// Clicks x pixels from the row's left edge at its vertical centre; the tests use 10 for the check
// box area, 30 and 60 for the text.
void ClicEnFila(QListWidget* lista, int fila, int x) {
    const QRect rect = lista->visualItemRect(lista->item(fila));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + x, rect.center().y()));
}

// Returns the first exact match or nullptr; a null item passed on to row() gives -1.
QListWidgetItem* Carpeta(QListWidget* dir1, const QString& nombre) {
    const auto encontrados = dir1->findItems(nombre, Qt::MatchExactly);
    return encontrados.isEmpty() ? nullptr : encontrados.first();
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TstVentanaImportar : public QObject {
    Q_OBJECT
private slots:
    void sinProgramaPrincipalNoHayVentana();
    void empiezaSinAgenda();
    void buscaLaAgendaEnCualquierCaso_data();
    void buscaLaAgendaEnCualquierCaso();
    void navegaPorLasCarpetas();
    void lasMarcasNoCambian();
    void importarTerminaYAbreOrlenta();
    void cerrarNoAbreOrlentaNiEscribe();
    void rechazoDejaLaVentana();
    void falloDeEscrituraNoAbreOrlenta();
    void orlentaAbiertoRechazaComoLaConsola();
    void agendaIlegibleDejaLasListasVacias();
    void unidadNoDisponible();
    void unaActivacionAbreUnaCarpeta_data();
    void unaActivacionAbreUnaCarpeta();
    void repetidosNoSeDanPorPresentes();
    void carpetaConNombreNoUtf8();
    void empiezaEnLaCarpetaPersonal();
    void rutaEscrita_data();
    void rutaEscrita();
    void rutaArrastrada();
    void repetidoVisibleYCuentaEntera();
};

// Without the main program, Iniciar returns false after a single error message, the window stays
// hidden and the agenda is left byte for byte.
void TstVentanaImportar::sinProgramaPrincipalNoHayVentana() {
    Montaje m(false);
    const QByteArray antes = m.agenda();
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(!v.Iniciar(m.ruta(QStringLiteral("viejo"))));
    // Each registro entry is the call kind, title, text and two numbers joined by "|"; "\r" is the
    // line break inside the text.
    QCOMPARE(m.servicios.registro,
             QStringList{QStringLiteral("mensaje|ERROR: Imposible convertir...|Es necesario que Migrelo.exe se "
                                        "ejecute desde la\rmisma carpeta donde está el programa principal Quendal\r"
                                        "v.4.x en adelante -> (Orlenta.exe)|16|0")});
    QVERIFY(!v.isVisible());
    QCOMPARE(m.agenda(), antes);
}

// Starting in a folder without an agenda: labels show their initial texts, the import group and
// button are disabled, and nothing is recorded.
void TstVentanaImportar::empiezaSinAgenda() {
    Montaje m;
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("vacio"))));
    QCOMPARE(v.objectName(), QStringLiteral("FrmMain"));
    QCOMPARE(v.windowTitle(), QStringLiteral("Importar datos..."));
    // The '&' is removed because it marks a keyboard mnemonic, not visible text.
    QCOMPARE(Texto(v, "LblTitulos_0").remove(QLatin1Char('&')), QStringLiteral("Unidad de disco:"));
    QCOMPARE(Texto(v, "LblTitulos_1").remove(QLatin1Char('&')), QStringLiteral("Carpeta:"));
    QCOMPARE(Texto(v, "LblTitulos_2"), QStringLiteral("Busque la agenda..."));
    QCOMPARE(Texto(v, "LblTitulos_3"), QStringLiteral("Datos encontrados: 0"));
    QVERIFY(Texto(v, "LblTitulos_4").startsWith(QStringLiteral("MUY IMPORTANTE: Los nombres seleccionados")));
    QVERIFY(!Control<QGroupBox>(v, "FraImp")->isEnabled());
    QVERIFY(!Control<QPushButton>(v, "CmdConvertir")->isEnabled());
    QCOMPARE(Control<QPushButton>(v, "CmdConvertir")->text().remove(QLatin1Char('&')), QStringLiteral("Importar"));
    QVERIFY(Control<QComboBox>(v, "Drive")->count() > 0);
    QVERIFY(Carpeta(Control<QListWidget>(v, "Dir1"), QStringLiteral("..")));
    QVERIFY(m.servicios.registro.isEmpty());
}

// The agenda file is matched by its full name in any letter case; a name that merely begins with
// it is not.
void TstVentanaImportar::buscaLaAgendaEnCualquierCaso_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<bool>("encontrada");
    QTest::newRow("Agenda.INI") << "Agenda.INI" << true;
    QTest::newRow("agenda.ini") << "agenda.ini" << true;
    QTest::newRow("AGENDA.INI") << "AGENDA.INI" << true;
    QTest::newRow("otro nombre") << "Agenda.INI.bak" << false;
}

// Each row copies the same three-name agenda under a different file name; when found, its exact
// path is reported and all three names are listed.
void TstVentanaImportar::buscaLaAgendaEnCualquierCaso() {
    QFETCH(QString, archivo);
    QFETCH(bool, encontrada);
    Montaje m;
    m.carpeta.copiarDato(QStringLiteral("importer/pedro_ana_luis.ini"), QStringLiteral("copia/") + archivo);
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("copia"))));
    QCOMPARE(Control<QGroupBox>(v, "FraImp")->isEnabled(), encontrada);
    QCOMPARE(Texto(v, "LblTitulos_2"),
             encontrada ? QStringLiteral("Agenda encontrada.") : QStringLiteral("Busque la agenda..."));
    QCOMPARE(v.panelCarpetas()->agendaEncontrada(), encontrada ? m.ruta(QStringLiteral("copia/") + archivo) : QString());
    QCOMPARE(Control<QListWidget>(v, "LstNombres")->count(), encontrada ? 3 : 0);
}

// Walks up with "..", checks the listing order, enters "viejo" with Return, then goes back up and
// checks that the import panel is cleared.
void TstVentanaImportar::navegaPorLasCarpetas() {
    Montaje m;
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("vacio"))));
    auto* dir1 = Control<QListWidget>(v, "Dir1");
    auto* lista = Control<QListWidget>(v, "LstNombres");
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));

    // One click on ".." is enough to open it; the window does not wait for a double click.
    ClicEnFila(dir1, dir1->row(Carpeta(dir1, QStringLiteral(".."))), 30);
    QCOMPARE(v.panelCarpetas()->carpeta(), m.ruta(QString()));
    QStringList carpetas;
    for (int i = 0; i < dir1->count(); ++i) carpetas << dir1->item(i)->text();
    // Hidden folders (an agenda under ~/.wine) are listed after the others.
    QCOMPARE(carpetas, (QStringList{"..", "vacio", "viejo", ".config", ".wine"}));

    dir1->setCurrentItem(Carpeta(dir1, QStringLiteral("viejo")));
    QTest::keyClick(dir1, Qt::Key_Return);
    QCOMPARE(v.panelCarpetas()->carpeta(), m.ruta(QStringLiteral("viejo")));
    QVERIFY(Control<QGroupBox>(v, "FraImp")->isEnabled());
    // Ana is marked because she is already in the current agenda Ana/Zoe; that one mark is the "No
    // se importarán: 1" of the count line.
    QCOMPARE(Marcas(lista), (QStringList{"x Ana", "  Luis", "  Pedro"}));
    // The hidden list LstAux holds the same names and marks as the visible one.
    QCOMPARE(Marcas(Control<QListWidget>(v, "LstAux")), Marcas(lista));
    QCOMPARE(Texto(v, "LblTitulos_3"), QStringLiteral("Datos encontrados: 3 - No se importarán: 1"));

    // Back up: no agenda there, so nothing of the folder just left can be imported.
    ClicEnFila(dir1, dir1->row(Carpeta(dir1, QStringLiteral(".."))), 30);
    // The panel is disabled and both lists are emptied as soon as the folder has no agenda.
    QVERIFY(!Control<QGroupBox>(v, "FraImp")->isEnabled());
    QCOMPARE(lista->count(), 0);
    QCOMPARE(Control<QListWidget>(v, "LstAux")->count(), 0);
    QCOMPARE(Texto(v, "LblTitulos_3"), QStringLiteral("Datos encontrados: 0"));
    QVERIFY(m.servicios.registro.isEmpty());
}

// The marks report what will not be imported; the user cannot change them by clicking the box,
// clicking the text or pressing Space.
void TstVentanaImportar::lasMarcasNoCambian() {
    Montaje m;
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("viejo"))));
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto* lista = Control<QListWidget>(v, "LstNombres");
    const QStringList antes = Marcas(lista);
    QCOMPARE(antes, (QStringList{"x Ana", "  Luis", "  Pedro"}));
    // Rows 0 and 1 cover a checked row (Ana) and an unchecked one (Luis).
    for (int fila = 0; fila < 2; ++fila) {
        ClicEnFila(lista, fila, 10);  // on the check box
        ClicEnFila(lista, fila, 60);  // on the text
        QTest::keyClick(lista, Qt::Key_Space);
        QCOMPARE(Marcas(lista), antes);
    }
    // Even a mark changed behind the user's back comes back from the hidden list.
    lista->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(Marcas(lista), antes);
}

// Importing ana_luis.ini into the current Ana/Zoe agenda must produce exactly the expected file,
// show one message, launch Orlenta once and emit terminado once.
void TstVentanaImportar::importarTerminaYAbreOrlenta() {
    Montaje m;
    m.carpeta.copiarDato(QStringLiteral("importer/ana_luis.ini"), QStringLiteral("viejo/Agenda.INI"));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QSignalSpy fin(&v, &VentanaImportar::terminado);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("viejo"))));
    v.show();
    QStringList estadoAlMensaje;
    // Runs at the moment the message is requested and records how many terminado signals and shell
    // launches had happened by then.
    m.servicios.alMostrarMensaje = [&](const PeticionMensaje&) {
        estadoAlMensaje << QString::number(fin.count()) << QString::number(m.servicios.llamadas("shell").size());
    };
    QTest::mouseClick(Control<QPushButton>(v, "CmdConvertir"), Qt::LeftButton);

    QFile esperado(RutaDato(QStringLiteral("importer/esperado_ana_luis_zoe.ini")));
    QVERIFY(esperado.open(QIODevice::ReadOnly));
    QCOMPARE(m.agenda(), esperado.readAll());
    // The message comes first; then Orlenta starts and Migrelo ends, once.
    QCOMPARE(estadoAlMensaje, (QStringList{"0", "0"}));
    QCOMPARE(m.servicios.llamadas("mensaje").size(), 1);
    QVERIFY(m.servicios.llamadas("mensaje").first().startsWith(QStringLiteral("AGENDA IMPORTADA...|")));
    // The launch is the Orlenta path followed by "|" and an empty argument part.
    QCOMPARE(m.servicios.llamadas("shell"), QStringList{m.carpeta.ruta(QStringLiteral("Orlenta")) + "|"});
    QCOMPARE(fin.count(), 1);
    QVERIFY(!v.isVisible());
}

// Closed without importing: Migrelo ends, Orlenta is not started and nothing is written.
void TstVentanaImportar::cerrarNoAbreOrlentaNiEscribe() {
    Montaje m;
    const QByteArray antes = m.agenda();
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QSignalSpy fin(&v, &VentanaImportar::terminado);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("viejo"))));
    v.show();
    QVERIFY(v.close());
    QVERIFY(m.servicios.registro.isEmpty());
    QCOMPARE(fin.count(), 1);
    QCOMPARE(m.agenda(), antes);
}

// ZOE and ana differ from the current Zoe and Ana only in letter case, yet both count as already
// present, so nothing remains to import.
void TstVentanaImportar::rechazoDejaLaVentana() {
    Montaje m;
    m.carpeta.escribir(QStringLiteral("viejo/Agenda.INI"),
                       TextoWindows("[Registros]\nTotal=2\n[Datos]\nN1=ZOE_1_1_1990\nN2=ana_5_3_1980\n"));
    const QByteArray antes = m.agenda();
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QSignalSpy fin(&v, &VentanaImportar::terminado);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("viejo"))));
    v.show();
    QTest::mouseClick(Control<QPushButton>(v, "CmdConvertir"), Qt::LeftButton);
    QCOMPARE(m.servicios.registro, QStringList{"mensaje|No se puede importar la agenda.|Todos los contactos "
                                               "encontrados están seleccionados|64|0"});
    // On refusal, terminado is not emitted, the window stays open and the agenda is not written.
    QCOMPARE(fin.count(), 0);
    QVERIFY(v.isVisible());
    QCOMPARE(m.agenda(), antes);
}

// Replacing OrlAge.INI with a directory makes writing the agenda fail.
void TstVentanaImportar::falloDeEscrituraNoAbreOrlenta() {
    Montaje m;
    QFile::remove(m.carpeta.ruta(QStringLiteral("OrlAge.INI")));
    QVERIFY(QDir().mkpath(m.carpeta.ruta(QStringLiteral("OrlAge.INI"))));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QSignalSpy fin(&v, &VentanaImportar::terminado);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("viejo"))));
    v.show();
    QTest::mouseClick(Control<QPushButton>(v, "CmdConvertir"), Qt::LeftButton);
    // One critical message; Orlenta is not launched and the window stays open for another try.
    QCOMPARE(m.servicios.mensajes.size(), 1);
    QCOMPARE(m.servicios.mensajes.first().titulo, QStringLiteral("ERROR: Imposible importar..."));
    QCOMPARE(m.servicios.mensajes.first().icono, IconoMensaje::Critico);
    QVERIFY(m.servicios.llamadas("shell").isEmpty());
    QCOMPARE(fin.count(), 0);
    QVERIFY(v.isVisible());
}

// Orlenta open from the same folder keeps its own older table: the window refuses as the command
// line does, with the same message, writes nothing and starts nothing; once Orlenta is closed the
// import goes ahead.
void TstVentanaImportar::orlentaAbiertoRechazaComoLaConsola() {
    // While a lock on Orlenta's lock path is held, both the window and ImportarDesdeConsola refuse
    // with the same text and leave the agenda unchanged.
    Montaje m;
    m.carpeta.copiarDato(QStringLiteral("importer/ana_luis.ini"), QStringLiteral("viejo/Agenda.INI"));
    const QByteArray antes = m.agenda();
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QSignalSpy fin(&v, &VentanaImportar::terminado);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("viejo"))));
    v.show();
    // What a running Orlenta holds in its folder.
    auto orlenta = std::make_unique<FileLock>(RutaCerrojoOrlenta(m.carpeta.carpeta()), 0);
    // held() confirms the lock was taken, so the refusal below is caused by it.
    QVERIFY(orlenta->held());

    QTest::mouseClick(Control<QPushButton>(v, "CmdConvertir"), Qt::LeftButton);
    QCOMPARE(m.servicios.mensajes.size(), 1);
    const PeticionMensaje aviso = m.servicios.mensajes.first();
    QCOMPARE(aviso.icono, IconoMensaje::Exclamacion);
    QVERIFY2(aviso.texto.startsWith(QStringLiteral("Orlenta está abierto desde esta carpeta.")), qPrintable(aviso.texto));
    QCOMPARE(m.agenda(), antes);
    QVERIFY(m.servicios.llamadas("shell").isEmpty());
    QCOMPARE(fin.count(), 0);
    QVERIFY(v.isVisible());

    // The command line, while the same Orlenta is open, says the same.
    QString salida, errores;
    QTextStream flujoSalida(&salida), flujoErrores(&errores);
    const int estado = ImportarDesdeConsola(m.carpeta.carpeta(), m.ruta(QStringLiteral("viejo/Agenda.INI")),
                                            flujoSalida, flujoErrores, [] { return false; });
    QCOMPARE(estado, int(kOrlentaAbierto));
    // The console writes the window's message text, after ParaTerminal, plus a newline, to its
    // error stream.
    QCOMPARE(errores, ParaTerminal(aviso.texto) + QLatin1Char('\n'));
    QCOMPARE(m.agenda(), antes);

    // Releasing the lock lets the next click import, which adds the second message and the single
    // terminado.
    orlenta.reset();
    QTest::mouseClick(Control<QPushButton>(v, "CmdConvertir"), Qt::LeftButton);
    QCOMPARE(m.servicios.mensajes.size(), 2);
    QCOMPARE(m.servicios.mensajes.last().titulo, QStringLiteral("AGENDA IMPORTADA..."));
    QVERIFY(m.agenda() != antes);
    QCOMPARE(fin.count(), 1);
}

// Reads a good agenda first, then moves to one whose second record has no date fields, to see the
// lists emptied rather than kept from before.
void TstVentanaImportar::agendaIlegibleDejaLasListasVacias() {
    Montaje m;
    m.carpeta.escribir(QStringLiteral("roto/Agenda.INI"),
                       TextoWindows("[Registros]\nTotal=2\n[Datos]\nN1=Luis_7_11_1975\nN2=Ana\n"));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("viejo"))));
    QCOMPARE(Control<QListWidget>(v, "LstNombres")->count(), 3);
    v.panelCarpetas()->IrACarpeta(m.ruta(QStringLiteral("roto")));
    // A single message titled "Migrelo" with no icon reports the unreadable file.
    QCOMPARE(m.servicios.mensajes.size(), 1);
    QCOMPARE(m.servicios.mensajes.first().titulo, QStringLiteral("Migrelo"));
    QCOMPARE(m.servicios.mensajes.first().icono, IconoMensaje::Ninguno);
    // The file still counts as found and the panel stays enabled, but no names are listed.
    QCOMPARE(Texto(v, "LblTitulos_2"), QStringLiteral("Agenda encontrada."));
    QVERIFY(Control<QGroupBox>(v, "FraImp")->isEnabled());
    QCOMPARE(Control<QListWidget>(v, "LstNombres")->count(), 0);
    QCOMPARE(Texto(v, "LblTitulos_3"), QStringLiteral("Datos encontrados: 0"));
}

// usarUnidades supplies the drive list and the availability check, so the second drive can be made
// unavailable.
void TstVentanaImportar::unidadNoDisponible() {
    Montaje m;
    const QString raiz = m.carpeta.carpeta();
    const QString tarjeta = QStringLiteral("/media/tarjeta-sin-disco/");
    VentanaImportar v(raiz, m.servicios);
    v.panelCarpetas()->usarUnidades([&] { return QList<Unidad>{{raiz, "Disco"}, {tarjeta, "Tarjeta"}}; },
                                    [&](const QString& r) { return r != tarjeta; });
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("vacio"))));
    auto* drive = Control<QComboBox>(v, "Drive");
    QCOMPARE(drive->currentIndex(), 0);

    // setCurrentIndex does not emit activated, so the test emits it as a user choice would.
    drive->setCurrentIndex(1);
    emit drive->activated(1);
    QCOMPARE(m.servicios.registro,
             QStringList{QStringLiteral("mensaje|Error...|La unidad de disco\rno está disponible...|16|0")});
    // After the error, the combo goes back to the product's drive.
    QCOMPARE(drive->currentIndex(), 0);
    // Back on the product's drive, in the folder last shown there.
    QCOMPARE(v.panelCarpetas()->carpeta(), m.ruta(QStringLiteral("vacio")));

    // Choosing the current drive again keeps the folder and shows no further message.
    emit drive->activated(0);
    QCOMPARE(v.panelCarpetas()->carpeta(), m.ruta(QStringLiteral("vacio")));
    QCOMPARE(m.servicios.registro.size(), 1);
}

// "uno/dos/tres": a double click on "uno" must not go on into "dos", which the rebuilt list
// shows under the pointer.
void TstVentanaImportar::unaActivacionAbreUnaCarpeta_data() {
    // The three ways of opening a folder: double click, single click and Return.
    QTest::addColumn<QString>("modo");
    QTest::newRow("doble clic") << "doble";
    QTest::newRow("clic") << "clic";
    QTest::newRow("Intro") << "intro";
}

// Starting at the root of the test folder, "uno" sits at row 1, after "..".
void TstVentanaImportar::unaActivacionAbreUnaCarpeta() {
    QFETCH(QString, modo);
    Montaje m;
    QDir().mkpath(m.ruta(QStringLiteral("uno/dos/tres")));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QString())));
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto* dir1 = Control<QListWidget>(v, "Dir1");
    QListWidgetItem* uno = Carpeta(dir1, QStringLiteral("uno"));
    QVERIFY(uno);
    // "dos" lands where "uno" was: the second half of a double click falls on it.
    QCOMPARE(dir1->row(uno), 1);
    const QPoint punto = dir1->visualItemRect(uno).center();
    QWidget* vista = dir1->viewport();
    if (modo == QLatin1String("intro")) {
        dir1->setCurrentItem(uno);
        QTest::keyClick(dir1, Qt::Key_Return);
    } else if (modo == QLatin1String("clic")) {
        QTest::mouseClick(vista, Qt::LeftButton, {}, punto);
    } else {
        // What the window system delivers for a double click.
        const QPointF global = vista->mapToGlobal(QPointF(punto));
        // Press, release, double click, release: the order the window system delivers for a double
        // click, sent straight to the viewport.
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            // A release is sent with no buttons still held; the other events carry the left
            // button.
            QMouseEvent evento(tipo, QPointF(punto), global, Qt::LeftButton,
                               tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vista, &evento);
        }
    }
    // Whatever the mode, exactly one folder is opened.
    QCOMPARE(v.panelCarpetas()->carpeta(), m.ruta(QStringLiteral("uno")));
}

// Records Ana, Ana and Luis, with Luis in the current agenda: Ana is imported once, her repeat
// is shown marked with its reason, and nothing says she is already there.
void TstVentanaImportar::repetidosNoSeDanPorPresentes() {
    Montaje m;
    m.carpeta.escribir(QStringLiteral("OrlAge.INI"),
                       TextoWindows(QStringLiteral("[Datos]\nTotal=1\nPredeterminado=Ninguno\n[Nombres]\nN1=Luis\n"
                                                   "[FNac]\nFN1=07/11/1975\n[FOno]\nFO1=------\n[Email]\n"
                                                   "E1=Ninguno\n")));
    m.carpeta.escribir(QStringLiteral("doble/Agenda.INI"),
                       TextoWindows(QStringLiteral("[Registros]\nTotal=3\n[Datos]\nN1=Ana_5_3_1980\n"
                                                   "N2=Ana_5_3_1980\nN3=Luis_7_11_1975\n")));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("doble"))));
    // The first Ana is importable; her repeat is marked with its reason and Luis is marked as
    // present.
    QCOMPARE(Marcas(Control<QListWidget>(v, "LstNombres")),
             (QStringList{"  Ana", "x Ana — repetido en la agenda antigua", "x Luis"}));
    // Two records are left out, and one of them is counted as a repeat in the old agenda.
    QCOMPARE(Texto(v, "LblTitulos_3"),
             QStringLiteral("Datos encontrados: 3 - No se importarán: 2 (1 repetido en la agenda antigua)"));
    // click() is used because the window is not shown in this test.
    Control<QPushButton>(v, "CmdConvertir")->click();
    const LecturaAgenda escrita = LeerArchivoAgenda(m.carpeta.ruta(QStringLiteral("OrlAge.INI")), 200);
    // The written agenda has three rows, with a single Ana at row 1 and Luis at row 2.
    QCOMPARE(escrita.filas.size(), std::size_t(3));
    QCOMPARE(escrita.filas[1].nombre, QStringLiteral("Ana"));
    QCOMPARE(escrita.filas[2].nombre, QStringLiteral("Luis"));
}

// A folder copied from a Windows archive keeps its name in Windows-1252 bytes ("Versi\xF3n"),
// which are not UTF-8: it is listed readably, and the agenda inside is found and read.
void TstVentanaImportar::carpetaConNombreNoUtf8() {
    Montaje m;
    const QByteArray bruta = QFile::encodeName(m.ruta(QString())) + "/Versi\xF3n";
    // mkdir returns 0 on success; 0700 limits the folder to the owner.
    QCOMPARE(::mkdir(bruta.constData(), 0700), 0);
    // The folder's own clean-up walks the tree through Qt, which skips such names.
    struct Borrar {
        QByteArray carpeta;
        ~Borrar() {
            ::unlink((carpeta + "/Agenda.INI").constData());
            ::rmdir(carpeta.constData());
        }
    } borrar{bruta};
    {
        QFile agenda;
        const QByteArray ruta = bruta + "/Agenda.INI";
        FILE* f = ::fopen(ruta.constData(), "wb");
        QVERIFY(f);
        // The QFile takes over the FILE handle; AutoCloseHandle closes it when the block ends,
        // before the window reads the file.
        QVERIFY(agenda.open(f, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        agenda.write(TextoWindows(QStringLiteral("[Registros]\nTotal=1\n[Datos]\nN1=Luis_7_11_1975\n")));
    }
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QString())));
    auto* dir1 = Control<QListWidget>(v, "Dir1");
    QListWidgetItem* version = Carpeta(dir1, QStringLiteral("Versi\u00f3n"));
    QVERIFY(version);
    dir1->setCurrentItem(version);
    QTest::keyClick(dir1, Qt::Key_Return);
    QCOMPARE(Texto(v, "LblTitulos_2"), QStringLiteral("Agenda encontrada."));
    QCOMPARE(Marcas(Control<QListWidget>(v, "LstNombres")), QStringList{"  Luis"});
    // The path label also shows the readable name.
    QVERIFY(Texto(v, "LblRuta").endsWith(QStringLiteral("/Versi\u00f3n")));
    // Inside it, ".." leads back to where it lies.
    dir1->setCurrentItem(Carpeta(dir1, QStringLiteral("..")));
    QTest::keyClick(dir1, Qt::Key_Return);
    // Going back up from a folder reached by its raw name must land in its real parent, which
    // still lists it.
    QCOMPARE(v.panelCarpetas()->carpeta(), m.ruta(QString()));
    QVERIFY(Carpeta(dir1, QStringLiteral("Versi\u00f3n")));
}

// Started from Orlenta, Migrelo runs in the product folder, hidden under ~/.local: the folder
// list starts in the user's home instead, where their files are.
void TstVentanaImportar::empiezaEnLaCarpetaPersonal() {
    // Iniciar without an argument starts in HOME, here pointed at "viejo", so the agenda there is
    // found at once.
    Montaje m;
    const QByteArray casa = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m.ruta(QStringLiteral("viejo"))));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    const bool iniciada = v.Iniciar();
    // HOME is restored before any check, so a failing QVERIFY cannot leave it changed for later
    // tests.
    qputenv("HOME", casa);
    QVERIFY(iniciada);
    QCOMPARE(v.panelCarpetas()->carpeta(), m.ruta(QStringLiteral("viejo")));
    QCOMPARE(Texto(v, "LblTitulos_2"), QStringLiteral("Agenda encontrada."));
}

// Paths typed into the box, with the folder shown afterwards, the search label, the marks and the
// expected message text.
void TstVentanaImportar::rutaEscrita_data() {
    QTest::addColumn<QString>("escrita"); // "@" stands for the test's folder
    QTest::addColumn<QString>("carpeta"); // the folder shown after it, under the test's folder
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QStringList>("marcas");
    QTest::addColumn<QString>("mensaje"); // the message shown; empty for none
    const QStringList viejas{"x Ana", "  Luis", "  Pedro"};
    QTest::newRow("carpeta") << "@/viejo" << "viejo" << "Agenda encontrada." << viejas << "";
    // Leading blanks and a trailing slash are ignored.
    QTest::newRow("carpeta con blancos y barra") << "  @/viejo/ " << "viejo" << "Agenda encontrada." << viejas
                                                 << "";
    // A quoted path to a file with any name reads that file and opens its folder.
    QTest::newRow("archivo con otro nombre, entre comillas")
        << "'@/otra/copia vieja.ini'" << "otra" << "Archivo elegido: copia vieja.ini" << viejas << "";
    // A file URL is accepted, with %20 read as a space.
    QTest::newRow("dirección file://") << "file://@/otra/copia%20vieja.ini" << "otra"
                                       << "Archivo elegido: copia vieja.ini" << viejas << "";
    // A missing path leaves the window in "vacio" with nothing listed and one message naming the
    // path.
    QTest::newRow("no existe") << "@/no/existe" << "vacio" << "Busque la agenda..." << QStringList{}
                               << "No se encuentra la carpeta o el archivo\r@/no/existe";
}

// A path typed or pasted in the box goes to its folder, or reads its file whatever its name.
void TstVentanaImportar::rutaEscrita() {
    QFETCH(QString, escrita);
    QFETCH(QString, carpeta);
    QFETCH(QString, estado);
    QFETCH(QStringList, marcas);
    QFETCH(QString, mensaje);
    Montaje m;
    m.carpeta.copiarDato(QStringLiteral("importer/pedro_ana_luis.ini"), QStringLiteral("otra/copia vieja.ini"));
    const QString raiz = m.ruta(QString());
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("vacio"))));
    v.show();
    auto* caja = Control<QLineEdit>(v, "TxtRuta");
    QVERIFY(!caja->accessibleName().isEmpty());
    caja->setFocus();
    // replace changes escrita in place, putting in the real test folder before typing.
    QTest::keyClicks(caja, escrita.replace(QLatin1Char('@'), raiz));
    QTest::keyClick(caja, Qt::Key_Return);

    QCOMPARE(v.panelCarpetas()->carpeta(), m.ruta(carpeta));
    QCOMPARE(Texto(v, "LblTitulos_2"), estado);
    QCOMPARE(Marcas(Control<QListWidget>(v, "LstNombres")), marcas);
    QCOMPARE(m.servicios.mensajes.size(), mensaje.isEmpty() ? 0 : 1);
    // The message text carries the same replacement of '@'.
    if (!mensaje.isEmpty()) QCOMPARE(m.servicios.mensajes[0].texto, mensaje.replace(QLatin1Char('@'), raiz));
}

// A file dropped on the window is read as if its path had been typed.
void TstVentanaImportar::rutaArrastrada() {
    Montaje m;
    m.carpeta.copiarDato(QStringLiteral("importer/pedro_ana_luis.ini"), QStringLiteral("otra/vieja.ini"));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("vacio"))));
    v.show();
    QMimeData datos;
    datos.setUrls({QUrl::fromLocalFile(m.ruta(QStringLiteral("otra/vieja.ini")))});
    const QPoint punto(v.width() / 2, v.height() / 2);
    QDragEnterEvent entrada(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &entrada);
    QVERIFY(entrada.isAccepted());
    QDropEvent suelta(QPointF(punto), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &suelta);
    QCOMPARE(v.panelCarpetas()->carpeta(), m.ruta(QStringLiteral("otra")));
    QCOMPARE(Marcas(Control<QListWidget>(v, "LstNombres")), (QStringList{"x Ana", "  Luis", "  Pedro"}));

    // Something that is not a file is not taken.
    QMimeData texto;
    texto.setText(QStringLiteral("Ana"));
    QDragEnterEvent otra(punto, Qt::CopyAction, &texto, Qt::LeftButton, Qt::NoModifier);
    // Set to not accepted first, so only the window's own handling could accept it.
    otra.setAccepted(false);
    QApplication::sendEvent(&v, &otra);
    QVERIFY(!otra.isAccepted());
}

// The repeated record has its own line, and the count line that counts it is shown whole, at
// the window's smallest size as at its usual one.
void TstVentanaImportar::repetidoVisibleYCuentaEntera() {
    Montaje m;
    m.carpeta.escribir(QStringLiteral("doble/Agenda.INI"),
                       TextoWindows(QStringLiteral("[Registros]\nTotal=2\n[Datos]\nN1=Luis_7_11_1975\n"
                                                   "N2=Luis_7_11_1975\n")));
    VentanaImportar v(m.carpeta.carpeta(), m.servicios);
    // A volume mounted under a long name, as desktops mount USB sticks by their label.
    const QString larga = QStringLiteral("/media/usuario/") + QString(60, QLatin1Char('x')) + QLatin1Char('/');
    v.panelCarpetas()->usarUnidades([&] { return QList<Unidad>{{QStringLiteral("/"), {}}, {larga, "Memoria"}}; },
                                    [](const QString&) { return true; });
    QVERIFY(v.Iniciar(m.ruta(QStringLiteral("doble"))));
    // The first size is the usual one, then minimumSizeHint.
    for (const QSize tamanho : {QSize(860, 540), v.minimumSizeHint()}) {
        v.resize(tamanho);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // Processing events applies the new layout before any geometry is read.
        QApplication::processEvents();
        auto* lista = Control<QListWidget>(v, "LstNombres");
        QCOMPARE(Marcas(lista), (QStringList{"  Luis", "x Luis — repetido en la agenda antigua"}));
        auto* cuenta = Control<QLabel>(v, "LblTitulos_3");
        QCOMPARE(cuenta->text(),
                 QStringLiteral("Datos encontrados: 2 - No se importarán: 1 (1 repetido en la agenda antigua)"));
        // Inside its panel, and tall enough for every line its width needs.
        auto* panel = Control<QGroupBox>(v, "FraImp");
        QVERIFY(panel->contentsRect().contains(cuenta->geometry()));
        // A label shorter than heightForWidth at its width would cut off its wrapped lines.
        QVERIFY(cuenta->height() >= cuenta->heightForWidth(cuenta->width()));
        auto* aviso = Control<QLabel>(v, "LblTitulos_4");
        QVERIFY(aviso->height() >= aviso->heightForWidth(aviso->width()));
        // The names get about half of the window, whatever the drives are called.
        QVERIFY2(panel->width() * 10 >= Control<QGroupBox>(v, "FraSel")->width() * 8,
                 qPrintable(QStringLiteral("%1 / %2").arg(panel->width()).arg(Control<QGroupBox>(v, "FraSel")->width())));
        // What is drawn: dark text pixels on the label's last text line, none in its last column.
        const QImage imagen = cuenta->grab().toImage();
        int ultimaFilaConTexto = -1, tintaEnElBorde = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) {
                if (qGray(imagen.pixel(x, y)) >= 128) continue;
                ultimaFilaConTexto = y;
                if (x >= imagen.width() - 1) ++tintaEnElBorde;
            }
        // The last ink row must lie below the middle; with a 40-pixel-high image, some dark pixel
        // must be at row 21 or lower, so the last line is drawn.
        QVERIFY(ultimaFilaConTexto > imagen.height() / 2);
        // Ink in the rightmost column would mean the text runs past the label's right edge.
        QCOMPARE(tintaEnElBorde, 0);
    }
}

// QTEST_MAIN creates the application and runs every slot; the .moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TstVentanaImportar)
#include "tst_ventana_importar.moc"
