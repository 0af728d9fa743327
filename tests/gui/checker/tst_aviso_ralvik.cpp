// How the notice reaches the user (the notice window, a desktop notification or both), what a
// click on the notification does, how long Ralvik waits for it, and the one reminder a day of the
// daily run; with fake desktop services and a fixed clock.
#include "ArchivosPrueba.h"
#include "ServiciosFalsos.h"

#include "checker/FrmMsg.h"
#include "checker/VentanaComprobacion.h"

#include <QListWidget>
#include <QtTest>

namespace {

const QDate kHoy(2026, 12, 12);
const QStringList kConAcciones{"actions", "body"};
const QStringList kSinAcciones{"body"};

struct Escena {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    std::unique_ptr<RelojFijo> reloj;
    std::unique_ptr<VentanaComprobacion> ventana;
    std::unique_ptr<QSignalSpy> fin;
    int ventanasAviso = 0;
    QStringList lineasVentana;

    Escena() { PonerOrlenta(carpeta); }

    // One Ralvik run on `dia`; the notice window, if shown, is looked at and closed at once.
    void ejecutar(QDate dia = kHoy, Arranque arranque = Arranque::Sesion) {
        servicios.registro.clear();
        fin.reset();
        ventana.reset();
        reloj = std::make_unique<RelojFijo>(dia);
        ventana = std::make_unique<VentanaComprobacion>(carpeta.carpeta(), *reloj, servicios, arranque);
        fin = std::make_unique<QSignalSpy>(ventana.get(), &VentanaComprobacion::RalvikTermina);
        lineasVentana.clear();
        ventana->mostrarAviso = [this](FrmMsg& aviso) {
            ++ventanasAviso;
            for (int i = 0; i < aviso.LstCumples()->count(); ++i)
                lineasVentana << aviso.LstCumples()->item(i)->text();
            aviso.close();
        };
        ventana->Form_Activate();
        // Ralvik's end after a click comes queued, as from a D-Bus signal.
        QCoreApplication::processEvents();
    }

    quint32 ultimoId() const { return quint32(servicios.notificaciones.size()); }
    QStringList claves() const {
        QStringList r;
        if (!servicios.notificaciones.isEmpty())
            for (const auto& a : servicios.notificaciones.last().acciones)
                r << a.first;
        return r;
    }
    QByteArray opciones() const { return carpeta.leer(QStringLiteral("Orlenta.INI")); }
};

} // namespace

class TstAvisoRalvik : public QObject {
    Q_OBJECT
  private slots:
    void forma_data();
    void forma();
    void pulsacion_data();
    void pulsacion();
    void felicitarSoloConUnaDireccion_data();
    void felicitarSoloConUnaDireccion();
    void predeterminadoAbreOrlenta_data();
    void predeterminadoAbreOrlenta();
    void cancionYCorreos_data();
    void cancionYCorreos();
    void unAvisoAlDia_data();
    void unAvisoAlDia();
    void ventanaAbiertaDelTemporizador();
};

// The form of the notice against every kind of server: a server with actions keeps Ralvik
// waiting, one without gets the notification and Ralvik ends, none at all gets the window.
void TstAvisoRalvik::forma_data() {
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QStringList>("capacidades");
    QTest::addColumn<bool>("conVentana");
    QTest::addColumn<QString>("acciones"); // "-": no notification
    QTest::addColumn<bool>("espera");
    const QStringList nada;
    QTest::newRow("ventana, servidor con acciones") << "Ventana" << kConAcciones << true << "-" << false;
    QTest::newRow("ventana, sin servidor") << "Ventana" << nada << true << "-" << false;
    QTest::newRow("forma desconocida: ventana") << "Paloma" << kConAcciones << true << "-" << false;
    QTest::newRow("notificacion con acciones")
        << "Notificacion" << kConAcciones << false << "default" << true;
    QTest::newRow("notificacion sin acciones") << "Notificacion" << kSinAcciones << false << "" << false;
    QTest::newRow("notificacion sin servidor: ventana") << "Notificacion" << nada << true << "-" << false;
    QTest::newRow("ambas con acciones") << "Ambas" << kConAcciones << true << "default" << true;
    QTest::newRow("ambas sin acciones") << "Ambas" << kSinAcciones << true << "" << false;
    QTest::newRow("ambas sin servidor") << "Ambas" << nada << true << "-" << false;
}

