// Ralvik and the days-lived milestones: a milestone today counts like a birthday in the check
// and shows in the notice window, while the option asks for it.
#include "ArchivosPrueba.h"
#include "ServiciosFalsos.h"

#include "core/ComprobacionFechas.h"
#include "checker/FrmMsg.h"

#include <QListWidget>
#include <QtTest>

namespace {

// Records only titles and fijar calls, in order; range and advance calls are ignored.
class ProgresoAnotado : public ProgresoComprobacion {
  public:
    void Rango(int, int) override {}
    void Titulo(const QString& titulo) override { notas << QStringLiteral("titulo ") + titulo; }
    void Avance(int) override {}
    void Fijar(int fila) override { notas << QStringLiteral("fijar %1").arg(fila); }
    QStringList notas;
};

const QDate kHoy(2026, 12, 12);
// From 17/03/2024 to 12/12/2026 is 365 + 365 + 270 = 1000 days, so this birth date reaches a
// milestone on kHoy.
const QString kMilDiasHoy = QStringLiteral("17/03/2024");

} // namespace

class TstHitosRalvik : public QObject {
    Q_OBJECT

  private slots:
    void comprobacion_data();
    void comprobacion();
    void pasadaDeHitos();
    void ventanaDeAviso_data();
    void ventanaDeAviso();
    void predeterminadoConHitoHoy_data();
    void predeterminadoConHitoHoy();
};

void TstHitosRalvik::comprobacion_data() {
    QTest::addColumn<QString>("otro"); // Luis's birth date
    QTest::addColumn<QString>("nacimiento");
    QTest::addColumn<QStringList>("aviso");
    QTest::addColumn<int>("desenlace");
    QTest::addColumn<int>("pasada");
    // The first row has no Hitos key and still finds the milestone, so the option is on when
    // missing. The "tomorrow" row shows that warning days do not cover milestones. In the last
    // row, Luis is born today, so the birthday pass finds a match first and is the one reported.
    QTest::newRow("hito hoy, opción por defecto")
        << "01/01/1980" << kMilDiasHoy << QStringList{"AMensaje=Si"} << int(Desenlace::MostrarAviso)
        << int(PasadaComprobacion::Hitos);
    QTest::newRow("hito hoy, abrir Quendal")
        << "01/01/1980" << kMilDiasHoy << QStringList{"AAbrir=Si", "Hitos=Si"} << int(Desenlace::AbrirOrlenta)
        << int(PasadaComprobacion::Hitos);
    QTest::newRow("hito hoy, opción apagada")
        << "01/01/1980" << kMilDiasHoy << QStringList{"AMensaje=Si", "Hitos=No"}
        << int(Desenlace::SinCoincidencias) << int(PasadaComprobacion::Ninguna);
    QTest::newRow("hito mañana, también con aviso")
        << "01/01/1980"
        << "18/03/2024" << QStringList{"ADias=Si", "AxDias=1", "AMensaje=Si"}
        << int(Desenlace::SinCoincidencias) << int(PasadaComprobacion::Ninguna);
    QTest::newRow("cumpleaños de otro: su pasada va antes")
        << "12/12/1990" << kMilDiasHoy << QStringList{"AMensaje=Si"} << int(Desenlace::MostrarAviso)
        << int(PasadaComprobacion::Cumpleanhos);
}

void TstHitosRalvik::comprobacion() {
    QFETCH(QString, otro);
    QFETCH(QString, nacimiento);
    QFETCH(QStringList, aviso);
    QFETCH(int, desenlace);
    QFETCH(int, pasada);
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    EscribirAgenda(carpeta, {{Persona("Luis", otro), Persona("Ana", nacimiento)}});
    EscribirOpciones(carpeta, aviso);
    const RelojFijo reloj(kHoy);
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(int(comprobacion.Comprobar(progreso)), desenlace);
    // pasada() names the pass that produced the outcome, and Ninguna is returned when nothing
    // matched.
    QCOMPARE(int(comprobacion.pasada()), pasada);
}

