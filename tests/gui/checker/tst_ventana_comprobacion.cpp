// The check window with fake desktop services: what it starts, which messages it shows, when
// Ralvik ends, and the progress bar.
#include "ArchivosPrueba.h"
#include "ServiciosFalsos.h"

#include "checker/FrmMsg.h"
#include "checker/VentanaComprobacion.h"

#include <QListWidget>
#include <QProgressBar>
#include <QtTest>

namespace {

// Title expected on the critical box that archivoQueFalta asserts.
const QString kTituloError = QString::fromUtf8("Error al comprobar los cumplea\xc3\xb1os...");

// Fixture for one test. Members are destroyed in reverse order, so the spy and then the window go
// before the clock, services and folder that the window was built from.
struct Escena {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    // Fixed day 12 December 2026. Births on 12/12 count as today, and 19/12 falls seven days
    // ahead.
    RelojFijo reloj{QDate(2026, 12, 12)};
    std::unique_ptr<VentanaComprobacion> ventana;
    std::unique_ptr<QSignalSpy> fin;

    // The window is built only after the test has written its files. The spy is attached straight
    // away, so every RalvikTermina emission from then on is counted.
    void abrir() {
        ventana = std::make_unique<VentanaComprobacion>(carpeta.carpeta(), reloj, servicios);
        fin = std::make_unique<QSignalSpy>(ventana.get(), &VentanaComprobacion::RalvikTermina);
    }
};

} // namespace

class TstVentanaComprobacion : public QObject {
    Q_OBJECT
  private slots:
    void tituloAlCargar();
    void archivoQueFalta_data();
    void archivoQueFalta();
    void terminaEnSilencio_data();
    void terminaEnSilencio();
    void abreOrlenta();
    void muestraElAvisoYTerminaAlCerrarlo();
    void avisoQueAbreOrlentaNoSeMuestra();
    void quedaAbiertaEnLaFilaQueCoincide();
    void vuelveAComprobarAlActivarseOtraVez();
    void cerrarLaVentanaAbiertaTermina();
};

// Building the window only names the form and its bar and calls no service. The check itself waits
// for Form_Activate.
void TstVentanaComprobacion::tituloAlCargar() {
    Escena e;
    e.abrir();
    QCOMPARE(e.ventana->objectName(), QStringLiteral("FrmMain"));
    QCOMPARE(e.ventana->windowTitle(), kTituloComprobar);
    QVERIFY(e.ventana->ProgressBar1());
    QCOMPARE(e.ventana->ProgressBar1()->objectName(), QStringLiteral("ProgressBar1"));
    QVERIFY(e.servicios.registro.isEmpty()); // nothing happens before the activation
}

// With no Orlenta in the folder the first message is expected; with Orlenta present but no agenda
// file, the second. Both rows write AAbrir=Si, so the option does not avoid the box.
void TstVentanaComprobacion::archivoQueFalta_data() {
    QTest::addColumn<bool>("conOrlenta");
    QTest::addColumn<QString>("texto");
    QTest::newRow("sin Orlenta") << false
                                 << QString::fromUtf8(
                                        "Imposible comprobar los cumplea\xc3\xb1os.\r\r"
                                        "Este complemento debe encontrarse en la misma\r"
                                        "carpeta donde est\xc3\xa1 el programa Quendal.\r\r"
                                        "Para m\xc3\xa1s informaci\xc3\xb3n consulte la ayuda...");
    QTest::newRow("sin agenda") << true << QString::fromUtf8("No se encontr\xc3\xb3 la agenda.");
}

void TstVentanaComprobacion::archivoQueFalta() {
    QFETCH(bool, conOrlenta);
    QFETCH(QString, texto);
    Escena e;
    if (conOrlenta) PonerOrlenta(e.carpeta);
    EscribirOpciones(e.carpeta, {"AAbrir=Si"});
    e.abrir();
    e.ventana->Form_Activate();

    QCOMPARE(e.servicios.mensajes.size(), 1);
    const PeticionMensaje& m = e.servicios.mensajes.first();
    QCOMPARE(m.texto, texto);
    QCOMPARE(m.titulo, kTituloError);
    QCOMPARE(m.icono, IconoMensaje::Critico);
    QCOMPARE(m.archivoAyuda, e.carpeta.ruta("Ayuda.chm"));
    QCOMPARE(e.servicios.registro.size(), 1); // the box and nothing else
    QCOMPARE(e.fin->count(), 1);
    QVERIFY(e.ventana->terminado());
}

