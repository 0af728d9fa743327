// The vCard export uploaded to a real CardDAV server (Radicale, started here on 127.0.0.1 with its
// own storage folder): each card on its own, and again after a change, as a synchronising address
// book does. The server refuses a card without a UID and keys every card by it, so this is where
// a missing or unstable UID shows.
#include "CarpetaPrueba.h"
#include "core/Agenda.h"
#include "core/Perfil.h"
#include "interchange/Exportacion.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

struct Respuesta {
    int estado = 0; // HTTP status; 0 when no answer came in time
    QByteArray cuerpo;
};

// One request, waited for in an event loop that a timer ends: a server that hangs fails the
// check instead of the run.
Respuesta Pedir(QNetworkAccessManager& red, const QByteArray& verbo, const QUrl& url,
                const QByteArray& cuerpo = {}, const QList<QPair<QByteArray, QByteArray>>& cabeceras = {},
                int milisegundos = 10000) {
    QNetworkRequest peticion(url);
    // Radicale's "none" authentication takes any user; the user owns its own collections.
    peticion.setRawHeader("Authorization", "Basic " + QByteArray("quendal:x").toBase64());
    for (const auto& [nombre, valor] : cabeceras)
        peticion.setRawHeader(nombre, valor);
    peticion.setTransferTimeout(milisegundos);
    std::unique_ptr<QNetworkReply> respuesta(red.sendCustomRequest(peticion, verbo, cuerpo));
    QEventLoop bucle;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    QObject::connect(respuesta.get(), &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    limite.start(milisegundos);
    if (!respuesta->isFinished()) bucle.exec();
    Respuesta r;
    if (!respuesta->isFinished()) {
        respuesta->abort();
        return r;
    }
    r.estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.cuerpo = respuesta->readAll();
    return r;
}

// A Radicale of the test's own, stopped when the object goes (also when a check fails).
class Radicale {
public:
    Radicale() {
        const QString programa = QStandardPaths::findExecutable(QStringLiteral("radicale"));
        if (programa.isEmpty() || !carpeta_.isValid()) {
            error_ = QStringLiteral("radicale not found (scripts/install-deps.sh installs it)");
            return;
        }
        // A free port: the system hands one out, and it is given back for the server to take.
        {
            QTcpServer sonda;
            if (!sonda.listen(QHostAddress::LocalHost, 0)) {
                error_ = QStringLiteral("no free port");
                return;
            }
            puerto_ = sonda.serverPort();
        }
        const QString config = carpeta_.filePath(QStringLiteral("config"));
        QFile archivo(config);
        archivo.open(QIODevice::WriteOnly);
        archivo.write(QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n"
                                     "[auth]\ntype = none\n"
                                     "[storage]\nfilesystem_folder = %2\n"
                                     "[logging]\nlevel = info\n")
                          .arg(puerto_)
                          .arg(carpeta_.filePath(QStringLiteral("colecciones")))
                          .toUtf8());
        archivo.close();
        proceso_.setProcessChannelMode(QProcess::MergedChannels);
        proceso_.start(programa, {QStringLiteral("--config"), config});
        if (!proceso_.waitForStarted(10000)) {
            error_ = QStringLiteral("radicale did not start: ") + proceso_.errorString();
            return;
        }
        // Ready when it says so in its log, for at most 20 s; then it must answer.
        QEventLoop bucle;
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
        QObject::connect(&proceso_, &QProcess::finished, &bucle, &QEventLoop::quit);
        QObject::connect(&proceso_, &QProcess::readyReadStandardOutput, &bucle, [this, &bucle] {
            registro_ += proceso_.readAllStandardOutput();
            if (registro_.contains("Radicale server ready")) bucle.quit();
        });
        limite.start(20000);
        bucle.exec();
        if (registro_.contains("Radicale server ready") &&
            Pedir(red_, "OPTIONS", url(QStringLiteral("/")), {}, {}, 5000).estado != 0) {
            listo_ = true;
            return;
        }
        error_ = QStringLiteral("radicale did not answer: ") + QString::fromUtf8(registro_);
    }
    ~Radicale() {
        if (proceso_.state() == QProcess::NotRunning) return;
        proceso_.terminate();
        if (!proceso_.waitForFinished(5000)) {
            proceso_.kill();
            proceso_.waitForFinished(5000);
        }
    }
    Radicale(const Radicale&) = delete;
    Radicale& operator=(const Radicale&) = delete;

    bool listo() const { return listo_; }
    QString error() const { return error_; }
    QUrl url(const QString& ruta) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(puerto_).arg(ruta));
    }
    Respuesta pedir(const QByteArray& verbo, const QString& ruta, const QByteArray& cuerpo = {},
                    const QList<QPair<QByteArray, QByteArray>>& cabeceras = {}) {
        return Pedir(red_, verbo, url(ruta), cuerpo, cabeceras);
    }

    // An address book (extended MKCOL, RFC 5689) at `ruta`, ending in "/".
    int crearLibreta(const QString& ruta) {
        return pedir("MKCOL", ruta,
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                     "<D:mkcol xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\"><D:set><D:prop>"
                     "<D:resourcetype><D:collection/><C:addressbook/></D:resourcetype>"
                     "<D:displayname>Quendal</D:displayname>"
                     "</D:prop></D:set></D:mkcol>",
                     {{"Content-Type", "application/xml; charset=utf-8"}})
            .estado;
    }
    int subir(const QString& ruta, const QByteArray& tarjeta) {
        return pedir("PUT", ruta, tarjeta, {{"Content-Type", "text/vcard; charset=utf-8"}}).estado;
    }
    // The cards the address book holds (PROPFIND, depth 1): their paths.
    QStringList tarjetas(const QString& libreta) {
        const Respuesta r = pedir("PROPFIND", libreta,
                                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                  "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:getetag/></D:prop></D:propfind>",
                                  {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}});
        QStringList rutas;
        if (r.estado != 207) return {QStringLiteral("PROPFIND %1").arg(r.estado)};
        static const QRegularExpression href(QStringLiteral("<(?:\\w+:)?href>([^<]*)</(?:\\w+:)?href>"));
        for (auto it = href.globalMatch(QString::fromUtf8(r.cuerpo)); it.hasNext();) {
            const QString ruta = QUrl::fromPercentEncoding(it.next().captured(1).toUtf8());
            if (ruta != libreta) rutas << ruta;
        }
        rutas.sort();
        return rutas;
    }

