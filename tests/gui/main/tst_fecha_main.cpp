#include "Ayudantes.h"
#include "RelojPrueba.h"
#include "main/PanelAgenda.h"
#include "main/PanelDias.h"
#include "main/PanelListas.h"
#include "main/PanelOpciones.h"
#include "main/ReproductorAnimacion.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

namespace {

const QDate kAyer(2026, 12, 13); // the day the window opens on
const QDate kHoy(2026, 12, 14);

QDateTime En(QDate dia, QTime hora) {
    return QDateTime(dia, hora);
}

QString Texto(const QWidget& w, const QString& nombre) {
    const auto* l = w.findChild<QLabel*>(nombre);
    return l ? l->text() : QStringLiteral("<no existe %1>").arg(nombre);
}

// The window opened at `ahora` on a clock the test moves; the clock outlives the window.
struct Abierta {
    RelojMovible reloj;
    Banco b;
    explicit Abierta(const QDateTime& ahora) : reloj(ahora) {}
    FrmMain& Abrir() { return b.Abrir(reloj); }
};

// Birthdays on the old day and the new one, their warning-day lines, a saint's day of the new
// day, and a default person who reaches 10.000 days lived on the new day.
void Preparar(Banco& b, const QString& opciones = QString()) {
    b.Opciones("[CAviso]\nADias=Si\nAxDias=7\n" + opciones);
    b.Agenda({C("Ayer", "13/12/1990", kSinOnomastica, "ayer@example.org"),
              C("Lunes", "14/12/1985", kSinOnomastica, "lunes@example.org"),
              C("Mil", FechaCorta(kHoy.addDays(-10000))),
              C("Santa", "01/01/1970", "14 - Diciembre", "santa@example.org"),
              C("Veinte", "20/12/2000", kSinOnomastica, "veinte@example.org"),
              C("Veintiuno", "21/12/2001", kSinOnomastica, "veintiuno@example.org")},
             "Mil");
}

} // namespace

// Orlenta left open past midnight, or resumed days later: what shows the day and what counts
// from it follows the clock; what the user is doing stays, and the start's greetings are not
// repeated.
class TstFechaMain : public QObject {
    Q_OBJECT

  private slots:
    void cruzaLaMedianoche() {
        Abierta a(En(kAyer, QTime(23, 59, 58)));
        Preparar(a.b, "[Opciones]\nEnviarEmail=Si\nReproducirCancion=Siempre\n");
        FrmMain& w = a.Abrir();
        PanelListas& l = w.panelListas();
        QCOMPARE(w.windowTitle(), QString::fromUtf8("Quendal - Hoy es: domingo, 13 de diciembre de 2026"));
        QCOMPARE(l.lineas(0), (QStringList{"7 ds.: Veinte", "Hoy: Ayer"}));
        QVERIFY(l.lineas(1).isEmpty());
        QCOMPARE(w.panelDias().cifras(), QStringLiteral("09999"));
        QCOMPARE(w.panelDias().lineaHito(),
                 QString::fromUtf8("Próximo hito: 10.000 días el lunes, 14 de diciembre de 2026, mañana"));
        // The start played the song and prepared the e-mails: none of it comes again.
        QVERIFY(!a.b.servicios.llamadas("mci").isEmpty());
        QVERIFY(!a.b.servicios.llamadas("shell").isEmpty());
        const QStringList registro = a.b.servicios.registro;
        QVERIFY(w.tmrMedianoche().isActive());
        QVERIFY(w.tmrMedianoche().isSingleShot());
        QCOMPARE(w.tmrMedianoche().interval(), 4000); // two seconds to midnight, two past it

        a.reloj.Avanzar(4);
        w.TmrMedianoche_Timer();

        QCOMPARE(w.windowTitle(), QString::fromUtf8("Quendal - Hoy es: lunes, 14 de diciembre de 2026"));
        QCOMPARE(Texto(w, "LblHoy"), QString::fromUtf8("lunes, 14 de diciembre de 2026"));
        QCOMPARE(l.lineas(0), (QStringList{"7 ds.: Veintiuno", "Hoy: Lunes"}));
        QCOMPARE(l.lineas(1), QStringList{"Hoy: Santa"});
        QVERIFY(l.lineasHitos().contains(QString::fromUtf8("Hoy: Mil (10.000 días)")));
        QCOMPARE(w.panelDias().nombre(), QStringLiteral("Mil"));
        QCOMPARE(w.panelDias().cifras(), QStringLiteral("10000"));
        QCOMPARE(Texto(w, "LblAnhos"), QStringLiteral("27"));
        QCOMPARE(Texto(w, "LblHoras"), QStringLiteral("240.000"));
        QCOMPARE(Texto(w, "LblMin"), QStringLiteral("14.400.000"));
        QCOMPARE(Texto(w, "LblSeg"), QStringLiteral("864.000.000"));
        QCOMPARE(w.panelDias().lineaHito(), QString::fromUtf8("¡Hoy cumple 10.000 días!"));
        // The page's days lived count from the new day too.
        QCOMPARE(Texto(w, "LblDV_2"), QStringLiteral("10.000"));
        QCOMPARE(a.b.servicios.registro, registro);
        // Aimed at the next midnight again, which lies further than the timer ever waits.
        QVERIFY(w.tmrMedianoche().isActive());
        QCOMPARE(w.tmrMedianoche().interval(), 15 * 60 * 1000);
    }

