/*
 * Tests EdicionAgenda's save and delete rules against an EstadoOrlenta built by the Entorno
 * helpers over a temporary folder dated 12 December 2026. ServiciosFalsos records every box, sound
 * and queued answer. Guardar takes the form's values and answers with a ResultadoGuardar. Eliminar
 * takes 1-based row numbers and answers with a ResultadoEliminar. The tests pin down the order of
 * the steps: a refusal changes nothing, AlCerrar raises agendaCambiada after a modify, and a
 * delete confirms first, then writes the dated .obk backup, then rewrites the agenda file. Round
 * trips through GuardarAgenda and LeerArchivoAgenda check that what is stored reads back the same.
 */
#include "CarpetaPrueba.h"
#include "Entorno.h"
#include "ServiciosFalsos.h"
#include "core/Agenda.h"
#include "core/Perfil.h"
#include "editor/EdicionAgenda.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>

// Registers std::vector<int> as a metatype so it can be a QTest data column in
// eliminarUnoDeDosIguales.
Q_DECLARE_METATYPE(std::vector<int>)

// The add, modify and delete rules of the contact editor, without its window.
class TestEdicionAgenda : public QObject {
    Q_OBJECT

  private slots:
    void nombreDeLaCopia();
    void nombresEnOrden_data();
    void nombresEnOrden();

    void rechazos_data();
    void rechazos();
    void aceptados_data();
    void aceptados();
    void senalAlPulsar();
    void agendaLlena();
    void dosAltasYCierreOrdenan();
    void modificarNoMueveLaFila();
    void blancosAlrededor_data();
    void blancosAlrededor();

    void eliminarDosDeCinco();
    void eliminarPredeterminado();
    void confirmacionNombraLosContactos_data();
    void confirmacionNombraLosContactos();
    void eliminarSinSeleccion();
    void eliminarCancelado();
    void copiaFallidaNoTocaNada();
    void escrituraFallidaDejaElArchivo();
    void eliminarSinArchivo();
    void eliminarUnoDeDosIguales_data();
    void eliminarUnoDeDosIguales();
    void reescrituraComoUnDocumento_data();
    void reescrituraComoUnDocumento();
};

// The backup name carries day, month and year without zero padding: 5 March 2009 gives
// agenda_5_3_2009.obk.
void TestEdicionAgenda::nombreDeLaCopia() {
    CarpetaPrueba carpeta;
    QCOMPARE(EdicionAgenda::NombreCopiaBorrado(EstadoDePrueba(carpeta, QDate(2009, 3, 5)).hoy),
             QStringLiteral("agenda_5_3_2009.obk"));
    QCOMPARE(EdicionAgenda::NombreCopiaBorrado(EstadoDePrueba(carpeta, QDate(2026, 12, 12)).hoy),
             QStringLiteral("agenda_12_12_2026.obk"));
}

// The expected order ignores case and accents, with ñ after n: "ana" before "ángel" before "Beto",
// and "Nora" before "Ñando". A list already in order stays as it was, and an empty table gives an
// empty list.
void TestEdicionAgenda::nombresEnOrden_data() {
    QTest::addColumn<QStringList>("tabla");
    QTest::addColumn<QStringList>("lista");
    QTest::newRow("desordenada") << QStringList({"zoe", "Ñando", "Nora", "ángel", "Beto", "ana"})
                                 << QStringList({"ana", "ángel", "Beto", "Nora", "Ñando", "zoe"});
    QTest::newRow("ya en orden") << QStringList({"ana", "Ángel", "beto", "Nora", "ñando"})
                                 << QStringList({"ana", "Ángel", "beto", "Nora", "ñando"});
    QTest::newRow("casi en orden, el último fuera")
        << QStringList({"Ana", "Beto", "Nora", "Abel"}) << QStringList({"Abel", "Ana", "Beto", "Nora"});
    QTest::newRow("una") << QStringList({"Ana"}) << QStringList({"Ana"});
    QTest::newRow("ninguna") << QStringList() << QStringList();
}

// PonerFilas leaves a blank row 0, so the names occupy rows 1 to n and total() equals the number
// of names.
void TestEdicionAgenda::nombresEnOrden() {
    QFETCH(QStringList, tabla);
    QFETCH(QStringList, lista);
    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    PonerFilas(estado, tabla);
    QCOMPARE(EdicionAgenda::NombresEnOrden(estado.agenda), lista);
}

namespace {
// Shared opening of both duplicate-name refusals; the add and modify rows each append a different
// second half.
const QString kRepetido =
    QStringLiteral("Ese nombre ya existe en la agenda.\rCámbielo y vuelva a guardar los datos.\r\r");
}

