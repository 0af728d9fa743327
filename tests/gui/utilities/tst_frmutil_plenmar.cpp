// The link to Plenmar: housekeeping at load, choosing the program and handing the date over.
#include "Entorno.h"
#include "core/AtomicWrite.h"
#include "core/Opciones.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelCalculo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

#include <memory>

namespace {

// Records what Plenmar's profile file held when the running copy was asked to end.
class ServiciosPlenmar : public ServiciosFalsos {
  public:
    // Path of Plen.INI beside the test program, set by programaDePrueba; it stays empty until
    // then, and the snapshot below reads whatever path is here at the moment a process is asked to
    // end.
    QString perfil;
    // The value the fake gives back for a request to end a process; false stands for a running
    // copy that refuses to close.
    bool terminaBien = true;
    // Left empty when the profile could not be opened at termination time, so a test can tell
    // whether the old date, the new one or nothing was on disk when the copy was asked to end.
    QByteArray perfilAlTerminar;
    // Calls the base first so the request is still logged as "terminar|pid", then snapshots the
    // profile, which lets entregaConPlenmarEnMarcha prove the date was written only after the
    // request to end.
    bool TerminarProceso(qint64 pid) override {
        ServiciosFalsos::TerminarProceso(pid);
        QFile archivo(perfil);
        perfilAlTerminar = archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
        return terminaBien;
    }
};

} // namespace

