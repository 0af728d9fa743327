/*
 * Tests the dialog helpers in several areas. It checks how '|'-separated filter strings become Qt
 * name filters, and how an extension is read back from a filter. It checks how CrearCajaMensaje
 * builds a QMessageBox from a PeticionMensaje: title, text with \r line breaks, icon, buttons,
 * default and escape buttons, and an Ayuda button that runs a callback without closing the box. It
 * also checks how RespuestaDe maps the clicked button to an answer and how MostrarDialogoArchivo
 * behaves when saving. Because MostrarDialogoArchivo blocks until its dialog closes, the
 * file-dialog tests drive the dialog from a 20 ms QTimer that types a name and accepts, and that
 * rejects it after 500 ticks. Buttons are looked up by object name, which the tests expect to
 * equal the button's text.
 */
#include "platform/CajaMensaje.h"
#include "platform/DialogoArchivo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TstDialogos : public QObject {
    Q_OBJECT
  private slots:
    void filtros_data();
    void filtros();
    void extensionDelTipo_data();
    void extensionDelTipo();
    void caja_data();
    void caja();
    void respuestaPorBoton_data();
    void respuestaPorBoton();
    void noPredeterminado_data();
    void noPredeterminado();
    void ayudaAbreSinCerrar();
    void textoNoEsMarcado();
    void guardarNoPreguntaPorSuCuenta();
    void extensionPredeterminada_data();
    void extensionPredeterminada();
    void anchoParaElTitulo_data();
    void anchoParaElTitulo();
    void dosRespuestasOCancelar_data();
    void dosRespuestasOCancelar();
};

// Each label and pattern pair becomes one Qt filter "label (patterns)". Patterns are split on ';'
// with spaces dropped, "*.*" turns into "*", an empty pattern gives "*", and a trailing label with
// no pattern is dropped. The label is kept whole even when it already holds its patterns, so they
// show twice, as in "Sonidos (*.wav) (*.wav)".
void TstDialogos::filtros_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QStringList>("qt");
    QTest::newRow("un par") << "Sonidos (*.wav)|*.wav" << QStringList{"Sonidos (*.wav) (*.wav)"};
    QTest::newRow("dos pares, todos")
        << "Agendas (*.INI)|*.INI|Todos los archivos (*.*)|*.*"
        << QStringList{"Agendas (*.INI) (*.INI)", "Todos los archivos (*.*) (*)"};
    QTest::newRow("varios patrones") << "Canciones|*.mid;*.midi; *.rmi"
                                     << QStringList{"Canciones (*.mid *.midi *.rmi)"};
    QTest::newRow("etiqueta sin patron al final") << "Textos|*.txt|Huerfana" << QStringList{"Textos (*.txt)"};
    QTest::newRow("patron vacio") << "Cualquiera|" << QStringList{"Cualquiera (*)"};
    QTest::newRow("vacio") << "" << QStringList{};
}

void TstDialogos::filtros() {
    QFETCH(QString, filtro);
    QFETCH(QStringList, qt);
    QCOMPARE(FiltrosQt(filtro), qt);
}

// The rows expect the extension of the first pattern in the final parentheses, without its "*.",
// and none when that pattern is "*". Example: "Canciones (*.mid *.midi *.rmi)" gives "mid".
void TstDialogos::extensionDelTipo_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("extension");
    QTest::newRow("vcard") << "Contactos vCard (*.vcf) (*.vcf)" << "vcf";
    QTest::newRow("csv") << "Hoja de cálculo CSV (*.csv) (*.csv)" << "csv";
    QTest::newRow("varios patrones") << "Canciones (*.mid *.midi *.rmi)" << "mid";
    QTest::newRow("todos") << "Todos los archivos (*.*) (*)" << "";
    QTest::newRow("sin patron") << "Cualquiera (*)" << "";
}

void TstDialogos::extensionDelTipo() {
    QFETCH(QString, filtro);
    QFETCH(QString, extension);
    QCOMPARE(ExtensionDeFiltro(filtro), extension);
}

