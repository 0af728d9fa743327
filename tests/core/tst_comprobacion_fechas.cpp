// The check run without widgets: the date match, the outcomes and what the progress display is told.
#include "ArchivosPrueba.h"

#include "core/ComprobacionFechas.h"
#include "core/LogicaAviso.h"

#include "core/Recordatorio.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

// Everything the display is told, as one line per call.
class ProgresoAnotado : public ProgresoComprobacion {
  public:
    // Range, title and fixed row are recorded as text in call order, so a test can compare the
    // whole sequence at once. Progress steps come one per row, so they are only counted.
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
    // avances counts every Avance call, and ultimoAvance keeps the row of the latest one, which
    // shows where the last pass stopped.
    int avances = 0;
    int ultimoAvance = 0;
};

} // namespace

// Each test builds its own temporary product folder and agenda through the file helpers and fixes
// the clock with RelojFijo. It then runs ComprobacionFechas and compares the outcome, the pass and
// sometimes the rewritten options file.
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
    void diasSinComprobar_data();
    void diasSinComprobar();
    void sinTerminarNoSeRecuerda();
    void otraActivacionVeLosMismosDias();
    void bisiestoEnLaComprobacion_data();
    void bisiestoEnLaComprobacion();
    void marcaDeOrdenDeBytes();
    void cuentaDetrasDeLasFechas_data();
    void cuentaDetrasDeLasFechas();
    void agendaQueNoEsArchivo();
};

void TstComprobacionFechas::coincidencia_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<int>("dias");
    QTest::addColumn<bool>("conAviso");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("esSanto");
    QTest::addColumn<int>("esperada"); // Coincidencia

    // Expected values are kept as int so a data column can hold them. The test casts the computed
    // Coincidencia the same way before comparing.
    const int N = int(Coincidencia::Ninguna), H = int(Coincidencia::Hoy), A = int(Coincidencia::Aviso);
    const QDate d12(2026, 12, 12);
    QTest::newRow("hoy, otro anho") << d12 << 0 << false << "12/12/1980" << false << H;
    // With 0 warning days the warning date is today itself. The row expects Hoy, so a today match
    // is reported ahead of a warning match.
    QTest::newRow("hoy gana al aviso de 0 dias") << d12 << 0 << true << "12/12/1980" << false << H;
    // The warning date is today plus the days: 12 + 7 = 19 December matches, while 18 December
    // falls on no checked day.
    QTest::newRow("aviso 7 dias exacto") << d12 << 7 << true << "19/12/1975" << false << A;
    QTest::newRow("6 dias no es el aviso") << d12 << 7 << true << "18/12/1975" << false << N;
    QTest::newRow("aviso apagado") << d12 << 7 << false << "19/12/1975" << false << N;
    // 28 December plus 7 days is 4 January of the next year. Only day and month are compared, so
    // the birth year plays no part.
    QTest::newRow("aviso cruza el fin de anho")
        << QDate(2026, 12, 28) << 7 << true << "04/01/1990" << false << A;
    QTest::newRow("29 feb en bisiesto") << QDate(2028, 2, 29) << 0 << false << "29/02/1996" << false << H;
    // With Bisiesto::No, a 29 February birthday matches on no day of a common year, neither on 28
    // February nor on 1 March.
    QTest::newRow("29 feb, 28 feb de anho comun")
        << QDate(2027, 2, 28) << 0 << false << "29/02/1996" << false << N;
    QTest::newRow("29 feb, 1 mar de anho comun")
        << QDate(2027, 3, 1) << 0 << false << "29/02/1996" << false << N;
    QTest::newRow("santo 05 - Mayo") << QDate(2026, 5, 5) << 0 << false << "05 - Mayo" << true << H;
    QTest::newRow("santo en el dia de aviso") << QDate(2026, 4, 28) << 7 << true << "05 - Mayo" << true << A;
    QTest::newRow("sin santo") << QDate(2026, 5, 5) << 0 << true << "------" << true << N;
    // Month names must match exactly, case included, so a lowercase or longer name gives no match.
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
    // The calendar gets today and, only when warning is on, the warning date. Its leap-day rule is
    // No in every row.
    const Hoy h = FechaDeHoy(RelojFijo(hoy));
    const CalendarioRecordatorio calendario(
        h.fecha, conAviso ? std::optional<QDate>(FechaAviso(h, dias)) : std::nullopt, Bisiesto::No);
    const Coincidencia c =
        CoincidenciaFecha(texto, esSanto ? TipoFecha::Santo : TipoFecha::Cumpleanhos, calendario);
    QCOMPARE(int(c), esperada);
}

