// Several programs writing one agenda: the lock every writer holds, the check that the file is
// still the one read, the merge into a newer file, and the permissions a private agenda keeps.
#include "CarpetaPrueba.h"
#include "core/AgendaCompartida.h"
#include "core/ArchivosDatos.h"
#include "core/Perfil.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "Ana 05/03/1980 ana@x; Luis 01/02/1990": rows of name, birth date and, when given, e-mail.
std::vector<Contacto> Tabla(const QString& texto) {
    std::vector<Contacto> filas(1);
    for (const QString& fila : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList partes = fila.trimmed().split(QLatin1Char(' '));
        // The name may hold blanks: the date is the first part with a "/".
        qsizetype f = 0;
        while (f < partes.size() && !partes[f].contains(QLatin1Char('/'))) ++f;
        Contacto c{partes.mid(0, f).join(QLatin1Char(' ')), partes.value(f), kSinOnomastica,
                   partes.size() > f + 1 ? partes[f + 1] : kNinguno};
        filas.push_back(c);
    }
    return filas;
}

QString Texto(const std::vector<Contacto>& filas) {
    QStringList partes;
    for (std::size_t i = 1; i < filas.size(); ++i) {
        QString p = filas[i].nombre + QLatin1Char(' ') + filas[i].fechaNac;
        if (filas[i].email != kNinguno) p += QLatin1Char(' ') + filas[i].email;
        partes << p;
    }
    return partes.join(QStringLiteral("; "));
}

void Escribir(const QString& ruta, const QString& tabla, const QString& predeterminado = kNinguno) {
    EstadoAgenda a;
    a.filas = Tabla(tabla);
    a.predeterminado = predeterminado;
    QVERIFY(ReescribirAgenda(a, ruta, kBufferOrlenta).ok);
}

QString EnArchivo(const QString& ruta) { return Texto(LeerArchivoAgenda(ruta, kBufferOrlenta).filas); }

mode_t Modo(const QString& ruta) {
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    return st.st_mode & 0777;
}

void Permisos(const QString& ruta, mode_t modo) { QVERIFY(::chmod(QFile::encodeName(ruta).constData(), modo) == 0); }

// Sets the modification time of `ruta` back to `antes`, to the nanosecond.
void DevolverFecha(const QString& ruta, const struct stat& antes) {
    const timespec tiempos[2] = {antes.st_atim, antes.st_mtim};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(ruta).constData(), tiempos, 0) == 0);
}

} // namespace

class TstAgendaCompartida : public QObject {
    Q_OBJECT
  private slots:
    void unirCambios_data();
    void unirCambios();
    void guardarSobreOtroEscritor_data();
    void guardarSobreOtroEscritor();
    void guardarSinVersionLeidaEscribeLaTabla();
    void cerrojoExcluyeYMuereConSuDuenho();
    void restaurarConservaLosPermisosDeLaAgenda_data();
    void restaurarConservaLosPermisosDeLaAgenda();
    void escrituraNoAbreMasQueElTecho_data();
    void escrituraNoAbreMasQueElTecho();
};