void TstHitosRalvik::pasadaDeHitos() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    EscribirAgenda(carpeta, {{Persona("Luis", "01/01/1980"), Persona("Ana", kMilDiasHoy)}});
    // No option asks for a message or for Orlenta, so the milestone found leaves the outcome at
    // QuedarseAbierta.
    EscribirOpciones(carpeta, {});
    const RelojFijo reloj(kHoy);
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::QuedarseAbierta);
    // Birthdays, saint's days, then the milestones, which stop at Ana's row.
    QCOMPARE(progreso.notas, (QStringList{"fijar 1", "titulo " + kTituloPasadaCumples, "fijar 1",
                                          "titulo " + kTituloPasadaSantos, "fijar 1",
                                          "titulo " + kTituloPasadaHitos, "fijar 2"}));
}

void TstHitosRalvik::ventanaDeAviso_data() {
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QStringList>("hitos");
    QTest::newRow("con la opción") << "Hitos=Si" << QStringList{QString::fromUtf8("Hoy: Ana (1.000 días)")};
    QTest::newRow("sin la opción") << "Hitos=No" << QStringList{};
}

void TstHitosRalvik::ventanaDeAviso() {
    QFETCH(QString, opcion);
    QFETCH(QStringList, hitos);
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    PonerOrlenta(carpeta);
    EscribirAgenda(
        carpeta, {{Persona("Pedro", "12/12/1980"), Persona("Ana", kMilDiasHoy, "------", "ana@correo.es")}});
    // EnviarEmail=Si is set, yet no shell call is expected: Pedro has no address and milestones
    // send no e-mail.
    EscribirOpciones(carpeta, {"AMensaje=Si", opcion}, {"EnviarEmail=Si"});
    DatosComprobacion datos;
    datos.rutas = FijarRutas(carpeta.carpeta(), false);
    datos.hoy = FechaDeHoy(RelojFijo(kHoy));
    datos.ajustes = LeerAjustesAviso(datos.rutas.opciones);
    datos.filas = LeerArchivoAgenda(datos.rutas.agenda, 100).filas;
    datos.fechaAviso = FechaAviso(datos.hoy, datos.ajustes.axDias);
    FrmMsg aviso(datos, servicios);
    QVERIFY(aviso.Form_Load());

    QStringList lineas;
    for (int i = 0; i < aviso.LstHitos()->count(); ++i)
        lineas << aviso.LstHitos()->item(i)->text();
    QCOMPARE(lineas, hitos);
    // The milestone list is hidden exactly when it is empty. When it is shown, its bottom edge
    // must fall inside the window.
    QCOMPARE(aviso.LstHitos()->isHidden(), hitos.isEmpty());
    if (!hitos.isEmpty()) QVERIFY(aviso.LstHitos()->geometry().bottom() < aviso.height());
    // The birthday list and its e-mail stay as they are; a milestone sends none.
    QCOMPARE(aviso.LstCumples()->count(), 1);
    QCOMPARE(aviso.LstCumples()->item(0)->text(), QStringLiteral("Hoy: Pedro"));
    QCOMPARE(aviso.LstSantos()->count(), 0);
    QVERIFY(servicios.llamadas("shell").isEmpty()); // Pedro has no address; Ana's milestone sends nothing
}

void TstHitosRalvik::predeterminadoConHitoHoy_data() {
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<bool>("abreOrlenta");
    QTest::newRow("con la opción") << "Hitos=Si" << true;
    QTest::newRow("sin la opción") << "Hitos=No" << false;
}

void TstHitosRalvik::predeterminadoConHitoHoy() {
    QFETCH(QString, opcion);
    QFETCH(bool, abreOrlenta);
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    PonerOrlenta(carpeta);
    EscribirAgenda(carpeta,
                   {{Persona("Ana", kMilDiasHoy), Persona("Pedro", "12/12/1980")}, std::nullopt, "ANA"});
    EscribirOpciones(carpeta, {"AMensaje=Si", opcion}, {"EnviarEmail=No"});
    DatosComprobacion datos;
    datos.rutas = FijarRutas(carpeta.carpeta(), false);
    datos.hoy = FechaDeHoy(RelojFijo(kHoy));
    datos.ajustes = LeerAjustesAviso(datos.rutas.opciones);
    datos.filas = LeerArchivoAgenda(datos.rutas.agenda, 100).filas;
    FrmMsg aviso(datos, servicios);
    // A milestone today for the default person opens Orlenta only while the option is on, and
    // Form_Load then returns false.
    QCOMPARE(aviso.Form_Load(), !abreOrlenta);
    QCOMPARE(aviso.orlentaAbierta(), abreOrlenta);
}

QTEST_MAIN(TstHitosRalvik)
#include "tst_hitos_ralvik.moc"