void TstComprobacionFechas::desenlace_data() {
    QTest::addColumn<bool>("conOrlenta");
    QTest::addColumn<bool>("conAgenda");
    QTest::addColumn<QString>("total"); // "-": the real count
    QTest::addColumn<QString>("fechaNac");
    QTest::addColumn<QString>("santo");
    QTest::addColumn<QStringList>("aviso");
    QTest::addColumn<int>("desenlace");
    QTest::addColumn<int>("pasada");

    const QStringList nada;
    // These are lines for the warning section of the options file: abrir asks for the program to
    // be opened, mensaje for the notice to be shown.
    const QStringList abrir{"AAbrir=Si"}, mensaje{"AMensaje=Si"}, ambos{"AAbrir=Si", "AMensaje=Si"};
    const int Cu = int(PasadaComprobacion::Cumpleanhos), Sa = int(PasadaComprobacion::Santos),
              Ni = int(PasadaComprobacion::Ninguna);
    // Today is 12 December 2026.
    QTest::newRow("sin Orlenta") << false << true << "-"
                                 << "12/12/1980"
                                 << "------" << abrir << int(Desenlace::FaltaPrograma) << Ni;
    QTest::newRow("sin agenda") << true << false << "-"
                                << "12/12/1980"
                                << "------" << abrir << int(Desenlace::FaltaAgenda) << Ni;
    // A count of 0 gives no contacts even though three rows are written, so neither pass runs and
    // pasada stays Ninguna.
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
    // The dates are read from the file's bytes: a no-break space (0xA0) counts as a blank, and
    // a value is cut at the buffer (99 characters) before it is read.
    QTest::newRow("espacio duro tras el anho") << true << true << "-" << QString::fromUtf8("12/12/1980\u00A0")
                                               << "------" << abrir << int(Desenlace::AbrirOrlenta) << Cu;
    // Texts in the form the programs write are read straight from the bytes; others through
    // the text rules: both must agree.
    QTest::newRow("anho 0000 no es fecha") << true << true << "-" << "12/12/0000"
                                           << "------" << abrir << int(Desenlace::SinCoincidencias) << Ni;
    // Without the " - " separator, the saint's day text still yields day 12 and month 12 from its
    // bytes and matches today. No warning lines are given, so the outcome is to stay open.
    QTest::newRow("santo sin guion lee dia y mes") << true << true << "-" << "11/12/1980"
                                                   << "12xxxDiciembre" << nada << int(Desenlace::QuedarseAbierta) << Sa;
    // A lowercase month is rejected by the text rules too, so both readers agree there is no
    // match.
    QTest::newRow("santo con el mes en otra forma") << true << true << "-" << "11/12/1980"
                                                    << "12 - diciembre" << abrir << int(Desenlace::SinCoincidencias) << Ni;
    // The value holds 6 + 89 + 6 = 101 characters. Cut at 99, it ends exactly in "1980", the
    // trailing "zz" is dropped, and the row expects a match.
    QTest::newRow("fecha cortada por el buffer")
        << true << true << "-" << "12/12/" + QString(89, QLatin1Char('x')) + "1980zz"
        << "------" << abrir << int(Desenlace::AbrirOrlenta) << Cu;
    QTest::newRow("nada que celebrar") << true << true << "-"
                                       << "11/12/1980"
                                       << "13 - Diciembre" << abrir << int(Desenlace::SinCoincidencias) << Ni;
    // Both celebrations fall today. The pass the row expects is the birthday one, the first to
    // find a match.
    QTest::newRow("cumple y santo: solo la primera pasada")
        << true << true << "-"
        << "12/12/1980"
        << "12 - Diciembre" << nada << int(Desenlace::QuedarseAbierta) << Cu;
    QTest::newRow("solo santo") << true << true << "-"
                                << "01/01/1980"
                                << "12 - Diciembre" << mensaje << int(Desenlace::MostrarAviso) << Sa;
    // With both options set, the row expects the program to be opened rather than the notice
    // shown.
    QTest::newRow("abrir gana al aviso") << true << true << "-"
                                         << "12/12/1980"
                                         << "------" << ambos << int(Desenlace::AbrirOrlenta) << Cu;
    // Seven warning days from 12 December reach 19 December. AMensaje written as lowercase "si"
    // still counts as on.
    QTest::newRow("aviso de 7 dias") << true << true << "-"
                                     << "19/12/1980"
                                     << "------" << QStringList{"ADias=Si", "AxDias=7", "AMensaje=si"}
                                     << int(Desenlace::MostrarAviso) << Cu;
    // AxDias alone does nothing: with ADias=No, the 19 December birthday is not matched.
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

    // Each row gets a fresh folder. The program and agenda are written only when the row asks for
    // them; the options file is always written.
    CarpetaPrueba carpeta;
    if (conOrlenta) PonerOrlenta(carpeta);
    AgendaPrueba agenda;
    // The person under test sits between two rows that never match, so a match must come from
    // scanning past the first row.
    agenda.filas = {Persona("Bruno", "01/02/1970"), Persona("Ana", fechaNac, santo),
                    Persona("Carla", "03/04/1999")};
    // A "-" keeps the helper's own count. Any other text, the empty one included, is written as
    // Total.
    if (total != QLatin1String("-")) agenda.total = total;
    if (conAgenda) EscribirAgenda(carpeta, agenda);
    EscribirOpciones(carpeta, aviso);

    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(int(comprobacion.Comprobar(progreso)), desenlace);
    QCOMPARE(int(comprobacion.pasada()), pasada);
}