// Icon and button codes are plain integers that caja casts to IconoMensaje and BotonesMensaje.
// Each row names the QMessageBox icon expected and the set of button texts expected, and a help
// file adds an "Ayuda" button to that set.
void TstDialogos::caja_data() {
    QTest::addColumn<int>("icono");
    QTest::addColumn<int>("botones");
    QTest::addColumn<QString>("ayuda");
    QTest::addColumn<int>("iconoQt");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("critico aceptar") << 16 << 0 << "" << int(QMessageBox::Critical) << QStringList{"Aceptar"};
    QTest::newRow("exclamacion si no")
        << 48 << 4 << "" << int(QMessageBox::Warning) << QStringList{"Sí", "No"};
    QTest::newRow("informacion con ayuda")
        << 64 << 0 << "/q/Ayuda.chm" << int(QMessageBox::Information) << QStringList{"Aceptar", "Ayuda"};
    QTest::newRow("si no con ayuda") << 48 << 4 << "/q/Ayuda.chm" << int(QMessageBox::Warning)
                                     << QStringList{"Sí", "No", "Ayuda"};
}

void TstDialogos::caja() {
    QFETCH(int, icono);
    QFETCH(int, botones);
    QFETCH(QString, ayuda);
    QFETCH(int, iconoQt);
    QFETCH(QStringList, textos);
    PeticionMensaje peticion;
    // The text uses \r as its line break. The box must show it with \n and keep the empty line
    // made by the two \r in a row.
    peticion.texto = QStringLiteral("Primera línea\rSegunda\r\rTras una vacía");
    peticion.titulo = QStringLiteral("Orlenta");
    peticion.icono = static_cast<IconoMensaje>(icono);
    peticion.botones = static_cast<BotonesMensaje>(botones);
    peticion.archivoAyuda = ayuda;
    // The help callback does nothing here, because only the box's contents are checked.
    const auto caja = CrearCajaMensaje(peticion, [] {});

    QCOMPARE(caja->windowTitle(), QStringLiteral("Orlenta"));
    QCOMPARE(caja->text(), QStringLiteral("Primera línea\nSegunda\n\nTras una vacía"));
    QCOMPARE(int(caja->icon()), iconoQt);
    QStringList vistos;
    for (QAbstractButton* boton : caja->buttons())
        vistos << boton->text();
    // Both lists are sorted, so the check does not depend on the order in which the box keeps its
    // buttons.
    std::sort(vistos.begin(), vistos.end());
    std::sort(textos.begin(), textos.end());
    QCOMPARE(vistos, textos);
    // Enter takes the first button, as on Windows; Escape never takes "Ayuda".
    QCOMPARE(caja->defaultButton()->text(), botones == 4 ? QStringLiteral("Sí") : QStringLiteral("Aceptar"));
    QCOMPARE(caja->escapeButton()->text(), botones == 4 ? QStringLiteral("No") : QStringLiteral("Aceptar"));
}

void TstDialogos::respuestaPorBoton_data() {
    QTest::addColumn<int>("botones");
    QTest::addColumn<QString>("boton");
    QTest::addColumn<int>("respuesta");
    QTest::newRow("si") << 4 << "Sí" << int(RespuestaMensaje::Si);
    QTest::newRow("no") << 4 << "No" << int(RespuestaMensaje::No);
    QTest::newRow("aceptar") << 0 << "Aceptar" << int(RespuestaMensaje::Aceptar);
}

void TstDialogos::respuestaPorBoton() {
    QFETCH(int, botones);
    QFETCH(QString, boton);
    QFETCH(int, respuesta);
    PeticionMensaje peticion;
    peticion.texto = QStringLiteral("¿Seguro?");
    peticion.botones = static_cast<BotonesMensaje>(botones);
    // A help file is set so that an Ayuda button is present too, and the answer must still come
    // only from the button that was clicked.
    peticion.archivoAyuda = QStringLiteral("/q/Ayuda.chm");
    const auto caja = CrearCajaMensaje(peticion, [] {});
    // The button is found by its object name, which matches its text.
    QAbstractButton* pulsado = caja->findChild<QAbstractButton*>(boton);
    QVERIFY(pulsado);
    pulsado->click();
    QCOMPARE(caja->clickedButton(), pulsado);
    QCOMPARE(int(RespuestaDe(*caja)), respuesta);
}

