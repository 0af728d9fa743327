// The check run without widgets: the date match, the outcomes and what the progress display is told.
#include "ArchivosPrueba.h"

#include "checker/ComprobacionFechas.h"

#include "core/Recordatorio.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

// Everything the display is told, as one line per call.
class ProgresoAnotado : public ProgresoComprobacion {
  public:
    // Rango, Titulo and Fijar go into notas so one comparison can check their order, while Avance
    // is only counted and its last row kept, since a note for each row would make every expected
    // list grow with the agenda.
    void Rango(int minimo, int maximo) override {
        notas << QStringLiteral("rango %1 %2").arg(minimo).arg(maximo);
    }
    void Titulo(const QString& titulo) override { notas << QStringLiteral("titulo ") + titulo; }
    void Avance(int fila) override {
        ++avances;
        ultimoAvance = fila;
    }
    void Fijar(int fila) override { notas << QStringLiteral("fijar %1").arg(fila); }

    QStringList notas;
    int avances = 0;
    int ultimoAvance = 0;
};

} // namespace

// Drives ComprobacionFechas directly over a fixed clock and a test folder, so each outcome can be
// checked without a window.
class TstComprobacionFechas : public QObject {
    Q_OBJECT
  private slots:
    void coincidencia_data();
    void coincidencia();
    void desenlace_data();
    void desenlace();
    void pasadasInformanDelProgreso();
    void unSoloContacto();
    void leeConElBufferDeCienCaracteres();
    void marcaDeOrdenDeBytes();
    void agendaQueNoEsArchivo();
};

// Each row checks one date text against a fixed today; esperada holds the Coincidencia value as an
// int so QCOMPARE can compare plain numbers.
void TstComprobacionFechas::coincidencia_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("dias");
    QTest::addColumn<bool>("conAviso");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("esSanto");
    QTest::addColumn<int>("esperada"); // Coincidencia

    const int N = int(Coincidencia::Ninguna), H = int(Coincidencia::Hoy), A = int(Coincidencia::Aviso);
    const QDate d12(2026, 12, 12);
    QTest::newRow("hoy, otro anho") << d12 << 0 << false << "12/12/1980" << false << H;
    QTest::newRow("hoy gana al aviso de 0 dias") << d12 << 0 << true << "12/12/1980" << false << H;
    // Today 12 December plus 7 days is 19 December, so only that date is the warning day; the next
    // row, 18 December, is 6 days ahead and matches nothing.
    QTest::newRow("aviso 7 dias exacto") << d12 << 7 << true << "19/12/1975" << false << A;
    QTest::newRow("6 dias no es el aviso") << d12 << 7 << true << "18/12/1975" << false << N;
    QTest::newRow("aviso apagado") << d12 << 7 << false << "19/12/1975" << false << N;
    // 28 December 2026 plus 7 days is 4 January, so the warning day's year differs from today's.
    QTest::newRow("aviso cruza el fin de anho")
        << QDate(2026, 12, 28) << 7 << true << "04/01/1990" << false << A;
    QTest::newRow("29 feb en bisiesto") << QDate(2028, 2, 29) << 0 << false << "29/02/1996" << false << H;
    // In a common year a 29 February birthday matches neither 28 February nor 1 March.
    QTest::newRow("29 feb, 28 feb de anho comun")
        << QDate(2027, 2, 28) << 0 << false << "29/02/1996" << false << N;
    QTest::newRow("29 feb, 1 mar de anho comun")
        << QDate(2027, 3, 1) << 0 << false << "29/02/1996" << false << N;
    QTest::newRow("santo 05 - Mayo") << QDate(2026, 5, 5) << 0 << false << "05 - Mayo" << true << H;
    // 28 April plus 7 days is 5 May, so the saint's day text "05 - Mayo" falls on the warning day.
    QTest::newRow("santo en el dia de aviso") << QDate(2026, 4, 28) << 7 << true << "05 - Mayo" << true << A;
    QTest::newRow("sin santo") << QDate(2026, 5, 5) << 0 << true << "------" << true << N;
    // The month must be written exactly as listed: a lowercase or misspelled month is no match.
    QTest::newRow("mes en minusculas") << QDate(2026, 5, 5) << 0 << false << "05 - mayo" << true << N;
    QTest::newRow("mes fuera de la lista") << QDate(2026, 5, 5) << 0 << false << "05 - Mayoo" << true << N;
    QTest::newRow("fecha vacia") << d12 << 0 << true << "" << false << N;
    QTest::newRow("fecha sin cifras") << d12 << 0 << true << "ab/cd/efgh" << false << N;
    QTest::newRow("fecha corta") << d12 << 0 << true << "12/12" << false << N;
    QTest::newRow("santo vacio") << d12 << 0 << true << "" << true << N;
}

