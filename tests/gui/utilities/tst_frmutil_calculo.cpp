// The date calculator panel: contact, days box, calculation, date picker and its result.
#include "Entorno.h"
#include "utilities/CajaDias.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelCalculo.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <memory>

// The panel behaves as if today were 12/12/2026: hoyEnElCalendario accepts day 12 of the default
// month as a distance of zero. Every test rebuilds the environment in init, so the picker and
// today's date start the same way each time.
class TstFrmUtilCalculo : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    std::unique_ptr<FrmUtil> w;
    PanelCalculo* p = nullptr;

    // Row 0 of the contact list is the "Seleccione un nombre..." prompt, so rows 1 to 3 follow the
    // agenda order given in init: 1 Luis Sanz, 2 Ana López, 3 Roto. The click handler is called
    // right after the index changes, as a user's choice would do.
    void elegir(int fila) {
        p->CmbPActiva->setCurrentIndex(fila);
        p->CmbPActiva_Click();
    }
    // The text is set first and Calcular pressed second. Setting the text alone sends the label
    // back to "En espera para calcular...", as cambiarLaCajaVuelveAEspera checks.
    void calcular(const QString& dias) {
        p->TxtNDias->setText(dias);
        p->CmdCalcular_Click();
    }
    // The year is found by its text because the list starts at the current year. Months are chosen
    // by index, with January at 0, hence mes - 1. Each change runs its handler, which resizes the
    // day grid (febrero) and clears the chosen day (cambiarElMesBorraElDia).
    void picker(int anho, int mes) {
        p->CmbAnno->setCurrentIndex(p->CmbAnno->findText(QString::number(anho)));
        p->CmbAnno_Click();
        p->CmbMes->setCurrentIndex(mes - 1);
        p->CmbMes_Click();
    }
    // Day d is button d - 1. click() goes through the button's own signal, while the combo helpers
    // call the handlers directly.
    void dia(int d) { p->OptDia[d - 1]->click(); }
    // The length of the shown month is read as the number of the 31 day buttons that are not
    // hidden.
    int diasVisibles() const {
        int n = 0;
        for (QAbstractButton* b : p->OptDia)
            n += b->isHidden() ? 0 : 1;
        return n;
    }
    // Counts the checked day buttons; zero means no day is chosen.
    int diasMarcados() const {
        int n = 0;
        for (QAbstractButton* b : p->OptDia)
            n += b->isChecked() ? 1 : 0;
        return n;
    }
    // Each entry in the fake's "mensaje" log is the message's fields joined by '|'. The trailing
    // numeric fields are compared verbatim.
    QStringList mensajes() const { return e->servicios.llamadas(QStringLiteral("mensaje")); }

  private slots:
    // The third contact carries the unreadable date "99/99/1980", which fechaIlegibleNoCalcula
    // uses. The form is activated before any test touches the panel.
    void init() {
        e = std::make_unique<Entorno>();
        e->agenda({{"Luis Sanz", "01/02/1970"}, {"Ana L\u00f3pez", "05/03/1980"}, {"Roto", "99/99/1980"}});
        w = std::make_unique<FrmUtil>(e->estado, e->servicios, Herramienta::Calcular);
        w->Form_Activate();
        p = w->PicCalculo;
    }
    // The form is reset before the environment whose estado and servicios it was given.
    void cleanup() {
        w.reset();
        e.reset();
    }

    // The 51 years are 2026 plus 50 more. CmbMes opens on December, the month of today's date, and
    // stores each month's number as item data, so index 8 holds 9. FraRdo stays hidden, with the
    // same geometry as FraFecha, until a day is accepted.
    void alCargar() {
        QCOMPARE(p->CmbPActiva->count(), 4);
        QCOMPARE(p->CmbPActiva->currentText(), QStringLiteral("Seleccione un nombre..."));
        QCOMPARE(p->CmbPActiva->itemText(2), QStringLiteral("Ana L\u00f3pez"));
        QVERIFY(p->TxtNDias->text().isEmpty());
        QCOMPARE(p->LblFDV->text(), QStringLiteral("En espera para calcular..."));
        QCOMPARE(p->CmbAnno->count(), 51);
        QCOMPARE(p->CmbAnno->itemText(0), QStringLiteral("2026"));
        QCOMPARE(p->CmbAnno->itemText(50), QStringLiteral("2076"));
        QCOMPARE(p->CmbMes->currentText(), QStringLiteral("Diciembre"));
        QCOMPARE(p->CmbMes->itemData(8).toInt(), 9);
        QCOMPARE(p->LblPlen->text(), QStringLiteral("Seleccione la fecha"));
        QCOMPARE(diasVisibles(), 31);
        QCOMPARE(diasMarcados(), 0);
        QVERIFY(p->FraRdo->isHidden());
        QCOMPARE(p->FraRdo->geometry(), p->FraFecha->geometry());
        QCOMPARE(p->OptDia[30]->text(), QStringLiteral("31"));
    }

    // Ana López, born 05/03/1980, has lived 17083 days by 12/12/2026: 16801 days to 05/03/2026 (46
    // years with 11 leap days) plus 282 days to 12 December. Choosing her fills in that count, so
    // calculating without typing lands on today.
    void diasVividosYVueltaAHoy() {
        elegir(2);
        QCOMPARE(p->TxtNDias->text(), QStringLiteral("17083"));
        p->CmdCalcular_Click();
        QCOMPARE(p->LblFDV->text(), QStringLiteral("s\u00e1bado,\n 12 de diciembre de 2026"));
        QVERIFY(mensajes().isEmpty());
    }

    // Days are counted from the birth date of row 2, 05/03/1980. A count of 0 gives the birth day
    // itself, and 20000 is 17083 + 2917, that is, 2917 days after 12/12/2026. The label shows the
    // weekday, a comma, a newline and a space, then the long date.
    void calculos_data() {
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("fecha");
        QTest::newRow("20000") << QStringLiteral("20000")
                               << QStringLiteral("jueves,\n 7 de diciembre de 2034");
        QTest::newRow("0 es el nacimiento")
            << QStringLiteral("0") << QStringLiteral("mi\u00e9rcoles,\n 5 de marzo de 1980");
        QTest::newRow("99999") << QStringLiteral("99999")
                               << QStringLiteral("domingo,\n 18 de diciembre de 2253");
    }
    void calculos() {
        QFETCH(QString, dias);
        QFETCH(QString, fecha);
        elegir(2);
        calcular(dias);
        QCOMPARE(p->LblFDV->text(), fecha);
    }

    // Editing the box after a result, and picking another contact, both put the label back to
    // waiting. A shown date is therefore not left over from earlier inputs in either case.
    void cambiarLaCajaVuelveAEspera() {
        elegir(2);
        calcular(QStringLiteral("20000"));
        p->TxtNDias->setText(QStringLiteral("2000"));
        QCOMPARE(p->LblFDV->text(), QStringLiteral("En espera para calcular..."));
        calcular(QStringLiteral("20000"));
        elegir(1);
        QCOMPARE(p->LblFDV->text(), QStringLiteral("En espera para calcular..."));
    }

    // With sound on, each of the three warnings also logs a "wav" call. The order is: no contact
    // chosen, then a contact with an empty box, then the date button with nothing computed. The
    // label stays waiting throughout.
    void avisosAlCalcular() {
        e->estado.sonido = true;
        p->CmdCalcular_Click(); // no contact
        elegir(2);
        p->TxtNDias->clear();
        p->CmdCalcular_Click(); // no number
        p->CmdSelFecha_Click(); // nothing computed
        QCOMPARE(mensajes(),
                 (QStringList{
                     QStringLiteral("No se puede calcular.|Seleccione un nombre de la agenda.|64|0"),
                     QStringLiteral("No se puede calcular.|Introduzca un n\u00famero de d\u00edas.|64|0"),
                     QStringLiteral("Imposible seleccionar fecha.|Calcule primero una fecha...|64|0"),
                 }));
        QCOMPARE(e->servicios.llamadas(QStringLiteral("wav")).size(), 3);
        QCOMPARE(p->LblFDV->text(), QStringLiteral("En espera para calcular..."));
    }

    // Choosing the contact with the unreadable date leaves the box empty. A typed count then gives
    // one message and no date.
    void fechaIlegibleNoCalcula() {
        elegir(3); // "99/99/1980" in a hand-edited file
        QVERIFY(p->TxtNDias->text().isEmpty());
        calcular(QStringLiteral("100"));
        QCOMPARE(p->LblFDV->text(), QStringLiteral("En espera para calcular..."));
        QCOMPARE(mensajes().size(), 1);
    }

    // Letters, '-' and spaces are dropped, so "12a-3 45" leaves 12345. Five digits is the limit: a
    // sixth digit is refused, and so is a digit typed over a partial selection, while a digit over
    // the whole text replaces it. Ctrl+V adds nothing.
    void teclasDeLaCaja() {
        QTest::keyClicks(p->TxtNDias, QStringLiteral("12a-3 45"));
        QCOMPARE(p->TxtNDias->text(), QStringLiteral("12345"));
        QTest::keyClick(p->TxtNDias, Qt::Key_6); // a sixth digit
        QCOMPARE(p->TxtNDias->text(), QStringLiteral("12345"));
        p->TxtNDias->setSelection(1, 3); // part of it selected
        QTest::keyClick(p->TxtNDias, Qt::Key_7);
        QCOMPARE(p->TxtNDias->text(), QStringLiteral("12345"));
        p->TxtNDias->selectAll();
        QTest::keyClick(p->TxtNDias, Qt::Key_9);
        QCOMPARE(p->TxtNDias->text(), QStringLiteral("9"));
        QTest::keyClick(p->TxtNDias, Qt::Key_Backspace);
        QVERIFY(p->TxtNDias->text().isEmpty());
        QTest::keyClick(p->TxtNDias, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(p->TxtNDias->text().isEmpty());
    }

    // Return in the box runs the same calculation as the button: 20000 days from 05/03/1980 gives
    // 07/12/2034.
    void intro() {
        elegir(2);
        p->TxtNDias->setText(QStringLiteral("20000"));
        QTest::keyClick(p->TxtNDias, Qt::Key_Return);
        QCOMPARE(p->LblFDV->text(), QStringLiteral("jueves,\n 7 de diciembre de 2034"));
    }

    // After a digit, pressing Shift makes the box read-only, so the next digit is not added and
    // the text stays "1".
    void mayusculasDejanSoloLectura() {
        QTest::keyClick(p->TxtNDias, Qt::Key_1);
        QTest::keyClick(p->TxtNDias, Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(p->TxtNDias->isReadOnly());
        QTest::keyClick(p->TxtNDias, Qt::Key_2);
        QCOMPARE(p->TxtNDias->text(), QStringLiteral("1"));
    }

    void mayusculasConTecla() {
        // Shift+Insert also makes the box read-only, and nothing is inserted.
        QTest::keyClick(p->TxtNDias, Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(p->TxtNDias->isReadOnly());
        QVERIFY(p->TxtNDias->text().isEmpty());
    }

    // A right press on the box reaches the services as exactly one "portapapeles" call. The
    // release follows so that no button is left pressed.
    void botonDerechoVaciaPortapapeles() {
        QTest::mousePress(p->TxtNDias, Qt::RightButton);
        QCOMPARE(e->servicios.registro, QStringList{QStringLiteral("portapapeles")});
        QTest::mouseRelease(p->TxtNDias, Qt::RightButton);
    }

    // 2028 is a leap year, so February shows 29 buttons; 2027 shows 28. April and January then
    // check 30 and 31.
    void febrero_data() {
        QTest::addColumn<int>("anho");
        QTest::addColumn<int>("dias");
        QTest::newRow("2028") << 2028 << 29;
        QTest::newRow("2027") << 2027 << 28;
    }
    void febrero() {
        QFETCH(int, anho);
        QFETCH(int, dias);
        picker(anho, 2);
        QCOMPARE(diasVisibles(), dias);
        picker(anho, 4);
        QCOMPARE(diasVisibles(), 30);
        picker(anho, 1);
        QCOMPARE(diasVisibles(), 31);
    }

    // With the picker on its default December 2026, day 12 is today. It is accepted with a
    // distance of "00.000", and the same long date appears in both result labels and in LblPlen.
    void hoyEnElCalendario() {
        dia(12);
        QVERIFY(!p->FraRdo->isHidden());
        QCOMPARE(p->LblRdo[5]->text(), QStringLiteral("00.000"));
        QCOMPARE(p->LblRdo[1]->text(), QStringLiteral("s\u00e1bado, 12 de diciembre de 2026"));
        QCOMPARE(p->LblRdo[3]->text(), QStringLiteral("s\u00e1bado, 12 de diciembre de 2026"));
        QCOMPARE(p->LblPlen->text(), QStringLiteral("s\u00e1bado, 12 de diciembre de 2026"));
        QCOMPARE(p->fechaSeleccionada(), QDate(2026, 12, 12));
        QVERIFY(mensajes().isEmpty());
    }

    // The 123 days from 12/12/2026 to 14/04/2027 (19 + 31 + 28 + 31 + 14) show as "00.123". Volver
    // hides the result but keeps the chosen day checked.
    void diaFuturo() {
        picker(2027, 4);
        dia(14);
        QCOMPARE(p->LblRdo[5]->text(), QStringLiteral("00.123"));
        p->CmdVolver_Click();
        QVERIFY(p->FraRdo->isHidden());
        QVERIFY(p->OptDia[13]->isChecked()); // the last choice stays
    }

    // 11/12/2026 is the day before today. The message quotes today's date, no day is left checked,
    // the result stays hidden, and fechaSeleccionada keeps the earlier accepted 11/03/2027.
    void ayerRechazado() {
        picker(2027, 3);
        dia(11);
        p->CmdVolver_Click();
        picker(2026, 12);
        dia(11);
        QCOMPARE(mensajes(),
                 QStringList{QStringLiteral(
                     "Fecha no v\u00e1lida...|No se puede aceptar esa fecha porque\res anterior a la actual "
                     "(12/12/2026)|64|0")});
        QVERIFY(p->FraRdo->isHidden());
        QCOMPARE(diasMarcados(), 0);
        QCOMPARE(p->LblPlen->text(), QStringLiteral("Seleccione la fecha"));
        QCOMPARE(p->fechaSeleccionada(), QDate(2027, 3, 11)); // the refused day is never handed over
    }

    // Index 5 is June. Changing the month after choosing a day unchecks every day and resets
    // LblPlen.
    void cambiarElMesBorraElDia() {
        picker(2027, 5);
        dia(20);
        p->CmdVolver_Click();
        p->CmbMes->setCurrentIndex(5);
        p->CmbMes_Click();
        QCOMPARE(diasMarcados(), 0);
        QCOMPARE(p->LblPlen->text(), QStringLiteral("Seleccione la fecha"));
    }

    // Selecting the computed 07/12/2034 moves the year and month combos to it and checks button 6,
    // which is day 7. The 2917 days from today show as "02.917".
    void fechaCalculadaAlCalendario() {
        elegir(2);
        calcular(QStringLiteral("20000"));
        p->CmdSelFecha_Click();
        QCOMPARE(p->CmbAnno->currentText(), QStringLiteral("2034"));
        QCOMPARE(p->CmbMes->currentText(), QStringLiteral("Diciembre"));
        QVERIFY(p->OptDia[6]->isChecked());
        QCOMPARE(p->fechaSeleccionada(), QDate(2034, 12, 7));
        QCOMPARE(p->LblRdo[5]->text(), QStringLiteral("02.917"));
        QVERIFY(!p->FraRdo->isHidden());
    }

    // All counts start from 05/03/1980. 100 days falls in 1980, before today. 35000 days reaches
    // 01/01/2076, the first day of the last listed year, and is accepted. 35500 days goes past
    // 2076.
    void fechaCalculadaRechazada_data() {
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("pasada") << QStringLiteral("100")
                                << QStringLiteral(
                                       "Fecha no v\u00e1lida...|No se puede aceptar esa fecha porque\res "
                                       "anterior a la actual (12/12/2026)|64|0");
        QTest::newRow("1 de enero del ultimo anho, aceptada") << QStringLiteral("35000") << QString();
        QTest::newRow("mas alla del ultimo anho")
            << QStringLiteral("35500")
            << QStringLiteral(
                   "Fecha no v\u00e1lida...|No se pueden seleccionar fechas\rque sobrepasen el a\u00f1o "
                   "2076|64|0");
    }
    // The picker is first moved to June 2027 without choosing a day. A refused date therefore
    // leaves fechaSeleccionada invalid, showing that moving the picker alone selects nothing.
    void fechaCalculadaRechazada() {
        QFETCH(QString, dias);
        QFETCH(QString, mensaje);
        picker(2027, 6);
        elegir(2);
        calcular(dias);
        p->CmdSelFecha_Click();
        if (mensaje.isEmpty()) {
            QVERIFY(mensajes().isEmpty());
            QCOMPARE(p->fechaSeleccionada(), QDate(2076, 1, 1));
            return;
        }
        QCOMPARE(mensajes(), QStringList{mensaje});
        QVERIFY(p->FraRdo->isHidden());
        QVERIFY(!p->fechaSeleccionada().isValid());
    }

    // LblRdo[4] acts as a link. Hovering over it turns its text blue (0,0,255) and underlined, and
    // a move over the surrounding FraRdo brings back black with no underline.
    void enlaceResaltado() {
        dia(20);
        QCOMPARE(p->LblRdo[4]->text(), QStringLiteral("< Activar -Plenmar- >"));
        QCOMPARE(p->LblRdo[4]->toolTip(), QStringLiteral("Abrir -Plenmar- con la fecha seleccionada..."));
        p->LblRdo_MouseMove(4);
        QCOMPARE(p->LblRdo[4]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(p->LblRdo[4]->font().underline());
        p->FraRdo_MouseMove();
        QCOMPARE(p->LblRdo[4]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QVERIFY(!p->LblRdo[4]->font().underline());
    }
};

// QTEST_MAIN creates the application and runs each private slot, calling init before and cleanup
// after every test function and every data row.
QTEST_MAIN(TstFrmUtilCalculo)
#include "tst_frmutil_calculo.moc"