void TstDialogos::noPredeterminado_data() {
    QTest::addColumn<int>("predeterminada");
    QTest::addColumn<QString>("enfocado");
    QTest::addColumn<int>("respuesta");
    QTest::newRow("sí") << int(RespuestaMensaje::Si) << "Sí" << int(RespuestaMensaje::Si);
    QTest::newRow("no") << int(RespuestaMensaje::No) << "No" << int(RespuestaMensaje::No);
}

// A question whose Yes destroys something opens with No focused: Enter keeps everything.
void TstDialogos::noPredeterminado() {
    QFETCH(int, predeterminada);
    QFETCH(QString, enfocado);
    QFETCH(int, respuesta);
    PeticionMensaje peticion;
    peticion.texto = QStringLiteral("¿Eliminar?");
    peticion.botones = BotonesMensaje::SiNo;
    peticion.predeterminada = static_cast<RespuestaMensaje>(predeterminada);
    // No help file is set, so an empty callback is enough.
    const auto caja = CrearCajaMensaje(peticion, {});
    caja->show();
    caja->activateWindow();
    // The window must be active before its focus and the Return key can be checked. Return then
    // triggers the focused button, and the box must close with that button's answer.
    QVERIFY(QTest::qWaitForWindowActive(caja.get()));
    QVERIFY(caja->focusWidget());
    QCOMPARE(caja->focusWidget()->objectName(), enfocado);
    QTest::keyClick(caja->focusWidget(), Qt::Key_Return);
    QVERIFY(!caja->isVisible());
    QCOMPARE(int(RespuestaDe(*caja)), respuesta);
}

void TstDialogos::ayudaAbreSinCerrar() {
    PeticionMensaje peticion;
    peticion.texto = QStringLiteral("¿Borrar?");
    peticion.botones = BotonesMensaje::SiNo;
    peticion.archivoAyuda = QStringLiteral("/q/Ayuda.chm");
    int ayudas = 0;
    const auto caja = CrearCajaMensaje(peticion, [&ayudas] { ++ayudas; });
    // finished is emitted each time the dialog closes, so the help clicks below must leave its
    // count at zero.
    QSignalSpy terminado(caja.get(), &QDialog::finished);
    caja->show();
    QVERIFY(caja->isVisible());

    QAbstractButton* ayuda = caja->findChild<QAbstractButton*>(QStringLiteral("Ayuda"));
    QVERIFY(ayuda);
    // Two clicks run the callback twice, yet the box stays open and records no clicked button, so
    // help never counts as an answer.
    ayuda->click();
    ayuda->click();
    QCOMPARE(ayudas, 2);
    QVERIFY(caja->isVisible());
    QCOMPARE(terminado.count(), 0);
    QCOMPARE(caja->clickedButton(), nullptr);

    // A real answer then closes the box, and the help callback is not run again.
    caja->findChild<QAbstractButton*>(QStringLiteral("Sí"))->click();
    QVERIFY(!caja->isVisible());
    QCOMPARE(RespuestaDe(*caja), RespuestaMensaje::Si);
    QCOMPARE(ayudas, 2);
}

void TstDialogos::textoNoEsMarcado() {
    PeticionMensaje peticion;
    // Tags and '&' must show literally: the box is in plain-text mode and the text comes back
    // unchanged apart from \r becoming \n. Without a help file, no Ayuda button exists.
    peticion.texto = QStringLiteral("<b>Ana</b> & Luis\rcumple");
    const auto caja = CrearCajaMensaje(peticion, {});
    QCOMPARE(caja->textFormat(), Qt::PlainText);
    QCOMPARE(caja->text(), QStringLiteral("<b>Ana</b> & Luis\ncumple"));
    QVERIFY(!caja->findChild<QAbstractButton*>(QStringLiteral("Ayuda")));
}

