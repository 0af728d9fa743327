// Days missed while the computer was off: Ralvik's check catches up on them and opens Orlenta,
// directly or from its notice window; Orlenta's lists must then show them, for that day only.
#include "ArchivosPrueba.h"
#include "ServiciosFalsos.h"

#include "checker/FrmMsg.h"
#include "checker/VentanaComprobacion.h"
#include "core/EstadoOrlenta.h"
#include "main/FrmMain.h"
#include "main/PanelListas.h"
#include "main/VentanasOrlenta.h"

#include <QListWidget>
#include <QUrl>
#include <QtTest>

namespace {

class SinVentanas : public VentanasOrlenta {
  public:
    void AbrirEditor(QWidget*, ModoEditor, const QString&, const QIcon&) override {}
    void AbrirUtilidades(QWidget*, Herramienta, const QIcon&) override {}
};

// Orlenta on the folder, as it starts on `hoy`.
struct Orlenta {
    ServiciosFalsos servicios;
    SinVentanas ventanas;
    EstadoOrlenta estado;
    RelojFijo reloj;
    std::unique_ptr<FrmMain> ventana;
    Orlenta(const CarpetaPrueba& carpeta, QDate hoy) : reloj(hoy) {
        ventana = std::make_unique<FrmMain>(estado, servicios, reloj, ventanas, carpeta.carpeta());
        ventana->Form_Activate();
    }
    QStringList direcciones() const {
        QStringList d;
        for (const QString& s : servicios.llamadas("shell"))
            if (s.startsWith(QLatin1String("mailto:")))
                d << QUrl::fromPercentEncoding(s.mid(7).section(QLatin1Char('?'), 0, 0).toLatin1());
        return d;
    }
};

// Ralvik's check on `hoy`; the notice window, when it comes, is left by its "Abrir «Quendal»".
// What it opened, its e-mails aside.
QStringList Ralvik(const CarpetaPrueba& carpeta, QDate hoy) {
    ServiciosFalsos servicios;
    const RelojFijo reloj(hoy);
    VentanaComprobacion ventana(carpeta.carpeta(), reloj, servicios);
    ventana.mostrarAviso = [](FrmMsg& aviso) { aviso.LblADsvs_Click(); };
    ventana.Form_Activate();
    QStringList abiertos;
    for (const QString& s : servicios.llamadas("shell"))
        if (!s.startsWith(QLatin1String("mailto:"))) abiertos << s;
    return abiertos;
}

} // namespace

class TstAtrasadosOrlenta : public QObject {
    Q_OBJECT
  private slots:
    void orlentaMuestraLosDiasSinComprobar_data() {
        QTest::addColumn<QStringList>("aviso"); // how Ralvik acts on a match
        QTest::newRow("Abrir Quendal") << QStringList{"AAbrir=Si"};
        QTest::newRow("desde el aviso") << QStringList{"AAbrir=No", "AMensaje=Si"};
    }
    // Last check on the 9th, today the 12th: Ana's birthday on the 10th was missed.
    void orlentaMuestraLosDiasSinComprobar() {
        QFETCH(QStringList, aviso);
        CarpetaPrueba carpeta;
        PonerOrlenta(carpeta);
        EscribirAgenda(carpeta, {{Persona("Ana", "10/12/1980", "------", "ana@correo.es"),
                                  Persona("Bruno", "12/12/1970", "11 - Diciembre", "bruno@correo.es"),
                                  Persona("Carla", "05/05/1990")}});
        EscribirOpciones(carpeta, aviso + QStringList{"UltimaComprobacion=09/12/2026"},
                         {"EnviarEmail=Si", "ReproducirCancion=NoMusic"});
        const QDate hoy(2026, 12, 12);
        QCOMPARE(Ralvik(carpeta, hoy), QStringList{carpeta.ruta("Orlenta") + "|"});

        const QStringList cumples{"Hoy: Bruno", "Hace 2 ds.: Ana"};
        const QStringList santos{"Hace 1 ds.: Bruno"};
        {
            Orlenta o(carpeta, hoy);
            QCOMPARE(o.ventana->panelListas().lineas(0), cumples);
            QCOMPARE(o.ventana->panelListas().lineas(1), santos);
            QVERIFY(o.ventana->listasVisibles());
            // Only today's line gets its e-mail at start; a missed day's goes when asked for.
            QCOMPARE(o.direcciones(), QStringList{"bruno@correo.es"});
            o.ventana->panelListas().Seleccionar(0, 1);
            o.ventana->CmdEmail_Click(0);
            QCOMPARE(o.direcciones(), (QStringList{"bruno@correo.es", "ana@correo.es"}));
        }
        // Ralvik again the same day (a new log-on): nothing of its own to catch up on, and
        // Orlenta still shows the day's missed lines.
        Ralvik(carpeta, hoy);
        QCOMPARE(Orlenta(carpeta, hoy).ventana->panelListas().lineas(0), cumples);
        // The next day they are old news.
        QCOMPARE(Orlenta(carpeta, hoy.addDays(1)).ventana->panelListas().lineas(0), QStringList{});
    }

    // Without days to catch up on, Ralvik hands nothing over and the options file keeps its
    // other lines as they were.
    void sinAtrasadosNoSeEntregaNada() {
        CarpetaPrueba carpeta;
        PonerOrlenta(carpeta);
        EscribirAgenda(carpeta, {{Persona("Bruno", "12/12/1970")}});
        EscribirOpciones(carpeta, {"AAbrir=Si", "UltimaComprobacion=11/12/2026"});
        QCOMPARE(Ralvik(carpeta, QDate(2026, 12, 12)).size(), 1);
        QCOMPARE(carpeta.leer("Orlenta.INI"),
                 TextoWindows("[CAviso]\nAAbrir=Si\nUltimaComprobacion=12/12/2026\nUltimoAviso=12/12/2026\n"));
    }
};

QTEST_MAIN(TstAtrasadosOrlenta)
#include "tst_atrasados_orlenta.moc"
