/*
 * Tests the product's file layer. Atomic writes and copies must leave the old file whole on full
 * or read-only disks and when a fault is injected at any write step. Failures are reported with
 * Spanish reasons built from errno and Qt error types. Other cases cover keeping permissions,
 * writing through symbolic links, refusing non-regular or oversized data files, deleting orphaned
 * temporaries, the byte order mark and characters that code page 1252 lacks. Tests that need a
 * small real disk skip when DiscoPrueba cannot mount one; the rest run in a CarpetaPrueba folder.
 */
#include "CarpetaPrueba.h"
#include "DiscoPrueba.h"
#include "core/Agenda.h"
#include "core/AgendaCompartida.h"
#include "core/ArchivosDatos.h"
#include "core/AtomicWrite.h"
#include "core/Cp1252.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "core/ProfileFile.h"
#include "core/TextoSaludo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using Escritor = std::function<ResultadoOperacion(const QString& carpeta)>;
// Both types are registered so that writer lambdas and WriteStep values can be carried in QTest
// data columns.
Q_DECLARE_METATYPE(Escritor)
Q_DECLARE_METATYPE(WriteStep)

namespace {

// The previous contents of the file in each failure test, compared byte for byte afterwards. The
// bytes compared are whatever TextoWindows makes of this text, not the literal itself.
const QByteArray kViejo = TextoWindows("[Datos]\nTotal=1\nPredeterminado=Ana\n[Nombres]\nN1=Ana\n"
                                       "[FNac]\nFN1=05/03/1980\n[FOno]\nFO1=------\n[Email]\nE1=Ninguno\n");

// Builds an agenda with the given number of rows, numbered from 1 so that every name and email
// differ. A count of zero or less yields no rows.
EstadoAgenda AgendaDe(int contactos) {
    EstadoAgenda agenda;
    for (int i = 1; i <= contactos; ++i)
        agenda.filas.push_back({QStringLiteral("Contacto número %1").arg(i), QStringLiteral("05/03/1980"),
                                QStringLiteral("12 - Octubre"),
                                QStringLiteral("contacto%1@example.org").arg(i)});
    return agenda;
}

// The files in the folder besides the given ones: a failed save must not leave its temporary.
QStringList Sobrantes(const QString& carpeta, const QStringList& esperados) {
    // Hidden files are listed too, so a leftover whose name starts with a dot still counts. An
    // empty result means nothing beyond the expected names was left in the folder.
    QStringList sobran = QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& e : esperados)
        sobran.removeAll(e);
    // The filler file is never counted as a leftover, so filling the disk does not make a case
    // fail.
    sobran.removeAll(QStringLiteral(".relleno"));
    return sobran;
}

// Returns only the permission bits. If stat fails, the zeroed struct makes the result 0, which
// matches none of the modes these tests expect.
mode_t Modo(const QString& ruta) {
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    return st.st_mode & 0777;
}

} // namespace

// How the product writes and reads its files: whole replacements that keep the old file on any
// failure, reasons in Spanish, and data files that are regular files (through links) only.
class TstArchivos : public QObject {
    Q_OBJECT

  private slots:
    // Runs after every test function, including one that returned early at a failed check, so a
    // fault injected by one case cannot affect the next.
    void cleanup() { injectWriteFault(WriteStep::None, 0); }

    void discoLlenoConservaElArchivo_data();
    void discoLlenoConservaElArchivo();
    void discoLlenoEnCadaEscritor_data();
    void discoLlenoEnCadaEscritor();
    void discoLlenoAMitadDeUnaAgendaGrande();
    void discoDeSoloLectura();
    void falloInyectadoEnCadaPaso_data();
    void falloInyectadoEnCadaPaso();
    void motivosEnEspanhol_data();
    void motivosEnEspanhol();
    void motivosDeFallosReales();

    void copiaConservaLosPermisos_data();
    void copiaConservaLosPermisos();
    void sustitucionConservaLosPermisos();
    void enlaceAArchivoNormal();
    void archivosQueNoSonNormales_data();
    void archivosQueNoSonNormales();
    void archivoDemasiadoGrande();

    void temporalesHuerfanos();
    void temporalesHuerfanosDeUnEnlace();

    void marcaDeOrdenDeBytes_data();
    void marcaDeOrdenDeBytes();

    void caracteresNoRepresentables_data();
    void caracteresNoRepresentables();
    void mensajeNombraLosCaracteres();
};

