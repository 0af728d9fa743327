// The hand-over to Plenmar through the real desktop services, with a stand-in program: the
// running copy is ended, a process of another name is left alone, and the copy started
// afterwards finds the new date in its profile file.
#include "CarpetaPrueba.h"
#include "core/EstadoOrlenta.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "platform/ServiciosReales.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelCalculo.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QtTest>

namespace {

// The real services, with the message boxes written down instead of shown and every start
// written down before it is made.
class ServiciosAnotados : public ServiciosReales {
  public:
    QStringList mensajes;
    QStringList arranques;
    RespuestaMensaje Mensaje(const PeticionMensaje& peticion) override {
        mensajes << peticion.titulo + QLatin1Char('|') + peticion.texto;
        return RespuestaMensaje::Aceptar;
    }
    bool AbrirShell(const QString& destino, const QString& carpetaTrabajo) override {
        arranques << destino;
        return ServiciosReales::AbrirShell(destino, carpetaTrabajo);
    }
};

} // namespace

class TstPlenmarReal : public QObject {
    Q_OBJECT

    // The calculator with 14/04/2027 chosen, the link clicked, on the real services given.
    static void entregar(const CarpetaPrueba& carpeta, const QString& programa, ServiciosReales& servicios) {
        EstadoOrlenta estado;
        estado.rutas = FijarRutas(carpeta.carpeta(), true);
        estado.hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
        estado.sonido = false;
        EscribirOpcion(Opcion::Plenmar, programa, estado.rutas.opciones);
        FrmUtil ventana(estado, servicios, Herramienta::Calcular);
        ventana.Form_Activate();
        PanelCalculo* p = ventana.PicCalculo;
        p->CmbAnno->setCurrentIndex(1);
        p->CmbAnno_Click();
        p->CmbMes->setCurrentIndex(3);
        p->CmbMes_Click();
        p->OptDia[13]->setChecked(true);
        p->OptDia_Click(13);
        p->LblRdo_Click(4);
    }

