// The built programs on the command line, as a terminal, a script or a scheduled job runs them:
// no display, no GUI platform named. `Orlenta --exportar` and `Migrelo --importar` from a
// temporary product folder holding copies of the real executables.
#include "CarpetaPrueba.h"
#include "core/Agenda.h"
#include "core/Perfil.h"
#include "core/TextoTerminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The result of one run. estado stays -1 when the program did not finish within the time limit, is
// -2 when it ended abnormally, and otherwise holds the exit code.
struct Salida {
    int estado = -1;
    QString salida;
    QString errores;
};

// Copies the built program from the folder named by QUENDAL_PRODUCT_DIR, under its own name or
// under como. The folder string is joined without adding a separator, so it must already end with
// one. QFile::copy does not overwrite an existing file, and the copy gets owner-only read, write
// and execute permissions.
bool CopiarPrograma(const QString& nombre, const QString& carpeta, const QString& como = QString()) {
    const QString origen = QDir(qEnvironmentVariable("QUENDAL_PRODUCT_DIR")).filePath(nombre);
    const QString destino = carpeta + (como.isEmpty() ? nombre : como);
    return QFile::copy(origen, destino) &&
           QFile::setPermissions(destino,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Runs a program as from a bare terminal. The display and platform variables are removed, so the
// child sees no graphical session, and the working directory makes relative paths in the arguments
// resolve inside the test folder.
Salida Ejecutar(const QString& programa, const QStringList& argumentos, const QString& carpetaTrabajo) {
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        entorno.remove(QString::fromLatin1(variable));
    proceso.setProcessEnvironment(entorno);
    proceso.setWorkingDirectory(carpetaTrabajo);
    proceso.start(programa, argumentos);
    Salida s;
    // On a 30-second timeout the child is killed and reaped. The result then keeps estado -1 with
    // both outputs empty.
    if (!proceso.waitForFinished(30000)) {
        proceso.kill();
        proceso.waitForFinished();
        return s;
    }
    // An abnormal end is reported as -2, which keeps it apart from both the timeout value and any
    // real exit code.
    s.estado = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -2;
    s.salida = QString::fromUtf8(proceso.readAllStandardOutput());
    s.errores = QString::fromUtf8(proceso.readAllStandardError());
    return s;
}

// A vCard file of `n` contacts named "<prefijo> 0001" and on.
QByteArray Tarjetas(const QString& prefijo, int n) {
    QByteArray texto;
    // For example, prefijo "Alfa" and i = 7 give "FN:Alfa 0007". Every card carries the same valid
    // birthday, so no card is refused for its date.
    for (int i = 1; i <= n; ++i)
        texto += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + QStringLiteral("%1 %2").arg(prefijo).arg(i, 4, 10, QLatin1Char('0')).toUtf8() +
                 "\r\nBDAY:19800101\r\nEND:VCARD\r\n";
    return texto;
}

// Only the nine permission bits are kept, so results compare directly with values such as 0600.
mode_t Modo(const QString& ruta) {
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    return st.st_mode & 0777;
}

// The list is sorted by name and includes hidden files, so any extra file the program leaves, a
// dot-file included, changes the list.
QStringList Archivos(const CarpetaPrueba& carpeta) {
    return QDir(carpeta.carpeta()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Each slot copies the built executables into a new CarpetaPrueba and runs them through Ejecutar
// or QProcess with that folder as the working directory.
class TstConsolaIntercambio : public QObject {
    Q_OBJECT
  private slots:
    void exportar_data();
    void exportar();
    void importar();
    void importarFallido_data();
    void importarFallido();
    void importarConOrlentaAbierto();
    void lineaDeOrdenes_data();
    void lineaDeOrdenes();
    void importacionesALaVez();
    void exportarAgendaPrivada_data();
    void exportarAgendaPrivada();
    void cadaTarjetaEnElInforme_data();
    void cadaTarjetaEnElInforme();
};

void TstConsolaIntercambio::exportar_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("conAgenda");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QByteArray>("inicio");
    QTest::addColumn<QString>("error");
    // Columns: the arguments, whether an agenda is copied in, the expected exit status, the output
    // file, the expected start of that file, and a substring expected on the error output. Per
    // these rows, a missing argument ends with 64 and the other failures with 1.
    QTest::newRow("vcf") << QStringList{"--exportar", "sale.vcf"} << true << 0 << "sale.vcf"
                         << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana\r\n") << "";
    QTest::newRow("csv") << QStringList{"--exportar", "sale.CSV"} << true << 0 << "sale.CSV"
                         << QByteArray("\xEF\xBB\xBFNombre,Fecha de nacimiento") << "";
    QTest::newRow("ics") << QStringList{"--exportar", "sale.ics"} << true << 0 << "sale.ics"
                         << QByteArray("BEGIN:VCALENDAR\r\n") << "";
    QTest::newRow("extension desconocida") << QStringList{"--exportar", "sale.txt"} << true << 1 << "sale.txt"
                                           << QByteArray() << "No se reconoce el formato";
    QTest::newRow("sin agenda") << QStringList{"--exportar", "sale.vcf"} << false << 1 << "sale.vcf"
                                << QByteArray() << "No se encuentra la agenda";
    QTest::newRow("carpeta que no existe") << QStringList{"--exportar", "no/hay/sale.vcf"} << true << 1
                                           << "no/hay/sale.vcf" << QByteArray() << "No se ha podido escribir";
    QTest::newRow("sin archivo") << QStringList{"--exportar"} << true << 64 << "" << QByteArray()
                                 << "Uso: Orlenta --exportar";
}

void TstConsolaIntercambio::exportar() {
    QFETCH(QStringList, argumentos);
    QFETCH(bool, conAgenda);
    QFETCH(int, estado);
    QFETCH(QString, archivo);
    QFETCH(QByteArray, inicio);
    QFETCH(QString, error);
    CarpetaPrueba carpeta;
    QVERIFY(CopiarPrograma(QStringLiteral("Orlenta"), carpeta.carpeta()));
    if (conAgenda)
        carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
    // The listing taken before the run lets success be checked as exactly one added file and
    // failure as no added file.
    const QStringList antes = Archivos(carpeta);
    const QByteArray agenda = conAgenda ? carpeta.leer(QStringLiteral("OrlAge.INI")) : QByteArray();

    const Salida s = Ejecutar(carpeta.ruta(QStringLiteral("Orlenta")), argumentos, carpeta.carpeta());
    QCOMPARE(s.estado, estado);
    // Every row expects the standard output to stay empty, on success and on failure alike.
    QCOMPARE(s.salida, QString());
    if (estado == 0) {
        QCOMPARE(s.errores, QString());
        QVERIFY(carpeta.leer(archivo).startsWith(inicio));
        QStringList despues = antes;
        despues << archivo;
        despues.sort();
        // Nothing but the export: no options file, no greeting texts, no exit copy.
        QCOMPARE(Archivos(carpeta), despues);
    } else {
        QVERIFY2(s.errores.contains(error), qPrintable(s.errores));
        QCOMPARE(Archivos(carpeta), antes);
    }
    // The agenda must come out byte for byte the same, whatever the outcome.
    if (conAgenda) QCOMPARE(carpeta.leer(QStringLiteral("OrlAge.INI")), agenda);
}

void TstConsolaIntercambio::importar() {
    CarpetaPrueba carpeta;
    QVERIFY(CopiarPrograma(QStringLiteral("Migrelo"), carpeta.carpeta()));
    // A script under the name Orlenta that creates a marker file beside itself if it is ever run.
    carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\ntouch \"$(dirname \"$0\")/orlenta-arrancado\"\n");
    QFile::setPermissions(carpeta.ruta(QStringLiteral("Orlenta")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
    // The source sits in a subfolder whose name has a space and whose file name has an accent.
    carpeta.copiarDato(QStringLiteral("interchange/telefono_21.vcf"),
                       QStringLiteral("de fuera/Teléfono.vcf"));

    const Salida s =
        Ejecutar(carpeta.ruta(QStringLiteral("Migrelo")),
                 {QStringLiteral("--importar"), QStringLiteral("de fuera/Teléfono.vcf")}, carpeta.carpeta());
    QCOMPARE(s.errores, QString());
    QCOMPARE(s.estado, 0);
    // Worked counts: the fixture's 2 contacts plus the 3 imported give 5. The two refused cards
    // are each listed with their reason.
    QCOMPARE(s.salida, QStringLiteral("Importados: 3\n"
                                      "  Ángel Ibáñez\n"
                                      "  José Ignacio Castaño Núñez de la Peña\n"
                                      "  María Pérez\n"
                                      "No importados: 2\n"
                                      "  Lucía Gómez — la fecha de nacimiento no existe (19910229)\n"
                                      "  Taller Martín — no tiene fecha de nacimiento\n"
                                      "La agenda tiene ahora 5 contactos.\n"));
    const LecturaAgenda agenda =
        LeerArchivoAgenda(carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta);
    // Six rows are read: five contacts and the unnamed row 0, which the other checks of this file
    // also skip.
    QCOMPARE(agenda.filas.size(), 6u);
    QCOMPARE(agenda.filas[3].nombre, QStringLiteral("José Ignacio Castaño Núñez de la Peña"));
    QCOMPARE(agenda.filas[3].email, QStringLiteral("joseig@example.es"));
    // The default contact of the fixture survives the import.
    QCOMPARE(agenda.predeterminado, QStringLiteral("Zoe"));
    // A script decides what comes next: Orlenta is not started.
    QTest::qWait(200);
    QVERIFY(!carpeta.existe(QStringLiteral("orlenta-arrancado")));

    // The same file again: everything is in, nothing to import, nothing written.
    const QByteArray antes = carpeta.leer(QStringLiteral("OrlAge.INI"));
    const Salida otra =
        Ejecutar(carpeta.ruta(QStringLiteral("Migrelo")),
                 {QStringLiteral("--importar"), QStringLiteral("de fuera/Teléfono.vcf")}, carpeta.carpeta());
    // Per this test, a run that finds nothing new ends with status 4, reports each card as already
    // present, and leaves the file untouched.
    QCOMPARE(otra.estado, 4);
    QVERIFY(otra.salida.contains(QStringLiteral("  María Pérez — ya está en la agenda\n")));
    QVERIFY(otra.errores.contains(QStringLiteral("Todos los contactos encontrados están seleccionados")));
    QCOMPARE(carpeta.leer(QStringLiteral("OrlAge.INI")), antes);
}

void TstConsolaIntercambio::importarFallido_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("conOrlenta");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("error");
    // Columns: the arguments, whether a file named Orlenta sits beside Migrelo, the expected exit
    // status, and a substring expected on the error output.
    QTest::newRow("archivo que no existe") << QStringList{"--importar", "no-existe.vcf"} << true << 1
                                           << "No se encuentra el archivo «no-existe.vcf».";
    QTest::newRow("csv que no es de contactos")
        << QStringList{"--importar", "gastos.csv"} << true << 1 << "no tiene columnas de nombre y de fecha";
    QTest::newRow("sin Orlenta al lado") << QStringList{"--importar", "gastos.csv"} << false << 2
                                         << "Es necesario que Migrelo.exe se ejecute desde la\nmisma carpeta";
    QTest::newRow("sin archivo") << QStringList{"--importar"} << true << 64 << "Uso: Migrelo --importar";
}

void TstConsolaIntercambio::importarFallido() {
    QFETCH(QStringList, argumentos);
    QFETCH(bool, conOrlenta);
    QFETCH(int, estado);
    QFETCH(QString, error);
    CarpetaPrueba carpeta;
    QVERIFY(CopiarPrograma(QStringLiteral("Migrelo"), carpeta.carpeta()));
    // Only the presence of the file matters here; its script does nothing.
    if (conOrlenta) carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
    carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
    // A CSV with no name or date column, used by two of the rows.
    carpeta.escribir(QStringLiteral("gastos.csv"), "Concepto,Importe\nPan,1\n");
    const QByteArray antes = carpeta.leer(QStringLiteral("OrlAge.INI"));
    const Salida s = Ejecutar(carpeta.ruta(QStringLiteral("Migrelo")), argumentos, carpeta.carpeta());
    QCOMPARE(s.estado, estado);
    QVERIFY2(s.errores.contains(error), qPrintable(s.errores));
    // No failing row may change the agenda.
    QCOMPARE(carpeta.leer(QStringLiteral("OrlAge.INI")), antes);
}

// While Orlenta runs from the same folder, its next save would write its own table over the
// import: the import is refused and nothing is written. An Orlenta of another folder does not
// count.
void TstConsolaIntercambio::importarConOrlentaAbierto() {
    CarpetaPrueba carpeta;
    QVERIFY(CopiarPrograma(QStringLiteral("Migrelo"), carpeta.carpeta()));
    carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
    carpeta.copiarDato(QStringLiteral("interchange/tarjetas_40.vcf"), QStringLiteral("tarjetas.vcf"));
    // A stand-in Orlenta that stays running: a copy of sleep under that name.
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), carpeta.ruta(QStringLiteral("Orlenta"))));
    CarpetaPrueba otra;
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), otra.ruta(QStringLiteral("Orlenta"))));
    const QByteArray antes = carpeta.leer(QStringLiteral("OrlAge.INI"));

    QProcess ajena;
    // Both processes are started with 30 seconds, which keeps them alive for the whole test.
    ajena.start(otra.ruta(QStringLiteral("Orlenta")), {QStringLiteral("30")});
    QVERIFY(ajena.waitForStarted());
    QProcess propia;
    propia.start(carpeta.ruta(QStringLiteral("Orlenta")), {QStringLiteral("30")});
    QVERIFY(propia.waitForStarted());

    const Salida s =
        Ejecutar(carpeta.ruta(QStringLiteral("Migrelo")),
                 {QStringLiteral("--importar"), QStringLiteral("tarjetas.vcf")}, carpeta.carpeta());
    // Status 3 marks the refusal. Nothing goes to the standard output and the agenda is unchanged.
    QCOMPARE(s.estado, 3);
    QVERIFY2(s.errores.startsWith(QStringLiteral("Orlenta está abierto desde esta carpeta.")),
             qPrintable(s.errores));
    QCOMPARE(s.salida, QString());
    QCOMPARE(carpeta.leer(QStringLiteral("OrlAge.INI")), antes);

    // With this folder's process gone, the same import is tried again while the other folder's
    // copy keeps running.
    propia.kill();
    propia.waitForFinished();
    // With only the other folder's Orlenta running the import goes ahead.
    const Salida despues =
        Ejecutar(carpeta.ruta(QStringLiteral("Migrelo")),
                 {QStringLiteral("--importar"), QStringLiteral("tarjetas.vcf")}, carpeta.carpeta());
    QCOMPARE(despues.estado, 0);
    QVERIFY(despues.salida.startsWith(QStringLiteral("Importados: 2\n")));
    // The other folder's process is killed and reaped so it does not outlive the test.
    ajena.kill();
    ajena.waitForFinished();
}