// Three agendas with nothing to act on: Total 0, an empty Total, and one contact born 13/12 while
// the clock says 12/12.
void TstVentanaComprobacion::terminaEnSilencio_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("fechaNac");
    QTest::newRow("Total 0") << "0"
                             << "12/12/1980";
    QTest::newRow("sin Total") << ""
                               << "12/12/1980";
    QTest::newRow("nada que celebrar") << "1"
                                       << "13/12/1980";
}

// Even with AAbrir and AMensaje on, no match means no shell call, no box and no sound, yet the
// window still emits RalvikTermina once.
void TstVentanaComprobacion::terminaEnSilencio() {
    QFETCH(QString, total);
    QFETCH(QString, fechaNac);
    Escena e;
    PonerOrlenta(e.carpeta);
    EscribirOpciones(e.carpeta, {"AAbrir=Si", "AMensaje=Si"});
    AgendaPrueba agenda{{Persona("Ana", fechaNac)}, total};
    EscribirAgenda(e.carpeta, agenda);
    e.abrir();
    e.ventana->Form_Activate();
    QVERIFY(e.servicios.registro.isEmpty());
    QCOMPARE(e.fin->count(), 1);
}

// Ana, born 12/12, matches today and AAbrir=Si is set. Orlenta is launched through the shell with
// nothing after the last bar (no arguments), and the notice is skipped.
void TstVentanaComprobacion::abreOrlenta() {
    Escena e;
    PonerOrlenta(e.carpeta);
    EscribirOpciones(e.carpeta, {"AAbrir=Si", "AMensaje=Si"});
    EscribirAgenda(e.carpeta, {{Persona("Bruno", "01/01/1970"), Persona("Ana", "12/12/1980")}});
    e.abrir();
    bool avisoMostrado = false;
    // The notice hook is replaced so a modal notice cannot block the test; here it only records
    // that it ran.
    e.ventana->mostrarAviso = [&](FrmMsg&) { avisoMostrado = true; };
    e.ventana->Form_Activate();

    QCOMPARE(e.servicios.registro, QStringList{"shell|" + e.carpeta.ruta("Orlenta") + "|"});
    QVERIFY(!avisoMostrado);
    QCOMPARE(e.fin->count(), 1);
}

// ADias=Si with AxDias=7 lists Ana (19/12) as "7 ds." and Bruno (12/12) as "Hoy". Bruno's name day
// "12 - Diciembre" also puts him in the saints list. EnviarEmail=No goes in the second option
// group.
void TstVentanaComprobacion::muestraElAvisoYTerminaAlCerrarlo() {
    Escena e;
    PonerOrlenta(e.carpeta);
    EscribirOpciones(e.carpeta, {"AMensaje=Si", "ADias=Si", "AxDias=7"}, {"EnviarEmail=No"});
    EscribirAgenda(e.carpeta,
                   {{Persona("Ana", "19/12/1980"), Persona("Bruno", "12/12/1970", "12 - Diciembre")}});
    e.abrir();
    e.ventana->show();
    int veces = 0;
    // The hook runs while the check waits on the notice: the window is already hidden and no end
    // signal has fired. Closing the notice is what lets RalvikTermina come once afterwards.
    e.ventana->mostrarAviso = [&](FrmMsg& aviso) {
        ++veces;
        // Shown in place of the check window, with the lines of the same check table.
        QVERIFY(e.ventana->isHidden());
        QCOMPARE(e.fin->count(), 0);
        QCOMPARE(aviso.LstCumples()->count(), 2);
        QCOMPARE(aviso.LstCumples()->item(0)->text(), QStringLiteral("7 ds.: Ana"));
        QCOMPARE(aviso.LstCumples()->item(1)->text(), QStringLiteral("Hoy: Bruno"));
        QCOMPARE(aviso.LstSantos()->item(0)->text(), QStringLiteral("Hoy: Bruno"));
        aviso.close();
    };
    e.ventana->Form_Activate();
    QCOMPARE(veces, 1);
    QCOMPARE(e.fin->count(), 1);
}

