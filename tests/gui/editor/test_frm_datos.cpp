/*
 * Drives the contact editor dialog in its add, modify and delete modes, checking its widgets, its
 * birth-date and saint's-day pickers, the name box's length rules, and what each press of its one
 * button stores in the shared agenda and in the files of a temporary folder. Before every test,
 * init rebuilds that folder, the program state and the fake services, so each test builds its own
 * window on a known table: an empty row 0, then four contacts not in alphabetical order, with row
 * 1 as the default person. The fake services record every message the window raises in mensajes,
 * and a test can queue answers in respuestas to steer a confirmation. The helpers in the anonymous
 * namespace read and drive the 31 birth-day buttons by zero-based index and select list lines by
 * their text.
 */
#include "CarpetaPrueba.h"
#include "Entorno.h"
#include "ServiciosFalsos.h"
#include "core/Perfil.h"
#include "editor/FrmDatos.h"
#include "editor/PanelEliminar.h"
#include "core/AgendaCompartida.h"
#include "editor/PanelFechaNacimiento.h"
#include "editor/PanelNombre.h"
#include "editor/PanelOnomastica.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

// The contact editor window: its modes, its pickers and boxes, and its button and closing.
class TestFrmDatos : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before every test function, so no test sees another's rows, files or
    // recorded messages.
    void init();

    void modos_data();
    void modos();
    void listaDeAnhos();
    void diasDelMesDeNacimiento_data();
    void diasDelMesDeNacimiento();
    void cambioDeMesBorraElDia();
    void hoyYManhana();
    void mesDeOnomastica_data();
    void mesDeOnomastica();
    void modificarRellena_data();
    void modificarRellena();
    void desmarcarPredeterminado();
    void desmarcarPredeterminadoSinRaton();
    void nombreDeVeintiseis();
    void nombreLargoSinTocar();
    void nombreLargoSoloSeAcorta();
    void seleccionarAlEntrar();

    void anhadirYReiniciar();
    void repetidoAlModificarDevuelveElNombre();
    void modificarCierraSinOrdenar();
    void eliminarDesdeLaLista();
    void tecleoMueveSinMarcar_data();
    void tecleoMueveSinMarcar();
    void eliminarCanceladoConservaLaSeleccion();
    void eliminarUnaLineaDeDosIguales();
    void eliminarTrasOtroEscritor();
    void cerrarOrdena();

  private:
    // Replaced in init, so each test starts from an empty folder;
    // eliminarCanceladoConservaLaSeleccion relies on this when it checks that no INI file was
    // written.
    std::unique_ptr<CarpetaPrueba> carpeta_;
    // Every window gets this state and writes its results into it, as the checks after each press
    // show; tests change its fields before building a window to choose the row shown.
    EstadoOrlenta estado_;
    // Collects the window's messages in order and hands out queued answers; reset in init so
    // message counts start at zero.
    ServiciosFalsos servicios_;
};

namespace {

// Counts the birth-day buttons not hidden, which equals the number of days the picker offers for
// its month and year; for February 2000 it gives 29.
int DiasVisibles(PanelFechaNacimiento* panel) {
    int visibles = 0;
    for (int i = 0; i < 31; ++i)
        visibles += panel->OptDnac(i)->isHidden() ? 0 : 1;
    return visibles;
}

// Returns the one-based day of the first checked birth-day button, or 0 when none is checked,
// which the tests read as "no day chosen".
int DiaMarcado(PanelFechaNacimiento* panel) {
    for (int i = 0; i < 31; ++i)
        if (panel->OptDnac(i)->isChecked()) return i + 1;
    return 0;
}

// Sets year, then month, then clicks the day, in that order because a month or year change clears
// the chosen day; the month index and the day button index are both zero-based, hence the minus
// ones.
void ElegirFecha(PanelFechaNacimiento* panel, int dia, int mes, int anho) {
    panel->CmbANac()->setCurrentText(QString::number(anho));
    panel->CmbMNac()->setCurrentIndex(mes - 1);
    panel->OptDnac_MouseUp(dia - 1);
}

// Adds every line whose text is in nombres to the selection without clearing earlier selections or
// moving the current index; when a name appears on several lines, all of them are selected.
void Seleccionar(QListView* lista, const QStringList& nombres) {
    const QAbstractItemModel* modelo = lista->model();
    for (int fila = 0; fila < modelo->rowCount(); ++fila)
        if (nombres.contains(modelo->index(fila, 0).data().toString()))
            lista->selectionModel()->select(modelo->index(fila, 0), QItemSelectionModel::Select);
}

} // namespace

void TestFrmDatos::init() {
    carpeta_ = std::make_unique<CarpetaPrueba>();
    // Builds the state with its paths inside the fresh folder, so files the window writes land
    // where the tests look for them.
    estado_ = EstadoDePrueba(*carpeta_);
    servicios_ = ServiciosFalsos();
    // Row 0 is an empty placeholder; row 3's birth date is the current day the window uses, and
    // row 4's date is in a year-first form the pickers cannot show.
    estado_.agenda.filas = {Contacto{}, Contacto{"Pedro", "05/03/1980", "05 - Agosto", "pedro@correo.es"},
                            Contacto{"Ángel", "29/02/2000", kSinOnomastica, kNinguno},
                            Contacto{"bea", "12/12/2026", "31 - Diciembre", "ninguno"},
                            Contacto{"Zoe", "1980-03-05", "7 - Julio", kNinguno}};
    // Row 1 is the default person, so modify mode on row 1 opens with the default box ticked.
    estado_.agenda.predeterminado = "Pedro";
}

// Each row gives a mode as an int, since the column types are fixed here, plus the expected title,
// button caption and whether the delete list is shown instead of the fields.
void TestFrmDatos::modos_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("boton");
    QTest::addColumn<bool>("conLista");
    QTest::newRow("añadir") << int(ModoEditor::Anhadir) << "AÑADIR NUEVOS DATOS..."
                            << "Guardar" << false;
    QTest::newRow("modificar") << int(ModoEditor::Modificar) << "MODIFICAR DATOS..."
                               << "Modificar" << false;
    QTest::newRow("eliminar") << int(ModoEditor::Eliminar) << "ELIMINAR DATOS..."
                              << "Eliminar" << true;
}

