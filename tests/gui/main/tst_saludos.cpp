/*
 * Tests greetings through fakes. ServiciosFalsos records what is sent on each channel ("mci",
 * "shell", "wav") and the message boxes shown, and the tests compare those records after each
 * action. Canciones turns song clicks and timer ticks into "mci" commands. BytesParametros builds
 * the animation's parameter bytes. Banco writes options and an agenda into a test folder and opens
 * FrmMain on them, and what one opening stores is seen by the next. Other tests cover the star
 * field's motion formula and CmdEmail_Click's "mailto:" links and messages.
 */
#include "Ayudantes.h"
#include "main/CampoEstrellas.h"
#include "main/Controles.h"
#include "main/Canciones.h"
#include "main/PanelDias.h"
#include "main/PanelListas.h"
#include "main/PanelOpciones.h"
#include "main/ParametrosAnimacion.h"
#include "main/ReproductorAnimacion.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>
#include <QtTest>

// Greetings: the songs and their timer, the greeting picture, the animation files and the
// e-mail command.
class TstSaludos : public QObject {
    Q_OBJECT

  private slots:
    // The second click while a song plays adds no commands. The interval is 30000 ms, and a single
    // tick is enough to stop and close the song.
    void cancionEspanholaDosVeces() {
        ServiciosFalsos s;
        Canciones c(s, "/p/");
        c.ImgEspa_Click();
        c.ImgEspa_Click(); // already playing: nothing
        QCOMPARE(s.llamadas("mci"),
                 (QStringList{"open /p/Cumple.mid type sequencer alias cancion", "play cancion"}));
        QCOMPARE(c.intervalo(), 30000);
        c.TmrFelicitar_Timer();
        QVERIFY(!c.sonando());
        QCOMPARE(s.llamadas("mci").mid(2), (QStringList{"stop cancion", "close cancion"}));
    }

    // Clicking the other song while one plays first stops and closes the current one, then opens
    // the new file. Its 58000 ms interval needs two ticks, 116 s in all. A repeated click leaves
    // the six commands unchanged, and Detener after the end sends nothing.
    void venezolanaSustituyeYDuraDosTics() {
        ServiciosFalsos s;
        Canciones c(s, "/p/");
        c.ImgEspa_Click();
        c.ImgVene_Click();
        QCOMPARE(s.llamadas("mci"),
                 (QStringList{"open /p/Cumple.mid type sequencer alias cancion", "play cancion",
                              "stop cancion", "close cancion",
                              "open /p/Quenoche.mid type sequencer alias cancion", "play cancion"}));
        QCOMPARE(c.intervalo(), 58000);
        c.ImgVene_Click();
        QCOMPARE(s.llamadas("mci").size(), 6);
        c.TmrFelicitar_Timer();
        QVERIFY(c.sonando()); // 58 s: half-way
        c.TmrFelicitar_Timer();
        QVERIFY(!c.sonando()); // 116 s
        QCOMPARE(s.llamadas("mci").mid(6), (QStringList{"stop cancion", "close cancion"}));
        c.Detener(); // nothing left to stop
        QCOMPARE(s.llamadas("mci").size(), 8);
    }

    // An exact byte comparison. The accented letters of the name passed in UTF-8 must come out as
    // single bytes. Each literal is split after a hex escape because a following hex digit such as
    // "a" or "F" would otherwise become part of the escape.
    void bytesDeLaFelicitacion() {
        const QByteArray esperado =
            "&label600=Future&constructor=[type Function]&__proto__=[object Object]&globalsound=[object "
            "Object]"
            "&freeze=&url=www.example.org/"
            "quendal&urljumpto=&loop=0&loaded=1&effect=600&colorbackground=0x000000"
            "&colortext=0x52FEFD&line1=Eva Mar\xed"
            "a,&line2=espero que pases un \xa1"
            "FELIZ DIA!"
            "&line3=Gracias por utilizar Quendal.&line4=Descargue m\xe1"
            "s programas gratuitos"
            "&line5=visitando mi web: www.example.org/quendal&x1=5&x2=5&x3=5&x4=5&x5=5"
            "&y1=150&y2=150&y3=150&y4=150&y5=150&vol=0&s1=100&s2=100&s3=90&s4=80&s5=90&bg=0&frameto=two";
        QCOMPARE(BytesParametros(Animacion::Felicitacion, QString::fromUtf8("Eva María")), esperado);
    }