// Rows 1, 5, 6, 7 and 17 show the order of the checks. The name (empty, then its characters) comes
// first, then the email, then the date, and the duplicate test comes last.
void TestEdicionAgenda::rechazos_data() {
    QTest::addColumn<int>("fila"); // 0 add, otherwise modify that row
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("conFecha");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("foco");
    QTest::addColumn<QString>("devuelto"); // name given back to the box; empty for none

    const QString vacio = QStringLiteral("El nombre no puede estar vacío.");
    const QString correo = QStringLiteral("El correo electrónico debe contener el caracter «@».\r\r"
                                          "Escriba « Ninguno » en el caso de que\r"
                                          "la persona no posea correo electrónico.");
    // The date refusal leaves focus where it was (SinCambio) rather than moving it to a field.
    const int nombre = int(FocoEditor::Nombre), email = int(FocoEditor::Email),
              igual = int(FocoEditor::SinCambio);
    QTest::newRow("nombre vacío") << 0 << ""
                                  << "Ninguno" << true << "Introduzca un nombre" << vacio << nombre << "";
    // Empty name and bad email together: only the name message appears, so validation stops at the
    // first failure.
    QTest::newRow("nombre antes que correo")
        << 0 << ""
        << "sin arroba" << false << "Introduzca un nombre" << vacio << nombre << "";
    QTest::newRow("correo vacío") << 0 << "Luis"
                                  << "" << true << "Corrija el email" << correo << email << "";
    QTest::newRow("correo sin arroba")
        << 2 << "Luis"
        << "luis.correo.es" << true << "Corrija el email" << correo << email << "";
    QTest::newRow("ningunos") << 0 << "Luis"
                              << "Ningunos" << true << "Corrija el email" << correo << email << "";
    QTest::newRow("sin fecha") << 0 << "Luis"
                               << "Ninguno" << false << "Imposible guardar..."
                               << "Seleccione una fecha de nacimiento." << igual << "";
    // "ANA" with no date gets the date message, not the duplicate one, so the date is checked
    // before the duplicate.
    QTest::newRow("fecha antes que repetido") << 0 << "ANA"
                                              << "Ninguno" << false << "Imposible guardar..."
                                              << "Seleccione una fecha de nacimiento." << igual << "";
    QTest::newRow("repetido al añadir")
        << 0 << "ANA"
        << "Ninguno" << true << "No se puede añadir"
        << kRepetido + "Para modificar un dato haga clic sobre\rel nombre que aparece en la agenda." << nombre
        << "";
    // Renaming row 2 (Bea) to "ana" collides with row 1 regardless of case. Only the
    // modify-duplicate refusals hand back a name, which is the row's current one, "Bea".
    QTest::newRow("repetido al modificar")
        << 2 << "ana"
        << "a@b" << true << "No se puede modificar"
        << kRepetido + "Al modificar el nombre de un contacto\rno puede poner un nombre que ya exista."
        << nombre << "Bea";
    // The file keeps no blanks at either end of a value: checked as it will read back.
    QTest::newRow("nombre de espacios") << 0 << "   "
                                        << "Ninguno" << true << "Introduzca un nombre" << vacio << nombre << "";
    QTest::newRow("repetido con blancos al añadir")
        << 0 << " ana\t"
        << "Ninguno" << true << "No se puede añadir"
        << kRepetido + "Para modificar un dato haga clic sobre\rel nombre que aparece en la agenda." << nombre
        << "";
    // Modifying row 2 to "Carla  " collides with row 3 once the trailing blanks are trimmed.
    QTest::newRow("repetido con blancos al modificar")
        << 2 << "Carla  "
        << "a@b" << true << "No se puede modificar"
        << kRepetido + "Al modificar el nombre de un contacto\rno puede poner un nombre que ya exista."
        << nombre << "Bea";
    QTest::newRow("correo de blancos") << 0 << "Luis"
                                       << "   " << true << "Corrija el email" << correo << email << "";
    // Characters the Windows code page cannot hold would be stored as "?".
    QTest::newRow("nombre cirílico")
        << 0 << "раЖора"
        << "Ninguno" << true << "Corrija el nombre"
        << "El nombre contiene caracteres que los archivos de Quendal no pueden guardar: «р» «а» «Ж» «о».\r\r"
           "Escríbalo sin esos caracteres."
        << nombre << "";
    // The emoji counts as one character, so the message is singular. Likewise the Cyrillic row
    // lists each distinct character once in first-seen order: "раЖора" gives р, а, Ж, о.
    QTest::newRow("nombre con emoji al modificar")
        << 1 << "Ana 🎂"
        << "Ninguno" << true << "Corrija el nombre"
        << "El nombre contiene un carácter que los archivos de Quendal no pueden guardar: «🎂».\r\r"
           "Escríbalo sin ese carácter."
        << nombre << "";
    // The name's character check still comes before the email check, even though this email also
    // lacks an @.
    QTest::newRow("nombre antes que correo, de fuera")
        << 0 << "Łucja"
        << "sin arroba" << true << "Corrija el nombre"
        << "El nombre contiene un carácter que los archivos de Quendal no pueden guardar: «Ł».\r\r"
           "Escríbalo sin ese carácter."
        << nombre << "";
    // The file gives back a value without one pair of quotes round it: "Quique" would read as
    // Quique, the name of another contact.
    const QString comillas = QStringLiteral(
        "El nombre está entre comillas («\"…\"»), que la agenda quitaría al leerlo:\r"
        "quedaría como Quique y podría coincidir con el de otro contacto.\r\rEscríbalo sin esas comillas.");
    // A name wrapped whole in a matching pair of double quotes is refused. The next row shows that
    // blanks are trimmed before this test, even on modify.
    QTest::newRow("nombre entre comillas dobles")
        << 0 << "\"Quique\""
        << "Ninguno" << true << "Corrija el nombre" << comillas << nombre << "";
    QTest::newRow("nombre entre comillas y blancos, al modificar")
        << 2 << " \"Quique\" "
        << "Ninguno" << true << "Corrija el nombre" << comillas << nombre << "";
    // The message names the kind of quote and the name as it would read back: 'Ana' becomes Ana.
    QTest::newRow("nombre entre comillas simples")
        << 0 << "'Ana'"
        << "Ninguno" << true << "Corrija el nombre"
        << "El nombre está entre comillas («'…'»), que la agenda quitaría al leerlo:\r"
           "quedaría como Ana y podría coincidir con el de otro contacto.\r\rEscríbalo sin esas comillas."
        << nombre << "";
    // The email passes the @ rule but fails the character check, and this message uses its plural
    // form.
    QTest::newRow("correo de fuera")
        << 0 << "Luis"
        << "луис@correo.es" << true << "Corrija el email"
        << "La dirección de correo electrónico contiene caracteres que los archivos de Quendal no pueden "
           "guardar: «л» «у» «и» «с».\r\rEscríbalo sin esos caracteres."
        << email << "";
}

