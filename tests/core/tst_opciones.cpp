/*
 * Exercises the options layer over INI files in a fresh CarpetaPrueba per test. It covers the
 * per-program defaults when no file exists, parsing of yes/no values, choice words, days, times,
 * dates and leap-day rules, and reading of the reminder settings. It also checks that writes keep
 * every other byte of a Windows-written file, and how greeting text files are read, created and
 * saved. Input files go through TextoWindows, which the expected bytes show produce CRLF line ends
 * and one byte per accented character (ú as 0xFA, ñ as 0xF1).
 */
#include "CarpetaPrueba.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "core/TextoSaludo.h"

#include <QtTest>

class TstOpciones : public QObject {
    Q_OBJECT

private slots:
    void valoresPorDefecto_data();
    void valoresPorDefecto();
    void pruebasSiNo_data();
    void pruebasSiNo();
    void opcionesDeEleccion();
    void diasAviso_data();
    void diasAviso();
    void ajustesDeRalvik();
    void bisiesto_data();
    void bisiesto();
    void fechaComprobacion_data();
    void fechaComprobacion();
    void formaAviso_data();
    void formaAviso();
    void horaAviso_data();
    void horaAviso();
    void ajustesNuevosDeRalvik();
    void ultimaComprobacionConservaElArchivo();
    void atrasadosEntregados_data();
    void atrasadosEntregados();
    void rutaLargaSegunPrograma();
    void escrituraEnLote();
    void textoSaludo_data();
    void textoSaludo();
    void saludoAusenteSeCreaVacio();
    void saludoMasCortoNoDejaRestos();
};

// Each row gives Orlenta's and Ralvik's default for the same key; AAbrir is the only row where
// they differ, Si against No.
void TstOpciones::valoresPorDefecto_data() {
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QString>("orlenta");
    QTest::addColumn<QString>("ralvik");
    QTest::newRow("Sonido") << int(Opcion::Sonido) << "Si" << "Si";
    QTest::newRow("DiasFaltan") << int(Opcion::DiasFaltan) << "No" << "No";
    QTest::newRow("EnviarEmail") << int(Opcion::EnviarEmail) << "Si" << "Si";
    QTest::newRow("ReproducirCancion") << int(Opcion::ReproducirCancion) << "Siempre" << "Siempre";
    QTest::newRow("VerFelizCumple") << int(Opcion::VerFelizCumple) << QString::fromUtf8("Española") << QString::fromUtf8("Española");
    QTest::newRow("Ralvik") << int(Opcion::Ralvik) << "No" << "No";
    QTest::newRow("AxDias") << int(Opcion::AxDias) << "0" << "0";
    QTest::newRow("AAbrir difiere") << int(Opcion::AAbrir) << "Si" << "No";
    QTest::newRow("AMensaje") << int(Opcion::AMensaje) << "No" << "No";
    QTest::newRow("ASFile") << int(Opcion::ASFile) << "Ninguno" << "Ninguno";
    QTest::newRow("BackUp Carpeta") << int(Opcion::BackUpCarpeta) << "Ninguna" << "Ninguna";
    QTest::newRow("Plenmar") << int(Opcion::Plenmar) << "Ninguna" << "Ninguna";
    QTest::newRow("Atrasados") << int(Opcion::Atrasados) << "Si"
                               << "Si";
    // No stored date reads as the empty string for both programs.
    QTest::newRow("UltimaComprobacion") << int(Opcion::UltimaComprobacion) << ""
                                        << "";
    QTest::newRow("Bisiesto") << int(Opcion::Bisiesto) << "No"
                              << "No";
    QTest::newRow("Forma") << int(Opcion::Forma) << "Ventana" << "Ventana";
    QTest::newRow("Hora") << int(Opcion::Hora) << "09:00" << "09:00";
    QTest::newRow("UltimoAviso") << int(Opcion::UltimoAviso) << "" << "";
}