private:
    QTemporaryDir carpeta_;
    QProcess proceso_;
    QNetworkAccessManager red_;
    quint16 puerto_ = 0;
    bool listo_ = false;
    QString error_;
    QByteArray registro_;
};

struct Tarjeta {
    QString uid;
    QByteArray texto;
};

// The cards of a vCard file, each on its own, with its UID (empty when it has none).
QList<Tarjeta> Tarjetas(const QByteArray& vcf) {
    QList<Tarjeta> tarjetas;
    qsizetype inicio = vcf.indexOf("BEGIN:VCARD");
    while (inicio >= 0) {
        const qsizetype fin = vcf.indexOf("END:VCARD\r\n", inicio);
        if (fin < 0) break;
        Tarjeta t;
        t.texto = vcf.mid(inicio, fin + 11 - inicio);
        for (const QByteArray& linea : t.texto.split('\n'))
            if (linea.startsWith("UID:")) t.uid = QString::fromUtf8(linea.mid(4).trimmed());
        tarjetas << t;
        inicio = vcf.indexOf("BEGIN:VCARD", fin);
    }
    return tarjetas;
}

std::vector<Contacto> AgendaPequena() {
    return {
        {},
        {QStringLiteral("Pérez, Ana"), QStringLiteral("29/02/1988"), QStringLiteral("26 - Julio"),
         QStringLiteral("ana@example.es")},
        {QStringLiteral("Begoña Ibáñez Núñez"), QStringLiteral("31/12/1999"), kSinOnomastica, kNinguno},
        {QStringLiteral("José María Fernández de la Peña"), QStringLiteral("15/05/1985"),
         QStringLiteral("19 - Marzo"), QStringLiteral("jm@example.com")},
        {QStringLiteral("Zoë Œuvre €"), QStringLiteral("01/01/1950"), kSinOnomastica, QStringLiteral("zoe@example.org")},
    };
}