// Every refusal raises one information box with OK only, sets the expected focus and hands back
// the expected name. The table and default person stay untouched, and even AlCerrar afterwards
// raises no change flag.
void TestEdicionAgenda::rechazos() {
    QFETCH(int, fila);
    QFETCH(QString, nombre);
    QFETCH(QString, email);
    QFETCH(bool, conFecha);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    QFETCH(int, foco);
    QFETCH(QString, devuelto);

    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    PonerFilas(estado, {"Ana", "Bea", "Carla"});
    estado.agenda.filaSeleccionada = fila;
    const EstadoAgenda antes = estado.agenda;
    ServiciosFalsos servicios;
    EdicionAgenda edicion(estado, servicios);

    // The default-person box is ticked: a refusal must not move the default person either.
    const DatosContacto datos{nombre, email, conFecha ? std::optional(QDate(1990, 1, 2)) : std::nullopt,
                              kSinOnomastica, true};
    const ResultadoGuardar resultado = edicion.Guardar(datos);

    QVERIFY(!resultado.guardado());
    QCOMPARE(servicios.mensajes.size(), 1);
    QCOMPARE(servicios.mensajes[0].titulo, titulo);
    QCOMPARE(servicios.mensajes[0].texto, texto);
    QCOMPARE(servicios.mensajes[0].icono, IconoMensaje::Informacion);
    QCOMPARE(servicios.mensajes[0].botones, BotonesMensaje::Aceptar);
    QCOMPARE(int(resultado.foco), foco);
    QCOMPARE(resultado.nombreDevuelto.value_or(QString()), devuelto);
    QCOMPARE(estado.agenda.filas, antes.filas);
    QCOMPARE(estado.agenda.predeterminado, antes.predeterminado);
    QVERIFY(!estado.agenda.agendaCambiada);
    edicion.AlCerrar();
    QVERIFY(!estado.agenda.agendaCambiada);
}

// The email may be "Ninguno" in any case, or anything containing an @, even a lone "@". Renaming
// row 1 to its own name in another case is not a duplicate.
void TestEdicionAgenda::aceptados_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("email");
    QTest::newRow("ninguno en minúsculas") << 0 << "Luis"
                                           << "ninguno";
    QTest::newRow("NINGUNO") << 0 << "Luis"
                             << "NINGUNO";
    QTest::newRow("arroba suelta") << 0 << "Luis"
                                   << "@";
    QTest::newRow("arroba en medio") << 0 << "Luis"
                                     << "luis@correo.es";
    QTest::newRow("su propio nombre en minúsculas") << 1 << "ana"
                                                    << "Ninguno";
    // Only one matching pair round the whole value is lost; any other quote stays.
    QTest::newRow("comilla delante") << 0 << "\"Quique"
                                     << "Ninguno";
    QTest::newRow("comilla detrás") << 0 << "Quique\""
                                    << "Ninguno";
    QTest::newRow("comillas distintas") << 0 << "\"Quique'"
                                        << "Ninguno";
    QTest::newRow("una comilla sola") << 0 << "'"
                                      << "Ninguno";
    QTest::newRow("comillas dentro") << 0 << "Enrique \"Quique\" Gil"
                                     << "Ninguno";
}

// With fila 0 the contact is appended as row 3 of the two-row table; otherwise it replaces the
// selected row in place. The date is stored as dd/mm/yyyy, so 9 July 2001 becomes "09/07/2001".
// The default flag is false, so the default stays kNinguno.
void TestEdicionAgenda::aceptados() {
    QFETCH(int, fila);
    QFETCH(QString, nombre);
    QFETCH(QString, email);

    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    PonerFilas(estado, {"Ana", "Bea"});
    estado.agenda.filaSeleccionada = fila;
    ServiciosFalsos servicios;
    EdicionAgenda edicion(estado, servicios);

    const ResultadoGuardar resultado =
        edicion.Guardar({nombre, email, QDate(2001, 7, 9), QStringLiteral("07 - Julio"), false});

    QVERIFY(resultado.guardado());
    QVERIFY(servicios.mensajes.isEmpty());
    const int donde = fila == 0 ? 3 : fila;
    QCOMPARE(estado.agenda.total(), fila == 0 ? 3 : 2);
    QCOMPARE(estado.agenda.fila(donde), (Contacto{nombre, "09/07/2001", "07 - Julio", email}));
    QCOMPARE(estado.agenda.ultimoEditado, nombre);
    QCOMPARE(estado.agenda.predeterminado, kNinguno);
    // What was accepted is what the file gives back.
    QVERIFY(GuardarAgenda(estado.agenda, estado.rutas.agenda, kBufferOrlenta).ok);
    QCOMPARE(LeerArchivoAgenda(estado.rutas.agenda, kBufferOrlenta).filas, estado.agenda.filas);
}

// The first refusal runs with sound off and plays nothing. With sound on, both the Guardar refusal
// and Eliminar({}) play S3.wav from the folder. The record therefore reads: message, wav, message.
void TestEdicionAgenda::senalAlPulsar() {
    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    ServiciosFalsos servicios;
    EdicionAgenda edicion(estado, servicios);

    edicion.Guardar({QString(), kNinguno, std::nullopt, kSinOnomastica, false});
    QVERIFY(servicios.llamadas("wav").isEmpty());

    estado.sonido = true;
    edicion.Guardar({QString(), kNinguno, std::nullopt, kSinOnomastica, false});
    edicion.Eliminar({});
    QCOMPARE(servicios.llamadas("wav"), QStringList({carpeta.ruta("S3.wav"), carpeta.ruta("S3.wav")}));
    // The cue sounds before the message of the refusal.
    QVERIFY(servicios.registro[0].startsWith("mensaje|"));
    QVERIFY(servicios.registro[1].startsWith("wav|"));
    QVERIFY(servicios.registro[2].startsWith("mensaje|"));
}

