/*
 * These tests check how a shell target is classified as a program to start, a file or address to
 * open, or nothing at all, and which working folder is used. They also run a real script to show
 * it starts without a shell. initTestCase builds the fixture files once, in the shared folder
 * carpeta_, and every test reads from it. DecidirAccionShell only decides the action;
 * EjecutarAccionShell carries it out.
 */
#include "platform/AperturaShell.h"

#include "CarpetaPrueba.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The owner execute and read bits are added to whatever permissions the file already has.
void HacerEjecutable(const QString& ruta) {
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFile::ExeOwner | QFile::ReadOwner);
}

} // namespace

class TstAperturaShell : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void clasificacion_data();
    void clasificacion();
    void carpetaDeTrabajo_data();
    void carpetaDeTrabajo();
    void direccionesSeEntreganIntactas_data();
    void direccionesSeEntreganIntactas();
    void webSinEsquemaVaAlNavegador();
    void programaArrancaSinShellEnSuCarpeta();

  private:
    CarpetaPrueba carpeta_;
};

void TstAperturaShell::initTestCase() {
    // A copy of /bin/true gives a real native executable under the product's name.
    QVERIFY(QFile::copy(QStringLiteral("/bin/true"), carpeta_.ruta(QStringLiteral("Orlenta"))));
    HacerEjecutable(carpeta_.ruta(QStringLiteral("Orlenta")));
    carpeta_.escribir(QStringLiteral("Ayuda/Ayuda.htm"), "<html></html>");
    carpeta_.escribir(QStringLiteral("USB/Ayuda.htm"), "<html></html>");
    // An HTML page with the execute bit set shows that the bit alone does not make a file a
    // program.
    HacerEjecutable(carpeta_.ruta(QStringLiteral("USB/Ayuda.htm")));
    carpeta_.escribir(QStringLiteral("Mis cosas/guion"), "#!/bin/sh\n");
    HacerEjecutable(carpeta_.ruta(QStringLiteral("Mis cosas/guion")));
    // Plen.exe is written without the execute bit, so it counts as a document to open.
    carpeta_.escribir(QStringLiteral("Plen.exe"), "MZ\x90\0");
}

void TstAperturaShell::clasificacion_data() {
    // The expected action must be Programa for a native binary or a #! script, and Abrir for
    // documents even when they are executable. A missing file or an empty target gives Ninguna.
    QTest::addColumn<QString>("destino"); // relative: inside the test folder
    QTest::addColumn<int>("tipo");
    QTest::newRow("programa del producto") << "Orlenta" << int(AccionShell::Programa);
    QTest::newRow("guion con #!") << "Mis cosas/guion" << int(AccionShell::Programa);
    QTest::newRow("pagina de ayuda") << "Ayuda/Ayuda.htm" << int(AccionShell::Abrir);
    QTest::newRow("documento con bit de ejecucion") << "USB/Ayuda.htm" << int(AccionShell::Abrir);
    QTest::newRow("programa de Windows") << "Plen.exe" << int(AccionShell::Abrir);
    QTest::newRow("archivo que falta") << "Ayuda.chm" << int(AccionShell::Ninguna);
    QTest::newRow("vacio") << "" << int(AccionShell::Ninguna);
}

void TstAperturaShell::clasificacion() {
    QFETCH(QString, destino);
    QFETCH(int, tipo);
    // An empty destination is passed as an empty string and not joined to the folder, so the empty
    // case really is empty.
    const QString ruta = destino.isEmpty() ? QString() : carpeta_.ruta(destino);
    const AccionShell accion = DecidirAccionShell(ruta, QStringLiteral("c:\\"));
    QCOMPARE(int(accion.tipo), tipo);
    if (tipo == AccionShell::Programa) {
        QCOMPARE(accion.programa, ruta);
        // A "c:\" working folder becomes the home folder for programs.
        QCOMPARE(accion.carpeta, QDir::homePath());
    }
    if (tipo == AccionShell::Abrir) QCOMPARE(accion.url, QUrl::fromLocalFile(ruta));
}

void TstAperturaShell::carpetaDeTrabajo_data() {
    QTest::addColumn<QString>("dada");
    QTest::addColumn<QString>("usada");
    // Any spelling of the drive root (either case, either slash) maps to the home folder. An empty
    // value stays empty, meaning the current folder. Anything else, including "c:" with no slash,
    // passes through unchanged.
    QTest::newRow("c:\\") << "c:\\" << QDir::homePath();
    QTest::newRow("C:\\") << "C:\\" << QDir::homePath();
    QTest::newRow("c:/") << "c:/" << QDir::homePath();
    QTest::newRow("vacia: la actual") << ""
                                      << "";
    QTest::newRow("otra") << "/srv/datos"
                          << "/srv/datos";
    QTest::newRow("c: sin barra") << "c:"
                                  << "c:";
}

