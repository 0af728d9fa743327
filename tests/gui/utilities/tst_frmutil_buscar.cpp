// The utilities window as a whole (panel by title, fresh load) and its search panel.
#include "Entorno.h"
#include "ui/Escala.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelBuscar.h"
#include "utilities/PanelCalculo.h"
#include "utilities/PanelCopia.h"
#include "utilities/PanelSantos.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// Each private slot runs as one test, and every test builds its own Entorno, so no agenda, state
// or recorded message carries over from one test to the next.
class TstFrmUtilBuscar : public QObject {
    Q_OBJECT

    static QStringList lineas(const QListWidget* lista) {
        // Collects the rows' text in display order, so a QCOMPARE against a QStringList checks
        // both which names were listed and their order.
        QStringList texto;
        for (int i = 0; i < lista->count(); ++i)
            texto << lista->item(i)->text();
        return texto;
    }

    // Six names picked for the search cases: "ana" hits four of them (Ana López, Mariana Ruiz,
    // JUANA PÉREZ, Ana María Sol) and misses Pedro Gómez and Luis Sanz; the accented letters are
    // written as escapes.
    static void agendaComun(Entorno& e) {
        e.agenda({{"Pedro G\u00f3mez", "01/02/1970"},
                  {"Ana L\u00f3pez", "05/03/1980"},
                  {"Mariana Ruiz", "10/10/1990"},
                  {"Luis Sanz", "11/11/1991"},
                  {"JUANA P\u00c9REZ", "12/12/1992"},
                  {"Ana Mar\u00eda Sol", "01/01/2001"}});
    }

  private slots:
    // Each tool shows its own panel, and only that one, under its own title.
    void panelPorHerramienta_data() {
        QTest::addColumn<Herramienta>("herramienta");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("panel");
        QTest::newRow("busqueda") << Herramienta::Buscar
                                  << QString::fromUtf8("Buscar contacto en la agenda de cumplea\u00f1os...")
                                  << QStringLiteral("PicBuscar");
        QTest::newRow("calculadora") << Herramienta::Calcular << QStringLiteral("Calcular fechas...")
                                     << QStringLiteral("PicCalculo");
        QTest::newRow("copias") << Herramienta::Copias
                                << QStringLiteral("Copias de seguridad de la Agenda...")
                                << QStringLiteral("PicCopia");
        QTest::newRow("santos") << Herramienta::Santos << QStringLiteral("Completar santos...")
                                << QStringLiteral("PicSantos");
    }
    void panelPorHerramienta() {
        QFETCH(Herramienta, herramienta);
        QFETCH(QString, titulo);
        QFETCH(QString, panel);
        Entorno e;
        FrmUtil w(e.estado, e.servicios, herramienta);
        QCOMPARE(w.objectName(), QStringLiteral("FrmUtil"));
        QCOMPARE(w.windowTitle(), titulo);
        w.Form_Activate();
        QStringList visibles;
        // PicSantos stays out of this loop, so its position is not checked; the other three panels
        // must sit at 16,16, which is 240 twips at 15 twips to the pixel. isHidden is used rather
        // than isVisible because the window is never shown, and isVisible would be false for every
        // panel.
        for (QWidget* p : {static_cast<QWidget*>(w.PicBuscar), static_cast<QWidget*>(w.PicCalculo),
                           static_cast<QWidget*>(w.PicCopia)}) {
            QCOMPARE(p->pos(), QPoint(16, 16)); // 240 twips from the left and the top
            if (!p->isHidden()) visibles << p->objectName();
        }
        if (!w.PicSantos->isHidden()) visibles << w.PicSantos->objectName();
        // Exactly one panel may be left unhidden, and it must be the one named in the row.
        QCOMPARE(visibles, QStringList{panel});
        QVERIFY(e.servicios.mensajes.isEmpty());
    }