// The sizes sit on both sides of the 16 KB buffer, so both points where a full disk can surface
// are exercised.
void TstArchivos::discoLlenoConservaElArchivo_data() {
    QTest::addColumn<int>("bytes");
    // Below Qt's 16 KB write buffer a full disk showed up only at the commit; above it, at the write.
    QTest::newRow("100 bytes") << 100;
    QTest::newRow("10 KB") << 10 * 1024;
    QTest::newRow("20 KB") << 20 * 1024;
    QTest::newRow("200 KB") << 200 * 1024;
}

// Checks the exact message, that the old contents are intact and that no temporary remains. It
// then frees the space and checks that the same payload is written at its full size.
void TstArchivos::discoLlenoConservaElArchivo() {
    QFETCH(int, bytes);
    DiscoPrueba disco(512);
    if (!disco.montado())
        QSKIP(qPrintable(
            QStringLiteral("Sin disco de prueba: ") + disco.porQueNo() +
            QStringLiteral(
                ". El fallo de disco lleno se prueba con la costura en falloInyectadoEnCadaPaso.")));
    // The file is written before the disk is filled, so a valid old version exists to be
    // preserved.
    const QString ruta = disco.ruta(QStringLiteral("OrlAge.INI"));
    QVERIFY(writeFileAtomically(ruta, kViejo).ok);
    QVERIFY(disco.llenar());

    const ResultadoOperacion r = writeFileAtomically(ruta, QByteArray(bytes, 'n'));
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("El disco está lleno: no hay espacio para escribir «%1».").arg(ruta));
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    QCOMPARE(archivo.readAll(), kViejo);
    QCOMPARE(Sobrantes(disco.carpeta(), {QStringLiteral("OrlAge.INI")}), QStringList());

    // With room again the same write goes through.
    disco.vaciarRelleno();
    QVERIFY(writeFileAtomically(ruta, QByteArray(bytes, 'n')).ok);
    QCOMPARE(QFileInfo(ruta).size(), qint64(bytes));
}

// Each row pairs a file name with a writer that takes the folder path. The writers build paths as
// folder plus name, so the folder string they receive must already end in a separator.
void TstArchivos::discoLlenoEnCadaEscritor_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<Escritor>("escribir");
    QTest::newRow("agenda tras una edición") << "OrlAge.INI" << Escritor([](const QString& c) {
        EstadoAgenda agenda = AgendaDe(3);
        return GuardarAgenda(agenda, c + "OrlAge.INI", kBufferOrlenta);
    });
    QTest::newRow("agenda tras eliminar") << "OrlAge.INI" << Escritor([](const QString& c) {
        return ReescribirAgenda(AgendaDe(2), c + "OrlAge.INI", kBufferOrlenta);
    });
    QTest::newRow("importación") << "OrlAge.INI" << Escritor([](const QString& c) {
        return EscribirFilasAgenda(AgendaDe(4).filas, c + "OrlAge.INI", kBufferOrlenta);
    });
    // The writers that hold the agenda's lock, whose lock file cannot be made on a full disk.
    QTest::newRow("agenda guardada bajo el cerrojo") << "OrlAge.INI" << Escritor([](const QString& c) {
        EstadoAgenda agenda = AgendaDe(3);
        return GuardarAgendaCompartida(agenda, c + "OrlAge.INI", kBufferOrlenta, FormaGuardado::Actualizar).escritura;
    });
    QTest::newRow("copia restaurada") << "OrlAge.INI" << Escritor([](const QString& c) {
        return RestaurarAgenda(c + "OrlAge.INI", c + "OrlAge.INI");
    });
    QTest::newRow("opciones") << "Orlenta.INI" << Escritor([](const QString& c) {
        return EscribirOpcion(Opcion::Sonido, QStringLiteral("No"), c + "Orlenta.INI");
    });
    QTest::newRow("texto de felicitación") << "TextoCumple.txt" << Escritor([](const QString& c) {
        return GuardarTextoSaludo(c, TipoSaludo::Cumpleanhos, QStringLiteral("¡Felicidades!"));
    });
    QTest::newRow("copia al salir") << "Copia_Agenda.obk" << Escritor([](const QString& c) {
        return copyFileAtomically(c + "OrlAge.INI", c + "Copia_Agenda.obk");
    });
}