void TstAvisoRalvik::forma() {
    QFETCH(QString, forma);
    QFETCH(QStringList, capacidades);
    QFETCH(bool, conVentana);
    QFETCH(QString, acciones);
    QFETCH(bool, espera);
    Escena e;
    EscribirOpciones(e.carpeta, {"AMensaje=Si", "Forma=" + forma}, {"EnviarEmail=No"});
    EscribirAgenda(e.carpeta,
                   {{Persona("Bruno", "01/01/1970"), Persona("Ana", "12/12/1980", "12 - Diciembre")}});
    e.servicios.capacidadesNotificacion = capacidades;
    e.ejecutar();

    QCOMPARE(e.ventanasAviso, conVentana ? 1 : 0);
    if (conVentana) QCOMPARE(e.lineasVentana, QStringList{"Hoy: Ana"});
    if (acciones == QLatin1String("-")) {
        QVERIFY(e.servicios.notificaciones.isEmpty());
    } else {
        QCOMPARE(e.servicios.notificaciones.size(), 1);
        const PeticionNotificacion& n = e.servicios.notificaciones.first();
        QCOMPARE(n.resumen, QString::fromUtf8("Quendal: cumplea\xc3\xb1os y santos"));
        QCOMPARE(n.cuerpo, QString::fromUtf8("Cumplea\xc3\xb1os:\nHoy: Ana\nSantos:\nHoy: Ana"));
        QCOMPARE(n.icono, QStringLiteral("quendal"));
        QVERIFY(n.caducaMs > 0 && n.caducaMs <= 5 * 60 * 1000);
        QCOMPARE(e.claves().join(','), acciones);
        if (!n.acciones.isEmpty()) QCOMPARE(n.acciones.first().second, QStringLiteral("Abrir Quendal"));
    }
    QCOMPARE(e.fin->count(), espera ? 0 : 1);
    if (espera) {
        // The server says the notification is gone: nothing is left to wait for.
        QVERIFY(e.ventana->notificacion());
        e.servicios.alCerrarNotificacion(e.ultimoId() + 7, 2); // another program's notification
        QCoreApplication::processEvents();
        QCOMPARE(e.fin->count(), 0);
        e.servicios.alCerrarNotificacion(e.ultimoId(), 2);
        QTRY_COMPARE(e.fin->count(), 1);
        QVERIFY(e.servicios.llamadas("cerrarNotificacion").isEmpty());
    }
    // However it reached the user, it was a reminder.
    QVERIFY(e.opciones().contains("UltimoAviso=12/12/2026\r\n"));
}

// What each way out of the notification does, and that each ends Ralvik.
void TstAvisoRalvik::pulsacion_data() {
    QTest::addColumn<QString>("como");
    QTest::addColumn<QStringList>("shell");
    QTest::addColumn<bool>("seCierra");
    const QString correo =
        "mailto:ana@example.org?Subject=%C2%A1FELIZ%20CUMPLEA%C3%91OS%21&Body=Feliz%20dia|";
    QTest::newRow("Abrir Quendal") << "default" << QStringList{"ORLENTA|"} << true;
    QTest::newRow("Felicitar") << "felicitar" << QStringList{correo} << true;
    QTest::newRow("accion desconocida") << "borrar" << QStringList{} << true;
    QTest::newRow("cerrada por el usuario") << "cerrada" << QStringList{} << false;
    QTest::newRow("se acaba el tiempo") << "caducada" << QStringList{} << true;
}

