/*
 * Checks the message-box request builders and the Avisar helper. Each data row builds a
 * PeticionMensaje with MensajeAviso, MensajeConAyuda, MensajePregunta or MensajeFallo while the
 * table is filled. The peticiones test then compares its text, title, icon, buttons, default
 * answer and help file with the row's expected columns. Fallido supplies the failed
 * ResultadoOperacion that MensajeFallo takes its reason from. SoloMensajes records what Avisar
 * sends, so the test can see the one request it makes.
 */
#include "core/Mensajes.h"

#include <QtTest>

// These declarations let PeticionMensaje and the three enums be used as QTest columns and read
// back with QFETCH.
Q_DECLARE_METATYPE(PeticionMensaje)
Q_DECLARE_METATYPE(IconoMensaje)
Q_DECLARE_METATYPE(BotonesMensaje)
Q_DECLARE_METATYPE(RespuestaMensaje)

namespace {

// Returns a result marked failed with `motivo`, which the MensajeFallo rows expect as their middle
// paragraph.
ResultadoOperacion Fallido(const QString& motivo) {
    ResultadoOperacion r;
    r.Fallar(motivo);
    return r;
}

// Only the message role: code that takes that role must work with nothing else behind it.
class SoloMensajes : public ServicioMensajes {
  public:
    // Records the request and answers Aceptar without showing anything, so a test sees exactly
    // what was asked for.
    RespuestaMensaje Mensaje(const PeticionMensaje& peticion) override {
        vistas << peticion;
        return RespuestaMensaje::Aceptar;
    }
    // Requests in the order they arrived.
    QList<PeticionMensaje> vistas;
};

} // namespace

class TstMensajes : public QObject {
    Q_OBJECT
  private slots:
    void peticiones_data();
    void peticiones();
    void avisarMuestraUnaCaja();
};

void TstMensajes::peticiones_data() {
    QTest::addColumn<PeticionMensaje>("peticion");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<IconoMensaje>("icono");
    QTest::addColumn<BotonesMensaje>("botones");
    QTest::addColumn<RespuestaMensaje>("predeterminada");
    QTest::addColumn<QString>("ayuda");

    // Every row except the deleting question expects Si as the default, including boxes that only
    // have an Aceptar button.
    const auto si = RespuestaMensaje::Si;
    // Without an icon argument, MensajeAviso gives the Informacion icon and a single Aceptar
    // button.
    QTest::newRow("aviso: informacion sin decirlo")
        << MensajeAviso("Introduzca un nombre.", "Imposible buscar nombre...") << "Introduzca un nombre."
        << "Imposible buscar nombre..." << IconoMensaje::Informacion << BotonesMensaje::Aceptar << si << "";
    QTest::newRow("aviso sin icono") << MensajeAviso("13 - Total", "Migrelo", IconoMensaje::Ninguno)
                                     << "13 - Total"
                                     << "Migrelo" << IconoMensaje::Ninguno << BotonesMensaje::Aceptar << si
                                     << "";
    QTest::newRow("con ayuda") << MensajeConAyuda("Falta", "Error...", IconoMensaje::Critico, "/q/Ayuda.chm")
                               << "Falta"
                               << "Error..." << IconoMensaje::Critico << BotonesMensaje::Aceptar << si
                               << "/q/Ayuda.chm";
    QTest::newRow("pregunta: Sí con Intro")
        << MensajePregunta("¿Desea continuar?", "Importar", IconoMensaje::Informacion) << "¿Desea continuar?"
        << "Importar" << IconoMensaje::Informacion << BotonesMensaje::SiNo << si << "";
    // Passing RespuestaMensaje::No changes only the default answer, and the buttons stay SiNo.
    QTest::newRow("pregunta que borra: No con Intro")
        << MensajePregunta("¿Eliminar?", "Eliminar...", IconoMensaje::Exclamacion, RespuestaMensaje::No)
        << "¿Eliminar?"
        << "Eliminar..." << IconoMensaje::Exclamacion << BotonesMensaje::SiNo << RespuestaMensaje::No << "";
    // A failure is what did not happen, the reason and what follows, a paragraph each.
    QTest::newRow("fallo entero") << MensajeFallo("No se guardó.", Fallido("Disco lleno: «/q/A.INI»."),
                                                  "Se intentará de nuevo.", "Error")
                                  << "No se guardó.\r\rDisco lleno: «/q/A.INI».\r\rSe intentará de nuevo."
                                  << "Error" << IconoMensaje::Critico << BotonesMensaje::Aceptar << si << "";
    // An empty consequence adds no trailing "\r\r": only the two present parts are joined.
    QTest::newRow("fallo sin consecuencia")
        << MensajeFallo("No se copió.", Fallido("Sin permiso."), QString(), "Copia",
                        IconoMensaje::Exclamacion)
        << "No se copió.\r\rSin permiso."
        << "Copia" << IconoMensaje::Exclamacion << BotonesMensaje::Aceptar << si << "";
    // With an empty first part and an empty consequence, only the reason remains and no separator
    // is added. The icon then falls back to Critico.
    QTest::newRow("fallo: solo el motivo")
        << MensajeFallo(QString(), Fallido("Sin permiso."), QString(), "ERROR") << "Sin permiso."
        << "ERROR" << IconoMensaje::Critico << BotonesMensaje::Aceptar << si << "";
    // A line break inside a part stays where it is.
    QTest::newRow("fallo con ruta en su linea")
        << MensajeFallo("No se han podido guardar los datos en la agenda\r/q/Agenda.INI",
                        Fallido("Disco lleno."), "La agenda no se ha modificado.", "ERROR")
        << "No se han podido guardar los datos en la agenda\r/q/Agenda.INI\r\rDisco lleno.\r\r"
           "La agenda no se ha modificado."
        << "ERROR" << IconoMensaje::Critico << BotonesMensaje::Aceptar << si << "";
}

// Each kind of box gets its buttons and its default from the builder alone: a caller only
// says what the box is about.
void TstMensajes::peticiones() {
    QFETCH(PeticionMensaje, peticion);
    QFETCH(QString, texto);
    QFETCH(QString, titulo);
    QFETCH(IconoMensaje, icono);
    QFETCH(BotonesMensaje, botones);
    QFETCH(RespuestaMensaje, predeterminada);
    QFETCH(QString, ayuda);
    QCOMPARE(peticion.texto, texto);
    QCOMPARE(peticion.titulo, titulo);
    QCOMPARE(peticion.icono, icono);
    QCOMPARE(peticion.botones, botones);
    QCOMPARE(peticion.predeterminada, predeterminada);
    QCOMPARE(peticion.archivoAyuda, ayuda);
}

// Avisar with an explicit icon must produce exactly one request, carrying that icon and the
// Aceptar button.
void TstMensajes::avisarMuestraUnaCaja() {
    SoloMensajes mensajes;
    Avisar(mensajes, QStringLiteral("Texto"), QStringLiteral("Título"), IconoMensaje::Exclamacion);
    QCOMPARE(mensajes.vistas.size(), 1);
    QCOMPARE(mensajes.vistas[0].texto, QStringLiteral("Texto"));
    QCOMPARE(mensajes.vistas[0].titulo, QStringLiteral("Título"));
    QCOMPARE(mensajes.vistas[0].icono, IconoMensaje::Exclamacion);
    QCOMPARE(mensajes.vistas[0].botones, BotonesMensaje::Aceptar);
}

QTEST_GUILESS_MAIN(TstMensajes)
#include "tst_mensajes.moc"