// The agenda file is always created first because the restore and copy writers read it. Every
// other target gets its own old contents, so there is something to compare against.
void TstArchivos::discoLlenoEnCadaEscritor() {
    QFETCH(QString, archivo);
    QFETCH(Escritor, escribir);
    DiscoPrueba disco(512);
    if (!disco.montado()) QSKIP(qPrintable(QStringLiteral("Sin disco de prueba: ") + disco.porQueNo()));
    const QString ruta = disco.ruta(archivo);
    QVERIFY(writeFileAtomically(disco.ruta("OrlAge.INI"), kViejo).ok);
    if (archivo != QLatin1String("OrlAge.INI")) QVERIFY(writeFileAtomically(ruta, "anterior\r\n").ok);
    // Reads the contents as they are before the disk is filled. An unreadable file counts as
    // empty.
    const QByteArray antes = [&] {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(disco.llenar());
    const ResultadoOperacion r = escribir(disco.carpeta());
    QVERIFY2(!r.ok, "un disco lleno no puede dar la escritura por buena");
    // Only the start of the message is checked, because the writers may name different paths in
    // it.
    QVERIFY2(r.error.startsWith(QStringLiteral("El disco está lleno")), qPrintable(r.error));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
}

// A disk that fills up partway through a full agenda's write (the first megabyte goes through)
// still leaves the old file whole and no temporary file.
void TstArchivos::discoLlenoAMitadDeUnaAgendaGrande() {
    // Unlike the earlier tests, no filler is used: the agenda is larger than the whole disk, so
    // the write fails partway through.
    DiscoPrueba disco(1536);
    if (!disco.montado()) QSKIP(qPrintable(QStringLiteral("Sin disco de prueba: ") + disco.porQueNo()));
    const QString ruta = disco.ruta(QStringLiteral("OrlAge.INI"));
    QVERIFY(writeFileAtomically(ruta, kViejo).ok);
    EstadoAgenda grande = AgendaDe(30000); // some 2.5 MB, on 1.5 MB
    grande.predeterminado = QStringLiteral("Ana");

    const ResultadoOperacion r = GuardarAgenda(grande, ruta, kBufferOrlenta);
    QVERIFY2(!r.ok, "un disco lleno no puede dar la escritura por buena");
    QCOMPARE(r.error, QStringLiteral("El disco está lleno: no hay espacio para escribir «%1».").arg(ruta));
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    QCOMPARE(archivo.readAll(), kViejo);
    QCOMPARE(Sobrantes(disco.carpeta(), {QStringLiteral("OrlAge.INI")}), QStringList());

    // The same agenda on a disk with room goes whole.
    DiscoPrueba amplio(8192);
    // A plain check rather than a skip: the smaller disk above already mounted, so failing to
    // mount this one is an error.
    QVERIFY(amplio.montado());
    const QString otra = amplio.ruta(QStringLiteral("OrlAge.INI"));
    QVERIFY(GuardarAgenda(grande, otra, kBufferOrlenta).ok);
    // The read-back rows must equal the written ones, which shows the large save completes whole
    // when there is room.
    QCOMPARE(LeerArchivoAgenda(otra, kBufferOrlenta).filas, grande.filas);
}

void TstArchivos::discoDeSoloLectura() {
    DiscoPrueba disco(256);
    if (!disco.montado()) QSKIP(qPrintable(QStringLiteral("Sin disco de prueba: ") + disco.porQueNo()));
    const QString ruta = disco.ruta(QStringLiteral("Orlenta.INI"));
    QVERIFY(writeFileAtomically(ruta, kViejo).ok);
    QVERIFY(disco.soloLectura(true));
    const ResultadoOperacion r = writeFileAtomically(ruta, "nuevo");
    // Write access is restored right after the write, before any check that could return early.
    disco.soloLectura(false);
    QVERIFY(!r.ok);
    // Either the folder or the file is found read-only first; both say the same.
    QVERIFY2(r.error.startsWith(QStringLiteral("El disco es de solo lectura: no se puede escribir «")),
             qPrintable(r.error));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), kViejo);
}

// Each row names the step at which the fault is injected, the errno to fake and the message
// template expected. A quota error and a full disk share one message.
void TstArchivos::falloInyectadoEnCadaPaso_data() {
    QTest::addColumn<WriteStep>("paso");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("motivo");
    const QString lleno = QStringLiteral("El disco está lleno: no hay espacio para escribir «%1».");
    QTest::newRow("abrir sin permiso")
        << WriteStep::Open << EACCES << QStringLiteral("No tiene permiso para usar «%1».");
    QTest::newRow("escribir en disco lleno") << WriteStep::Write << ENOSPC << lleno;
    QTest::newRow("vaciar en disco lleno") << WriteStep::Flush << ENOSPC << lleno;
    QTest::newRow("sincronizar con cuota agotada") << WriteStep::Sync << EDQUOT << lleno;
    QTest::newRow("renombrar en solo lectura")
        << WriteStep::Rename << EROFS
        << QStringLiteral("El disco es de solo lectura: no se puede escribir «%1».");
}