const QString kLibreta = QStringLiteral("/quendal/agenda/");

// Each card to "<uid>.vcf" of the address book; the statuses that were not "stored".
QStringList SubirCadaUna(Radicale& servidor, const QByteArray& vcf) {
    QStringList fallos;
    for (const Tarjeta& t : Tarjetas(vcf)) {
        const QString nombre = t.uid.isEmpty() ? QStringLiteral("sin-uid-%1").arg(fallos.size()) : t.uid;
        const int estado = servidor.subir(kLibreta + QString::fromLatin1(QUrl::toPercentEncoding(nombre)) +
                                              QStringLiteral(".vcf"),
                                          t.texto);
        if (estado != 201 && estado != 204) fallos << QStringLiteral("%1: %2").arg(nombre).arg(estado);
    }
    return fallos;
}

} // namespace

class TstCarddavExportacion : public QObject {
    Q_OBJECT
  private slots:
    void subirYActualizar();
    void tarjetaSinUidRechazada();
    void exportarDesdeConsola();
};

void TstCarddavExportacion::subirYActualizar() {
    Radicale servidor;
    QVERIFY2(servidor.listo(), qPrintable(servidor.error()));
    QCOMPARE(servidor.crearLibreta(kLibreta), 201);

    std::vector<Contacto> agenda = AgendaPequena();
    const QByteArray vcf = ExportarVCard(agenda);
    const QList<Tarjeta> primeras = Tarjetas(vcf);
    QCOMPARE(primeras.size(), 4);
    QStringList fallos = SubirCadaUna(servidor, vcf);
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1String(", "))));
    QStringList rutas;
    for (const Tarjeta& t : primeras)
        rutas << kLibreta + t.uid + QStringLiteral(".vcf");
    rutas.sort();
    QCOMPARE(servidor.tarjetas(kLibreta), rutas);

    // What the server gives back is the card as exported: name, split N, leap-day birthday.
    const Respuesta ana = servidor.pedir("GET", kLibreta + primeras[0].uid + QStringLiteral(".vcf"));
    QCOMPARE(ana.estado, 200);
    QVERIFY2(ana.cuerpo.contains("FN:Pérez\\, Ana\r\n"), ana.cuerpo.constData());
    QVERIFY2(ana.cuerpo.contains("N:Pérez;Ana;;;\r\n"), ana.cuerpo.constData());
    QVERIFY2(ana.cuerpo.contains("BDAY:1988-02-29\r\n"), ana.cuerpo.constData());

    // A corrected birth date and a new e-mail, exported and uploaded again: the same four cards,
    // updated in place.
    agenda[1].fechaNac = QStringLiteral("28/02/1988");
    agenda[3].email = QStringLiteral("josemaria@example.com");
    const QByteArray otra = ExportarVCard(agenda);
    fallos = SubirCadaUna(servidor, otra);
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1String(", "))));
    QCOMPARE(servidor.tarjetas(kLibreta), rutas);
    const Respuesta anaNueva = servidor.pedir("GET", kLibreta + primeras[0].uid + QStringLiteral(".vcf"));
    QVERIFY2(anaNueva.cuerpo.contains("BDAY:1988-02-28\r\n"), anaNueva.cuerpo.constData());
    const Respuesta jose = servidor.pedir("GET", kLibreta + primeras[2].uid + QStringLiteral(".vcf"));
    QVERIFY2(jose.cuerpo.contains("EMAIL;TYPE=INTERNET:josemaria@example.com\r\n"), jose.cuerpo.constData());
    QVERIFY(!jose.cuerpo.contains("jm@example.com"));
}