void TstConsolaIntercambio::lineaDeOrdenes_data() {
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("estado");
    // An empty salida skips the standard output check.
    QTest::addColumn<QString>("salida");  // part of what goes to the standard output
    // An empty errores requires the error output to be completely empty.
    QTest::addColumn<QString>("errores"); // part of what goes to the error output
    QTest::newRow("Orlenta --help") << "Orlenta" << QStringList{"--help"} << 0 << "--exportar ARCHIVO" << "";
    QTest::newRow("Orlenta -h") << "Orlenta" << QStringList{"-h"} << 0 << "-h, --help" << "";
    // Unknown options and stray words end with 64 and point to --help in two lines.
    QTest::newRow("Orlenta --bogus") << "Orlenta" << QStringList{"--bogus"} << 64 << ""
                                     << "Orlenta: no se reconoce la opción «--bogus».\n"
                                        "Use «Orlenta --help» para ver las opciones.\n";
    QTest::newRow("Orlenta con una palabra suelta") << "Orlenta" << QStringList{"exportar"} << 64 << ""
                                                    << "no se reconoce la opción «exportar»";
    // Run with no arguments and no display, each program ends with 1 and says it needs a desktop.
    QTest::newRow("Orlenta sin pantalla") << "Orlenta" << QStringList{} << 1 << ""
                                          << "necesita un escritorio gráfico";
    QTest::newRow("Migrelo --help") << "Migrelo" << QStringList{"--help"} << 0 << "--importar ARCHIVO" << "";
    QTest::newRow("Migrelo --bogus") << "Migrelo" << QStringList{"--bogus"} << 64 << ""
                                     << "Migrelo: no se reconoce la opción «--bogus».";
    QTest::newRow("Migrelo sin pantalla") << "Migrelo" << QStringList{} << 1 << ""
                                          << "necesita un escritorio gráfico";
    QTest::newRow("importar una carpeta") << "Migrelo" << QStringList{"--importar", "carpeta"} << 1 << ""
                                          << "«carpeta» es una carpeta";
    QTest::newRow("importar un archivo ilegible") << "Migrelo" << QStringList{"--importar", "ilegible.vcf"} << 1
                                                  << "" << "No se puede leer el archivo «ilegible.vcf»";
    QTest::newRow("un contacto") << "Migrelo" << QStringList{"--importar", "uno.vcf"} << 0
                                 << "La agenda tiene ahora 1 contacto.\n" << "";
    // Status 5 is the only row with that value, and the test slot keys the blocked agenda off it.
    QTest::newRow("agenda que no se puede escribir") << "Migrelo" << QStringList{"--importar", "uno.vcf"} << 5
                                                     << "" << "vuelva a ejecutar la orden.";
    QTest::newRow("Migrelo --help con --fechas") << "Migrelo" << QStringList{"--help"} << 0
                                                 << "--fechas dma|mda" << "";
    QTest::newRow("--fechas con otro valor") << "Migrelo" << QStringList{"--importar", "uno.vcf", "--fechas", "dia"}
                                             << 64 << "" << "El valor de --fechas debe ser dma (día/mes/año) o mda";
    QTest::newRow("--fechas sin valor") << "Migrelo" << QStringList{"--importar", "uno.vcf", "--fechas"} << 64 << ""
                                        << "Falta el valor de --fechas";
    QTest::newRow("--actualizar sin --importar") << "Migrelo" << QStringList{"--actualizar", "uno.vcf"} << 64 << ""
                                                 << "acompañan a --importar";
    QTest::newRow("dos archivos") << "Migrelo" << QStringList{"--importar", "uno.vcf", "otro.vcf"} << 64 << ""
                                  << "Sobra «otro.vcf»";
    // Options may come before --importar and its file.
    QTest::newRow("opciones antes del archivo")
        << "Migrelo" << QStringList{"--actualizar", "--fechas=dma", "--importar", "uno.vcf"} << 0
        << "La agenda tiene ahora 1 contacto.\n" << "";
    QTest::newRow("Ralvik --help") << "Ralvik" << QStringList{"--help"} << 0 << "--programado" << "";
    // The daily timer's run on a session without a display: not a failure of the timer's
    // service; the log-on check gives today's reminder.
    QTest::newRow("Ralvik --programado sin pantalla")
        << "Ralvik" << QStringList{"--programado"} << 0 << ""
        << "la comprobación de hoy queda para el próximo inicio de sesión.";
    QTest::newRow("Ralvik sin pantalla") << "Ralvik" << QStringList{} << 1 << "" << "necesita un escritorio gráfico";
    QTest::newRow("Ralvik --programado --bogus") << "Ralvik" << QStringList{"--programado", "--bogus"} << 64 << ""
                                                 << "Ralvik: no se reconoce la opción «--bogus».";
    QTest::newRow("Ralvik --bogus") << "Ralvik" << QStringList{"--bogus"} << 64 << ""
                                    << "Ralvik: no se reconoce la opción «--bogus».";
}

