// The notice window with fake desktop services: its lists, song, e-mails, links and hover.
#include "ArchivosPrueba.h"
#include "ServiciosFalsos.h"

#include "checker/Controles.h"
#include "checker/FrmMsg.h"

#include "core/Recordatorio.h"
#include "core/TextoSaludo.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

namespace {

// The exact text expected in the missing-address message, with a bare carriage return between its
// two sentences; both correosAutomaticos and correoSinDireccion compare the recorded message
// against it character for character.
const QString kSinDireccion = QString::fromUtf8("No se puede enviar el correo electr\xc3\xb3nico porque\r"
                                                "falta la direcci\xc3\xb3n del correo para ese contacto.");

// A notice window over the files of a temporary product folder, as a check run leaves them.
struct Escena {
    // Members are declared in dependency order: the folder and the fake services exist before the
    // window is built from them, and aviso, declared last, is destroyed first, so the window goes
    // away before the services and folder it was given.
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    // Public, so a test can set further fields after construction and before Form_Load, as
    // lineasDeDiasSinComprobar does with primerAtrasado.
    DatosComprobacion datos;
    std::unique_ptr<FrmMsg> aviso;

    // The default options turn automatic e-mail off, and the default date fixes today at 12
    // December 2026. Tests that pass {} as opciones write no EnviarEmail key, and
    // correosAutomaticos shows that a missing key means on.
    Escena(const AgendaPrueba& agenda, const QStringList& ajustes,
           const QStringList& opciones = {"EnviarEmail=No"}, QDate hoy = QDate(2026, 12, 12)) {
        // The program file and both INI files are written first, because every value read below
        // comes from them.
        PonerOrlenta(carpeta);
        EscribirAgenda(carpeta, agenda);
        EscribirOpciones(carpeta, ajustes, opciones);
        datos.rutas = FijarRutas(carpeta.carpeta(), false);
        datos.hoy = FechaDeHoy(RelojFijo(hoy));
        datos.ajustes = LeerAjustesAviso(datos.rutas.opciones);
        datos.filas = LeerArchivoAgenda(datos.rutas.agenda, 100).filas;
        // Needs both hoy and the axDias setting read above. With AxDias=7 and today 12 December,
        // the warning lines are for dates on the 19th, as listasOrdenadas shows with "7 ds.:".
        datos.fechaAviso = FechaAviso(datos.hoy, datos.ajustes.axDias);
        // The window is only built here; each test calls Form_Load itself, so a test can change
        // files or data in between.
        aviso = std::make_unique<FrmMsg>(datos, servicios);
    }

    // Returns the texts in display order, so a comparison also checks how the list was sorted.
    QStringList lineas(QListWidget* lista) const {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t << lista->item(i)->text();
        return t;
    }
    // Filters the logged shell calls down to mailto links, in call order. section(...,0,0) drops
    // everything from the first '|' on, so only the link target is left.
    QStringList enlaces() const {
        QStringList t;
        for (const QString& s : servicios.llamadas("shell"))
            if (s.startsWith(QLatin1String("mailto:"))) t << s.section(QLatin1Char('|'), 0, 0);
        return t;
    }
    // ClearAndSelect leaves the chosen row as the only selection. That row is the line the e-mail
    // buttons then act on.
    void elegir(QListWidget* lista, int fila) {
        lista->setCurrentRow(fila, QItemSelectionModel::ClearAndSelect);
    }
};

struct PartesEnlace {
    QString direccion, asunto, cuerpo;
    // The number of '&'-separated pairs in the query. Tests expect 2, a Subject and a Body, so any
    // stray or leftover field shows up in the count.
    int partes = 0;
};

// Reads a link back as a mail program does: the query splits at "&" and "=".
PartesEnlace Leer(const QString& enlace) {
    PartesEnlace p;
    // Seven is the length of "mailto:", and enlaces() only returns links that begin with it.
    const QString resto = enlace.mid(7);
    p.direccion = QUrl::fromPercentEncoding(resto.section(QLatin1Char('?'), 0, 0).toLatin1());
    // If a link has no '?', the query is empty and split returns one empty string, so partes is 1
    // rather than 0.
    const QStringList pares = resto.section(QLatin1Char('?'), 1).split(QLatin1Char('&'));
    p.partes = int(pares.size());
    for (const QString& par : pares) {
        // Splits at the first '=' only, so a raw '=' later in a value stays in the value. A raw
        // '&', however, would start a new pair, which is why saludoLlegaEnteroAlEnlace puts both
        // characters in the greeting.
        const QString clave = par.section(QLatin1Char('='), 0, 0);
        const QString valor = QUrl::fromPercentEncoding(par.section(QLatin1Char('='), 1).toLatin1());
        if (clave == QLatin1String("Subject")) p.asunto = valor;
        if (clave == QLatin1String("Body")) p.cuerpo = valor;
    }
    return p;
}

} // namespace