    // The window works on Orlenta's own table, which may hold more than the file: a contact
    // added while the agenda could not be saved is still found and can be picked.
    void trabajaSobreLaTablaDeOrlenta() {
        Entorno e;
        e.agenda({{"Ana", "01/01/2000"}, {"Bea Sol", "02/02/2002"}});
        // This row goes only into the in-memory table and never into the file, so the file keeps
        // two names while the table holds three.
        e.estado.agenda.filas.push_back({QStringLiteral("Carla Sin Guardar"), QStringLiteral("03/03/2003"),
                                         QStringLiteral("------"), QStringLiteral("Ninguno")});
        {
            FrmUtil w(e.estado, e.servicios, Herramienta::Buscar);
            w.Form_Activate();
            w.PicBuscar->TxtNombre->setText(QStringLiteral("carla"));
            w.PicBuscar->CmdBuscar_Click();
            // "carla" in lower case finds the capitalised name, and a single hit is stored in
            // nombreBuscado.
            QCOMPARE(e.estado.nombreBuscado, QStringLiteral("Carla Sin Guardar"));
        }
        FrmUtil w(e.estado, e.servicios, Herramienta::Calcular);
        w.Form_Activate();
        QComboBox* nombres = w.PicCalculo->CmbPActiva;
        // The combo holds one entry more than the three rows, so the unsaved contact, third in the
        // table, appears at index 3.
        QCOMPARE(nombres->count(), 4);
        QCOMPARE(nombres->itemText(3), QStringLiteral("Carla Sin Guardar"));
        nombres->setCurrentIndex(3);
        w.PicCalculo->CmbPActiva_Click();
        QVERIFY(e.servicios.mensajes.isEmpty());
        // The table is read, never changed.
        QCOMPARE(e.estado.agenda.total(), 3);
    }

    void activacionEnEspera() {
        Entorno e;
        agendaComun(e);
        FrmUtil w(e.estado, e.servicios, Herramienta::Buscar);
        w.Form_Activate();
        QCOMPARE(w.PicBuscar->LblBuscar->text(), QStringLiteral("> En espera..."));
        QVERIFY(w.PicBuscar->LstFind->isHidden());
        QVERIFY(w.PicBuscar->TxtNombre->text().isEmpty());
        // 2640 twips at 15 twips to the pixel give 176 pixels.
        QCOMPARE(w.PicBuscar->LstFind->y(), 176); // 2640 twips
    }

