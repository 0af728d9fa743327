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

class TstPlenmarReal : public QObject {
    Q_OBJECT

    static QString colocar(const CarpetaPrueba& carpeta, const QString& nombre) {
        const QString destino = carpeta.ruta(QStringLiteral("Plenmar/") + nombre);
        QDir().mkpath(carpeta.ruta(QStringLiteral("Plenmar")));
        if (!QFile::copy(QStringLiteral(PLEN_DE_PRUEBA), destino)) return {};
        QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::ExeOwner);
        return destino;
    }

  private slots:
    void entregaTerminaYArranca() {
        CarpetaPrueba carpeta;
        const QString programa = colocar(carpeta, QStringLiteral("Plen"));
        const QString otro = colocar(carpeta, QStringLiteral("plen"));
        QVERIFY(!programa.isEmpty() && !otro.isEmpty());

        QProcess enMarcha, mismoNombreEnMinusculas;
        enMarcha.start(programa, {QStringLiteral("esperar")});
        mismoNombreEnMinusculas.start(otro, {QStringLiteral("esperar")});
        QVERIFY(enMarcha.waitForStarted() && mismoNombreEnMinusculas.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto"))), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("Plenmar/plen.visto"))), 10000);
        QFile::remove(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto")));

        EstadoOrlenta estado;
        estado.rutas = FijarRutas(carpeta.carpeta(), true);
        estado.hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
        estado.sonido = false;
        EscribirOpcion(Opcion::Plenmar, programa, estado.rutas.opciones);
        ServiciosReales servicios;
        FrmUtil ventana(estado, servicios, FrmUtil::kTituloCalcular);
        ventana.Form_Activate();
        PanelCalculo* p = ventana.PicCalculo;
        p->CmbAnno->setCurrentIndex(1);
        p->CmbAnno_Click();
        p->CmbMes->setCurrentIndex(3);
        p->CmbMes_Click();
        p->OptDia[13]->setChecked(true);
        p->OptDia_Click(13);
        p->LblRdo_Click(4);

        QVERIFY(enMarcha.waitForFinished(10000));
        QCOMPARE(enMarcha.exitStatus(), QProcess::CrashExit); // ended by a signal
        QCOMPARE(mismoNombreEnMinusculas.state(), QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(carpeta.ruta(QStringLiteral("Plenmar/Plen.visto"))), 10000);
        QCOMPARE(carpeta.leer(QStringLiteral("Plenmar/Plen.visto")), QByteArray("14/04/2027\n"));
        QCOMPARE(carpeta.leer(QStringLiteral("Plenmar/Plen.INI")),
                 QByteArray("[Datos]\r\nFecha=14/04/2027\r\n"));

        mismoNombreEnMinusculas.kill();
        mismoNombreEnMinusculas.waitForFinished();
    }
};

QTEST_MAIN(TstPlenmarReal)
#include "tst_plenmar_real.moc"
