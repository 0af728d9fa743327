/*
 * Tests the XDG autostart helpers: how a program path is quoted in an Exec value, where the entry
 * is written when XDG_CONFIG_HOME or HOME is used, how entries are replaced and deleted, whether
 * desktop-file-validate accepts them, and whether the written entry really starts its program. Two
 * local readers undo the Exec escaping without using the code under test, so a path must survive
 * the round trip from path to Exec value and back unchanged. Each test works inside a
 * CarpetaPrueba and expects the autostart files to appear under it. sinXdgConfigHomeVaAHome
 * changes HOME itself and sets it back at its end.
 */
#include "platform/Autoarranque.h"

#include "CarpetaPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// A reader as the Desktop Entry rules describe it: first the string-value escapes, then the
// quoting of the one argument.
QString LeerArgumentoExec(const QString& valor) {
    // The first pass undoes the string-value escapes: \n, \t, \r and \s become their characters,
    // and any other escaped character stands for itself. Example: the Exec text "/q/a\\\\b/Plen"
    // becomes "/q/a\\b/Plen" here, and the quoting pass below turns that into /q/a\b/Plen.
    QString cadena;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        if (valor[i] == QLatin1Char('\\') && i + 1 < valor.size()) {
            const QChar c = valor[++i];
            cadena += c == QLatin1Char('n')   ? QChar('\n')
                      : c == QLatin1Char('t') ? QChar('\t')
                      : c == QLatin1Char('r') ? QChar('\r')
                      : c == QLatin1Char('s') ? QChar(' ')
                                              : c;
        } else {
            cadena += valor[i];
        }
    }
    // The whole value must be one double-quoted argument. Anything else returns a marker string,
    // which cannot equal any path in the data rows because those all begin with '/'.
    if (cadena.size() < 2 || !cadena.startsWith(QLatin1Char('"')) || !cadena.endsWith(QLatin1Char('"')))
        return QStringLiteral("<sin comillas>");
    QString argumento;
    // The loop stops before the closing quote. Inside the quotes a backslash may escape only ", `,
    // $ or a backslash, and the first three may not appear bare. An escape whose escaped character
    // would be the closing quote is refused.
    for (qsizetype i = 1; i + 1 < cadena.size(); ++i) {
        QChar c = cadena[i];
        if (c == QLatin1Char('\\')) {
            c = cadena[++i];
            if (i + 1 >= cadena.size() || !QStringLiteral("\"`$\\").contains(c))
                return QStringLiteral("<escape>");
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')) {
            return QStringLiteral("<sin escapar>");
        } else if (c == QLatin1Char('%')) {
            // Here "%%" stands for a single '%', and any other '%' starts a field code and is
            // refused. A '%' just before the closing quote reads the quote as its partner and is
            // refused too. Example: "100%%" reads back as 100%.
            if (cadena[++i] != QLatin1Char('%')) return QStringLiteral("<codigo de campo>");
        }
        argumento += c;
    }
    return argumento;
}

// The arguments of a whole Exec value as a launcher takes them: first the string-value escapes,
// then the quoting; with `campos` the field codes are expanded as well ("%%" gives "%", any other
// code is refused). GLib checks the program of an entry before it expands the field codes,
// so the program must be found without that step too.
QStringList ArgumentosExec(const QString& valor, bool campos) {
    // This pass turns only \s and \n into their characters; every other escape keeps the escaped
    // character itself.
    QString cadena;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        if (valor[i] == QLatin1Char('\\') && i + 1 < valor.size()) {
            const QChar c = valor[++i];
            cadena += c == QLatin1Char('s') ? QChar(' ') : c == QLatin1Char('n') ? QChar('\n') : c;
        } else {
            cadena += valor[i];
        }
    }
    // The value is split on unquoted spaces. `hay` marks that an argument has begun, so an empty
    // quoted "" still counts as an argument while a run of spaces adds none. Inside quotes, a
    // backslash takes the next character literally.
    QStringList argumentos;
    QString actual;
    bool hay = false, comillas = false;
    for (qsizetype i = 0; i < cadena.size(); ++i) {
        const QChar c = cadena[i];
        // Field codes are checked before quoting, whether inside quotes or not. "%%" adds one '%'
        // and skips its partner; any other '%' returns a list holding only the marker.
        if (campos && c == QLatin1Char('%')) {
            if (i + 1 >= cadena.size() || cadena[i + 1] != QLatin1Char('%')) return {QStringLiteral("<codigo de campo>")};
            actual += c;
            ++i;
            hay = true;
        } else if (comillas) {
            if (c == QLatin1Char('"')) comillas = false;
            else if (c == QLatin1Char('\\') && i + 1 < cadena.size()) actual += cadena[++i];
            else actual += c;
        } else if (c == QLatin1Char('"')) {
            comillas = hay = true;
        } else if (c == QLatin1Char(' ')) {
            if (hay) argumentos << actual;
            actual.clear();
            hay = false;
        } else {
            actual += c;
            hay = true;
        }
    }
    // The last argument has no space after it, so it is added here.
    if (hay) argumentos << actual;
    return argumentos;
}