void TstAperturaShell::carpetaDeTrabajo() {
    QFETCH(QString, dada);
    QFETCH(QString, usada);
    QCOMPARE(CarpetaDeTrabajo(dada), usada);
    // The same mapping must also come out of DecidirAccionShell when it classifies a real program.
    QCOMPARE(DecidirAccionShell(carpeta_.ruta(QStringLiteral("Orlenta")), dada).carpeta, usada);
}

void TstAperturaShell::direccionesSeEntreganIntactas_data() {
    QTest::addColumn<QString>("destino");
    QTest::addColumn<bool>("abre");
    // Only http, https and mailto addresses are opened. A script scheme or a Windows drive path
    // gives no Abrir action.
    QTest::newRow("web") << "http://www.quendal.es/" << true;
    QTest::newRow("web segura") << "https://www.quendal.es/descargas?v=4" << true;
    QTest::newRow("correo con asunto y cuerpo")
        << "mailto:ana%40correo.es?subject=Feliz%20cumplea%C3%B1os&body=Hola%0D%0A%C2%A1Felicidades%21"
        << true;
    QTest::newRow("correo a nombre con espacio") << "mailto:Ana%20Ruiz%20%3Cana@correo.es%3E" << true;
    QTest::newRow("esquema ajeno") << "javascript:alert(1)" << false;
    QTest::newRow("unidad de Windows") << "c:\\Orlenta.exe" << false;
}

void TstAperturaShell::webSinEsquemaVaAlNavegador() {
    // The maker's address is stored as "www.…", which the Windows shell opens in the browser.
    const AccionShell accion = DecidirAccionShell(QStringLiteral("www.example.org/quendal"), QStringLiteral("c:\\"));
    QCOMPARE(int(accion.tipo), int(AccionShell::Abrir));
    // The missing scheme is filled in as http.
    QCOMPARE(accion.url.toString(), QStringLiteral("http://www.example.org/quendal"));
}

void TstAperturaShell::direccionesSeEntreganIntactas() {
    QFETCH(QString, destino);
    QFETCH(bool, abre);
    // An empty working folder is enough here, because none of these targets may ever become a
    // program.
    const AccionShell accion = DecidirAccionShell(destino, QString());
    QCOMPARE(accion.tipo == AccionShell::Abrir, abre);
    QVERIFY(accion.tipo != AccionShell::Programa);
    // The percent-encoding built by the caller reaches the mail program byte for byte.
    if (abre) QCOMPARE(QString::fromLatin1(accion.url.toEncoded()), destino);
}

void TstAperturaShell::programaArrancaSinShellEnSuCarpeta() {
    // A script in a folder whose name a shell would split and expand: it must start as one
    // word, in the working folder given, and report where it ran.
    const QString programa = carpeta_.ruta(QStringLiteral("Mis $cosas; y más/Plen"));
    // The script writes pwd into a file named after its own $0. The file only appears in the right
    // place if the path reached it as one argument, unsplit and unexpanded.
    carpeta_.escribir(QStringLiteral("Mis $cosas; y más/Plen"), "#!/bin/sh\npwd > \"$0.txt\"\n");
    HacerEjecutable(programa);
    const QString trabajo = carpeta_.ruta(QStringLiteral("trabajo"));
    QVERIFY(QDir().mkpath(trabajo));

    const AccionShell accion = DecidirAccionShell(programa, trabajo);
    QCOMPARE(int(accion.tipo), int(AccionShell::Programa));
    QVERIFY(EjecutarAccionShell(accion));
    // The test polls because the script may still be running when EjecutarAccionShell returns.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programa + QStringLiteral(".txt")), 10000);
    // The expected path is canonical so that a symlinked temporary folder still equals what pwd
    // prints. trimmed drops pwd's newline.
    QTRY_COMPARE_WITH_TIMEOUT(carpeta_.leer(QStringLiteral("Mis $cosas; y más/Plen.txt")).trimmed(),
                              QDir(trabajo).canonicalPath().toUtf8(), 10000);
}

// No widgets are needed, so no GUI application is created.
QTEST_GUILESS_MAIN(TstAperturaShell)
#include "tst_apertura_shell.moc"