// Every program answers a terminal in Spanish, in lines a terminal of 80 columns shows whole,
// without a display and before Qt could abort for the lack of one.
void TstConsolaIntercambio::lineaDeOrdenes() {
    QFETCH(QString, programa);
    QFETCH(QStringList, argumentos);
    QFETCH(int, estado);
    QFETCH(QString, salida);
    QFETCH(QString, errores);
    CarpetaPrueba carpeta;
    // All three programs share one folder, so every row sees the others beside it.
    for (const char* nombre : {"Orlenta", "Migrelo", "Ralvik"})
        QVERIFY(CopiarPrograma(QString::fromLatin1(nombre), carpeta.carpeta()));
    QDir().mkpath(carpeta.ruta(QStringLiteral("carpeta")));
    carpeta.escribir(QStringLiteral("ilegible.vcf"), "BEGIN:VCARD\r\nFN:Ana\r\nBDAY:1980-03-05\r\nEND:VCARD\r\n");
    // The file is written and then left with no permission bits at all.
    QFile::setPermissions(carpeta.ruta(QStringLiteral("ilegible.vcf")), QFileDevice::Permissions());
    // A user who can still read such a file cannot produce the unreadable-file error, so that row
    // is skipped for them.
    if (QTest::currentDataTag() == QLatin1String("importar un archivo ilegible") &&
        QFileInfo(carpeta.ruta(QStringLiteral("ilegible.vcf"))).isReadable())
        QSKIP("this user reads every file");
    carpeta.escribir(QStringLiteral("uno.vcf"), "BEGIN:VCARD\r\nFN:Ana\r\nBDAY:1980-03-05\r\nEND:VCARD\r\n");
    // An agenda that cannot be replaced: a folder stands where the file would go.
    if (estado == 5) QDir().mkpath(carpeta.ruta(QStringLiteral("OrlAge.INI")));

    const Salida s = Ejecutar(carpeta.ruta(programa), argumentos, carpeta.carpeta());
    QCOMPARE(s.estado, estado);
    // A non-empty salida must appear somewhere in the standard output.
    QVERIFY2(salida.isEmpty() ? true : s.salida.contains(salida), qPrintable(s.salida));
    QVERIFY2(errores.isEmpty() ? s.errores.isEmpty() : s.errores.contains(errores), qPrintable(s.errores));
    // Both outputs are split on newlines, and every piece, the empty one after the last newline
    // included, must fit in 80 columns.
    for (const QString& linea : (s.salida + s.errores).split(QLatin1Char('\n')))
        QVERIFY2(linea.size() <= 80, qPrintable(linea));
    // None of these system, Qt or English texts may reach either output.
    for (const char* ingles : {"Permission denied", "No such file", "could not", "Aborted", "qt.qpa", "«Importar»"})
        QVERIFY2(!(s.salida + s.errores).contains(QString::fromLatin1(ingles)), ingles);
}