    // When the timer comes and the day is the same (a timer that fired early, a wake-up in the
    // day) nothing changes, and the timer is aimed again, never at 0 or less.
    void mismoDiaNoCambiaNada_data() {
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<int>("espera");
        QTest::newRow("mediodía") << QTime(12, 0) << 15 * 60 * 1000;
        QTest::newRow("diez minutos antes") << QTime(23, 50) << 10 * 60 * 1000 + 2000;
        QTest::newRow("disparado antes de tiempo") << QTime(23, 59, 59, 900) << 2100;
        QTest::newRow("a medianoche justa") << QTime(23, 59, 59, 999) << 2001;
    }
    void mismoDiaNoCambiaNada() {
        QFETCH(QTime, hora);
        QFETCH(int, espera);
        Abierta a(En(kAyer, QTime(9, 0)));
        Preparar(a.b);
        FrmMain& w = a.Abrir();
        w.panelListas().Seleccionar(0, 1);
        const QStringList registro = a.b.servicios.registro;
        const QString titulo = w.windowTitle();
        const QStringList lineas = w.panelListas().lineas(0);

        a.reloj.Fijar(En(kAyer, hora));
        w.TmrMedianoche_Timer();
        w.Form_Activate();

        QCOMPARE(w.tmrMedianoche().interval(), espera);
        QVERIFY(w.tmrMedianoche().isActive());
        QCOMPARE(w.windowTitle(), titulo);
        QCOMPARE(w.panelListas().lineas(0), lineas);
        QCOMPARE(w.panelListas().seleccionada(0), QStringLiteral("Hoy: Ayer"));
        QCOMPARE(w.panelDias().cifras(), QStringLiteral("09999"));
        QCOMPARE(a.b.servicios.registro, registro);
    }