// Row 0 is the placeholder, so resizing to kMaxContactos + 1 fills exactly kMaxContactos contacts.
// Adding one more is refused as AgendaLlena, with the default flag ignored and no change recorded.
void TestEdicionAgenda::agendaLlena() {
    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    estado.agenda.filas.resize(std::size_t(kMaxContactos) + 1, ContactoDePrueba("X"));
    for (int i = 1; i <= kMaxContactos; ++i)
        estado.agenda.fila(i).nombre = QString::number(i);
    ServiciosFalsos servicios;
    EdicionAgenda edicion(estado, servicios);

    const ResultadoGuardar resultado =
        edicion.Guardar({"Nuevo", kNinguno, QDate(2000, 1, 1), kSinOnomastica, true});
    QCOMPARE(resultado.estado, ResultadoGuardar::AgendaLlena);
    QCOMPARE(estado.agenda.total(), kMaxContactos);
    QCOMPARE(estado.agenda.predeterminado, kNinguno);
    QVERIFY(!estado.agenda.agendaCambiada);
    QCOMPARE(servicios.mensajes.size(), 1);
    QCOMPARE(servicios.mensajes[0].titulo, QStringLiteral("No se puede añadir"));
    QVERIFY(servicios.mensajes[0].texto.contains(QStringLiteral("32.766 contactos")));

    // A full agenda can still be changed in place.
    estado.agenda.filaSeleccionada = 10;
    QCOMPARE(edicion.Guardar({"Nuevo", kNinguno, QDate(2000, 1, 1), kSinOnomastica, false}).estado,
             ResultadoGuardar::Modificado);
    QCOMPARE(estado.agenda.fila(10).nombre, QStringLiteral("Nuevo"));
}

// Adds append in save order and raise agendaCambiada at once. The second add, ticked as default,
// makes "ana" the default. AlCerrar then sorts regardless of case, giving ana, Marta, Pedro, and
// row 1 keeps all of ana's fields.
void TestEdicionAgenda::dosAltasYCierreOrdenan() {
    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    PonerFilas(estado, {"Marta"});
    ServiciosFalsos servicios;
    EdicionAgenda edicion(estado, servicios);

    QVERIFY(edicion.Guardar({"Pedro", kNinguno, QDate(1970, 2, 3), kSinOnomastica, false}).guardado());
    QVERIFY(edicion.Guardar({"ana", "ana@x.es", QDate(1971, 4, 5), "05 - Marzo", true}).guardado());
    QCOMPARE(Nombres(estado.agenda), QStringList({"Marta", "Pedro", "ana"}));
    QVERIFY(estado.agenda.agendaCambiada);
    QCOMPARE(estado.agenda.ultimoEditado, QStringLiteral("ana"));
    QCOMPARE(estado.agenda.predeterminado, QStringLiteral("ana"));

    edicion.AlCerrar();
    QCOMPARE(Nombres(estado.agenda), QStringList({"ana", "Marta", "Pedro"}));
    QCOMPARE(estado.agenda.fila(1), (Contacto{"ana", "05/04/1971", "05 - Marzo", "ana@x.es"}));
    QVERIFY(estado.agenda.agendaCambiada); // left for the main window
}

// Modifying row 1 keeps its place. After AlCerrar the order is still Zoe, Bea, Carla, so this
// close did not sort the table. The default moves from Ana to Zoe with the rename.
void TestEdicionAgenda::modificarNoMueveLaFila() {
    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    PonerFilas(estado, {"Ana", "Bea", "Carla"});
    estado.agenda.predeterminado = "Ana";
    estado.agenda.filaSeleccionada = 1;
    ServiciosFalsos servicios;
    EdicionAgenda edicion(estado, servicios);

    const ResultadoGuardar resultado =
        edicion.Guardar({"Zoe", "z@x.es", QDate(1980, 1, 1), kSinOnomastica, true});
    QCOMPARE(resultado.estado, ResultadoGuardar::Modificado);
    QVERIFY(!estado.agenda.agendaCambiada); // raised only once the window has closed

    edicion.AlCerrar();
    QCOMPARE(Nombres(estado.agenda), QStringList({"Zoe", "Bea", "Carla"}));
    QVERIFY(estado.agenda.agendaCambiada);
    QCOMPARE(estado.agenda.ultimoEditado, QStringLiteral("Zoe"));
    QCOMPARE(estado.agenda.predeterminado, QStringLiteral("Zoe"));
}

namespace {

// The five-contact agenda written by the Windows program, opened in Orlenta's state.
struct AgendaCinco {
    // Declared before estado so that the initialiser EstadoDePrueba(carpeta) sees a constructed
    // folder.
    CarpetaPrueba carpeta;
    EstadoOrlenta estado;
    ServiciosFalsos servicios;
    // Bytes of the agenda file before any change, compared against the backup and against files
    // that must stay untouched.
    QByteArray original;

    // Copies the five-contact fixture into place and loads it. The default person is then taken
    // from LeerArchivoAgenda's reading of the same file.
    AgendaCinco() : estado(EstadoDePrueba(carpeta)) {
        carpeta.copiarDato("editor/OrlAge_cinco.INI", "OrlAge.INI");
        original = carpeta.leer("OrlAge.INI");
        CargarAgenda(estado.agenda, estado.rutas.agenda, kBufferOrlenta);
        estado.agenda.predeterminado = LeerArchivoAgenda(estado.rutas.agenda, kBufferOrlenta).predeterminado;
    }
    // Returns "<falta>" when the key is absent, which lets tests prove that rows past the new
    // total were dropped from the file.
    QString leer(const QString& seccion, const QString& clave) const {
        return LeerPerfil(seccion, clave, "<falta>", estado.rutas.agenda, kBufferOrlenta);
    }
};

} // namespace

// Spaces and tabs at either end of the name and email are trimmed on both add and modify; runs of
// blanks inside are kept.
void TestEdicionAgenda::blancosAlrededor_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("nombreGuardado");
    QTest::addColumn<QString>("emailGuardado");
    QTest::newRow("al añadir") << 0 << " Luis " << "  luis@correo.es\t" << "Luis" << "luis@correo.es";
    QTest::newRow("tabulador delante") << 0 << "\tLuis Pérez" << " Ninguno" << "Luis Pérez" << "Ninguno";
    QTest::newRow("al modificar") << 2 << "Beatriz   " << "b@x.es " << "Beatriz" << "b@x.es";
    QTest::newRow("blancos en medio se quedan") << 0 << "  Ana  María " << "Ninguno" << "Ana  María" << "Ninguno";
}