// Each slot builds its own Escena, so no files, log entries or window state carry over between
// tests. Each _data slot supplies the rows for the slot of the same name.
class TstFrmMsg : public QObject {
    Q_OBJECT
  private slots:
    void ventana();
    void listasOrdenadas();
    void avisoDeCeroDiasDaDosLineas();
    void predeterminadoQueCelebraHoyAbreOrlenta_data();
    void predeterminadoQueCelebraHoyAbreOrlenta();
    void cancion_data();
    void cancion();
    void correosAutomaticos();
    void lineasDeDiasSinComprobar();
    void correosAutomaticosApagados_data();
    void correosAutomaticosApagados();
    void correoSinSeleccion();
    void correoSinDireccion();
    void correoALaFilaDeSuLinea_data();
    void correoALaFilaDeSuLinea();
    void dosCorreosSeguidos();
    void saludoLlegaEnteroAlEnlace();
    void saludoQueFaltaSeCreaVacio();
    void abrirQuendalYWeb();
    void efectoAlPasarElRaton();
};

// Checks what the window shows right after construction, without calling Form_Load.
void TstFrmMsg::ventana() {
    Escena e({{Persona("Ana", "12/12/1980")}}, {});
    QCOMPARE(e.aviso->objectName(), QStringLiteral("FrmMsg"));
    // Letter for letter, with its alternating capitals.
    QCOMPARE(e.aviso->windowTitle(), QStringLiteral("Quendal - CuMpLeA\u00f1Os y SaNtOs..."));
    QCOMPARE(e.aviso->LblADsvs()->text(), QString::fromUtf8("Abrir \xc2\xabQuendal\xc2\xbb"));
    // White is the label's resting colour. efectoAlPasarElRaton checks that it turns yellow under
    // the mouse and white again afterwards.
    QCOMPARE(e.aviso->LblADsvs()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    QCOMPARE(e.aviso->CmdEmail(0)->objectName(), QStringLiteral("CmdEmail_0"));
    QCOMPARE(e.aviso->CmdEmail(1)->toolTip(), QString::fromUtf8("Enviar correo electr\xc3\xb3nico..."));
    QCOMPARE(e.aviso->ImgWeb()->toolTip(), QStringLiteral("Visitar web: ") + kWebAutor);
}

// With today 12/12 and AxDias=7, people born or named on 19/12 get "7 ds.:" lines. Eva, born 01/01
// with "------" as saint, appears in neither list.
void TstFrmMsg::listasOrdenadas() {
    Escena e({{Persona("carla", "12/12/1990", "12 - Diciembre"), Persona("Bruno", "19/12/1970"),
               Persona("ana", "12/12/1980"), Persona("Dario", "19/12/1975", "19 - Diciembre"),
               Persona("Eva", "01/01/1980", "------")}},
             {"ADias=Si", "AxDias=7", "AMensaje=Si"});
    // Form_Load returns true when the window stays open to show its lists.
    // predeterminadoQueCelebraHoyAbreOrlenta shows it returns false when Orlenta is opened
    // instead.
    QVERIFY(e.aviso->Form_Load());
    // Warning-day lines begin with a digit and come first; letter case does not count.
    QCOMPARE(e.lineas(e.aviso->LstCumples()),
             (QStringList{"7 ds.: Bruno", "7 ds.: Dario", "Hoy: ana", "Hoy: carla"}));
    // Only rows whose saint field names a day appear here: 12 - Diciembre is today and 19 -
    // Diciembre is seven days on.
    QCOMPARE(e.lineas(e.aviso->LstSantos()), (QStringList{"7 ds.: Dario", "Hoy: carla"}));
}

void TstFrmMsg::avisoDeCeroDiasDaDosLineas() {
    // AxDias=0 puts the warning date on today itself, so one birthday yields both a "0 ds.:" line
    // and a "Hoy:" line, and the digit line sorts first.
    Escena e({{Persona("Ana", "12/12/1980")}}, {"ADias=Si", "AxDias=0"});
    QVERIFY(e.aviso->Form_Load());
    QCOMPARE(e.lineas(e.aviso->LstCumples()), (QStringList{"0 ds.: Ana", "Hoy: Ana"}));
}

void TstFrmMsg::predeterminadoQueCelebraHoyAbreOrlenta_data() {
    QTest::addColumn<QString>("fechaNac");
    QTest::addColumn<QString>("santo");
    QTest::addColumn<QString>("predeterminado");
    QTest::addColumn<bool>("abreOrlenta");
    // The default person is the third field of the agenda. Only a celebration today opens Orlenta.
    // The second row shows that letter case is ignored, the third that a date within the warning
    // days is not enough, and the last two that "Ninguno" and a longer name starting with the same
    // word match nobody.
    QTest::newRow("cumple hoy") << "12/12/1980"
                                << "------"
                                << "Ana" << true;
    QTest::newRow("santo hoy, otra grafia") << "01/01/1980"
                                            << "12 - Diciembre"
                                            << "ANA" << true;
    QTest::newRow("cumple en el aviso") << "19/12/1980"
                                        << "------"
                                        << "Ana" << false;
    QTest::newRow("ninguno") << "12/12/1980"
                             << "------"
                             << "Ninguno" << false;
    // The literal is split so that the hex escape ends before the following "a", which C++ would
    // otherwise read as another hex digit of the same escape.
    QTest::newRow("otra persona") << "12/12/1980"
                                  << "------"
                                  << "Ana Mar\xc3\xad"
                                     "a"
                                  << false;
}

void TstFrmMsg::predeterminadoQueCelebraHoyAbreOrlenta() {
    QFETCH(QString, fechaNac);
    QFETCH(QString, santo);
    QFETCH(QString, predeterminado);
    QFETCH(bool, abreOrlenta);
    // Passing {} as options leaves automatic e-mail on, and sound is on with a .mid file. The
    // opening branch can therefore prove that both are skipped.
    Escena e({{Persona("Ana", fechaNac, santo, "ana@correo.es")}, std::nullopt, predeterminado},
             {"ADias=Si", "AxDias=7", "ASonido=Si", "ASFile=/m/Cumple.mid"}, {});
    // A launch of Orlenta is logged as "shell|path|" with an empty last field.
    const QString orlenta = "shell|" + e.carpeta.ruta("Orlenta") + "|";
    if (abreOrlenta) {
        QVERIFY(!e.aviso->Form_Load());
        // No song and no e-mail: the main program is opened at once.
        QCOMPARE(e.servicios.registro, QStringList{orlenta});
        QVERIFY(e.aviso->orlentaAbierta());
    } else {
        // When the window stays open, the song starts and exactly one automatic e-mail goes out
        // for the contact's single line.
        QVERIFY(e.aviso->Form_Load());
        QVERIFY(!e.servicios.registro.contains(orlenta));
        QVERIFY(!e.servicios.llamadas("mci").isEmpty());
        QCOMPARE(e.enlaces().size(), 1);
    }
}

void TstFrmMsg::cancion_data() {
    QTest::addColumn<QString>("asonido");
    QTest::addColumn<QString>("asfile");
    QTest::addColumn<QStringList>("alCargar");
    QTest::addColumn<QStringList>("alCerrar");
    // A .mid file, in any letter case, is opened under the alias cancion and played, and closing
    // the window stops and closes it. Other files, including the literal "Ninguno", go through one
    // "wav" call with nothing on close. Among these rows, "x" still plays while "no" silences
    // everything.
    const QString abrir = "mci|open /m/Cumple.mid type sequencer alias cancion";
    QTest::newRow("mid") << "Si"
                         << "/m/Cumple.mid" << QStringList{abrir, "mci|play cancion"}
                         << QStringList{"mci|stop cancion", "mci|close cancion"};
    QTest::newRow("MID") << "x"
                         << "/m/CUMPLE.MID"
                         << QStringList{"mci|open /m/CUMPLE.MID type sequencer alias cancion",
                                        "mci|play cancion"}
                         << QStringList{"mci|stop cancion", "mci|close cancion"};
    QTest::newRow("wav") << "Si"
                         << "/m/fiesta.wav" << QStringList{"wav|/m/fiesta.wav"} << QStringList{};
    QTest::newRow("Ninguno") << "Si"
                             << "Ninguno" << QStringList{"wav|Ninguno"} << QStringList{};
    QTest::newRow("sonido apagado") << "no"
                                    << "/m/Cumple.mid" << QStringList{} << QStringList{};
}

void TstFrmMsg::cancion() {
    QFETCH(QString, asonido);
    QFETCH(QString, asfile);
    QFETCH(QStringList, alCargar);
    QFETCH(QStringList, alCerrar);
    Escena e({{Persona("Ana", "12/12/1980")}}, {"ASonido=" + asonido, "ASFile=" + asfile});
    QVERIFY(e.aviso->Form_Load());
    QCOMPARE(e.servicios.registro, alCargar);
    // Clearing the log between load and close lets the second comparison see only what closing the
    // window does.
    e.servicios.registro.clear();
    e.aviso->show();
    e.aviso->close();
    QCOMPARE(e.servicios.registro, alCerrar);
}

void TstFrmMsg::correosAutomaticos() {
    // EnviarEmail is missing: on. Every line opens one e-mail, birthdays first, in list order;
    // a contact without address (in any letter case) is passed over without a message.
    Escena e({{Persona("Bruno", "12/12/1970", "------", "bruno@correo.es"),
               Persona("Ana", "19/12/1980", "19 - Diciembre", "ana@correo.es"),
               Persona("Carla", "12/12/1990", "------", "ninguno")}},
             {"ADias=Si", "AxDias=7"}, {});
    // Expected lines: Ana's birthday in 7 days (19/12) and Bruno's today in the birthday list, and
    // Ana's "19 - Diciembre" in the saints list. Carla's "ninguno" line is shown but gets no
    // e-mail.
    QVERIFY(e.aviso->Form_Load());
    const QStringList enlaces = e.enlaces();
    QCOMPARE(enlaces.size(), 3);
    QVERIFY(enlaces[0].startsWith("mailto:ana@correo.es?Subject="));   // 7 ds.: Ana
    QVERIFY(enlaces[1].startsWith("mailto:bruno@correo.es?Subject=")); // Hoy: Bruno
    QVERIFY(enlaces[2].startsWith("mailto:ana@correo.es?Subject="));   // saint's day
    // No greeting files are written in this scene, so the saint's-day body is the default
    // greeting.
    QCOMPARE(Leer(enlaces[0]).asunto, kAsuntoCumpleanhos);
    QCOMPARE(Leer(enlaces[2]).asunto, kAsuntoSanto);
    QCOMPARE(Leer(enlaces[2]).cuerpo, SaludoPorDefecto(TipoSaludo::Santo));
    QVERIFY(e.servicios.mensajes.isEmpty());
    // The last line of each list stays selected.
    QCOMPARE(e.aviso->LstCumples()->selectedItems().first()->text(), QStringLiteral("Hoy: Carla"));
    QCOMPARE(e.aviso->LstSantos()->selectedItems().first()->text(), QStringLiteral("7 ds.: Ana"));
    // After the automatic sending the user's own command reports the missing address again.
    e.aviso->CmdEmail_Click(0);
    QCOMPARE(e.servicios.mensajes.size(), 1);
    QCOMPARE(e.servicios.mensajes.first().texto, kSinDireccion);
}

// Today 12 December, last check on the 9th: the 10th and 11th were missed. Their lines come
// after the others, nearest first; they get no automatic e-mail and do not count as the default
// person's day, but the buttons send their greetings.
void TstFrmMsg::lineasDeDiasSinComprobar() {
    Escena e({{Persona("Ana", "11/12/1980", "10 - Diciembre", "ana@correo.es"),
               Persona("Bruno", "12/12/1970", "------", "bruno@correo.es"),
               Persona("Carla", "10/12/1990", "------", "carla@correo.es"),
               Persona("Dario", "19/12/1975", "------", "dario@correo.es")},
              std::nullopt,
              "Ana"},
             {"ADias=Si", "AxDias=7", "AMensaje=Si"}, {"EnviarEmail=Si"});
    // Set after the window was built but before Form_Load, from a last check on the 9th.
    e.datos.primerAtrasado = PrimerDiaAtrasado(QDate(2026, 12, 9), e.datos.hoy.fecha);
    QVERIFY(e.aviso->Form_Load());
    // Ana is the default person and has overdue lines, yet Orlenta stays closed.
    QVERIFY(!e.aviso->orlentaAbierta());
    QCOMPARE(e.lineas(e.aviso->LstCumples()),
             (QStringList{"7 ds.: Dario", "Hoy: Bruno", "Hace 1 ds.: Ana", "Hace 2 ds.: Carla"}));
    QCOMPARE(e.lineas(e.aviso->LstSantos()), (QStringList{"Hace 2 ds.: Ana"}));
    const QStringList automaticos = e.enlaces();
    // Only Dario's warning line and Bruno's line for today send e-mails; the overdue lines send
    // none.
    QCOMPARE(automaticos.size(), 2);
    QCOMPARE(Leer(automaticos[0]).direccion, QStringLiteral("dario@correo.es"));
    QCOMPARE(Leer(automaticos[1]).direccion, QStringLiteral("bruno@correo.es"));

    e.servicios.registro.clear();
    // Row 3 is Carla's overdue line, "Hace 2 ds.: Carla".
    e.elegir(e.aviso->LstCumples(), 3);
    e.aviso->CmdEmail_Click(0);
    e.elegir(e.aviso->LstSantos(), 0);
    e.aviso->CmdEmail_Click(1);
    const QStringList pedidos = e.enlaces();
    QCOMPARE(pedidos.size(), 2);
    const PartesEnlace cumple = Leer(pedidos[0]), santo = Leer(pedidos[1]);
    QCOMPARE(cumple.direccion, QStringLiteral("carla@correo.es"));
    QCOMPARE(cumple.asunto, kAsuntoCumpleanhos);
    // Split so that the hex escape is not extended by the "a" that follows it.
    QCOMPARE(cumple.cuerpo, QString::fromUtf8("Te deseo que pases un muy feliz d\xc3\xad"
                                              "a de cumplea\xc3\xb1os."));
    QCOMPARE(santo.direccion, QStringLiteral("ana@correo.es"));
    QCOMPARE(santo.asunto, kAsuntoSanto);
}

void TstFrmMsg::correosAutomaticosApagados_data() {
    QTest::addColumn<QString>("valor");
    // "No", the single letter "S" and an empty value all turn automatic e-mail off. Among the
    // cases shown, only "Si" or a missing key turns it on.
    QTest::newRow("No") << "EnviarEmail=No";
    QTest::newRow("S") << "EnviarEmail=S";
    QTest::newRow("vacio") << "EnviarEmail=";
}

void TstFrmMsg::correosAutomaticosApagados() {
    QFETCH(QString, valor);
    Escena e({{Persona("Ana", "12/12/1980", "------", "ana@correo.es")}}, {}, {valor});
    QVERIFY(e.aviso->Form_Load());
    QVERIFY(e.servicios.registro.isEmpty());
    // No line gets selected when nothing is sent automatically.
    QVERIFY(e.aviso->LstCumples()->selectedItems().isEmpty());
}

void TstFrmMsg::correoSinSeleccion() {
    Escena e({{Persona("Ana", "12/12/1980", "12 - Diciembre", "ana@correo.es")}}, {});
    QVERIFY(e.aviso->Form_Load());
    // Both lists hold a line for Ana, so the message is about the missing selection, not about
    // empty lists.
    for (int indice : {0, 1}) {
        e.servicios.mensajes.clear();
        e.aviso->CmdEmail_Click(indice);
        QCOMPARE(e.servicios.mensajes.size(), 1);
        QCOMPARE(e.servicios.mensajes.first().texto, QStringLiteral("Seleccione un nombre en la lista."));
        QCOMPARE(e.servicios.mensajes.first().titulo, QStringLiteral("No se puede enviar el email."));
        QCOMPARE(e.servicios.mensajes.first().icono, IconoMensaje::Informacion);
    }
    QVERIFY(e.enlaces().isEmpty());
}

void TstFrmMsg::correoSinDireccion() {
    // "NinGuno" in mixed case still counts as having no address.
    Escena e({{Persona("Ana", "12/12/1980", "------", "NinGuno")}}, {});
    QVERIFY(e.aviso->Form_Load());
    e.elegir(e.aviso->LstCumples(), 0);
    // A real click on the button has the same effect as calling CmdEmail_Click directly.
    QTest::mouseClick(e.aviso->CmdEmail(0), Qt::LeftButton);
    QCOMPARE(e.servicios.mensajes.size(), 1);
    QCOMPARE(e.servicios.mensajes.first().texto, kSinDireccion);
    QCOMPARE(e.servicios.mensajes.first().titulo, QStringLiteral("Imposible enviar email."));
    QCOMPARE(e.servicios.mensajes.first().icono, IconoMensaje::Informacion);
    QVERIFY(e.enlaces().isEmpty());
}

// Each line's e-mail goes to the contact of that line, whatever other names its text holds:
// the automatic e-mails of every line, then the user's button on one chosen line.
void TstFrmMsg::correoALaFilaDeSuLinea_data() {
    QTest::addColumn<QStringList>("agenda");   // "name|address", all born today, in row order
    QTest::addColumn<QStringList>("enlaces");  // addresses of the automatic e-mails, in list order
    QTest::addColumn<QString>("linea");        // chosen by the user afterwards
    QTest::addColumn<QString>("direccion");    // its e-mail's address
    // The automatic e-mails follow the sorted list, so in the second row "Hoy: Ana" comes before
    // "Hoy: Ana García". In the last row, Luis's "Ninguno" address must not block Luisa, whose
    // name begins with his.
    QTest::newRow("un nombre dentro de otro")
        << QStringList{"Ana Luisa|analuisa@correo.es", "Luis|luis@correo.es"}
        << QStringList{"analuisa@correo.es", "luis@correo.es"} << "Hoy: Ana Luisa" << "analuisa@correo.es";
    QTest::newRow("el nombre corto tras el largo")
        << QStringList{QString::fromUtf8("Ana García|garcia@correo.es"), "Ana|ana@correo.es"}
        << QStringList{"ana@correo.es", "garcia@correo.es"} << QString::fromUtf8("Hoy: Ana García")
        << "garcia@correo.es";
    QTest::newRow("un contacto llamado Hoy") << QStringList{"Eva|eva@correo.es", "Hoy|hoy@correo.es"}
                                             << QStringList{"eva@correo.es", "hoy@correo.es"} << "Hoy: Eva"
                                             << "eva@correo.es";
    QTest::newRow("un Ninguno que coincide") << QStringList{"Luis|Ninguno", "Luisa|luisa@correo.es"}
                                             << QStringList{"luisa@correo.es"} << "Hoy: Luisa"
                                             << "luisa@correo.es";
}

void TstFrmMsg::correoALaFilaDeSuLinea() {
    QFETCH(QStringList, agenda);
    QFETCH(QStringList, enlaces);
    QFETCH(QString, linea);
    QFETCH(QString, direccion);
    AgendaPrueba filas;
    for (const QString& c : agenda)
        filas.filas.push_back(Persona(c.section('|', 0, 0), "12/12/1980", "------", c.section('|', 1)));
    Escena e(filas, {}, {"EnviarEmail=Si"});
    QVERIFY(e.aviso->Form_Load());
    QStringList automaticos;
    for (const QString& enlace : e.enlaces()) automaticos << Leer(enlace).direccion;
    QCOMPARE(automaticos, enlaces);
    // The line is looked up in the displayed list because sorting can reorder it relative to the
    // agenda rows.
    const int i = e.lineas(e.aviso->LstCumples()).indexOf(linea);
    QVERIFY(i >= 0);
    e.elegir(e.aviso->LstCumples(), i);
    QTest::mouseClick(e.aviso->CmdEmail(0), Qt::LeftButton);
    // One link more than the automatic ones; the last link is the button's.
    QCOMPARE(e.enlaces().size(), enlaces.size() + 1);
    QCOMPARE(Leer(e.enlaces().last()).direccion, direccion);
    QVERIFY(e.servicios.mensajes.isEmpty());
}

void TstFrmMsg::dosCorreosSeguidos() {
    Escena e({{Persona("Ana", "12/12/1980", "12 - Diciembre", "ana@correo.es")}}, {});
    // Written after the window is built but before Form_Load, and their text becomes the e-mail
    // bodies.
    e.carpeta.escribir("TextoCumple.txt", TextoWindows("Feliz cumple"));
    e.carpeta.escribir("TextoSanto.txt", TextoWindows("Feliz santo"));
    QVERIFY(e.aviso->Form_Load());
    e.elegir(e.aviso->LstCumples(), 0);
    e.elegir(e.aviso->LstSantos(), 0);
    e.aviso->CmdEmail_Click(0);
    e.aviso->CmdEmail_Click(1);
    // The third e-mail repeats the first after a saint's-day e-mail in between. The sequence is
    // birthday, saint, birthday, so i == 1 is the saint.
    e.aviso->CmdEmail_Click(0);
    const QStringList enlaces = e.enlaces();
    QCOMPARE(enlaces.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const PartesEnlace p = Leer(enlaces[i]);
        QCOMPARE(p.partes, 2); // one subject and one body, nothing left over from the one before
        QCOMPARE(p.asunto, i == 1 ? kAsuntoSanto : kAsuntoCumpleanhos);
        QCOMPARE(p.cuerpo, i == 1 ? QStringLiteral("Feliz santo") : QStringLiteral("Feliz cumple"));
    }
}

void TstFrmMsg::saludoLlegaEnteroAlEnlace() {
    // Every character that would cut or bend an unescaped link, line breaks and surrounding
    // blanks included, reaches the mail program as written in the greeting file.
    const QString saludo = QString::fromUtf8("  \xc2\xa1"
                                             "Felicidades & abrazos!\n#1 de 100% \xc2\xbf"
                                             "qu\xc3\xa9 tal?\n"
                                             "a=b+c  ");
    // The '+' in the address must come back as '+' after decoding.
    Escena e({{Persona("Ana", "12/12/1980", "------", "ana+fiesta@correo.es")}}, {});
    e.carpeta.escribir("TextoCumple.txt", TextoWindows(saludo));
    QVERIFY(e.aviso->Form_Load());
    e.elegir(e.aviso->LstCumples(), 0);
    e.aviso->CmdEmail_Click(0);
    QCOMPARE(e.enlaces().size(), 1);
    const QString enlace = e.enlaces().first();
    QVERIFY2(!enlace.contains(QLatin1Char('#')) && !enlace.contains(QLatin1Char('\r')) &&
                 !enlace.contains(QLatin1Char('\n')) && !enlace.contains(QLatin1Char(' ')),
             qPrintable(enlace));
    const PartesEnlace p = Leer(enlace);
    QCOMPARE(p.partes, 2);
    QCOMPARE(p.direccion, QStringLiteral("ana+fiesta@correo.es"));
    QCOMPARE(p.asunto, kAsuntoCumpleanhos);
    // The greeting's line feeds arrive as CR LF, and the blanks at both ends are kept.
    QCOMPARE(p.cuerpo, QString(saludo).replace("\n", "\r\n"));
}

void TstFrmMsg::saludoQueFaltaSeCreaVacio() {
    // Options {} leave automatic e-mail on, and Ana is born today, so one e-mail is sent with the
    // default birthday greeting.
    Escena e({{Persona("Ana", "12/12/1980", "------", "ana@correo.es")}}, {"ADias=Si", "AxDias=3"}, {});
    // Both files are read before loading so they can be compared byte for byte afterwards.
    const QByteArray agenda = e.carpeta.leer("OrlAge.INI");
    const QByteArray opciones = e.carpeta.leer("Orlenta.INI");
    QVERIFY(!e.carpeta.existe("TextoCumple.txt"));
    QVERIFY(e.aviso->Form_Load());
    QCOMPARE(Leer(e.enlaces().first()).cuerpo, SaludoPorDefecto(TipoSaludo::Cumpleanhos));
    // Ralvik writes nothing but the missing greeting files, left empty.
    QVERIFY(e.carpeta.existe("TextoCumple.txt"));
    QVERIFY(e.carpeta.existe("TextoSanto.txt"));
    QCOMPARE(e.carpeta.leer("TextoCumple.txt"), QByteArray());
    QCOMPARE(e.carpeta.leer("OrlAge.INI"), agenda);
    QCOMPARE(e.carpeta.leer("Orlenta.INI"), opciones);
    // Pins the folder's contents, so any other file written during loading fails the test.
    QCOMPARE(QDir(e.carpeta.carpeta()).entryList(QDir::Files).size(), 5);
}

void TstFrmMsg::abrirQuendalYWeb() {
    Escena e({{Persona("Ana", "12/12/1980")}}, {"ASonido=Si", "ASFile=/m/Cumple.mid"});
    QVERIFY(e.aviso->Form_Load());
    e.aviso->show();
    e.servicios.registro.clear();
    QTest::mouseClick(e.aviso->ImgWeb(), Qt::LeftButton);
    // The web link is opened with "c:\\" as the folder, and the window stays visible.
    QCOMPARE(e.servicios.registro, QStringList{"shell|" + kWebAutor + "|c:\\"});
    QVERIFY(e.aviso->isVisible());

    e.servicios.registro.clear();
    QTest::mouseClick(e.aviso->LblADsvs(), Qt::LeftButton);
    // The main program opens, the window closes and its unload stops the song.
    QCOMPARE(e.servicios.registro, (QStringList{"shell|" + e.carpeta.ruta("Orlenta") + "|",
                                                "mci|stop cancion", "mci|close cancion"}));
    QVERIFY(!e.aviso->isVisible());
    QVERIFY(e.aviso->orlentaAbierta());
}

void TstFrmMsg::efectoAlPasarElRaton() {
    Escena e({{Persona("Ana", "12/12/1980")}}, {});
    QVERIFY(e.aviso->Form_Load());
    e.aviso->show();
    QLabel* etiqueta = e.aviso->LblADsvs();
    // Reads the palette on each call, so every comparison sees the current colour.
    const auto color = [&] { return etiqueta->palette().color(QPalette::WindowText); };
    // Sends a synthetic move with no buttons straight to the widget, so no real cursor is
    // involved.
    const auto mover = [](QWidget* w) {
        QMouseEvent mov(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &mov);
    };

    mover(etiqueta);
    QCOMPARE(color(), QColor(255, 255, 0));
    QVERIFY(etiqueta->font().underline());
    mover(etiqueta); // stays as it is
    QCOMPARE(color(), QColor(255, 255, 0));
    // A move over the window's own surface restores white and removes the underline.
    mover(e.aviso.get());
    QCOMPARE(color(), QColor(255, 255, 255));
    QVERIFY(!etiqueta->font().underline());
    // Over a list the window's surface gets no move: the label keeps its look.
    mover(etiqueta);
    mover(e.aviso->LstCumples()->viewport());
    QCOMPARE(color(), QColor(255, 255, 0));
}

QTEST_MAIN(TstFrmMsg)
#include "tst_frm_msg.moc"