    // The missed days: those Ralvik handed over were the old day's; the new day shows those it
    // hands over for the new day, and the days the window went over without showing them.
    void atrasadosDelNuevoDia_data() {
        QTest::addColumn<QString>("opciones");
        QTest::addColumn<QDateTime>("despues");
        QTest::addColumn<int>("camino"); // 0 the midnight timer, 1 the window's activation, 2 the resume
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QStringList>("esperado");
        const QDateTime medianoche = En(kHoy, QTime(0, 0, 2));
        QTest::newRow("la entrega de Ralvik era del día anterior")
            << "AtrasadosDia=13/12/2026\nAtrasadosDesde=11/12/2026\n"
            << medianoche << 0 << QStringList{"Hoy: Ayer", "Hace 1 ds.: Doce", "Hace 2 ds.: Once"}
            << QStringList{"Hoy: Catorce"};
        QTest::newRow("Ralvik entregó días para el nuevo día")
            << "AtrasadosDia=14/12/2026\nAtrasadosDesde=12/12/2026\n"
            << medianoche << 0 << QStringList{"Hoy: Ayer"}
            << QStringList{"Hoy: Catorce", "Hace 1 ds.: Ayer", "Hace 2 ds.: Doce"};
        QTest::newRow("tres días después, al activar la ventana")
            << "" << En(kAyer.addDays(3), QTime(8, 0)) << 1 << QStringList{"Hoy: Ayer"}
            << QStringList{"Hoy: Dieciseis", "Hace 1 ds.: Quince", "Hace 2 ds.: Catorce"};
        QTest::newRow("tres días después, al reanudar")
            << "" << En(kAyer.addDays(3), QTime(8, 0)) << 2 << QStringList{"Hoy: Ayer"}
            << QStringList{"Hoy: Dieciseis", "Hace 1 ds.: Quince", "Hace 2 ds.: Catorce"};
        QTest::newRow("tres días después, sin avisar de los días sin comprobar")
            << "Atrasados=No\n"
            << En(kAyer.addDays(3), QTime(8, 0)) << 2 << QStringList{"Hoy: Ayer"}
            << QStringList{"Hoy: Dieciseis"};
        QTest::newRow("cuarenta días después: demasiado atrás")
            << "" << En(kAyer.addDays(40), QTime(8, 0)) << 2 << QStringList{"Hoy: Ayer"}
            << QStringList{"Hoy: Enero"};
    }
    void atrasadosDelNuevoDia() {
        QFETCH(QString, opciones);
        QFETCH(QDateTime, despues);
        QFETCH(int, camino);
        QFETCH(QStringList, antes);
        QFETCH(QStringList, esperado);
        Abierta a(En(kAyer, QTime(22, 0)));
        a.b.Opciones("[Opciones]\nEnviarEmail=No\n[CAviso]\n" + opciones);
        a.b.Agenda({C("Once", "11/12/1990"), C("Doce", "12/12/1990"), C("Ayer", "13/12/1990"),
                    C("Catorce", "14/12/1990"), C("Quince", "15/12/1990"), C("Dieciseis", "16/12/1990"),
                    C("Enero", FechaCorta(kAyer.addDays(40).addYears(-30)))});
        FrmMain& w = a.Abrir();
        QCOMPARE(w.panelListas().lineas(0), antes);
        const QStringList registro = a.b.servicios.registro;

        a.reloj.Fijar(despues);
        switch (camino) {
        case 0:
            w.TmrMedianoche_Timer();
            break;
        case 1:
            // Qt's own activation, as when the user comes back to the window.
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            break;
        default:
            w.SeguirFecha();
        }

        QCOMPARE(w.windowTitle(), QStringLiteral("Quendal - Hoy es: ") + FechaLarga(despues.date()));
        QCOMPARE(w.panelListas().lineas(0), esperado);
        QVERIFY(w.listasVisibles());
        // No e-mail for any line, no song, no cue.
        QCOMPARE(a.b.servicios.registro, registro);
    }