void TstArchivos::falloInyectadoEnCadaPaso() {
    QFETCH(WriteStep, paso);
    QFETCH(int, numero);
    QFETCH(QString, motivo);
    CarpetaPrueba carpeta;
    carpeta.escribir("OrlAge.INI", kViejo);
    // The fault is injected before the save and cleared immediately afterwards, so the checks that
    // read the file back are not affected by it.
    injectWriteFault(paso, numero);
    EstadoAgenda agenda = AgendaDe(5);
    const ResultadoOperacion r = GuardarAgenda(agenda, carpeta.ruta("OrlAge.INI"), kBufferOrlenta);
    injectWriteFault(WriteStep::None, 0);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, motivo.arg(carpeta.ruta("OrlAge.INI")));
    QCOMPARE(carpeta.leer("OrlAge.INI"), kViejo);
    QCOMPARE(Sobrantes(carpeta.carpeta(), {QStringLiteral("OrlAge.INI")}), QStringList());
}

// Cases with errno 0 fall back on the Qt error type to choose between read, write and a generic
// message. A nonzero errno takes priority over the type.
void TstArchivos::motivosEnEspanhol_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sin permiso") << EACCES << 0 << "No tiene permiso para usar «/x/a.ini».";
    QTest::newRow("operación no permitida") << EPERM << 0 << "No tiene permiso para usar «/x/a.ini».";
    QTest::newRow("disco lleno") << ENOSPC << 0
                                 << "El disco está lleno: no hay espacio para escribir «/x/a.ini».";
    QTest::newRow("solo lectura") << EROFS << 0
                                  << "El disco es de solo lectura: no se puede escribir «/x/a.ini».";
    QTest::newRow("en uso") << ETXTBSY << 0 << "El archivo «/x/a.ini» está en uso por otro programa.";
    QTest::newRow("ocupado") << EBUSY << 0 << "El archivo «/x/a.ini» está en uso por otro programa.";
    // For a missing path, only the parent folder is named.
    QTest::newRow("carpeta que falta") << ENOENT << 0 << "No existe la carpeta «/x».";
    // An errno with no message of its own is shown as its number; EIO is 5 here.
    QTest::newRow("otro error") << EIO << 0 << "No se pudo usar «/x/a.ini» (error del sistema 5).";
    QTest::newRow("sin número, de lectura")
        << 0 << int(QFileDevice::ReadError) << "No se pudo leer «/x/a.ini».";
    QTest::newRow("sin número, de escritura")
        << 0 << int(QFileDevice::WriteError) << "No se pudo escribir «/x/a.ini».";
    QTest::newRow("sin número ni tipo")
        << 0 << int(QFileDevice::UnspecifiedError) << "No se pudo usar «/x/a.ini».";
}

void TstArchivos::motivosEnEspanhol() {
    QFETCH(int, numero);
    QFETCH(int, tipo);
    QFETCH(QString, esperado);
    QCOMPARE(MotivoFallo(QStringLiteral("/x/a.ini"), numero, QFileDevice::FileError(tipo)), esperado);
}

// These reasons come from real failures rather than injected ones, so they show how system errors
// map to messages.
void TstArchivos::motivosDeFallosReales() {
    CarpetaPrueba carpeta;
    // A missing folder and a file that is not there, as the system reports them.
    const ResultadoOperacion sinCarpeta = writeFileAtomically(carpeta.ruta("no/existe/x.ini"), "x");
    // With two missing levels, the message names the direct parent, not the first missing folder.
    QCOMPARE(sinCarpeta.error, QStringLiteral("No existe la carpeta «%1».").arg(carpeta.ruta("no/existe")));
    const ResultadoOperacion sinOrigen = copyFileAtomically(carpeta.ruta("falta.INI"), carpeta.ruta("copia.obk"));
    QCOMPARE(sinOrigen.error, QStringLiteral("No existe el archivo «%1».").arg(carpeta.ruta("falta.INI")));
    // A copy whose source is missing must not create the destination.
    QVERIFY(!carpeta.existe("copia.obk"));
    // Root bypasses permission bits, so the read-only file would be writable and the case is run
    // only for other users.
    if (geteuid() != 0) {
        carpeta.escribir("ro.ini", "viejo");
        QFile::setPermissions(carpeta.ruta("ro.ini"), QFile::ReadOwner);
        const ResultadoOperacion r = writeFileAtomically(carpeta.ruta("ro.ini"), "nuevo");
        QCOMPARE(r.error, QStringLiteral("No tiene permiso para usar «%1».").arg(carpeta.ruta("ro.ini")));
    }
}