void TstOpciones::valoresPorDefecto() {
    QFETCH(int, opcion);
    QFETCH(QString, orlenta);
    QFETCH(QString, ralvik);
    CarpetaPrueba carpeta; // no options file at all
    // Both programs read the same Orlenta.INI path, and the program argument only selects which
    // default applies.
    QCOMPARE(LeerOpcion(Opcion(opcion), Programa::Orlenta, carpeta.ruta("Orlenta.INI")), orlenta);
    QCOMPARE(LeerOpcion(Opcion(opcion), Programa::Ralvik, carpeta.ruta("Orlenta.INI")), ralvik);
    QVERIFY(!carpeta.existe("Orlenta.INI")); // reading creates nothing
}

// The rows expect PruebaSi to accept any value starting with the letters "si" in either case, so
// "Sinceramente" passes and a lone "S" does not. Neither test accepts the empty string.
void TstOpciones::pruebasSiNo_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("si");
    QTest::addColumn<bool>("no");
    QTest::newRow("Si") << "Si" << true << false;
    QTest::newRow("si minúscula") << "si" << true << false;
    QTest::newRow("S sola") << "S" << false << false;
    QTest::newRow("vacío") << "" << false << false;
    QTest::newRow("No") << "No" << false << true;
    QTest::newRow("no minúscula") << "no" << false << true;
    QTest::newRow("x") << "x" << false << false;
    QTest::newRow("Sin prefijo válido") << "Sinceramente" << true << false;
}

void TstOpciones::pruebasSiNo() {
    QFETCH(QString, valor);
    QFETCH(bool, si);
    QFETCH(bool, no);
    QCOMPARE(PruebaSi(valor), si);
    QCOMPARE(PruebaNo(valor), no);
}

// Reading ignores case ("siempre", "VENEZOLANA"). "SoloPredeterminado" reads as SoloPre, while
// TextoCancion writes the short "SoloPre". The hymn word needs its ñ: "Espanola" is refused.
void TstOpciones::opcionesDeEleccion() {
    QCOMPARE(LeerCancion("siempre"), std::optional(Cancion::Siempre));
    QCOMPARE(LeerCancion("SoloPredeterminado"), std::optional(Cancion::SoloPre));
    QCOMPARE(LeerCancion("NoMusic"), std::optional(Cancion::NoMusic));
    QCOMPARE(LeerCancion("Nunca"), std::nullopt);
    QCOMPARE(LeerHimno("VENEZOLANA"), std::optional(Himno::Venezola));
    QCOMPARE(LeerHimno(QString::fromUtf8("española")), std::optional(Himno::Espanhola));
    QCOMPARE(LeerHimno("Espanola"), std::nullopt);
    QCOMPARE(TextoHimno(Himno::Espanhola), QString::fromUtf8("Española"));
    QCOMPARE(TextoCancion(Cancion::SoloPre), QStringLiteral("SoloPre"));
}

// Reading trims blanks and ignores case. Anything that is not exactly one of the three words falls
// back to Ventana, and writing always uses the capitalised form.
void TstOpciones::formaAviso_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("forma");
    QTest::addColumn<QString>("escrita");
    QTest::newRow("Ventana") << "Ventana" << int(FormaAviso::Ventana) << "Ventana";
    QTest::newRow("Notificacion") << "Notificacion" << int(FormaAviso::Notificacion) << "Notificacion";
    QTest::newRow("minúsculas y blancos") << "  notificacion " << int(FormaAviso::Notificacion) << "Notificacion";
    QTest::newRow("Ambas") << "AMBAS" << int(FormaAviso::Ambas) << "Ambas";
    // Only the stored words count: a hand-edited value never silences the notice window.
    QTest::newRow("con tilde") << QString::fromUtf8("Notificación") << int(FormaAviso::Ventana) << "Ventana";
    // A prefix of a valid word is not enough, so "Notif" falls back to Ventana like any other
    // unknown word.
    QTest::newRow("prefijo") << "Notif" << int(FormaAviso::Ventana) << "Ventana";
    QTest::newRow("vacío") << "" << int(FormaAviso::Ventana) << "Ventana";
}

void TstOpciones::formaAviso() {
    QFETCH(QString, valor);
    QFETCH(int, forma);
    QFETCH(QString, escrita);
    QCOMPARE(int(LeerFormaAviso(valor)), forma);
    QCOMPARE(TextoFormaAviso(LeerFormaAviso(valor)), escrita);
}