// Two imports started at once against one agenda: each reads, changes and writes the file under
// the agenda's lock, the second on what the first wrote, so the agenda ends with both, every time.
void TstConsolaIntercambio::importacionesALaVez() {
    constexpr int kPorArchivo = 2500;
    CarpetaPrueba carpeta;
    QVERIFY(CopiarPrograma(QStringLiteral("Migrelo"), carpeta.carpeta()));
    carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
    carpeta.escribir(QStringLiteral("alfa.vcf"), Tarjetas(QStringLiteral("Alfa"), kPorArchivo));
    carpeta.escribir(QStringLiteral("beta.vcf"), Tarjetas(QStringLiteral("Beta"), kPorArchivo));
    // Unlike Ejecutar, only these two variables are removed here.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.remove(QStringLiteral("DISPLAY"));
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Six rounds, each starting from a new copy of the two-contact fixture.
    for (int vuelta = 1; vuelta <= 6; ++vuelta) {
        QFile::remove(carpeta.ruta(QStringLiteral("OrlAge.INI")));
        carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
        QProcess alfa, beta;
        for (QProcess* p : {&alfa, &beta}) {
            p->setProcessEnvironment(entorno);
            p->setWorkingDirectory(carpeta.carpeta());
        }
        // Both imports are started before either is waited on, so they run at the same time.
        alfa.start(carpeta.ruta(QStringLiteral("Migrelo")), {QStringLiteral("--importar"), QStringLiteral("alfa.vcf")});
        beta.start(carpeta.ruta(QStringLiteral("Migrelo")), {QStringLiteral("--importar"), QStringLiteral("beta.vcf")});
        QVERIFY(alfa.waitForFinished(60000));
        QVERIFY(beta.waitForFinished(60000));
        for (QProcess* p : {&alfa, &beta}) {
            // Each run must end with 0 and report all 2500 of its cards as imported.
            QCOMPARE(p->exitCode(), 0);
            QVERIFY(p->readAllStandardOutput().startsWith(QByteArray("Importados: ") + QByteArray::number(kPorArchivo)));
        }
        const LecturaAgenda agenda = LeerArchivoAgenda(carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta);
        QSet<QString> nombres;
        // Row 0 is skipped; a set exposes any name written twice.
        for (std::size_t i = 1; i < agenda.filas.size(); ++i) nombres.insert(agenda.filas[i].nombre);
        // Worked count: 2 × 2500 imported plus Ana and Zoe make 5002 contacts, and row 0 makes
        // 5003 rows. A lost write would leave about 2502.
        QVERIFY2(agenda.filas.size() == std::size_t(2 * kPorArchivo + 3),
                 qPrintable(QStringLiteral("vuelta %1: %2 contactos").arg(vuelta).arg(agenda.filas.size() - 1)));
        // 5002 distinct names means no row was lost and none was duplicated.
        QCOMPARE(nombres.size(), qsizetype(2 * kPorArchivo + 2));
        QVERIFY(nombres.contains(QStringLiteral("Ana")) && nombres.contains(QStringLiteral("Zoe")));
        // The first Alfa card and the last Beta card check that both files came through whole.
        QVERIFY(nombres.contains(QStringLiteral("Alfa 0001")) && nombres.contains(QStringLiteral("Beta 2500")));
        QCOMPARE(agenda.predeterminado, QStringLiteral("Zoe"));
    }
}