    void bytesDeLaInformacion() {
        // Only the start, one fragment and the end are fixed here; without CR or LF the parameters
        // form a single line.
        const QByteArray b = BytesParametros(Animacion::Informacion, "Eva");
        QVERIFY(b.startsWith("&label600=Future&constructor=[type Function]"));
        QVERIFY(b.contains("&line1=www.example.org/quendal, presenta:&line2=QUENDAL versi\xf3"
                           "n 5.4&line3="));
        QVERIFY(b.endsWith("&vol=0&s1=100&s2=100&s3=100&s4=80&s5=70&bg=0&frameto=two"));
        QVERIFY(!b.contains('\r') && !b.contains('\n'));
    }

    // The greeting picture for the default person's birthday without the song option; the
    // animation writes its file, the player reads it, and ending it removes the file.
    void felicitacionDelPredeterminado() {
        // With NoMusic no "mci" command is sent at start. The scene file is written with Windows
        // line endings. The click writes future.txt with the same bytes BytesParametros gives,
        // loads it into the player and starts the 16 ms star timer; CmdVolver removes the file,
        // shows the display again and stops the timer.
        Banco b;
        b.Opciones("[Opciones]\nReproducirCancion=NoMusic\nEnviarEmail=No\n");
        b.Agenda({C("Eva", "13/12/1990")}, "Eva");
        b.carpeta.escribir("future.escena", TextoWindows("[Escena]\nSegundosPorLinea=3\n"));
        FrmMain& w = b.Abrir();
        QVERIFY(!w.imgFeliz()->isHidden());
        QVERIFY(b.servicios.llamadas("mci").isEmpty());
        w.ImgFeliz_Click();
        QVERIFY(w.imgFeliz()->isHidden());
        QVERIFY(w.picMain()->isHidden());
        QVERIFY(!w.cmdVolver()->isHidden());
        QCOMPARE(b.carpeta.leer("future.txt"), BytesParametros(Animacion::Felicitacion, "Eva"));
        QVERIFY(w.reproductor().cargada());
        QCOMPARE(w.reproductor().lineas().first(), QStringLiteral("Eva,"));
        QCOMPARE(w.tmrEstrellas().interval(), 16);
        QVERIFY(w.tmrEstrellas().isActive());
        w.CmdVolver_Click();
        QVERIFY(!b.carpeta.existe("future.txt"));
        QVERIFY(!w.picMain()->isHidden());
        QVERIFY(w.cmdVolver()->isHidden());
        QVERIFY(!w.tmrEstrellas().isActive());
    }

    // The greeting picture lies over the person's figures until it is clicked; once the greeting
    // has been seen, later starts of the same day show the figures, and the next birthday
    // brings the picture back.
    void felicitacionVistaDejaVerLasCifras() {
        Banco b;
        b.Opciones("[Opciones]\nReproducirCancion=NoMusic\nEnviarEmail=No\n");
        b.Agenda({C("Eva", "13/12/1990", "13 - Diciembre")}, "Eva");
        // Grabs the part of the display under the days panel; while the picture lies over it, this
        // differs from what shows after the greeting.
        const auto cifras = [](FrmMain& w) {
            return w.picMain()->grab(w.panelDias().geometry()).toImage();
        };
        FrmMain& w = b.Abrir();
        QVERIFY(!w.imgFeliz()->isHidden());
        const QImage tapadas = cifras(w);
        w.ImgFeliz_Click();
        w.CmdVolver_Click();
        QVERIFY(w.imgFeliz()->isHidden());
        const QImage vistas = cifras(w);
        QVERIFY(vistas != tapadas);
        // The same day again: the figures, as they are after the greeting.
        FrmMain& otra = b.Abrir();
        QVERIFY(otra.imgFeliz()->isHidden());
        QCOMPARE(cifras(otra), vistas);
        QCOMPARE(otra.panelDias().nombre(), QStringLiteral("Eva"));
        // A year on, the picture greets again.
        QVERIFY(!b.Abrir(QDate(2027, 12, 13)).imgFeliz()->isHidden());
    }

