/*
 * Tests the check that the product folder can be written. For each kind of folder in the data
 * rows, the test builds it under a temporary root and runs ComprobarCarpetaEscribible with
 * ServiciosFalsos. It expects one exclamation notice with a single OK button exactly when the
 * folder cannot be written. A second test calls CarpetaEscribible directly and expects the folder
 * to hold no entries afterwards, hidden ones included.
 */
#include "ServiciosFalsos.h"
#include "core/CarpetaProducto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TstCarpetaProducto : public QObject {
    Q_OBJECT

  private slots:
    void aviso_data();
    void aviso();
    void laPruebaNoDejaArchivos();
};

void TstCarpetaProducto::aviso_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("escribible");
    QTest::newRow("carpeta propia") << "propia" << true;
    QTest::newRow("con espacios y eñe") << "Cumpleaños de casa" << true;
    QTest::newRow("no existe") << "falta/producto" << false;
    QTest::newRow("es un archivo") << "archivo" << false;
    QTest::newRow("sin permiso de escritura") << "solo-lectura" << false;
    // A folder nobody can write, root included (the row above is skipped under root).
    QTest::newRow("sistema de archivos de solo lectura") << "/proc" << false;
}

// The notice appears exactly when a save could not work, once, and names the folder whole.
void TstCarpetaProducto::aviso() {
    QFETCH(QString, caso);
    QFETCH(bool, escribible);
    QTemporaryDir raiz;
    QVERIFY(raiz.isValid());
    // An absolute case such as /proc is used as it stands and never created. Every other case is a
    // path under the temporary root, so each row starts from an empty folder.
    const QString carpeta = caso.startsWith(QLatin1Char('/')) ? caso : raiz.filePath(caso);
    // The "archivo" row puts a plain file where the folder should be, and the missing-folder row
    // creates nothing. Only the remaining rows get a real folder.
    if (caso == QLatin1String("archivo")) {
        QFile f(carpeta);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (caso != QLatin1String("falta/producto") && carpeta != caso) {
        QVERIFY(QDir().mkpath(carpeta));
    }
    if (caso == QLatin1String("solo-lectura")) {
        // Under root the permission bits would not stop a write, so this row could not fail the
        // way it expects.
        if (geteuid() == 0) QSKIP("root writes in a read-only folder");
        QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner));
    }

    ServiciosFalsos servicios;
    QCOMPARE(ComprobarCarpetaEscribible(carpeta, servicios), escribible);
    QCOMPARE(servicios.mensajes.size(), escribible ? 0 : 1);
    if (!escribible) {
        const PeticionMensaje& m = servicios.mensajes.first();
        // The folder must appear between carriage returns, on a line of its own. The failure
        // output prints the whole text.
        QVERIFY2(m.texto.contains(QLatin1Char('\r') + carpeta + QLatin1Char('\r')), qPrintable(m.texto));
        QVERIFY(m.texto.startsWith(QStringLiteral("No se puede escribir en la carpeta del programa:")));
        QCOMPARE(int(m.icono), int(IconoMensaje::Exclamacion));
        QCOMPARE(int(m.botones), int(BotonesMensaje::Aceptar));
    }
    // Write permission is given back so the temporary directory can remove its contents.
    if (caso == QLatin1String("solo-lectura"))
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The probe runs at every start of Orlenta in the user's product folder.
void TstCarpetaProducto::laPruebaNoDejaArchivos() {
    QTemporaryDir raiz;
    // The probe must succeed, and leave nothing behind, both with and without a trailing slash.
    QVERIFY(CarpetaEscribible(raiz.path()));
    QVERIFY(CarpetaEscribible(raiz.path() + QLatin1Char('/')));
    QCOMPARE(QDir(raiz.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_GUILESS_MAIN(TstCarpetaProducto)
#include "tst_carpeta_producto.moc"