// The server's side of the check above: the same card without its UID line is refused, so
// the uploads pass because of the UID, not because the server takes anything.
void TstCarddavExportacion::tarjetaSinUidRechazada() {
    Radicale servidor;
    QVERIFY2(servidor.listo(), qPrintable(servidor.error()));
    QCOMPARE(servidor.crearLibreta(kLibreta), 201);
    const QList<Tarjeta> tarjetas = Tarjetas(ExportarVCard(AgendaPequena()));
    QVERIFY(!tarjetas.isEmpty());
    QByteArray sinUid = tarjetas[0].texto;
    sinUid.replace("UID:" + tarjetas[0].uid.toUtf8() + "\r\n", "");
    QVERIFY(!sinUid.contains("UID:"));
    QCOMPARE(servidor.subir(kLibreta + QStringLiteral("ana.vcf"), sinUid), 400);
    QCOMPARE(servidor.subir(kLibreta + QStringLiteral("ana.vcf"), tarjetas[0].texto), 201);
}

// `Orlenta --exportar FILE.vcf` from a terminal: one UID a card, the same on the next export
// after a change of e-mail, and every card taken by the server.
void TstCarddavExportacion::exportarDesdeConsola() {
    CarpetaPrueba carpeta;
    const QString programa = carpeta.ruta(QStringLiteral("Orlenta"));
    QVERIFY(QFile::copy(QDir(qEnvironmentVariable("QUENDAL_PRODUCT_DIR")).filePath(QStringLiteral("Orlenta")),
                        programa));
    QVERIFY(QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EstadoAgenda estado;
    estado.filas = AgendaPequena();
    QVERIFY(GuardarAgenda(estado, carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta).ok);

    const auto exportar = [&](const QString& archivo) {
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            entorno.remove(QString::fromLatin1(variable));
        proceso.setProcessEnvironment(entorno);
        proceso.setWorkingDirectory(carpeta.carpeta());
        proceso.start(programa, {QStringLiteral("--exportar"), archivo});
        if (!proceso.waitForFinished(30000)) proceso.kill();
        proceso.waitForFinished(5000);
        return proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    };
    QCOMPARE(exportar(QStringLiteral("uno.vcf")), 0);
    estado.filas[2].email = QStringLiteral("bego@example.es");
    QVERIFY(GuardarAgenda(estado, carpeta.ruta(QStringLiteral("OrlAge.INI")), kBufferOrlenta).ok);
    QCOMPARE(exportar(QStringLiteral("dos.vcf")), 0);

    const QByteArray uno = carpeta.leer(QStringLiteral("uno.vcf"));
    const QByteArray dos = carpeta.leer(QStringLiteral("dos.vcf"));
    QVERIFY(dos.contains("EMAIL;TYPE=INTERNET:bego@example.es\r\n"));
    QStringList uids;
    for (const Tarjeta& t : Tarjetas(uno)) {
        QCOMPARE(t.texto.count("\r\nUID:"), 1);
        uids << t.uid;
    }
    QCOMPARE(uids.size(), 4);
    QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), 4);
    QStringList otros;
    for (const Tarjeta& t : Tarjetas(dos))
        otros << t.uid;
    QCOMPARE(otros, uids);

    Radicale servidor;
    QVERIFY2(servidor.listo(), qPrintable(servidor.error()));
    QCOMPARE(servidor.crearLibreta(kLibreta), 201);
    for (const QByteArray* vcf : {&uno, &dos}) {
        const QStringList fallos = SubirCadaUna(servidor, *vcf);
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1String(", "))));
        QCOMPARE(servidor.tarjetas(kLibreta).size(), 4);
    }
}

QTEST_GUILESS_MAIN(TstCarddavExportacion)
#include "tst_carddav_exportacion.moc"