// Valid input is an hour of one or two digits from 0 to 23 and exactly two minute digits from 00
// to 59, after trimming. Writing pads the hour, so "7:05" becomes "07:05". Any other form, such as
// "24:00", "10:5" or a seconds field, yields the 09:00 default.
void TstOpciones::horaAviso_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("hora");
    QTest::newRow("por defecto") << "09:00" << "09:00";
    QTest::newRow("tarde") << "21:45" << "21:45";
    QTest::newRow("medianoche") << "00:00" << "00:00";
    QTest::newRow("última") << "23:59" << "23:59";
    QTest::newRow("una cifra") << "7:05" << "07:05";
    QTest::newRow("blancos") << " 08:30 " << "08:30";
    QTest::newRow("24 h") << "24:00" << "09:00";
    QTest::newRow("60 min") << "10:60" << "09:00";
    QTest::newRow("sin minutos") << "10" << "09:00";
    QTest::newRow("minuto de una cifra") << "10:5" << "09:00";
    QTest::newRow("segundos") << "10:05:00" << "09:00";
    QTest::newRow("signo") << "-1:00" << "09:00";
    QTest::newRow("letras") << "ocho" << "09:00";
    QTest::newRow("vacío") << "" << "09:00";
}

void TstOpciones::horaAviso() {
    QFETCH(QString, valor);
    QFETCH(QString, hora);
    QCOMPARE(TextoHoraAviso(LeerHoraAviso(valor)), hora);
}

// Trimmed whole numbers from 0 to 99 are kept. Everything else reads as 0, whether out of range
// (100), signed, decimal or not a number.
void TstOpciones::diasAviso_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("dias");
    QTest::newRow("7") << "7" << 7;
    QTest::newRow("99") << "99" << 99;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("blancos") << " 12 " << 12;
    QTest::newRow("100 fuera") << "100" << 0;
    QTest::newRow("negativo") << "-3" << 0;
    QTest::newRow("letras") << "siete" << 0;
    QTest::newRow("decimal") << "7.5" << 0;
    QTest::newRow("vacío") << "" << 0;
}

void TstOpciones::diasAviso() {
    QFETCH(QString, valor);
    QFETCH(int, dias);
    QCOMPARE(LeerDiasAviso(valor), dias);
}

void TstOpciones::ajustesDeRalvik() {
    CarpetaPrueba carpeta;
    // Only [CAviso] is present: ADias holds an unrecognised word, and AAbrir is missing entirely.
    carpeta.escribir("Orlenta.INI",
                     TextoWindows("[CAviso]\nADias=x\nAxDias=7\nAMensaje=no\nASonido=Si\nASFile=C:\\a.mid\n"));
    const AjustesAviso a = LeerAjustesAviso(carpeta.ruta("Orlenta.INI"));
    QVERIFY(a.aDias);      // anything but "NO..." is on
    QCOMPARE(a.axDias, 7);
    QVERIFY(!a.aAbrir);    // missing: Ralvik's default is off
    QVERIFY(!a.aMensaje);
    // ASonido=Si is on, and ASFile comes back verbatim, backslashes included.
    QVERIFY(a.aSonido);
    QCOMPARE(a.asFile, QStringLiteral("C:\\a.mid"));
}

// The value is trimmed and matched whole, ignoring case, against No, 28F and 1M. Anything else,
// including "29F" and "1Marzo", means No. Writing uses upper case, so " 1m " becomes "1M".
void TstOpciones::bisiesto_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("regla");
    QTest::addColumn<QString>("escrito");
    QTest::newRow("No") << "No" << int(Bisiesto::No) << "No";
    QTest::newRow("28F") << "28F" << int(Bisiesto::Febrero28) << "28F";
    QTest::newRow("1M") << "1M" << int(Bisiesto::Marzo1) << "1M";
    QTest::newRow("minúsculas con blancos") << " 1m " << int(Bisiesto::Marzo1) << "1M";
    QTest::newRow("28f") << "28f" << int(Bisiesto::Febrero28) << "28F";
    QTest::newRow("vacío") << "" << int(Bisiesto::No) << "No";
    QTest::newRow("otra cosa") << "29F" << int(Bisiesto::No) << "No";
    QTest::newRow("prefijo no basta") << "1Marzo" << int(Bisiesto::No) << "No";
}

