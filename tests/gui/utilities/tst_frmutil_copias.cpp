// The backup panel: the remembered backup, create, restore, the reset question and failed copies.
#include "DiscoPrueba.h"
#include "Entorno.h"
#include "core/AtomicWrite.h"
#include "core/Fechas.h"
#include "core/Opciones.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelCopia.h"

#include <QPushButton>

#include <QDir>
#include <QLabel>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

#include <memory>

// How a restore treats the file chosen.
enum class Trato { Rechazo, PreguntaVacia, PreguntaNormal };

// Each test gets a new environment whose agenda holds two contacts. The form is opened per test
// with abrir, only after the files and options the test needs are in place, because opening
// already looks at the remembered backup.
class TstFrmUtilCopias : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e;

    // The remembered backup is checked inside Form_Activate, so preguntaDeReinicio queues its
    // answer before calling this.
    std::unique_ptr<FrmUtil> abrir() {
        auto w = std::make_unique<FrmUtil>(e->estado, e->servicios, Herramienta::Copias);
        w->Form_Activate();
        return w;
    }
    // Reads one of Orlenta's options from the options file on disk, so checks see what the panel
    // saved rather than what its labels show. An unset backup folder reads as "Ninguna".
    QString opcion(Opcion o) const { return LeerOpcion(o, Programa::Orlenta, e->estado.rutas.opciones); }
    // Writes the folder and date together, in the shape a finished backup leaves them, before the
    // form is opened.
    void recordada(const QString& carpeta, const QString& fecha) const {
        EscribirOpciones({{Opcion::BackUpCarpeta, carpeta}, {Opcion::BackUpFecha, fecha}},
                         e->estado.rutas.opciones);
    }
    QStringList mensajes() const { return e->servicios.llamadas(QStringLiteral("mensaje")); }
    // Writes a minimal agenda with Total=0 at copias/vieja.obk through TextoWindows and returns
    // its full path.
    QString copiaExistente() const {
        const QString ruta = e->carpeta.ruta(QStringLiteral("copias/vieja.obk"));
        e->carpeta.escribir(QStringLiteral("copias/vieja.obk"),
                            TextoWindows(QStringLiteral("[Datos]\nTotal=0\n")));
        return ruta;
    }

  private slots:
    // The two contacts set here are where the restore messages get "2 contactos".
    void init() {
        e = std::make_unique<Entorno>();
        e->agenda({{"Ana L\u00f3pez", "05/03/1980"}, {"Luis", "01/01/1990"}});
    }
    void cleanup() { e.reset(); }

    // archivosElegidos is empty, so the fake dialog cancels. Each dialog call is logged as title,
    // filter name, pattern, start folder and mode. While no backup is remembered, the start folder
    // is the environment's own folder.
    void primeraApertura() {
        auto w = abrir();
        QCOMPARE(w->PicCopia->LblFecha->text(), QStringLiteral("Sin fecha..."));
        QCOMPARE(w->PicCopia->LblCopia->text(), QStringLiteral("No existe ninguna copia de seguridad..."));
        QVERIFY(mensajes().isEmpty());
        w->PicCopia->CmdBackUp_Click(1); // the fake cancels
        w->PicCopia->CmdBackUp_Click(2);
        QCOMPARE(
            e->servicios.llamadas(QStringLiteral("dialogo")),
            (QStringList{QStringLiteral("Guardar una copia de seguridad...|Copias de seguridad|*.obk|") +
                             e->carpeta.carpeta() + QStringLiteral("|guardar"),
                         QStringLiteral("Restaurar una copia de seguridad...|Copias de seguridad|*.obk|") +
                             e->carpeta.carpeta() + QStringLiteral("|abrir")}));
        // Closing the dialog is no failure: nothing is said, for an export either.
        w->PicCopia->CmdExportar_Click();
        QCOMPARE(e->servicios.llamadas(QStringLiteral("dialogo")).size(), 3);
        // Two cancelled backups and a cancelled export produce no message and leave the folder
        // option unset.
        QCOMPARE(mensajes(), QStringList());
        QCOMPARE(opcion(Opcion::BackUpCarpeta), QStringLiteral("Ninguna"));
    }

    // "Restaurar..." lists only "*.obk": a name typed without an extension gets it, and a name
    // with an extension of its own keeps it.
    void crear_data() {
        // Only a name with no extension at all gets ".obk" added: a dot inside the name counts as
        // an extension of its own.
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("sin extension") << "micopia"
                                       << "micopia.obk";
        QTest::newRow("con .obk") << "Familia.obk"
                                  << "Familia.obk";
        QTest::newRow("con otra extension") << "micopia.bak"
                                            << "micopia.bak";
        QTest::newRow("punto en el nombre") << "copia.diciembre"
                                            << "copia.diciembre";
    }
    // The backup is a byte-for-byte copy of OrlAge.INI. When ".obk" was added, nothing may exist
    // under the name as typed. The full file path is remembered as the folder, and today's long
    // date as the date; both labels show them.
    void crear() {
        QFETCH(QString, escrito);
        QFETCH(QString, archivo);
        auto w = abrir();
        e->servicios.archivosElegidos = {e->carpeta.ruta(escrito)};
        w->PicCopia->CmdBackUp_Click(1);
        const QString destino = e->carpeta.ruta(archivo);
        QCOMPARE(e->carpeta.leer(archivo), e->carpeta.leer(QStringLiteral("OrlAge.INI")));
        if (escrito != archivo) QVERIFY(!e->carpeta.existe(escrito));
        const QString hoy = FechaLarga(QDate::currentDate());
        QCOMPARE(w->PicCopia->LblFecha->text(), hoy);
        QCOMPARE(w->PicCopia->LblCopia->text(), destino);
        QCOMPARE(opcion(Opcion::BackUpCarpeta), destino);
        QCOMPARE(opcion(Opcion::BackUpFecha), hoy);
        QCOMPARE(mensajes(),
                 QStringList{QStringLiteral(
                     "Operaci\u00f3n finalizada.|La copia de seguridad se ha creado correctamente.|64|0")});

        // Next time the dialog starts where the backup went.
        w->PicCopia->CmdBackUp_Click(1);
        // The second dialog's start folder is matched after cleanPath, between the '|' separators
        // of the logged call.
        QVERIFY(e->servicios.llamadas(QStringLiteral("dialogo"))
                    .last()
                    .contains(QLatin1Char('|') + QDir::cleanPath(e->carpeta.carpeta()) + QLatin1Char('|')));
    }

    // A name typed without extension that is an existing backup once ".obk" is added: the
    // question names the file that would be replaced.
    void crearSinExtensionSobreUnaCopia() {
        // The typed "copias/vieja" becomes copias/vieja.obk, which exists, so the replace question
        // names that path. Answering No leaves the file as it was and writes nothing under the
        // typed name.
        copiaExistente();
        const QByteArray antes = e->carpeta.leer(QStringLiteral("copias/vieja.obk"));
        auto w = abrir();
        e->servicios.archivosElegidos = {e->carpeta.ruta(QStringLiteral("copias/vieja"))};
        e->servicios.respuestas = {RespuestaMensaje::No};
        w->PicCopia->CmdBackUp_Click(1);
        QCOMPARE(e->titulosMensajes(), QStringList{QStringLiteral("Guardar una copia de seguridad...")});
        QVERIFY(e->servicios.mensajes.first().texto.contains(
            e->carpeta.ruta(QStringLiteral("copias/vieja.obk"))));
        QCOMPARE(e->carpeta.leer(QStringLiteral("copias/vieja.obk")), antes);
        QVERIFY(!e->carpeta.existe(QStringLiteral("copias/vieja")));
    }

    // A file already there is replaced only once the user has said yes, in Spanish.
    void crearSobreUnaCopiaExistente_data() {
        QTest::addColumn<bool>("reemplazar");
        QTest::newRow("si") << true;
        QTest::newRow("no") << false;
    }
    // Only a Yes replaces the file with the agenda and remembers it. A No ends after the question,
    // with no second message and nothing remembered. The question separates its lines with '\r'.
    void crearSobreUnaCopiaExistente() {
        QFETCH(bool, reemplazar);
        const QString vieja = copiaExistente();
        const QByteArray antes = e->carpeta.leer(QStringLiteral("copias/vieja.obk"));
        auto w = abrir();
        e->servicios.archivosElegidos = {vieja};
        e->servicios.respuestas = {reemplazar ? RespuestaMensaje::Si : RespuestaMensaje::No};
        w->PicCopia->CmdBackUp_Click(1);

        // The question is the first message in both rows, so it is asked before anything is
        // written.
        QVERIFY(!e->servicios.mensajes.isEmpty());
        const PeticionMensaje& pregunta = e->servicios.mensajes.first();
        QCOMPARE(pregunta.botones, BotonesMensaje::SiNo);
        QCOMPARE(pregunta.titulo, QStringLiteral("Guardar una copia de seguridad..."));
        QCOMPARE(pregunta.texto, QStringLiteral("El archivo\r") + vieja +
                                     QStringLiteral("\rya existe. \u00bfDesea reemplazarlo por la copia de "
                                                    "seguridad de la agenda?"));
        if (reemplazar) {
            QCOMPARE(e->carpeta.leer(QStringLiteral("copias/vieja.obk")),
                     e->carpeta.leer(QStringLiteral("OrlAge.INI")));
            QCOMPARE(opcion(Opcion::BackUpCarpeta), vieja);
        } else {
            QCOMPARE(e->carpeta.leer(QStringLiteral("copias/vieja.obk")), antes);
            QCOMPARE(e->servicios.mensajes.size(), 1);
            QCOMPARE(opcion(Opcion::BackUpCarpeta), QStringLiteral("Ninguna"));
        }
    }

    // Button 1 creates and button 2 restores. Both are pointed at a path whose folders do not
    // exist.
    void copiaFallidaNoCambiaLaRecordada_data() {
        QTest::addColumn<int>("boton");
        QTest::newRow("crear en carpeta inexistente") << 1;
        QTest::newRow("restaurar un archivo que ya no esta") << 2;
    }
    // The failure ends with a critical "Error al copiar la agenda." and no success text in any
    // message. The remembered folder and date, both labels, the agenda bytes and the reload flag
    // all stay as they were.
    void copiaFallidaNoCambiaLaRecordada() {
        QFETCH(int, boton);
        const QString vieja = copiaExistente();
        recordada(vieja, QStringLiteral("lunes, 1 de junio de 2026"));
        const QByteArray agendaAntes = e->carpeta.leer(QStringLiteral("OrlAge.INI"));
        auto w = abrir();
        e->servicios.archivosElegidos = {e->carpeta.ruta(QStringLiteral("no/existe/copia.obk"))};
        w->PicCopia->CmdBackUp_Click(boton);

        QCOMPARE(e->servicios.mensajes.last().icono, IconoMensaje::Critico);
        QCOMPARE(e->servicios.mensajes.last().titulo, QStringLiteral("Error al copiar la agenda."));
        for (const PeticionMensaje& m : e->servicios.mensajes)
            QVERIFY(!m.texto.contains(QStringLiteral("correctamente")));
        QCOMPARE(opcion(Opcion::BackUpCarpeta), vieja);
        QCOMPARE(opcion(Opcion::BackUpFecha), QStringLiteral("lunes, 1 de junio de 2026"));
        QCOMPARE(w->PicCopia->LblCopia->text(), vieja);
        QCOMPARE(w->PicCopia->LblFecha->text(), QStringLiteral("lunes, 1 de junio de 2026"));
        QCOMPARE(e->carpeta.leer(QStringLiteral("OrlAge.INI")), agendaAntes);
        QVERIFY(!e->estado.recargar);
    }

    // Creating a backup on a full disk is an error, never "se ha creado correctamente", and the
    // copy that was there stays whole.
    void crearEnDiscoLleno() {
        // If the test disk can be mounted, a real full disk is used. Otherwise the atomic writer
        // is made to fail at its flush step with ENOSPC.
        DiscoPrueba disco(256);
        QString destino;
        if (disco.montado()) {
            destino = disco.ruta(QStringLiteral("copia.obk"));
            // The old copy is written before the disk is filled, so the failed replacement has
            // something to leave untouched.
            QVERIFY(writeFileAtomically(destino, "copia anterior"));
            QVERIFY(disco.llenar());
        } else {
            destino = e->carpeta.ruta(QStringLiteral("copia.obk"));
            e->carpeta.escribir(QStringLiteral("copia.obk"), "copia anterior");
            injectWriteFault(WriteStep::Flush, ENOSPC);
        }
        recordada(destino, QStringLiteral("lunes, 1 de junio de 2026"));
        auto w = abrir();
        e->servicios.archivosElegidos = {destino};
        // The copy that is there is to be replaced: the question is answered yes.
        e->servicios.respuestas = {RespuestaMensaje::Si};
        w->PicCopia->CmdBackUp_Click(1);
        // The fault is cleared right after the click so later tests write normally.
        injectWriteFault(WriteStep::None, 0);

        // There are exactly two messages: the replace question, answered yes, then the error that
        // quotes the destination between « and ».
        QCOMPARE(e->titulosMensajes(), (QStringList{QStringLiteral("Guardar una copia de seguridad..."),
                                                    QStringLiteral("Error al copiar la agenda.")}));
        QCOMPARE(e->servicios.mensajes[1].texto,
                 QStringLiteral("No se pudo crear la copia de seguridad.\r\r"
                                "El disco está lleno: no hay espacio para escribir «%1».")
                     .arg(destino));
        // The old file still reads "copia anterior", so the failed write did not damage it, and
        // the date label keeps the remembered date.
        QFile copia(destino);
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), QByteArray("copia anterior"));
        QCOMPARE(w->PicCopia->LblFecha->text(), QStringLiteral("lunes, 1 de junio de 2026"));
    }

    // A private agenda gives a private backup.
    void copiaConLosPermisosDeLaAgenda() {
        // With the agenda at owner read and write only, the new backup gets mode 0600 as well.
        // Masking st_mode with 0777 drops the file-type bits.
        QFile::setPermissions(e->estado.rutas.agenda, QFile::ReadOwner | QFile::WriteOwner);
        auto w = abrir();
        const QString destino = e->carpeta.ruta(QStringLiteral("privada.obk"));
        e->servicios.archivosElegidos = {destino};
        w->PicCopia->CmdBackUp_Click(1);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(destino).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    void rutaNoRepresentable_data() {
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("crear") << 1 << QString::fromUtf8("No se creó la copia de seguridad.");
        QTest::newRow("restaurar") << 2 << QString::fromUtf8("No se restauró la copia de seguridad.");
    }
    // The chosen path holds characters the program's files cannot store, and the message lists
    // each one between « ». Only the title depends on the button. The remembered backup, the
    // agenda, the chosen file and the reload flag are all left unchanged.
    void rutaNoRepresentable() {
        QFETCH(int, boton);
        QFETCH(QString, titulo);
        const QString vieja = copiaExistente();
        recordada(vieja, QStringLiteral("lunes, 1 de junio de 2026"));
        const QString rara = e->carpeta.ruta(QString::fromUtf8("ия.obk"));
        e->carpeta.escribir(QString::fromUtf8("ия.obk"), TextoWindows(QStringLiteral("[Datos]\nTotal=0\n")));
        const QByteArray agendaAntes = e->carpeta.leer(QStringLiteral("OrlAge.INI"));
        auto w = abrir();
        e->servicios.archivosElegidos = {rara};
        w->PicCopia->CmdBackUp_Click(boton);
        QCOMPARE(e->titulosMensajes(), QStringList{titulo});
        QCOMPARE(e->servicios.mensajes[0].texto,
                 QString::fromUtf8("La ruta de la copia de seguridad contiene caracteres que los archivos de "
                                   "Quendal no pueden guardar: «и» «я».\r\rEscríbalo sin esos caracteres."));
        QCOMPARE(opcion(Opcion::BackUpCarpeta), vieja);
        QCOMPARE(e->carpeta.leer(QStringLiteral("OrlAge.INI")), agendaAntes);
        QCOMPARE(e->carpeta.leer(QString::fromUtf8("ия.obk")), TextoWindows(QStringLiteral("[Datos]\nTotal=0\n")));
        QVERIFY(!e->estado.recargar);
    }

    void restaurar_data() {
        QTest::addColumn<bool>("si");
        QTest::addColumn<bool>("conocida");
        QTest::newRow("si, sin copia conocida") << true << false;
        QTest::newRow("no, sin copia conocida") << false << false;
        QTest::newRow("si, con copia conocida") << true << true;
    }
    // The agenda from init has 2 contacts and the chosen backup has 1; these are the two counts in
    // the success message. On Yes, the agenda takes the backup's bytes, the reload flag is set,
    // and the replaced agenda is kept in the dialog's start folder under a name carrying
    // 12_12_2026. On No, only the question is shown.
    void restaurar() {
        QFETCH(bool, si);
        QFETCH(bool, conocida);
        const QString vieja = copiaExistente();
        if (conocida) recordada(vieja, QStringLiteral("lunes, 1 de junio de 2026"));
        const QByteArray respaldo = TextoWindows(QStringLiteral("[Datos]\nTotal=1\n[Nombres]\nN1=Bea\n"));
        e->carpeta.escribir(QStringLiteral("otra.obk"), respaldo);
        const QByteArray agendaAntes = e->carpeta.leer(QStringLiteral("OrlAge.INI"));
        auto w = abrir();
        e->servicios.archivosElegidos = {e->carpeta.ruta(QStringLiteral("otra.obk"))};
        e->servicios.respuestas = {si ? RespuestaMensaje::Si : RespuestaMensaje::No};
        w->PicCopia->CmdBackUp_Click(2);

        // The confirmation is the first message, with an exclamation icon and Sí/No buttons.
        const PeticionMensaje& pregunta = e->servicios.mensajes.first();
        QCOMPARE(pregunta.titulo, QStringLiteral("Restaurar copia de seguridad."));
        QCOMPARE(pregunta.texto,
                 QStringLiteral("Se reemplazar\u00e1n todos los datos de la agenda\rcon los datos que "
                                "hay en la copia de seguridad.\r\r\u00bfEst\u00e1 seguro de esta "
                                "operaci\u00f3n?"));
        QCOMPARE(pregunta.icono, IconoMensaje::Exclamacion);
        QCOMPARE(pregunta.botones, BotonesMensaje::SiNo);
        QCOMPARE(e->carpeta.leer(QStringLiteral("OrlAge.INI")), si ? respaldo : agendaAntes);
        QCOMPARE(e->estado.recargar, si);
        // No gives only the question; Yes gives the question and then the success message.
        QCOMPARE(mensajes().size(), si ? 2 : 1);
        // The agenda that was replaced stays, dated, where "Restaurar..." starts; the message
        // names it.
        const QString anterior = QStringLiteral("agenda_12_12_2026_antes_de_restaurar.obk");
        // The dated copy exists only after a Yes, and it holds the agenda as it was before the
        // restore.
        QCOMPARE(e->carpeta.existe(anterior), si);
        if (si) {
            QCOMPARE(e->carpeta.leer(anterior), agendaAntes);
            QCOMPARE(mensajes().last(),
                     QStringLiteral("Operaci\u00f3n finalizada.|Se restaur\u00f3 correctamente la "
                                    "copia de seguridad.\r\rLa agenda tiene ahora 1 contacto.\r"
                                    "La agenda anterior, con 2 contactos, se guard\u00f3 en:\r") +
                         e->carpeta.ruta(anterior) + QStringLiteral("|64|0"));
        }
        // Either way the chosen file becomes the remembered backup.
        const QString fecha = conocida ? QStringLiteral("lunes, 1 de junio de 2026")
                                       : QStringLiteral("No se pudo leer la fecha.");
        // The chosen file is remembered even after a No. The date kept is the earlier remembered
        // one if there was one, and "No se pudo leer la fecha." otherwise.
        QCOMPARE(opcion(Opcion::BackUpCarpeta), e->carpeta.ruta(QStringLiteral("otra.obk")));
        QCOMPARE(opcion(Opcion::BackUpFecha), fecha);
        QCOMPARE(w->PicCopia->LblFecha->text(), fecha);
    }

    // The chosen file is read as an agenda before anything is asked or replaced. One that is
    // not an agenda is refused; an empty one over an agenda with contacts is asked about with
    // both counts. Either way nothing reaches the agenda (nor, later, "Copia_Agenda.obk")
    // unless the user said yes.
    void restaurarRevisaLaCopia_data() {
        // Trato is stored in the table as an int and cast back in the test.
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("trato");
        QTest::addColumn<bool>("si");
        const QByteArray vacia = TextoWindows(QStringLiteral("[Datos]\nTotal=0\nPredeterminado=Ninguno\n"));
        QTest::newRow("texto cualquiera")
            << QByteArray("Lista de la compra\npan\n") << int(Trato::Rechazo) << true;
        QTest::newRow("archivo vacio") << QByteArray() << int(Trato::Rechazo) << true;
        // The explicit length of 16 keeps the embedded zero bytes, which would otherwise end the
        // literal early.
        QTest::newRow("imagen") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << int(Trato::Rechazo)
                                << true;
        QTest::newRow("perfil de Plenmar")
            << TextoWindows(QStringLiteral("[Datos]\nFecha=14/04/2027\n")) << int(Trato::Rechazo) << true;
        QTest::newRow("opciones de Orlenta")
            << TextoWindows(QStringLiteral("[Opciones]\nSonido=Si\n[BackUp]\nCarpeta=Ninguna\n"))
            << int(Trato::Rechazo) << true;
        QTest::newRow("agenda vacia, no") << vacia << int(Trato::PreguntaVacia) << false;
        QTest::newRow("agenda vacia, si") << vacia << int(Trato::PreguntaVacia) << true;
        // Total=2 with birth dates but no names counts as having no contacts, so it gets the
        // empty-backup question.
        QTest::newRow("filas sin nombre, no")
            << TextoWindows(QStringLiteral("[Datos]\nTotal=2\n[FNac]\nFN1=01/01/1990\n"))
            << int(Trato::PreguntaVacia) << false;
        // Names without a [Datos] Total still count as contacts, so the normal question is asked.
        QTest::newRow("sin Total, con nombres") << TextoWindows(QStringLiteral("[Nombres]\nN1=Bea\nN2=Eva\n"))
                                                << int(Trato::PreguntaNormal) << true;
    }
    // Every chosen file is read as an agenda before any question. A restore happens only when the
    // file is not refused and the answer is Yes. That one flag decides the agenda bytes, the
    // reload flag, the dated copy and the success message.
    void restaurarRevisaLaCopia() {
        QFETCH(QByteArray, contenido);
        QFETCH(int, trato);
        QFETCH(bool, si);
        e->carpeta.escribir(QStringLiteral("elegida.obk"), contenido);
        const QString elegida = e->carpeta.ruta(QStringLiteral("elegida.obk"));
        const QByteArray agendaAntes = e->carpeta.leer(QStringLiteral("OrlAge.INI"));
        auto w = abrir();
        e->servicios.archivosElegidos = {elegida};
        e->servicios.respuestas = {si ? RespuestaMensaje::Si : RespuestaMensaje::No};
        w->PicCopia->CmdBackUp_Click(2);

        const PeticionMensaje& primero = e->servicios.mensajes.first();
        const bool restaurada = trato != int(Trato::Rechazo) && si;
        switch (Trato(trato)) {
        // A refused file gets one message with only an Aceptar button. It names the file and the
        // agenda's current 2 contacts, and the file is not remembered.
        case Trato::Rechazo:
            QCOMPARE(e->servicios.mensajes.size(), 1);
            QCOMPARE(primero.titulo, QStringLiteral("No se restaur\u00f3 la copia de seguridad."));
            QCOMPARE(primero.icono, IconoMensaje::Exclamacion);
            QCOMPARE(primero.botones, BotonesMensaje::Aceptar);
            QCOMPARE(primero.texto,
                     QStringLiteral("El archivo elegido no es una agenda de Quendal:\r") + elegida +
                         QStringLiteral("\rno tiene contactos que se puedan restaurar.\r\r"
                                        "La agenda actual no ha cambiado: sigue con 2 contactos."));
            // Not an agenda: it does not become the remembered backup either.
            QCOMPARE(opcion(Opcion::BackUpCarpeta), QStringLiteral("Ninguna"));
            break;
        // The empty-backup question gives both counts, and the file is remembered whatever the
        // answer.
        case Trato::PreguntaVacia:
            QCOMPARE(primero.titulo, QStringLiteral("Restaurar copia de seguridad."));
            QCOMPARE(primero.botones, BotonesMensaje::SiNo);
            QCOMPARE(primero.texto,
                     QStringLiteral("La copia de seguridad elegida no tiene ning\u00fan contacto,\r"
                                    "y la agenda actual tiene 2 contactos.\r\rSi la restaura, la agenda "
                                    "quedar\u00e1 vac\u00eda.\r\u00bfDesea restaurarla de todos modos?"));
            QCOMPARE(opcion(Opcion::BackUpCarpeta), elegida);
            break;
        case Trato::PreguntaNormal:
            QCOMPARE(primero.titulo, QStringLiteral("Restaurar copia de seguridad."));
            QVERIFY(primero.texto.startsWith(QStringLiteral("Se reemplazar\u00e1n todos los datos")));
            QCOMPARE(opcion(Opcion::BackUpCarpeta), elegida);
            break;
        }
        // After No, or after a refusal, the agenda keeps its exact bytes and nothing is reloaded.
        QCOMPARE(e->carpeta.leer(QStringLiteral("OrlAge.INI")), restaurada ? contenido : agendaAntes);
        QCOMPARE(e->estado.recargar, restaurada);
        QCOMPARE(e->carpeta.existe(QStringLiteral("agenda_12_12_2026_antes_de_restaurar.obk")), restaurada);
        if (restaurada)
            QVERIFY(e->servicios.mensajes.last().texto.startsWith(
                QStringLiteral("Se restaur\u00f3 correctamente")));
    }

    // Each restore keeps the agenda it replaced under a name of its own: a second restore on the
    // same day never writes over the copy of the agenda the first one replaced.
    void copiasAnterioresNoSePisan() {
        // The fake hands out archivosElegidos in order, so the first restore takes bea.obk and the
        // second takes eva.obk. No answers are queued, and both restores still go ahead.
        const QByteArray original = e->carpeta.leer(QStringLiteral("OrlAge.INI"));
        const QByteArray bea = TextoWindows(QStringLiteral("[Datos]\nTotal=1\n[Nombres]\nN1=Bea\n"));
        const QByteArray eva = TextoWindows(QStringLiteral("[Datos]\nTotal=1\n[Nombres]\nN1=Eva\n"));
        e->carpeta.escribir(QStringLiteral("bea.obk"), bea);
        e->carpeta.escribir(QStringLiteral("eva.obk"), eva);
        auto w = abrir();
        e->servicios.archivosElegidos = {e->carpeta.ruta(QStringLiteral("bea.obk")),
                                         e->carpeta.ruta(QStringLiteral("eva.obk"))};
        w->PicCopia->CmdBackUp_Click(2);
        w->PicCopia->CmdBackUp_Click(2);
        // The second dated copy gets the suffix "_2" and holds bea, the agenda the second restore
        // replaced. The success message names that file.
        QCOMPARE(e->carpeta.leer(QStringLiteral("OrlAge.INI")), eva);
        QCOMPARE(e->carpeta.leer(QStringLiteral("agenda_12_12_2026_antes_de_restaurar.obk")), original);
        QCOMPARE(e->carpeta.leer(QStringLiteral("agenda_12_12_2026_antes_de_restaurar_2.obk")), bea);
        QVERIFY(mensajes().last().contains(
            e->carpeta.ruta(QStringLiteral("agenda_12_12_2026_antes_de_restaurar_2.obk"))));
    }

    // A fresh product has no agenda to keep: the restore writes it, and says nothing of a copy.
    void restaurarSinAgenda() {
        // With OrlAge.INI removed there is nothing to keep. The restore writes the backup as the
        // agenda, no agenda_* file appears, and the message ends after the new count.
        QFile::remove(e->estado.rutas.agenda);
        const QByteArray bea = TextoWindows(QStringLiteral("[Datos]\nTotal=1\n[Nombres]\nN1=Bea\n"));
        e->carpeta.escribir(QStringLiteral("bea.obk"), bea);
        auto w = abrir();
        e->servicios.archivosElegidos = {e->carpeta.ruta(QStringLiteral("bea.obk"))};
        w->PicCopia->CmdBackUp_Click(2);
        QCOMPARE(e->carpeta.leer(QStringLiteral("OrlAge.INI")), bea);
        QCOMPARE(mensajes().last(),
                 QStringLiteral("Operaci\u00f3n finalizada.|Se restaur\u00f3 correctamente la "
                                "copia de seguridad.\r\rLa agenda tiene ahora 1 contacto.|64|0"));
        QVERIFY(QDir(e->carpeta.carpeta()).entryList({QStringLiteral("agenda_*")}).isEmpty());
    }

    // The restored agenda is written as every save is: a private agenda stays private whatever
    // the rights of the backup, and the dated copy of the replaced one is private too.
    void restaurarGuardaLosPermisosDeLaAgenda() {
        // The backup is readable by group and others, yet the restored agenda and the dated copy
        // both end at 0600, following the agenda's mode.
        QFile::setPermissions(e->estado.rutas.agenda, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray bea = TextoWindows(QStringLiteral("[Datos]\nTotal=1\n[Nombres]\nN1=Bea\n"));
        e->carpeta.escribir(QStringLiteral("bea.obk"), bea);
        QFile::setPermissions(e->carpeta.ruta(QStringLiteral("bea.obk")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        auto w = abrir();
        e->servicios.archivosElegidos = {e->carpeta.ruta(QStringLiteral("bea.obk"))};
        w->PicCopia->CmdBackUp_Click(2);
        QCOMPARE(e->carpeta.leer(QStringLiteral("OrlAge.INI")), bea);
        for (const QString& nombre :
             {QStringLiteral("OrlAge.INI"), QStringLiteral("agenda_12_12_2026_antes_de_restaurar.obk")}) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(e->carpeta.ruta(nombre)).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, mode_t(0600));
        }
    }

    // On a full disk neither the dated copy nor the agenda changes, and the user is told.
    void restaurarEnDiscoLleno() {
        const QByteArray agendaAntes = e->carpeta.leer(QStringLiteral("OrlAge.INI"));
        e->carpeta.escribir(QStringLiteral("bea.obk"),
                            TextoWindows(QStringLiteral("[Datos]\nTotal=1\n[Nombres]\nN1=Bea\n")));
        auto w = abrir();
        e->servicios.archivosElegidos = {e->carpeta.ruta(QStringLiteral("bea.obk"))};
        // While the flush fault is set, the restore fails. It is cleared right after the click.
        injectWriteFault(WriteStep::Flush, ENOSPC);
        w->PicCopia->CmdBackUp_Click(2);
        injectWriteFault(WriteStep::None, 0);
        // The message says the agenda did not change. Its bytes match, reloading stays off, and no
        // agenda_* file is left behind.
        QCOMPARE(e->servicios.mensajes.last().titulo, QStringLiteral("Error al copiar la agenda."));
        QVERIFY(e->servicios.mensajes.last().texto.startsWith(
            QStringLiteral("No se pudo restaurar la copia de seguridad.\rLa agenda no ha cambiado.\r\r")));
        QCOMPARE(e->carpeta.leer(QStringLiteral("OrlAge.INI")), agendaAntes);
        QVERIFY(!e->estado.recargar);
        QVERIFY(QDir(e->carpeta.carpeta()).entryList({QStringLiteral("agenda_*")}).isEmpty());
    }

    void preguntaDeReinicio_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("si") << true;
        QTest::newRow("no") << false;
    }
    // The remembered path was never created and a date is set, so opening the form asks whether to
    // reset before anything else. Yes writes "Ninguna" to both options and brings back the default
    // labels; No keeps the path and the date.
    void preguntaDeReinicio() {
        QFETCH(bool, si);
        const QString perdida = e->carpeta.ruta(QStringLiteral("borrada.obk"));
        recordada(perdida, QStringLiteral("lunes, 1 de junio de 2026"));
        e->servicios.respuestas = {si ? RespuestaMensaje::Si : RespuestaMensaje::No};
        auto w = abrir();
        // This question is the only message, and it appears during abrir.
        QCOMPARE(e->servicios.mensajes.size(), 1);
        const PeticionMensaje& pregunta = e->servicios.mensajes.first();
        QCOMPARE(pregunta.titulo, QStringLiteral("No se encontr\u00f3 la \u00faltima copia de seguridad."));
        QCOMPARE(pregunta.texto,
                 QStringLiteral(
                     "La copia de seguridad no se encuentra en la carpeta donde la cre\u00f3.\rPuede que la "
                     "haya movido a otra carpeta o eliminado el usuario.\r\r\u00bfDesea reiniciar los datos "
                     "que se muestran sobre la copia de seguridad?"));
        QCOMPARE(pregunta.icono, IconoMensaje::Informacion);
        QCOMPARE(pregunta.botones, BotonesMensaje::SiNo);
        QCOMPARE(w->PicCopia->LblCopia->text(),
                 si ? QStringLiteral("No existe ninguna copia de seguridad...") : perdida);
        QCOMPARE(w->PicCopia->LblFecha->text(),
                 si ? QStringLiteral("Sin fecha...") : QStringLiteral("lunes, 1 de junio de 2026"));
        QCOMPARE(opcion(Opcion::BackUpCarpeta), si ? QStringLiteral("Ninguna") : perdida);
        QCOMPARE(opcion(Opcion::BackUpFecha),
                 si ? QStringLiteral("Ninguna") : QStringLiteral("lunes, 1 de junio de 2026"));
    }

    void sinFechaNoSeMiraLaCarpeta() {
        // The date "NINGUNA" means no backup is known. Even though the path is missing, no
        // question appears, and the label says there is none.
        recordada(e->carpeta.ruta(QStringLiteral("borrada.obk")), QStringLiteral("NINGUNA"));
        auto w = abrir();
        QVERIFY(mensajes().isEmpty());
        QCOMPARE(w->PicCopia->LblCopia->text(), QStringLiteral("No existe ninguna copia de seguridad..."));
    }

    void rutaLargaConAyudaYPuntero_data() {
        QTest::addColumn<int>("largo");
        QTest::addColumn<bool>("cortada");
        QTest::newRow("75") << 75 << false;
        QTest::newRow("130") << 130 << true;
    }
    // The loop adds one 'x' at a time until the final path, including "/copia.obk", is exactly
    // largo characters long, as the next comparison checks.
    void rutaLargaConAyudaYPuntero() {
        QFETCH(int, largo);
        QFETCH(bool, cortada);
        QString relativa = QStringLiteral("c");
        while (e->carpeta.carpeta().size() + relativa.size() + 10 < largo)
            relativa += QLatin1Char('x');
        relativa += QStringLiteral("/copia.obk");
        const QString ruta = e->carpeta.ruta(relativa);
        e->carpeta.escribir(relativa, "x");
        QCOMPARE(ruta.size(), largo);
        recordada(ruta, QStringLiteral("lunes, 1 de junio de 2026"));
        auto w = abrir();
        QVERIFY(mensajes().isEmpty());
        QLabel* etiqueta = w->PicCopia->LblCopia;
        // A 75-character path is shown as 60 characters, a line break and the other 15, with no
        // tooltip and no cursor set. A 130-character path is cut to 60 characters plus "...", with
        // the full path as its tooltip and a cursor set.
        QCOMPARE(etiqueta->toolTip(), cortada ? ruta : QString());
        QCOMPARE(etiqueta->testAttribute(Qt::WA_SetCursor), cortada);
        QCOMPARE(etiqueta->text(),
                 cortada ? ruta.left(60) + QStringLiteral("...") : ruta.left(60) + "\n" + ruta.mid(60));

        // A create that then stores a short path puts tooltip and pointer back.
        e->servicios.archivosElegidos = {e->carpeta.ruta(QStringLiteral("corta.obk"))};
        // A later create that stores a short path clears the tooltip and the cursor attribute, so
        // the label follows each new path.
        w->PicCopia->CmdBackUp_Click(1);
        QVERIFY(etiqueta->toolTip().isEmpty());
        QVERIFY(!etiqueta->testAttribute(Qt::WA_SetCursor));
    }

    // The export writes Orlenta's own table (here with a contact added since the last save) in
    // the format of the chosen name's extension.
    void exportar_data() {
        // The extension alone picks the format, whatever its case, as "HOJA.CSV" shows.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("inicio");
        QTest::addColumn<QByteArray>("contiene");
        QTest::newRow("vCard") << "contactos.vcf" << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n")
                               << QByteArray("FN:Eva Sin Guardar\r\n");
        QTest::newRow("CSV en mayusculas") << "HOJA.CSV" << QByteArray("\xEF\xBB\xBFNombre,")
                                           << QByteArray("\r\nEva Sin Guardar,02/02/2002,,\r\n");
        QTest::newRow("iCalendar") << "cumples.ics" << QByteArray("BEGIN:VCALENDAR\r\n")
                                   << QByteArray("SUMMARY:Cumplea\xC3\xB1os de Eva Sin Guardar\r\n");
    }
    void exportar() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, inicio);
        QFETCH(QByteArray, contiene);
        // The agenda is loaded into the in-memory state and a row is added without saving. The
        // export must therefore use memory: 2 saved contacts plus Eva give "3 contactos".
        CargarAgenda(e->estado.agenda, e->estado.rutas.agenda, kBufferOrlenta);
        e->estado.agenda.filas.push_back({QStringLiteral("Eva Sin Guardar"), QStringLiteral("02/02/2002"),
                                          QStringLiteral("------"), QStringLiteral("Ninguno")});
        auto w = abrir();
        // The export button must be visible inside the panel, enabled, and carry an accessible
        // name.
        QVERIFY(w->PicCopia->CmdExportar->isVisibleTo(w->PicCopia) && w->PicCopia->CmdExportar->isEnabled());
        QVERIFY(!w->PicCopia->CmdExportar->accessibleName().isEmpty());
        const QString destino = e->carpeta.ruta(nombre);
        e->servicios.archivosElegidos = {destino};
        w->PicCopia->CmdExportar->click();
        // The export uses a single dialog with three filters, in a mode that adds the chosen
        // type's extension. It starts in the environment's folder.
        QCOMPARE(e->servicios.llamadas(QStringLiteral("dialogo")),
                 QStringList{QStringLiteral("Exportar la agenda...|Contactos vCard (*.vcf)|*.vcf|"
                                            "Hoja de c\u00e1lculo CSV (*.csv)|*.csv|Calendario iCalendar (*.ics)|*.ics|") +
                             e->carpeta.carpeta() + QStringLiteral("|guardar con la extensi\u00f3n del tipo")});
        const QByteArray escrito = e->carpeta.leer(nombre);
        QVERIFY(escrito.startsWith(inicio));
        QVERIFY(escrito.contains(contiene));
        QVERIFY(escrito.contains("Ana L\xC3\xB3pez"));
        QCOMPARE(mensajes(), QStringList{QStringLiteral("Operaci\u00f3n finalizada.|Se han exportado 3 contactos a\r") +
                                         destino + QStringLiteral("|64|0")});
        // Exporting is not a backup: nothing is remembered.
        QCOMPARE(opcion(Opcion::BackUpCarpeta), QStringLiteral("Ninguna"));
    }

    void exportarSinExito_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("extension desconocida") << "agenda.txt" << "Error al exportar la agenda.";
        QTest::newRow("carpeta que no existe") << "no/hay/agenda.vcf" << "Error al exportar la agenda.";
    }
    // Both rows fail after the dialog: one has an unknown extension, the other a missing folder.
    // There is exactly one message, it starts with the export error title, and no file is left
    // under the chosen name.
    void exportarSinExito() {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        CargarAgenda(e->estado.agenda, e->estado.rutas.agenda, kBufferOrlenta);
        auto w = abrir();
        if (!nombre.isEmpty()) e->servicios.archivosElegidos = {e->carpeta.ruta(nombre)};
        w->PicCopia->CmdExportar_Click();
        QCOMPARE(mensajes().size(), 1);
        QVERIFY2(mensajes().first().startsWith(mensaje), qPrintable(mensajes().first()));
        if (!nombre.isEmpty()) {
            QVERIFY(!e->carpeta.existe(nombre));
            QVERIFY(mensajes().first().endsWith(QStringLiteral("|16|0")));
        }
    }
};

// QTEST_MAIN runs every private slot, with init and cleanup around each test function and data
// row, so each starts from a new environment.
QTEST_MAIN(TstFrmUtilCopias)
#include "tst_frmutil_copias.moc"
