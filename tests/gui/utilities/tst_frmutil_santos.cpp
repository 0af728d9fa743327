// The tool that completes saint's days from the names, and the calculator's milestone button.
#include "Entorno.h"
#include "core/Santoral.h"
#include "utilities/CajaDias.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelCalculo.h"
#include "utilities/PanelSantos.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
// Every helper contact gets the same birth date, so only the name and the saint's-day text differ
// between rows; the fourth field is always kNinguno.
Contacto contacto(const char* nombre, const char* santo) {
    return {QString::fromUtf8(nombre), QStringLiteral("05/03/1980"), QString::fromUtf8(santo), kNinguno};
}
} // namespace

class TstFrmUtilSantos : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e;

    // Each test reads the panels only after Form_Activate has run, so the window is returned
    // already activated over the environment's shared state and services.
    std::unique_ptr<FrmUtil> abrir(Herramienta herramienta) {
        auto w = std::make_unique<FrmUtil>(e->estado, e->servicios, herramienta);
        w->Form_Activate();
        return w;
    }

  private slots:
    // A fresh Entorno per test keeps agenda edits and recorded messages from leaking between
    // tests. In the table, José, María José and Pepe share 19/03.
    void init() {
        e = std::make_unique<Entorno>();
        e->carpeta.escribir(kArchivoSantoral, QString::fromUtf8("José;19;03\nMaría;15;08\nMaría José;19;03\n"
                                                                "Lucía;13;12\nPepe;19;03\n")
                                                  .toUtf8());
        // Row 0 is a blank placeholder and the tests address rows 1 to 5 through fila(i). Pepe
        // Gómez, maria jose and Lucia Pérez lack a saint and have a table match. Xiomara has no
        // match, and Lucía already has one.
        e->estado.agenda.filas = {Contacto{},
                                  contacto("Pepe Gómez", "------"),
                                  contacto("Xiomara", "------"),
                                  contacto("maria jose", "------"),
                                  contacto("Lucía", "05 - Agosto"),
                                  contacto("Lucia Pérez", "------")};
        // Set so that applying can be shown to leave the default contact untouched.
        e->estado.agenda.predeterminado = QStringLiteral("Xiomara");
    }
    void cleanup() { e.reset(); }

    void listaLosQueNoTienenSanto() {
        auto w = abrir(Herramienta::Santos);
        PanelSantos* p = w->PicSantos;
        QVERIFY(p->isVisible() || !p->isHidden());
        // The three proposals come from rows 1, 3 and 5, in agenda order. The rows that are
        // skipped give no entry.
        QCOMPARE(p->LstPropuestas->count(), 3);
        QCOMPARE(p->LstPropuestas->item(0)->text(), QString::fromUtf8("Pepe Gómez  →  19 - Marzo (Pepe)"));
        // The match ignores case and accents: "maria jose" takes the two-word entry María José,
        // not María.
        QCOMPARE(p->LstPropuestas->item(1)->text(),
                 QString::fromUtf8("maria jose  →  19 - Marzo (María José)"));
        QCOMPARE(p->LstPropuestas->item(2)->text(),
                 QString::fromUtf8("Lucia Pérez  →  13 - Diciembre (Lucía)"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(p->LstPropuestas->item(i)->checkState(), Qt::Unchecked); // nothing chosen for the user
        QCOMPARE(p->LblEstado->text(), QString::fromUtf8("3 contactos sin santo tienen un día propuesto."));
        // Apply is enabled whenever there is at least one proposal. Its accessible name must not
        // be blank for screen readers.
        QVERIFY(p->CmdAplicar->isEnabled());
        QVERIFY(!p->CmdAplicar->accessibleName().isEmpty());
    }

    // Items 0 and 2 of the list stand for agenda rows 1 and 5.
    void aplicarLosMarcados() {
        auto w = abrir(Herramienta::Santos);
        PanelSantos* p = w->PicSantos;
        p->LstPropuestas->item(0)->setCheckState(Qt::Checked);
        p->LstPropuestas->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(p->CmdAplicar, Qt::LeftButton);

        const EstadoAgenda& a = e->estado.agenda;
        QCOMPARE(a.fila(1).onomastica, QStringLiteral("19 - Marzo"));
        QCOMPARE(a.fila(2).onomastica, kSinOnomastica);
        QCOMPARE(a.fila(3).onomastica, kSinOnomastica); // offered, not ticked
        // A row that already had a saint keeps it.
        QCOMPARE(a.fila(4).onomastica, QStringLiteral("05 - Agosto"));
        QCOMPARE(a.fila(5).onomastica, QStringLiteral("13 - Diciembre"));
        // Handed to the main window as after an edit: it saves once and refreshes.
        QVERIFY(a.agendaCambiada);
        QCOMPARE(a.ultimoEditado, kNinguno);
        QCOMPARE(a.predeterminado, QStringLiteral("Xiomara"));
        // Exactly one message is shown, and its count is the number of ticked rows that were
        // applied.
        QCOMPARE(e->servicios.mensajes.size(), 1);
        QCOMPARE(e->servicios.mensajes[0].texto, QStringLiteral("Se ha completado el santo de 2 contactos."));
        // The dialog closes as accepted only when something was applied.
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // The tool itself writes nothing: the one save is the main window's.
        QVERIFY(!e->carpeta.existe("OrlAge.INI"));
    }

    // The button handlers are called directly. Marking all includes row 3, so three rows change.
    void marcarTodos() {
        auto w = abrir(Herramienta::Santos);
        w->PicSantos->CmdMarcarTodos_Click();
        w->PicSantos->CmdAplicar_Click();
        QCOMPARE(e->estado.agenda.fila(3).onomastica, QStringLiteral("19 - Marzo"));
        QCOMPARE(e->servicios.mensajes[0].texto, QStringLiteral("Se ha completado el santo de 3 contactos."));
    }

    // With nothing ticked, Apply only warns: the agenda is not flagged as changed and the dialog
    // result stays 0.
    void sinMarcarNoCambiaNada() {
        auto w = abrir(Herramienta::Santos);
        w->PicSantos->CmdAplicar_Click();
        QCOMPARE(e->servicios.mensajes.size(), 1);
        QCOMPARE(e->servicios.mensajes[0].texto, QStringLiteral("Marque al menos un contacto de la lista."));
        QVERIFY(!e->estado.agenda.agendaCambiada);
        QCOMPARE(e->estado.agenda.fila(1).onomastica, kSinOnomastica);
        QCOMPARE(w->result(), 0);
    }

    // There are two ways to have nothing to offer: a table whose names match only rows that
    // already have a saint, or no table file at all. Both must give the same label and a disabled
    // button.
    void nadaQueProponer_data() {
        QTest::addColumn<bool>("conTabla");
        QTest::newRow("todos con santo o desconocidos") << true;
        QTest::newRow("sin santoral") << false;
    }
    void nadaQueProponer() {
        QFETCH(bool, conTabla);
        if (!conTabla)
            QVERIFY(QFile::remove(e->carpeta.ruta(kArchivoSantoral)));
        else
            e->estado.agenda.filas = {Contacto{}, contacto("Xiomara", "------"),
                                      contacto("Lucía", "05 - Agosto")};
        auto w = abrir(Herramienta::Santos);
        QCOMPARE(w->PicSantos->LstPropuestas->count(), 0);
        QCOMPARE(w->PicSantos->LblEstado->text(),
                 QString::fromUtf8("Ningún contacto sin santo tiene un día en el santoral."));
        QVERIFY(!w->PicSantos->CmdAplicar->isEnabled());
    }

    // A proposal is given only to the row it was made for.
    void propuestaCaducada() {
        // This one-entry table yields a single proposal, for row 1 (Pepe Gómez). That row's saint
        // is then changed before the proposal is applied.
        const Santoral tabla = Santoral::DeTexto(QString::fromUtf8("Pepe;19;03\n"));
        auto propuestas = ProponerSantos(e->estado.agenda, tabla);
        QCOMPARE(propuestas.size(), std::size_t(1));
        e->estado.agenda.fila(1).onomastica = QStringLiteral("01 - Enero");
        // AplicarSantos returns how many rows it filled. Here that is 0, because row 1 no longer
        // lacks a saint.
        QCOMPARE(AplicarSantos(e->estado.agenda, propuestas), 0);
        QVERIFY(!e->estado.agenda.agendaCambiada);
        QCOMPARE(e->estado.agenda.fila(1).onomastica, QStringLiteral("01 - Enero"));
    }

    // The rows take 12/12/2026 as today, as their names show. Someone born 05/03/1980 is 17083
    // days old and reaches 18000 days on 16/06/2029. Someone born 17/03/2024 reaches 1000 days
    // today, and that milestone is the one shown. Someone born today gets 1000 days, not 0.
    void proximoHitoEnLaCalculadora_data() {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("fecha");
        QTest::newRow("17.083 días") << "05/03/1980"
                                     << "18000" << QString::fromUtf8("sábado,\n 16 de junio de 2029");
        QTest::newRow("hoy mismo") << "17/03/2024"
                                   << "1000" << QString::fromUtf8("sábado,\n 12 de diciembre de 2026");
        QTest::newRow("nacido hoy") << "12/12/2026"
                                    << "1000" << QString::fromUtf8("viernes,\n 7 de septiembre de 2029");
    }
    void proximoHitoEnLaCalculadora() {
        QFETCH(QString, nacimiento);
        QFETCH(QString, dias);
        QFETCH(QString, fecha);
        // The calculator works on Orlenta's table.
        e->estado.agenda.filas = {Contacto{}, {QStringLiteral("Ana"), nacimiento, kSinOnomastica, kNinguno}};
        auto w = abrir(Herramienta::Calcular);
        PanelCalculo* p = w->PicCalculo;
        // Index 1 picks Ana. The click handler is then called so the panel takes up the chosen
        // person before the milestone button is pressed.
        p->CmbPActiva->setCurrentIndex(1);
        p->CmbPActiva_Click();
        QTest::mouseClick(p->CmdHito, Qt::LeftButton);
        QCOMPARE(p->TxtNDias->text(), dias);
        QCOMPARE(p->LblFDV->text(), fecha);
        // A successful calculation shows no message.
        QVERIFY(e->servicios.mensajes.isEmpty());
    }

    // With no person chosen, the milestone button shows a single "cannot calculate" message and
    // leaves the day count empty.
    void hitoSinContacto() {
        auto w = abrir(Herramienta::Calcular);
        w->PicCalculo->CmdHito_Click();
        QCOMPARE(e->titulosMensajes(), QStringList{QStringLiteral("No se puede calcular.")});
        QVERIFY(w->PicCalculo->TxtNDias->text().isEmpty());
    }
};

// QTEST_MAIN creates a full application, which the widgets need.
QTEST_MAIN(TstFrmUtilSantos)
#include "tst_frmutil_santos.moc"
