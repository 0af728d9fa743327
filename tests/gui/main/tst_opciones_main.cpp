/*
 * A Qt Test suite for the options model, ModeloOpciones, and the options panel, PanelOpciones, run
 * against a temporary folder (CarpetaPrueba) and fake services (ServiciosFalsos). Most tests write
 * an INI through TextoWindows, build an EstadoOrlenta whose rutas point at that folder, and
 * construct the panel over the state, the fakes and a model. They then call CargarOpciones and
 * Abrir before making changes, either with Fijar* calls followed by Sincronizar or with real key
 * and mouse events on the widgets. Saving goes through CmdGuardar_Click, and the results are read
 * back with LeerPerfil and from the fakes' registro and mensajes. Data-driven tests pair each slot
 * with a _data slot whose columns are fetched by name.
 */
#include "CarpetaPrueba.h"
#include "ServiciosFalsos.h"
#include "core/EstadoOrlenta.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "core/TextoSaludo.h"
#include "main/ModeloOpciones.h"
#include "main/PanelOpciones.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QtTest>

// The options record: how each stored value runs the panel's rules while loading, how the user's
// changes keep it consistent, and what the save writes.
class TstOpcionesMain : public QObject {
    Q_OBJECT

    // The calls that set up or take away Ralvik's start, in order.
    static QStringList llamadasRalvik(const ServiciosFalsos& s) {
        QStringList r;
        // Entries are matched by prefix only, so both the "+" (set) and "-" (remove) forms pass.
        // The order of registro is kept, so a test can check that the log-on entry comes before
        // the timer.
        for (const QString& l : s.registro)
            if (l.startsWith(QLatin1String("autoarranque")) || l.startsWith(QLatin1String("temporizador"))) r << l;
        return r;
    }