void TstComprobacionFechas::pasadasInformanDelProgreso() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    AgendaPrueba agenda;
    for (int i = 1; i <= 5; ++i)
        agenda.filas.push_back(Persona(QStringLiteral("P%1").arg(i), "01/01/1980"));
    // Only the third of five rows has today's saint's day, and no birthday matches. Both passes
    // run, and the saint's pass ends on that row.
    agenda.filas[2].onomastica = QStringLiteral("12 - Diciembre");
    EscribirAgenda(carpeta, agenda);

    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::QuedarseAbierta);
    // The birthday pass runs through all five rows, the saint's-day pass stops at row 3.
    QCOMPARE(progreso.notas, (QStringList{"rango 1 5", "fijar 1", "titulo " + kTituloPasadaCumples, "fijar 1",
                                          "titulo " + kTituloPasadaSantos, "fijar 3"}));
    QCOMPARE(progreso.avances, 5 + 3);
    // The last step was on row 3, so the saint's pass stopped there rather than running on to row
    // 5 like the birthday pass.
    QCOMPARE(progreso.ultimoAvance, 3);
}

void TstComprobacionFechas::unSoloContacto() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    // A single row must give the display range 1 to 1 and a read count of 1. With no warning
    // lines, the match just leaves the window open.
    EscribirAgenda(carpeta, {{Persona("Ana", "12/12/1980")}});
    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::QuedarseAbierta);
    QCOMPARE(progreso.notas.first(), QStringLiteral("rango 1 1"));
    QCOMPARE(comprobacion.datos().total(), 1);
}