// Also checks how each mode treats the selected row and the last-edited name it was given
// beforehand.
void TestFrmDatos::modos() {
    QFETCH(int, modo);
    QFETCH(QString, titulo);
    QFETCH(QString, boton);
    QFETCH(bool, conLista);
    // Nonzero starting values let the checks below tell a mode that resets them from one that
    // keeps them.
    estado_.agenda.filaSeleccionada = 2;
    estado_.agenda.ultimoEditado = "antes";
    // Casts the int column back to the enum.
    FrmDatos ventana(estado_, servicios_, ModoEditor(modo));

    QCOMPARE(ventana.objectName(), QStringLiteral("FrmDatos"));
    QCOMPARE(ventana.windowTitle(), titulo);
    // The caption may carry an ampersand for its keyboard shortcut, so it is removed before
    // comparing.
    QCOMPARE(ventana.CmdBoton()->text().remove(QLatin1Char('&')), boton);
    QVERIFY(!ventana.windowIcon().isNull());
    QVERIFY(!ventana.CmdBoton()->icon().isNull());
    QVERIFY(ventana.isModal());

    // In delete mode only the list and the button remain, over the other background.
    for (const char* nombre :
         {"TxtDatos_0", "TxtDatos_1", "ChkPrede", "FraFNac", "FraFOno", "Shape1_0", "Shape1_1", "PicDatos"}) {
        QWidget* control = ventana.findChild<QWidget*>(nombre);
        QVERIFY2(control, nombre);
        QCOMPARE(control->isVisibleTo(&ventana), !conLista);
    }
    QCOMPARE(ventana.findChild<QWidget*>("ImgFondo")->isVisibleTo(&ventana), conLista);
    QListView* lista = ventana.findChild<QListView*>("LstNombres");
    QVERIFY(lista);
    QCOMPARE(lista->isVisibleTo(&ventana), conLista);
    QVERIFY(ventana.findChild<QWidget*>("CmdBoton")->isVisibleTo(&ventana));
    // This saint's-day button starts checked in every mode; in modify mode row 2 has no saint's
    // day, so this holds there too.
    QVERIFY(ventana.findChild<QAbstractButton*>("OptDia_31")->isChecked());

    const bool modificar = ModoEditor(modo) == ModoEditor::Modificar;
    // Add mode resets the selected row to 0, while modify and delete keep row 2.
    QCOMPARE(estado_.agenda.filaSeleccionada, modo == int(ModoEditor::Anhadir) ? 0 : 2);
    // Add and modify clear the last-edited name; delete leaves it untouched.
    QCOMPARE(estado_.agenda.ultimoEditado, conLista ? QStringLiteral("antes") : QString());
    // Only modify fills the name box, from row 2; the other modes leave it empty.
    QCOMPARE(ventana.panelNombre()->nombre(), modificar ? QStringLiteral("Ángel") : QString());
    // Row 2's email is kNinguno too, so this single expectation covers all three modes.
    QCOMPARE(ventana.panelNombre()->email(), kNinguno);
    // The list is sorted while the rows are not, and lowercase "bea" sits between "Ángel" and
    // "Pedro", so the order ignores case and accents rather than comparing raw characters.
    if (conLista) QCOMPARE(ventana.panelEliminar()->nombres(), QStringList({"Ángel", "bea", "Pedro", "Zoe"}));
}

void TestFrmDatos::listaDeAnhos() {
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    QComboBox* anhos = ventana.findChild<QComboBox*>("CmbANac");
    // 127 entries run from 1900 to 2026 inclusive, one per year: 2026 - 1900 + 1 = 127.
    QCOMPARE(anhos->count(), 127);
    QCOMPARE(anhos->itemText(0), QStringLiteral("1900"));
    QCOMPARE(anhos->itemText(126), QStringLiteral("2026"));
    // Add mode opens on the year 1950 and January in both month boxes, with no day chosen in
    // either picker.
    QCOMPARE(anhos->currentText(), QStringLiteral("1950"));
    QCOMPARE(ventana.findChild<QComboBox*>("CmbMNac")->currentText(), QStringLiteral("Enero"));
    QCOMPARE(ventana.findChild<QComboBox*>("CmbMes")->currentText(), QStringLiteral("Enero"));
    QCOMPARE(ventana.findChild<QLabel*>("LblFNac")->text(), QStringLiteral("Seleccione la fecha"));
    QCOMPARE(ventana.findChild<QLabel*>("LblDiaSel")->text(), QStringLiteral("Sin fecha"));
}

void TestFrmDatos::diasDelMesDeNacimiento_data() {
    QTest::addColumn<int>("anho");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("dias");
    // 1900 is divisible by 100 but not by 400, so its February has 28 days, while 2000 is
    // divisible by 400 and has 29.
    QTest::newRow("febrero 1900") << 1900 << 2 << 28;
    QTest::newRow("febrero 1999") << 1999 << 2 << 28;
    QTest::newRow("febrero 2000") << 2000 << 2 << 29;
    QTest::newRow("febrero 2004") << 2004 << 2 << 29;
    QTest::newRow("abril") << 2004 << 4 << 30;
    QTest::newRow("noviembre") << 1900 << 11 << 30;
    QTest::newRow("julio") << 1999 << 7 << 31;
    QTest::newRow("diciembre") << 2026 << 12 << 31;
}

void TestFrmDatos::diasDelMesDeNacimiento() {
    QFETCH(int, anho);
    QFETCH(int, mes);
    QFETCH(int, dias);
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    PanelFechaNacimiento* panel = ventana.panelNacimiento();
    // Through the other month first, so that the year's own change must be the one that counts.
    panel->CmbMNac()->setCurrentIndex(mes - 1);
    panel->CmbANac()->setCurrentText(QString::number(anho));
    // Together with the two checks below, this proves that buttons 1 to dias are the ones shown
    // and the rest hidden.
    QCOMPARE(DiasVisibles(panel), dias);
    QVERIFY(!panel->OptDnac(0)->isHidden());
    QVERIFY(!panel->OptDnac(dias - 1)->isHidden());
}

