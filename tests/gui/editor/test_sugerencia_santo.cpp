/*
 * Drives the contact editor FrmDatos against a small saint table written into a test folder, and
 * checks its CmdSugerir button. The button's enabled state and text follow the first name field,
 * while the saint's-day value changes only when the button is clicked. init rebuilds the folder,
 * the state and the fake services before every slot, so each slot starts from the same three-row
 * agenda. Each slot builds its own FrmDatos on estado_ and servicios_, works its panels, and reads
 * the outcome back from the panels, estado_.agenda or servicios_.mensajes.
 */
#include "CarpetaPrueba.h"
#include "Entorno.h"
#include "ServiciosFalsos.h"
#include "editor/FrmDatos.h"
#include "editor/PanelFechaNacimiento.h"
#include "editor/PanelNombre.h"
#include "editor/PanelOnomastica.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The saint's-day suggestion of the contact editor: offered from the name, filled in only on a
// click, in add and in modify mode.
class TestSugerenciaSanto : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls this before every test function. The folder and its table are written first,
    // and only then is EstadoDePrueba built from that folder.
    void init();
    void sugerenciaPorNombre_data();
    void sugerenciaPorNombre();
    void soloConElClic();
    void anhadirConLaSugerencia();
    void modificarConLaSugerencia();
    void sinTabla();

  private:
    // Held by pointer so that init can replace it with a new folder for each test function.
    std::unique_ptr<CarpetaPrueba> carpeta_;
    EstadoOrlenta estado_;
    ServiciosFalsos servicios_;
};

void TestSugerenciaSanto::init() {
    carpeta_ = std::make_unique<CarpetaPrueba>();
    // José and Jose are both listed on the same day, along with the compound María José. The rows
    // of sugerenciaPorNombre rely on this: "MARÍA JOSÉ" matches the compound (19 - Marzo), while
    // "María Luisa" falls back to María (15 - Agosto).
    carpeta_->escribir(kArchivoSantoral, QString::fromUtf8("# prueba\n"
                                                           "José;19;03\nJose;19;03\n"
                                                           "María;15;08\nMaría José;19;03\n"
                                                           "Lucía;13;12\n")
                                             .toUtf8());
    estado_ = EstadoDePrueba(*carpeta_);
    servicios_ = ServiciosFalsos();
    // Row 0 is an empty contact. Row 1 has no saint's day and row 2 already has one (05 - Agosto);
    // modificarConLaSugerencia selects these two rows. A contact added by anhadirConLaSugerencia
    // therefore lands at row 3.
    estado_.agenda.filas = {
        Contacto{}, Contacto{QString::fromUtf8("María José Ruiz"), "05/03/1980", kSinOnomastica, kNinguno},
        Contacto{"Lucia", "29/02/2000", "05 - Agosto", kNinguno}};
}

void TestSugerenciaSanto::sugerenciaPorNombre_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("boton"); // empty: nothing suggested
    // Each row pairs the text typed as the name with the expected button text, compared with its
    // '&' mnemonic markers removed.
    QTest::newRow("José") << QString::fromUtf8("José Pérez")
                          << QString::fromUtf8("Sugerir: 19 - Marzo (José)");
    QTest::newRow("sin tilde, minúsculas") << "jose" << QString::fromUtf8("Sugerir: 19 - Marzo (José)");
    QTest::newRow("compuesto listado")
        << QString::fromUtf8("MARÍA JOSÉ") << QString::fromUtf8("Sugerir: 19 - Marzo (María José)");
    QTest::newRow("compuesto no listado")
        << QString::fromUtf8("María Luisa") << QString::fromUtf8("Sugerir: 15 - Agosto (María)");
    QTest::newRow("desconocido") << "Xiomara" << QString();
    QTest::newRow("vacío") << "" << QString();
}

void TestSugerenciaSanto::sugerenciaPorNombre() {
    QFETCH(QString, nombre);
    QFETCH(QString, boton);
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    QPushButton* sugerir = ventana.panelOnomastica()->CmdSugerir();
    // Setting another text first makes the second setText a real change in every row, the empty
    // one included.
    ventana.panelNombre()->TxtDatos(0)->setText(QStringLiteral("algo"));
    ventana.panelNombre()->TxtDatos(0)->setText(nombre);
    QCOMPARE(sugerir->isEnabled(), !boton.isEmpty());
    if (!boton.isEmpty()) QCOMPARE(sugerir->text().remove(QLatin1Char('&')), boton);
    // The accessible name must be set in every row, whether the button ends enabled or disabled.
    QVERIFY(!sugerir->accessibleName().isEmpty());
}