class TstFrmUtilPlenmar : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    // Shared by every FrmUtil a test opens; init replaces it with a fresh object so the log, the
    // chosen files and the process list never carry over from one test to the next.
    ServiciosPlenmar servicios;

    // Every test opens the form through here, so it is both built and activated; the load-time
    // checks observe their effects as soon as this returns, with no further call.
    std::unique_ptr<FrmUtil> abrir(Herramienta herramienta = Herramienta::Calcular) {
        auto w = std::make_unique<FrmUtil>(e->estado, servicios, herramienta);
        w->Form_Activate();
        return w;
    }
    // A stand-in Plenmar: an executable file the user can pick.
    QString programaDePrueba(const QString& nombre = QStringLiteral("Plen.exe")) {
        // Kept under otros/Plenmar so the profile Plen.INI is looked for and written in the same
        // folder as the program.
        const QString relativa = QStringLiteral("otros/Plenmar/") + nombre;
        e->carpeta.escribir(relativa, "#!/bin/sh\nexit 0\n");
        // Adds owner execute to the existing permissions; programaQueNoSeEjecuta shows that a Plen
        // without it is refused.
        QFile::setPermissions(e->carpeta.ruta(relativa),
                              QFile::permissions(e->carpeta.ruta(relativa)) | QFileDevice::ExeOwner);
        // The profile is Plen.INI whatever nombre is, so with nombre "Plen" the
        // entregaSinPlenmarEnMarcha row still reads Plen.INI.
        servicios.perfil = e->carpeta.ruta(QStringLiteral("otros/Plenmar/Plen.INI"));
        return e->carpeta.ruta(relativa);
    }
    // 123 days after 12/12/2026.
    static void elegirFecha(PanelCalculo* p) {
        // Each change is followed by its _Click handler in year, month, day order, as a user's
        // clicks would come. With indexes 1, 3 and 13 the panel reports 14/04/2027: 19 days to
        // 31/12, plus 31 for January makes 50, plus 28 makes 78, plus 31 makes 109, plus 14 makes
        // 123.
        p->CmbAnno->setCurrentIndex(1);
        p->CmbAnno_Click();
        p->CmbMes->setCurrentIndex(3);
        p->CmbMes_Click();
        // Index 13 gives day 14, as the date checked in entregaSinPlenmarEnMarcha shows.
        p->OptDia[13]->setChecked(true);
        p->OptDia_Click(13);
    }
    // Reads from the options file at rutas.opciones, so the tests see what the form saved there,
    // not only what the panel holds.
    QString opcion(Opcion o) const { return LeerOpcion(o, Programa::Orlenta, e->estado.rutas.opciones); }

  private slots:
    void init() {
        e = std::make_unique<Entorno>();
        e->agenda({{"Ana L\u00f3pez", "05/03/1980"}});
        // A fresh fake also clears perfil, which stays empty until a test calls programaDePrueba.
        servicios = ServiciosPlenmar();
    }
    void cleanup() { e.reset(); }

    // "sI" proves the Si check ignores case; a missing key behaves like "No".
    void entradaDeInicioAntigua_data() {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<bool>("borra");
        QTest::newRow("Si") << QStringLiteral("Si") << true;
        QTest::newRow("si en minusculas") << QStringLiteral("sI") << true;
        QTest::newRow("No") << QStringLiteral("No") << false;
        QTest::newRow("sin clave") << QString() << false;
    }
    void entradaDeInicioAntigua() {
        QFETCH(QString, inicio);
        QFETCH(bool, borra);
        // The key is written only for non-empty rows, so "sin clave" runs against an options file
        // without it.
        if (!inicio.isEmpty()) EscribirOpcion(Opcion::PlenmarInicio, inicio, e->estado.rutas.opciones);
        // Buscar rather than the calculation panel shows that the cleanup runs whichever tool the
        // form opens on.
        auto w = abrir(Herramienta::Buscar); // every opening, whatever the panel
        // An "autoarranque-" call carrying "Plen" is the removal of Plenmar's startup entry; rows
        // that do not remove must make no such call at all.
        QCOMPARE(servicios.llamadas(QStringLiteral("autoarranque-")),
                 borra ? QStringList{QStringLiteral("Plen")} : QStringList{});
        // Setting the option back to "No" is what stops the removal from repeating on the next
        // opening.
        if (borra) QCOMPARE(opcion(Opcion::PlenmarInicio), QStringLiteral("No"));
        // The log is cleared so the second opening is judged on its own: for every row it must
        // make no removal call.
        servicios.registro.clear();
        abrir(Herramienta::Buscar);
        QVERIFY(servicios.llamadas(QStringLiteral("autoarranque-")).isEmpty());
    }

    void programaSueltoEnLaCarpeta() {
        // A Plen.exe lying in the product folder with no option naming it is deleted on opening,
        // here with the Copias tool.
        e->carpeta.escribir(QStringLiteral("Plen.exe"), "viejo");
        abrir(Herramienta::Copias);
        QVERIFY(!e->carpeta.existe(QStringLiteral("Plen.exe")));
    }

    void programaElegidoEnLaCarpetaSeQueda() {
        // The same loose file is kept when the saved option points at it, in contrast with
        // programaSueltoEnLaCarpeta.
        e->carpeta.escribir(QStringLiteral("Plen.exe"), "elegido");
        EscribirOpcion(Opcion::Plenmar, e->carpeta.ruta(QStringLiteral("Plen.exe")),
                       e->estado.rutas.opciones);
        abrir();
        QVERIFY(e->carpeta.existe(QStringLiteral("Plen.exe")));
    }

    void elegirPrograma() {
        const QString programa = programaDePrueba();
        // Sound is on so the click plays S7.wav from the product folder, which is checked below.
        e->estado.sonido = true;
        auto w = abrir();
        // The fake dialog returns this file as if the user had picked it.
        servicios.archivosElegidos = {programa};
        w->PicCalculo->CmdSelCarpeta_Click();
        QCOMPARE(servicios.llamadas(QStringLiteral("wav")),
                 QStringList{e->carpeta.ruta(QStringLiteral("S7.wav"))});
        // The dialog request joins title, filter label with its Plen.exe and Plen patterns, the
        // product folder and "abrir" with '|'.
        QCOMPARE(servicios.llamadas(QStringLiteral("dialogo")),
                 QStringList{QStringLiteral("Seleccione la carpeta donde est\u00e1 el programa .: Plenmar :.|"
                                            "Programa .: Plenmar :.|Plen.exe;Plen|") +
                             e->carpeta.carpeta() + QStringLiteral("|abrir")});
        // The pick is saved both in the options file and in the panel.
        QCOMPARE(opcion(Opcion::Plenmar), programa);
        QCOMPARE(w->PicCalculo->programaPlenmar(), programa);
        QVERIFY(servicios.mensajes.isEmpty());

        // An empty list acts as a cancelled dialog: no message, and the earlier choice stays
        // saved.
        servicios.archivosElegidos.clear(); // cancel
        w->PicCalculo->CmdSelCarpeta_Click();
        QCOMPARE(servicios.llamadas(QStringLiteral("mensaje")), QStringList()); // no failure to tell
        QCOMPARE(opcion(Opcion::Plenmar), programa);
    }

    // A path the options file cannot hold would be remembered with "?" and never found again.
    void programaConRutaNoRepresentable() {
        const QString anterior = programaDePrueba();
        // Saved first so the test can check that a refused pick leaves this earlier choice
        // untouched.
        EscribirOpcion(Opcion::Plenmar, anterior, e->estado.rutas.opciones);
        auto w = abrir();
        // A path whose folder name the options file cannot hold.
        servicios.archivosElegidos = {QString::fromUtf8("/home/ия/Plen")};
        w->PicCalculo->CmdSelCarpeta_Click();
        // The message names each character that cannot be saved; the option and the panel both
        // keep the previous program.
        QCOMPARE(servicios.llamadas(QStringLiteral("mensaje")),
                 QStringList{QString::fromUtf8("Inténtelo de nuevo.|La ruta del programa contiene caracteres que "
                                               "los archivos de Quendal no pueden guardar: «и» «я».\r\r"
                                               "Escríbalo sin esos caracteres.|64|0")});
        QCOMPARE(opcion(Opcion::Plenmar), anterior);
        QCOMPARE(w->PicCalculo->programaPlenmar(), anterior);
    }

    // Both names the file dialog accepts can be handed the date.
    void entregaSinPlenmarEnMarcha_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("Plen.exe") << QStringLiteral("Plen.exe");
        QTest::newRow("Plen") << QStringLiteral("Plen");
    }
    void entregaSinPlenmarEnMarcha() {
        QFETCH(QString, nombre);
        const QString programa = programaDePrueba(nombre);
        EscribirOpcion(Opcion::Plenmar, programa, e->estado.rutas.opciones);
        auto w = abrir();
        elegirFecha(w->PicCalculo);
        QCOMPARE(w->PicCalculo->fechaSeleccionada(), QDate(2027, 4, 14));
        // Label 4 is the one that hands the date over; otrasEtiquetasNoHacenNada shows the other
        // labels do nothing.
        w->PicCalculo->LblRdo_Click(4);
        // With no running processes listed there is no "terminar" entry: the program is looked up,
        // then started with nothing after the '|'.
        QCOMPARE(servicios.registro, (QStringList{QStringLiteral("programa|") + programa,
                                                  QStringLiteral("shell|") + programa + QLatin1Char('|')}));
        // The profile is written whole, with a [Datos] section and Windows line ends, for
        // 14/04/2027.
        QCOMPARE(e->carpeta.leer(QStringLiteral("otros/Plenmar/Plen.INI")),
                 QByteArray("[Datos]\r\nFecha=14/04/2027\r\n"));
    }

    void entregaConPlenmarEnMarcha_data() {
        QTest::addColumn<bool>("terminaBien");
        QTest::newRow("termina") << true;
        QTest::newRow("no se deja terminar") << false;
    }
    void entregaConPlenmarEnMarcha() {
        QFETCH(bool, terminaBien);
        const QString programa = programaDePrueba();
        EscribirOpcion(Opcion::Plenmar, programa, e->estado.rutas.opciones);
        // Plenmar's own settings beside the date survive the hand-over.
        e->carpeta.escribir(QStringLiteral("otros/Plenmar/Plen.INI"),
                            TextoWindows(QStringLiteral("[Datos]\nFecha=01/01/2020\nEvento=Boda\n")));
        // Two processes are listed, but the expected log ends only 4321, so the second must not be
        // asked to end.
        servicios.procesos = {4321, 5555};
        servicios.terminaBien = terminaBien;
        auto w = abrir();
        elegirFecha(w->PicCalculo);
        w->PicCalculo->LblRdo_Click(4);

        // The lookup and the request to end come first in both rows; what follows depends on
        // whether the copy closed.
        QStringList esperado = {QStringLiteral("programa|") + programa, QStringLiteral("terminar|4321")};
        if (!terminaBien)
            esperado << QStringLiteral(
                "mensaje|Cierre el programa manualmente.|Quendal no puede cerrar el programa "
                ".:Plenmar:.\rPor favor, ci\u00e9rrelo usted manualmente para que se "
                "muestren\rlos d\u00edas que faltan hasta la fecha seleccionada "
                "correctamente.|64|0");
        else
            esperado << QStringLiteral("shell|") + programa + QLatin1Char('|');
        // When the copy will not close, the message replaces the start: the program is not run a
        // second time.
        QCOMPARE(servicios.registro, esperado);
        // The running copy was asked to end before the new date was written.
        QVERIFY(servicios.perfilAlTerminar.contains("Fecha=01/01/2020"));
        // A copy still running would write its own file over the date as it quits, or run on
        // beside a second one: nothing is written and nothing started then.
        QCOMPARE(e->carpeta.leer(QStringLiteral("otros/Plenmar/Plen.INI")),
                 terminaBien ? QByteArray("[Datos]\r\nFecha=14/04/2027\r\nEvento=Boda\r\n")
                             : QByteArray("[Datos]\r\nFecha=01/01/2020\r\nEvento=Boda\r\n"));
    }

    // Only a program named as the file dialog lets the user pick it is ever started: any other
    // path in the options file is refused before anything is ended, written or run.
    void soloSeAbrePlenmar_data() {
        QTest::addColumn<QString>("nombre");
        // "plen" shows the name is compared with case; the empty row uses the folder path itself,
        // ending in '/'.
        QTest::newRow("otro programa") << QStringLiteral("borrar-todo.sh");
        QTest::newRow("otras mayusculas") << QStringLiteral("plen");
        QTest::newRow("sin nombre") << QStringLiteral("");
    }
    // Each row names a path that must be refused before any lookup of running copies, any ending,
    // writing or starting.
    void soloSeAbrePlenmar() {
        QFETCH(QString, nombre);
        const QString programa = nombre.isEmpty() ? e->carpeta.ruta(QStringLiteral("otros/Plenmar/"))
                                                  : programaDePrueba(nombre);
        EscribirOpcion(Opcion::Plenmar, programa, e->estado.rutas.opciones);
        // A running process is listed so that ending it would show in the log if the refusal came
        // too late.
        servicios.procesos = {4321};
        auto w = abrir();
        elegirFecha(w->PicCalculo);
        w->PicCalculo->LblRdo_Click(4);
        QCOMPARE(servicios.llamadas(QStringLiteral("mensaje")),
                 QStringList{QStringLiteral("No se puede abrir este programa...|"
                                            "Solo se puede abrir el programa .:Plenmar:. (Plen o Plen.exe), "
                                            "y la opci\u00f3n guardada indica otro:\r") +
                             programa + QStringLiteral("\r\rElija de nuevo el programa .:Plenmar:.|48|0")});
        // The single entry is the message: no lookup, no "terminar" and no "shell".
        QCOMPARE(servicios.registro.size(), 1);
        // No profile of any name is left in the folder.
        QVERIFY(QDir(e->carpeta.ruta(QStringLiteral("otros/Plenmar"))).entryList(QStringList{"*.INI"}, QDir::Files).isEmpty());
    }

    // A link named as Plenmar is judged by the file it leads to, and that file is what is looked
    // for, given its profile and started.
    void enlaceSeJuzgaPorSuDestino_data() {
        QTest::addColumn<QString>("destino"); // relative to the product folder; empty: leads nowhere
        QTest::addColumn<bool>("entrega");
        QTest::newRow("a Plenmar en otra carpeta") << "instalado/Plen" << true;
        QTest::newRow("a Plen.exe") << "instalado/Plen.exe" << true;
        QTest::newRow("a otro programa") << "instalado/borrar-todo.sh" << false;
        QTest::newRow("a nada") << "" << false;
    }
    void enlaceSeJuzgaPorSuDestino() {
        QFETCH(QString, destino);
        QFETCH(bool, entrega);
        QString real;
        if (!destino.isEmpty()) {
            e->carpeta.escribir(destino, "#!/bin/sh\nexit 0\n");
            real = e->carpeta.ruta(destino);
            QFile::setPermissions(real, QFile::permissions(real) | QFileDevice::ExeOwner);
        }
        QDir().mkpath(e->carpeta.ruta(QStringLiteral("enlaces")));
        const QString enlace = e->carpeta.ruta(QStringLiteral("enlaces/Plen"));
        // In the "a nada" row the link points at a path that is never created, so it leads
        // nowhere.
        QVERIFY(QFile::link(destino.isEmpty() ? e->carpeta.ruta(QStringLiteral("no-hay")) : real, enlace));
        EscribirOpcion(Opcion::Plenmar, enlace, e->estado.rutas.opciones);
        servicios.procesos = {4321};
        auto w = abrir();
        elegirFecha(w->PicCalculo);
        w->PicCalculo->LblRdo_Click(4);
        if (entrega) {
            // The log and the profile use the target's canonical path, not the link's.
            const QString canonica = QFileInfo(real).canonicalFilePath();
            QCOMPARE(servicios.registro,
                     (QStringList{QStringLiteral("programa|") + canonica, QStringLiteral("terminar|4321"),
                                  QStringLiteral("shell|") + canonica + QLatin1Char('|')}));
            // The profile is written beside the target, and none is made beside the link.
            QCOMPARE(e->carpeta.leer(QStringLiteral("instalado/Plen.INI")),
                     QByteArray("[Datos]\r\nFecha=14/04/2027\r\n"));
            QVERIFY(!e->carpeta.existe(QStringLiteral("enlaces/Plen.INI")));
        } else {
            // Refused links give one message, which is the only log entry, with the link's path
            // shown and no profile beside any target.
            QCOMPARE(servicios.llamadas(QStringLiteral("mensaje")).size(), 1);
            QCOMPARE(servicios.registro.size(), 1);
            QCOMPARE(servicios.mensajes.first().titulo, QStringLiteral("No se puede abrir este programa..."));
            QVERIFY(servicios.mensajes.first().texto.contains(enlace));
            QVERIFY(!e->carpeta.existe(QStringLiteral("instalado/Plen.INI")));
            QVERIFY(!e->carpeta.existe(QStringLiteral("instalado/borrar-todo.INI")));
        }
    }

    // A Plen the shell would not run as a program would go to the desktop's opener instead:
    // refused before anything is ended, written or started.
    void programaQueNoSeEjecuta_data() {
        QTest::addColumn<QByteArray>("contenido"); // empty: a folder named Plen
        QTest::addColumn<bool>("ejecutable");
        QTest::newRow("sin permiso de ejecucion") << QByteArray("#!/bin/sh\nexit 0\n") << false;
        QTest::newRow("documento con permiso") << QByteArray("Plenmar: notas\n") << true;
        QTest::newRow("carpeta") << QByteArray() << true;
    }
    void programaQueNoSeEjecuta() {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, ejecutable);
        const QString programa = e->carpeta.ruta(QStringLiteral("otros/Plenmar/Plen"));
        // An empty content row makes a folder named Plen instead of a file.
        if (contenido.isEmpty()) {
            QVERIFY(QDir().mkpath(programa));
        } else {
            e->carpeta.escribir(QStringLiteral("otros/Plenmar/Plen"), contenido);
            // Permissions are set outright rather than added, so the first row really has no
            // execute bit.
            QFile::setPermissions(programa, ejecutable
                                                ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                : QFile::ReadOwner | QFile::WriteOwner);
        }
        EscribirOpcion(Opcion::Plenmar, programa, e->estado.rutas.opciones);
        servicios.procesos = {4321};
        auto w = abrir();
        elegirFecha(w->PicCalculo);
        w->PicCalculo->LblRdo_Click(4);
        // Only the message is logged: nothing is ended or started.
        QCOMPARE(servicios.registro.size(), 1);
        QCOMPARE(servicios.mensajes.size(), 1);
        // The message shows the canonical path of the refused Plen.
        QCOMPARE(
            servicios.mensajes.first().texto,
            QStringLiteral("El programa .:Plenmar:. no se puede ejecutar:\r") +
                QFileInfo(programa).canonicalFilePath() +
                QStringLiteral("\r\rCompruebe que es el programa y que tiene permiso de ejecuci\u00f3n.\r\r"
                               "Elija de nuevo el programa .:Plenmar:."));
        // No profile is written for a program that cannot run.
        QVERIFY(!e->carpeta.existe(QStringLiteral("otros/Plenmar/Plen.INI")));
    }

    // Plen.INI is rewritten whole with Windows line ends: a link there, or anything that is not
    // a plain file, is left alone and nothing is started.
    void perfilQueNoEsUnArchivoNormal_data() {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("enlace a un archivo") << "enlace";
        QTest::newRow("carpeta") << "carpeta";
        QTest::newRow("tuberia") << "tuberia";
    }
    void perfilQueNoEsUnArchivoNormal() {
        QFETCH(QString, tipo);
        const QString programa = programaDePrueba(QStringLiteral("Plen"));
        const QString perfil = e->carpeta.ruta(QStringLiteral("otros/Plenmar/Plen.INI"));
        // The text the link leads to, which must come through the refusal byte for byte.
        const QByteArray ajeno("# notas del usuario\nuna linea\n");
        if (tipo == QLatin1String("enlace")) {
            e->carpeta.escribir(QStringLiteral("notas.txt"), ajeno);
            QVERIFY(QFile::link(e->carpeta.ruta(QStringLiteral("notas.txt")), perfil));
        } else if (tipo == QLatin1String("carpeta")) {
            QVERIFY(QDir().mkpath(perfil));
        } else {
            // A named pipe with owner read and write; a blocking open of it for writing would wait
            // for a reader.
            QCOMPARE(::mkfifo(QFile::encodeName(perfil).constData(), 0600), 0);
        }
        EscribirOpcion(Opcion::Plenmar, programa, e->estado.rutas.opciones);
        servicios.procesos = {4321};
        auto w = abrir();
        elegirFecha(w->PicCalculo);
        w->PicCalculo->LblRdo_Click(4);
        // One log entry, the message, and it names the profile path that could not be written.
        QCOMPARE(servicios.registro.size(), 1);
        QCOMPARE(servicios.mensajes.size(), 1);
        QVERIFY(servicios.mensajes.first().texto.startsWith(
            QStringLiteral("No se puede escribir la fecha para el programa .:Plenmar:.\r")));
        QVERIFY(servicios.mensajes.first().texto.contains(perfil));
        // The link is still a link and the file it leads to is unchanged.
        if (tipo == QLatin1String("enlace")) {
            QCOMPARE(e->carpeta.leer(QStringLiteral("notas.txt")), ajeno);
            QVERIFY(QFileInfo(perfil).isSymLink());
        }
    }

    // A date that cannot be written is told, and the program is not started with the date it
    // had before.
    void fechaQueNoSeEscribe() {
        const QString programa = programaDePrueba(QStringLiteral("Plen"));
        // An older date already on disk, which the failed write must leave in place.
        e->carpeta.escribir(QStringLiteral("otros/Plenmar/Plen.INI"),
                            TextoWindows(QStringLiteral("[Datos]\nFecha=01/01/2020\n")));
        EscribirOpcion(Opcion::Plenmar, programa, e->estado.rutas.opciones);
        auto w = abrir();
        elegirFecha(w->PicCalculo);
        // The next write fails at the flush step with a full-disk error; the fault is cleared
        // right after the click so no later write in the run is hit.
        injectWriteFault(WriteStep::Flush, ENOSPC);
        w->PicCalculo->LblRdo_Click(4);
        injectWriteFault(WriteStep::None, 0);
        // Plenmar is not started once the date could not be written.
        QVERIFY(servicios.llamadas(QStringLiteral("shell")).isEmpty());
        QCOMPARE(servicios.mensajes.size(), 1);
        const PeticionMensaje& aviso = servicios.mensajes.first();
        QCOMPARE(aviso.titulo, QStringLiteral("Error al guardar la fecha."));
        QCOMPARE(aviso.icono, IconoMensaje::Critico);
        // The full-disk error is told in words, with the profile's path filled in.
        QCOMPARE(aviso.texto,
                 QStringLiteral("No se pudo escribir la fecha para el programa .:Plenmar:.\r\r"
                                "El disco est\u00e1 lleno: no hay espacio para escribir \u00ab%1\u00bb.\r\r"
                                "No se ha abierto el programa, para que no muestre otra fecha.")
                     .arg(e->carpeta.ruta(QStringLiteral("otros/Plenmar/Plen.INI"))));
        // The failed write leaves the earlier profile exactly as it was.
        QCOMPARE(e->carpeta.leer(QStringLiteral("otros/Plenmar/Plen.INI")),
                 TextoWindows(QStringLiteral("[Datos]\nFecha=01/01/2020\n")));
    }

    // No option is saved, so the first click on label 4 must ask for the program instead of
    // handing the date over.
    void sinProgramaElegido() {
        const QString programa = programaDePrueba();
        auto w = abrir();
        elegirFecha(w->PicCalculo);
        // Answer for the dialog the first click opens.
        servicios.archivosElegidos = {programa};
        w->PicCalculo->LblRdo_Click(4);

        // The first click warns that the program was not found, offers the help file from the
        // product folder, opens the dialog once and saves the pick.
        QCOMPARE(servicios.mensajes.size(), 1);
        const PeticionMensaje& aviso = servicios.mensajes.first();
        QCOMPARE(aviso.texto,
                 QStringLiteral("No se encontr\u00f3 el programa que avisa los d\u00edas que faltan\rpara "
                                "un evento. Consulte la ayuda del programa al respecto."));
        QCOMPARE(aviso.titulo, QStringLiteral("No se puede abrir este programa..."));
        QCOMPARE(aviso.icono, IconoMensaje::Exclamacion);
        QCOMPARE(aviso.archivoAyuda, e->carpeta.ruta(QStringLiteral("Ayuda.chm")));
        QCOMPARE(servicios.llamadas(QStringLiteral("dialogo")).size(), 1);
        QCOMPARE(opcion(Opcion::Plenmar), programa);
        // This click only chose the program; nothing was handed over yet.
        QVERIFY(servicios.llamadas(QStringLiteral("shell")).isEmpty());
        // The profile is not created by the choosing click.
        QVERIFY(!QFile::exists(servicios.perfil));

        // A second click now finds the saved program, writes the profile and starts it with no
        // arguments.
        w->PicCalculo->LblRdo_Click(4);
        QCOMPARE(servicios.llamadas(QStringLiteral("shell")), QStringList{programa + QLatin1Char('|')});
        QVERIFY(QFile::exists(servicios.perfil));
    }

    void otrasEtiquetasNoHacenNada() {
        EscribirOpcion(Opcion::Plenmar, programaDePrueba(), e->estado.rutas.opciones);
        auto w = abrir();
        elegirFecha(w->PicCalculo);
        // Every label index except 4, including those on both sides of it.
        for (int i : {0, 1, 2, 3, 5, 6})
            w->PicCalculo->LblRdo_Click(i);
        // Nothing at all is logged: no lookup, message, ending or start.
        QVERIFY(servicios.registro.isEmpty());
    }
};

// QTEST_MAIN builds main to run each private slot; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstFrmUtilPlenmar)
#include "tst_frmutil_plenmar.moc"