void TstComprobacionFechas::coincidencia() {
    QFETCH(QDate, hoy);
    QFETCH(int, dias);
    QFETCH(bool, conAviso);
    QFETCH(QString, texto);
    QFETCH(bool, esSanto);
    QFETCH(int, esperada);
    // The warning day comes from DiaAviso, and conAviso decides whether a match on it counts; with
    // 0 days it is today, and Hoy still wins.
    const Hoy h = FechaDeHoy(RelojFijo(hoy));
    const Coincidencia c = CoincidenciaFecha(texto, esSanto ? TipoFecha::Santo : TipoFecha::Cumpleanhos, h,
                                             DiaAviso(h, dias), conAviso);
    QCOMPARE(int(c), esperada);
}

void TstComprobacionFechas::desenlace_data() {
    QTest::addColumn<bool>("conOrlenta");
    QTest::addColumn<bool>("conAgenda");
    // "-" keeps the count that AgendaPrueba writes for its rows; any other text is written as the
    // count, including an empty one.
    QTest::addColumn<QString>("total"); // "-": the real count
    QTest::addColumn<QString>("fechaNac");
    QTest::addColumn<QString>("santo");
    QTest::addColumn<QStringList>("aviso");
    QTest::addColumn<int>("desenlace");
    QTest::addColumn<int>("pasada");

    const QStringList nada;
    const QStringList abrir{"AAbrir=Si"}, mensaje{"AMensaje=Si"}, ambos{"AAbrir=Si", "AMensaje=Si"};
    // Ana is the second of three agenda rows, and only her dates change from row to row; today is
    // fixed at 12 December 2026.
    const int Cu = int(PasadaComprobacion::Cumpleanhos), Sa = int(PasadaComprobacion::Santos),
              Ni = int(PasadaComprobacion::Ninguna);
    // Today is 12 December 2026.
    QTest::newRow("sin Orlenta") << false << true << "-"
                                 << "12/12/1980"
                                 << "------" << abrir << int(Desenlace::FaltaPrograma) << Ni;
    QTest::newRow("sin agenda") << true << false << "-"
                                << "12/12/1980"
                                << "------" << abrir << int(Desenlace::FaltaAgenda) << Ni;
    QTest::newRow("Total 0 con filas") << true << true << "0"
                                       << "12/12/1980"
                                       << "------" << abrir << int(Desenlace::SinContactos) << Ni;
    QTest::newRow("sin Total") << true << true << ""
                               << "12/12/1980"
                               << "------" << abrir << int(Desenlace::SinContactos) << Ni;
    // A count that is no number counts the rows the file holds, as Orlenta does.
    QTest::newRow("Total malformado") << true << true << "x3"
                                      << "12/12/1980"
                                      << "------" << abrir << int(Desenlace::AbrirOrlenta) << Cu;
    QTest::newRow("nada que celebrar") << true << true << "-"
                                       << "11/12/1980"
                                       << "13 - Diciembre" << abrir << int(Desenlace::SinCoincidencias) << Ni;
    // With no options set the window stays open, and the pass reported is Cumpleanhos because the
    // saint's-day pass is not run once the birthday pass has matched.
    QTest::newRow("cumple y santo: solo la primera pasada")
        << true << true << "-"
        << "12/12/1980"
        << "12 - Diciembre" << nada << int(Desenlace::QuedarseAbierta) << Cu;
    QTest::newRow("solo santo") << true << true << "-"
                                << "01/01/1980"
                                << "12 - Diciembre" << mensaje << int(Desenlace::MostrarAviso) << Sa;
    QTest::newRow("abrir gana al aviso") << true << true << "-"
                                         << "12/12/1980"
                                         << "------" << ambos << int(Desenlace::AbrirOrlenta) << Cu;
    // The lowercase "si" in AMensaje is expected to count as yes.
    QTest::newRow("aviso de 7 dias") << true << true << "-"
                                     << "19/12/1980"
                                     << "------" << QStringList{"ADias=Si", "AxDias=7", "AMensaje=si"}
                                     << int(Desenlace::MostrarAviso) << Cu;
    // A day count in AxDias has no effect while ADias is No.
    QTest::newRow("AxDias sin ADias") << true << true << "-"
                                      << "19/12/1980"
                                      << "------" << QStringList{"ADias=No", "AxDias=7", "AMensaje=Si"}
                                      << int(Desenlace::SinCoincidencias) << Ni;
}