// What is exported from a private agenda is private too, also over an earlier export that
// others could read.
void TstConsolaIntercambio::exportarAgendaPrivada_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<int>("anterior"); // -1: none
    QTest::addColumn<int>("agenda");
    QTest::addColumn<int>("esperado");
    // Columns: the export file, the mode of an earlier file of that name (-1 for none), the
    // agenda's mode, and the mode the export must end with.
    QTest::newRow("vcf de una agenda privada") << "sale.vcf" << -1 << 0600 << 0600;
    QTest::newRow("csv sobre una exportación abierta") << "sale.csv" << 0644 << 0600 << 0600;
    QTest::newRow("ics de una agenda de grupo") << "sale.ics" << -1 << 0640 << 0640;
}

void TstConsolaIntercambio::exportarAgendaPrivada() {
    QFETCH(QString, archivo);
    QFETCH(int, anterior);
    QFETCH(int, agenda);
    QFETCH(int, esperado);
    CarpetaPrueba carpeta;
    QVERIFY(CopiarPrograma(QStringLiteral("Orlenta"), carpeta.carpeta()));
    carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
    // The agenda is given the mode the row asks for before the export runs.
    QVERIFY(::chmod(QFile::encodeName(carpeta.ruta(QStringLiteral("OrlAge.INI"))).constData(), mode_t(agenda)) == 0);
    if (anterior >= 0) {
        carpeta.escribir(archivo, "antes");
        QVERIFY(::chmod(QFile::encodeName(carpeta.ruta(archivo)).constData(), mode_t(anterior)) == 0);
    }
    // The child inherits umask 022, under which a new file would usually get 0644. An export that
    // comes out at 0600 therefore follows the agenda's mode, not the umask. The test's own umask
    // is restored right after the run.
    const mode_t mascara = ::umask(022);
    const Salida s = Ejecutar(carpeta.ruta(QStringLiteral("Orlenta")), {QStringLiteral("--exportar"), archivo},
                              carpeta.carpeta());
    ::umask(mascara);
    QCOMPARE(s.estado, 0);
    // More than 40 bytes shows a real export, not the five-byte "antes" written earlier.
    QVERIFY(carpeta.leer(archivo).size() > 40);
    QCOMPARE(Modo(carpeta.ruta(archivo)), mode_t(esperado));
    // The export must not change the agenda's own mode.
    QCOMPARE(Modo(carpeta.ruta(QStringLiteral("OrlAge.INI"))), mode_t(agenda));
}