void TstOpciones::bisiesto() {
    QFETCH(QString, valor);
    QFETCH(int, regla);
    QFETCH(QString, escrito);
    QCOMPARE(int(LeerBisiesto(valor)), regla);
    QCOMPARE(TextoBisiesto(LeerBisiesto(valor)), escrito);
}

// Only dd/mm/yyyy with two-digit day and month and a four-digit year is accepted, after trimming,
// and the day must exist in that month. value_or(QDate()) turns a refused value into an invalid
// date, so refusal rows compare against QDate().
void TstOpciones::fechaComprobacion_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QDate>("fecha");
    QTest::newRow("dd/mm/yyyy") << "03/01/2027" << QDate(2027, 1, 3);
    QTest::newRow("con blancos") << " 29/12/2026 " << QDate(2026, 12, 29);
    QTest::newRow("29/02 de bisiesto") << "29/02/2028" << QDate(2028, 2, 29);
    QTest::newRow("sin ceros") << "3/1/2027" << QDate();
    QTest::newRow("día inexistente") << "29/02/2027" << QDate();
    QTest::newRow("mes 13") << "01/13/2027" << QDate();
    QTest::newRow("guiones") << "03-01-2027" << QDate();
    QTest::newRow("año de dos cifras") << "03/01/27" << QDate();
    QTest::newRow("letras") << "aa/bb/cccc" << QDate();
    QTest::newRow("signo") << "+3/01/2027" << QDate();
    QTest::newRow("vacío") << "" << QDate();
}

void TstOpciones::fechaComprobacion() {
    QFETCH(QString, valor);
    QFETCH(QDate, fecha);
    QCOMPARE(LeerFechaComprobacion(valor).value_or(QDate()), fecha);
}

// With no file, every newer setting takes its default. Then Bisiesto is read from [Opciones] while
// the others come from [CAviso].
void TstOpciones::ajustesNuevosDeRalvik() {
    CarpetaPrueba carpeta;
    const QString ruta = carpeta.ruta("Orlenta.INI");
    const AjustesAviso nada = LeerAjustesAviso(ruta);
    QVERIFY(nada.atrasados); // on unless the file says otherwise
    QVERIFY(!nada.ultimaComprobacion);
    QCOMPARE(int(nada.bisiesto), int(Bisiesto::No));
    QCOMPARE(int(nada.forma), int(FormaAviso::Ventana));
    QCOMPARE(nada.hora, QTime(9, 0));
    QVERIFY(!nada.ultimoAviso);

    carpeta.escribir("Orlenta.INI", TextoWindows("[Opciones]\nBisiesto=28F\n[CAviso]\nAtrasados=No\n"
                                                 "UltimaComprobacion=29/12/2026\nForma=Ambas\nHora=07:15\n"
                                                 "UltimoAviso=28/12/2026\n"));
    const AjustesAviso a = LeerAjustesAviso(ruta);
    QVERIFY(!a.atrasados);
    QCOMPARE(a.ultimaComprobacion.value_or(QDate()), QDate(2026, 12, 29));
    QCOMPARE(int(a.bisiesto), int(Bisiesto::Febrero28));
    QCOMPARE(int(a.forma), int(FormaAviso::Ambas));
    QCOMPARE(a.hora, QTime(7, 15));
    QCOMPARE(a.ultimoAviso.value_or(QDate()), QDate(2026, 12, 28));

    // The day of the last reminder goes beside the last check, and neither disturbs the other.
    QVERIFY(GuardarUltimoAviso(QDate(2026, 12, 30), ruta));
    // Reading back after GuardarUltimoAviso shows the new reminder day and the untouched check
    // date from before.
    const AjustesAviso b = LeerAjustesAviso(ruta);
    QCOMPARE(b.ultimoAviso.value_or(QDate()), QDate(2026, 12, 30));
    QCOMPARE(b.ultimaComprobacion.value_or(QDate()), QDate(2026, 12, 29));
}