void TestFrmDatos::cambioDeMesBorraElDia() {
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    PanelFechaNacimiento* panel = ventana.panelNacimiento();
    ElegirFecha(panel, 31, 3, 1980);
    // The label spells the chosen date out in Spanish with its weekday.
    QCOMPARE(panel->LblFNac()->text(), QStringLiteral("lunes, 31 de marzo de 1980"));
    QCOMPARE(panel->fechaElegida(), std::optional(QDate(1980, 3, 31)));

    // April has 30 days, so the 31st button hides; the choice is cleared rather than moved to the
    // 30th.
    panel->CmbMNac()->setCurrentIndex(3); // Abril
    QVERIFY(panel->OptDnac(30)->isHidden());
    QCOMPARE(DiaMarcado(panel), 0);
    QCOMPARE(panel->LblFNac()->text(), QStringLiteral("Seleccione la fecha"));
    QCOMPARE(panel->fechaElegida(), std::nullopt);

    ElegirFecha(panel, 30, 4, 1980);
    panel->CmbANac()->setCurrentText("1981"); // a new year also asks for the day again
    QCOMPARE(DiaMarcado(panel), 0);
    QCOMPARE(panel->LblFNac()->text(), QStringLiteral("Seleccione la fecha"));
    // Clearing the day is silent: no message is raised by a month or year change.
    QVERIFY(servicios_.mensajes.isEmpty());
}

void TestFrmDatos::hoyYManhana() {
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    PanelFechaNacimiento* panel = ventana.panelNacimiento();
    // The current day is still accepted, with no message.
    ElegirFecha(panel, 12, 12, 2026);
    QVERIFY(servicios_.mensajes.isEmpty());
    QCOMPARE(panel->LblFNac()->text(), QStringLiteral("sábado, 12 de diciembre de 2026"));
    QCOMPARE(panel->fechaElegida(), std::optional(QDate(2026, 12, 12)));

    // Passes through another year and month before coming back, so the buttons are rebuilt for
    // December of the current year.
    panel->CmbANac()->setCurrentText("1990");
    panel->CmbMNac()->setCurrentIndex(0);
    panel->CmbANac()->setCurrentText("2026");
    panel->CmbMNac()->setCurrentIndex(11);
    panel->OptDnac_MouseUp(12); // the 13th, tomorrow
    // The 13th is after the current day, so exactly one information message refuses it, quoting
    // that current day.
    QCOMPARE(servicios_.mensajes.size(), 1);
    QCOMPARE(servicios_.mensajes[0].titulo, QStringLiteral("Fecha no válida..."));
    QCOMPARE(servicios_.mensajes[0].texto,
             QStringLiteral("No se puede aceptar esa fecha porque\res mayor a la actual (12/12/2026)"));
    QCOMPARE(servicios_.mensajes[0].icono, IconoMensaje::Informacion);
    // After the refusal, year and month stay where they were and only the day is cleared.
    QCOMPARE(panel->LblFNac()->text(), QStringLiteral("Seleccione la fecha"));
    QCOMPARE(panel->CmbANac()->currentText(), QStringLiteral("2026"));
    QCOMPARE(panel->CmbMNac()->currentText(), QStringLiteral("Diciembre"));
    QCOMPARE(DiaMarcado(panel), 0);
    QCOMPARE(panel->fechaElegida(), std::nullopt);

    // A future month of this year comes back to the current month.
    ElegirFecha(panel, 1, 12, 2026);
    // November (index 10), then a year change away and back, then December, then the 31st (button
    // index 30), which is also in the future.
    panel->CmbMNac()->setCurrentIndex(10);
    panel->CmbANac()->setCurrentText("2025");
    panel->CmbANac()->setCurrentText("2026");
    panel->CmbMNac()->setCurrentIndex(11);
    panel->OptDnac_MouseUp(30);
    // The second refused date adds a second message.
    QCOMPARE(servicios_.mensajes.size(), 2);
    QCOMPARE(panel->CmbMNac()->currentText(), QStringLiteral("Diciembre"));
}

// A day is first chosen in January, then the month changes; a day the new month lacks becomes "Sin
// fecha" and is stored as "------".
void TestFrmDatos::mesDeOnomastica_data() {
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("31 a junio") << 31 << 6 << "Sin fecha"
                                << "------";
    QTest::newRow("30 a febrero") << 30 << 2 << "Sin fecha"
                                  << "------";
    QTest::newRow("31 a febrero") << 31 << 2 << "Sin fecha"
                                  << "------";
    // The saint's day has no year, so February always offers the 29th.
    QTest::newRow("29 a febrero") << 29 << 2 << "29 de Febrero"
                                  << "29 - Febrero";
    QTest::newRow("30 a abril") << 30 << 4 << "30 de Abril"
                                << "30 - Abril";
    QTest::newRow("15 a marzo") << 15 << 3 << "15 de Marzo"
                                << "15 - Marzo";
    // The label shows the day as chosen, while the stored text pads it to two digits: 7 becomes
    // "07 - Julio".
    QTest::newRow("7 a julio") << 7 << 7 << "7 de Julio"
                               << "07 - Julio";
}

void TestFrmDatos::mesDeOnomastica() {
    QFETCH(int, dia);
    QFETCH(int, mes);
    QFETCH(QString, etiqueta);
    QFETCH(QString, guardado);
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    PanelOnomastica* panel = ventana.panelOnomastica();
    // January has 31 days, so every day from the data can be clicked before the month changes.
    panel->OptDia_Click(dia - 1);
    QCOMPARE(panel->LblDiaSel()->text(), QStringLiteral("%1 de Enero").arg(dia));
    panel->CmbMes()->setCurrentIndex(mes - 1);
    QCOMPARE(panel->LblDiaSel()->text(), etiqueta);
    QCOMPARE(panel->texto(), guardado);
    // The "none" button is checked exactly when the stored text is kSinOnomastica, which these
    // rows expect for the dropped days.
    QCOMPARE(panel->OptDia(PanelOnomastica::kNinguna)->isChecked(), guardado == kSinOnomastica);
    // The 31st (index 30) hides for February, April and June; the 30th (index 29) hides only for
    // February.
    QCOMPARE(panel->OptDia(30)->isHidden(), mes == 2 || mes == 6 || mes == 4);
    QCOMPARE(panel->OptDia(29)->isHidden(), mes == 2);
    QVERIFY(!panel->OptDia(28)->isHidden());

    // Clicking the "none" button clears the label whatever day was shown.
    panel->OptDia_Click(PanelOnomastica::kNinguna);
    QCOMPARE(panel->LblDiaSel()->text(), QStringLiteral("Sin fecha"));
}