// The second column adds an old copy with different permissions, to show the new copy takes the
// source's mode and not the mode of the file it replaces.
void TstArchivos::copiaConservaLosPermisos_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("copiaAnterior");
    QTest::newRow("privada, copia nueva") << 0600 << false;
    QTest::newRow("privada sobre copia abierta") << 0600 << true;
    QTest::newRow("de grupo") << 0640 << false;
    QTest::newRow("de todos sobre copia privada") << 0644 << true;
}

void TstArchivos::copiaConservaLosPermisos() {
    QFETCH(int, modo);
    QFETCH(bool, copiaAnterior);
    CarpetaPrueba carpeta;
    carpeta.escribir("OrlAge.INI", kViejo);
    QVERIFY(::chmod(QFile::encodeName(carpeta.ruta("OrlAge.INI")).constData(), mode_t(modo)) == 0);
    if (copiaAnterior) {
        carpeta.escribir("Copia_Agenda.obk", "vieja");
        ::chmod(QFile::encodeName(carpeta.ruta("Copia_Agenda.obk")).constData(), modo == 0600 ? 0644 : 0600);
    }
    QVERIFY(copyFileAtomically(carpeta.ruta("OrlAge.INI"), carpeta.ruta("Copia_Agenda.obk")).ok);
    QCOMPARE(carpeta.leer("Copia_Agenda.obk"), kViejo);
    QCOMPARE(Modo(carpeta.ruta("Copia_Agenda.obk")), mode_t(modo));

    // Through a link to the private file, the copy takes the permissions of the file linked to.
    QVERIFY(QFile::link(carpeta.ruta("OrlAge.INI"), carpeta.ruta("enlace.INI")));
    QVERIFY(copyFileAtomically(carpeta.ruta("enlace.INI"), carpeta.ruta("copia2.obk")).ok);
    QCOMPARE(Modo(carpeta.ruta("copia2.obk")), mode_t(modo));
}

// Replacing the agenda with a save must keep its private mode instead of applying the process
// default.
void TstArchivos::sustitucionConservaLosPermisos() {
    CarpetaPrueba carpeta;
    carpeta.escribir("OrlAge.INI", kViejo);
    ::chmod(QFile::encodeName(carpeta.ruta("OrlAge.INI")).constData(), 0600);
    EstadoAgenda agenda = AgendaDe(2);
    QVERIFY(GuardarAgenda(agenda, carpeta.ruta("OrlAge.INI"), kBufferOrlenta).ok);
    QCOMPARE(Modo(carpeta.ruta("OrlAge.INI")), mode_t(0600));
}

// The product's agenda is a symbolic link into another folder. Reads and saves go through the link
// to the file it points at.
void TstArchivos::enlaceAArchivoNormal() {
    CarpetaPrueba producto;
    CarpetaPrueba sincronizada;
    sincronizada.escribir("agenda/OrlAge.INI", kViejo);
    const QString destino = sincronizada.ruta("agenda/OrlAge.INI");
    QVERIFY(QFile::link(destino, producto.ruta("OrlAge.INI")));

    // The rows read back are 2 for the one-contact file here and 4 after saving three contacts
    // below. Those are the counts these assertions expect.
    LecturaAgenda leida = LeerArchivoAgenda(producto.ruta("OrlAge.INI"), kBufferOrlenta);
    QVERIFY(leida.existe);
    QCOMPARE(leida.filas.size(), std::size_t(2));

    EstadoAgenda agenda = AgendaDe(3);
    agenda.predeterminado = QStringLiteral("Ninguno");
    QVERIFY(GuardarAgenda(agenda, producto.ruta("OrlAge.INI"), kBufferOrlenta).ok);
    // The link stays a link to the same place; the file it leads to holds the new agenda.
    QVERIFY(QFileInfo(producto.ruta("OrlAge.INI")).isSymLink());
    QCOMPARE(QFileInfo(producto.ruta("OrlAge.INI")).symLinkTarget(), destino);
    QCOMPARE(LeerArchivoAgenda(destino, kBufferOrlenta).filas.size(), std::size_t(4));
    // The temporary file was made beside the real file, and went.
    QCOMPARE(Sobrantes(sincronizada.ruta("agenda"), {QStringLiteral("OrlAge.INI")}), QStringList());
    QCOMPARE(Sobrantes(producto.carpeta(), {QStringLiteral("OrlAge.INI")}), QStringList());
}