void TstAvisoRalvik::pulsacion() {
    QFETCH(QString, como);
    QFETCH(QStringList, shell);
    QFETCH(bool, seCierra);
    Escena e;
    EscribirOpciones(e.carpeta, {"AMensaje=Si", "Forma=Notificacion"}, {"EnviarEmail=No"});
    e.carpeta.escribir("TextoCumple.txt", "Feliz dia");
    EscribirAgenda(e.carpeta, {{Persona("Ana", "12/12/1980", "------", "ana@example.org")}});
    e.servicios.capacidadesNotificacion = kConAcciones;
    e.ejecutar();
    QCOMPARE(e.claves(), (QStringList{"default", "felicitar"}));
    QCOMPARE(e.servicios.notificaciones.first().acciones.last().second, QStringLiteral("Felicitar"));
    QCOMPARE(e.fin->count(), 0);
    e.servicios.registro.clear();

    const quint32 id = e.ultimoId();
    // A click on another program's notification is not ours.
    e.servicios.alAccionNotificacion(id + 1, QStringLiteral("default"));
    QCoreApplication::processEvents();
    QVERIFY(e.servicios.registro.isEmpty());
    QCOMPARE(e.fin->count(), 0);

    if (como == QLatin1String("cerrada")) {
        e.servicios.alCerrarNotificacion(id, 2);
    } else if (como == QLatin1String("caducada")) {
        QVERIFY(e.ventana->notificacion());
        const QTimer& caducidad = e.ventana->notificacion()->caducidad();
        QVERIFY(caducidad.isActive());
        QCOMPARE(caducidad.interval(), e.servicios.notificaciones.first().caducaMs);
        QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer*>(&caducidad), "timeout"));
    } else {
        e.servicios.alAccionNotificacion(id, como);
    }
    QTRY_COMPARE(e.fin->count(), 1);
    shell.replaceInStrings("ORLENTA", e.carpeta.ruta("Orlenta"));
    QCOMPARE(e.servicios.llamadas("shell"), shell);
    QCOMPARE(e.servicios.llamadas("cerrarNotificacion"),
             seCierra ? QStringList{QString::number(id)} : QStringList{});
    // Nothing after the end: a late click does nothing.
    e.servicios.registro.clear();
    if (e.servicios.alAccionNotificacion) e.servicios.alAccionNotificacion(id, QStringLiteral("default"));
    QVERIFY(e.servicios.registro.isEmpty());
}

// "Felicitar" only when exactly one person of the lists has an address; it opens the greeting
// of the list that person is on, to that person's row.
void TstAvisoRalvik::felicitarSoloConUnaDireccion_data() {
    QTest::addColumn<QList<Contacto>>("personas");
    QTest::addColumn<QString>("correo"); // empty: no "Felicitar"
    const QString sinDia = QStringLiteral("01/01/1970");
    QTest::newRow("nadie con direccion")
        << QList<Contacto>{Persona("Ana", "12/12/1980"), Persona("Eva", "12/12/1990")} << "";
    QTest::newRow("una de dos") << QList<Contacto>{Persona("Ana", "12/12/1980"),
                                                   Persona("Eva", "12/12/1990", "------", "eva@example.org")}
                                << "eva@example.org?Subject=%C2%A1FELIZ%20CUMPLEA%C3%91OS";
    QTest::newRow("dos con direccion")
        << QList<Contacto>{Persona("Ana", "12/12/1980", "------", "ana@example.org"),
                           Persona("Eva", "12/12/1990", "------", "eva@example.org")}
        << "";
    QTest::newRow("la misma en las dos listas")
        << QList<Contacto>{Persona("Ana", "12/12/1980", "12 - Diciembre", "ana@example.org")}
        << "ana@example.org?Subject=%C2%A1FELIZ%20CUMPLEA%C3%91OS";
    QTest::newRow("solo en santos") << QList<Contacto>{Persona("Ana", "12/12/1980"),
                                                       Persona("Luis", sinDia, "12 - Diciembre",
                                                               "luis@example.org")}
                                    << "luis@example.org?Subject=%C2%A1FELIZ%20D%C3%8DA%20DE%20TU%20SANTO";
    // Two people of the same name: the line's agenda row, not the name, picks the address.
    QTest::newRow("mismo nombre, otra fila")
        << QList<Contacto>{Persona("Ana", sinDia, "------", "otra@example.org"),
                           Persona("Ana", "12/12/1980", "------", "ana@example.org")}
        << "ana@example.org?Subject";
    QTest::newRow("otro sin dia con direccion")
        << QList<Contacto>{Persona("Ana", "12/12/1980"), Persona("Eva", sinDia, "------", "eva@example.org")}
        << "";
}