// Ralvik's one write: the key is added to or replaced in its section, every other byte of a
// file written by Windows stays as it was.
void TstOpciones::ultimaComprobacionConservaElArchivo() {
    CarpetaPrueba carpeta;
    const QByteArray original =
        TextoWindows(QString::fromUtf8("; opciones de Quendal\n[Opciones]\nSonido=Si\n"
                                       "Plenmar=C:\\Programas\\Plen.exe\n[CAviso]\n"
                                       "ADias=Si\nAxDias=7\nASFile=C:\\Música\\ñu.mid\n"
                                       "[BackUp]\nCarpeta=Ninguna\n"));
    carpeta.escribir("Orlenta.INI", original);
    // The key is missing at first, so it goes right after the last line of [CAviso] (the ASFile
    // line) and before [BackUp]. The expected bytes are the original with that one line inserted.
    QVERIFY(GuardarUltimaComprobacion(QDate(2027, 1, 3), carpeta.ruta("Orlenta.INI")));
    QByteArray esperado = original;
    // This is the ASFile line as TextoWindows encodes it, one byte for ú and for ñ and a CRLF end,
    // used to locate the insertion point.
    const QByteArray tras = "ASFile=C:\\M\xfasica\\\xf1u.mid\r\n";
    QVERIFY(esperado.contains(tras));
    esperado.insert(esperado.indexOf(tras) + tras.size(), "UltimaComprobacion=03/01/2027\r\n");
    QCOMPARE(carpeta.leer("Orlenta.INI"), esperado);

    // A second save replaces the value in place, so the only change is the date text itself.
    QVERIFY(GuardarUltimaComprobacion(QDate(2027, 1, 4), carpeta.ruta("Orlenta.INI")));
    esperado.replace("03/01/2027", "04/01/2027");
    QCOMPARE(carpeta.leer("Orlenta.INI"), esperado);
}

// The missed days Ralvik hands to Orlenta hold on the day of that check only, within the
// check's own bounds.
void TstOpciones::atrasadosEntregados_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QDate>("desde"); // invalid: nothing handed over
    // The handover is two keys: AtrasadosDia, the day of the check, and AtrasadosDesde, the first
    // missed day. With AtrasadosDia at 12/12/2026 and today the same day, AtrasadosDesde must be
    // earlier than it, and 13/11/2026 (29 days before) is the earliest accepted. 12/11/2026 is
    // refused, and so is any value read on a later day.
    const QString aviso = QStringLiteral("[CAviso]\nAtrasadosDia=12/12/2026\nAtrasadosDesde=%1\n");
    QTest::newRow("de hoy") << aviso.arg("10/12/2026") << QDate(2026, 12, 12) << QDate(2026, 12, 10);
    QTest::newRow("de ayer ya no vale") << aviso.arg("10/12/2026") << QDate(2026, 12, 13) << QDate();
    QTest::newRow("ayer") << aviso.arg("11/12/2026") << QDate(2026, 12, 12) << QDate(2026, 12, 11);
    QTest::newRow("hoy no es atrasado") << aviso.arg("12/12/2026") << QDate(2026, 12, 12) << QDate();
    QTest::newRow("treinta días") << aviso.arg("13/11/2026") << QDate(2026, 12, 12) << QDate(2026, 11, 13);
    QTest::newRow("más de treinta días") << aviso.arg("12/11/2026") << QDate(2026, 12, 12) << QDate();
    QTest::newRow("malformada") << aviso.arg("10-12-2026") << QDate(2026, 12, 12) << QDate();
    // Without the two keys nothing is handed over, even when a check date exists.
    QTest::newRow("sin claves") << "[CAviso]\nUltimaComprobacion=12/12/2026\n" << QDate(2026, 12, 12) << QDate();
}

void TstOpciones::atrasadosEntregados() {
    QFETCH(QString, ini);
    QFETCH(QDate, hoy);
    QFETCH(QDate, desde);
    CarpetaPrueba carpeta;
    carpeta.escribir("Orlenta.INI", TextoWindows(ini));
    QCOMPARE(AtrasadosEntregados(carpeta.ruta("Orlenta.INI"), hoy), desde);
}

void TstOpciones::rutaLargaSegunPrograma() {
    CarpetaPrueba carpeta;
    // The path is 150 characters: a slash followed by 149 letters.
    const QString ruta = "/" + QString(149, QLatin1Char('r'));
    QVERIFY(EscribirOpcion(Opcion::ASFile, ruta, carpeta.ruta("Orlenta.INI")));
    QCOMPARE(LeerOpcion(Opcion::ASFile, Programa::Orlenta, carpeta.ruta("Orlenta.INI")), ruta);
    // The general reader returns the whole path, while the reminder settings keep only its first
    // 99 characters.
    QCOMPARE(LeerAjustesAviso(carpeta.ruta("Orlenta.INI")).asFile, ruta.left(99));
}