// Each row names a kind of path to create and the phrase the rejection message uses for it. A link
// is judged by what it leads to.
void TstArchivos::archivosQueNoSonNormales_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("que");
    QTest::newRow("tubería") << "fifo"
                             << "una tubería (FIFO)";
    QTest::newRow("enlace a /dev/zero") << "zero"
                                        << "un dispositivo";
    QTest::newRow("enlace a una tubería") << "enlace-fifo"
                                          << "una tubería (FIFO)";
    QTest::newRow("enlace roto") << "roto"
                                 << "un enlace que no lleva a ningún archivo";
    QTest::newRow("carpeta") << "carpeta"
                             << "una carpeta";
}

void TstArchivos::archivosQueNoSonNormales() {
    QFETCH(QString, tipo);
    QFETCH(QString, que);
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("OrlAge.INI");
    const QByteArray nativa = QFile::encodeName(ruta);
    if (tipo == "fifo") QVERIFY(::mkfifo(nativa.constData(), 0600) == 0);
    if (tipo == "zero") QVERIFY(QFile::link("/dev/zero", ruta));
    if (tipo == "enlace-fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(carpeta.ruta("tubo")).constData(), 0600) == 0);
        QVERIFY(QFile::link(carpeta.ruta("tubo"), ruta));
    }
    if (tipo == "roto") QVERIFY(QFile::link(carpeta.ruta("no-existe"), ruta));
    // Only one of the preceding setup branches applies to any row.
    if (tipo == "carpeta") QVERIFY(QDir().mkpath(ruta));

    const QString mensaje =
        QStringLiteral("No se puede usar «%1»: es %2, no un archivo normal.").arg(ruta, que);
    QCOMPARE(ProblemaArchivoDatos(ruta), std::optional<QString>(mensaje));
    QVERIFY(!EsArchivoNormal(ruta));
    // Read without waiting for a writer or reading the device without end.
    const ArchivoLeido leido = LeerArchivoDatos(ruta);
    QCOMPARE(leido.estado, ArchivoLeido::Estado::Rechazado);
    QCOMPARE(leido.motivo, mensaje);
    const LecturaAgenda agenda = LeerArchivoAgenda(ruta, kBufferOrlenta);
    // Even a rejected file gives one row, the count these tests expect from an agenda with no
    // contacts.
    QCOMPARE(agenda.filas.size(), std::size_t(1));
    // Never written over, nor through.
    EstadoAgenda nueva = AgendaDe(1);
    const ResultadoOperacion r = GuardarAgenda(nueva, ruta, kBufferOrlenta);
    QCOMPARE(r.error, mensaje);
    QCOMPARE(writeFileAtomically(ruta, "x").error, mensaje);
    QCOMPARE(copyFileAtomically(ruta, carpeta.ruta("copia.obk")).error, mensaje);
    QVERIFY(!carpeta.existe("copia.obk"));
    // Writing through a broken link would create its target. The target's absence shows the write
    // was refused before any file was opened.
    QVERIFY(!carpeta.existe("no-existe"));
}

// The file is made just past the size cap. The size check, the raw read and ProfileFile::load must
// all reject it.
void TstArchivos::archivoDemasiadoGrande() {
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("OrlAge.INI");
    {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Datos]\r\nTotal=1\r\n");
        // Sparse: no disk space is used for the hole.
        QVERIFY(f.resize(kTamanhoMaximoDatos + 1));
    }
    const auto problema = ProblemaArchivoDatos(ruta);
    QVERIFY(problema);
    // The size is given in MB with one decimal and a decimal comma. Only the start of the message
    // is compared.
    QVERIFY2(problema->startsWith(
                 QStringLiteral("No se puede usar «%1»: ocupa 28,0 MB, más de lo que puede ocupar "
                                "una agenda")
                     .arg(ruta)),
             qPrintable(*problema));
    QCOMPARE(LeerArchivoDatos(ruta).estado, ArchivoLeido::Estado::Rechazado);
    QVERIFY(ProfileFile::load(ruta).readFailed());
    // The largest agenda the programs can write is well inside the cap.
    QVERIFY(kTamanhoMaximoDatos > qint64(kMaxContactos) * 4 * (kBufferOrlenta + 10));
}