// Returns the text after the first line that begins with "Exec=", with its escapes still in place,
// or an empty string when no line matches.
QString ValorExec(const QByteArray& entrada) {
    for (const QByteArray& linea : entrada.split('\n'))
        if (linea.startsWith("Exec=")) return QString::fromUtf8(linea.mid(5));
    return {};
}

} // namespace

// QTest runs each private slot as a test. A slot ending in _data fills the table that the slot of
// the same name then reads row by row with QFETCH.
class TstAutoarranque : public QObject {
    Q_OBJECT
  private slots:
    void argumentoExec_data();
    void argumentoExec();
    void entradaEnLaCarpetaXdg();
    void sinXdgConfigHomeVaAHome();
    void fijarReemplazaYBorrarQuita();
    void entradaValida_data();
    void entradaValida();
    void seLanzaConCualquierCarpeta_data();
    void seLanzaConCualquierCarpeta();
};

// Each row pairs a path with the exact Exec value expected, written as raw strings so the
// backslashes are the file's own. "$", " and ` get two backslashes before them, a backslash
// becomes four, "%" is doubled, a newline becomes backslash n, and spaces and accented letters
// stay as they are.
void TstAutoarranque::argumentoExec_data() {
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("exec");
    QTest::newRow("simple") << "/opt/quendal/Ralvik"
                            << R"("/opt/quendal/Ralvik")";
    QTest::newRow("espacio y dolar") << "/home/ana/Mis cosas/$Quendal/Ralvik"
                                     << R"("/home/ana/Mis cosas/\\$Quendal/Ralvik")";
    QTest::newRow("comilla y acento grave") << R"(/q/"a"`b`/Plen)"
                                            << R"("/q/\\"a\\"\\`b\\`/Plen")";
    QTest::newRow("barra invertida") << R"(/q/a\b/Plen)"
                                     << R"("/q/a\\\\b/Plen")";
    QTest::newRow("porcentaje") << "/q/100%/Ralvik"
                                << R"("/q/100%%/Ralvik")";
    QTest::newRow("salto de linea") << "/q/a\nb/Ralvik"
                                    << R"("/q/a\nb/Ralvik")";
    QTest::newRow("acentos") << "/home/íñigo/Quendal/Ralvik"
                             << R"("/home/íñigo/Quendal/Ralvik")";
}

void TstAutoarranque::argumentoExec() {
    QFETCH(QString, ruta);
    QFETCH(QString, exec);
    // The value is checked twice: against the exact expected text, and by reading it back with the
    // local reader, which must give the path unchanged.
    const QString valor = ArgumentoExec(ruta);
    QCOMPARE(valor, exec);
    QCOMPARE(LeerArgumentoExec(valor), ruta);
}