// The trimmed name is the one recorded as last edited and as default, and the file gives back the
// same rows and default.
void TestEdicionAgenda::blancosAlrededor() {
    QFETCH(int, fila);
    QFETCH(QString, nombre);
    QFETCH(QString, email);
    QFETCH(QString, nombreGuardado);
    QFETCH(QString, emailGuardado);
    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    PonerFilas(estado, {"Ana", "Bea"});
    estado.agenda.filaSeleccionada = fila;
    ServiciosFalsos servicios;
    EdicionAgenda edicion(estado, servicios);

    QVERIFY(edicion.Guardar({nombre, email, QDate(2001, 7, 9), kSinOnomastica, true}).guardado());
    const int donde = fila == 0 ? 3 : fila;
    QCOMPARE(estado.agenda.fila(donde).nombre, nombreGuardado);
    QCOMPARE(estado.agenda.fila(donde).email, emailGuardado);
    QCOMPARE(estado.agenda.ultimoEditado, nombreGuardado);
    QCOMPARE(estado.agenda.predeterminado, nombreGuardado);
    // What the table holds is what the file gives back.
    QVERIFY(GuardarAgenda(estado.agenda, estado.rutas.agenda, kBufferOrlenta).ok);
    const LecturaAgenda leida = LeerArchivoAgenda(estado.rutas.agenda, kBufferOrlenta);
    QCOMPARE(leida.filas, estado.agenda.filas);
    QCOMPARE(leida.predeterminado, estado.agenda.predeterminado);
}

namespace {
// The rows of the given names as the delete list hands them over: for a repeated name, the next
// row of that name not taken yet.
std::vector<int> FilasDe(const EstadoAgenda& agenda, const QStringList& nombres) {
    // Taken rows are skipped, so for "Ana", "Ana" in a table of Ana, Ana the result is {1, 2}. A
    // name not in the table adds nothing, so the result can be shorter than nombres.
    std::vector<int> filas;
    for (const QString& nombre : nombres)
        for (int i = 1; i <= agenda.total(); ++i)
            if (agenda.fila(i).nombre == nombre && std::find(filas.begin(), filas.end(), i) == filas.end()) {
                filas.push_back(i);
                break;
            }
    return filas;
}
} // namespace

// The fixture rows are 1 Zoe Martín, 2 Íñigo Pérez, 3 ana López, 4 Begoña Ruiz and 5 Carlos Núñez.
// The request is {3, 1}; the box lists the names sorted, and the removed rows come back as {1, 3}.
void TestEdicionAgenda::eliminarDosDeCinco() {
    AgendaCinco a;
    QCOMPARE(a.estado.agenda.total(), 5);
    const EstadoAgenda antes = a.estado.agenda;
    // At the confirmation no backup exists yet; it is written before the file changes.
    bool copiaAntesDeConfirmar = true;
    // Runs as the confirmation is shown and records whether the backup already exists at that
    // moment.
    a.servicios.alMostrarMensaje = [&](const PeticionMensaje&) {
        copiaAntesDeConfirmar = a.carpeta.existe("agenda_12_12_2026.obk");
    };
    EdicionAgenda edicion(a.estado, a.servicios);

    const ResultadoEliminar resultado = edicion.Eliminar(FilasDe(a.estado.agenda, {"ana López", "Zoe Martín"}));

    QCOMPARE(resultado.estado, ResultadoEliminar::Eliminado);
    QVERIFY(!copiaAntesDeConfirmar);
    QCOMPARE(a.servicios.mensajes.size(), 1);
    QCOMPARE(a.servicios.mensajes[0].titulo, QStringLiteral("Eliminar..."));
    QCOMPARE(a.servicios.mensajes[0].texto,
             QStringLiteral("Se van a eliminar 2 nombres de la agenda:\r\rana López\rZoe Martín\r\r"
                            "¿Desea continuar con la operación?"));
    QCOMPARE(a.servicios.mensajes[0].icono, IconoMensaje::Exclamacion);
    QCOMPARE(a.servicios.mensajes[0].botones, BotonesMensaje::SiNo);
    QCOMPARE(a.servicios.mensajes[0].predeterminada, RespuestaMensaje::No);

    // The backup holds the file's bytes from before the rewrite.
    QCOMPARE(a.carpeta.leer("agenda_12_12_2026.obk"), a.original);

    QCOMPARE(Nombres(a.estado.agenda), QStringList({"Íñigo Pérez", "Begoña Ruiz", "Carlos Núñez"}));
    QCOMPARE(a.estado.agenda.fila(1), antes.fila(2));
    QCOMPARE(a.estado.agenda.fila(3), antes.fila(5));
    QVERIFY(a.estado.agenda.agendaCambiada);
    // A delete clears the last-edited name. The default, Íñigo Pérez, survives because that row
    // was kept.
    QCOMPARE(a.estado.agenda.ultimoEditado, kNinguno);
    QCOMPARE(a.estado.agenda.predeterminado, QStringLiteral("Íñigo Pérez"));

    // The file was written anew: exactly the kept rows, in the Windows encoding.
    QCOMPARE(a.leer("Datos", "Total"), QStringLiteral("3"));
    QCOMPARE(a.leer("Datos", "Predeterminado"), QStringLiteral("Íñigo Pérez"));
    QCOMPARE(a.leer("Nombres", "N1"), QStringLiteral("Íñigo Pérez"));
    QCOMPARE(a.leer("FOno", "FO1"), QStringLiteral("05 - Agosto"));
    QCOMPARE(a.leer("Email", "E3"), QStringLiteral("carlos@correo.es"));
    for (const char* clave : {"N4", "N5", "N6"})
        QCOMPARE(a.leer("Nombres", clave), QStringLiteral("<falta>"));
    QCOMPARE(a.leer("FNac", "FN4"), QStringLiteral("<falta>"));
    const QByteArray escrito = a.carpeta.leer("OrlAge.INI");
    // The rewritten file stores the name in the single-byte Windows encoding, followed by CRLF.
    QVERIFY(escrito.contains("N1=\xCD\xF1igo P\xE9rez\r\n"));
    // Every line feed in the file belongs to a CRLF pair.
    QCOMPARE(escrito.count("\n"), escrito.count("\r\n"));
    QCOMPARE(resultado.filasQuitadas, std::vector<int>({1, 3})); // Zoe Martín and ana López
}