void TstAvisoRalvik::felicitarSoloConUnaDireccion() {
    QFETCH(QList<Contacto>, personas);
    QFETCH(QString, correo);
    Escena e;
    EscribirOpciones(e.carpeta, {"AMensaje=Si", "Forma=Notificacion"}, {"EnviarEmail=No"});
    EscribirAgenda(e.carpeta, {std::vector<Contacto>(personas.begin(), personas.end())});
    e.servicios.capacidadesNotificacion = kConAcciones;
    e.ejecutar();
    QCOMPARE(e.claves(), correo.isEmpty() ? QStringList{"default"} : (QStringList{"default", "felicitar"}));
    e.servicios.alAccionNotificacion(e.ultimoId(), QStringLiteral("felicitar"));
    QTRY_COMPARE(e.fin->count(), 1);
    const QStringList shell = e.servicios.llamadas("shell");
    if (correo.isEmpty()) {
        QVERIFY(shell.isEmpty());
    } else {
        QCOMPARE(shell.size(), 1);
        QVERIFY2(shell.first().startsWith("mailto:" + correo), qPrintable(shell.first()));
    }
}

// The default person celebrating today opens Orlenta instead of any notice, in every form.
void TstAvisoRalvik::predeterminadoAbreOrlenta_data() {
    QTest::addColumn<QString>("forma");
    QTest::newRow("notificacion") << "Notificacion";
    QTest::newRow("ambas") << "Ambas";
    QTest::newRow("ventana") << "Ventana";
}

void TstAvisoRalvik::predeterminadoAbreOrlenta() {
    QFETCH(QString, forma);
    Escena e;
    EscribirOpciones(e.carpeta, {"AMensaje=Si", "ASonido=Si", "ASFile=/m/Cumple.mid", "Forma=" + forma});
    EscribirAgenda(e.carpeta,
                   {{Persona("Ana", "12/12/1980", "------", "ana@example.org")}, std::nullopt, "Ana"});
    e.servicios.capacidadesNotificacion = kConAcciones;
    e.ejecutar();
    QCOMPARE(e.servicios.llamadas("shell"), QStringList{e.carpeta.ruta("Orlenta") + "|"});
    QVERIFY(e.servicios.notificaciones.isEmpty());
    QVERIFY(e.servicios.llamadas("mci").isEmpty());
    QCOMPARE(e.ventanasAviso, 0);
    QCOMPARE(e.fin->count(), 1);
}

// The song and the automatic e-mails come once a reminder: from the window when it is shown,
// else along with the notification. The song lasts while Ralvik waits for a click; without
// actions Ralvik ends at once, and no song starts only to be cut off.
void TstAvisoRalvik::cancionYCorreos_data() {
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QStringList>("capacidades");
    QTest::addColumn<bool>("cancion");
    QTest::newRow("notificacion con acciones") << "Notificacion" << kConAcciones << true;
    QTest::newRow("notificacion sin acciones") << "Notificacion" << kSinAcciones << false;
    QTest::newRow("ambas: de la ventana") << "Ambas" << kConAcciones << true;
    QTest::newRow("sin servidor: de la ventana") << "Notificacion" << QStringList{} << true;
}