// The dates are read as the file passes, once its count is known; a file edited by hand may
// hold [Datos] after them, or a count that is no number: the outcome is the same.
void TstComprobacionFechas::cuentaDetrasDeLasFechas_data() {
    QTest::addColumn<QByteArray>("agenda");
    QTest::addColumn<int>("desenlace");
    // Here [Datos] comes last, so the count is known only after the dates have gone by. The match
    // must still be found.
    QTest::newRow("Datos al final") << QByteArray("[FNac]\r\nFN1=12/12/1980\r\n[Nombres]\r\nN1=Ana\r\n[Datos]\r\nTotal=1\r\n")
                                    << int(Desenlace::AbrirOrlenta);
    // "uno" is no number, so the rows the file holds are counted instead, and the saint's date
    // read before [Datos] still matches.
    QTest::newRow("Total no numerico tras las fechas")
        << QByteArray("[Nombres]\r\nN1=Ana\r\n[FOno]\r\nFO1=12 - Diciembre\r\n[Datos]\r\nTotal=uno\r\n")
        << int(Desenlace::AbrirOrlenta);
    // Without a Total key the agenda has no contacts, even though a matching date is present.
    QTest::newRow("sin Total, con fechas") << QByteArray("[FNac]\r\nFN1=12/12/1980\r\n[Nombres]\r\nN1=Ana\r\n")
                                           << int(Desenlace::SinContactos);
    // Total=1 limits the scan to row 1, whose date is 11 December. Row 2's matching date lies
    // beyond the count and is not reported.
    QTest::newRow("fila sobre la cuenta") << QByteArray("[Datos]\r\nTotal=1\r\n[Nombres]\r\nN1=Ana\r\nN2=Eva\r\n"
                                                        "[FNac]\r\nFN1=11/12/1980\r\nFN2=12/12/1980\r\n")
                                          << int(Desenlace::SinCoincidencias);
}

void TstComprobacionFechas::cuentaDetrasDeLasFechas() {
    QFETCH(QByteArray, agenda);
    QFETCH(int, desenlace);
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    EscribirOpciones(carpeta, {"AAbrir=Si"});
    // The agenda bytes are written unchanged, so each row sets the exact section order and CRLF
    // line ends.
    carpeta.escribir("OrlAge.INI", agenda);
    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(int(comprobacion.Comprobar(progreso)), desenlace);
    // filas[1] holds the contact written as N1, so rows are indexed from 1 as the keys are.
    if (desenlace == int(Desenlace::AbrirOrlenta)) QCOMPARE(comprobacion.datos().filas[1].nombre, QStringLiteral("Ana"));
}

// A text editor may save both files with a UTF-8 byte-order mark first; their first sections
// ([CAviso], [Datos]) still count.
void TstComprobacionFechas::marcaDeOrdenDeBytes() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    EscribirAgenda(carpeta, AgendaPrueba({Persona("Ana", "12/12/1980")}));
    EscribirOpciones(carpeta, {"AAbrir=Si"});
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
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    // Reading a FIFO blocks until some writer opens it, so a check that opened this one would hang
    // the test rather than fail it.
    QVERIFY(::mkfifo(QFile::encodeName(carpeta.ruta("OrlAge.INI")).constData(), 0600) == 0);
    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::FaltaAgenda);
}

void TstComprobacionFechas::leeConElBufferDeCienCaracteres() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    // 8 + 142 = 150 characters, and the name has 120, both beyond the 99 characters the reader
    // keeps.
    const QString largo = QStringLiteral("/musica/") + QString(142, QLatin1Char('m')); // 150 characters
    EscribirOpciones(carpeta, {"ASonido=Si", "ASFile=" + largo});
    const QString nombreLargo(120, QLatin1Char('N'));
    EscribirAgenda(carpeta, {{Persona(nombreLargo, "12/12/1980")}});

    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    // The setting is already cut to 99 characters right after construction. The name is checked
    // only after Comprobar, which scans the agenda.
    QCOMPARE(comprobacion.datos().ajustes.asFile, largo.left(99));
    ProgresoAnotado progreso;
    comprobacion.Comprobar(progreso);
    QCOMPARE(comprobacion.datos().filas[1].nombre, nombreLargo.left(99));
}