void TestFrmDatos::modificarRellena_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<bool>("prede");
    QTest::addColumn<QString>("anho");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<int>("dia");
    QTest::addColumn<QString>("lblFNac");
    QTest::addColumn<QString>("cmbMes");
    QTest::addColumn<QString>("lblDiaSel");
    // Row 1 is the default person and its stored day-first date fills year, month and the 5th.
    QTest::newRow("santo de agosto") << 1 << true << "1980"
                                     << "Marzo" << 5 << "miércoles, 5 de marzo de 1980"
                                     << "Agosto"
                                     << "5 de Agosto";
    QTest::newRow("sin santo, 29 de febrero") << 2 << false << "2000"
                                              << "Febrero" << 29 << "martes, 29 de febrero de 2000"
                                              << "Enero"
                                              << "Sin fecha";
    // Row 3's birth date is the current day, so loading it raises no refusal.
    QTest::newRow("nacida hoy, 31 de diciembre") << 3 << false << "2026"
                                                 << "Diciembre" << 12 << "sábado, 12 de diciembre de 2026"
                                                 << "Diciembre"
                                                 << "31 de Diciembre";
    // A birth date the pickers cannot show asks for one; a saint's day without its month
    // keeps the month shown.
    QTest::newRow("fecha ilegible") << 4 << false << "1950"
                                    << "Enero" << 0 << "Seleccione la fecha"
                                    << "Enero"
                                    << "7 de Enero";
}

// Opens modify mode on the given row and checks that every field comes from that row.
void TestFrmDatos::modificarRellena() {
    QFETCH(int, fila);
    QFETCH(bool, prede);
    QFETCH(QString, anho);
    QFETCH(QString, mes);
    QFETCH(int, dia);
    QFETCH(QString, lblFNac);
    QFETCH(QString, cmbMes);
    QFETCH(QString, lblDiaSel);
    estado_.agenda.filaSeleccionada = fila;
    FrmDatos ventana(estado_, servicios_, ModoEditor::Modificar);
    const Contacto& contacto = estado_.agenda.fila(fila);
    QCOMPARE(ventana.panelNombre()->nombre(), contacto.nombre);
    QCOMPARE(ventana.panelNombre()->email(), contacto.email);
    QCOMPARE(ventana.panelNombre()->predeterminado(), prede);
    PanelFechaNacimiento* nacimiento = ventana.panelNacimiento();
    QCOMPARE(nacimiento->CmbANac()->currentText(), anho);
    QCOMPARE(nacimiento->CmbMNac()->currentText(), mes);
    QCOMPARE(DiaMarcado(nacimiento), dia);
    QCOMPARE(nacimiento->LblFNac()->text(), lblFNac);
    QCOMPARE(ventana.panelOnomastica()->CmbMes()->currentText(), cmbMes);
    QCOMPARE(ventana.panelOnomastica()->LblDiaSel()->text(), lblDiaSel);
    // Loading never raises a message, not even for row 4's unreadable date or row 3's current-day
    // date.
    QVERIFY(servicios_.mensajes.isEmpty());
}

// A screen reader's toggle action, and Space, untick the box as a click does: the default person
// goes too. Showing a contact never does.
void TestFrmDatos::desmarcarPredeterminadoSinRaton() {
    // Row 1 is the default person, so the box opens ticked.
    estado_.agenda.filaSeleccionada = 1;
    FrmDatos ventana(estado_, servicios_, ModoEditor::Modificar);
    QCheckBox* prede = ventana.panelNombre()->ChkPrede();
    QVERIFY(prede->isChecked());
    QCOMPARE(estado_.agenda.predeterminado, QStringLiteral("Pedro"));
    // The accessibility toggle reaches the box without any mouse event, so the default must be
    // cleared by the box's own state change.
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(prede);
    QVERIFY(accesible && accesible->actionInterface());
    accesible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!prede->isChecked());
    QCOMPARE(estado_.agenda.predeterminado, kNinguno);

    // Restores the default and opens a second window, whose filling of the box must leave the
    // stored default alone.
    estado_.agenda.predeterminado = QStringLiteral("Pedro");
    FrmDatos otra(estado_, servicios_, ModoEditor::Modificar);
    QVERIFY(otra.panelNombre()->ChkPrede()->isChecked());
    QCOMPARE(estado_.agenda.predeterminado, QStringLiteral("Pedro"));
    // Key events need a shown, exposed window with the box focused.
    otra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&otra));
    otra.panelNombre()->ChkPrede()->setFocus();
    QTest::keyClick(otra.panelNombre()->ChkPrede(), Qt::Key_Space);
    QCOMPARE(estado_.agenda.predeterminado, kNinguno);
}

// Drives the box the way a click does: the state changes first, then the mouse-up handler runs.
void TestFrmDatos::desmarcarPredeterminado() {
    estado_.agenda.filaSeleccionada = 1;
    FrmDatos ventana(estado_, servicios_, ModoEditor::Modificar);
    QCheckBox* prede = ventana.panelNombre()->ChkPrede();
    QVERIFY(prede->isChecked());

    // Unticking with another name typed changes nothing.
    ventana.panelNombre()->TxtDatos(0)->setText("Pedro Luis");
    // setChecked alone does not imitate a click, so the handler is called by hand after it.
    prede->setChecked(false);
    ventana.ChkPrede_MouseUp();
    // The typed name no longer matches the default, so unticking leaves the default as it was.
    QCOMPARE(estado_.agenda.predeterminado, QStringLiteral("Pedro"));

    ventana.panelNombre()->TxtDatos(0)->setText("Pedro");
    prede->setChecked(true);
    // Ticking with the default's own name keeps it as the default.
    ventana.ChkPrede_MouseUp();
    QCOMPARE(estado_.agenda.predeterminado, QStringLiteral("Pedro"));
    prede->setChecked(false);
    ventana.ChkPrede_MouseUp();
    // Unticking with the matching name clears the default to kNinguno.
    QCOMPARE(estado_.agenda.predeterminado, kNinguno);
    // A copy of the rows, to show below that closing stored nothing in them.
    const std::vector<Contacto> filas = estado_.agenda.filas;
    ventana.done(QDialog::Rejected); // closed without pressing the button
    QCOMPARE(estado_.agenda.predeterminado, kNinguno);
    // The main window saves what changed, and the rows keep their places: nothing was stored.
    QVERIFY(estado_.agenda.agendaCambiada);
    QCOMPARE(estado_.agenda.filas, filas);
}

