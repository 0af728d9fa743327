#include "Ayudantes.h"
#include "core/Opciones.h"
#include "main/PanelAgenda.h"
#include "main/PanelDias.h"
#include "main/PanelListas.h"
#include "main/PanelOpciones.h"

#include <QCheckBox>

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// The days-lived milestones on the main window (the line under the digits, their own section
// of the lists) and the way to the saint's-day completion tool.
class TstHitosMain : public QObject {
    Q_OBJECT

    const QDate kHoy{2026, 12, 12};

  private slots:
    void lineaBajoLasCifras_data() {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QString>("cifras");
        QTest::addColumn<QString>("linea");
        QTest::newRow("hoy") << "17/03/2024"
                             << "01000" << QString::fromUtf8("¡Hoy cumple 1.000 días!");
        QTest::newRow("mañana")
            << "18/03/2024"
            << "00999"
            << QString::fromUtf8("Próximo hito: 1.000 días el domingo, 13 de diciembre de 2026, mañana");
        QTest::newRow("lejos") << "05/03/1980"
                               << "17083"
                               << QString::fromUtf8(
                                      "Próximo hito: 18.000 días el sábado, 16 de junio de 2029, "
                                      "dentro de 917 días");
    }
    void lineaBajoLasCifras() {
        QFETCH(QString, nacimiento);
        QFETCH(QString, cifras);
        QFETCH(QString, linea);
        Banco b;
        b.Agenda({C("Ana", nacimiento)}, "Ana");
        FrmMain& w = b.Abrir(kHoy);
        QCOMPARE(w.panelDias().cifras(), cifras);
        QCOMPARE(w.panelDias().lineaHito(), linea);
    }

    void sinPersonaSinLinea() {
        Banco b;
        b.Agenda({C("Ana", "17/03/2024")});
        FrmMain& w = b.Abrir(kHoy);
        QVERIFY(w.panelDias().lineaHito().isEmpty());
        // Shown by a click on the agenda page, then emptied again after a delete.
        w.LblDV_Click(0);
        QCOMPARE(w.panelDias().lineaHito(), QString::fromUtf8("¡Hoy cumple 1.000 días!"));
        b.ventanas.alAbrirEditor = [&](ModoEditor) {
            b.estado.agenda.filas.resize(1);
            b.estado.agenda.agendaCambiada = true;
            b.estado.agenda.ultimoEditado = kNinguno;
        };
        w.ImgMenu_Click(EntradaMenu::Eliminar);
        // The agenda is now empty: the line no longer holds the milestone, but how to begin.
        QVERIFY(!w.panelDias().lineaHito().contains(QString::fromUtf8("días")));
        QVERIFY(w.panelDias().lineaHito().contains(QStringLiteral("Migrelo")));
    }

    // A milestone gets its own section; the birthday and saint's-day lines stay exactly as they
    // were, and so do the e-mails and the song that read them.
    void seccionPropiaEnLasListas() {
        Banco b;
        b.Opciones("[CAviso]\nADias=Si\nAxDias=7\n");
        b.Agenda(
            {C("Pedro", "12/12/1980", "------", "pedro@example.org"),
             C("Ana", "17/03/2024", "------", "ana@example.org"),
             C("Eva", SumarDias(kHoy, 7 - 15000).toString("dd/MM/yyyy"), "12 - Diciembre", "eva@example.org"),
             C("Luis", "05/03/1980")});
        FrmMain& w = b.Abrir(kHoy);
        PanelListas& l = w.panelListas();
        QCOMPARE(l.lineas(0), QStringList{"Hoy: Pedro"});
        QCOMPARE(l.lineas(1), QStringList{"Hoy: Eva"});
        QCOMPARE(l.lineasHitos(), (QStringList{QString::fromUtf8("7 ds.: Eva (15.000 días)"),
                                               QString::fromUtf8("Hoy: Ana (1.000 días)")}));
        QVERIFY(!l.listaHitos()->isHidden());
        // One e-mail per birthday or saint's-day line, none for a milestone.
        QCOMPARE(b.servicios.llamadas("shell").size(), 2);
        // The three sections do not overlap.
        QVERIFY(l.lista(0)->geometry().bottom() < l.lista(1)->geometry().top());
        QVERIFY(l.lista(1)->geometry().bottom() < l.listaHitos()->geometry().top());
        QVERIFY(l.listaHitos()->geometry().bottom() <= l.height());
    }