// Three versions of one table: as read, as this program changed it, and as another program
// wrote it meanwhile.
void TstAgendaCompartida::unirCambios_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("mias");
    QTest::addColumn<QString>("suyas");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("importación mientras se edita")
        << "Ana 05/03/1980; Zoe 01/01/1990"
        << "Ana 05/03/1980 ana@x.es; Bea 02/02/1992; Zoe 01/01/1990"
        << "Ana 05/03/1980; Luis 03/03/1970; Marta 04/04/1975; Zoe 01/01/1990"
        << "Ana 05/03/1980 ana@x.es; Bea 02/02/1992; Luis 03/03/1970; Marta 04/04/1975; Zoe 01/01/1990";
    QTest::newRow("el mismo nombre añadido por los dos queda una vez, el propio")
        << "Ana 05/03/1980" << "Ana 05/03/1980; Luis 01/01/1990" << "Ana 05/03/1980; LUIS 07/07/1985"
        << "Ana 05/03/1980; Luis 01/01/1990";
    QTest::newRow("borrado propio") << "Ana 05/03/1980; Luis 01/01/1990; Zoe 01/01/1990"
                                    << "Ana 05/03/1980; Zoe 01/01/1990"
                                    << "Ana 05/03/1980; Luis 01/01/1990; Marta 04/04/1975; Zoe 01/01/1990"
                                    << "Ana 05/03/1980; Marta 04/04/1975; Zoe 01/01/1990";
    QTest::newRow("cambio de nombre") << "Ana 05/03/1980; Zoe 01/01/1990" << "Ana María 05/03/1980; Zoe 01/01/1990"
                                      << "Ana 05/03/1980; Luis 01/01/1990; Zoe 01/01/1990"
                                      << "Ana María 05/03/1980; Luis 01/01/1990; Zoe 01/01/1990";
    QTest::newRow("borrado de una fila que el otro cambió")
        << "Ana 05/03/1980; Zoe 01/01/1990" << "Zoe 01/01/1990" << "Ana 05/03/1981; Zoe 01/01/1990"
        << "Zoe 01/01/1990";
    QTest::newRow("lo que el otro borró sigue borrado")
        << "Ana 05/03/1980; Luis 01/01/1990; Zoe 01/01/1990" << "Ana 05/03/1980; Luis 01/01/1990; Zoe 01/01/1990"
        << "Ana 05/03/1980; Zoe 01/01/1990"
        << "Ana 05/03/1980; Zoe 01/01/1990";
    QTest::newRow("nombre repetido a mano, uno borrado")
        << "Ana 05/03/1980; Ana 05/03/1980" << "Ana 05/03/1980" << "Ana 05/03/1980; Ana 05/03/1980; Luis 01/01/1990"
        << "Ana 05/03/1980; Luis 01/01/1990";
}

void TstAgendaCompartida::unirCambios() {
    QFETCH(QString, base);
    QFETCH(QString, mias);
    QFETCH(QString, suyas);
    QFETCH(QString, esperado);
    QCOMPARE(Texto(UnirCambios(Tabla(base), Tabla(mias), Tabla(suyas))), esperado);
}

// Orlenta read the agenda, another program replaced it, and Orlenta saves a change: the change
// goes into the newer file, whose rows stay. The file is told from the one read by its size, its
// time or, when both are the same, its content.
void TstAgendaCompartida::guardarSobreOtroEscritor_data() {
    QTest::addColumn<QString>("otro");
    QTest::addColumn<bool>("mismaFecha");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("predeterminado");
    QTest::newRow("nadie más escribió") << "" << false << "Ana 05/03/1980 ana@x.es; Zoe 01/01/1990" << "Zoe";
    QTest::newRow("una importación añadió filas")
        << "Ana 05/03/1980; Luis 03/03/1970; Marta 04/04/1975; Zoe 01/01/1990" << false
        << "Ana 05/03/1980 ana@x.es; Luis 03/03/1970; Marta 04/04/1975; Zoe 01/01/1990" << "Zoe";
    // Same length, same time to the nanosecond: only the content tells.
    QTest::newRow("otro contenido del mismo tamaño y fecha")
        << "Ana 05/03/1980; Zoa 01/01/1990" << true << "Ana 05/03/1980 ana@x.es; Zoa 01/01/1990"
        << "Zoe";
}

void TstAgendaCompartida::guardarSobreOtroEscritor() {
    QFETCH(QString, otro);
    QFETCH(bool, mismaFecha);
    QFETCH(QString, esperado);
    QFETCH(QString, predeterminado);
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("OrlAge.INI");
    Escribir(ruta, "Ana 05/03/1980; Zoe 01/01/1990");
    EstadoAgenda estado;
    QVERIFY(CargarAgendaCompartida(estado, ruta, kBufferOrlenta));
    QCOMPARE(Texto(estado.filas), QStringLiteral("Ana 05/03/1980; Zoe 01/01/1990"));

    if (!otro.isEmpty()) {
        struct stat antes {};
        ::stat(QFile::encodeName(ruta).constData(), &antes);
        Escribir(ruta, otro);
        if (mismaFecha) {
            DevolverFecha(ruta, antes);
            QCOMPARE(QFileInfo(ruta).size(), qint64(antes.st_size));
        }
    }
    // The editor's change: Ana's address, and Zoe as the default person.
    estado.fila(1).email = QStringLiteral("ana@x.es");
    estado.predeterminado = QStringLiteral("Zoe");
    const GuardadoAgenda guardado = GuardarAgendaCompartida(estado, ruta, kBufferOrlenta, FormaGuardado::Actualizar);
    QVERIFY2(guardado.escritura.ok, qPrintable(guardado.escritura.error));
    QCOMPARE(guardado.unida, !otro.isEmpty());
    QCOMPARE(EnArchivo(ruta), esperado);
    QCOMPARE(LeerArchivoAgenda(ruta, kBufferOrlenta).predeterminado, predeterminado);
    // The table shown is the one written, and is now the version read: a save with nothing new
    // merges nothing and changes nothing.
    QCOMPARE(Texto(estado.filas), esperado);
    const QByteArray escrito = carpeta.leer("OrlAge.INI");
    const GuardadoAgenda otraVez = GuardarAgendaCompartida(estado, ruta, kBufferOrlenta, FormaGuardado::Actualizar);
    QVERIFY(otraVez.escritura.ok);
    QVERIFY(!otraVez.unida);
    QCOMPARE(carpeta.leer("OrlAge.INI"), escrito);
}