    // The greeting picture lies over no control of the window: every button, clickable label and
    // list stays usable while it shows, and a click on "scroll down" scrolls the page rather
    // than starting the animation.
    void felicitacionNoTapaNingunControl() {
        // Twenty more contacts than Eva fill more than one page, so the scroll-down button is
        // enabled. The window is shown and exposed because isVisible needs a shown window.
        Banco b;
        b.Opciones("[Opciones]\nReproducirCancion=NoMusic\nEnviarEmail=No\n");
        std::vector<Contacto> filas{C("Eva", "13/12/1990")};
        for (const Contacto& c : Varios(20)) filas.push_back(c);
        b.Agenda(filas, "Eva");
        FrmMain& w = b.Abrir();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* feliz = w.imgFeliz();
        QVERIFY(feliz->isVisible());
        const QRect sitio(feliz->mapTo(&w, QPoint(0, 0)), feliz->size());
        int vistos = 0;
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (c == feliz || !c->isVisible()) continue;
            // Counts as a control anything clickable by type, or anything with a hand pointer set
            // on it.
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<EtiquetaClic*>(c) ||
                                 qobject_cast<QAbstractItemView*>(c) || qobject_cast<QLineEdit*>(c) ||
                                 (c->testAttribute(Qt::WA_SetCursor) && c->cursor().shape() == Qt::PointingHandCursor);
            if (!control) continue;
            ++vistos;
            const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
            QVERIFY2(!r.intersects(sitio), qPrintable(c->objectName()));
        }
        // The days-lived column, the total's buttons and the lists were among them.
        QVERIFY(vistos > 20);