    void unHitoSoloAbreLasListas() {
        Banco b;
        b.Agenda({C("Ana", "17/03/2024", "------", "ana@example.org")});
        FrmMain& w = b.Abrir(kHoy);
        QVERIFY(w.panelListas().vacias());
        QCOMPARE(w.panelListas().lineasHitos(), QStringList{QString::fromUtf8("Hoy: Ana (1.000 días)")});
        QVERIFY(w.listasVisibles());
        QVERIFY(b.servicios.llamadas("shell").isEmpty());
        QVERIFY(b.servicios.llamadas("mci").isEmpty());
    }

    void sinHitosLaSeccionNoSeVe() {
        Banco b;
        b.Agenda({C("Pedro", "12/12/1980")});
        FrmMain& w = b.Abrir(kHoy);
        QVERIFY(w.panelListas().listaHitos()->isHidden());
        // The saint's-day list keeps its whole height, 100 design pixels at the display's scale.
        QVERIFY(qAbs(w.panelListas().lista(1)->geometry().height() - 100 * w.escala()) <= 1.0);
    }

    // The completion tool changes the program's table; the activation saves it once and refills.
    void completarSantosDesdeLaAgenda() {
        Banco b;
        b.Agenda({C("Pedro", "12/12/1980")}, "Pedro");
        FrmMain& w = b.Abrir(kHoy);
        auto* boton = w.findChild<QPushButton*>("CmdSantos");
        QVERIFY(boton);
        QVERIFY(!boton->accessibleName().isEmpty());
        b.ventanas.alAbrirUtilidades = [&](const QString& titulo) {
            QCOMPARE(titulo, QStringLiteral("Completar santos..."));
            b.estado.agenda.fila(1).onomastica = "12 - Diciembre";
            b.estado.agenda.agendaCambiada = true;
            b.estado.agenda.ultimoEditado = kNinguno;
        };
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(b.ventanas.abiertas, QStringList{"Completar santos..."});
        QCOMPARE(LeerArchivoAgenda(b.carpeta.ruta("OrlAge.INI"), 200).filas[1].onomastica,
                 QStringLiteral("12 - Diciembre"));
        QCOMPARE(w.panelListas().lineas(1), QStringList{"Hoy: Pedro"});
        QVERIFY(!b.estado.agenda.agendaCambiada);
    }

    void opcionDeLosHitos_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("sin la clave") << "[CAviso]\nAMensaje=Si\n" << true;
        QTest::newRow("No") << "[CAviso]\nHitos=No\n" << false;
        QTest::newRow("Si") << "[CAviso]\nHitos=Si\n" << true;
    }
    void opcionDeLosHitos() {
        QFETCH(QString, ini);
        QFETCH(bool, marcada);
        Banco b;
        b.Opciones(ini);
        b.Agenda({C("Pedro", "01/01/1980")});
        FrmMain& w = b.Abrir(kHoy);
        auto* chk = w.panelOpciones().findChild<QCheckBox*>("ChkHitos");
        QVERIFY(chk);
        QCOMPARE(chk->text().remove(QLatin1Char('&')), QString::fromUtf8("Avisar de los hitos de días vividos"));
        QCOMPARE(chk->isChecked(), marcada);
        QCOMPARE(w.panelOpciones().modelo().hitos(), marcada);
        // A click turns it over, and the save stores the new value for Ralvik.
        w.panelOpciones().Abrir();
        chk->click();
        QCOMPARE(w.panelOpciones().modelo().hitos(), !marcada);
        w.panelOpciones().CmdGuardar_Click();
        QCOMPARE(LeerOpcion(Opcion::Hitos, Programa::Ralvik, b.carpeta.ruta("Orlenta.INI")),
                 TextoSiNo(!marcada));
        QCOMPARE(LeerAjustesAviso(b.carpeta.ruta("Orlenta.INI")).hitos, !marcada);
    }

    void completarSantosConLaAgendaVacia() {
        Banco b;
        b.Agenda({});
        FrmMain& w = b.Abrir(kHoy);
        w.CmdSantos_Click();
        QVERIFY(b.ventanas.abiertas.isEmpty());
        QCOMPARE(b.servicios.mensajes.size(), 1);
        QCOMPARE(b.servicios.mensajes[0].texto, QStringLiteral("No hay datos en la agenda."));
    }
};

QTEST_MAIN(TstHitosMain)
#include "tst_hitos_main.moc"