// A table that was never read from the file (an agenda built in memory) is written as it is.
void TstAgendaCompartida::guardarSinVersionLeidaEscribeLaTabla() {
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("OrlAge.INI");
    Escribir(ruta, "Luis 01/01/1990");
    EstadoAgenda estado;
    estado.filas = Tabla("Ana 05/03/1980");
    const GuardadoAgenda guardado = GuardarAgendaCompartida(estado, ruta, kBufferOrlenta, FormaGuardado::Reescribir);
    QVERIFY(guardado.escritura.ok);
    QVERIFY(!guardado.unida);
    QCOMPARE(EnArchivo(ruta), QStringLiteral("Ana 05/03/1980"));
}

// The agenda's lock is the system's flock: a holder in another process (the flock tool here)
// keeps every writer out, and its death, however sudden, frees the lock.
void TstAgendaCompartida::cerrojoExcluyeYMuereConSuDuenho() {
    CarpetaPrueba carpeta;
    const QString agenda = carpeta.ruta("OrlAge.INI");
    const QString cerrojo = RutaCerrojoAgenda(agenda);
    QCOMPARE(QFileInfo(cerrojo).absolutePath(), QFileInfo(agenda).absolutePath());
    {
        FileLock primero(cerrojo, 0);
        QVERIFY(primero.held());
        FileLock segundo(cerrojo, 0);
        QCOMPARE(segundo.state(), FileLock::State::Busy);
        QVERIFY(FileLock::busy(cerrojo));
        QVERIFY(!CerrojoAgenda(agenda, 0).tomado());
        QVERIFY(CerrojoAgenda(agenda, 0).motivo().contains(QStringLiteral("está en uso por otro programa de Quendal")));
    }
    QVERIFY(!FileLock::busy(cerrojo));

    QProcess duenho;
    // Its own process group, so that the tool and the command it runs die together.
    duenho.setChildProcessModifier([] { ::setpgid(0, 0); });
    // -o: the command does not inherit the lock; only the tool holds it.
    duenho.start(QStringLiteral("flock"),
                 {QStringLiteral("-o"), cerrojo, QStringLiteral("-c"), QStringLiteral("echo tomado; exec sleep 60")});
    QVERIFY(duenho.waitForStarted());
    QVERIFY(duenho.waitForReadyRead(10000));
    QCOMPARE(duenho.readAll(), QByteArray("tomado\n"));
    QVERIFY(FileLock::busy(cerrojo));
    Escribir(agenda, "Ana 05/03/1980");
    EstadoAgenda estado;
    estado.filas = Tabla("Luis 01/01/1990");
    const GuardadoAgenda bloqueado = GuardarAgendaCompartida(estado, agenda, kBufferOrlenta, FormaGuardado::Actualizar, 100);
    QVERIFY(!bloqueado.escritura.ok);
    QCOMPARE(EnArchivo(agenda), QStringLiteral("Ana 05/03/1980"));

    ::kill(-pid_t(duenho.processId()), SIGKILL);
    QVERIFY(duenho.waitForFinished(10000));
    FileLock despues(cerrojo, 0);
    QVERIFY(despues.held());
}