void TstAvisoRalvik::cancionYCorreos() {
    QFETCH(QString, forma);
    QFETCH(QStringList, capacidades);
    QFETCH(bool, cancion);
    Escena e;
    EscribirOpciones(e.carpeta, {"AMensaje=Si", "ASonido=Si", "ASFile=/m/Cumple.mid", "Forma=" + forma,
                                 "UltimaComprobacion=09/12/2026", "Atrasados=Si"});
    // Eva's birthday was missed on the 10th: her line gets no automatic e-mail.
    EscribirAgenda(e.carpeta, {{Persona("Ana", "12/12/1980", "------", "ana@example.org"),
                                Persona("Eva", "10/12/1980", "------", "eva@example.org")}});
    e.servicios.capacidadesNotificacion = capacidades;
    e.ejecutar();
    const QStringList mci = e.servicios.llamadas("mci");
    QCOMPARE(mci.count("play cancion"), cancion ? 1 : 0);
    const QStringList shell = e.servicios.llamadas("shell");
    QCOMPARE(shell.size(), 1);
    QVERIFY2(shell.first().startsWith("mailto:ana@example.org?"), qPrintable(shell.first()));
    if (e.fin->count() == 0) {
        e.servicios.registro.clear();
        e.servicios.alAccionNotificacion(e.ultimoId(), QStringLiteral("default"));
        QTRY_COMPARE(e.fin->count(), 1);
        // The song of the notification stops with it; the window's stopped with the window.
        QCOMPARE(e.servicios.llamadas("mci"), forma == QLatin1String("Notificacion")
                                                  ? (QStringList{"stop cancion", "close cancion"})
                                                  : QStringList{});
    }
}

// One reminder a day from the daily run, whatever came first; the log-on run as always; the
// missed days caught up on once across both. Each step: the day, the way in, and what it shows
// ("-": nothing, not even a check).
void TstAvisoRalvik::unAvisoAlDia_data() {
    QTest::addColumn<QStringList>("pasos"); // "dia|S or P|cumples shown, comma-separated"
    QTest::addColumn<QStringList>("aviso");
    const QStringList ventana{"AMensaje=Si", "UltimaComprobacion=11/12/2026"};
    QTest::newRow("sesion a las 8, temporizador a las 9")
        << QStringList{"12|S|Hoy: Ana", "12|P|-"} << ventana;
    QTest::newRow("temporizador a las 9 del dia siguiente")
        << QStringList{"12|S|Hoy: Ana", "12|P|-", "13|P|Hoy: Bruno", "13|P|-"} << ventana;
    QTest::newRow("temporizador primero, sesion despues")
        << QStringList{"12|P|Hoy: Ana", "12|S|Hoy: Ana", "12|P|-"} << ventana;
    QTest::newRow("dos sesiones el mismo dia") << QStringList{"12|S|Hoy: Ana", "12|S|Hoy: Ana"} << ventana;
    // Nothing to show at log-on: the timer still checks (and finds nothing either).
    QTest::newRow("dia sin nada") << QStringList{"14|S|", "14|P|"}
                                  << QStringList{"AMensaje=Si", "UltimaComprobacion=13/12/2026"};
    // Orlenta opened by the check was the day's reminder.
    QTest::newRow("Orlenta abierta") << QStringList{"12|S|", "12|P|-"}
                                     << QStringList{"AAbrir=Si", "UltimaComprobacion=11/12/2026"};
    // Missed days (the 9th to the 11th; Carla's birthday on the 10th) shown by whichever run
    // comes first, and not again by the next.
    const QStringList atrasados{"AMensaje=Si", "Atrasados=Si", "UltimaComprobacion=08/12/2026"};
    QTest::newRow("atrasados: temporizador y luego sesion")
        << QStringList{"12|P|Hoy: Ana,Hace 2 ds.: Carla", "12|S|Hoy: Ana"} << atrasados;
    QTest::newRow("atrasados: sesion y luego temporizador")
        << QStringList{"12|S|Hoy: Ana,Hace 2 ds.: Carla", "12|P|-"} << atrasados;
    // The computer stayed off from the 12th to the 15th: the timer's run caught up on at the next
    // boot shows the days missed meanwhile.
    QTest::newRow("atrasados del temporizador tras dias apagado")
        << QStringList{"12|S|Hoy: Ana", "16|P|Hace 3 ds.: Bruno"} << ventana;
}