        // childAt at the button's centre must be the button itself, so nothing lies on top of it,
        // and the click goes to whatever childAt finds, as a real click would. A changed first
        // name shows the page scrolled; the hidden back button and the picture still showing show
        // no animation started.
        QWidget* bajar = w.findChild<QWidget*>(QStringLiteral("CmdAntSig_1"));
        QVERIFY(bajar && bajar->isEnabled());
        const QPoint centro = bajar->mapTo(&w, bajar->rect().center());
        QCOMPARE(w.childAt(centro), bajar);
        auto* primera = w.findChild<QLabel*>(QStringLiteral("LblNombre_0"));
        const QString antes = primera->text();
        QTest::mouseClick(w.childAt(centro), Qt::LeftButton, {}, bajar->rect().center());
        QVERIFY(primera->text() != antes);
        QVERIFY(w.cmdVolver()->isHidden());
        QVERIFY(w.picMain()->isVisible());
        QVERIFY(feliz->isVisible());
    }

    // Only the saint's day matches (born 01/01). The default name is given as "EVA" for the row's
    // "Eva", and the picture still shows; SoloPre plays nothing for a saint's day.
    void santoDelPredeterminadoSinCancion() {
        Banco b;
        b.Opciones("[Opciones]\nReproducirCancion=SoloPre\nEnviarEmail=No\n");
        b.Agenda({C("Eva", "01/01/1990", "13 - Diciembre")}, "EVA");
        FrmMain& w = b.Abrir();
        QVERIFY(!w.imgFeliz()->isHidden());
        QVERIFY(b.servicios.llamadas("mci").isEmpty());
    }

    // Both contacts have a birthday today; with VerFelizCumple=Venezola the default person's song
    // is the file the other song button opens.
    void cumpleDelPredeterminadoConSoloPre() {
        Banco b;
        b.Opciones("[Opciones]\nReproducirCancion=SoloPre\nVerFelizCumple=Venezola\nEnviarEmail=No\n");
        b.Agenda({C("Eva", "13/12/1990"), C("Otro", "13/12/1980")}, "Eva");
        FrmMain& w = b.Abrir();
        QVERIFY(!w.imgFeliz()->isHidden());
        QCOMPARE(b.servicios.llamadas("mci").first(),
                 "open " + b.carpeta.ruta("Quenoche.mid") + " type sequencer alias cancion");
    }

    // A fixed seed gives the same field on every run. Mover lowers each z by one, and a z below
    // -255 wraps to 255 (for example -255 becomes 255). Since z stays at -255 or above, z + 256 is
    // at least 1 in the projection, and 500 is the offset the expected x gets with the 1000×800
    // passed.
    void estrellas() {
        CampoEstrellas c;
        QRandomGenerator azar(5);
        c.Iniciar(azar);
        for (const auto& e : c.estrellas()) {
            QVERIFY(e.x >= -512 && e.x <= 511);
            QVERIFY(e.z >= -256 && e.z <= 255);
        }
        const auto antes = c.estrellas();
        c.Mover(1000, 800);
        for (std::size_t i = 0; i < antes.size(); ++i) {
            const int z = antes[i].z - 1 < -255 ? 255 : antes[i].z - 1;
            QCOMPARE(c.estrellas()[i].z, qint16(z));
            QCOMPARE(c.estrellas()[i].sx, double(antes[i].x) * 2038 / (z + 256) + 500);
        }
        QCOMPARE(CampoEstrellas::Color(-255).red(), 255);
        QCOMPARE(CampoEstrellas::Color(200).red(), 56);
    }

    // First row: Ana and Ana María are both born today, and the selected line goes to Ana María.
    // Her link encodes the subject and body as UTF-8, with the body's newline as %0D%0A and "&" as
    // %26. Luis has no address, so a message is shown; with nothing selected, a different one.
    void correo_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("enlace"); // empty: nothing opens
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("anidados: decide la ultima fila")
            << "Hoy: Ana Mar\u00eda"
            << "mailto:anamaria@example.org?Subject=%C2%A1FELIZ%20CUMPLEA%C3%91OS%21&Body=Hola%20%26%20adi%"
               "C3%B3s%0D%0Aok"
            << "";
        QTest::newRow("sin direccion para") << "Hoy: Luis"
                                            << ""
                                            << "Imposible enviar email.";
        QTest::newRow("sin seleccion") << ""
                                       << ""
                                       << "No se puede enviar el email.";
    }
    // EnviarEmail=No, so nothing is sent at start. The fake records a shell call as the link
    // followed by "|". A click plays S3.wav in every case.
    void correo() {
        QFETCH(QString, linea);
        Banco b;
        b.Opciones("[Opciones]\nEnviarEmail=No\nReproducirCancion=NoMusic\n");
        b.Agenda({C("Ana", "13/12/1990", "------", "ana@example.org"),
                  C(QString::fromUtf8("Ana María"), "13/12/1991", "------", "anamaria@example.org"),
                  C("Luis", "13/12/1992"), C("Luis Miguel", "13/12/1993", "------", "lm@example.org")});
        FrmMain& w = b.Abrir();
        QVERIFY(w.listasVisibles());
        w.panelOpciones()
            .findChild<QPlainTextEdit*>("TxtEmail_0")
            ->setPlainText(QString::fromUtf8("Hola & adiós\nok"));
        const int i = w.panelListas().lineas(0).indexOf(linea);
        if (!linea.isEmpty()) {
            QVERIFY(i >= 0);
            w.panelListas().Seleccionar(0, i);
        }
        w.CmdEmail_Click(0);
        QFETCH(QString, enlace);
        QCOMPARE(b.servicios.llamadas("shell"), enlace.isEmpty() ? QStringList() : QStringList{enlace + "|"});
        QFETCH(QString, mensaje);
        QCOMPARE(b.servicios.mensajes.isEmpty() ? QString() : b.servicios.mensajes.last().titulo, mensaje);
        QVERIFY(b.servicios.llamadas("wav").contains(b.carpeta.ruta("S3.wav")));
    }

    // Each line's e-mail goes to the contact of that line, whatever other names its text holds:
    // the start-up e-mails of every line, then the e-mail button on one chosen line.
    void correoALaFilaDeSuLinea_data() {
        // The cases: one name inside another; a short name in a later row than a longer one that
        // contains it, whose start-up mails come in list order rather than row order; a contact
        // named like the line's "Hoy:" prefix; and a row whose address is "Ninguno", which gets no
        // start-up mail.
        QTest::addColumn<QStringList>("agenda");  // "name|address", all born today, in row order
        QTest::addColumn<QStringList>("enlaces"); // addresses of the start-up e-mails, in list order
        QTest::addColumn<QString>("linea");       // chosen by the user afterwards
        QTest::addColumn<QString>("direccion");   // its e-mail's address; empty: none opens
        QTest::newRow("un nombre dentro de otro")
            << QStringList{"Ana Luisa|analuisa@example.org", "Luis|luis@example.org"}
            << QStringList{"analuisa@example.org", "luis@example.org"} << "Hoy: Ana Luisa"
            << "analuisa@example.org";
        QTest::newRow("el nombre corto tras el largo")
            << QStringList{QString::fromUtf8("Ana García|garcia@example.org"), "Ana|ana@example.org"}
            << QStringList{"ana@example.org", "garcia@example.org"} << QString::fromUtf8("Hoy: Ana García")
            << "garcia@example.org";
        QTest::newRow("un contacto llamado Hoy") << QStringList{"Eva|eva@example.org", "Hoy|hoy@example.org"}
                                                 << QStringList{"eva@example.org", "hoy@example.org"}
                                                 << "Hoy: Eva" << "eva@example.org";
        QTest::newRow("un Ninguno que coincide") << QStringList{"Luis|Ninguno", "Luisa|luisa@example.org"}
                                                 << QStringList{"luisa@example.org"} << "Hoy: Luisa"
                                                 << "luisa@example.org";
        QTest::newRow("la fila sin dirección") << QStringList{"Luis|Ninguno", "Luisa|luisa@example.org"}
                                               << QStringList{"luisa@example.org"} << "Hoy: Luis" << "";
    }
    void correoALaFilaDeSuLinea() {
        QFETCH(QStringList, agenda);
        QFETCH(QStringList, enlaces);
        QFETCH(QString, linea);
        QFETCH(QString, direccion);
        Banco b;
        b.Opciones("[Opciones]\nEnviarEmail=Si\nReproducirCancion=NoMusic\n");
        std::vector<Contacto> filas;
        // Each entry is split at "|" into name and address; every row is born on 13/12, so every
        // contact is in today's list.
        for (const QString& c : agenda) filas.push_back(C(c.section('|', 0, 0), "13/12/1990", "------", c.section('|', 1)));
        b.Agenda(filas);
        FrmMain& w = b.Abrir();
        // Collects, from every shell call so far, the part between "mailto:" and "?",
        // percent-decoded.
        const auto direcciones = [&] {
            QStringList d;
            for (const QString& s : b.servicios.llamadas("shell"))
                if (s.startsWith("mailto:")) d << QUrl::fromPercentEncoding(s.mid(7).section('?', 0, 0).toLatin1());
            return d;
        };
        // EnviarEmail=Si sends one mail per line at start and shows no message. After the choice,
        // exactly one address is added, or, for the row without one, none is added and a single
        // message is shown.
        QCOMPARE(direcciones(), enlaces);
        QVERIFY(b.servicios.mensajes.isEmpty());
        const int i = w.panelListas().lineas(0).indexOf(linea);
        QVERIFY(i >= 0);
        w.panelListas().Seleccionar(0, i);
        w.CmdEmail_Click(0);
        QCOMPARE(direcciones(), direccion.isEmpty() ? enlaces : enlaces + QStringList{direccion});
        // Only a contact without address is told, as the lists show.
        QCOMPARE(b.servicios.mensajes.size(), direccion.isEmpty() ? 1 : 0);
    }
};

// Full QApplication, since these tests build and show windows.
QTEST_MAIN(TstSaludos)
#include "tst_saludos.moc"
