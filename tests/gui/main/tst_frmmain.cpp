/*
 * Tests the main window, FrmMain, with Qt Test: each slot builds its own Banco, writes an agenda
 * and options into its folder, opens the window on a chosen day, and checks labels, buttons,
 * written files, shown messages and the calls recorded under "wav", "shell", "mci" and "dialogo".
 * The hooks b.ventanas.alAbrirEditor and alAbrirUtilidades run when the window opens those windows
 * and change b.estado there, so a test sets the hook before the click that opens it. Write
 * failures come from a read-only or full DiscoPrueba disk when one is mounted, or else from
 * read-only permissions or injectWriteFault, which every test that sets it resets to
 * WriteStep::None before its checks. The _data slots feed rows to their tests through QFETCH.
 */
#include "Ayudantes.h"
#include "DiscoPrueba.h"
#include "core/AtomicWrite.h"
#include "main/Canciones.h"
#include "main/MenuPrincipal.h"
#include "main/PanelAgenda.h"
#include "main/PanelDias.h"
#include "main/PanelListas.h"
#include "main/PanelOpciones.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Orlenta's main window on a temporary product folder: start-up, the page, activation after the
// editor and the utilities window, the menu and closing.
class TstFrmMain : public QObject {
    Q_OBJECT

    static QString texto(const QWidget& w, const QString& nombre) {
        // A missing label gives a marker string naming the object instead of a crash, so a failing
        // QCOMPARE shows which object name was not found.
        const auto* l = w.findChild<QLabel*>(nombre);
        return l ? l->text() : QStringLiteral("<no existe %1>").arg(nombre);
    }
    static bool visible(const QWidget& w, const QString& nombre) {
        // isHidden tests the widget's own hidden flag, so this works on a window that was never
        // shown, where isVisible would be false for everything; a missing widget counts as not
        // visible.
        const auto* x = w.findChild<QWidget*>(nombre);
        return x && !x->isHidden();
    }
    static QPushButton* boton(const QWidget& w, const QString& nombre) {
        return w.findChild<QPushButton*>(nombre);
    }
    static int senales(const ServiciosFalsos& s, int n) {
        // Counts the recorded "wav" calls whose text contains "/S<n>.wav"; for example, n = 0
        // counts the calls that contain "/S0.wav".
        return int(s.llamadas("wav").filter(QStringLiteral("/S%1.wav").arg(n)).size());
    }