void TstComprobacionFechas::desenlace() {
    QFETCH(bool, conOrlenta);
    QFETCH(bool, conAgenda);
    QFETCH(QString, total);
    QFETCH(QString, fechaNac);
    QFETCH(QString, santo);
    QFETCH(QStringList, aviso);
    QFETCH(int, desenlace);
    QFETCH(int, pasada);

    CarpetaPrueba carpeta;
    if (conOrlenta) PonerOrlenta(carpeta);
    AgendaPrueba agenda;
    agenda.filas = {Persona("Bruno", "01/02/1970"), Persona("Ana", fechaNac, santo),
                    Persona("Carla", "03/04/1999")};
    if (total != QLatin1String("-")) agenda.total = total;
    if (conAgenda) EscribirAgenda(carpeta, agenda);
    // The options file is written in every row, so a missing Orlenta is the only thing that makes
    // the first row fail.
    EscribirOpciones(carpeta, aviso);

    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(int(comprobacion.Comprobar(progreso)), desenlace);
    QCOMPARE(int(comprobacion.pasada()), pasada);
}

// All five people were born on 1 January, so the birthday pass finds nothing; P3 has today as
// saint's day, so the saint's-day pass matches on row 3 and goes no further.
void TstComprobacionFechas::pasadasInformanDelProgreso() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    AgendaPrueba agenda;
    for (int i = 1; i <= 5; ++i)
        agenda.filas.push_back(Persona(QStringLiteral("P%1").arg(i), "01/01/1980"));
    agenda.filas[2].onomastica = QStringLiteral("12 - Diciembre");
    EscribirAgenda(carpeta, agenda);

    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::QuedarseAbierta);
    // The birthday pass runs through all five rows, the saint's-day pass stops at row 3.
    QCOMPARE(progreso.notas, (QStringList{"rango 1 5", "fijar 1", "titulo " + kTituloPasadaCumples, "fijar 1",
                                          "titulo " + kTituloPasadaSantos, "fijar 3"}));
    // 5 rows in the first pass plus 3 in the second make 8 calls to Avance, the last one at row 3.
    QCOMPARE(progreso.avances, 5 + 3);
    QCOMPARE(progreso.ultimoAvance, 3);
}

// With one contact the range is "rango 1 1": minimum and maximum are the same row.
void TstComprobacionFechas::unSoloContacto() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    EscribirAgenda(carpeta, {{Persona("Ana", "12/12/1980")}});
    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::QuedarseAbierta);
    QCOMPARE(progreso.notas.first(), QStringLiteral("rango 1 1"));
    QCOMPARE(comprobacion.datos().total(), 1);
}

// A text editor may save both files with a UTF-8 byte-order mark first; their first sections
// ([CAviso], [Datos]) still count.
void TstComprobacionFechas::marcaDeOrdenDeBytes() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    EscribirAgenda(carpeta, AgendaPrueba({Persona("Ana", "12/12/1980")}));
    EscribirOpciones(carpeta, {"AAbrir=Si"});
    // The three bytes prepended are the UTF-8 byte-order mark; the AAbrir option still has to be
    // found for the run to open Orlenta.
    for (const char* archivo : {"OrlAge.INI", "Orlenta.INI"})
        carpeta.escribir(archivo, QByteArray("\xEF\xBB\xBF") + carpeta.leer(archivo));
    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::AbrirOrlenta);
    QCOMPARE(comprobacion.pasada(), PasadaComprobacion::Cumpleanhos);
}

// A FIFO in the agenda's place is no agenda: the check neither waits for it nor reads it.
void TstComprobacionFechas::agendaQueNoEsArchivo() {
    // Opening a FIFO for reading waits for a writer, so this test would hang if the check opened
    // the agenda instead of treating it as missing.
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    QVERIFY(::mkfifo(QFile::encodeName(carpeta.ruta("OrlAge.INI")).constData(), 0600) == 0);
    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::FaltaAgenda);
}

// "/musica/" plus 142 characters makes a 150-character path, and the name has 120 characters; both
// are expected cut to their first 99.
void TstComprobacionFechas::leeConElBufferDeCienCaracteres() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    const QString largo = QStringLiteral("/musica/") + QString(142, QLatin1Char('m')); // 150 characters
    EscribirOpciones(carpeta, {"ASonido=Si", "ASFile=" + largo});
    const QString nombreLargo(120, QLatin1Char('N'));
    EscribirAgenda(carpeta, {{Persona(nombreLargo, "12/12/1980")}});

    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    // The sound file path is checked before Comprobar, so the options are already loaded when the
    // object is built.
    QCOMPARE(comprobacion.datos().ajustes.asFile, largo.left(99));
    ProgresoAnotado progreso;
    comprobacion.Comprobar(progreso);
    // The name is checked only after Comprobar, and the only person is at index 1, so agenda rows
    // are indexed from 1.
    QCOMPARE(comprobacion.datos().filas[1].nombre, nombreLargo.left(99));
}

// Runs the tests with a QCoreApplication, as the check needs no widgets.
QTEST_GUILESS_MAIN(TstComprobacionFechas)
#include "tst_comprobacion_fechas.moc"