// Restoring a backup puts its content in the agenda, never its permissions: a private agenda
// stays private, and so does every later save.
void TstAgendaCompartida::restaurarConservaLosPermisosDeLaAgenda_data() {
    QTest::addColumn<int>("agenda");
    QTest::addColumn<int>("copia");
    QTest::addColumn<bool>("enlazada");
    QTest::addColumn<int>("esperado");
    QTest::newRow("copia abierta sobre agenda privada") << 0600 << 0644 << false << 0600;
    QTest::newRow("copia abierta sobre agenda enlazada privada") << 0600 << 0644 << true << 0600;
    QTest::newRow("copia privada sobre agenda de grupo") << 0640 << 0600 << false << 0640;
    QTest::newRow("copia privada sin agenda") << -1 << 0600 << false << 0600;
}

void TstAgendaCompartida::restaurarConservaLosPermisosDeLaAgenda() {
    QFETCH(int, agenda);
    QFETCH(int, copia);
    QFETCH(bool, enlazada);
    QFETCH(int, esperado);
    CarpetaPrueba carpeta;
    CarpetaPrueba sincronizada;
    const QString ruta = carpeta.ruta("OrlAge.INI");
    const QString real = enlazada ? sincronizada.ruta("agenda.ini") : ruta;
    if (agenda >= 0) {
        Escribir(real, "Ana 05/03/1980");
        Permisos(real, mode_t(agenda));
        if (enlazada) QVERIFY(QFile::link(real, ruta));
    }
    const QString respaldo = carpeta.ruta("micopia.obk");
    Escribir(respaldo, "Luis 01/01/1990; Zoe 02/02/1992");
    Permisos(respaldo, mode_t(copia));

    const ResultadoOperacion r = RestaurarAgenda(respaldo, ruta);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(EnArchivo(ruta), QStringLiteral("Luis 01/01/1990; Zoe 02/02/1992"));
    QCOMPARE(Modo(real), mode_t(esperado));
    QCOMPARE(QFileInfo(ruta).isSymLink(), enlazada);

    EstadoAgenda estado;
    QVERIFY(CargarAgendaCompartida(estado, ruta, kBufferOrlenta));
    estado.filas.push_back({QStringLiteral("Marta"), QStringLiteral("04/04/1975"), kSinOnomastica, kNinguno});
    QVERIFY(GuardarAgendaCompartida(estado, ruta, kBufferOrlenta, FormaGuardado::Actualizar).escritura.ok);
    QCOMPARE(Modo(real), mode_t(esperado));
}

// A file that holds another file's data gets no permission that file lacks, whatever it
// replaces and whatever the usual permissions of a new file are.
void TstAgendaCompartida::escrituraNoAbreMasQueElTecho_data() {
    QTest::addColumn<int>("anterior"); // -1: a new file
    QTest::addColumn<int>("techo");
    QTest::addColumn<int>("esperado");
    QTest::newRow("nuevo, de una agenda privada") << -1 << 0600 << 0600;
    QTest::newRow("sobre uno abierto, de una agenda privada") << 0644 << 0600 << 0600;
    QTest::newRow("sobre uno privado, de una agenda abierta") << 0600 << 0644 << 0600;
    QTest::newRow("nuevo, de una agenda de grupo") << -1 << 0640 << 0640;
}

void TstAgendaCompartida::escrituraNoAbreMasQueElTecho() {
    QFETCH(int, anterior);
    QFETCH(int, techo);
    QFETCH(int, esperado);
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("exportada.vcf");
    if (anterior >= 0) {
        carpeta.escribir("exportada.vcf", "antes");
        Permisos(ruta, mode_t(anterior));
    }
    const mode_t mascara = ::umask(022);
    const ResultadoOperacion r = writeFileAtomically(ruta, "BEGIN:VCARD", std::nullopt,
                                              QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) |
                                                  ((techo & 0040) ? QFileDevice::ReadGroup : QFileDevice::Permissions()) |
                                                  ((techo & 0004) ? QFileDevice::ReadOther : QFileDevice::Permissions()));
    ::umask(mascara);
    QVERIFY(r.ok);
    QCOMPARE(carpeta.leer("exportada.vcf"), QByteArray("BEGIN:VCARD"));
    QCOMPARE(Modo(ruta), mode_t(esperado));
}

QTEST_GUILESS_MAIN(TstAgendaCompartida)
#include "tst_agenda_compartida.moc"