  private slots:
    // The rows sit on either side of 1000 days: the figures are padded to five digits, and
    // ImgNum_10 is expected to show only from 1000 on.
    void cifras_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("cifras");
        QTest::addColumn<bool>("punto");
        QTest::newRow("999") << 999 << "00999" << false;
        QTest::newRow("1000") << 1000 << "01000" << true;
    }
    void cifras() {
        QFETCH(int, dias);
        Banco b;
        const QDate hoy(2026, 12, 13);
        // The default name is given in upper case while the contact is stored in mixed case, and
        // the display must still find the contact.
        b.Agenda({C("Eva Luna", FechaCorta(hoy.addDays(-dias))), C("Otro", "01/01/2000")}, "EVA LUNA");
        FrmMain& w = b.Abrir(hoy);
        QFETCH(QString, cifras);
        QCOMPARE(w.panelDias().cifras(), cifras);
        QFETCH(bool, punto);
        QCOMPARE(visible(w, "ImgNum_10"), punto);
        QCOMPARE(texto(w, "LblNombre_8"), QStringLiteral("Eva Luna"));
        QCOMPARE(w.filaMostrada(), 1);
        // For the 1000-day row the hours are 24000 and the seconds 86,400,000. The LL suffix does
        // the products in 64 bits, because 86400 times a large day count no longer fits an int.
        QCOMPARE(texto(w, "LblHoras"), ConPuntos(dias * 24LL));
        QCOMPARE(texto(w, "LblSeg"), ConPuntos(dias * 86400LL, 3));
        // Only the start of the title is compared, so anything the window adds after the date is
        // not checked.
        QVERIFY(w.windowTitle().startsWith(
            QString::fromUtf8("Quendal - Hoy es: domingo, 13 de diciembre de 2026")));
    }

    // The first start, on an empty agenda, says how to begin; an agenda with contacts keeps
    // asking for a default person.
    void primerUsoDiceComoEmpezar_data() {
        QTest::addColumn<int>("contactos"); // -1: no agenda file yet
        QTest::addColumn<bool>("guia");
        QTest::newRow("sin archivo de agenda") << -1 << true;
        QTest::newRow("agenda sin contactos") << 0 << true;
        QTest::newRow("contactos sin predeterminado") << 3 << false;
    }
    // Each row checks the name line, the three parts of the guide text, that the guide is really
    // painted, and for the guide rows that it fits and that it goes away and comes back with the
    // first contact.
    void primerUsoDiceComoEmpezar() {
        QFETCH(int, contactos);
        QFETCH(bool, guia);
        Banco b;
        // The -1 row writes no agenda at all, while the 0 row writes a file that holds no
        // contacts.
        if (contactos >= 0) b.Agenda(Varios(contactos));
        FrmMain& w = b.Abrir();
        QCOMPARE(texto(w, "LblNombre_8"), guia ? QString::fromUtf8("La agenda está vacía.")
                                               : QStringLiteral("Seleccione un nombre predeterminado."));
        const QString linea = texto(w, "LblHito");
        QCOMPARE(linea.contains(QString::fromUtf8("«Añadir contactos»")), guia);
        QCOMPARE(linea.contains(QStringLiteral("Migrelo")), guia);
        QCOMPARE(linea.contains(QString::fromUtf8("«Importar»")), guia);
        // The line is drawn: gold text under the digits, which only the guide puts there.
        auto* hito = w.findChild<QLabel*>("LblHito");
        // Grabs the panel's pixels under the label's rectangle. A pixel with strong red and green
        // and weak blue counts as gold, and more than 50 of them means the guide line was drawn.
        const QImage imagen = w.panelDias().grab(hito->geometry()).toImage();
        int oro = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) {
                const QColor c = imagen.pixelColor(x, y);
                if (c.red() > 180 && c.green() > 140 && c.blue() < 140) ++oro;
            }
        QCOMPARE(oro > 50, guia);
        // The fit and add/delete checks apply only to the rows where the guide shows.
        if (!guia) return;
        // Whole: its wrapped lines fit the line's height at the display's size.
        hito->ensurePolished();
        // Measures the guide text wrapped inside the label's contents rectangle with the label's
        // own font; the test passes if the wrapped height is no taller than the label, and a
        // failure prints the measured height.
        const QRect ocupa = QFontMetrics(hito->font()).boundingRect(hito->contentsRect(), Qt::TextWordWrap | Qt::AlignCenter, linea);
        QVERIFY2(ocupa.height() <= hito->height(), qPrintable(QString::number(ocupa.height())));
        // A first contact replaces the guide; deleting it brings the guide back.
        b.ventanas.alAbrirEditor = [&](ModoEditor) {
            b.estado.agenda.filas.push_back(C("Zoe", "13/12/2020"));
            b.estado.agenda.agendaCambiada = true;
            b.estado.agenda.ultimoEditado = "Zoe";
        };
        w.ImgMenu_Click(EntradaMenu::Anhadir);
        QCOMPARE(texto(w, "LblNombre_8"), QStringLiteral("Zoe"));
        QVERIFY(!texto(w, "LblHito").contains(QStringLiteral("Migrelo")));
        b.ventanas.alAbrirEditor = [&](ModoEditor) {
            // In these tests filas keeps one leading row ahead of the contacts (40 contacts plus
            // one added read back as 42 rows), so resize(1) removes every contact.
            b.estado.agenda.filas.resize(1);
            b.estado.agenda.agendaCambiada = true;
            b.estado.agenda.ultimoEditado = kNinguno;
        };
        w.ImgMenu_Click(EntradaMenu::Eliminar);
        QCOMPARE(texto(w, "LblNombre_8"), QString::fromUtf8("La agenda está vacía."));
        QVERIFY(texto(w, "LblHito").contains(QStringLiteral("Migrelo")));
    }

    // Three contacts and no default person: the display shows zeros and no age, the lists stay
    // hidden with no e-mail sent, and the total shows 3.
    void inicioSinPredeterminado() {
        Banco b;
        b.Agenda(Varios(3));
        FrmMain& w = b.Abrir();
        QCOMPARE(texto(w, "LblNombre_8"), QStringLiteral("Seleccione un nombre predeterminado."));
        QCOMPARE(w.panelDias().cifras(), QStringLiteral("00000"));
        QVERIFY(texto(w, "LblAnhos").isEmpty());
        QVERIFY(!w.listasVisibles());
        QVERIFY(b.servicios.llamadas("shell").isEmpty());
        QCOMPARE(texto(w, "LblTotal"), QStringLiteral("Total:\n3"));
        QVERIFY(texto(w, "LblNombre_3").isEmpty());
    }

    // With an empty agenda, the Delete entry and the search each produce a message, and neither
    // opens a window.
    void agendaVacia() {
        Banco b;
        FrmMain& w = b.Abrir();
        QCOMPARE(texto(w, "LblNombre_0"), QString::fromUtf8("Agenda vacía."));
        QVERIFY(w.panelListas().vacias());
        w.ImgMenu_Click(EntradaMenu::Eliminar);
        // The message to check is always the last one recorded, since each action adds to the same
        // list.
        QCOMPARE(b.servicios.mensajes.last().texto, QStringLiteral("No hay datos en la agenda."));
        QCOMPARE(b.servicios.mensajes.last().titulo, QStringLiteral("No puede eliminar datos"));
        w.CmdBuscar_Click();
        QCOMPARE(b.servicios.mensajes.last().titulo, QString::fromUtf8("¿Qué pretende buscar?"));
        QVERIFY(b.ventanas.abiertas.isEmpty());
    }

    // Start-up lists: sorted without regard to case, warning-day lines first, one e-mail per
    // line in list order (birthdays, then saint's days), then the song and the panel.
    void listasYCorreos() {
        Banco b;
        // Sets the warning window to two days, so a birthday two days after the opening day gets a
        // "2 ds.:" line.
        b.Opciones("[CAviso]\nAxDias=2\n");
        b.Agenda({C("Pedro", "13/12/1980", "------", "pedro@example.org"),
                  C("ana", "13/12/1990", "------", "ana@example.org"),
                  C("Luis", "15/12/1970", "13 - Diciembre", "luis@example.org"),
                  C("Sin Correo", "01/01/1999", "13 - Diciembre")});
        FrmMain& w = b.Abrir();
        // The warning line comes first, then today's lines in case-insensitive order, so "ana"
        // comes before "Pedro".
        QCOMPARE(w.panelListas().lineas(0), (QStringList{"2 ds.: Luis", "Hoy: ana", "Hoy: Pedro"}));
        QCOMPARE(w.panelListas().lineas(1), (QStringList{"Hoy: Luis", "Hoy: Sin Correo"}));
        const QStringList shell = b.servicios.llamadas("shell");
        // Five list lines, three birthdays and two saint's days, give four e-mails, because the
        // saint's-day contact with no address is skipped.
        QCOMPARE(shell.size(), 4);
        QVERIFY(
            shell[0].startsWith("mailto:luis@example.org?Subject=%C2%A1FELIZ%20CUMPLEA%C3%91OS%21&Body="));
        QVERIFY(shell[1].startsWith("mailto:ana@example.org?Subject=%C2%A1FELIZ%20CUMPLEA"));
        QVERIFY(shell[2].startsWith("mailto:pedro@example.org?"));
        QVERIFY(
            shell[3].startsWith("mailto:luis@example.org?Subject=%C2%A1FELIZ%20D%C3%8DA%20DE%20TU%20SANTO"));
        // The contact without address is skipped silently: the panel was not shown yet.
        QVERIFY(b.servicios.mensajes.isEmpty());
        QVERIFY(w.listasVisibles());
        // The lists cover the cover picture, which is hidden meanwhile.
        QVERIFY(!visible(w, "PicPortada"));
        // While the lists show, menu entry 1's tooltip offers to hide them.
        QCOMPARE(w.menu().entrada(1)->toolTip(), QString::fromUtf8("Ocultar cumpleaños y santos."));
        // The song is opened as a sequencer under the alias "cancion" and then played; these two
        // calls are the whole record.
        QCOMPARE(b.servicios.llamadas("mci"),
                 (QStringList{"open " + b.carpeta.ruta("Cumple.mid") + " type sequencer alias cancion",
                              "play cancion"}));
        // Now that the panel shows, the same line tells the user why nothing opens.
        w.panelListas().Seleccionar(1, 1);
        w.CmdEmail_Click(1);
        QCOMPARE(b.servicios.mensajes.last().titulo, QStringLiteral("Imposible enviar email."));
        QCOMPARE(b.servicios.llamadas("shell").size(), 4);
        // Toggling the lists off brings back the cover picture and today's label.
        w.ImgMenu_Click(EntradaMenu::Listas);
        QVERIFY(!w.listasVisibles());
        QVERIFY(visible(w, "PicPortada"));
        QVERIFY(visible(w, "LblHoy"));
    }

    // Every button's picture is drawn from the artwork when asked for: at a large size and a
    // fine screen it is sharp and not empty, for the panels built at start and the one built later.
    void iconosDeLosBotones() {
        Banco b;
        b.Agenda({C("Pedro", "13/12/1980", "------", "pedro@example.org")});
        FrmMain& w = b.Abrir();
        // Building the options panel here, before the buttons are collected, brings its buttons
        // into the search too.
        w.panelOpciones();
        int dibujados = 0;
        for (const QAbstractButton* boton : w.findChildren<QAbstractButton*>()) {
            const QIcon icono = boton->icon();
            if (icono.isNull()) continue;
            // A 40×40 request at device pixel ratio 2.0 gives an 80×80 image, so a small or
            // scaled-up source picture fails the size check.
            const QImage imagen = icono.pixmap(QSize(40, 40), 2.0).toImage();
            QVERIFY2(imagen.size() == QSize(80, 80), qPrintable(boton->objectName()));
            int opacos = 0;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    opacos += qAlpha(imagen.pixel(x, y)) > 0;
            // More than 80 of the 6400 pixels must be at least partly opaque, so a blank icon
            // fails the check and names its button.
            QVERIFY2(opacos > 80, qPrintable(boton->objectName()));
            ++dibujados;
        }
        // The agenda's page buttons, the lists' e-mail buttons and the options panel's.
        QVERIFY(dibujados >= 6);
    }

    void sinCorreosNiCancion() {
        Banco b;
        // E-mail and song are both switched off: the lists still show, but nothing is sent to the
        // shell or the player.
        b.Opciones("[Opciones]\nEnviarEmail=No\nReproducirCancion=NoMusic\n");
        b.Agenda({C("Pedro", "13/12/1980", "------", "pedro@example.org")});
        FrmMain& w = b.Abrir();
        QVERIFY(w.listasVisibles());
        QVERIFY(b.servicios.llamadas("shell").isEmpty());
        QVERIFY(b.servicios.llamadas("mci").isEmpty());
    }

    // Eight contacts fill the eight page rows exactly, so both scroll buttons stay disabled; a
    // ninth enables Next.
    void ochoYNueve() {
        Banco b;
        b.Agenda(Varios(8));
        FrmMain& w = b.Abrir();
        QVERIFY(!boton(w, "CmdAntSig_0")->isEnabled());
        QVERIFY(!boton(w, "CmdAntSig_1")->isEnabled());

        Banco n;
        n.Agenda(Varios(9));
        FrmMain& v = n.Abrir();
        QVERIFY(boton(v, "CmdAntSig_1")->isEnabled());
        // Down on the main picture scrolls one row: the page then runs from contact 2 to contact
        // 9, and Next is disabled at the end.
        QTest::keyClick(v.picMain(), Qt::Key_Down);
        QCOMPARE(texto(v, "LblNum_0"), QStringLiteral("2"));
        QCOMPARE(texto(v, "LblNombre_7"), QStringLiteral("Persona 009"));
        QVERIFY(!boton(v, "CmdAntSig_1")->isEnabled());
        QVERIFY(boton(v, "CmdAntSig_0")->isEnabled());
        // The count of S0 cues stays at one from the earlier scroll, which shows that a scroll
        // with nothing to move plays no cue.
        QTest::keyClick(v.picMain(), Qt::Key_Down); // disabled: no move, no cue
        QCOMPARE(senales(n.servicios, 0), 1);
        // Scrolling back to row 1 plays the cue a second time and disables Previous.
        boton(v, "CmdAntSig_0")->click();
        QCOMPARE(texto(v, "LblNum_0"), QStringLiteral("1"));
        QVERIFY(!boton(v, "CmdAntSig_0")->isEnabled());
        QCOMPARE(senales(n.servicios, 0), 2);
    }

    void modoFaltanAlAbrir() {
        Banco b;
        // With DiasFaltan=Si the window opens showing days-left columns: the contact whose
        // birthday and saint's day are both the opening day shows 0 in each, and the next contact
        // shows 1 with no saint's day.
        b.Opciones("[Opciones]\nDiasFaltan=Si\n");
        b.Agenda({C("Hoy", "13/12/2000", "13 - Diciembre"), C("Sin santo", "14/12/2000")});
        FrmMain& w = b.Abrir();
        QCOMPARE(boton(w, "CmdMDatos")->text(), QStringLiteral("<-"));
        QVERIFY(visible(w, "ImgDFCS"));
        QCOMPARE(texto(w, "LblFNac_0"), QStringLiteral("0"));
        QCOMPARE(texto(w, "LblFOno_0"), QStringLiteral("0"));
        QCOMPARE(texto(w, "LblFNac_1"), QStringLiteral("1"));
        QCOMPARE(texto(w, "LblFOno_1"), QStringLiteral("------"));
        // Switching back to dates restores the birth date text and hides ImgDFCS.
        w.panelAgenda().CmdMDatos_Click();
        QCOMPARE(texto(w, "LblFNac_0"), QStringLiteral("13/12/2000"));
        QVERIFY(!visible(w, "ImgDFCS"));
    }

    // The stored rule for 29 February decides Orlenta's lists and its days-left columns; a save
    // of another rule counts the columns anew.
    void bisiestoEnListasYColumnas() {
        Banco b;
        // Bisiesto=1M holds a leap-day birthday on 1 March in common years, so on that day the
        // contact is in both lists with 0 days left.
        b.Opciones("[Opciones]\nDiasFaltan=Si\nBisiesto=1M\n");
        b.Agenda({C("Bisi", "29/02/1996", "29 - Febrero"), C("Marzo", "01/03/1990")});
        FrmMain& w = b.Abrir(QDate(2027, 3, 1));
        QCOMPARE(w.panelListas().lineas(0), (QStringList{"Hoy: Bisi", "Hoy: Marzo"}));
        QCOMPARE(w.panelListas().lineas(1), (QStringList{"Hoy: Bisi"}));
        QCOMPARE(texto(w, "LblFNac_0"), QStringLiteral("0"));
        QCOMPARE(texto(w, "LblFOno_0"), QStringLiteral("0"));
        w.panelOpciones().modelo().FijarBisiesto(Bisiesto::Febrero28);
        QVERIFY(w.panelOpciones().CmdGuardar_Click());
        // After saving Febrero28, the contact's next celebration is the real leap day of the
        // following leap year, 365 days away, and the March contact moves to row 1 with 0.
        QCOMPARE(texto(w, "LblFNac_0"), QStringLiteral("365"));
        QCOMPARE(texto(w, "LblFNac_1"), QStringLiteral("0"));
    }

    // Born 29/02/1984, the default person, with the saint's day 29 - Febrero: for each rule and
    // day the days-left columns show 0 exactly when both lists hold her and the greeting shows,
    // and the age turns that day.
    void bisiestoIgualEnTodaLaVentana_data() {
        // The days column counts to the next celebration under the rule; anhos is the age shown
        // that day.
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("regla");
        QTest::addColumn<bool>("celebra");
        QTest::addColumn<QString>("faltan");
        QTest::addColumn<QString>("anhos");
        // Under "No", from 28 February of a common year to the next leap day is 366 days and no
        // birthday has passed, so the age is 42.
        QTest::newRow("28/02/2027 no se celebra") << QDate(2027, 2, 28) << "No" << false << "366" << "42";
        QTest::newRow("28/02/2027 el 28") << QDate(2027, 2, 28) << "28F" << true << "0" << "43";
        QTest::newRow("28/02/2027 el 1 de marzo") << QDate(2027, 2, 28) << "1M" << false << "1" << "42";
        QTest::newRow("01/03/2027 el 1 de marzo") << QDate(2027, 3, 1) << "1M" << true << "0" << "43";
        // On 1 March under "No" the age already reads 43 even though the day was not celebrated,
        // and 365 days remain to the next leap day.
        QTest::newRow("01/03/2027 no se celebra") << QDate(2027, 3, 1) << "No" << false << "365" << "43";
        // On a real leap day every rule celebrates; this row checks the "No" rule there.
        QTest::newRow("29/02/2028 no se celebra") << QDate(2028, 2, 29) << "No" << true << "0" << "44";
    }
    void bisiestoIgualEnTodaLaVentana() {
        QFETCH(QDate, hoy);
        QFETCH(QString, regla);
        QFETCH(bool, celebra);
        QFETCH(QString, faltan);
        QFETCH(QString, anhos);
        Banco b;
        // Switches off e-mail and song so that only the rule decides what the lists and columns
        // show.
        b.Opciones("[Opciones]\nDiasFaltan=Si\nEnviarEmail=No\nReproducirCancion=NoMusic\nBisiesto=" + regla + "\n");
        b.Agenda({C("Bisi", "29/02/1984", "29 - Febrero")}, "Bisi");
        FrmMain& w = b.Abrir(hoy);
        QCOMPARE(w.panelListas().lineas(0).contains("Hoy: Bisi"), celebra);
        QCOMPARE(w.panelListas().lineas(1).contains("Hoy: Bisi"), celebra);
        QCOMPARE(texto(w, "LblFNac_0"), faltan);
        QCOMPARE(texto(w, "LblFOno_0"), faltan);
        // The greeting picture must show exactly on the celebrated rows.
        QCOMPARE(!w.imgFeliz()->isHidden(), celebra);
        QCOMPARE(texto(w, "LblAnhos"), anhos);
    }

    // A saved change of the rule moves the lists and the age with the columns.
    void cambioDeReglaMueveListasYEdad() {
        // No Bisiesto key is written, so the opening is on the window's default rule; the empty
        // lists and the age of 42 on 28 February then show that this rule does not celebrate on
        // that day.
        Banco b;
        b.Opciones("[Opciones]\nDiasFaltan=Si\nEnviarEmail=No\nReproducirCancion=NoMusic\n");
        b.Agenda({C("Bisi", "29/02/1984", "29 - Febrero")}, "Bisi");
        FrmMain& w = b.Abrir(QDate(2027, 2, 28));
        QVERIFY(w.panelListas().vacias());
        QCOMPARE(texto(w, "LblAnhos"), QStringLiteral("42"));
        w.panelOpciones().modelo().FijarBisiesto(Bisiesto::Febrero28);
        // The save must report success before the columns, lists and age are checked again under
        // the new rule.
        QVERIFY(w.panelOpciones().CmdGuardar_Click());
        QCOMPARE(texto(w, "LblFNac_0"), QStringLiteral("0"));
        QCOMPARE(w.panelListas().lineas(0), QStringList{"Hoy: Bisi"});
        QCOMPARE(w.panelListas().lineas(1), QStringList{"Hoy: Bisi"});
        QCOMPARE(texto(w, "LblAnhos"), QStringLiteral("43"));
    }

    void marcasSinCorreo() {
        Banco b;
        b.Agenda(Varios(10)); // rows 3, 6 and 9 have no address
        FrmMain& w = b.Abrir();
        PanelAgenda& p = w.panelAgenda();
        // Marking runs on a 15-second timer; the visible markers on the first page are the rows
        // where (k + 1) % 3 == 0, that is k = 2 and 5 for contacts 3 and 6.
        p.CmdIdMail_Click();
        QVERIFY(p.tmrIdMail().isActive());
        QCOMPARE(p.tmrIdMail().interval(), 15000);
        for (int k = 0; k < 8; ++k)
            QCOMPARE(visible(w, QStringLiteral("LblIdMail_%1").arg(k)), (k + 1) % 3 == 0);
        // Calling the timer slot directly ends the marking without waiting: the timer stops and
        // every marker hides.
        p.TmrIdMail_Timer();
        QVERIFY(!p.tmrIdMail().isActive());
        for (int k = 0; k < 8; ++k)
            QVERIFY(!visible(w, QStringLiteral("LblIdMail_%1").arg(k)));
        p.CmdIdMail_Click();
        p.CmdAntSig_Click(1); // a scroll ends the marking: markers belong to page rows
        QVERIFY(!p.tmrIdMail().isActive());
        QVERIFY(!visible(w, "LblIdMail_1"));
    }

    // Adding a contact that sorts last in a long agenda: saved, the page jumps straight to it
    // with a single cue, its row is highlighted and its figures shown.
    void activacionTrasAnhadir() {
        Banco b;
        b.Agenda(Varios(40), "Persona 001");
        FrmMain& w = b.Abrir();
        // The Add hook also checks that the window asked for Add with the selected row cleared to
        // 0.
        b.ventanas.alAbrirEditor = [&](ModoEditor modo) {
            QCOMPARE(modo, ModoEditor::Anhadir);
            QCOMPARE(b.estado.agenda.filaSeleccionada, 0);
            b.estado.agenda.filas.push_back(C("Zoe", "13/12/2020"));
            b.estado.agenda.agendaCambiada = true;
            b.estado.agenda.ultimoEditado = "Zoe";
        };
        const int antes = senales(b.servicios, 0);
        w.ImgMenu_Click(EntradaMenu::Anhadir);
        QCOMPARE(b.ventanas.abiertas, QStringList{QString::fromUtf8("AÑADIR NUEVOS DATOS...")});
        // The saved file holds 42 rows: the leading row plus 41 contacts.
        QCOMPARE(LeerArchivoAgenda(b.carpeta.ruta("OrlAge.INI"), 200).filas.size(), std::size_t(42));
        QCOMPARE(senales(b.servicios, 0) - antes, 1);
        QCOMPARE(texto(w, "LblNombre_7"), QStringLiteral("Zoe"));
        // The new contact sorts last among 41, so the page jumps to the last full page, starting
        // at 41 − 8 + 1 = 34, with the new contact on row 7.
        QCOMPARE(texto(w, "LblNum_0"), QStringLiteral("34"));
        QVERIFY(w.findChild<QLabel*>("LblNombre_7")->property("resaltada").toBool());
        QCOMPARE(texto(w, "LblNombre_8"), QStringLiteral("Zoe"));
        QCOMPARE(w.panelDias().cifras(), QStringLiteral("02191"));
        // A birthday today: the lists panel shows it after the refill.
        QVERIFY(w.panelListas().lineas(0).contains("Hoy: Zoe"));
        // The changed flag is cleared once the save on reactivation succeeds.
        QVERIFY(!b.estado.agenda.agendaCambiada);
    }

    void activacionTrasEliminar() {
        Banco b;
        b.Agenda({C("Ana", "01/01/2000"), C("Berta", "02/02/2000"), C("Carla", "03/03/2000")}, "Berta");
        FrmMain& w = b.Abrir();
        // A click on the third display entry makes its contact the one shown, replacing the
        // default person.
        w.LblDV_Click(2);
        QCOMPARE(texto(w, "LblNombre_8"), QStringLiteral("Carla"));
        b.ventanas.alAbrirEditor = [&](ModoEditor) {
            // With the leading row at index 0, begin() + 3 is the third contact, so the display
            // returns to the default person.
            b.estado.agenda.filas.erase(b.estado.agenda.filas.begin() + 3);
            b.estado.agenda.agendaCambiada = true;
            b.estado.agenda.ultimoEditado = kNinguno;
        };
        w.ImgMenu_Click(EntradaMenu::Eliminar);
        QCOMPARE(b.ventanas.abiertas.last(), QStringLiteral("ELIMINAR DATOS..."));
        QCOMPARE(texto(w, "LblNombre_8"), QStringLiteral("Berta"));
        QCOMPARE(texto(w, "LblTotal"), QStringLiteral("Total:\n2"));
        // Deleting the default person too empties the display.
        b.ventanas.alAbrirEditor = [&](ModoEditor) {
            // Now begin() + 2 is the default person, and clearing predeterminado empties the
            // display and is written to the file as kNinguno.
            b.estado.agenda.filas.erase(b.estado.agenda.filas.begin() + 2);
            b.estado.agenda.predeterminado = kNinguno;
            b.estado.agenda.agendaCambiada = true;
            b.estado.agenda.ultimoEditado = kNinguno;
        };
        w.ImgMenu_Click(EntradaMenu::Eliminar);
        QCOMPARE(texto(w, "LblNombre_8"), QStringLiteral("Seleccione un nombre predeterminado."));
        QCOMPARE(w.panelDias().cifras(), QStringLiteral("00000"));
        QVERIFY(texto(w, "LblFechaNac").isEmpty());
        QCOMPARE(LeerArchivoAgenda(b.carpeta.ruta("OrlAge.INI"), 200).predeterminado, kNinguno);
    }

    // A restored backup: the agenda is read again and the lists panel follows the new lists.
    void activacionTrasRestaurar() {
        Banco b;
        b.Agenda(Varios(3));
        FrmMain& w = b.Abrir();
        QVERIFY(!w.listasVisibles());
        // The hook rewrites the agenda files on disk and sets recargar, so the window has to read
        // the agenda again on reactivation and clear the flag.
        b.ventanas.alAbrirUtilidades = [&](const QString&) {
            b.Agenda({C("Nueva", "13/12/1999")}, "Nueva");
            b.estado.recargar = true;
        };
        w.ImgMenu_Click(EntradaMenu::Copias);
        QCOMPARE(b.ventanas.abiertas.last(), QStringLiteral("Copias de seguridad de la Agenda..."));
        // The new contact's birthday falls on the opening day, so after the reload the lists show
        // where they were hidden before.
        QVERIFY(w.listasVisibles());
        QCOMPARE(texto(w, "LblNombre_0"), QStringLiteral("Nueva"));
        QCOMPARE(texto(w, "LblNombre_8"), QStringLiteral("Nueva"));
        QVERIFY(!b.estado.recargar);
        b.ventanas.alAbrirUtilidades = [&](const QString&) {
            b.Agenda(Varios(2));
            b.estado.recargar = true;
        };
        // A second restore to two contacts with no birthday that day hides the lists again.
        w.ImgMenu_Click(EntradaMenu::Copias);
        QVERIFY(!w.listasVisibles());
        QCOMPARE(texto(w, "LblTotal"), QStringLiteral("Total:\n2"));
    }

    void busquedaTraeElNombre() {
        Banco b;
        b.Agenda(Varios(30));
        FrmMain& w = b.Abrir();
        // One scroll first, so the page the search jumps to cannot be the starting page.
        w.panelAgenda().CmdAntSig_Click(1);
        b.ventanas.alAbrirUtilidades = [&](const QString& titulo) {
            QCOMPARE(titulo, QString::fromUtf8("Buscar contacto en la agenda de cumpleaños..."));
            b.estado.nombreBuscado = "Persona 020";
        };
        w.CmdBuscar_Click();
        // The found contact comes out on the page's last row: the first row is 20 − 8 + 1 = 13.
        QCOMPARE(texto(w, "LblNum_0"), QStringLiteral("13"));
        QCOMPARE(texto(w, "LblNombre_8"), QStringLiteral("Persona 020"));
        // The window clears the searched name after using it.
        QVERIFY(b.estado.nombreBuscado.isEmpty());
    }

    void clicEnNombreAbreElEditor() {
        Banco b;
        b.Agenda(Varios(5), "Persona 004");
        FrmMain& w = b.Abrir();
        // Sets a value beforehand so the test can see that a click on a name clears it.
        b.estado.agenda.ultimoEditado = "algo";
        w.LblNombre_Click(2);
        // Page row 2 maps to filaSeleccionada 3 because of the leading row ahead of the contacts.
        QCOMPARE(b.estado.agenda.filaSeleccionada, 3);
        QVERIFY(b.estado.agenda.ultimoEditado.isEmpty());
        QCOMPARE(b.ventanas.abiertas.last(), QStringLiteral("MODIFICAR DATOS..."));
        w.LblNombre_Click(EtiquetaNombre::Display);
        QCOMPARE(b.estado.agenda.filaSeleccionada, 4);
        w.LblNombre_Click(6); // an empty row opens nothing
        // Page row 6 is beyond the five contacts' page, so the count of opened windows stays at
        // two.
        QCOMPARE(b.ventanas.abiertas.size(), 2);
    }

    // A save that fails on activation is told, and the table keeps what the editor added.
    void guardadoFallido() {
        Banco b;
        FrmMain& w = b.Abrir();
        // A folder at the agenda's path makes every write of that file fail.
        QDir().mkpath(b.carpeta.ruta("OrlAge.INI")); // nothing can be written there
        b.ventanas.alAbrirEditor = [&](ModoEditor) {
            b.estado.agenda.filas.push_back(C("Nuevo", "01/01/2001"));
            b.estado.agenda.agendaCambiada = true;
            b.estado.agenda.ultimoEditado = "Nuevo";
        };
        w.ImgMenu_Click(EntradaMenu::Anhadir);
        QCOMPARE(b.servicios.mensajes.size(), 1);
        QCOMPARE(b.servicios.mensajes[0].icono, IconoMensaje::Critico);
        // The failed save keeps the added contact in memory, so the page still lists it.
        QCOMPARE(b.estado.agenda.total(), 1);
        QCOMPARE(texto(w, "LblNombre_0"), QStringLiteral("Nuevo"));
        // Once the file can be written again, the closing saves what was kept.
        QVERIFY(QDir(b.carpeta.ruta("OrlAge.INI")).removeRecursively());
        // Closing saves the kept table: the leading row plus the new contact, and the exit copy
        // matches the agenda byte for byte.
        QVERIFY(w.close());
        const LecturaAgenda guardada = LeerArchivoAgenda(b.carpeta.ruta("OrlAge.INI"), 200);
        QCOMPARE(guardada.filas.size(), std::size_t(2));
        QCOMPARE(guardada.filas[1].nombre, QStringLiteral("Nuevo"));
        QCOMPARE(b.carpeta.leer("Copia_Agenda.obk"), b.carpeta.leer("OrlAge.INI"));
    }

    // A file edited by hand may hold one name twice: a click opens the row clicked.
    void clicEnNombreRepetidoAbreSuFila() {
        Banco b;
        b.Agenda({C("Ana", "01/01/1990"), C("Ana", "02/02/1990"), C("Bea", "03/03/1990")});
        FrmMain& w = b.Abrir();
        // Both rows named "Ana" are told apart by their position and not by name: page row 1 opens
        // table row 2.
        w.LblNombre_Click(1);
        QCOMPARE(b.estado.agenda.filaSeleccionada, 2);
        w.LblNombre_Click(0);
        QCOMPARE(b.estado.agenda.filaSeleccionada, 1);
        // The display shows the second "Ana" after a click on its days; its name opens that row.
        w.LblDV_Click(1);
        w.LblNombre_Click(EtiquetaNombre::Display);
        QCOMPARE(b.estado.agenda.filaSeleccionada, 2);
    }

    // At closing, contacts that could not be saved are not lost without a word: the user saves
    // them in another file, closes knowing, or stays.
    void cierreConGuardadoFallido_data() {
        // Each answer is taken in order by the next Yes/No message; the chosen files go to the
        // save dialogs in order.
        QTest::addColumn<QList<RespuestaMensaje>>("respuestas");
        QTest::addColumn<QStringList>("elegidos"); // relative to the test folder; "ro:" on the read-only disk
        QTest::addColumn<bool>("cierra");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("guardadaEn");
        using R = RespuestaMensaje;
        const QString error = QStringLiteral("Error al guardar la agenda.");
        // Yes, and a writable file chosen: the agenda is saved there and the window closes.
        QTest::newRow("guardar en otro archivo")
            << QList<R>{R::Si} << QStringList{"otra/Agenda.INI"} << true
            << QStringList{error, "Agenda guardada."} << "otra/Agenda.INI";
        // Yes, and a file on the read-only place: that save fails too, and the two No answers that
        // follow keep the window open.
        QTest::newRow("el otro archivo tampoco, y no cerrar")
            << QList<R>{R::Si, R::No, R::No} << QStringList{"ro:Otra.INI"} << false
            << QStringList{error, error, error} << "";
        // Yes, with no file chosen, then Yes to the next question: the window closes without
        // saving.
        QTest::newRow("diálogo cancelado, cerrar sin guardar")
            << QList<R>{R::Si, R::Si} << QStringList{} << true << QStringList{error, error} << "";
        QTest::newRow("cerrar sin guardar") << QList<R>{R::No, R::Si} << QStringList{} << true
                                            << QStringList{error, error} << "";
        QTest::newRow("no cerrar") << QList<R>{R::No, R::No} << QStringList{} << false
                                   << QStringList{error, error} << "";
    }

    void cierreConGuardadoFallido() {
        QFETCH(QList<RespuestaMensaje>, respuestas);
        QFETCH(QStringList, elegidos);
        QFETCH(bool, cierra);
        QFETCH(QStringList, titulos);
        QFETCH(QString, guardadaEn);
        Banco b;
        b.Agenda({C("Ana", "01/01/1990")});
        // The agenda on a read-only disk, reached through a link in the product folder; without a
        // test disk, a read-only folder (or, for root, the fault seam of the writes).
        DiscoPrueba disco(256);
        // Without the test disk, "ro/" inside the folder serves as the read-only place for the
        // "ro:" file.
        QString soloLectura = b.carpeta.ruta("ro/");
        QDir().mkpath(b.carpeta.ruta("otra"));
        if (disco.montado()) {
            soloLectura = disco.carpeta();
            QVERIFY(QFile::copy(b.carpeta.ruta("OrlAge.INI"), disco.ruta("OrlAge.INI")));
            QVERIFY(QFile::remove(b.carpeta.ruta("OrlAge.INI")));
            // The agenda's path becomes a link to the copy on the disk, so writing it reaches the
            // disk, which is made read-only next.
            QVERIFY(QFile::link(disco.ruta("OrlAge.INI"), b.carpeta.ruta("OrlAge.INI")));
            QVERIFY(disco.soloLectura(true));
        } else {
            QDir().mkpath(soloLectura);
            QFile::setPermissions(soloLectura, QFile::ReadOwner | QFile::ExeOwner);
            QFile::setPermissions(b.carpeta.ruta("OrlAge.INI"), QFile::ReadOwner);
            // Making the product folder read-only as well stops files from being created next to
            // the agenda.
            QFile::setPermissions(b.carpeta.carpeta(), QFile::ReadOwner | QFile::ExeOwner);
        }
        // Root can write whatever the permission bits say, so with no disk and euid 0 the failure
        // comes from injectWriteFault instead.
        const bool costura = !disco.montado() && geteuid() == 0;
        FrmMain& w = b.Abrir();
        b.ventanas.alAbrirEditor = [&](ModoEditor) {
            b.estado.agenda.filas.push_back(C("Nuevo", "01/01/2001"));
            b.estado.agenda.agendaCambiada = true;
            b.estado.agenda.ultimoEditado = "Nuevo";
        };
        // Under the seam, opening any file for writing fails with EROFS from the Add's activation
        // on.
        if (costura) injectWriteFault(WriteStep::Open, EROFS);
        w.ImgMenu_Click(EntradaMenu::Anhadir);
        QCOMPARE(b.servicios.mensajes.size(), 1); // told at the activation

        b.servicios.mensajes.clear();
        b.servicios.respuestas = respuestas;
        for (const QString& e : elegidos)
            b.servicios.archivosElegidos << (e.startsWith("ro:") ? soloLectura + e.mid(3) : b.carpeta.ruta(e));
        // The other file is written through the real path even under the seam.
        if (costura && !guardadaEn.isEmpty())
            b.servicios.alMostrarMensaje = [&](const PeticionMensaje& m) {
                // Under the seam, the fault is lifted when the Yes/No question appears, so the
                // other file can be written.
                if (m.botones == BotonesMensaje::SiNo) injectWriteFault(WriteStep::None, 0);
            };
        const bool cerrado = w.close();
        // Faults and read-only states are undone before the checks, so failed checks leave nothing
        // read-only behind.
        injectWriteFault(WriteStep::None, 0);
        if (disco.montado()) disco.soloLectura(false);
        QFile::setPermissions(b.carpeta.carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(cerrado, cierra);
        QStringList vistos;
        for (const PeticionMensaje& m : b.servicios.mensajes) vistos << m.titulo;
        // Without the test disk the exit copy cannot be written either, and says so.
        if (!disco.montado()) vistos.removeAll(QStringLiteral("Copia de la agenda al salir."));
        QCOMPARE(vistos, titulos);
        const PeticionMensaje& primera = b.servicios.mensajes[0];
        QCOMPARE(primera.botones, BotonesMensaje::SiNo);
        // The failure message uses \r line breaks and begins with a fixed sentence; the check
        // prints the whole text if it fails.
        QVERIFY2(primera.texto.startsWith(QStringLiteral("No se pudieron guardar los cambios de la agenda.\r\r")),
                 qPrintable(primera.texto));
        QVERIFY(primera.texto.endsWith(QStringLiteral("Si cierra el programa ahora, se perderán los cambios.\r"
                                                      "¿Desea guardar la agenda en otro archivo?")));
        if (!guardadaEn.isEmpty()) {
            const LecturaAgenda otra = LeerArchivoAgenda(b.carpeta.ruta(guardadaEn), 200);
            // The other file holds the leading row, "Ana" and the added contact.
            QCOMPARE(otra.filas.size(), std::size_t(3));
            QCOMPARE(otra.filas[2].nombre, QStringLiteral("Nuevo"));
            QCOMPARE(b.servicios.llamadas("dialogo").size(), 1);
        }
        // The table is still whole while the window stays open.
        if (!cierra) QCOMPARE(b.estado.agenda.total(), 2);
    }

    // The exit copy that cannot be written is told; the old copy stays whole and the program ends.
    void copiaDeSalidaFallida() {
        Banco b;
        b.Agenda(Varios(3));
        DiscoPrueba disco(256);
        QString copia = b.carpeta.ruta("Copia_Agenda.obk");
        if (disco.montado()) {
            copia = disco.ruta("Copia_Agenda.obk");
            // With the disk, the exit copy's path in the folder is a link to a file on the disk
            // that is filled up before closing.
            QVERIFY(QFile::link(copia, b.carpeta.ruta("Copia_Agenda.obk")));
        }
        {
            QFile f(copia);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // An old copy with known content, to check after the failed write.
            f.write("copia anterior");
        }
        FrmMain& w = b.Abrir();
        if (disco.montado())
            QVERIFY(disco.llenar());
        else
            injectWriteFault(WriteStep::Flush, ENOSPC);
        const bool cerrado = w.close();
        injectWriteFault(WriteStep::None, 0);
        QVERIFY(cerrado);
        QCOMPARE(b.servicios.mensajes.size(), 1);
        QCOMPARE(b.servicios.mensajes[0].titulo, QStringLiteral("Copia de la agenda al salir."));
        QCOMPARE(b.servicios.mensajes[0].texto,
                 QStringLiteral("No se pudo hacer la copia de la agenda al salir.\r\r"
                                "El disco está lleno: no hay espacio para escribir «%1».")
                     .arg(copia));
        QFile f(copia);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old copy still holds its bytes, so the failed exit copy did not damage it.
        QCOMPARE(f.readAll(), QByteArray("copia anterior"));
    }

    // A FIFO in the agenda's place neither hangs the start nor is written over.
    void agendaQueNoEsArchivo() {
        Banco b;
        // A FIFO at the agenda's path: opening it to read could block, so the start has to
        // recognise it and move on.
        QVERIFY(::mkfifo(QFile::encodeName(b.carpeta.ruta("OrlAge.INI")).constData(), 0600) == 0);
        FrmMain& w = b.Abrir();
        QCOMPARE(b.servicios.mensajes.size(), 1);
        QCOMPARE(b.servicios.mensajes[0].titulo, QStringLiteral("No se puede leer la agenda."));
        QCOMPARE(b.servicios.mensajes[0].texto,
                 QStringLiteral("No se puede usar «%1»: es una tubería (FIFO), no un archivo normal.\r\r"
                                "La agenda se muestra vacía y no se escribirá nada en ese archivo.")
                     .arg(b.carpeta.ruta("OrlAge.INI")));
        QCOMPARE(b.estado.agenda.total(), 0);
        QVERIFY(w.close());
        // After closing, the path is still not a regular file, so the closing wrote nothing there.
        QVERIFY(QFileInfo(b.carpeta.ruta("OrlAge.INI")).isFile() == false);
    }

    // What a killed save left behind goes at the start; other files stay.
    void temporalesAlEmpezar() {
        Banco b;
        b.Agenda(Varios(2));
        for (const char* n : {"OrlAge.INI.Ab12Cd", "Orlenta.INI.zzzzzz", "OrlAge.INI.viejo"}) {
            // Two files carry the agenda's or options' name plus a six-character suffix, and one
            // carries "viejo"; all three are dated one day back.
            b.carpeta.escribir(n, QByteArray(3000, 'x'));
            QFile f(b.carpeta.ruta(n));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        }
        b.Abrir();
        QVERIFY(!b.carpeta.existe("OrlAge.INI.Ab12Cd"));
        QVERIFY(!b.carpeta.existe("Orlenta.INI.zzzzzz"));
        // The "viejo" file stays, and the agenda is still read with its two contacts.
        QVERIFY(b.carpeta.existe("OrlAge.INI.viejo"));
        QCOMPARE(b.estado.agenda.total(), 2);
    }

    void sonidoDelMenu() {
        Banco b;
        FrmMain& w = b.Abrir();
        // The first switch plays the S4 cue, shows the sound line and writes Sonido=No to the
        // options file.
        w.ImgMenu_Click(EntradaMenu::Sonido);
        QCOMPARE(senales(b.servicios, 4), 1);
        QVERIFY(w.menu().lineaSonidoVisible());
        QCOMPARE(LeerPerfil("Opciones", "Sonido", "?", b.carpeta.ruta("Orlenta.INI"), 200),
                 QStringLiteral("No"));
        w.ImgMenu_Click(EntradaMenu::Sonido);
        // The second switch brings no further S4 cue and hides the line again.
        QCOMPARE(senales(b.servicios, 4), 1);
        QVERIFY(!w.menu().lineaSonidoVisible());
        // The next start keeps the choice.
        w.ImgMenu_Click(EntradaMenu::Sonido);
        Banco otra;
        // A third switch leaves the sound off; a new folder with that options file starts with the
        // sound off and the line shown.
        otra.carpeta.escribir("Orlenta.INI", b.carpeta.leer("Orlenta.INI"));
        FrmMain& v = otra.Abrir();
        QVERIFY(!otra.estado.sonido);
        QVERIFY(v.menu().lineaSonidoVisible());
    }

    // A switch the options file did not take is told; it holds for this run only.
    void sonidoSinGuardar_data() {
        QTest::addColumn<int>("paso");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("motivo");
        // Each row fails the options write at one step with its errno, and names the reason
        // expected in the message.
        QTest::newRow("disco lleno") << int(WriteStep::Flush) << ENOSPC
                                     << QString::fromUtf8("El disco está lleno");
        QTest::newRow("solo lectura") << int(WriteStep::Open) << EROFS << QString::fromUtf8("solo lectura");
    }
    void sonidoSinGuardar() {
        QFETCH(int, paso);
        QFETCH(int, error);
        QFETCH(QString, motivo);
        Banco b;
        b.Opciones("[Opciones]\nSonido=Si\n");
        FrmMain& w = b.Abrir();
        QVERIFY(b.estado.sonido);
        const QByteArray antes = b.carpeta.leer("Orlenta.INI");
        b.servicios.mensajes.clear();
        // The fault covers only this click; it is lifted before the checks.
        injectWriteFault(WriteStep(paso), error);
        w.ImgMenu_Click(EntradaMenu::Sonido);
        injectWriteFault(WriteStep::None, 0);
        QVERIFY(!b.estado.sonido);
        QVERIFY(w.menu().lineaSonidoVisible());
        // The options file is left byte for byte as it was, while the sound is off for this run
        // and the line shows.
        QCOMPARE(b.carpeta.leer("Orlenta.INI"), antes);
        QCOMPARE(b.servicios.mensajes.size(), 1);
        const PeticionMensaje& m = b.servicios.mensajes.first();
        QCOMPARE(m.titulo, QStringLiteral("ERROR AL GUARDAR LAS OPCIONES."));
        QVERIFY2(m.texto.startsWith(QStringLiteral("No se pudo guardar el cambio del sonido.\r\r")),
                 qPrintable(m.texto));
        QVERIFY2(m.texto.contains(motivo), qPrintable(m.texto));
        QVERIFY(
            m.texto.endsWith(QStringLiteral("El sonido queda desactivado hasta que cierre el programa.")));
    }

    void entradasDelMenu() {
        Banco b;
        FrmMain& w = b.Abrir();
        w.ImgMenu_Click(EntradaMenu::Ayuda);
        w.ImgMenu_Click(EntradaMenu::Web);
        w.ImgMenu_Click(EntradaMenu::CorreoAutor);
        // Each shell call is recorded as target, '|', then a second field: empty for the help
        // file, and "c:\" for the web page and the author's mail.
        QCOMPARE(b.servicios.llamadas("shell"),
                 (QStringList{b.carpeta.ruta("Ayuda/Ayuda.htm") + "|", "www.example.org/quendal|c:\\",
                              "mailto:autor@example.org|c:\\"}));
        w.ImgMenu_Click(EntradaMenu::Calcular);
        QCOMPARE(b.ventanas.abiertas, QStringList{"Calcular fechas..."});
        w.menu().Resaltar(4);
        QVERIFY(w.menu().emailBlanco());
        // Moving straight from entry 4 to entry 5 keeps the e-mail label white; only QuitarResalte
        // clears it.
        w.menu().Resaltar(5); // straight onto the next entry: the label stays white
        QVERIFY(w.menu().emailBlanco());
        w.menu().QuitarResalte();
        QVERIFY(!w.menu().emailBlanco());
    }

    // Each picture of the menu, at its place in the column, runs its own entry: the cue it plays
    // and what it opens or switches, as the user clicks it.
    void cadaImagenDelMenuHaceLoSuyo_data() {
        QTest::addColumn<int>("lugar");
        QTest::addColumn<QString>("dibujo");
        QTest::addColumn<QStringList>("senales");
        QTest::addColumn<QString>("efecto");
        // Each row gives the place in the column, the image's arteSvg name, the cues expected from
        // the click and the one effect expected.
        QTest::newRow("ayuda") << 0 << "menu_ayuda" << QStringList{"S5.wav"} << "ayuda";
        QTest::newRow("listas") << 1 << "menu_listas" << QStringList{"S9.wav"} << "listas";
        QTest::newRow("web") << 2 << "menu_web" << QStringList{"S5.wav"} << "web";
        QTest::newRow("sonido") << 3 << "menu_sonido" << QStringList{"S4.wav"} << "sonido";
        QTest::newRow("correo al autor") << 4 << "menu_correo_autor" << QStringList{"S6.wav"} << "correo";
        QTest::newRow("añadir") << 5 << "menu_anhadir" << QStringList{"S7.wav"}
                                << "ventana AÑADIR NUEVOS DATOS...";
        QTest::newRow("eliminar") << 6 << "menu_borrar" << QStringList{"S8.wav"}
                                  << "ventana ELIMINAR DATOS...";
        QTest::newRow("opciones") << 7 << "menu_opciones" << QStringList{"S2.wav"} << "opciones";
        // Information plays no cue; its effect is seen as the main picture being hidden.
        QTest::newRow("información") << 8 << "menu_informacion" << QStringList{} << "informacion";
        QTest::newRow("calcular") << 9 << "menu_calcular" << QStringList{"S7.wav"}
                                  << "ventana Calcular fechas...";
        QTest::newRow("copias") << 10 << "menu_copia" << QStringList{"S7.wav"}
                                << "ventana Copias de seguridad de la Agenda...";
    }
    void cadaImagenDelMenuHaceLoSuyo() {
        QFETCH(int, lugar);
        QFETCH(QString, dibujo);
        QFETCH(QStringList, senales);
        QFETCH(QString, efecto);
        Banco b;
        b.Agenda({C("Ana", "01/02/1980"), C("Luis", "03/04/1990")});
        FrmMain& w = b.Abrir();
        // The window is shown and exposed so that the mouse click goes to a widget on screen.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* imagen = w.menu().entrada(lugar);
        QCOMPARE(imagen->objectName(), QStringLiteral("ImgMenu_%1").arg(lugar));
        QCOMPARE(imagen->property("arteSvg").toString(), dibujo);
        const bool listas = w.listasVisibles(), sonido = b.estado.sonido;
        // Only the cues recorded after this point count for the click.
        const qsizetype antes = b.servicios.llamadas("wav").size();
        QTest::mouseClick(imagen, Qt::LeftButton);
        QStringList oidas;
        for (const QString& l : b.servicios.llamadas("wav").mid(antes))
            oidas << l.section('/', -1);
        QCOMPARE(oidas, senales);
        QStringList hecho;
        for (const QString& l : b.servicios.llamadas("shell"))
            hecho << (l.startsWith("mailto:") ? "correo"
                      : l.contains("Ayuda")   ? "ayuda"
                      : l.contains("www.")    ? "web"
                                              : l);
        for (const QString& t : b.ventanas.abiertas)
            hecho << "ventana " + t;
        if (w.listasVisibles() != listas) hecho << "listas";
        if (b.estado.sonido != sonido) hecho << "sonido";
        if (!w.panelOpciones().isHidden()) hecho << "opciones";
        if (w.picMain()->isHidden()) hecho << "informacion";
        QCOMPARE(hecho, QStringList{efecto});
    }

    void cierreConOpcionesAbiertas() {
        Banco b;
        b.Agenda({C("Pedro", "13/12/1980", "------", "pedro@example.org")});
        FrmMain& w = b.Abrir();
        // With a birthday on the opening day, the song starts at launch.
        QVERIFY(w.canciones().sonando());
        w.ImgMenu_Click(EntradaMenu::Opciones);
        // While options are open, close is refused with a message; the song keeps playing and no
        // exit copy is written.
        QVERIFY(!w.close());
        QCOMPARE(b.servicios.mensajes.last().titulo, QStringLiteral("No puede salir del programa."));
        QVERIFY(!b.servicios.llamadas("mci").contains("stop cancion")); // the song goes on
        QVERIFY(!b.carpeta.existe("Copia_Agenda.obk"));
        w.panelOpciones().CmdCancelar_Click();
        QVERIFY(w.close());
        // After the first two calls, open and play, closing adds stop and close.
        QCOMPARE(b.servicios.llamadas("mci").mid(2), (QStringList{"stop cancion", "close cancion"}));
        QCOMPARE(b.carpeta.leer("Copia_Agenda.obk"), b.carpeta.leer("OrlAge.INI"));
        QVERIFY(!b.carpeta.leer("OrlAge.INI").isEmpty());
    }

    void cierreConAnimacion() {
        Banco b;
        b.Agenda({C("Eva", "01/01/2000")}, "Eva");
        FrmMain& w = b.Abrir();
        // Information writes matrix.txt and hides the main picture; closing shows the picture
        // again, stops the star timer, deletes the file and writes the exit copy.
        w.ImgMenu_Click(EntradaMenu::Informacion);
        QVERIFY(b.carpeta.existe("matrix.txt"));
        QVERIFY(w.picMain()->isHidden());
        QVERIFY(w.close());
        QVERIFY(!w.picMain()->isHidden());
        QVERIFY(!w.tmrEstrellas().isActive());
        QVERIFY(!b.carpeta.existe("matrix.txt"));
        QCOMPARE(b.carpeta.leer("Copia_Agenda.obk"), b.carpeta.leer("OrlAge.INI"));
    }

    void importar() {
        Banco b;
        b.Agenda(Varios(2));
        FrmMain& w = b.Abrir();
        w.ImgMenu_Click(EntradaMenu::Opciones);
        // The queued No answers the first import question, so the window stays open with the
        // options shown.
        b.servicios.respuestas << RespuestaMensaje::No;
        w.CmdImportar_Click();
        QVERIFY(!w.terminado());
        QVERIFY(!w.panelOpciones().isHidden());
        w.CmdImportar_Click(); // the fake answers Yes
        // Confirming ends the program: options hide, Migrelo is started through the shell, and no
        // exit copy is written.
        QVERIFY(w.terminado());
        QVERIFY(w.panelOpciones().isHidden());
        QCOMPARE(b.servicios.llamadas("shell").last(), b.carpeta.ruta("Migrelo") + "|");
        QVERIFY(!b.carpeta.existe("Copia_Agenda.obk"));
        // The options file holds EnviarEmail=Si afterwards.
        QCOMPARE(LeerPerfil("Opciones", "EnviarEmail", "?", b.carpeta.ruta("Orlenta.INI"), 200),
                 QStringLiteral("Si"));
    }

    // Names are data, never markup: a contact named "<b>Negrita</b>" shows those very characters
    // on the page, in the days-lived display and everywhere else a label shows it.
    void nombresComoTextoLlano() {
        Banco b;
        const QString marcado = QStringLiteral("<b>Negrita</b>");
        b.Agenda({C(marcado, "01/02/1990", "10 - Mayo"), C("<i>Ana</i> & Luis", "02/03/1991")}, marcado);
        FrmMain& w = b.Abrir(QDate(2026, 12, 13));
        QCOMPARE(w.findChild<QLabel*>("LblNombre_8")->text(), marcado);
        QStringList vistas;
        for (const QLabel* l : w.findChildren<QLabel*>()) {
            // Any label whose text contains a closing tag must be in plain-text format; the three
            // labels checked below are the only ones whose text does.
            if (!l->text().contains(QLatin1String("</"))) continue;
            vistas << l->objectName();
            QVERIFY2(l->textFormat() == Qt::PlainText, qPrintable(l->objectName()));
        }
        vistas.sort();
        QCOMPARE(vistas, (QStringList{"LblNombre_0", "LblNombre_1", "LblNombre_8"}));
    }
};

// Builds the application object Qt Test needs and runs every private slot in turn.
QTEST_MAIN(TstFrmMain)
#include "tst_frmmain.moc"