// At most ten names are listed, followed by "y N más"; one contact uses the singular wording.
void TestEdicionAgenda::confirmacionNombraLosContactos_data() {
    QTest::addColumn<int>("cuantos");
    QTest::addColumn<QString>("texto");
    const QString pregunta = QStringLiteral("\r\r¿Desea continuar con la operación?");
    QTest::newRow("uno") << 1 << "Se va a eliminar 1 nombre de la agenda:\r\rContacto 01" + pregunta;
    QTest::newRow("diez, todos")
        << 10
        << "Se van a eliminar 10 nombres de la agenda:\r\rContacto 01\rContacto 02\rContacto 03\rContacto 04\r"
           "Contacto 05\rContacto 06\rContacto 07\rContacto 08\rContacto 09\rContacto 10" +
               pregunta;
    QTest::newRow("doce, diez y el resto")
        << 12
        << "Se van a eliminar 12 nombres de la agenda:\r\rContacto 01\rContacto 02\rContacto 03\rContacto 04\r"
           "Contacto 05\rContacto 06\rContacto 07\rContacto 08\rContacto 09\rContacto 10\ry 2 más" +
               pregunta;
}

// The question says whom it is about, and Enter on it deletes nothing.
void TestEdicionAgenda::confirmacionNombraLosContactos() {
    QFETCH(int, cuantos);
    QFETCH(QString, texto);
    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    QStringList nombres;
    // Rows in reverse order: the question lists them as the list shows them, by name.
    for (int i = 12; i >= 1; --i) nombres << QStringLiteral("Contacto %1").arg(i, 2, 10, QLatin1Char('0'));
    PonerFilas(estado, nombres);
    ServiciosFalsos servicios;
    // The confirmation gets No. Where nothing is queued, as in eliminarDosDeCinco, the delete goes
    // ahead.
    servicios.respuestas << RespuestaMensaje::No;
    EdicionAgenda edicion(estado, servicios);
    std::vector<int> filas;
    for (int i = 0; i < cuantos; ++i) filas.push_back(12 - i);

    QCOMPARE(edicion.Eliminar(filas).estado, ResultadoEliminar::Cancelado);
    // The second box reports the cancelled count, and all 12 rows remain.
    QCOMPARE(servicios.mensajes.size(), 2);
    QCOMPARE(servicios.mensajes[0].texto, texto);
    QCOMPARE(servicios.mensajes[0].botones, BotonesMensaje::SiNo);
    QCOMPARE(servicios.mensajes[0].predeterminada, RespuestaMensaje::No);
    QCOMPARE(servicios.mensajes[1].texto,
             cuantos == 1 ? QStringLiteral("No se completó la solucitud\rde eliminar 1 nombre.\r\r"
                                           "Cancelado por el usuario.")
                          : QStringLiteral("No se completó la solucitud\rde eliminar %1 nombres.\r\r"
                                           "Cancelado por el usuario.")
                                .arg(cuantos));
    QCOMPARE(estado.agenda.total(), 12);
}

// Deleting the default contact sets the default to Ninguno, both in memory and in the file, which
// now holds 4 rows.
void TestEdicionAgenda::eliminarPredeterminado() {
    AgendaCinco a;
    EdicionAgenda edicion(a.estado, a.servicios);
    QCOMPARE(edicion.Eliminar(FilasDe(a.estado.agenda, {"Íñigo Pérez"})).estado, ResultadoEliminar::Eliminado);
    QCOMPARE(a.estado.agenda.predeterminado, kNinguno);
    QCOMPARE(a.leer("Datos", "Predeterminado"), kNinguno);
    QCOMPARE(a.leer("Datos", "Total"), QStringLiteral("4"));
}

// An empty selection raises one information box, clears the last-edited name and writes no backup.
void TestEdicionAgenda::eliminarSinSeleccion() {
    AgendaCinco a;
    a.estado.agenda.ultimoEditado = "Zoe Martín";
    EdicionAgenda edicion(a.estado, a.servicios);
    QCOMPARE(edicion.Eliminar({}).estado, ResultadoEliminar::NadaSeleccionado);
    QCOMPARE(a.servicios.mensajes.size(), 1);
    QCOMPARE(a.servicios.mensajes[0].titulo, QStringLiteral("No se puede eliminar"));
    QCOMPARE(
        a.servicios.mensajes[0].texto,
        QStringLiteral("Seleccione un nombre para eliminarlo.\rClic sobre él en la lista lo selecciona."));
    QCOMPARE(a.estado.agenda.ultimoEditado, kNinguno);
    QCOMPARE(a.estado.agenda.total(), 5);
    QVERIFY(!a.carpeta.existe("agenda_12_12_2026.obk"));
}