void TstArchivos::temporalesHuerfanos() {
    CarpetaPrueba carpeta;
    // Leftovers take the form of a known product file name, a dot and exactly six letters or
    // digits. The ajenos fail on the base name, on the suffix length or on an extra extension.
    const QStringList restos = {"OrlAge.INI.aB3dE9", "Orlenta.INI.Zz0000", "TextoCumple.txt.q1w2e3",
                                "Copia_Agenda.obk.ABCDEF", "agenda_3_7_2026.obk.x1y2z3"};
    const QStringList ajenos = {"OrlAge.INI",         "OrlAge.INI.bak",        "OrlAge.INI.abc",
                                "Otro.INI.aB3dE9",    "OrlAge.INI.aB3dE9.txt", "notas.txt.q1w2e3",
                                "OrlAge.INI.reciente"};
    // Every name gets a modification time an hour old, so age alone does not protect any of them.
    const QDateTime hace1h = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& n : restos + ajenos) {
        carpeta.escribir(n, "x");
        QFile f(carpeta.ruta(n));
        f.open(QIODevice::ReadWrite);
        f.setFileTime(hace1h, QFileDevice::FileModificationTime);
    }
    // A save running now in another program of the product.
    carpeta.escribir("OrlAge.INI.a1b2c3", "en curso");
    // A link of that form points elsewhere: neither it nor its target is touched.
    CarpetaPrueba otra;
    otra.escribir("importante", "x");
    QVERIFY(QFile::link(otra.ruta("importante"), carpeta.ruta("OrlAge.INI.Lnk123")));

    // The count returned must equal the removed leftovers: the link, the recent file and the
    // ajenos are not counted.
    QCOMPARE(BorrarTemporalesHuerfanos(carpeta.carpeta()), int(restos.size()));
    for (const QString& n : restos)
        QVERIFY2(!carpeta.existe(n), qPrintable(n));
    for (const QString& n : ajenos)
        QVERIFY2(carpeta.existe(n), qPrintable(n));
    QVERIFY(carpeta.existe("OrlAge.INI.a1b2c3"));
    QVERIFY(QFileInfo(carpeta.ruta("OrlAge.INI.Lnk123")).isSymLink());
    QVERIFY(otra.existe("importante"));
}

// An agenda linked into a synchronised folder is saved there: a save killed at the rename leaves
// its temporary, a whole copy of the agenda, in that folder. It goes by the same rules, and only
// the temporaries of the linked file's own name do.
void TstArchivos::temporalesHuerfanosDeUnEnlace() {
    // BorrarTemporalesHuerfanos is given the product folder, but it must follow each link to the
    // real file and clean the folder that holds it.
    CarpetaPrueba producto;
    CarpetaPrueba sincronizada;
    sincronizada.escribir("Quendal/agenda.ini", kViejo);
    QVERIFY(QFile::link(sincronizada.ruta("Quendal/agenda.ini"), producto.ruta("OrlAge.INI")));
    // Through a chain of links, as far as the real file.
    sincronizada.escribir("Textos/cumple.txt", "Felicidades");
    QVERIFY(QFile::link(sincronizada.ruta("Textos/cumple.txt"), sincronizada.ruta("Quendal/enlace.txt")));
    QVERIFY(QFile::link(sincronizada.ruta("Quendal/enlace.txt"), producto.ruta("TextoCumple.txt")));

    // What a save killed before its rename leaves where the file system has no unnamed
    // temporary files (O_TMPFILE; many synchronised folders are FUSE mounts): QSaveFile's
    // "<name>.XXXXXX" beside the real file, a whole copy of the agenda.
    sincronizada.escribir("Quendal/agenda.ini.aB3dE9", kViejo);
    const QStringList restos = {"Quendal/agenda.ini.aB3dE9", "Textos/cumple.txt.Zz0000"};
    // The product's own file name in the linked folder is not a target there: only the linked
    // file's name counts. Other names fail the same rules as before.
    const QStringList ajenos = {"Quendal/agenda.ini", "Quendal/OrlAge.INI.q1w2e3", "Quendal/notas.txt.q1w2e3",
                                "Quendal/agenda.ini.bak", "Textos/cumple.txt", "Quendal/agenda.ini.reciente"};
    const QDateTime hace1h = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& n : restos + ajenos) {
        // Files already written above keep their contents; only the missing ones are created.
        if (!sincronizada.existe(n)) sincronizada.escribir(n, "x");
        QFile f(sincronizada.ruta(n));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(hace1h, QFileDevice::FileModificationTime));
    }
    // A save running now in another program, through the same link.
    sincronizada.escribir("Quendal/agenda.ini.a1b2c3", "en curso");

    QCOMPARE(BorrarTemporalesHuerfanos(producto.carpeta()), int(restos.size()));
    for (const QString& n : restos)
        QVERIFY2(!sincronizada.existe(n), qPrintable(n));
    for (const QString& n : ajenos)
        QVERIFY2(sincronizada.existe(n), qPrintable(n));
    QVERIFY(sincronizada.existe("Quendal/agenda.ini.a1b2c3"));
    // The link itself must be left in place after the cleanup.
    QVERIFY(QFileInfo(producto.ruta("OrlAge.INI")).isSymLink());
}