namespace {

// Wraps the given lines in a version 3.0 card. Each line passed in must already end with CRLF.
QByteArray Tarjeta(const QByteArray& lineas) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lineas + "END:VCARD\r\n";
}

// An English Outlook export: every day of its dates is 12 or less, so the file cannot tell
// 3 April from 4 March.
const QByteArray kOutlook =
    "First Name,Middle Name,Last Name,Title,Suffix,Birthday,E-mail Address,E-mail Display Name\r\n"
    "Ana,,Gil,,,3/4/1985,ana.gil@example.com,Ana Gil (ana.gil@example.com)\r\n"
    "Luis,,Sanz,,,5/6/1990,,\r\n";

// Ana with a corrected birthday and a new e-mail; Zoe with a corrected birthday and no e-mail.
const QByteArray kReimportacion =
    Tarjeta("FN:Ana\r\nBDAY:1970-02-03\r\nEMAIL;TYPE=INTERNET:ana@nuevo.es\r\n") +
    Tarjeta("FN:Zoe\r\nBDAY:1990-08-16\r\n") + Tarjeta("FN:Luis\r\nBDAY:1975-11-07\r\n");

// The report as a terminal shows it: each line as the program wraps it at 80 columns.
QString Informe(const QStringList& lineas) {
    QString texto;
    // Every report line ends with a newline, including the last, as the program prints it.
    for (const QString& linea : lineas) texto += ParaTerminal(linea) + QLatin1Char('\n');
    return texto;
}