void TstComprobacionFechas::diasSinComprobar_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QString>("ultima");    // UltimaComprobacion; "-": no key
    QTest::addColumn<QString>("atrasados"); // Atrasados; "": no key
    QTest::addColumn<QString>("fechaNac");
    QTest::addColumn<QString>("santo");
    QTest::addColumn<int>("desenlace");
    QTest::addColumn<QStringList>("cumples");
    QTest::addColumn<QStringList>("santos");

    const int aviso = int(Desenlace::MostrarAviso), nada = int(Desenlace::SinCoincidencias);
    const QDate d12(2026, 12, 12);
    const QStringList ninguna;
    // The last check was yesterday, so the 11 December birthday was seen then and is not reported
    // again.
    QTest::newRow("hace 1 dia: ayer ya se vio") << d12 << "11/12/2026"
                                                << ""
                                                << "11/12/1980"
                                                << "------" << nada << ninguna << ninguna;
    // With the last check on the 10th, the 11th was missed and is listed as one day ago.
    QTest::newRow("hace 2 dias") << d12 << "10/12/2026"
                                 << ""
                                 << "11/12/1980"
                                 << "------" << aviso << QStringList{"Hace 1 ds.: Ana"} << ninguna;
    // The day of the last check itself is not caught up again.
    QTest::newRow("hace 2 dias, el dia comprobado no") << d12 << "10/12/2026"
                                                       << ""
                                                       << "10/12/1980"
                                                       << "------" << nada << ninguna << ninguna;
    QTest::newRow("hace 3 dias") << d12 << "09/12/2026"
                                 << ""
                                 << "10/12/1980"
                                 << "------" << aviso << QStringList{"Hace 2 ds.: Ana"} << ninguna;
    // A last check 30 days back still catches up the 13 November birthday, 29 days ago. At 31 days
    // back the same birthday is not reported, so a gap that long catches up nothing.
    QTest::newRow("hace 30 dias") << d12 << "12/11/2026"
                                  << ""
                                  << "13/11/1980"
                                  << "------" << aviso << QStringList{"Hace 29 ds.: Ana"} << ninguna;
    QTest::newRow("hace 31 dias") << d12 << "11/11/2026"
                                  << ""
                                  << "13/11/1980"
                                  << "------" << nada << ninguna << ninguna;
    // A last-check date after today, a missing key or a date not in dd/MM/yyyy form each give no
    // catch-up.
    QTest::newRow("en el futuro") << d12 << "20/12/2026"
                                  << ""
                                  << "11/12/1980"
                                  << "------" << nada << ninguna << ninguna;
    QTest::newRow("sin clave") << d12 << "-"
                               << ""
                               << "11/12/1980"
                               << "------" << nada << ninguna << ninguna;
    QTest::newRow("malformada") << d12 << "10-12-2026"
                                << ""
                                << "11/12/1980"
                                << "------" << nada << ninguna << ninguna;
    // Atrasados=No turns catch-up off. Si gives the same result as leaving the key out.
    QTest::newRow("opcion apagada") << d12 << "09/12/2026"
                                    << "No"
                                    << "10/12/1980"
                                    << "------" << nada << ninguna << ninguna;
    QTest::newRow("opcion encendida") << d12 << "09/12/2026"
                                      << "Si"
                                      << "10/12/1980"
                                      << "------" << aviso << QStringList{"Hace 2 ds.: Ana"} << ninguna;
    // A missed saint's day goes into the saint's list, counted the same way: 11 December is 1 day
    // ago.
    QTest::newRow("santo atrasado") << d12 << "09/12/2026"
                                    << ""
                                    << "01/01/1980"
                                    << "11 - Diciembre" << aviso << ninguna << QStringList{"Hace 1 ds.: Ana"};
    // Last check 29 December, today 3 January: the 30th to the 2nd were missed.
    const QDate d3(2027, 1, 3);
    // Across the year's end, 31 December is 3 days before 3 January and 1 January is 2 days
    // before.
    QTest::newRow("cumple de fin de anho") << d3 << "29/12/2026"
                                           << ""
                                           << "31/12/1980"
                                           << "------" << aviso << QStringList{"Hace 3 ds.: Ana"} << ninguna;
    QTest::newRow("santo de anho nuevo")
        << d3 << "29/12/2026"
        << ""
        << "05/05/1980"
        << "01 - Enero" << aviso << ninguna << QStringList{"Hace 2 ds.: Ana"};
    // 29 December was the day of the last check, so neither the birthday nor the saint's day on it
    // is repeated.
    QTest::newRow("el 29 ya se vio") << d3 << "29/12/2026"
                                     << ""
                                     << "29/12/1980"
                                     << "29 - Diciembre" << nada << ninguna << ninguna;
}