void TstAutoarranque::entradaEnLaCarpetaXdg() {
    CarpetaPrueba carpeta;
    const QString programa = carpeta.ruta(QStringLiteral("Mis programas/$Q/Ralvik"));
    // The autostart folder does not exist beforehand, so FijarAutoarranqueXdg must create it.
    QVERIFY(!carpeta.existe(QStringLiteral(".config/autostart")));
    QVERIFY(FijarAutoarranqueXdg(QStringLiteral("Ralvik"), programa));

    QCOMPARE(RutaAutoarranque(QStringLiteral("Ralvik")),
             carpeta.ruta(QStringLiteral(".config/autostart/Ralvik.desktop")));
    const QByteArray contenido = carpeta.leer(QStringLiteral(".config/autostart/Ralvik.desktop"));
    // The whole file is compared byte for byte. For this entry name the Name, Comment and Icon
    // lines are fixed, and the path is quoted with two backslashes before "$" while its space
    // stays plain.
    const QByteArray esperado = "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Quendal: cumpleaños y santos de hoy\n"
                                "Comment=Comprueba al iniciar la sesión los cumpleaños y santos de la agenda\n"
                                "Icon=quendal\n"
                                "Exec=\"" +
                                carpeta.ruta(QStringLiteral("Mis programas/\\\\$Q/Ralvik")).toUtf8() +
                                "\"\n"
                                "X-GNOME-Autostart-enabled=true\n";
    QCOMPARE(contenido, esperado);
    // Nothing but the entry: no temporary file left behind.
    QCOMPARE(QDir(carpeta.ruta(QStringLiteral(".config/autostart"))).entryList(QDir::Files),
             QStringList{"Ralvik.desktop"});
}

void TstAutoarranque::sinXdgConfigHomeVaAHome() {
    CarpetaPrueba carpeta;
    // HOME is saved and pointed into the test folder so that the fallback can be seen; it is
    // restored at the end of the test.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(carpeta.ruta(QStringLiteral("casa"))));
    // Both an empty and a relative XDG_CONFIG_HOME are passed over, and so is an unset one below;
    // each falls back to HOME/.config/autostart.
    for (const QByteArray& valor : {QByteArray(), QByteArray("relativa/config")}) {
        qputenv("XDG_CONFIG_HOME", valor);
        QCOMPARE(RutaAutoarranque(QStringLiteral("Plen")),
                 carpeta.ruta(QStringLiteral("casa/.config/autostart/Plen.desktop")));
    }
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(RutaAutoarranque(QStringLiteral("Plen")),
             carpeta.ruta(QStringLiteral("casa/.config/autostart/Plen.desktop")));
    qputenv("HOME", home);
}

void TstAutoarranque::fijarReemplazaYBorrarQuita() {
    CarpetaPrueba carpeta;
    const QString entrada = QStringLiteral(".config/autostart/Plen.desktop");
    QVERIFY(FijarAutoarranqueXdg(QStringLiteral("Plen"), QStringLiteral("/viejo/Plen")));
    // A second call for the same name overwrites the file, and nothing of the first path may
    // remain in it.
    QVERIFY(FijarAutoarranqueXdg(QStringLiteral("Plen"), QStringLiteral("/nuevo/Plen")));
    const QByteArray contenido = carpeta.leer(entrada);
    QVERIFY(contenido.contains("Exec=\"/nuevo/Plen\"\n"));
    // Another program's entry carries its own name, never the product's.
    QVERIFY(contenido.contains("\nName=Plen\n"));
    // For this name no Icon line is written.
    QVERIFY(!contenido.contains("Icon="));
    QVERIFY(!contenido.contains("viejo"));

    // Another program's entry stays.
    QVERIFY(FijarAutoarranqueXdg(QStringLiteral("Ralvik"), QStringLiteral("/q/Ralvik")));
    QVERIFY(BorrarAutoarranqueXdg(QStringLiteral("Plen")));
    QVERIFY(!carpeta.existe(entrada));
    QVERIFY(carpeta.existe(QStringLiteral(".config/autostart/Ralvik.desktop")));
    // Deleting what is not there is no failure.
    QVERIFY(BorrarAutoarranqueXdg(QStringLiteral("Plen")));
}

void TstAutoarranque::entradaValida_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("programa");
    // The odd-folder row puts every character the Exec quoting treats specially into one path: a
    // space, %, double quotes, $, a backquote, a backslash and a non-ASCII letter.
    QTest::newRow("Ralvik") << "Ralvik" << "/home/ana/.local/share/quendal/Ralvik";
    QTest::newRow("Ralvik en carpeta rara") << "Ralvik" << "/home/ana/Mis 100% \"cosas\"/$HOME/`x`\\ñ/Ralvik";
    QTest::newRow("Plen") << "Plen" << "/home/ana/Plen/Plen.exe";
}