void TestFrmDatos::nombreDeVeintiseis() {
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    QLineEdit* nombre = ventana.panelNombre()->TxtDatos(0);
    // Thirty characters, starting with an accented letter, so the limit counts characters rather
    // than bytes.
    const QString treinta = QStringLiteral("Ábcdefghijklmnopqrstuvwxyz1234");
    // Typing stops after the 26th character.
    QTest::keyClicks(nombre, treinta);
    QCOMPARE(nombre->text(), treinta.left(26));
    // Deleting still works at the limit: 26 characters minus one leaves 25.
    QTest::keyClick(nombre, Qt::Key_Backspace);
    QCOMPARE(nombre->text(), treinta.left(25));

    nombre->clear();
    QGuiApplication::clipboard()->setText(treinta);
    // Some platforms give the tests no working clipboard, so pasting is checked only when the text
    // really got there.
    if (QGuiApplication::clipboard()->text() == treinta) {
        nombre->paste();
        QCOMPARE(nombre->text(), treinta.left(26));
    }
    nombre->clear();
    nombre->insert(treinta); // what a paste or a drop hands the box
    QCOMPARE(nombre->text(), treinta.left(26));

    QLineEdit* email = ventana.panelNombre()->TxtDatos(1);
    // The email box has no such limit: 80 characters plus the 10 of the domain keep all 90.
    email->setText(QString(80, QLatin1Char('x')) + "@correo.es");
    QCOMPARE(email->text().size(), 90);
}

// An imported name longer than the typing limit opens whole, and "Modificar" without a change
// stores the contact as it was.
void TestFrmDatos::nombreLargoSinTocar() {
    const QString largo = QStringLiteral("Mr. John Richter, James Doe Sr. Ibáñez");
    // 38 characters, above the 26 that typing allows.
    QCOMPARE(largo.size(), 38);
    estado_.agenda.filas[1].nombre = largo;
    // Making the long name the default ticks the box, so the later press must keep it as the
    // default.
    estado_.agenda.predeterminado = largo;
    const Contacto antes = estado_.agenda.fila(1);
    estado_.agenda.filaSeleccionada = 1;
    FrmDatos ventana(estado_, servicios_, ModoEditor::Modificar);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QLineEdit* caja = ventana.panelNombre()->TxtDatos(0);
    QCOMPARE(caja->text(), largo);
    QVERIFY(ventana.panelNombre()->predeterminado());

    // On screen: the end of the box's text is the end of the stored name, not of its first 26
    // characters.
    caja->setFocus();
    // Pixel grabs after End show which end of the text is visible; the 26-character version
    // scrolls differently, so the images must differ.
    QTest::keyClick(caja, Qt::Key_End);
    const QImage entero = caja->grab().toImage();
    // Replaces the box's text the way the window fills it, here with only the first 26 characters.
    ventana.panelNombre()->MostrarNombre(largo.left(26));
    QTest::keyClick(caja, Qt::Key_End);
    QVERIFY(caja->grab().toImage() != entero);
    ventana.panelNombre()->MostrarNombre(largo);
    QTest::keyClick(caja, Qt::Key_End);
    QCOMPARE(caja->grab().toImage(), entero);

    // Refused as a repeated name, the box gets the stored name back whole.
    caja->setText(QStringLiteral("ZOE"));
    // "ZOE" clashes with row 4 although the case differs, so the press is refused with one
    // message.
    ventana.CmdBoton_Click();
    QCOMPARE(servicios_.mensajes.size(), 1);
    QCOMPARE(servicios_.mensajes[0].titulo, QStringLiteral("No se puede modificar"));
    QCOMPARE(caja->text(), largo);

    // Pressed again with the long name restored: no new message, the dialog is accepted, and the
    // row, the default and the last-edited name all keep the full 38 characters.
    ventana.CmdBoton_Click();
    QCOMPARE(servicios_.mensajes.size(), 1);
    QCOMPARE(ventana.result(), int(QDialog::Accepted));
    QCOMPARE(estado_.agenda.fila(1), antes);
    QCOMPARE(estado_.agenda.predeterminado, largo);
    QCOMPARE(estado_.agenda.ultimoEditado, largo);
}

// Typing, pasting and dropping stop at 26 characters; a longer stored name may shrink, never grow.
void TestFrmDatos::nombreLargoSoloSeAcorta() {
    const QString largo = QStringLiteral("Ana María de los Ángeles Pérez Gómez y López"); // 44
    const QString veintiseis = QStringLiteral("Ábcdefghijklmnopqrstuvwxyz");
    // Exactly 26 characters, the typing limit.
    estado_.agenda.filas[1].nombre = veintiseis;
    estado_.agenda.filaSeleccionada = 1;
    FrmDatos ventana(estado_, servicios_, ModoEditor::Modificar);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QLineEdit* caja = ventana.panelNombre()->TxtDatos(0);
    caja->setFocus();
    QCOMPARE(caja->text(), veintiseis);
    QTest::keyClick(caja, Qt::Key_Home);
    QTest::keyClick(caja, Qt::Key_X);
    QTest::keyClick(caja, Qt::Key_End);
    QTest::keyClick(caja, Qt::Key_X);
    // At the limit, an X typed at the start or at the end is refused.
    QCOMPARE(caja->text(), veintiseis);

    // 44 characters, loaded past the limit.
    ventana.panelNombre()->MostrarNombre(largo);
    QCOMPARE(caja->text().size(), 44);
    QTest::keyClick(caja, Qt::Key_End);
    QTest::keyClick(caja, Qt::Key_X);
    // Over the limit, typing adds nothing.
    QCOMPARE(caja->text(), largo);
    QTest::keyClick(caja, Qt::Key_Backspace);
    // Deleting is allowed, leaving 43 characters.
    QCOMPARE(caja->text(), largo.chopped(1));
    // Shortened, it cannot grow back.
    QTest::keyClick(caja, Qt::Key_Z);
    QCOMPARE(caja->text(), largo.chopped(1));
    // Five characters replaced by eight: the first five go in.
    caja->setSelection(0, 5);
    // The box holds 43 characters; replacing 5 with 8 would make 46, so only five go in and the
    // length stays 43.
    caja->insert(QStringLiteral("Maria-Jo"));
    QCOMPARE(caja->text(), QStringLiteral("Maria") + largo.mid(5).chopped(1));
    // The cursor ends after the five characters inserted.
    QCOMPARE(caja->cursorPosition(), 5);
    // Shortened below the limit, typing again stops at 26.
    caja->selectAll();
    // Typing over the full selection replaces the text, leaving 4 characters.
    QTest::keyClicks(caja, QStringLiteral("Luis"));
    QCOMPARE(caja->text(), QStringLiteral("Luis"));
    QTest::keyClicks(caja, QStringLiteral(" Alberto Fernandez de la Pena"));
    // Of the 29 characters typed, only 22 fit: 4 + 22 = 26, ending after "de ".
    QCOMPARE(caja->text(), QStringLiteral("Luis Alberto Fernandez de "));
    ventana.hide();
}