    void variasCoincidencias_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("lista");
        // The hits show the match ignores case and may fall inside a word (Mariana, JUANA), and
        // the list keeps the table's order.
        QTest::newRow("ana") << QStringLiteral("ana")
                             << QStringList{"Ana L\u00f3pez", "Mariana Ruiz", "JUANA P\u00c9REZ",
                                            "Ana Mar\u00eda Sol"};
        // A blank is matched as written, so "a m" fits only across the gap in "Ana María Sol"; the
        // next row shows a lower-case é matching É.
        QTest::newRow("con blanco") << QStringLiteral("a m") << QStringList{"Ana Mar\u00eda Sol"};
        QTest::newRow("acento en minuscula")
            << QStringLiteral("p\u00e9rez") << QStringList{"JUANA P\u00c9REZ"};
    }
    void variasCoincidencias() {
        QFETCH(QString, texto);
        QFETCH(QStringList, lista);
        Entorno e;
        agendaComun(e);
        FrmUtil w(e.estado, e.servicios, Herramienta::Buscar);
        w.Form_Activate();
        w.PicBuscar->TxtNombre->setText(texto);
        w.PicBuscar->CmdBuscar_Click();
        // A single hit accepts the dialog and hides the list, while several hits leave it
        // unaccepted, with the list shown and no name stored yet.
        if (lista.size() == 1) {
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QCOMPARE(e.estado.nombreBuscado, lista.first());
            QVERIFY(w.PicBuscar->LstFind->isHidden());
        } else {
            QCOMPARE(w.result(), int(QDialog::Rejected)); // still open
            QVERIFY(!w.PicBuscar->LstFind->isHidden());
            QCOMPARE(lineas(w.PicBuscar->LstFind), lista);
            QCOMPARE(w.PicBuscar->LblBuscar->text(),
                     QStringLiteral("Seleccione el nombre\nque busca en la lista."));
            QVERIFY(e.estado.nombreBuscado.isEmpty());
        }
    }

    // The results list lies below its instruction at every factor the window is shown at,
    // whether the factor came before the search or after it (a move to another screen): the
    // instruction's pixels are the same with the list shown as without it.
    void listaBajoSuGuia_data() {
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<bool>("despues");
        // Four factors, each applied either before the search or after it, give eight rows.
        for (const qreal f : {1.0, 1.3, 1.6, 2.25})
            for (const bool despues : {false, true})
                QTest::addRow("%.2f %s", f, despues ? "despues" : "antes") << f << despues;
    }
    void listaBajoSuGuia() {
        QFETCH(qreal, factor);
        QFETCH(bool, despues);
        Entorno e;
        agendaComun(e);
        FrmUtil w(e.estado, e.servicios, Herramienta::Buscar);
        w.Form_Activate();
        // Parented to the window, so it is freed along with it; despues decides whether the factor
        // is applied before or after the list appears.
        auto* escalador = new Escalador(&w);
        if (!despues) escalador->Aplicar(factor);
        PanelBuscar* p = w.PicBuscar;
        p->Activar();
        p->TxtNombre->setText(QStringLiteral("ana"));
        p->CmdBuscar_Click();
        if (despues) escalador->Aplicar(factor);
        // As on screen, the window's layouts run after the change (a window not shown runs none).
        w.layout()->activate();
        for (QWidget* hijo : w.findChildren<QWidget*>())
            if (hijo->layout()) hijo->layout()->activate();
        QVERIFY(!p->LstFind->isHidden());

        const QRect guia = p->LblBuscar->geometry();
        const QRect lista = p->LstFind->geometry();
        // The list must land on its unscaled place (0, 176, 520, 204) as Escalador scales it,
        // whichever order the factor and the search came in.
        QCOMPARE(lista, Escalador::EscalarRect(QRect(0, 176, 520, 204), factor));
        QVERIFY2(
            lista.top() > guia.bottom(),
            qPrintable(QStringLiteral("lista en %1, guía hasta %2").arg(lista.top()).arg(guia.bottom())));
        // The list must also fit wholly inside the panel, with nothing cut off at the edge.
        QVERIFY(QRect(QPoint(0, 0), p->size()).contains(lista));

        // The panel is grabbed twice and cropped to the instruction's rectangle; equal images with
        // and without the list show that the list draws nothing over the instruction.
        const QImage conLista = p->grab().toImage().copy(guia);
        p->LstFind->hide();
        const QImage sinLista = p->grab().toImage().copy(guia);
        p->LstFind->show();
        QCOMPARE(conLista, sinLista);
        // The instruction's two lines are there to see: its lower half holds text.
        const QImage abajo = sinLista.copy(0, sinLista.height() / 2, sinLista.width(), sinLista.height() / 2);
        // The bottom-right pixel of the lower half is taken as the background, so any pixel that
        // differs from it counts as text.
        const QRgb fondo = abajo.pixel(abajo.width() - 1, abajo.height() - 1);
        bool tinta = false;
        for (int y = 0; y < abajo.height() && !tinta; ++y)
            for (int x = 0; x < abajo.width() && !tinta; ++x)
                tinta = abajo.pixel(x, y) != fondo;
        QVERIFY(tinta);
    }

    void elegirEnLaListaCierra() {
        Entorno e;
        agendaComun(e);
        FrmUtil w(e.estado, e.servicios, Herramienta::Buscar);
        w.Form_Activate();
        w.PicBuscar->TxtNombre->setText(QStringLiteral("ana"));
        w.PicBuscar->CmdBuscar_Click();
        // Row 2 of the four "ana" hits is JUANA PÉREZ, and clicking it both stores that name and
        // accepts the dialog.
        w.PicBuscar->LstFind_Click(w.PicBuscar->LstFind->item(2));
        QCOMPARE(e.estado.nombreBuscado, QStringLiteral("JUANA P\u00c9REZ"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void nuevaBusquedaEscondeLaLista() {
        Entorno e;
        agendaComun(e);
        FrmUtil w(e.estado, e.servicios, Herramienta::Buscar);
        w.Form_Activate();
        w.PicBuscar->TxtNombre->setText(QStringLiteral("ana"));
        w.PicBuscar->CmdBuscar_Click();
        // The first search lists four names, so the checks below show that a search with no hit
        // empties the list and hides it.
        QCOMPARE(w.PicBuscar->LstFind->count(), 4);
        w.PicBuscar->TxtNombre->setText(QStringLiteral("zz"));
        w.PicBuscar->CmdBuscar_Click();
        QVERIFY(w.PicBuscar->LstFind->isHidden());
        QCOMPARE(w.PicBuscar->LstFind->count(), 0);
        QCOMPARE(w.PicBuscar->LblBuscar->text(),
                 QStringLiteral("No se encontr\u00f3 el\nnombre en la agenda."));
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(e.servicios.mensajes.isEmpty()); // no match: only the state line says so
    }

    void textoVacio() {
        Entorno e;
        agendaComun(e);
        // With sound on, an empty search plays S3.wav from the product folder and shows a message,
        // recorded as title, text and two numbers joined by "|".
        e.estado.sonido = true;
        FrmUtil w(e.estado, e.servicios, Herramienta::Buscar);
        w.Form_Activate();
        w.PicBuscar->CmdBuscar_Click();
        QCOMPARE(e.servicios.llamadas(QStringLiteral("wav")),
                 QStringList{e.carpeta.ruta(QStringLiteral("S3.wav"))});
        QCOMPARE(e.servicios.llamadas(QStringLiteral("mensaje")),
                 QStringList{QStringLiteral("Imposible buscar nombre...|Introduzca un nombre.|64|0")});
        QVERIFY(w.PicBuscar->LstFind->isHidden());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void entrarEnLaCajaVuelveAEspera() {
        Entorno e;
        agendaComun(e);
        FrmUtil w(e.estado, e.servicios, Herramienta::Buscar);
        w.Form_Activate();
        w.PicBuscar->TxtNombre->setText(QStringLiteral("zz"));
        w.PicBuscar->CmdBuscar_Click();
        // Entering the box again brings back the waiting line and selects all of the last text, so
        // new typing replaces it.
        w.PicBuscar->TxtNombre_GotFocus();
        QCOMPARE(w.PicBuscar->LblBuscar->text(), QStringLiteral("> En espera..."));
        QCOMPARE(w.PicBuscar->TxtNombre->selectedText(), QStringLiteral("zz"));
    }

    void sinArchivoDeAgenda() {
        // With no agenda call the table is empty, and the search ends in the plain not-found line
        // rather than a message.
        Entorno e; // a fresh product: no agenda file yet
        FrmUtil w(e.estado, e.servicios, Herramienta::Buscar);
        w.Form_Activate();
        w.PicBuscar->TxtNombre->setText(QStringLiteral("ana"));
        w.PicBuscar->CmdBuscar_Click();
        QCOMPARE(w.PicBuscar->LblBuscar->text(),
                 QStringLiteral("No se encontr\u00f3 el\nnombre en la agenda."));
    }
};

// The moc include is needed because a Q_OBJECT class is declared inside this .cpp file; QTEST_MAIN
// creates the application and runs every slot.
QTEST_MAIN(TstFrmUtilBuscar)
#include "tst_frmutil_buscar.moc"