    static QString colocar(const CarpetaPrueba& carpeta, const QString& nombre) {
        const QString destino = carpeta.ruta(QStringLiteral("Plenmar/") + nombre);
        QDir().mkpath(carpeta.ruta(QStringLiteral("Plenmar")));
        if (!QFile::copy(QStringLiteral(PLEN_DE_PRUEBA), destino)) return {};
        QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::ExeOwner);
        return destino;
    }

  private slots:
    void copiaQueGuardaAlSalir();
    void copiaQueNoTermina();

    void entregaTerminaYArranca() {
        CarpetaPrueba carpeta;
        const QString programa = colocar(carpeta, QStringLiteral("Plen"));
        const QString otro = colocar(carpeta, QStringLiteral("plen"));
        QVERIFY(!programa.isEmpty() && !otro.isEmpty());

        // The same program under the same name in another folder is another program.
        QDir().mkpath(carpeta.ruta(QStringLiteral("otra")));
        const QString otraCarpeta = carpeta.ruta(QStringLiteral("otra/Plen"));
        QVERIFY(QFile::copy(QStringLiteral(PLEN_DE_PRUEBA), otraCarpeta));
        QFile::setPermissions(otraCarpeta, QFile::permissions(otraCarpeta) | QFileDevice::ExeOwner);

        // Started first, so that a search by name alone would find it first.
        QProcess enMarcha, mismoNombreEnMinusculas, mismoNombreEnOtraCarpeta;
        mismoNombreEnOtraCarpeta.start(otraCarpeta, {QStringLiteral("esperar")});
        QVERIFY(mismoNombreEnOtraCarpeta.waitForStarted());
        enMarcha.start(programa, {QStringLiteral("esperar")});
        mismoNombreEnMinusculas.start(otro, {QStringLiteral("esperar")});
        QVERIFY(enMarcha.waitForStarted() && mismoNombreEnMinusculas.waitForStarted() &&
                mismoNombreEnOtraCarpeta.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto"))), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("Plenmar/plen.visto"))), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("otra/Plen.visto"))), 10000);
        QFile::remove(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto")));

        EstadoOrlenta estado;
        estado.rutas = FijarRutas(carpeta.carpeta(), true);
        estado.hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
        estado.sonido = false;
        EscribirOpcion(Opcion::Plenmar, programa, estado.rutas.opciones);
        ServiciosReales servicios;
        FrmUtil ventana(estado, servicios, Herramienta::Calcular);
        ventana.Form_Activate();
        PanelCalculo* p = ventana.PicCalculo;
        p->CmbAnno->setCurrentIndex(1);
        p->CmbAnno_Click();
        p->CmbMes->setCurrentIndex(3);
        p->CmbMes_Click();
        p->OptDia[13]->setChecked(true);
        p->OptDia_Click(13);
        p->LblRdo_Click(4);

        // Ended by then: the hand-over waited for it.
    QTRY_COMPARE_WITH_TIMEOUT(enMarcha.state(), QProcess::NotRunning, 10000);
        QCOMPARE(enMarcha.exitStatus(), QProcess::CrashExit); // ended by a signal
        QCOMPARE(mismoNombreEnMinusculas.state(), QProcess::Running);
        QCOMPARE(mismoNombreEnOtraCarpeta.state(), QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto"))), 10000);
        QCOMPARE(carpeta.leer(QStringLiteral("Plenmar/Plen.visto")), QByteArray("14/04/2027\n"));
        QCOMPARE(carpeta.leer(QStringLiteral("Plenmar/Plen.INI")),
                 QByteArray("[Datos]\r\nFecha=14/04/2027\r\n"));

        mismoNombreEnMinusculas.kill();
        mismoNombreEnMinusculas.waitForFinished();
        mismoNombreEnOtraCarpeta.kill();
        mismoNombreEnOtraCarpeta.waitForFinished();
    }
};

// A Plenmar that writes its own profile file as it quits: the new date is written only once
// it has ended, so its own write cannot undo the hand-over.
void TstPlenmarReal::copiaQueGuardaAlSalir() {
    CarpetaPrueba carpeta;
    const QString programa = colocar(carpeta, QStringLiteral("Plen"));
    QVERIFY(!programa.isEmpty());
    carpeta.escribir(QStringLiteral("Plenmar/Plen.INI"), "[Datos]\r\nFecha=01/01/2020\r\n");
    QProcess enMarcha;
    enMarcha.start(programa, {QStringLiteral("esperar"), QStringLiteral("guardar")});
    QVERIFY(enMarcha.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto"))), 10000);
    QFile::remove(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto")));

    ServiciosAnotados servicios;
    entregar(carpeta, programa, servicios);
    QCOMPARE(servicios.mensajes, QStringList{});
    QCOMPARE(servicios.arranques, QStringList{programa});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto"))), 10000);
    QCOMPARE(carpeta.leer(QStringLiteral("Plenmar/Plen.visto")), QByteArray("14/04/2027\n"));
    // Ended by then: the hand-over waited for it.
    QTRY_COMPARE_WITH_TIMEOUT(enMarcha.state(), QProcess::NotRunning, 10000);
    QCOMPARE(carpeta.leer(QStringLiteral("Plenmar/Plen.INI")), QByteArray("[Datos]\r\nFecha=14/04/2027\r\n"));
}

// A copy that does not end within the wait: the user is asked to close it, and nothing is
// written or started, so two copies never run side by side.
void TstPlenmarReal::copiaQueNoTermina() {
    CarpetaPrueba carpeta;
    const QString programa = colocar(carpeta, QStringLiteral("Plen"));
    QVERIFY(!programa.isEmpty());
    QProcess enMarcha;
    enMarcha.start(programa, {QStringLiteral("esperar"), QStringLiteral("ignorar")});
    QVERIFY(enMarcha.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto"))), 10000);
    QFile::remove(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto")));

    ServiciosAnotados servicios;
    entregar(carpeta, programa, servicios);
    QCOMPARE(servicios.mensajes,
             QStringList{QStringLiteral("Cierre el programa manualmente.|Quendal no puede cerrar el programa "
                                        ".:Plenmar:.\rPor favor, ci\u00e9rrelo usted manualmente para que se "
                                        "muestren\rlos d\u00edas que faltan hasta la fecha seleccionada "
                                        "correctamente.")});
    QCOMPARE(servicios.arranques, QStringList{});
    QVERIFY(!carpeta.existe(QStringLiteral("Plenmar/Plen.INI")));
    QCOMPARE(enMarcha.state(), QProcess::Running);
    enMarcha.kill();
    enMarcha.waitForFinished();
}

QTEST_MAIN(TstPlenmarReal)
#include "tst_plenmar_real.moc"