void TestFrmDatos::seleccionarAlEntrar() {
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QLineEdit* email = ventana.panelNombre()->TxtDatos(1);
    QLineEdit* nombre = ventana.panelNombre()->TxtDatos(0);
    nombre->setText("Luis Gómez");
    // Entering the email box by Tab selects its whole text, kNinguno, so typing replaces it.
    email->setFocus(Qt::TabFocusReason);
    QCOMPARE(email->selectedText(), kNinguno);
    // The first click into the name box from another box selects all of it.
    QTest::mouseClick(nombre, Qt::LeftButton, {}, QPoint(5, nombre->height() / 2));
    QCOMPARE(nombre->selectedText(), QStringLiteral("Luis Gómez"));
    QTest::mouseClick(nombre, Qt::LeftButton, {}, QPoint(5, nombre->height() / 2));
    QVERIFY(!nombre->hasSelectedText()); // a second click places the cursor as usual
    // A double click selects the whole text, both words, not only the word under the cursor.
    QTest::mouseDClick(nombre, Qt::LeftButton, {}, QPoint(5, nombre->height() / 2));
    QCOMPARE(nombre->selectedText(), QStringLiteral("Luis Gómez"));
    ventana.hide();
}

void TestFrmDatos::anhadirYReiniciar() {
    // Add mode ignores the selected row, so a nonzero value here shows that the result does not
    // depend on it.
    estado_.agenda.filaSeleccionada = 3;
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    PanelNombre* caja = ventana.panelNombre();
    caja->TxtDatos(0)->setText("Luis");
    caja->TxtDatos(1)->setText("luis@correo.es");
    caja->ChkPrede()->setChecked(true);
    // The birth date is required for saving; 9 July 2001 is in the past.
    ElegirFecha(ventana.panelNacimiento(), 9, 7, 2001);
    ventana.panelOnomastica()->CmbMes()->setCurrentIndex(6);
    // July is index 6 and day button 6 is the 7th, stored padded as "07 - Julio".
    ventana.panelOnomastica()->OptDia_Click(6);

    ventana.CmdBoton_Click();

    QVERIFY(servicios_.mensajes.isEmpty());
    // The new contact is appended as row 5 rather than sorted in, with its birth date stored
    // day-first and zero-padded.
    QCOMPARE(estado_.agenda.total(), 5);
    QCOMPARE(estado_.agenda.fila(5), (Contacto{"Luis", "09/07/2001", "07 - Julio", "luis@correo.es"}));
    // The ticked box makes the new contact the default person.
    QCOMPARE(estado_.agenda.predeterminado, QStringLiteral("Luis"));
    QCOMPARE(estado_.agenda.ultimoEditado, QStringLiteral("Luis"));
    QVERIFY(estado_.agenda.agendaCambiada);
    QCOMPARE(ventana.result(), 0); // still open for the next contact
    // Ready for the next contact.
    QCOMPARE(caja->nombre(), QString());
    QCOMPARE(caja->email(), kNinguno);
    QVERIFY(!caja->predeterminado());
    QCOMPARE(ventana.panelNacimiento()->CmbANac()->currentText(), QStringLiteral("1950"));
    QCOMPARE(ventana.panelNacimiento()->CmbMNac()->currentText(), QStringLiteral("Enero"));
    QCOMPARE(DiaMarcado(ventana.panelNacimiento()), 0);
    QCOMPARE(ventana.panelNacimiento()->LblFNac()->text(), QStringLiteral("Seleccione la fecha"));
    QCOMPARE(ventana.panelOnomastica()->CmbMes()->currentText(), QStringLiteral("Enero"));
    QCOMPARE(ventana.panelOnomastica()->LblDiaSel()->text(), QStringLiteral("Sin fecha"));

    // The reset really cleared the date: the next press asks for one.
    caja->TxtDatos(0)->setText("Marta");
    ventana.CmdBoton_Click();
    QCOMPARE(servicios_.mensajes.size(), 1);
    QCOMPARE(servicios_.mensajes[0].titulo, QStringLiteral("Imposible guardar..."));
    QCOMPARE(estado_.agenda.total(), 5);
}

void TestFrmDatos::repetidoAlModificarDevuelveElNombre() {
    estado_.agenda.filaSeleccionada = 1;
    FrmDatos ventana(estado_, servicios_, ModoEditor::Modificar);
    // Differs from row 4's "Zoe" only in case, and still counts as a repeat.
    ventana.panelNombre()->TxtDatos(0)->setText("ZOE");
    ventana.CmdBoton_Click();
    QCOMPARE(servicios_.mensajes.size(), 1);
    QCOMPARE(servicios_.mensajes[0].titulo, QStringLiteral("No se puede modificar"));
    // The box gets row 1's stored name back, and row 4 is untouched.
    QCOMPARE(ventana.panelNombre()->nombre(), QStringLiteral("Pedro"));
    QCOMPARE(estado_.agenda.fila(4).nombre, QStringLiteral("Zoe"));
    QCOMPARE(ventana.result(), 0);
}

