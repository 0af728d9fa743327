// Orlenta's window open on an agenda that another program of the product writes meanwhile (an
// import that was running as Orlenta opened): what the user then adds or deletes goes into the
// newer file, and the other program's rows stay.
#include "Ayudantes.h"
#include "editor/EdicionAgenda.h"
#include "importer/ImportadorAgenda.h"

#include <QtTest>

namespace {

QByteArray Tarjetas(const QString& prefijo, int n) {
    QByteArray texto;
    for (int i = 1; i <= n; ++i)
        texto += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" +
                 QStringLiteral("%1 %2").arg(prefijo).arg(i, 4, 10, QLatin1Char('0')).toUtf8() +
                 "\r\nBDAY:19800101\r\nEND:VCARD\r\n";
    return texto;
}

// Migrelo's import of `n` cards, as its window or its command line runs it.
void Importar(Banco& b, const QString& prefijo, int n) {
    b.carpeta.escribir(prefijo + ".vcf", Tarjetas(prefijo, n));
    ImportadorAgenda importador(b.carpeta.carpeta());
    importador.LeerAgendaActual();
    QCOMPARE(importador.LeerArchivo(b.carpeta.ruta(prefijo + ".vcf")), ImportadorAgenda::Lectura::Leida);
    QCOMPARE(importador.Importar(), ImportadorAgenda::Resultado::Importada);
}

QSet<QString> NombresEnArchivo(const Banco& b) {
    QSet<QString> nombres;
    const LecturaAgenda agenda = LeerArchivoAgenda(b.carpeta.ruta("OrlAge.INI"), kBufferOrlenta);
    for (std::size_t i = 1; i < agenda.filas.size(); ++i) nombres.insert(agenda.filas[i].nombre);
    return nombres;
}

QSet<QString> Nombres(const QString& prefijo, int n) {
    QSet<QString> nombres;
    for (int i = 1; i <= n; ++i) nombres.insert(QStringLiteral("%1 %2").arg(prefijo).arg(i, 4, 10, QLatin1Char('0')));
    return nombres;
}

} // namespace

class TstEscritores : public QObject {
    Q_OBJECT
  private slots:
    void edicionTrasUnaImportacion();
    void borradoTrasUnaImportacion();
};

void TstEscritores::edicionTrasUnaImportacion() {
    Banco b;
    b.Agenda({C("Ana", "05/03/1980"), C("Zoe", "15/08/1990")}, "Zoe");
    FrmMain& ventana = b.Abrir();
    QCOMPARE(b.estado.agenda.total(), 2);

    Importar(b, "Luis", 5000);
    // The user adds Bea in the editor; the window saves as the editor closes.
    b.ventanas.alAbrirEditor = [&](ModoEditor) {
        EdicionAgenda edicion(b.estado, b.servicios);
        QVERIFY(edicion.Guardar({QStringLiteral("Bea"), kNinguno, QDate(1992, 2, 2), kSinOnomastica, false}).guardado());
        edicion.AlCerrar();
    };
    ventana.ImgMenu_Click(EntradaMenu::Anhadir);

    QSet<QString> esperados = Nombres("Luis", 5000);
    esperados << "Ana" << "Bea" << "Zoe";
    QCOMPARE(NombresEnArchivo(b), esperados);
    QCOMPARE(LeerArchivoAgenda(b.carpeta.ruta("OrlAge.INI"), kBufferOrlenta).predeterminado, QStringLiteral("Zoe"));
    // The window shows what the file holds, and says why rows appeared.
    QCOMPARE(b.estado.agenda.total(), 5003);
    QCOMPARE(b.servicios.mensajes.size(), 1);
    QCOMPARE(b.servicios.mensajes.first().titulo, QStringLiteral("Agenda actualizada"));
    QVERIFY(b.servicios.mensajes.first().texto.contains(QStringLiteral("la agenda tiene ahora 5003 contactos")));

    // A later change, with nobody else writing, is an ordinary save.
    b.ventanas.alAbrirEditor = [&](ModoEditor) {
        EdicionAgenda edicion(b.estado, b.servicios);
        QVERIFY(edicion.Guardar({QStringLiteral("Carla"), kNinguno, QDate(1993, 3, 3), kSinOnomastica, false}).guardado());
        edicion.AlCerrar();
    };
    ventana.ImgMenu_Click(EntradaMenu::Anhadir);
    QCOMPARE(b.servicios.mensajes.size(), 1);
    esperados << "Carla";
    QCOMPARE(NombresEnArchivo(b), esperados);
}

// The editor's delete rewrites the whole file: after another import it removes only the names
// chosen, from the newer file.
void TstEscritores::borradoTrasUnaImportacion() {
    Banco b;
    b.Agenda({C("Ana", "05/03/1980"), C("Bea", "02/02/1992"), C("Zoe", "15/08/1990")});
    FrmMain& ventana = b.Abrir();
    Importar(b, "Luis", 300);
    ResultadoEliminar resultado;
    b.ventanas.alAbrirEditor = [&](ModoEditor) {
        EdicionAgenda edicion(b.estado, b.servicios);
        const std::vector<int> filas = EdicionAgenda::FilasEnOrden(b.estado.agenda);
        QCOMPARE(b.estado.agenda.fila(filas[1]).nombre, QStringLiteral("Bea"));
        b.servicios.respuestas << RespuestaMensaje::Si;
        resultado = edicion.Eliminar({filas[1]});
        edicion.AlCerrar();
    };
    ventana.ImgMenu_Click(EntradaMenu::Eliminar);
    QCOMPARE(resultado.estado, ResultadoEliminar::Eliminado);
    QSet<QString> esperados = Nombres("Luis", 300);
    esperados << "Ana" << "Zoe";
    QCOMPARE(NombresEnArchivo(b), esperados);
    // The delete list is filled again from the merged table (its rows moved).
    QVERIFY(resultado.unida);
    QCOMPARE(b.estado.agenda.total(), 302);
}

QTEST_MAIN(TstEscritores)
#include "tst_escritores.moc"