// With this agenda and only AMensaje=Si, the check launches Orlenta through the shell instead of
// showing the notice.
void TstVentanaComprobacion::avisoQueAbreOrlentaNoSeMuestra() {
    Escena e;
    PonerOrlenta(e.carpeta);
    EscribirOpciones(e.carpeta, {"AMensaje=Si"});
    EscribirAgenda(e.carpeta, {{Persona("Ana", "12/12/1980")}, std::nullopt, "ana"});
    e.abrir();
    bool avisoMostrado = false;
    e.ventana->mostrarAviso = [&](FrmMsg&) { avisoMostrado = true; };
    e.ventana->Form_Activate();
    QVERIFY(!avisoMostrado);
    QCOMPARE(e.servicios.registro, QStringList{"shell|" + e.carpeta.ruta("Orlenta") + "|"});
    QCOMPARE(e.fin->count(), 1);
}

// There are 40 contacts born 01/01, and only the 27th has the name day of 12 December. The window
// stays open on the saints pass, and the bar, ranging from 1 to 40, stops at 27.
void TstVentanaComprobacion::quedaAbiertaEnLaFilaQueCoincide() {
    Escena e;
    PonerOrlenta(e.carpeta);
    AgendaPrueba agenda;
    for (int i = 1; i <= 40; ++i)
        agenda.filas.push_back(Persona(QStringLiteral("P%1").arg(i), "01/01/1980"));
    agenda.filas[26].onomastica = QStringLiteral("12 - Diciembre"); // row 27
    EscribirAgenda(e.carpeta, agenda);
    e.abrir();
    e.ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.ventana.get()));
    e.ventana->Form_Activate();

    QCOMPARE(e.fin->count(), 0);
    QVERIFY(e.servicios.registro.isEmpty());
    QCOMPARE(e.ventana->windowTitle(), kTituloPasadaSantos);
    QCOMPARE(e.ventana->ProgressBar1()->minimum(), 1);
    QCOMPARE(e.ventana->ProgressBar1()->maximum(), 40);
    QCOMPARE(e.ventana->ProgressBar1()->value(), 27);
}

// No options file and one match: the window stays open after the first check. The agenda file is
// then removed, and a deactivate/activate pair must rerun the whole check from disk. That rerun
// now ends with the missing-agenda box.
void TstVentanaComprobacion::vuelveAComprobarAlActivarseOtraVez() {
    Escena e;
    PonerOrlenta(e.carpeta);
    EscribirAgenda(e.carpeta, {{Persona("Ana", "12/12/1980")}});
    e.abrir();
    e.ventana->Form_Activate();
    QCOMPARE(e.fin->count(), 0);
    QCOMPARE(e.ventana->ProgressBar1()->maximum(), 1); // a single contact: minimum and maximum 1
    QCOMPARE(e.ventana->ProgressBar1()->minimum(), 1);

    // The user goes to another window and comes back: the whole check runs again, from the files.
    QFile::remove(e.carpeta.ruta("OrlAge.INI"));
    QEvent fuera(QEvent::WindowDeactivate), dentro(QEvent::WindowActivate);
    QCoreApplication::sendEvent(e.ventana.get(), &fuera);
    QCoreApplication::sendEvent(e.ventana.get(), &dentro);
    // QTRY_COMPARE polls the event loop until the end signal arrives or the timeout passes.
    QTRY_COMPARE(e.fin->count(), 1);
    QCOMPARE(e.servicios.mensajes.size(), 1);
    QCOMPARE(e.servicios.mensajes.first().texto, QString::fromUtf8("No se encontr\xc3\xb3 la agenda."));
}

// Closing the window left open on a match emits RalvikTermina exactly once.
void TstVentanaComprobacion::cerrarLaVentanaAbiertaTermina() {
    Escena e;
    PonerOrlenta(e.carpeta);
    EscribirAgenda(e.carpeta, {{Persona("Ana", "12/12/1980")}});
    e.abrir();
    e.ventana->show();
    e.ventana->Form_Activate();
    QCOMPARE(e.fin->count(), 0);
    e.ventana->close();
    QCOMPARE(e.fin->count(), 1);
}

// QTEST_MAIN creates a full QApplication, which the widgets shown in these tests need.
QTEST_MAIN(TstVentanaComprobacion)
#include "tst_ventana_comprobacion.moc"