// The fixture's two rows in the "name|birth|saint|e-mail" form of the final check, for rows that
// must leave the agenda untouched.
const QStringList kAgendaSinCambios{QStringLiteral("Ana|01/02/1970|10 - Mayo|ana@example.com"),
                                    QStringLiteral("Zoe|15/08/1990|------|zoe@example.com")};

} // namespace

void TstConsolaIntercambio::cadaTarjetaEnElInforme_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QStringList>("opciones");
    QTest::addColumn<int>("estado");
    QTest::addColumn<int>("tarjetas"); // cards or data rows of the file
    QTest::addColumn<QStringList>("informe");
    // Columns: the file's contents and name, extra options, the expected exit status, the number
    // of cards or rows, the full report, and the named agenda rows after the run.
    QTest::addColumn<QStringList>("agenda"); // the rows after the run, "name|birth|saint|e-mail"

    // Three spellings of one name. The first is imported, the capitalised accented one is imported
    // with a possible-duplicate note, and the third is refused as a repeat within the file: 2 + 1
    // = 3.
    QTest::newRow("tres tarjetas de una persona")
        << Tarjeta("FN:Jose Angel Perez\r\nBDAY:1980-01-02\r\n") + Tarjeta("FN:JOSÉ ÁNGEL PÉREZ\r\nBDAY:1980-01-02\r\n") +
               Tarjeta("FN:José Ángel  Pérez\r\nBDAY:1980-01-02\r\n")
        << "tres.vcf" << QStringList{} << 0 << 3
        << QStringList{"Importados: 2", "  Jose Angel Perez", "  JOSÉ ÁNGEL PÉREZ — posible repetido de Jose Angel Perez",
                       "No importados: 1", "  José Ángel Pérez — repetido en el archivo",
                       "La agenda tiene ahora 4 contactos."}
        << QStringList{"Ana|01/02/1970|10 - Mayo|ana@example.com", "Jose Angel Perez|02/01/1980|------|Ninguno",
                       "JOSÉ ÁNGEL PÉREZ|02/01/1980|------|Ninguno", "Zoe|15/08/1990|------|zoe@example.com"};
    // ZOË differs from Zoe only by case and accent, so it is imported with a note. "ana" is
    // refused as already present.
    QTest::newRow("acentos frente a la agenda")
        << Tarjeta("FN:ZOË\r\nBDAY:1991-01-01\r\n") + Tarjeta("FN:ana\r\nBDAY:1970-02-01\r\n") << "zoe.vcf"
        << QStringList{} << 0 << 2
        << QStringList{"Importados: 1", "  ZOË — posible repetido de Zoe", "No importados: 1",
                       "  ana — ya está en la agenda", "La agenda tiene ahora 3 contactos."}
        << QStringList{"Ana|01/02/1970|10 - Mayo|ana@example.com", "Zoe|15/08/1990|------|zoe@example.com",
                       "ZOË|01/01/1991|------|Ninguno"};
    // Without --fechas, every date with both parts at 12 or less is refused. The run ends with 4
    // and the agenda is untouched.
    QTest::newRow("outlook sin --fechas")
        << kOutlook << "outlook.csv" << QStringList{} << 4 << 2
        << QStringList{"No importados: 2",
                       "  Ana Gil — no se sabe si la fecha de nacimiento (3/4/1985) lleva primero el día o el mes: "
                       "indíquelo con la opción --fechas dma|mda",
                       "  Luis Sanz — no se sabe si la fecha de nacimiento (5/6/1990) lleva primero el día o el mes: "
                       "indíquelo con la opción --fechas dma|mda"}
        << kAgendaSinCambios;
    // With mda, 3/4/1985 reads as month 3, day 4, and is stored 04/03/1985. With dma in the next
    // row it is stored 03/04/1985.
    QTest::newRow("outlook con --fechas mda detrás")
        << kOutlook << "outlook.csv" << QStringList{"--fechas", "mda"} << 0 << 2
        << QStringList{"Importados: 2", "  Ana Gil", "  Luis Sanz", "No importados: 0",
                       "La agenda tiene ahora 4 contactos."}
        << QStringList{"Ana|01/02/1970|10 - Mayo|ana@example.com", "Ana Gil|04/03/1985|------|ana.gil@example.com",
                       "Luis Sanz|06/05/1990|------|Ninguno", "Zoe|15/08/1990|------|zoe@example.com"};
    QTest::newRow("outlook con --fechas dma delante")
        << kOutlook << "outlook.csv" << QStringList{"--fechas", "dma", "--importar"} << 0 << 2
        << QStringList{"Importados: 2", "  Ana Gil", "  Luis Sanz", "No importados: 0",
                       "La agenda tiene ahora 4 contactos."}
        << QStringList{"Ana|01/02/1970|10 - Mayo|ana@example.com", "Ana Gil|03/04/1985|------|ana.gil@example.com",
                       "Luis Sanz|05/06/1990|------|Ninguno", "Zoe|15/08/1990|------|zoe@example.com"};
    // The year 1604 flagged as omitted is reported as --04-16 and the card is refused. The extra
    // "Sin año" line is not one of the counts summed below: 1 + 1 = 2.
    QTest::newRow("iPhone sin año")
        << Tarjeta("N:Ruiz;Lola;;;\r\nFN:Lola Ruiz\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-04-16\r\n") +
               Tarjeta("N:Gil;Pepe;;;\r\nFN:Pepe Gil\r\nBDAY:1988-07-09\r\n")
        << "iphone.vcf" << QStringList{} << 0 << 2
        << QStringList{"Importados: 1", "  Pepe Gil", "No importados: 1",
                       "  Lola Ruiz — la fecha de nacimiento no lleva año (--04-16)", "Sin año: 1",
                       "La agenda tiene ahora 3 contactos."}
        << QStringList{"Ana|01/02/1970|10 - Mayo|ana@example.com", "Pepe Gil|09/07/1988|------|Ninguno",
                       "Zoe|15/08/1990|------|zoe@example.com"};
    // Without --actualizar, differing existing contacts are only reported, with each changed field
    // shown old → new, and the agenda keeps the old values.
    QTest::newRow("reimportación sin --actualizar")
        << kReimportacion << "libreta.vcf" << QStringList{} << 0 << 3
        << QStringList{"Importados: 1", "  Luis", "No importados: 2",
                       "  Ana — ya está en la agenda con otros datos: fecha de nacimiento 01/02/1970 → 03/02/1970, "
                       "correo ana@example.com → ana@nuevo.es",
                       "  Zoe — ya está en la agenda con otros datos: fecha de nacimiento 15/08/1990 → 16/08/1990",
                       "La agenda tiene ahora 3 contactos."}
        << QStringList{"Ana|01/02/1970|10 - Mayo|ana@example.com", "Luis|07/11/1975|------|Ninguno",
                       "Zoe|15/08/1990|------|zoe@example.com"};
    // With --actualizar, the same two contacts are rewritten field by field: 1 imported + 2
    // updated + 0 refused = 3.
    QTest::newRow("reimportación con --actualizar")
        << kReimportacion << "libreta.vcf" << QStringList{"--actualizar"} << 0 << 3
        << QStringList{"Importados: 1", "  Luis", "Actualizados: 2",
                       "  Ana — fecha de nacimiento 01/02/1970 → 03/02/1970, correo ana@example.com → ana@nuevo.es",
                       "  Zoe — fecha de nacimiento 15/08/1990 → 16/08/1990", "No importados: 0",
                       "La agenda tiene ahora 3 contactos."}
        // The saint's day and Zoe's e-mail stay: the cards have none.
        << QStringList{"Ana|03/02/1970|10 - Mayo|ana@nuevo.es", "Luis|07/11/1975|------|Ninguno",
                       "Zoe|16/08/1990|------|zoe@example.com"};
}