// Answering No writes no backup and leaves the file bytes and the rows as they were. A second
// information box reports the 3 names not deleted.
void TestEdicionAgenda::eliminarCancelado() {
    AgendaCinco a;
    const EstadoAgenda antes = a.estado.agenda;
    a.servicios.respuestas << RespuestaMensaje::No;
    EdicionAgenda edicion(a.estado, a.servicios);

    QCOMPARE(edicion.Eliminar(FilasDe(a.estado.agenda, {"ana López", "Zoe Martín", "Begoña Ruiz"})).estado,
             ResultadoEliminar::Cancelado);
    QCOMPARE(a.servicios.mensajes.size(), 2);
    QCOMPARE(a.servicios.mensajes[1].titulo, QStringLiteral("No se eliminaron los nombres."));
    QCOMPARE(
        a.servicios.mensajes[1].texto,
        QStringLiteral("No se completó la solucitud\rde eliminar 3 nombres.\r\rCancelado por el usuario."));
    QCOMPARE(a.servicios.mensajes[1].icono, IconoMensaje::Informacion);
    QCOMPARE(a.estado.agenda.filas, antes.filas);
    QVERIFY(!a.estado.agenda.agendaCambiada);
    QCOMPARE(a.carpeta.leer("OrlAge.INI"), a.original);
    QVERIFY(!a.carpeta.existe("agenda_12_12_2026.obk"));
}

// The backup is attempted before the agenda is touched. When it fails, the result is CopiaFallida
// with a critical second box, and the file, rows and default are unchanged.
void TestEdicionAgenda::copiaFallidaNoTocaNada() {
    AgendaCinco a;
    const EstadoAgenda antes = a.estado.agenda;
    // A folder in the way of the copy: it cannot be replaced by a file (not even by root).
    QDir().mkpath(a.carpeta.ruta("agenda_12_12_2026.obk/ocupado"));
    EdicionAgenda edicion(a.estado, a.servicios);

    QCOMPARE(edicion.Eliminar(FilasDe(a.estado.agenda, {"Íñigo Pérez"})).estado, ResultadoEliminar::CopiaFallida);
    QCOMPARE(a.servicios.mensajes.size(), 2);
    QCOMPARE(a.servicios.mensajes[1].titulo, QStringLiteral("No se eliminaron los nombres."));
    QVERIFY(a.servicios.mensajes[1].texto.startsWith(
        QStringLiteral("No se pudo hacer la copia de seguridad de la agenda\r")));
    QVERIFY(a.servicios.mensajes[1].texto.endsWith(QStringLiteral("No se ha eliminado ningún nombre.")));
    QCOMPARE(a.servicios.mensajes[1].icono, IconoMensaje::Critico);
    QCOMPARE(a.carpeta.leer("OrlAge.INI"), a.original);
    QCOMPARE(a.estado.agenda.filas, antes.filas);
    QCOMPARE(a.estado.agenda.predeterminado, antes.predeterminado);
    QVERIFY(!a.estado.agenda.agendaCambiada);
}

void TestEdicionAgenda::escrituraFallidaDejaElArchivo() {
    AgendaCinco a;
    // An agenda file whose name leaves no room for the temporary file beside it: it reads
    // fine, but cannot be replaced (a failure that permissions cannot give a test run as root).
    const QString largo = a.carpeta.ruta(QString(250, QLatin1Char('a')));
    QVERIFY(QFile::copy(a.estado.rutas.agenda, largo));
    a.estado.rutas.agenda = largo;
    const EstadoAgenda antes = a.estado.agenda;
    EdicionAgenda edicion(a.estado, a.servicios);

    // The backup is written with the original bytes, but replacing the file fails. The result is
    // EscrituraFallida, and the file at the long path and the table keep their contents.
    QCOMPARE(edicion.Eliminar(FilasDe(a.estado.agenda, {"ana López"})).estado, ResultadoEliminar::EscrituraFallida);
    QCOMPARE(a.servicios.mensajes.size(), 2);
    QCOMPARE(a.servicios.mensajes[1].titulo, QStringLiteral("No se eliminaron los nombres."));
    QVERIFY(a.servicios.mensajes[1].texto.startsWith(
        QStringLiteral("No se pudo escribir el archivo de la agenda\r")));
    QCOMPARE(a.carpeta.leer("agenda_12_12_2026.obk"), a.original);
    QFile archivo(largo);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    QCOMPARE(archivo.readAll(), a.original);
    QCOMPARE(a.estado.agenda.filas, antes.filas);
    QVERIFY(!a.estado.agenda.agendaCambiada);
}

// With no agenda file, the delete still succeeds and makes no backup. It writes a file whose
// reading holds the placeholder row 0 plus Ana.
void TestEdicionAgenda::eliminarSinArchivo() {
    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    PonerFilas(estado, {"Ana", "Bea"});
    ServiciosFalsos servicios;
    EdicionAgenda edicion(estado, servicios);

    QCOMPARE(edicion.Eliminar(FilasDe(estado.agenda, {"Bea"})).estado, ResultadoEliminar::Eliminado);
    QVERIFY(!carpeta.existe("agenda_12_12_2026.obk"));
    const LecturaAgenda lectura = LeerArchivoAgenda(estado.rutas.agenda, kBufferOrlenta);
    QCOMPARE(lectura.filas.size(), std::size_t(2));
    QCOMPARE(lectura.filas[1].nombre, QStringLiteral("Ana"));
}

// Duplicates are removed by row number, never by name.
void TestEdicionAgenda::eliminarUnoDeDosIguales_data() {
    QTest::addColumn<QStringList>("tabla");
    QTest::addColumn<QString>("predeterminado");
    QTest::addColumn<std::vector<int>>("quitar");
    QTest::addColumn<QStringList>("quedan");
    QTest::addColumn<QString>("predeterminadoDespues");
    QTest::newRow("el segundo de dos") << QStringList({"Ana", "Ana", "Bea"}) << "Ninguno" << std::vector<int>{2}
                                       << QStringList({"Ana", "Bea"}) << "Ninguno";
    // Removing row 1 keeps the default "Ana", because the row-3 Ana remains.
    QTest::newRow("el predeterminado sigue en el otro")
        << QStringList({"Ana", "Bea", "Ana"}) << "Ana" << std::vector<int>{1} << QStringList({"Bea", "Ana"}) << "Ana";
    // Both Anas go, so the default falls back to Ninguno.
    QTest::newRow("los dos se van, y el predeterminado")
        << QStringList({"Ana", "Ana", "Bea"}) << "Ana" << std::vector<int>{1, 2} << QStringList({"Bea"}) << "Ninguno";
    // A row asked for twice is removed once, and the confirmation counts one name.
    QTest::newRow("fila repetida en la petición")
        << QStringList({"Ana", "Ana"}) << "Ninguno" << std::vector<int>{2, 2} << QStringList({"Ana"}) << "Ninguno";
}