// The session's start-up reads only entries that follow the Desktop Entry rules.
void TstAutoarranque::entradaValida() {
    QFETCH(QString, nombre);
    QFETCH(QString, programa);
    CarpetaPrueba carpeta;
    QVERIFY(FijarAutoarranqueXdg(nombre, programa));
    QProcess validador;
    validador.start(QStringLiteral("desktop-file-validate"), {RutaAutoarranque(nombre)});
    // desktop-file-validate must be installed; if it cannot start, the test fails with a message
    // that names the install script.
    QVERIFY2(validador.waitForStarted(), "falta desktop-file-validate (scripts/install-deps.sh)");
    QVERIFY(validador.waitForFinished());
    // Both output streams are joined. A nonzero exit, or any occurrence of "error", fails the
    // test, and the joined output becomes the failure message.
    const QByteArray salida = validador.readAllStandardOutput() + validador.readAllStandardError();
    QVERIFY2(validador.exitStatus() == QProcess::NormalExit && validador.exitCode() == 0, salida.constData());
    QVERIFY2(!salida.contains("error"), salida.constData());
}

// The entry is run as a desktop session runs it at log-on: the program it names starts, also
// from a product folder whose path holds "%" (which the Exec line must escape) or a field-code
// look-alike.
void TstAutoarranque::seLanzaConCualquierCarpeta_data() {
    QTest::addColumn<QString>("subcarpeta");
    QTest::newRow("sencilla") << "Quendal";
    QTest::newRow("porcentaje") << "100% Quendal";
    QTest::newRow("codigo de campo") << "a%u b";
    QTest::newRow("dos porcentajes y dolar") << "50%%$HOME";
}

void TstAutoarranque::seLanzaConCualquierCarpeta() {
    QFETCH(QString, subcarpeta);
    CarpetaPrueba carpeta;
    // The program is a shell script that writes "hecho" into a marker file, so a successful launch
    // shows up as that file's contents.
    const QString marca = carpeta.ruta(QStringLiteral("lanzado"));
    const QString programa = carpeta.ruta(subcarpeta + QStringLiteral("/Ralvik"));
    carpeta.escribir(subcarpeta + QStringLiteral("/Ralvik"),
                     "#!/bin/sh\necho hecho > '" + QFile::encodeName(marca) + "'\n");
    // The script needs its owner execute bit, or neither launch below can run it.
    QFile::setPermissions(programa, QFile::permissions(programa) | QFile::ExeOwner);
    QVERIFY(FijarAutoarranqueXdg(QStringLiteral("Ralvik"), programa));
    const QString entrada = RutaAutoarranque(QStringLiteral("Ralvik"));
    const QString exec = ValorExec(carpeta.leer(QStringLiteral(".config/autostart/Ralvik.desktop")));

    // The program GLib looks for before it expands anything exists.
    const QString primero = ArgumentosExec(exec, false).value(0);
    // The first word counts as found if it is an executable path or a name that can be found on
    // PATH.
    QVERIFY2(QFileInfo(primero).isExecutable() || !QStandardPaths::findExecutable(primero).isEmpty(),
             qPrintable(exec));
    // With field codes expanded, the first argument is run directly with the rest as its
    // arguments, and it must exit with 0.
    const QStringList argumentos = ArgumentosExec(exec, true);
    QVERIFY2(!argumentos.isEmpty() && argumentos.first() != QLatin1String("<codigo de campo>"), qPrintable(exec));
    QCOMPARE(QProcess::execute(argumentos.first(), argumentos.mid(1)), 0);
    QCOMPARE(carpeta.leer(QStringLiteral("lanzado")), QByteArray("hecho\n"));

    // And through GLib's own launcher, where the machine has it.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (!gio.isEmpty()) {
        // The marker left by the direct launch is removed first, so only gio's launch can create
        // it again. gio may return before the script has run, which is why the check waits up to
        // five seconds.
        QFile::remove(marca);
        QCOMPARE(QProcess::execute(gio, {QStringLiteral("launch"), entrada}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(carpeta.existe(QStringLiteral("lanzado")), 5000);
    }
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which is enough because nothing here
// shows a window.
QTEST_GUILESS_MAIN(TstAutoarranque)
#include "tst_autoarranque.moc"