// One call writes several keys into their own sections. DiasFaltan and EnviarEmail are appended
// after Sonido in [Opciones], and [BackUp] stays where it was. The missing [CAviso] section is
// created at the end of the file to hold AxDias.
void TstOpciones::escrituraEnLote() {
    CarpetaPrueba carpeta;
    carpeta.escribir("Orlenta.INI", TextoWindows("[Opciones]\nSonido=No\n[BackUp]\nCarpeta=/x.obk\n"));
    QVERIFY(EscribirOpciones({{Opcion::DiasFaltan, "Si"}, {Opcion::AxDias, "7"}, {Opcion::EnviarEmail, "No"}},
                             carpeta.ruta("Orlenta.INI")));
    QCOMPARE(carpeta.leer("Orlenta.INI"),
             TextoWindows("[Opciones]\nSonido=No\nDiasFaltan=Si\nEnviarEmail=No\n[BackUp]\nCarpeta=/x.obk\n"
                          "[CAviso]\nAxDias=7\n"));
}

void TstOpciones::textoSaludo_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("leido");
    // TipoSaludo::Cumpleanhos reads TextoCumple.txt. Empty content or content of only spaces gives
    // the built-in default, while a lone CRLF counts as text. Other text is kept with its blanks
    // and decoded one byte per character, so 0xE9 becomes é.
    const QString porDefecto = SaludoPorDefecto(TipoSaludo::Cumpleanhos);
    QTest::newRow("vacío") << QByteArray() << porDefecto;
    QTest::newRow("solo espacios") << QByteArray("    ") << porDefecto;
    QTest::newRow("un salto de línea") << QByteArray("\r\n") << QStringLiteral("\r\n");
    QTest::newRow("texto con espacios y saltos") << QByteArray(" Hola\r\nqu\xe9 tal ") << QString::fromUtf8(" Hola\r\nqué tal ");
}

void TstOpciones::textoSaludo() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, leido);
    CarpetaPrueba carpeta;
    carpeta.escribir("TextoCumple.txt", contenido);
    QCOMPARE(LeerTextoSaludo(carpeta.carpeta(), TipoSaludo::Cumpleanhos), leido);
}

// A missing Santo file yields the built-in greeting and leaves an empty TextoSanto.txt behind.
void TstOpciones::saludoAusenteSeCreaVacio() {
    CarpetaPrueba carpeta;
    QCOMPARE(LeerTextoSaludo(carpeta.carpeta(), TipoSaludo::Santo),
             QString::fromUtf8("Deseo que Dios te regale un día inolvidable... ¡Feliz Santo!"));
    QVERIFY(carpeta.existe("TextoSanto.txt"));
    QCOMPARE(carpeta.leer("TextoSanto.txt"), QByteArray());
}

void TstOpciones::saludoMasCortoNoDejaRestos() {
    CarpetaPrueba carpeta;
    // Saving the shorter text after 60 characters must leave only the new bytes, with nothing of
    // the longer text after them.
    QVERIFY(GuardarTextoSaludo(carpeta.carpeta(), TipoSaludo::Cumpleanhos, QString(60, QLatin1Char('x'))));
    QVERIFY(GuardarTextoSaludo(carpeta.carpeta(), TipoSaludo::Cumpleanhos, QString::fromUtf8("¡Felicidad")));
    QCOMPARE(carpeta.leer("TextoCumple.txt"), QByteArray("\xa1" "Felicidad"));
    // The saved text uses one byte per character (¡ as 0xA1, checked above), and "\n" is written
    // as "\r\n".
    QVERIFY(GuardarTextoSaludo(carpeta.carpeta(), TipoSaludo::Cumpleanhos, "a\nb"));
    QCOMPARE(carpeta.leer("TextoCumple.txt"), QByteArray("a\r\nb"));
}

QTEST_GUILESS_MAIN(TstOpciones)
#include "tst_opciones.moc"