// One line for each card of the file, under the count it adds to: the counts add up to the cards.
void TstConsolaIntercambio::cadaTarjetaEnElInforme() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, archivo);
    QFETCH(QStringList, opciones);
    QFETCH(int, estado);
    QFETCH(int, tarjetas);
    QFETCH(QStringList, informe);
    QFETCH(QStringList, agenda);
    CarpetaPrueba carpeta;
    QVERIFY(CopiarPrograma(QStringLiteral("Migrelo"), carpeta.carpeta()));
    carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
    carpeta.copiarDato(QStringLiteral("importer/actual_ana_zoe.ini"), QStringLiteral("OrlAge.INI"));
    carpeta.escribir(archivo, contenido);

    QStringList argumentos = opciones;
    // The options before --importar FILE when the row ends with it, after it otherwise.
    if (argumentos.endsWith(QStringLiteral("--importar"))) argumentos << archivo;
    else argumentos = QStringList{QStringLiteral("--importar"), archivo} + opciones;
    const Salida s = Ejecutar(carpeta.ruta(QStringLiteral("Migrelo")), argumentos, carpeta.carpeta());
    // The whole standard output must match the report, wrapped line by line as the terminal shows
    // it.
    QCOMPARE(s.salida, Informe(informe));
    QCOMPARE(s.estado, estado);

    // Only the Importados, Actualizados and No importados lines are summed; the sum must equal the
    // number of cards in the file.
    int contados = 0;
    for (const QString& linea : informe)
        for (const QString& cuenta : {QStringLiteral("Importados: "), QStringLiteral("Actualizados: "),
                                     QStringLiteral("No importados: ")})
            if (linea.startsWith(cuenta)) contados += linea.mid(cuenta.size()).toInt();
    QCOMPARE(contados, tarjetas);

    QStringList filas;
    // Unnamed rows such as row 0 are left out, and each remaining row is joined in the column's
    // "name|birth|saint|e-mail" form.
    for (const Contacto& c : LeerArchivoAgenda(carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta).filas)
        if (!c.nombre.isEmpty()) filas << QStringList{c.nombre, c.fechaNac, c.onomastica, c.email}.join(QLatin1Char('|'));
    QCOMPARE(filas, agenda);
}

// Only a core application is created; these tests start processes and read files but show no
// widgets.
QTEST_GUILESS_MAIN(TstConsolaIntercambio)
#include "tst_consola_intercambio.moc"