// A check that runs to its end remembers today (written anew whatever the old value was), a
// match also as the day of the last reminder, and every other line of the options file stays as
// it was.
void TstComprobacionFechas::diasSinComprobar() {
    QFETCH(QDate, hoy);
    QFETCH(QString, ultima);
    QFETCH(QString, atrasados);
    QFETCH(QString, fechaNac);
    QFETCH(QString, santo);
    QFETCH(int, desenlace);
    QFETCH(QStringList, cumples);
    QFETCH(QStringList, santos);

    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    EscribirAgenda(carpeta, {{Persona("Bruno", "01/02/1970"), Persona("Ana", fechaNac, santo)}});
    QStringList aviso{"AMensaje=Si"};
    // A "-" leaves UltimaComprobacion out, and an empty atrasados leaves Atrasados out, so the
    // file holds only the keys the row asks for.
    if (ultima != QLatin1String("-")) aviso << "UltimaComprobacion=" + ultima;
    if (!atrasados.isEmpty()) aviso << "Atrasados=" + atrasados;
    // Sonido=Si goes into the [Opciones] section, whose lines must come through the rewrite
    // unchanged.
    EscribirOpciones(carpeta, aviso, {"Sonido=Si"});

    const RelojFijo reloj(hoy);
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(int(comprobacion.Comprobar(progreso)), desenlace);
    // LlenarListas builds the notice's lists from the data the check gathered, so the missed days
    // show as they would to the user.
    const ContenidoAviso contenido = LlenarListas(comprobacion.datos());
    QCOMPARE(contenido.listas.cumples, cumples);
    QCOMPARE(contenido.listas.santos, santos);

    QStringList esperado{"[Opciones]", "Sonido=Si", "[CAviso]", "AMensaje=Si"};
    if (!atrasados.isEmpty()) esperado << "Atrasados=" + atrasados;
    // An existing UltimaComprobacion is rewritten in place, at index 4 right after AMensaje, ahead
    // of any Atrasados. A new one is added after the last line.
    esperado.insert(ultima == QLatin1String("-") ? esperado.size() : 4,
                    "UltimaComprobacion=" + hoy.toString("dd/MM/yyyy"));
    // A match reminds the user: today is the day of the last reminder too.
    if (desenlace != int(Desenlace::SinCoincidencias)) esperado << "UltimoAviso=" + hoy.toString("dd/MM/yyyy");
    // TextoWindows gives the file its Windows form, so the whole file is compared byte for byte,
    // line ends included.
    QCOMPARE(carpeta.leer("Orlenta.INI"), TextoWindows(esperado.join('\n') + '\n'));
}

void TstComprobacionFechas::sinTerminarNoSeRecuerda() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    const QByteArray opciones = TextoWindows("[CAviso]\nAMensaje=Si\nUltimaComprobacion=09/12/2026\n");
    carpeta.escribir("Orlenta.INI", opciones);
    const RelojFijo reloj(QDate(2026, 12, 12));
    ProgresoAnotado progreso;
    // No agenda: the check never looked at a day, so the next one must still catch up.
    QCOMPARE(ComprobacionFechas(carpeta.carpeta(), reloj).Comprobar(progreso), Desenlace::FaltaAgenda);
    // The options file must be byte for byte as it was, since the check stopped before looking at
    // any day.
    QCOMPARE(carpeta.leer("Orlenta.INI"), opciones);
    // An empty agenda is a check that ran to its end.
    EscribirAgenda(carpeta, AgendaPrueba{});
    // SinContactos still counts as a finished check, so today's date is stored.
    QCOMPARE(ComprobacionFechas(carpeta.carpeta(), reloj).Comprobar(progreso), Desenlace::SinContactos);
    QVERIFY(carpeta.leer("Orlenta.INI").contains("UltimaComprobacion=12/12/2026\r\n"));
}