    // Pixels of a widget's picture far from its most common colour: the ink of its text.
    static int tinta(const QImage& imagen) {
        // First pass: counts how many pixels have each exact colour.
        QHash<QRgb, int> cuenta;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                ++cuenta[imagen.pixel(x, y)];
        // The background is the colour with the highest count. Because the comparison is a strict
        // ">", a tie keeps whichever colour the hash iteration reaches first. Starting mas at -1
        // lets the first colour win even on a one-pixel image.
        QRgb fondo = 0;
        int mas = -1;
        for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
            if (it.value() > mas) {
                mas = it.value();
                fondo = it.key();
            }
        int n = 0;
        // An empty image has no pixels, so fondo stays 0 and the result is 0.
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) {
                const QRgb p = imagen.pixel(x, y);
                // Only pixels whose gray level differs from the background's by more than 90 count
                // as ink. For example, with a background gray of 240, a text pixel at gray 20
                // (difference 220) counts, but an anti-aliased edge at gray 170 (difference 70)
                // does not.
                if (qAbs(qGray(p) - qGray(fondo)) > 90) ++n;
            }
        return n;
    }

    // Turns the four notice boxes into a string of '0'/'1' characters in index order. For example,
    // boxes 2 and 3 ticked gives "0011". This lets a single QCOMPARE check all four boxes against
    // the "avisos" column.
    static QString casillas(const ModeloOpciones& m) {
        QString s;
        for (int i = 0; i < 4; ++i)
            s += m.aviso(i) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

  private slots:
    // Each row gives INI text (empty means no file is written) and the expected state after
    // Cargar. The song flags are four digits in the order given on the "canciones" column.
    void cargar_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("avisos"); // ChkAviso(0..3)
        QTest::addColumn<QString>("dias");
        QTest::addColumn<bool>("ralvik");
        QTest::addColumn<bool>("masOpc");
        QTest::addColumn<QString>("canciones"); // ChkCancion(0), (1), ChkEspa, ChkVene
        // With no file, box 1 alone is ticked, the days are "0", and song 0 and espa are on. These
        // are the defaults checked again in cargar.
        QTest::newRow("sin archivo") << ""
                                     << "0100"
                                     << "0" << false << false << "1010";
        // Both AAbrir and AMensaje are set, yet only box 2 ends up ticked.
        QTest::newRow("abrir y mensaje: gana mensaje") << "[CAviso]\nAAbrir=Si\nAMensaje=Si\n"
                                                       << "0010"
                                                       << "0" << false << false << "1010";
        // The sound mode brings box 2 with it, and AAbrir=Si still ends with box 1 clear.
        QTest::newRow("sonido sin mensaje") << "[CAviso]\nASonido=Si\nAMensaje=No\nAAbrir=Si\n"
                                            << "0011"
                                            << "0" << false << false << "1010";
        // Box 0 follows the day count of 5, not ADias=No.
        QTest::newRow("ADias No con 5 dias") << "[CAviso]\nADias=No\nAxDias=5\n"
                                             << "1100"
                                             << "5" << false << false << "1010";
        // When every mode is off, box 1 stays ticked, so at least one mode is always on after
        // loading.
        QTest::newRow("ningun modo: abrir se queda") << "[CAviso]\nAAbrir=No\nAMensaje=No\nASonido=No\n"
                                                     << "0100"
                                                     << "0" << false << false << "1010";
        // Loading Ralvik=Si also makes the "more options" area visible.
        QTest::newRow("ralvik abre el aviso") << "[Opciones]\nRalvik=Si\n"
                                              << "0100"
                                              << "0" << true << true << "1010";
        // The value "x" is read as yes for Ralvik.
        QTest::newRow("ralvik x cuenta como si") << "[Opciones]\nRalvik=x\n"
                                                 << "0100"
                                                 << "0" << true << true << "1010";
        // The lower-case "solopre" and the upper-case "VENEZOLANA" are both recognised. The result
        // is song 1 and vene in place of the defaults.
        QTest::newRow("solopre y venezolana")
            << "[Opciones]\nReproducirCancion=solopre\nVerFelizCumple=VENEZOLANA\n"
            << "0100"
            << "0" << false << false << "0101";
        // NoMusic clears both songs and leaves espa on.
        QTest::newRow("nomusic") << "[Opciones]\nReproducirCancion=NoMusic\n"
                                 << "0100"
                                 << "0" << false << false << "0010";
        // On a fresh model these unrecognised values end with both songs clear and espa on, which
        // differs from the no-file row.
        QTest::newRow("valor desconocido no cambia")
            << "[Opciones]\nReproducirCancion=Nunca\nVerFelizCumple=Otra\n"
            << "0100"
            << "0" << false << false << "0010";
    }
    void cargar() {
        QFETCH(QString, ini);
        CarpetaPrueba c;
        // An empty ini skips the write, so Cargar runs on a folder with no INI file.
        if (!ini.isEmpty()) c.escribir("Orlenta.INI", TextoWindows(ini));
        ModeloOpciones m;
        m.Cargar(c.carpeta(), c.ruta("Orlenta.INI"));
        QFETCH(QString, avisos);
        QCOMPARE(casillas(m), avisos);
        QFETCH(QString, dias);
        QCOMPARE(m.dias(), dias);
        QFETCH(bool, ralvik);
        QCOMPARE(m.ralvik(), ralvik);
        QFETCH(bool, masOpc);
        QCOMPARE(m.masOpcVisible(), masOpc);
        // QString::number on a bool promotes it to int, giving "1" or "0", so four calls build a
        // string such as "1010".
        const QString obtenidas = QString::number(m.cancion(0)) + QString::number(m.cancion(1)) +
                                  QString::number(m.espa()) + QString::number(m.vene());
        QFETCH(QString, canciones);
        QCOMPARE(obtenidas, canciones);
        // The remaining defaults are checked only in the row tagged "sin archivo", selected by its
        // data tag.
        if (QByteArray(QTest::currentDataTag()) == "sin archivo") {
            QVERIFY(m.sonido());
            QVERIFY(!m.diasFaltan());
            QVERIFY(m.email());
            QCOMPARE(m.archivoSonido(), QStringLiteral("Ninguno"));
            QCOMPARE(m.texto(0), SaludoPorDefecto(TipoSaludo::Cumpleanhos));
        }
    }

    // Cargar runs twice on the same model. The second file's unrecognised values must leave the
    // song choices from the first load in place.
    void valorDesconocidoDejaLaCancion() {
        CarpetaPrueba c;
        c.escribir("Orlenta.INI",
                   TextoWindows("[Opciones]\nReproducirCancion=SoloPre\nVerFelizCumple=Venezola\n"));
        ModeloOpciones m;
        m.Cargar(c.carpeta(), c.ruta("Orlenta.INI"));
        c.escribir("Orlenta.INI", TextoWindows("[Opciones]\nReproducirCancion=Nunca\nVerFelizCumple=Otra\n"));
        m.Cargar(c.carpeta(), c.ruta("Orlenta.INI"));
        // The first load's SoloPre set song 1, not song 0, and Venezola set vene in place of espa.
        QVERIFY(!m.cancion(0));
        QVERIFY(m.cancion(1));
        QVERIFY(m.vene());
        QVERIFY(!m.espa());
    }

    void reglasDeAviso() {
        // A fresh model starts at "0100": only box 1 is ticked.
        ModeloOpciones m;
        m.FijarAviso(1, false); // the only mode cannot be unticked
        QCOMPARE(casillas(m), QStringLiteral("0100"));
        // Ticking box 3 also ticks box 2 and clears box 1.
        m.FijarAviso(3, true);
        QCOMPARE(casillas(m), QStringLiteral("0011"));
        // Unticking the window takes its sound away, which leaves no mode: the sound ticks
        // itself again and brings the window back with it.
        m.FijarAviso(2, false);
        QCOMPARE(casillas(m), QStringLiteral("0011"));
        // Ticking box 1 clears boxes 2 and 3 again.
        m.FijarAviso(1, true);
        QCOMPARE(casillas(m), QStringLiteral("0100"));
        // A non-zero day count ticks box 0 by itself.
        m.FijarDias(QStringLiteral("7"));
        QVERIFY(m.aviso(0));
        // Unticking box 0 resets the days to "0".
        m.FijarAviso(0, false);
        QCOMPARE(m.dias(), QStringLiteral("0"));
        m.FijarDias(QStringLiteral("7"));
        QVERIFY(m.aviso(0));
        // Empty day text unticks box 0, and CompletarDias then fills the empty text with "0".
        m.FijarDias(QString());
        QVERIFY(!m.aviso(0));
        m.CompletarDias();
        QCOMPARE(m.dias(), QStringLiteral("0"));
        // espa and vene are exclusive: clearing one ticks the other.
        m.FijarEspa(false);
        QVERIFY(m.vene());
        // The two songs are exclusive as well: ticking song 1 clears song 0.
        m.FijarCancion(1, true);
        QVERIFY(!m.cancion(0));
    }

    // TeclaDias(text, allSelected, key) returns the box text after one key. Each row gives the
    // current text, whether all of it is selected, the key, and the expected result.
    void teclasDias_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("todo");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("queda");
        // A third digit is refused, so the text never exceeds two digits.
        QTest::newRow("tercera cifra") << "12" << false << "3"
                                       << "12";
        // With everything selected, the key replaces the text instead of being refused.
        QTest::newRow("sobre todo seleccionado") << "12" << true << "3"
                                                 << "3";
        QTest::newRow("letra") << "1" << false << "a"
                               << "1";
        QTest::newRow("cifra") << "1" << false << "5"
                               << "15";
        // "\b" is the backspace character, which removes the last digit.
        QTest::newRow("retroceso con dos") << "12" << false << "\b"
                                           << "1";
        QTest::newRow("vacio") << "" << false << "7"
                               << "7";
    }
    void teclasDias() {
        QFETCH(QString, tecla);
        QFETCH(QString, texto);
        QFETCH(bool, todo);
        QFETCH(QString, queda);
        // Each row's key is a single character, so at(0) is the whole key.
        QCOMPARE(TeclaDias(texto, todo, tecla.at(0)), queda);
    }

    void guardarEscribeLasClaves() {
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        // FijarRutas points the state's file paths into the test folder.
        e.rutas = FijarRutas(c.carpeta(), true);
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        panel.Abrir();
        // m is the panel's own model, so changes made through it are the ones CmdGuardar_Click
        // saves.
        auto& m = panel.modelo();
        m.FijarAviso(0, true); // days stay "0": saved as no
        m.FijarRalvik(true);   // no Ralvik beside us: refused with its message
        m.FijarCancion(0, false);
        m.FijarEspa(false);
        m.FijarTexto(0, QString::fromUtf8("¡Feliz día!\nUn abrazo"));
        // The save still succeeds and hides the panel, even though the Ralvik switch is refused.
        QVERIFY(panel.CmdGuardar_Click());
        QVERIFY(panel.isHidden());
        // Only the refusal is shown, with the critical icon.
        QCOMPARE(s.mensajes.size(), 1);
        QCOMPARE(s.mensajes[0].titulo, QString::fromUtf8("No se puede activar esta opción..."));
        QCOMPARE(s.mensajes[0].icono, IconoMensaje::Critico);
        // The refusal also removes any log-on entry named "Ralvik".
        QCOMPARE(s.llamadas("autoarranque-"), QStringList{"Ralvik"});
        const QString ini = c.ruta("Orlenta.INI");
        // Reads a key with "?" as the default, so a missing key shows up as "?" instead of an
        // empty string.
        const auto leer = [&](const char* sec, const char* clave) {
            return LeerPerfil(sec, clave, "?", ini, 200);
        };
        QCOMPARE(leer("Opciones", "Ralvik"), QStringLiteral("No"));
        // Box 0 was ticked, but with the days still "0" it is saved as ADias=No.
        QCOMPARE(leer("CAviso", "ADias"), QStringLiteral("No"));
        QCOMPARE(leer("CAviso", "AxDias"), QStringLiteral("0"));
        QCOMPARE(leer("CAviso", "AAbrir"), QStringLiteral("Si"));
        QCOMPARE(leer("CAviso", "ASFile"), QStringLiteral("Ninguno"));
        // Both songs off is written as NoMusic.
        QCOMPARE(leer("Opciones", "ReproducirCancion"), QStringLiteral("NoMusic"));
        // espa off is written as Venezola.
        QCOMPARE(leer("Opciones", "VerFelizCumple"), QStringLiteral("Venezola"));
        // The greeting is written to its own text file and must match the TextoWindows form of the
        // same text.
        QCOMPARE(c.leer("TextoCumple.txt"), TextoWindows(QString::fromUtf8("¡Feliz día!\nUn abrazo")));

        // With Ralvik present the autostart entry is set to it.
        c.escribir("Ralvik", "x");
        panel.Abrir();
        m.FijarRalvik(true);
        QVERIFY(panel.CmdGuardar_Click());
        // The fake records the entry as name and path joined by "|".
        QCOMPARE(s.llamadas("autoarranque+"), QStringList{"Ralvik|" + c.ruta("Ralvik")});
        QCOMPARE(leer("Opciones", "Ralvik"), QStringLiteral("Si"));
    }

    void guardarFallidoDejaElPanel() {
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        // A directory at the INI's path makes writing the options fail.
        QDir().mkpath(c.ruta("Orlenta.INI")); // a folder where the file should be
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.Abrir();
        // A failed save returns false, keeps the panel open and ends with the error message.
        QVERIFY(!panel.CmdGuardar_Click());
        QVERIFY(!panel.isHidden());
        QCOMPARE(s.mensajes.last().titulo, QStringLiteral("ERROR AL GUARDAR LAS OPCIONES."));
    }

    // A value the files cannot hold is refused before anything is written or the autostart entry
    // changes; the refusal names the characters.
    void valoresNoRepresentables_data() {
        QTest::addColumn<int>("texto"); // 0, 1: that greeting text; 2: the sound file
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        // The Cyrillic text repeats д and н, but the message lists each character once, in order
        // of first appearance, and uses the plural wording.
        QTest::newRow("felicitación de cumpleaños")
            << 0 << QString::fromUtf8("С днём рождения")
            << QString::fromUtf8("El texto de felicitación de cumpleaños contiene caracteres que los archivos de "
                                 "Quendal no pueden guardar: «С» «д» «н» «ё» «м» «р» «о» «ж» «е» «и» «я».\r\r"
                                 "Escríbalo sin esos caracteres.");
        // The emoji is two UTF-16 code units, yet it is reported as one character, with the
        // singular wording.
        QTest::newRow("felicitación del santo")
            << 1 << QString::fromUtf8("¡Feliz santo! 🎉")
            << QString::fromUtf8("El texto de felicitación del santo contiene un carácter que los archivos de "
                                 "Quendal no pueden guardar: «🎉».\r\rEscríbalo sin ese carácter.");
    }
    void valoresNoRepresentables() {
        QFETCH(int, texto);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        // Ralvik is present but stored as No. Turning it on would therefore call autoarranque+, so
        // an empty call list shows that the refusal comes before any autostart change.
        c.escribir("Orlenta.INI", TextoWindows("[Opciones]\nRalvik=No\n"));
        c.escribir("TextoCumple.txt", TextoWindows("Felicidades"));
        c.escribir("TextoSanto.txt", TextoWindows("Feliz santo"));
        c.escribir("Ralvik", "x");
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        panel.Abrir();
        panel.modelo().FijarRalvik(true);
        // The text is set on the widget, not the model, so the panel must pick up the widget's
        // text while saving.
        panel.findChild<QPlainTextEdit*>(QStringLiteral("TxtEmail_%1").arg(texto))->setPlainText(valor);
        QVERIFY(!panel.CmdGuardar_Click());
        QVERIFY(!panel.isHidden());
        QCOMPARE(s.mensajes.size(), 1);
        QCOMPARE(s.mensajes[0].titulo, QStringLiteral("ERROR AL GUARDAR LAS OPCIONES."));
        QCOMPARE(s.mensajes[0].texto, mensaje);
        QVERIFY(s.llamadas("autoarranque+").isEmpty());
        QVERIFY(s.llamadas("autoarranque-").isEmpty());
        // All three files must be byte-for-byte what was written before the save.
        QCOMPARE(c.leer("Orlenta.INI"), TextoWindows("[Opciones]\nRalvik=No\n"));
        QCOMPARE(c.leer("TextoCumple.txt"), TextoWindows("Felicidades"));
        QCOMPARE(c.leer("TextoSanto.txt"), TextoWindows("Feliz santo"));
    }

    void archivoDeSonidoNoRepresentable() {
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        panel.Abrir();
        // archivosElegidos queues the path the fake file dialog returns.
        s.archivosElegidos << QString::fromUtf8("/música/Песня.wav");
        panel.LblSelSonido_Click();
        // The á in "música" is not listed; only the Cyrillic file name is refused.
        QCOMPARE(s.mensajes.last().texto,
                 QString::fromUtf8("La ruta del archivo de sonido contiene caracteres que los archivos de Quendal "
                                   "no pueden guardar: «П» «е» «с» «н» «я».\r\rEscríbalo sin esos caracteres."));
        // After the refusal the model keeps the "Ninguno" sound file.
        QCOMPARE(panel.modelo().archivoSonido(), QStringLiteral("Ninguno"));
    }

    void cancelarRecuperaLoGuardado() {
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        // AxDias=3 ticks box 0 and puts "3" in the day box.
        c.escribir("Orlenta.INI", TextoWindows("[CAviso]\nASFile=/x/aviso.wav\nAxDias=3\n"));
        c.escribir("TextoSanto.txt", TextoWindows("Felicidades"));
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        panel.Abrir();
        s.archivosElegidos << "/otro/sonido.wav";
        panel.LblSelSonido_Click();
        QCOMPARE(panel.modelo().archivoSonido(), QStringLiteral("/otro/sonido.wav"));
        panel.findChild<QPlainTextEdit*>("TxtEmail_1")->setPlainText("Otro texto");
        // Clearing the day box unticks box 0 in the model at once, before any save.
        panel.findChild<QLineEdit*>("TxtDiasAviso")->setText("");
        QVERIFY(!panel.modelo().aviso(0));
        // Cancel reloads the stored values into the model and the widgets and hides the panel.
        panel.CmdCancelar_Click();
        QVERIFY(panel.isHidden());
        QCOMPARE(panel.modelo().archivoSonido(), QStringLiteral("/x/aviso.wav"));
        QCOMPARE(panel.modelo().texto(1), QStringLiteral("Felicidades"));
        QCOMPARE(panel.findChild<QLineEdit*>("TxtDiasAviso")->text(), QStringLiteral("3"));
        QVERIFY(panel.findChild<QCheckBox*>("ChkAviso_0")->isChecked());
        // A cancelled sound dialog keeps the choice, and closing it is no failure to tell.
        const auto antes = s.mensajes.size();
        panel.LblSelSonido_Click();
        QCOMPARE(s.mensajes.size(), antes);
        QCOMPARE(panel.modelo().archivoSonido(), QStringLiteral("/x/aviso.wav"));
    }

    // Each row gives INI text and the expected Atrasados flag and Bisiesto rule, the rule as an
    // int.
    void opcionesNuevas_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("atrasados");
        QTest::addColumn<int>("regla");
        // Without a file, Atrasados is on and the rule is No.
        QTest::newRow("sin archivo") << "" << true << int(Bisiesto::No);
        QTest::newRow("apagado y 28F") << "[Opciones]\nBisiesto=28F\n[CAviso]\nAtrasados=No\n"
                                       << false << int(Bisiesto::Febrero28);
        // The rule is matched regardless of case, and "x" counts as yes for Atrasados.
        QTest::newRow("1M en minusculas") << "[Opciones]\nBisiesto=1m\n[CAviso]\nAtrasados=x\n"
                                          << true << int(Bisiesto::Marzo1);
        // An unrecognised rule falls back to No, and Atrasados keeps its default of on.
        QTest::newRow("valor desconocido") << "[Opciones]\nBisiesto=Siempre\n" << true << int(Bisiesto::No);
    }
    // The two options load into the panel's controls and the program state, and a save writes
    // them back in the form the file keeps.
    void opcionesNuevas() {
        QFETCH(QString, ini);
        QFETCH(bool, atrasados);
        QFETCH(int, regla);
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        if (!ini.isEmpty()) c.escribir("Orlenta.INI", TextoWindows(ini));
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        QCOMPARE(panel.chkAtrasados()->isChecked(), atrasados);
        QCOMPARE(panel.cmbBisiesto()->currentData().toInt(), regla);
        // CargarOpciones also copies the rule into the program state, not only into the combo.
        QCOMPARE(int(e.bisiesto), regla);
        QVERIFY(panel.CmdGuardar_Click());
        // Both keys are joined with "|" so one QCOMPARE checks both against TextoSiNo and
        // TextoBisiesto.
        const QString leido = TextoSiNo(atrasados) + QLatin1Char('|') + TextoBisiesto(Bisiesto(regla));
        QCOMPARE(LeerPerfil("CAviso", "Atrasados", "?", c.ruta("Orlenta.INI"), 200) + QLatin1Char('|') +
                     LeerPerfil("Opciones", "Bisiesto", "?", c.ruta("Orlenta.INI"), 200),
                 leido);
    }

    void cambiarOpcionesNuevas() {
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        panel.Abrir();
        // LblMasOpc_Click opens the extra options, which makes both new controls visible.
        panel.LblMasOpc_Click();
        QVERIFY(panel.chkAtrasados()->isVisible());
        QVERIFY(panel.cmbBisiesto()->isVisible());
        QCOMPARE(panel.chkAtrasados()->accessibleName(),
                 QString::fromUtf8("Avisar de los días sin comprobar"));
        // The rule moves saint's days of 29 February as well, and says so.
        QCOMPARE(panel.cmbBisiesto()->accessibleName(),
                 QString::fromUtf8("Cumpleaños y santos del 29 de febrero en años no bisiestos"));
        const auto rotulos = panel.findChildren<QLabel*>();
        // The caption is found as the label whose buddy is the combo.
        const auto rotulo = std::find_if(rotulos.begin(), rotulos.end(),
                                         [&](QLabel* l) { return l->buddy() == panel.cmbBisiesto(); });
        QVERIFY(rotulo != rotulos.end());
        // Removing '&' drops the Alt-letter marker before the text is compared.
        QCOMPARE((*rotulo)->text().remove('&'), QString::fromUtf8("Cumpleaños y santos del 29 de febrero en años no bisiestos:"));
        QCOMPARE(panel.cmbBisiesto()->count(), 3);
        // The caption toggles the box as a click on the box does.
        QTest::mouseClick(panel.chkAtrasados(), Qt::LeftButton);
        QVERIFY(!panel.modelo().atrasados());
        QTest::mouseClick(panel.findChild<QLabel*>("LblAtrasados"), Qt::LeftButton);
        QVERIFY(panel.modelo().atrasados());
        QVERIFY(panel.chkAtrasados()->isChecked());
        // Picked from the keyboard: the choice counts only once saved.
        panel.cmbBisiesto()->setFocus();
        // From the first entry, No, two Down presses land on the third, Marzo1.
        QTest::keyClick(panel.cmbBisiesto(), Qt::Key_Down);
        QTest::keyClick(panel.cmbBisiesto(), Qt::Key_Down);
        QCOMPARE(int(panel.modelo().bisiesto()), int(Bisiesto::Marzo1));
        // The program state still holds No until the save.
        QCOMPARE(int(e.bisiesto), int(Bisiesto::No));
        // Unticks Atrasados again, so the save writes No.
        QTest::mouseClick(panel.chkAtrasados(), Qt::LeftButton);
        QVERIFY(panel.CmdGuardar_Click());
        QCOMPARE(int(e.bisiesto), int(Bisiesto::Marzo1));
        // Marzo1 is written as "1M".
        QCOMPARE(LeerPerfil("Opciones", "Bisiesto", "?", c.ruta("Orlenta.INI"), 200), QStringLiteral("1M"));
        QCOMPARE(LeerPerfil("CAviso", "Atrasados", "?", c.ruta("Orlenta.INI"), 200), QStringLiteral("No"));
        // Cancel brings back what is stored.
        panel.Abrir();
        panel.modelo().FijarBisiesto(Bisiesto::Febrero28);
        // Sincronizar pushes the model's Febrero28 into the combo, so the check below shows Cancel
        // undoing a change the widgets show.
        panel.Sincronizar();
        panel.CmdCancelar_Click();
        QCOMPARE(panel.cmbBisiesto()->currentData().toInt(), int(Bisiesto::Marzo1));
    }

    // The form of the notice and the daily check's hour: loaded into the panel's controls, and
    // written back by the save in the file's spelling, after the other notice keys.
    void formaYHora_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("hora");
        // With no file, the form is Ventana and the hour is 09:00.
        QTest::newRow("sin archivo") << "" << int(FormaAviso::Ventana) << "09:00";
        // "7:05" is read and shown as 07:05, and written back padded in the same HH:mm form.
        QTest::newRow("notificacion a las 7:05") << "[CAviso]\nForma=Notificacion\nHora=7:05\n"
                                                  << int(FormaAviso::Notificacion) << "07:05";
        QTest::newRow("ambas en mayusculas") << "[CAviso]\nForma=AMBAS\nHora=23:59\n" << int(FormaAviso::Ambas)
                                             << "23:59";
        // An unknown form and an hour past 23 both fall back to the defaults.
        QTest::newRow("valores raros") << "[CAviso]\nForma=Pantalla\nHora=25:00\n" << int(FormaAviso::Ventana)
                                       << "09:00";
    }
    void formaYHora() {
        QFETCH(QString, ini);
        QFETCH(int, forma);
        QFETCH(QString, hora);
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        if (!ini.isEmpty()) c.escribir("Orlenta.INI", TextoWindows(ini));
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        QCOMPARE(panel.cmbForma()->currentData().toInt(), forma);
        QCOMPARE(panel.txtHora()->time().toString("HH:mm"), hora);
        QVERIFY(panel.CmdGuardar_Click());
        const QString ruta = c.ruta("Orlenta.INI");
        // TextoFormaAviso gives the spelling the file stores.
        QCOMPARE(LeerPerfil("CAviso", "Forma", "?", ruta, 200), TextoFormaAviso(FormaAviso(forma)));
        QCOMPARE(LeerPerfil("CAviso", "Hora", "?", ruta, 200), hora);
        // On a file the save creates from nothing, Forma and Hora are written right after Hitos,
        // with CRLF line endings.
        if (ini.isEmpty()) {
            const QByteArray texto = c.leer("Orlenta.INI");
            QVERIFY(texto.contains("Hitos=Si\r\nForma=Ventana\r\nHora=09:00\r\n"));
        }

        // Changed in the panel, saved, and read back by a fresh load.
        panel.Abrir();
        panel.modelo().FijarForma(FormaAviso::Ambas);
        panel.modelo().FijarHora(QTime(6, 45));
        panel.Sincronizar();
        QVERIFY(panel.CmdGuardar_Click());
        // A second, fresh model reads the saved file to show the values survive a reload.
        ModeloOpciones leido;
        leido.Cargar(c.carpeta(), ruta);
        QCOMPARE(int(leido.forma()), int(FormaAviso::Ambas));
        QCOMPARE(leido.hora(), QTime(6, 45));
        QCOMPARE(LeerPerfil("CAviso", "Forma", "?", ruta, 200), QStringLiteral("Ambas"));
        QCOMPARE(LeerPerfil("CAviso", "Hora", "?", ruta, 200), QStringLiteral("06:45"));
        // Cancel brings back what is stored.
        panel.Abrir();
        panel.modelo().FijarForma(FormaAviso::Ventana);
        panel.modelo().FijarHora(QTime(12, 0));
        panel.Sincronizar();
        panel.CmdCancelar_Click();
        QCOMPARE(panel.cmbForma()->currentData().toInt(), int(FormaAviso::Ambas));
        QCOMPARE(panel.txtHora()->time(), QTime(6, 45));
    }

    // The switch sets the log-on entry and then the daily timer at the chosen hour, and takes
    // both away.
    void temporizadorConElInicio() {
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        // Ralvik is present, so turning the switch on sets both entries.
        c.escribir("Ralvik", "x");
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        panel.Abrir();
        panel.modelo().FijarRalvik(true);
        panel.modelo().FijarHora(QTime(8, 15));
        panel.Sincronizar();
        QVERIFY(panel.CmdGuardar_Click());
        const QString ralvik = c.ruta("Ralvik");
        // The log-on entry comes first, then the timer, which gets "--programado" and the hour as
        // HH:mm.
        QCOMPARE(llamadasRalvik(s), (QStringList{"autoarranque+|Ralvik|" + ralvik,
                                                 "temporizador+|Ralvik|" + ralvik + "|--programado|08:15"}));
        // With the timer set as asked, no message is shown.
        QVERIFY(s.mensajes.isEmpty());

        // Clearing the log lets the next check see only this save's calls.
        s.registro.clear();
        panel.Abrir();
        panel.modelo().FijarRalvik(false);
        QVERIFY(panel.CmdGuardar_Click());
        // Turning the switch off removes the log-on entry, then the timer.
        QCOMPARE(llamadasRalvik(s), (QStringList{"autoarranque-|Ralvik", "temporizador-|Ralvik"}));
        QVERIFY(s.mensajes.isEmpty());

        // Ralvik missing: neither is set, both are taken away.
        QFile::remove(ralvik);
        s.registro.clear();
        panel.Abrir();
        panel.modelo().FijarRalvik(true);
        QVERIFY(panel.CmdGuardar_Click());
        // The switch is still on in the model, but with Ralvik gone the save removes both.
        QCOMPARE(llamadasRalvik(s), (QStringList{"autoarranque-|Ralvik", "temporizador-|Ralvik"}));
    }

    // Where the timer cannot run or cannot be set, the user is told once the options are saved;
    // the log-on entry stays either way. "Not available" is news only when the check is turned
    // on or moved, not at every save.
    void avisosDelTemporizador_data() {
        // Each row gives the stored INI, what the fake timer reports, and the expected message
        // text and icon. An icon of 0 is unused when no message is expected.
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("texto"); // empty: no message
        QTest::addColumn<int>("icono");
        // Both texts name 10:30, the hour set in avisosDelTemporizador.
        const QString noDisponible = QString::fromUtf8(
            "La comprobación diaria a las 10:30 no está disponible en este equipo: no hay ningún gestor de servicios "
            "del usuario en marcha.\r\rLa comprobación al iniciar la sesión sigue activada.");
        const QString fallo = QString::fromUtf8("No se pudo programar la comprobación diaria a las 10:30.\r\r"
                                                "Las opciones se han guardado, y la comprobación al iniciar la "
                                                "sesión sigue activada.");
        // The switch goes from No to on, so "not available" is shown.
        QTest::newRow("sin gestor, recien activado") << "[Opciones]\nRalvik=No\n" << int(EstadoTemporizador::SinGestor)
                                                     << noDisponible << int(IconoMensaje::Informacion);
        // The switch was already on, but the hour moves from 09:00 to 10:30, so it is shown again.
        QTest::newRow("sin gestor, otra hora") << "[Opciones]\nRalvik=Si\n[CAviso]\nHora=09:00\n"
                                               << int(EstadoTemporizador::SinGestor) << noDisponible
                                               << int(IconoMensaje::Informacion);
        // Already on at 10:30, so the same save shows nothing despite the missing manager.
        QTest::newRow("sin gestor, sin cambios") << "[Opciones]\nRalvik=Si\n[CAviso]\nHora=10:30\n"
                                                 << int(EstadoTemporizador::SinGestor) << QString() << 0;
        // A failure is reported even when nothing changed.
        QTest::newRow("fallo") << "[Opciones]\nRalvik=Si\n[CAviso]\nHora=10:30\n" << int(EstadoTemporizador::Fallo)
                               << fallo << int(IconoMensaje::Exclamacion);
        QTest::newRow("activo") << "[Opciones]\nRalvik=No\n" << int(EstadoTemporizador::Activo) << QString() << 0;
    }
    void avisosDelTemporizador() {
        QFETCH(QString, ini);
        QFETCH(int, estado);
        QFETCH(QString, texto);
        QFETCH(int, icono);
        CarpetaPrueba c;
        ServiciosFalsos s;
        // estadoTemporizador sets what the fake reports when the timer is set.
        s.estadoTemporizador = EstadoTemporizador(estado);
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        c.escribir("Ralvik", "x");
        c.escribir("Orlenta.INI", TextoWindows(ini));
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        panel.Abrir();
        panel.modelo().FijarRalvik(true);
        panel.modelo().FijarHora(QTime(10, 30));
        panel.Sincronizar();
        // The message comes after the options are written.
        QString horaAlAvisar;
        // Runs when a message is shown and records the hour stored at that moment, which shows
        // whether the file was already written.
        s.alMostrarMensaje = [&](const PeticionMensaje&) {
            horaAlAvisar = LeerPerfil("CAviso", "Hora", "?", c.ruta("Orlenta.INI"), 200);
        };
        QVERIFY(panel.CmdGuardar_Click());
        QVERIFY(panel.isHidden());
        if (texto.isEmpty()) {
            QVERIFY(s.mensajes.isEmpty());
        } else {
            QCOMPARE(s.mensajes.size(), 1);
            QCOMPARE(s.mensajes[0].texto, texto);
            QCOMPARE(s.mensajes[0].titulo, QString::fromUtf8("Comprobación diaria"));
            QCOMPARE(int(s.mensajes[0].icono), icono);
            QCOMPARE(horaAlAvisar, QStringLiteral("10:30"));
        }
        // In every row the log-on entry is set and never removed, whatever the timer does.
        QCOMPARE(s.llamadas("autoarranque+"), QStringList{"Ralvik|" + c.ruta("Ralvik")});
        QVERIFY(s.llamadas("autoarranque-").isEmpty());
        QCOMPARE(LeerPerfil("Opciones", "Ralvik", "?", c.ruta("Orlenta.INI"), 200), QStringLiteral("Si"));
    }

    // A timer that cannot be taken away is told: it would go on checking every day.
    void temporizadorQueNoSeQuita() {
        CarpetaPrueba c;
        ServiciosFalsos s;
        s.estadoTemporizador = EstadoTemporizador::Fallo;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        c.escribir("Orlenta.INI", TextoWindows("[Opciones]\nRalvik=Si\n"));
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        panel.Abrir();
        // Turning the switch off with a failing timer gives the removal message.
        panel.modelo().FijarRalvik(false);
        QVERIFY(panel.CmdGuardar_Click());
        QCOMPARE(s.mensajes.size(), 1);
        QCOMPARE(s.mensajes[0].texto, QString::fromUtf8("No se pudo quitar la comprobación diaria de los cumpleaños y "
                                                        "santos.\r\rLas opciones se han guardado."));
        // The option is still saved as No.
        QCOMPARE(LeerPerfil("Opciones", "Ralvik", "?", c.ruta("Orlenta.INI"), 200), QStringLiteral("No"));
    }

    // Both controls follow the log-on switch in the Tab order, carry a caption with its Alt
    // letter and a Spanish accessible name, work from the keyboard, take only valid hours, and
    // are drawn with their text inside the panel.
    void controlesDelAvisoDiario() {
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        c.escribir("Orlenta.INI", TextoWindows("[Opciones]\nRalvik=Si\n[CAviso]\nForma=Notificacion\n"));
        ModeloOpciones modelo;
        // Inside a window, as the main window holds it: the panel then steers Tab itself.
        QWidget ventana;
        // The panel is a child of ventana here, unlike most tests.
        PanelOpciones panel(e, s, modelo, &ventana);
        panel.CargarOpciones();
        panel.Abrir();
        // The window takes the panel's size so the whole panel is on screen.
        ventana.resize(panel.size());
        ventana.show();
        // The window must be exposed before focus, key events and grab() work.
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QTimeEdit* hora = panel.txtHora();
        QComboBox* forma = panel.cmbForma();
        QCOMPARE(hora->accessibleName(), QString::fromUtf8("Comprobar también cada día a las"));
        QCOMPARE(forma->accessibleName(), QStringLiteral("Forma del aviso"));
        QCOMPARE(forma->currentText(), QString::fromUtf8("Notificación"));
        const auto rotulos = panel.findChildren<QLabel*>();
        const auto rotuloDe = [&](QWidget* w) {
            for (QLabel* l : rotulos)
                if (l->buddy() == w) return l->text();
            return QString();
        };
        // The Alt letters are y for the hour and j for the form.
        QCOMPARE(rotuloDe(hora), QString::fromUtf8("&y cada día a las"));
        QCOMPARE(rotuloDe(forma), QStringLiteral("Mensa&je por:"));

        auto* ralvik = panel.findChild<QCheckBox*>("ChkRalvik");
        ralvik->setFocus();
        QTRY_VERIFY(ralvik->hasFocus());
        // Keys are sent to whichever widget holds focus, so Tab moves along the real focus chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(hora->hasFocus());
        // The hour from the keyboard: typed, hours then minutes, or moved with the arrows;
        // letters are not taken.
        QTest::keyClicks(QApplication::focusWidget(), "0730");
        QCOMPARE(panel.modelo().hora(), QTime(7, 30));
        QTest::keyClicks(QApplication::focusWidget(), "ab");
        QCOMPARE(hora->time(), QTime(7, 30));
        // After typing, Up steps the minutes: 07:30 becomes 07:31.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(panel.modelo().hora(), QTime(7, 31));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(forma->hasFocus());
        // Down moves from Notificación to the next entry, Ambas.
        QTest::keyClick(forma, Qt::Key_Down);
        QCOMPARE(int(panel.modelo().forma()), int(FormaAviso::Ambas));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // After the form, Tab leaves for ChkDF.
        QCOMPARE(QApplication::focusWidget(), panel.findChild<QWidget*>("ChkDF"));

        // Seen whole inside the panel, with their text drawn.
        const QRect dentro = panel.rect();
        for (QWidget* w : {static_cast<QWidget*>(hora), static_cast<QWidget*>(forma),
                           static_cast<QWidget*>(panel.findChild<QLabel*>("LblHora")),
                           static_cast<QWidget*>(panel.findChild<QLabel*>("LblForma"))}) {
            QVERIFY(w->isVisible());
            // The control's rectangle, mapped into panel coordinates, must lie inside the panel.
            QVERIFY2(dentro.contains(QRect(w->mapTo(&panel, QPoint()), w->size())), qPrintable(w->objectName()));
            // A width at least the size hint means the text is not cut.
            QVERIFY2(w->sizeHint().width() <= w->width(), qPrintable(w->objectName()));
            // More than 40 ink pixels, counted by tinta, means the text was actually drawn.
            QVERIFY2(tinta(w->grab().toImage()) > 40, qPrintable(w->objectName()));
        }
        // The text the controls draw is their value: another value, another picture.
        const QImage antes = forma->grab().toImage();
        const QImage horaAntes = hora->grab().toImage();
        panel.modelo().FijarForma(FormaAviso::Ventana);
        panel.modelo().FijarHora(QTime(21, 45));
        panel.Sincronizar();
        // The pictures must differ after the value changes, which rules out a control drawing
        // stale text.
        QVERIFY(forma->grab().toImage() != antes);
        QVERIFY(hora->grab().toImage() != horaAntes);

        // Without the log-on switch there is no Ralvik to use them.
        QTest::mouseClick(ralvik, Qt::LeftButton);
        QVERIFY(!panel.modelo().ralvik());
        QVERIFY(!hora->isEnabled());
        QVERIFY(!forma->isEnabled());
        QTest::mouseClick(ralvik, Qt::LeftButton);
        QVERIFY(hora->isEnabled());
        QVERIFY(forma->isEnabled());
    }

    void abrirCierraElAviso() {
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        c.escribir("Orlenta.INI", TextoWindows("[Opciones]\nRalvik=Si\n"));
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        // Ralvik=Si opens the "more options" area on load, and Abrir closes it again.
        QVERIFY(panel.modelo().masOpcVisible());
        panel.Abrir();
        QVERIFY(!panel.modelo().masOpcVisible());
        QVERIFY(panel.picMasOpc()->isHidden());
        // The label reads as the closed state.
        QCOMPARE(panel.findChild<QLabel*>("LblMasOpc")->text(), QString::fromUtf8("< Más opciones >"));
        // Clicking the label area of a box toggles the box and runs its rule.
        panel.ImgOpciones_Click(0);
        QVERIFY(!panel.modelo().ralvik());
        QVERIFY(!panel.findChild<QCheckBox*>("ChkRalvik")->isChecked());
    }

    // The warning-days box works at the text cursor as any text box does, and whatever way text
    // comes in (keys, paste, a middle click, a drop, an input method) it keeps at most two digits.
    // Steps: a character is typed; <H> Home, <E> End, <L> Left, <B> Backspace, <D> Delete,
    // <A> all selected; <P:x> pastes x, <I:x> commits x from an input method, <S:x> drops x.
    void cajaDias_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("pasos");
        QTest::addColumn<QString>("queda");
        // Each row gives the stored day count, the steps, and the text expected in both the box
        // and the model.
        QTest::newRow("inicio y cifra") << "4" << "<H>1" << "14";
        QTest::newRow("fin y cifra") << "4" << "<E>1" << "41";
        // A third digit is refused even in the middle of the text.
        QTest::newRow("tercera cifra en medio") << "12" << "<L>3" << "12";
        QTest::newRow("retroceso en medio") << "12" << "<L><B>" << "2";
        // Backspace at the start has nothing to remove.
        QTest::newRow("retroceso al principio") << "12" << "<H><B>" << "12";
        QTest::newRow("suprimir al principio") << "12" << "<H><D>" << "2";
        // Delete leaves "2", then 7 goes in at the start, giving "72".
        QTest::newRow("suprimir y cifra") << "12" << "<H><D>7" << "72";
        QTest::newRow("todo seleccionado") << "12" << "<A>3" << "3";
        QTest::newRow("letra") << "1" << "<E>a" << "1";
        QTest::newRow("espacio") << "1" << "<H> " << "1";
        // "0Hola" is refused whole, even though it starts with a digit.
        QTest::newRow("pegar texto") << "1" << "<E><P:0Hola>" << "1";
        QTest::newRow("pegar cifra") << "1" << "<E><P:5>" << "15";
        // Three pasted digits are refused whole, not cut down to two.
        QTest::newRow("pegar tres cifras") << "" << "<P:123>" << "";
        // A sign is not a digit, so the paste is refused.
        QTest::newRow("pegar con signo") << "" << "<P:-5>" << "";
        QTest::newRow("metodo de entrada, letra") << "1" << "<E><I:x>" << "1";
        QTest::newRow("metodo de entrada, cifra") << "1" << "<H><I:9>" << "91";
        // A drop with a letter is refused whole, while an all-digit drop is taken.
        QTest::newRow("soltar texto") << "" << "<S:7a>" << "";
        QTest::newRow("soltar cifras") << "" << "<S:42>" << "42";
    }
    void cajaDias() {
        QFETCH(QString, inicial);
        QFETCH(QString, pasos);
        QFETCH(QString, queda);
        CarpetaPrueba c;
        ServiciosFalsos s;
        EstadoOrlenta e;
        e.rutas = FijarRutas(c.carpeta(), true);
        // The initial day count goes into AxDias; an empty value writes an empty key.
        c.escribir("Orlenta.INI", TextoWindows("[CAviso]\nAxDias=" + inicial + "\n"));
        ModeloOpciones modelo;
        PanelOpciones panel(e, s, modelo);
        panel.CargarOpciones();
        panel.Abrir();
        // As in cambiarOpcionesNuevas, the extra options are opened before the panel is shown.
        panel.LblMasOpc_Click();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* caja = panel.findChild<QLineEdit*>("TxtDiasAviso");
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
        QCOMPARE(caja->text(), inicial);
        // Every row starts with nothing selected and the cursor at the end of the text.
        caja->deselect();
        caja->setCursorPosition(int(inicial.size()));
        for (qsizetype i = 0; i < pasos.size(); ++i) {
            if (pasos[i] != QLatin1Char('<')) {
                // A plain character is sent as a single key click.
                QTest::keyClick(caja, pasos[i].toLatin1());
                continue;
            }
            // A step runs from '<' to the next '>'. Setting i to fin lets the loop's ++i move past
            // it. For example, "<P:5>" gives paso "P:5" and dato "5", while for one-letter steps
            // dato is empty.
            const qsizetype fin = pasos.indexOf(QLatin1Char('>'), i);
            const QString paso = pasos.mid(i + 1, fin - i - 1);
            i = fin;
            const QString dato = paso.mid(2);
            if (paso == QLatin1String("H")) QTest::keyClick(caja, Qt::Key_Home);
            else if (paso == QLatin1String("E")) QTest::keyClick(caja, Qt::Key_End);
            else if (paso == QLatin1String("L")) QTest::keyClick(caja, Qt::Key_Left);
            else if (paso == QLatin1String("B")) QTest::keyClick(caja, Qt::Key_Backspace);
            else if (paso == QLatin1String("D")) QTest::keyClick(caja, Qt::Key_Delete);
            else if (paso == QLatin1String("A")) caja->selectAll();
            else if (paso.startsWith(QLatin1String("P:"))) caja->insert(dato); // what paste and a middle click do
            else if (paso.startsWith(QLatin1String("I:"))) {
                // An input method commit with no preedit text, as a finished composition sends.
                QInputMethodEvent metodo;
                metodo.setCommitString(dato);
                QApplication::sendEvent(caja, &metodo);
            } else if (paso.startsWith(QLatin1String("S:"))) {
                QMimeData datos;
                datos.setText(dato);
                const QPointF punto = QPointF(caja->rect().center());
                // A drag-enter is sent before the drop, as a real drag does, so the box can accept
                // or refuse the data.
                QDragEnterEvent entrar(punto.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(caja, &entrar);
                QDropEvent soltar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(caja, &soltar);
            }
        }
        QCOMPARE(caja->text(), queda);
        // The model's days must follow whatever the box ended with.
        QCOMPARE(panel.modelo().dias(), queda);
    }
};

QTEST_MAIN(TstOpcionesMain)
#include "tst_opciones_main.moc"