// The save dialog hands back an existing file as chosen: whether to replace it is asked by
// the caller, in Spanish, never by Qt's own English question.
void TstDialogos::guardarNoPreguntaPorSuCuenta() {
    QTemporaryDir carpeta;
    const QString existente = carpeta.filePath(QStringLiteral("copia.obk"));
    // An empty file is created under the name that will be typed, so saving over an existing file
    // is the case under test.
    QFile archivo(existente);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.close();

    QStringList preguntas;
    // MostrarDialogoArchivo blocks until its dialog closes, so every step is driven from this 20
    // ms timer, which runs inside the dialog's own event loop.
    QTimer vigilante;
    vigilante.setInterval(20);
    int vueltas = 0;
    QObject::connect(&vigilante, &QTimer::timeout, [&] {
        // However the dialog behaves, the test ends: after ten seconds it is closed.
        if (++vueltas > 500) {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
            return;
        }
        // Any visible message box is recorded, then answered Yes if it has that button and
        // rejected otherwise, so a question is noted without stopping the save.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            if (caja && caja->isVisible()) {
                preguntas << caja->text();
                if (QAbstractButton* si = caja->button(QMessageBox::Yes)) si->click();
                else caja->reject();
            }
        }
        // The name typed and the dialog accepted, again every tenth of a second until it closes:
        // the dialog may still be reading its folder the first time.
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // This runs on every fifth tick, every 100 ms. With Qt's own dialog the name goes into its
        // fileNameEdit field; otherwise selectFile is used. accept is queued so that it runs after
        // this slot returns.
        if (dialogo && vueltas % 5 == 0) {
            if (auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                nombre->setText(QStringLiteral("copia.obk"));
            else
                dialogo->selectFile(existente);
            QMetaObject::invokeMethod(static_cast<QDialog*>(dialogo), &QDialog::accept, Qt::QueuedConnection);
        }
    });
    vigilante.start();
    PeticionDialogoArchivo peticion;
    peticion.titulo = QStringLiteral("Guardar una copia de seguridad...");
    peticion.filtro = QStringLiteral("Copias de seguridad|*.obk");
    peticion.carpetaInicial = carpeta.path();
    peticion.guardar = true;
    const QString elegido = MostrarDialogoArchivo(peticion);
    vigilante.stop();
    // No message box may have appeared, and the chosen path must be the existing file itself.
    QCOMPARE(preguntas, QStringList{});
    QCOMPARE(elegido, existente);
}

namespace {

// Shows the dialog for `peticion` and types `nombre` into it, then accepts; what it hands back.
QString EscribirEnDialogo(const PeticionDialogoArchivo& peticion, const QString& nombre) {
    QTimer vigilante;
    vigilante.setInterval(20);
    int vueltas = 0;
    QObject::connect(&vigilante, &QTimer::timeout, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // After 500 ticks of 20 ms, ten seconds, the dialog is rejected so that
        // MostrarDialogoArchivo returns.
        if (++vueltas > 500) {
            if (dialogo) dialogo->reject();
            return;
        }
        // This helper types only into a dialog that has a fileNameEdit field, every fifth tick;
        // until one appears it does nothing.
        if (!dialogo || vueltas % 5 != 0) return;
        auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!campo) return;
        campo->setText(nombre);
        QMetaObject::invokeMethod(static_cast<QDialog*>(dialogo), &QDialog::accept, Qt::QueuedConnection);
    });
    vigilante.start();
    return MostrarDialogoArchivo(peticion);
}

} // namespace

// A backup typed without extension gets ".obk", so that the open dialog, which lists only
// "*.obk", shows it; a name with any extension is kept as typed.
void TstDialogos::extensionPredeterminada_data() {
    // Each row gives the default extension asked for, the name typed, and the file name expected
    // in the temporary folder. An empty extension adds nothing, and a name that already has any
    // extension is kept.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("devuelto");
    QTest::newRow("sin extension") << "obk"
                                   << "micopia"
                                   << "micopia.obk";
    QTest::newRow("con .obk") << "obk"
                              << "micopia.obk"
                              << "micopia.obk";
    QTest::newRow("con otra extension") << "obk"
                                        << "micopia.bak"
                                        << "micopia.bak";
    QTest::newRow("sin extension pedida") << ""
                                          << "micopia"
                                          << "micopia";
}