void TestFrmDatos::modificarCierraSinOrdenar() {
    estado_.agenda.filaSeleccionada = 1;
    FrmDatos ventana(estado_, servicios_, ModoEditor::Modificar);
    ventana.panelNombre()->TxtDatos(0)->setText("Abel");
    // Clears the saint's day so the stored row shows "------" for it.
    ventana.panelOnomastica()->OptDia_Click(PanelOnomastica::kNinguna);
    ventana.CmdBoton_Click();

    QVERIFY(servicios_.mensajes.isEmpty());
    QCOMPARE(ventana.result(), int(QDialog::Accepted));
    // The renamed row stays at its place instead of being sorted.
    QCOMPARE(Nombres(estado_.agenda), QStringList({"Abel", "Ángel", "bea", "Zoe"}));
    // The fields not edited keep row 1's stored birth date and email.
    QCOMPARE(estado_.agenda.fila(1), (Contacto{"Abel", "05/03/1980", "------", "pedro@correo.es"}));
    QCOMPARE(estado_.agenda.predeterminado, QStringLiteral("Abel")); // the box stayed ticked
    QCOMPARE(estado_.agenda.ultimoEditado, QStringLiteral("Abel"));
    QVERIFY(estado_.agenda.agendaCambiada);

    // Renamed to the end of the alphabet, the row still keeps its place.
    estado_.agenda.agendaCambiada = false;
    // The selected row is still 1, so this window edits the same row.
    FrmDatos otra(estado_, servicios_, ModoEditor::Modificar);
    otra.panelNombre()->TxtDatos(0)->setText("Zulema");
    otra.CmdBoton_Click();
    QCOMPARE(Nombres(estado_.agenda), QStringList({"Zulema", "Ángel", "bea", "Zoe"}));
    QVERIFY(estado_.agenda.agendaCambiada);
}

void TestFrmDatos::eliminarDesdeLaLista() {
    // An INI with a total of 4, in Windows line endings, which the delete must update.
    carpeta_->escribir("OrlAge.INI", TextoWindows("[Datos]\nTotal=4\n"));
    FrmDatos ventana(estado_, servicios_, ModoEditor::Eliminar);
    QListView* lista = ventana.panelEliminar()->LstNombres();
    Seleccionar(lista, {"bea", "Pedro"});
    ventana.CmdBoton_Click();

    // The only message is the confirmation; no answer is queued, and the deletion goes ahead.
    QCOMPARE(servicios_.mensajes.size(), 1);
    // The text names each selected line in list order, joined with carriage returns, and uses the
    // plural form for two.
    QCOMPARE(
        servicios_.mensajes[0].texto,
        QStringLiteral("Se van a eliminar 2 nombres de la agenda:\r\rbea\rPedro\r\r¿Desea continuar con la operación?"));
    // The delete writes a backup file whose name carries the current date.
    QVERIFY(carpeta_->existe("agenda_12_12_2026.obk"));
    QCOMPARE(Nombres(estado_.agenda), QStringList({"Ángel", "Zoe"}));
    // Row 1 was the default person, so deleting it clears the default to kNinguno.
    QCOMPARE(estado_.agenda.predeterminado, kNinguno);
    QCOMPARE(ventana.panelEliminar()->nombres(), QStringList({"Ángel", "Zoe"}));
    QVERIFY(ventana.panelEliminar()->seleccionados().isEmpty());
    // The INI's total now counts the two rows left.
    QCOMPARE(LeerPerfil("Datos", "Total", "", estado_.rutas.agenda, kBufferOrlenta), QStringLiteral("2"));
    QCOMPARE(ventana.result(), 0); // stays open for more

    // Everything gone: a press on the empty list is refused.
    Seleccionar(lista, {"Ángel", "Zoe"});
    // Deleting the last two lines empties the list and the table.
    ventana.CmdBoton_Click();
    QVERIFY(ventana.panelEliminar()->nombres().isEmpty());
    // A press on the empty list raises a "No se puede eliminar" message.
    ventana.CmdBoton_Click();
    QCOMPARE(servicios_.mensajes.last().titulo, QStringLiteral("No se puede eliminar"));
    QCOMPARE(estado_.agenda.total(), 0);
}

void TestFrmDatos::tecleoMueveSinMarcar_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("actual");
    // One letter finds a name regardless of case.
    QTest::newRow("una letra") << "z" << "Zoe";
    // Several letters typed quickly search by the name's beginning.
    QTest::newRow("el principio de un nombre") << "pe" << "Pedro";
    QTest::newRow("con acento") << "Á" << "Ángel";
}

// Typing in the delete list goes to a name; only a click or Space marks it for deletion.
void TestFrmDatos::tecleoMueveSinMarcar() {
    QFETCH(QString, tecleado);
    QFETCH(QString, actual);
    FrmDatos ventana(estado_, servicios_, ModoEditor::Eliminar);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QListView* lista = ventana.panelEliminar()->LstNombres();
    lista->setFocus();

    // Typing only moves the current line; nothing is selected for deletion.
    QTest::keyClicks(lista, tecleado);
    QCOMPARE(lista->currentIndex().data().toString(), actual);
    QVERIFY(ventana.panelEliminar()->seleccionados().isEmpty());
    // Space marks the current line.
    QTest::keyClick(lista, Qt::Key_Space);
    QCOMPARE(ventana.panelEliminar()->seleccionados(), QStringList{actual});
    // Moving on keeps the marks as they are.
    QTest::keyClick(lista, Qt::Key_Home);
    QCOMPARE(lista->currentIndex().data().toString(), QStringLiteral("Ángel"));
    QCOMPARE(ventana.panelEliminar()->seleccionados(), QStringList{actual});

    // The press asks about that name alone.
    servicios_.respuestas << RespuestaMensaje::No;
    ventana.CmdBoton_Click();
    // One marked line gives the singular message, naming just that line.
    QVERIFY(servicios_.mensajes[0].texto.startsWith("Se va a eliminar 1 nombre de la agenda:\r\r" + actual + "\r\r"));
    // The question offers No as its default answer.
    QCOMPARE(servicios_.mensajes[0].predeterminada, RespuestaMensaje::No);
}