void TestEdicionAgenda::eliminarUnoDeDosIguales() {
    QFETCH(QStringList, tabla);
    QFETCH(QString, predeterminado);
    QFETCH(std::vector<int>, quitar);
    QFETCH(QStringList, quedan);
    QFETCH(QString, predeterminadoDespues);
    CarpetaPrueba carpeta;
    EstadoOrlenta estado = EstadoDePrueba(carpeta);
    PonerFilas(estado, tabla);
    // Rows told apart by their date, as two people of one name would be.
    for (int i = 1; i <= estado.agenda.total(); ++i) estado.agenda.fila(i).fechaNac = QStringLiteral("0%1/01/1990").arg(i);
    estado.agenda.predeterminado = predeterminado;
    ServiciosFalsos servicios;
    EdicionAgenda edicion(estado, servicios);
    const EstadoAgenda antes = estado.agenda;

    // The confirmation's count comes from filasQuitadas, which holds each row once.
    const ResultadoEliminar r = edicion.Eliminar(quitar);
    QCOMPARE(r.estado, ResultadoEliminar::Eliminado);
    QCOMPARE(Nombres(estado.agenda), quedan);
    QCOMPARE(estado.agenda.predeterminado, predeterminadoDespues);
    QVERIFY(servicios.mensajes[0].texto.startsWith(r.filasQuitadas.size() == 1
                                                       ? QStringLiteral("Se va a eliminar 1 nombre de la agenda:")
                                                       : QStringLiteral("Se van a eliminar %1 nombres de la agenda:")
                                                             .arg(r.filasQuitadas.size())));
    // The rows that stay are the ones not asked for, dates and all.
    int k = 1;
    // Walks the old rows, skipping the requested ones; k is the position each kept row should now
    // occupy.
    for (int i = 1; i <= antes.total(); ++i)
        if (std::find(quitar.begin(), quitar.end(), i) == quitar.end()) QCOMPARE(estado.agenda.fila(k++), antes.fila(i));
    // The rewritten file reads back exactly the rows left in memory.
    QCOMPARE(LeerArchivoAgenda(estado.rutas.agenda, kBufferOrlenta).filas, estado.agenda.filas);
}

// An empty agenda, and values that test the writer: accents, outer blanks, an embedded CRLF, a
// 230-character name, outer quotes, a character outside the code page, and = and ;.
void TestEdicionAgenda::reescrituraComoUnDocumento_data() {
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QString>("predeterminado");
    QTest::newRow("vacía") << QStringList() << "Ninguno";
    QTest::newRow("valores difíciles")
        << QStringList({"Íñigo Pérez", "  con blancos  ", "línea\r\npartida", QString(230, QLatin1Char('x')),
                        "\"entre comillas\"", "fuera ☃ de la página", "=igual;punto"})
        << "Íñigo Pérez";
}

// The delete's rewrite composes the file itself: byte for byte what a fresh profile document
// holding the same keys writes, so every reader finds the same values.
void TestEdicionAgenda::reescrituraComoUnDocumento() {
    QFETCH(QStringList, nombres);
    QFETCH(QString, predeterminado);
    CarpetaPrueba carpeta;
    EstadoAgenda agenda;
    for (const QString& nombre : nombres)
        agenda.filas.push_back(Contacto{nombre, "01/02/1990", "03 - Marzo", nombre + "@x.es"});
    agenda.predeterminado = predeterminado;
    // The old file declares Total=9 with an N9 key. A byte-equal result proves the rewrite drops
    // keys beyond the new total.
    carpeta.escribir("viejo.INI", TextoWindows("[Datos]\nTotal=9\n[Nombres]\nN9=Sobra\n"));

    // The expected file is built key by key: Datos first, then each column section for rows 1 to
    // total.
    QVERIFY(ReescribirAgenda(agenda, carpeta.ruta("viejo.INI"), kBufferOrlenta));

    DocumentoPerfil documento(carpeta.ruta("nuevo.INI"), kBufferOrlenta);
    documento.escribir("Datos", "Total", QString::number(agenda.total()));
    documento.escribir("Datos", "Predeterminado", agenda.predeterminado);
    // Pairs a "Section|KeyPrefix" label with a Contacto member. Row 2's email, for example, goes
    // to [Email] E2.
    const QList<QPair<QString, QString Contacto::*>> columnas = {{"Nombres|N", &Contacto::nombre},
                                                                 {"FNac|FN", &Contacto::fechaNac},
                                                                 {"FOno|FO", &Contacto::onomastica},
                                                                 {"Email|E", &Contacto::email}};
    for (const auto& [seccionClave, columna] : columnas)
        for (int i = 1; i <= agenda.total(); ++i)
            documento.escribir(seccionClave.section('|', 0, 0),
                               seccionClave.section('|', 1) + QString::number(i), agenda.fila(i).*columna);
    QVERIFY(documento.guardar());
    QCOMPARE(carpeta.leer("viejo.INI"), carpeta.leer("nuevo.INI"));

    // Loading the rewritten file gives back the same number of rows.
    EstadoAgenda leida;
    CargarAgenda(leida, carpeta.ruta("viejo.INI"), kBufferOrlenta);
    QCOMPARE(leida.total(), agenda.total());
}

// No QApplication with widgets is needed, because EdicionAgenda is driven without its window.
QTEST_GUILESS_MAIN(TestEdicionAgenda)
#include "test_edicion_agenda.moc"