    // The new day is the default person's birthday: the greeting picture shows as at a start, but
    // the song does not play, no e-mail is prepared and the animation does not start; the picture
    // of the old day leaves with it.
    void sinCancionNiAnimacion() {
        Abierta a(En(kAyer, QTime(23, 59, 59)));
        a.b.Opciones("[Opciones]\nEnviarEmail=Si\nReproducirCancion=SoloPre\n");
        a.b.Agenda({C("Ayer", "13/12/1990", kSinOnomastica, "ayer@example.org"),
                    C("Lunes", "14/12/1985", kSinOnomastica, "lunes@example.org")},
                   "Lunes");
        FrmMain& w = a.Abrir();
        QVERIFY(w.imgFeliz()->isHidden());
        const QStringList registro = a.b.servicios.registro;

        a.reloj.Avanzar(3);
        w.TmrMedianoche_Timer();

        QCOMPARE(w.panelListas().lineas(0), QStringList{"Hoy: Lunes"});
        QVERIFY(!w.imgFeliz()->isHidden());
        QCOMPARE(a.b.servicios.registro, registro);
        QVERIFY(a.b.servicios.llamadas("mci").isEmpty());
        QVERIFY(!w.picMain()->isHidden());
        QVERIFY(w.reproductor().isHidden());

        // The next midnight takes the picture away again: it was the birthday's.
        a.reloj.Fijar(En(kHoy.addDays(1), QTime(0, 0, 2)));
        w.TmrMedianoche_Timer();
        QVERIFY(w.imgFeliz()->isHidden());
        QCOMPARE(a.b.servicios.registro, registro);
    }

    // What the user is doing stays as it is: the page scrolled and its highlighted row, the
    // person shown (not the default one), the open options panel, the selection in the lists,
    // an animation being watched.
    void noMolestaAlUsuario() {
        Abierta a(En(kAyer, QTime(23, 59, 59)));
        a.b.Opciones("[Opciones]\nEnviarEmail=No\nReproducirCancion=NoMusic\n[CAviso]\nADias=Si\nAxDias=1\n");
        std::vector<Contacto> filas = Varios(20);
        filas.push_back(C("Doble", "14/12/1970"));
        filas.push_back(C("Ayer", "13/12/1990"));
        a.b.Agenda(filas, "Persona 001");
        FrmMain& w = a.Abrir();
        PanelListas& l = w.panelListas();
        QCOMPARE(l.lineas(0), (QStringList{"1 ds.: Doble", "Hoy: Ayer"}));
        l.Seleccionar(0, 0);
        const int k = w.panelAgenda().TraerALaVista(QStringLiteral("Persona 015"));
        QVERIFY(k >= 0);
        w.LblDV_Click(k);
        w.panelAgenda().Resaltar(k);
        const int inicio = w.panelAgenda().pagina().inicio();
        QVERIFY(inicio > 1);
        w.ImgMenu_Click(EntradaMenu::Listas); // the click on the page hid the lists: shown again
        w.ImgMenu_Click(EntradaMenu::Opciones);
        QVERIFY(!w.panelOpciones().isHidden());
        const QString cifras = w.panelDias().cifras();
        w.ImgMenu_Click(EntradaMenu::Informacion);
        QVERIFY(w.picMain()->isHidden());

        a.reloj.Avanzar(3);
        w.TmrMedianoche_Timer();

        QCOMPARE(w.windowTitle(), QString::fromUtf8("Quendal - Hoy es: lunes, 14 de diciembre de 2026"));
        QVERIFY(w.picMain()->isHidden());
        QVERIFY(!w.reproductor().isHidden());
        w.CmdVolver_Click();
        QCOMPARE(w.panelAgenda().pagina().inicio(), inicio);
        QVERIFY(w.panelAgenda()
                    .findChild<QWidget*>(QStringLiteral("LblNombre_%1").arg(k))
                    ->property("resaltada")
                    .toBool());
        QCOMPARE(w.panelDias().nombre(), QStringLiteral("Persona 015"));
        QCOMPARE(w.panelDias().cifras().toInt(), cifras.toInt() + 1);
        QVERIFY(!w.panelOpciones().isHidden());
        QVERIFY(w.listasVisibles());
        QCOMPARE(l.lineas(0), QStringList{"Hoy: Doble"});
        QCOMPARE(l.seleccionada(0), QStringLiteral("Hoy: Doble"));
    }