// The check window left open runs the check again on activation: the missed days were fixed
// when it loaded, although the first run already remembered today.
void TstComprobacionFechas::otraActivacionVeLosMismosDias() {
    CarpetaPrueba carpeta;
    PonerOrlenta(carpeta);
    EscribirAgenda(carpeta, {{Persona("Ana", "10/12/1980")}});
    EscribirOpciones(carpeta, {"UltimaComprobacion=09/12/2026"});
    const RelojFijo reloj(QDate(2026, 12, 12));
    ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
    ProgresoAnotado progreso;
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::QuedarseAbierta);
    QVERIFY(carpeta.leer("Orlenta.INI").contains("UltimaComprobacion=12/12/2026"));
    // The second call on the same object still finds the 10 December birthday as missed, even
    // though the first call already wrote today's date to the file.
    QCOMPARE(comprobacion.Comprobar(progreso), Desenlace::QuedarseAbierta);
    QCOMPARE(comprobacion.pasada(), PasadaComprobacion::Cumpleanhos);
}

void TstComprobacionFechas::bisiestoEnLaComprobacion_data() {
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QString>("regla");
    QTest::addColumn<bool>("encontrado");
    // In a leap year, the 29 February date is found on that day under every rule, and never on 28
    // February or 1 March.
    for (const char* r : {"No", "28F", "1M"}) {
        QTest::addRow("2028-02-29 %s", r) << QDate(2028, 2, 29) << r << true;
        QTest::addRow("2028-02-28 %s", r) << QDate(2028, 2, 28) << r << false;
        QTest::addRow("2028-03-01 %s", r) << QDate(2028, 3, 1) << r << false;
    }
    // In common years the rule picks the day: none for No, 28 February for 28F, 1 March for 1M.
    for (const int anho : {2025, 2026, 2027}) {
        QTest::addRow("%d-02-28 No", anho) << QDate(anho, 2, 28) << "No" << false;
        QTest::addRow("%d-03-01 No", anho) << QDate(anho, 3, 1) << "No" << false;
        QTest::addRow("%d-02-28 28F", anho) << QDate(anho, 2, 28) << "28F" << true;
        QTest::addRow("%d-03-01 28F", anho) << QDate(anho, 3, 1) << "28F" << false;
        QTest::addRow("%d-02-28 1M", anho) << QDate(anho, 2, 28) << "1M" << false;
        QTest::addRow("%d-03-01 1M", anho) << QDate(anho, 3, 1) << "1M" << true;
    }
}

// Ralvik reads the rule for 29 February from the options file; the saint's day follows it too.
void TstComprobacionFechas::bisiestoEnLaComprobacion() {
    QFETCH(QDate, hoy);
    QFETCH(QString, regla);
    QFETCH(bool, encontrado);
    // Each row runs twice in fresh folders, once with a 29 February birthday and once with a "29 -
    // Febrero" saint's day.
    for (const bool santo : {false, true}) {
        CarpetaPrueba carpeta;
        PonerOrlenta(carpeta);
        EscribirAgenda(carpeta, {{santo ? Persona("Bisi", "05/05/1996", "29 - Febrero")
                                        : Persona("Bisi", "29/02/1996")}});
        // The rule goes into [Opciones] as Bisiesto=No, 28F or 1M.
        EscribirOpciones(carpeta, {"AMensaje=Si"}, {"Bisiesto=" + regla});
        const RelojFijo reloj(hoy);
        ComprobacionFechas comprobacion(carpeta.carpeta(), reloj);
        ProgresoAnotado progreso;
        QCOMPARE(comprobacion.Comprobar(progreso),
                 encontrado ? Desenlace::MostrarAviso : Desenlace::SinCoincidencias);
        const ContenidoAviso contenido = LlenarListas(comprobacion.datos());
        // A match on the kept day is listed as today's, in the list of its own kind.
        QCOMPARE((santo ? contenido.listas.santos : contenido.listas.cumples),
                 encontrado ? QStringList{"Hoy: Bisi"} : QStringList{});
    }
}

QTEST_GUILESS_MAIN(TstComprobacionFechas)
#include "tst_comprobacion_fechas.moc"