// Rows give the raw bytes of the file and the Total value expected from section Datos. The default
// "(ninguno)" shows the key was not found.
void TstArchivos::marcaDeOrdenDeBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("total");
    QTest::newRow("con marca") << QByteArray("\xEF\xBB\xBF[Datos]\r\nTotal=2\r\n") << "2";
    QTest::newRow("sin marca") << QByteArray("[Datos]\r\nTotal=2\r\n") << "2";
    // A key before any section header is not part of Datos, so the value inside the section wins.
    QTest::newRow("marca y clave suelta")
        << QByteArray("\xEF\xBB\xBFTotal=9\r\n[Datos]\r\nTotal=3\r\n") << "3";
    // Only a whole mark at the very start is skipped.
    QTest::newRow("marca partida") << QByteArray("\xEF\xBB[Datos]\r\nTotal=2\r\n") << "(ninguno)";
}

void TstArchivos::marcaDeOrdenDeBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, total);
    CarpetaPrueba carpeta;
    carpeta.escribir("OrlAge.INI", bytes);
    QCOMPARE(LeerPerfil("Datos", "Total", "(ninguno)", carpeta.ruta("OrlAge.INI"), kBufferOrlenta), total);
}

// The expected result lists each unrepresentable character once, in order of first appearance. An
// empty string means everything fits.
void TstArchivos::caracteresNoRepresentables_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("fuera");
    QTest::newRow("castellano") << QString::fromUtf8("Íñigo Muñoz ¿€? «ü»") << QString();
    QTest::newRow("vacío") << QString() << QString();
    QTest::newRow("cirílico, repetidos una vez") << QString::fromUtf8("раЖора") << QString::fromUtf8("раЖо");
    QTest::newRow("mezcla en orden") << QString::fromUtf8("Ana ия ña Ł") << QString::fromUtf8("ияŁ");
    // A character outside the Basic Multilingual Plane is reported whole, not as two halves, and
    // only once.
    QTest::newRow("fuera del plano básico") << QString::fromUtf8("Ana 😀 y 😀") << QString::fromUtf8("😀");
    QTest::newRow("signo de interrogación cabe") << QStringLiteral("¿Ana?") << QString();
    // Code points the page leaves undefined still count as fitting and must survive the round trip
    // below.
    QTest::newRow("indefinidos de la página") << QString(QChar(0x81)) + QChar(0x9D) << QString();
}

void TstArchivos::caracteresNoRepresentables() {
    QFETCH(QString, texto);
    QFETCH(QString, fuera);
    QCOMPARE(CaracteresNoRepresentables(texto), fuera);
    // What fits is exactly what survives a trip through the code page.
    if (fuera.isEmpty()) QCOMPARE(Cp1252::decodificar(Cp1252::codificar(texto)), texto);
}

void TstArchivos::mensajeNombraLosCaracteres() {
    // Several characters take the plural form, each quoted on its own, with two carriage returns
    // before the request to rewrite.
    QCOMPARE(MensajeNoRepresentables(QStringLiteral("El nombre"), QString::fromUtf8("раЖора")),
             QString::fromUtf8("El nombre contiene caracteres que los archivos de Quendal no pueden guardar: "
                               "«р» «а» «Ж» «о».\r\rEscríbalo sin esos caracteres."));
    // A single unrepresentable character switches the whole message to the singular.
    QCOMPARE(
        MensajeNoRepresentables(QStringLiteral("El correo"), QString::fromUtf8("añ😀@x.es")),
        QString::fromUtf8("El correo contiene un carácter que los archivos de Quendal no pueden guardar: "
                          "«😀».\r\rEscríbalo sin ese carácter."));
    // When every character fits, the message is empty.
    QVERIFY(MensajeNoRepresentables(QStringLiteral("El nombre"), QStringLiteral("Ana")).isEmpty());
}

QTEST_GUILESS_MAIN(TstArchivos)
#include "tst_archivos.moc"