// Another program (an import) wrote the agenda after Orlenta read it: the delete goes into the
// newer file, and the list shows that file's names, the imported one too, each line still
// standing for its own row.
void TestFrmDatos::eliminarTrasOtroEscritor() {
    // Writes the rows to the agenda file, then loads them back, so the state records the file as
    // it was read.
    QVERIFY(ReescribirAgenda(estado_.agenda, estado_.rutas.agenda, kBufferOrlenta).ok);
    QVERIFY(CargarAgendaCompartida(estado_.agenda, estado_.rutas.agenda, kBufferOrlenta));
    EstadoAgenda importada = estado_.agenda;
    importada.filas.push_back(ContactoDePrueba(QStringLiteral("Luis")));
    // Rewrites the file with an extra row, behind the state's back.
    QVERIFY(ReescribirAgenda(importada, estado_.rutas.agenda, kBufferOrlenta).ok);

    FrmDatos ventana(estado_, servicios_, ModoEditor::Eliminar);
    // Before any press, the list still shows the state's four names.
    QCOMPARE(ventana.panelEliminar()->nombres(), QStringList({"Ángel", "bea", "Pedro", "Zoe"}));
    Seleccionar(ventana.panelEliminar()->LstNombres(), {"bea"});
    // The press works on the newer file: the extra row survives and only the selected line's row
    // goes.
    ventana.CmdBoton_Click();

    QCOMPARE(ventana.panelEliminar()->nombres(), QStringList({"Ángel", "Luis", "Pedro", "Zoe"}));
    QStringList enArchivo;
    const LecturaAgenda leida = LeerArchivoAgenda(estado_.rutas.agenda, kBufferOrlenta);
    // Row 0 is the empty placeholder, so the names start at row 1.
    for (std::size_t i = 1; i < leida.filas.size(); ++i) enArchivo << leida.filas[i].nombre;
    QCOMPARE(enArchivo, QStringList({"Ángel", "Luis", "Pedro", "Zoe"}));
    // A line picked now deletes the row it shows.
    Seleccionar(ventana.panelEliminar()->LstNombres(), {"Luis"});
    ventana.CmdBoton_Click();
    // The line picked after the reload deletes the row it shows.
    QCOMPARE(Nombres(estado_.agenda), QStringList({"Ángel", "Pedro", "Zoe"}));
    QCOMPARE(ventana.panelEliminar()->nombres(), QStringList({"Ángel", "Pedro", "Zoe"}));
}

// A file edited by hand may hold one name twice: each line of the list is its own row.
void TestFrmDatos::eliminarUnaLineaDeDosIguales() {
    // Three rows share one name and differ by birth date, so the dates show which row each delete
    // removed.
    estado_.agenda.filas = {Contacto{}, Contacto{"Ana", "01/01/1990", kSinOnomastica, kNinguno},
                            Contacto{"Bea", "02/02/1990", kSinOnomastica, kNinguno},
                            Contacto{"Ana", "03/03/1990", kSinOnomastica, kNinguno},
                            Contacto{"Ana", "04/04/1990", kSinOnomastica, kNinguno}};
    FrmDatos ventana(estado_, servicios_, ModoEditor::Eliminar);
    QListView* lista = ventana.panelEliminar()->LstNombres();
    // Sorted, the three equal names come first; each line keeps its own row.
    QCOMPARE(ventana.panelEliminar()->nombres(), QStringList({"Ana", "Ana", "Ana", "Bea"}));
    // The second "Ana" line stands for row 3, the third for row 4.
    lista->selectionModel()->select(lista->model()->index(1, 0), QItemSelectionModel::Select);
    ventana.CmdBoton_Click();
    QVERIFY(servicios_.mensajes[0].texto.startsWith(QStringLiteral("Se va a eliminar 1 nombre de la agenda:\r\rAna\r\r")));
    // Rows 1, 2 and 4 remain, in their table order.
    QCOMPARE(Nombres(estado_.agenda), QStringList({"Ana", "Bea", "Ana"}));
    // Row 1 keeps the first date and the new row 3 holds the date of the old row 4.
    QCOMPARE(estado_.agenda.fila(1).fechaNac, QStringLiteral("01/01/1990"));
    QCOMPARE(estado_.agenda.fila(3).fechaNac, QStringLiteral("04/04/1990"));
    QCOMPARE(ventana.panelEliminar()->nombres(), QStringList({"Ana", "Ana", "Bea"}));

    // The lines left point to the rows as the table closed up: the last "Ana" is now row 3.
    lista->selectionModel()->select(lista->model()->index(1, 0), QItemSelectionModel::Select);
    ventana.CmdBoton_Click();
    QCOMPARE(Nombres(estado_.agenda), QStringList({"Ana", "Bea"}));
    QCOMPARE(estado_.agenda.fila(1).fechaNac, QStringLiteral("01/01/1990"));
    QCOMPARE(ventana.panelEliminar()->nombres(), QStringList({"Ana", "Bea"}));
    const LecturaAgenda leida = LeerArchivoAgenda(estado_.rutas.agenda, kBufferOrlenta);
    // The file on disk matches the rows in memory, placeholder row 0 included.
    QCOMPARE(leida.filas, estado_.agenda.filas);
}

void TestFrmDatos::eliminarCanceladoConservaLaSeleccion() {
    FrmDatos ventana(estado_, servicios_, ModoEditor::Eliminar);
    Seleccionar(ventana.panelEliminar()->LstNombres(), {"Zoe"});
    // The answer No cancels the delete.
    servicios_.respuestas << RespuestaMensaje::No;
    ventana.CmdBoton_Click();
    // After the No, the window raises a second message beyond the confirmation.
    QCOMPARE(servicios_.mensajes.size(), 2);
    QCOMPARE(ventana.panelEliminar()->seleccionados(), QStringList({"Zoe"}));
    QCOMPARE(estado_.agenda.total(), 4);
    // Nothing changed, so no INI file is written.
    QVERIFY(!carpeta_->existe("OrlAge.INI"));
}

void TestFrmDatos::cerrarOrdena() {
    {
        FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
        ventana.done(QDialog::Rejected);
        // Closing without adding anything leaves the rows in their loaded order.
        QCOMPARE(Nombres(estado_.agenda), QStringList({"Pedro", "Ángel", "bea", "Zoe"}));
    }
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    // A lowercase name with a birth date, which the press accepts and appends.
    ventana.panelNombre()->TxtDatos(0)->setText("carmen");
    ElegirFecha(ventana.panelNacimiento(), 1, 1, 1990);
    ventana.CmdBoton_Click();
    ventana.reject(); // the close box, or Esc
    // Closing after an addition sorts the rows, ignoring case and accents, so the lowercase name
    // lands between "bea" and "Pedro".
    QCOMPARE(Nombres(estado_.agenda), QStringList({"Ángel", "bea", "carmen", "Pedro", "Zoe"}));
    QVERIFY(estado_.agenda.agendaCambiada);
}

// Creates the application object and runs every private slot, calling init before each test and
// filling data-driven tests from their _data slots.
QTEST_MAIN(TestFrmDatos)
#include "test_frm_datos.moc"