    // The editor (or any modal window) open over midnight works on the day it opened with; the
    // window changes day when it closes.
    void ventanaModalAbierta() {
        Abierta a(En(kAyer, QTime(23, 59, 59)));
        Preparar(a.b, "[Opciones]\nEnviarEmail=No\n");
        FrmMain& w = a.Abrir();
        QString tituloDurante;
        a.b.ventanas.alAbrirEditor = [&](ModoEditor) {
            QDialog editor(&w);
            editor.setWindowModality(Qt::ApplicationModal);
            editor.show();
            a.reloj.Avanzar(3);
            w.TmrMedianoche_Timer();
            tituloDurante = w.windowTitle();
            editor.close();
        };
        w.ImgMenu_Click(EntradaMenu::Anhadir);
        QCOMPARE(tituloDurante, QString::fromUtf8("Quendal - Hoy es: domingo, 13 de diciembre de 2026"));
        QCOMPARE(w.windowTitle(), QString::fromUtf8("Quendal - Hoy es: lunes, 14 de diciembre de 2026"));
        QCOMPARE(w.panelListas().lineas(0), (QStringList{"7 ds.: Veintiuno", "Hoy: Lunes"}));
    }

    // The clock set back (by hand, or by a time server after a wrong one): the window follows it
    // to the earlier day, and its timer waits a positive time.
    void relojAtrasado() {
        Abierta a(En(kHoy, QTime(0, 0, 5)));
        Preparar(a.b, "[Opciones]\nEnviarEmail=No\n");
        FrmMain& w = a.Abrir();
        QCOMPARE(w.panelListas().lineas(0), (QStringList{"7 ds.: Veintiuno", "Hoy: Lunes"}));
        a.reloj.Fijar(En(kAyer, QTime(23, 59, 30)));
        w.TmrMedianoche_Timer();
        QCOMPARE(w.windowTitle(), QString::fromUtf8("Quendal - Hoy es: domingo, 13 de diciembre de 2026"));
        QCOMPARE(w.panelListas().lineas(0), (QStringList{"7 ds.: Veinte", "Hoy: Ayer"}));
        QCOMPARE(w.panelDias().cifras(), QStringLiteral("09999"));
        QCOMPARE(w.tmrMedianoche().interval(), 32000);
        w.TmrMedianoche_Timer();
        QCOMPARE(w.tmrMedianoche().interval(), 32000);
    }

    // What the user sees: the open window's list, after midnight, is drawn exactly as the list of
    // a window started on the new day, and no longer as the old day's.
    void listaDibujadaDelNuevoDia() {
        Abierta a(En(kAyer, QTime(23, 59, 59)));
        Preparar(a.b, "[Opciones]\nEnviarEmail=No\nReproducirCancion=NoMusic\n");
        FrmMain& w = a.Abrir();
        w.Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto dibujo = [](FrmMain& v) { return v.panelListas().lista(0)->grab().toImage(); };
        const QImage antes = dibujo(w);

        a.reloj.Avanzar(3);
        w.TmrMedianoche_Timer();
        const QImage despues = dibujo(w);

        Banco nuevo;
        Preparar(nuevo, "[Opciones]\nEnviarEmail=No\nReproducirCancion=NoMusic\n");
        FrmMain& v = nuevo.Abrir(kHoy);
        v.Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        const QImage esperado = dibujo(v);

        QCOMPARE(despues.size(), esperado.size());
        QVERIFY(despues == esperado);
        QVERIFY(despues != antes);
        // Not an empty list drawn twice: the lines' light letters are there.
        int claros = 0;
        for (int y = 0; y < despues.height(); ++y)
            for (int x = 0; x < despues.width(); ++x)
                claros += qGray(despues.pixel(x, y)) > 180;
        QVERIFY2(claros > 100, qPrintable(QString::number(claros)));
        w.hide();
        v.hide();
    }
};

QTEST_MAIN(TstFechaMain)
#include "tst_fecha_main.moc"