void TstAvisoRalvik::unAvisoAlDia() {
    QFETCH(QStringList, pasos);
    QFETCH(QStringList, aviso);
    Escena e;
    if (!aviso.contains("Atrasados=Si")) aviso << "Atrasados=Si";
    EscribirOpciones(e.carpeta, aviso, {"EnviarEmail=No"});
    EscribirAgenda(e.carpeta, {{Persona("Ana", "12/12/1980"), Persona("Bruno", "13/12/1970"),
                                Persona("Carla", "10/12/1975")}});
    for (const QString& paso : pasos) {
        const QStringList partes = paso.split('|');
        const QDate dia(2026, 12, partes[0].toInt());
        const Arranque arranque = partes[1] == QLatin1String("P") ? Arranque::Programado : Arranque::Sesion;
        const bool nada = partes[2] == QLatin1String("-");
        const QByteArray antes = e.opciones();
        const int ventanasAntes = e.ventanasAviso;
        e.ejecutar(dia, arranque);
        QVERIFY2(e.fin->count() == 1 || !nada, qPrintable(paso));
        if (nada) {
            // Ends at once: no check, no window, no file touched.
            QVERIFY2(e.ventana->comprobacion().yaAvisado(), qPrintable(paso));
            QVERIFY2(e.servicios.registro.isEmpty(), qPrintable(paso));
            QCOMPARE(e.ventanasAviso, ventanasAntes);
            QCOMPARE(e.opciones(), antes);
            continue;
        }
        QVERIFY2(!e.ventana->comprobacion().yaAvisado(), qPrintable(paso));
        const QStringList esperadas = partes[2].isEmpty() ? QStringList{} : partes[2].split(',');
        if (aviso.contains("AAbrir=Si")) {
            QCOMPARE(e.servicios.llamadas("shell"), QStringList{e.carpeta.ruta("Orlenta") + "|"});
        } else {
            QCOMPARE(e.lineasVentana, esperadas);
            QCOMPARE(e.ventanasAviso, ventanasAntes + (esperadas.isEmpty() ? 0 : 1));
        }
        const bool avisado = !esperadas.isEmpty() || aviso.contains("AAbrir=Si");
        QCOMPARE(e.opciones().contains("UltimoAviso=" + FechaCorta(dia).toLatin1() + "\r\n"), avisado);
        QVERIFY(e.opciones().contains("UltimaComprobacion=" + FechaCorta(dia).toLatin1() + "\r\n"));
    }
}

// The daily run that leaves its window open on a match (neither Orlenta nor the notice wanted):
// that was the day's reminder, and the window still checks again when it is activated again.
void TstAvisoRalvik::ventanaAbiertaDelTemporizador() {
    Escena e;
    EscribirOpciones(e.carpeta, {"UltimaComprobacion=11/12/2026"});
    EscribirAgenda(e.carpeta, {{Persona("Ana", "12/12/1980")}});
    e.ejecutar(kHoy, Arranque::Programado);
    QCOMPARE(e.fin->count(), 0);
    QVERIFY(e.opciones().contains("UltimoAviso=12/12/2026\r\n"));
    QFile::remove(e.carpeta.ruta("OrlAge.INI"));
    QEvent fuera(QEvent::WindowDeactivate), dentro(QEvent::WindowActivate);
    QCoreApplication::sendEvent(e.ventana.get(), &fuera);
    QCoreApplication::sendEvent(e.ventana.get(), &dentro);
    // The second check found no agenda: it ran, it did not end as "already reminded".
    QTRY_COMPARE(e.fin->count(), 1);
    QCOMPARE(e.servicios.mensajes.size(), 1);
}

QTEST_MAIN(TstAvisoRalvik)
#include "tst_aviso_ralvik.moc"