void TstDialogos::extensionPredeterminada() {
    QFETCH(QString, extension);
    QFETCH(QString, escrito);
    QFETCH(QString, devuelto);
    QTemporaryDir carpeta;
    PeticionDialogoArchivo peticion;
    peticion.titulo = QStringLiteral("Guardar una copia de seguridad...");
    peticion.filtro = QStringLiteral("Copias de seguridad|*.obk");
    peticion.carpetaInicial = carpeta.path();
    peticion.guardar = true;
    peticion.extensionPredeterminada = extension;
    // The answer is compared as a full path inside the dialog's starting folder.
    QCOMPARE(EscribirEnDialogo(peticion, escrito), carpeta.filePath(devuelto));
}

void TstDialogos::anchoParaElTitulo_data() {
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("titulo corto") << QStringLiteral("Orlenta") << QStringLiteral("Hecho.");
    QTest::newRow("titulo largo, texto corto")
        << QStringLiteral("No se eliminaron los nombres seleccionados de la agenda.") << QStringLiteral("Hecho.");
    QTest::newRow("texto largo") << QStringLiteral("Aviso")
                                 << QStringLiteral("Una línea de texto bastante más larga que el título de la caja.");
}

// The window manager cuts a title wider than its window: the box is at least as wide as the
// title with the room the title bar's icon and buttons take.
void TstDialogos::anchoParaElTitulo() {
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    PeticionMensaje peticion;
    peticion.texto = texto;
    peticion.titulo = titulo;
    const auto caja = CrearCajaMensaje(peticion, {});
    caja->show();
    // The width is read only after the window is exposed. The title is measured in bold with 120
    // px added; the row with a long title and short text is the one that must make the box wider
    // than its text needs.
    QVERIFY(QTest::qWaitForWindowExposed(caja.get()));
    QFont negrita = caja->font();
    negrita.setBold(true);
    QVERIFY2(caja->width() >= QFontMetrics(negrita).horizontalAdvance(titulo) + 120,
             qPrintable(QStringLiteral("%1 px").arg(caja->width())));
    caja->close();
}

void TstDialogos::dosRespuestasOCancelar_data() {
    QTest::addColumn<QString>("boton");
    QTest::addColumn<int>("respuesta");
    QTest::newRow("primera") << "Día/mes" << int(RespuestaMensaje::Si);
    QTest::newRow("segunda") << "Mes/día" << int(RespuestaMensaje::No);
    QTest::newRow("cancelar") << "Cancelar" << int(RespuestaMensaje::Cancelar);
}

// A choice between two answers with words of their own, or neither: Escape is neither.
void TstDialogos::dosRespuestasOCancelar() {
    QFETCH(QString, boton);
    QFETCH(int, respuesta);
    PeticionMensaje peticion;
    peticion.texto = QStringLiteral("¿Qué va primero?");
    peticion.botones = BotonesMensaje::SiNoCancelar;
    // textoSi and textoNo replace the labels of the Si and No buttons, while the answers those
    // buttons give stay Si and No.
    peticion.textoSi = QStringLiteral("Día/mes");
    peticion.textoNo = QStringLiteral("Mes/día");
    const auto caja = CrearCajaMensaje(peticion, {});
    QStringList vistos;
    for (QAbstractButton* b : caja->buttons()) vistos << b->text();
    std::sort(vistos.begin(), vistos.end());
    QCOMPARE(vistos, (QStringList{"Cancelar", "Día/mes", "Mes/día"}));
    // Escape goes to Cancelar and Enter to the first answer. The clicked button is found by its
    // custom text, and RespuestaDe maps it back to Si, No or Cancelar.
    QCOMPARE(caja->escapeButton()->text(), QStringLiteral("Cancelar"));
    QCOMPARE(caja->defaultButton()->text(), QStringLiteral("Día/mes"));
    QAbstractButton* pulsado = caja->findChild<QAbstractButton*>(boton);
    QVERIFY(pulsado);
    pulsado->click();
    QCOMPARE(int(RespuestaDe(*caja)), respuesta);
}

// QTEST_MAIN creates a QApplication, which these tests need because the boxes and file dialogs are
// real widgets.
QTEST_MAIN(TstDialogos)
#include "tst_dialogos.moc"