void TestSugerenciaSanto::soloConElClic() {
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    PanelOnomastica* santo = ventana.panelOnomastica();
    ventana.panelNombre()->TxtDatos(0)->setText(QString::fromUtf8("Lucía"));
    // Offered, not filled in.
    QCOMPARE(santo->texto(), kSinOnomastica);
    QCOMPARE(santo->LblDiaSel()->text(), QStringLiteral("Sin fecha"));

    // This clicks through the widget itself. The direct CmdSugerir_Click call further down
    // bypasses the button's enabled state.
    QTest::mouseClick(santo->CmdSugerir(), Qt::LeftButton);
    QCOMPARE(santo->texto(), QStringLiteral("13 - Diciembre"));
    QCOMPARE(santo->CmbMes()->currentText(), QStringLiteral("Diciembre"));
    // The day options are indexed from zero: day 13 is OptDia(12).
    QVERIFY(santo->OptDia(12)->isChecked());
    QCOMPARE(santo->LblDiaSel()->text(), QStringLiteral("13 de Diciembre"));

    // An unknown name afterwards takes the offer away but leaves the chosen day alone.
    ventana.panelNombre()->TxtDatos(0)->setText(QStringLiteral("Xiomara"));
    QVERIFY(!santo->CmdSugerir()->isEnabled());
    // The handler is called directly on the disabled button, so this checks that the handler
    // itself leaves the day alone when nothing is offered.
    santo->CmdSugerir_Click();
    QCOMPARE(santo->texto(), QStringLiteral("13 - Diciembre"));
}

void TestSugerenciaSanto::anhadirConLaSugerencia() {
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    // "Jose Luis" is not in the table as a compound, so the offer comes from the unaccented Jose
    // entry: 19 - Marzo.
    ventana.panelNombre()->TxtDatos(0)->setText(QStringLiteral("Jose Luis"));
    ventana.panelNacimiento()->CmbANac()->setCurrentText(QStringLiteral("1975"));
    // Month index 10 is November, and day option 6 is the 7th, which gives "07/11/1975" in the
    // saved row.
    ventana.panelNacimiento()->CmbMNac()->setCurrentIndex(10);
    ventana.panelNacimiento()->OptDnac_MouseUp(6);
    ventana.panelOnomastica()->CmdSugerir_Click();
    // In add mode this saves a new contact; no message may be shown to the user.
    ventana.CmdBoton_Click();
    QVERIFY(servicios_.mensajes.isEmpty());
    QCOMPARE(estado_.agenda.fila(3), (Contacto{"Jose Luis", "07/11/1975", "19 - Marzo", kNinguno}));
    // The fields are reset for the next contact, and so is the offer.
    QVERIFY(!ventana.panelOnomastica()->CmdSugerir()->isEnabled());
}

void TestSugerenciaSanto::modificarConLaSugerencia() {
    // Row 1 is María José Ruiz, saved without a saint's day.
    estado_.agenda.filaSeleccionada = 1;
    {
        // The inner block ends this window's life before the agenda row is checked.
        FrmDatos ventana(estado_, servicios_, ModoEditor::Modificar);
        QCOMPARE(ventana.panelOnomastica()->CmdSugerir()->text().remove(QLatin1Char('&')),
                 QString::fromUtf8("Sugerir: 19 - Marzo (María José)"));
        // Opening an existing contact offers the day but does not fill it in.
        QCOMPARE(ventana.panelOnomastica()->texto(), kSinOnomastica);
        ventana.panelOnomastica()->CmdSugerir_Click();
        ventana.CmdBoton_Click();
    }
    QCOMPARE(estado_.agenda.fila(1).onomastica, QStringLiteral("19 - Marzo"));

    // A contact whose saint's day is already set keeps it unless the user asks.
    estado_.agenda.filaSeleccionada = 2;
    // Row 2 is "Lucia", without an accent. It matches Lucía (13 - Diciembre), yet the stored 05 -
    // Agosto stays in the field.
    FrmDatos ventana(estado_, servicios_, ModoEditor::Modificar);
    QCOMPARE(ventana.panelOnomastica()->CmdSugerir()->text().remove(QLatin1Char('&')),
             QString::fromUtf8("Sugerir: 13 - Diciembre (Lucía)"));
    QCOMPARE(ventana.panelOnomastica()->texto(), QStringLiteral("05 - Agosto"));
}

void TestSugerenciaSanto::sinTabla() {
    // QFile::remove returns false if the file is absent, so this also confirms that init wrote the
    // table.
    QVERIFY(QFile::remove(carpeta_->ruta(kArchivoSantoral)));
    FrmDatos ventana(estado_, servicios_, ModoEditor::Anhadir);
    ventana.panelNombre()->TxtDatos(0)->setText(QString::fromUtf8("José"));
    // With no table, even a listed name such as José gets no offer.
    QVERIFY(!ventana.panelOnomastica()->CmdSugerir()->isEnabled());
}

// QTEST_MAIN creates the application object that the widgets of FrmDatos need.
QTEST_MAIN(TestSugerenciaSanto)
#include "test_sugerencia_santo.moc"
