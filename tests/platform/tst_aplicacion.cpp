/*
 * These tests check that PrepararAplicacion makes Qt's own dialogs, menus, folder types and dates
 * Spanish on an English desktop. They also check that message boxes and windows carry the
 * product's icons and that list tick boxes are sized and placed clear of the text. main sets the
 * English environment before the application exists. initTestCase then prepares it once, and every
 * test depends on that.
 */
#include "platform/CajaMensaje.h"
#include "platform/DialogoArchivo.h"
#include "ui/Aplicacion.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QTemporaryDir>
#include <QTreeView>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionViewItem>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

QString SinAceleradores(QString texto) {
    // Every '&' is removed so that mnemonic markers do not spoil text comparisons: "&Abrir"
    // becomes "Abrir".
    return texto.remove(QLatin1Char('&'));
}

QImage Imagen(const QIcon& icono, int lado) {
    // The icon is rendered at a device ratio of 1 and converted to one format, so that two images
    // compare pixel by pixel whatever their source format.
    return icono.pixmap(QSize(lado, lado), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture the message box really shows, not the icon it was told to use.
QImage ImagenDeLaCaja(const QMessageBox& caja) {
    // The label is found by Qt's internal object name. If it is missing, a null image is returned
    // and the caller's isNull check fails.
    const auto* etiqueta = caja.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!etiqueta) return {};
    return etiqueta->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TstAplicacion : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void dialogoDeArchivoEnEspanhol_data();
    void dialogoDeArchivoEnEspanhol();
    void menuDeTextoEnEspanhol();
    void tiposDelDialogoEnEspanhol();
    void fechasDeQtEnEspanhol();
    void iconosDeLasCajas_data();
    void iconosDeLasCajas();
    void iconoYEntradaDelPrograma();
    void casillasDeLasListas();
};

void TstAplicacion::initTestCase() {
    // main creates a QApplication, so the cast is non-null.
    PrepararAplicacion(*qobject_cast<QApplication*>(QCoreApplication::instance()),
                       QStringLiteral("es.quendal.Orlenta"));
}

void TstAplicacion::dialogoDeArchivoEnEspanhol_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("aceptar");
    QTest::newRow("abrir") << int(QFileDialog::AcceptOpen) << "Abrir";
    QTest::newRow("guardar") << int(QFileDialog::AcceptSave) << "Guardar";
}

// Qt's own file dialog (the one the product uses) in Spanish although the desktop is English.
void TstAplicacion::dialogoDeArchivoEnEspanhol() {
    QFETCH(int, modo);
    QFETCH(QString, aceptar);
    QFileDialog dialogo;
    // This forces Qt's widget dialog, whose buttons and labels can be found as children.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(static_cast<QFileDialog::AcceptMode>(modo));
    auto* botones = dialogo.findChild<QDialogButtonBox*>();
    QVERIFY(botones);
    QPushButton* si =
        botones->button(modo == QFileDialog::AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save);
    QPushButton* no = botones->button(QDialogButtonBox::Cancel);
    QVERIFY(si && no);
    QCOMPARE(SinAceleradores(si->text()), aceptar);
    QCOMPARE(SinAceleradores(no->text()), QStringLiteral("Cancelar"));
    auto* buscarEn = dialogo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(buscarEn);
    // The check is only that the English text is gone, not for one particular Spanish wording.
    QVERIFY2(!buscarEn->text().contains(QLatin1String("Look in")), qPrintable(buscarEn->text()));
}

// The kind of a folder, in the file dialog's detail view and wherever Qt names it, is Spanish
// like the columns around it.
void TstAplicacion::tiposDelDialogoEnEspanhol() {
    QTemporaryDir carpeta;
    QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("Copias")));
    QFileIconProvider proveedor;
    // The icon provider is the one place Qt names a folder's kind, outside any dialog.
    QCOMPARE(proveedor.type(QFileInfo(carpeta.filePath(QStringLiteral("Copias")))), QStringLiteral("Carpeta"));
    PeticionDialogoArchivo peticion;
    peticion.titulo = QStringLiteral("Restaurar");
    peticion.filtro = QStringLiteral("Copias de seguridad|*.obk");
    peticion.carpetaInicial = carpeta.path();
    const auto dialogo = CrearDialogoArchivo(peticion, QRect(0, 0, 1920, 1050));
    // The dialog is shown modeless so the test is not blocked while the folder model loads.
    dialogo->setModal(false);
    dialogo->show();
    auto* detalle = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(detalle);
    // The file system model fills in asynchronously, so the test waits for the single Copias row.
    QTRY_COMPARE(detalle->model()->rowCount(detalle->rootIndex()), 1);
    // Every column of that row is collected, since the type column's position is not fixed.
    QStringList columnas;
    for (int c = 0; c < detalle->model()->columnCount(detalle->rootIndex()); ++c)
        columnas << detalle->model()->index(0, c, detalle->rootIndex()).data().toString();
    QVERIFY2(columnas.contains(QStringLiteral("Carpeta")), qPrintable(columnas.join(QLatin1Char('|'))));
    QVERIFY2(!columnas.contains(QStringLiteral("Folder")), qPrintable(columnas.join(QLatin1Char('|'))));
    dialogo->reject();
}

void TstAplicacion::menuDeTextoEnEspanhol() {
    QLineEdit caja;
    caja.setText(QStringLiteral("Ana"));
    // The standard context menu is owned by the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(caja.createStandardContextMenu());
    QStringList textos;
    for (QAction* accion : menu->actions())
        if (!accion->isSeparator())
            textos << SinAceleradores(accion->text()).section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(textos.contains(QStringLiteral("Deshacer")), qPrintable(textos.join(QLatin1Char('|'))));
    QVERIFY2(textos.contains(QStringLiteral("Pegar")), qPrintable(textos.join(QLatin1Char('|'))));
    QVERIFY2(!textos.contains(QStringLiteral("Select All")), qPrintable(textos.join(QLatin1Char('|'))));
}

// The file dialog's "modified" column writes dates with the default locale.
void TstAplicacion::fechasDeQtEnEspanhol() {
    // This passes only if PrepararAplicacion made the default locale Spanish.
    QCOMPARE(QLocale().toString(QDate(2026, 12, 13), QStringLiteral("d MMMM yyyy")),
             QStringLiteral("13 diciembre 2026"));
}

void TstAplicacion::iconosDeLasCajas_data() {
    QTest::addColumn<int>("icono"); // the product's IconoMensaje; -1: Qt's own question box
    QTest::addColumn<int>("tipo");
    QTest::newRow("información") << int(IconoMensaje::Informacion) << int(QMessageBox::Information);
    QTest::newRow("exclamación") << int(IconoMensaje::Exclamacion) << int(QMessageBox::Warning);
    QTest::newRow("crítico") << int(IconoMensaje::Critico) << int(QMessageBox::Critical);
    QTest::newRow("pregunta de Qt") << -1 << int(QMessageBox::Question);
}

// The boxes show the product's pictures, and they are not the style's own.
void TstAplicacion::iconosDeLasCajas() {
    QFETCH(int, icono);
    QFETCH(int, tipo);
    std::unique_ptr<QMessageBox> caja;
    // The product's kinds go through CrearCajaMensaje. Otherwise a plain QMessageBox is built, to
    // show that even Qt's own boxes get the product's pictures.
    if (icono >= 0) {
        PeticionMensaje peticion;
        peticion.texto = QStringLiteral("Texto");
        peticion.titulo = QStringLiteral("Título");
        peticion.icono = static_cast<IconoMensaje>(icono);
        caja = CrearCajaMensaje(peticion, {});
    } else {
        caja = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Título"),
                                             QStringLiteral("¿Seguro?"), QMessageBox::Yes | QMessageBox::No);
    }
    QCOMPARE(int(caja->icon()), tipo);
    const QImage vista = ImagenDeLaCaja(*caja);
    QVERIFY(!vista.isNull());
    // The product icon for each box kind is rendered at the shown width, so scaling cannot cause a
    // difference.
    const QIcon propio = IconoCajaMensaje(static_cast<QMessageBox::Icon>(tipo));
    QVERIFY(!propio.isNull());
    QCOMPARE(vista, Imagen(propio, vista.width()));
    // A bare QProxyStyle supplies the style's stock icon. The shown picture must differ from it.
    QProxyStyle base;
    const auto estandar = static_cast<QStyle::StandardPixmap>(
        tipo == QMessageBox::Information ? QStyle::SP_MessageBoxInformation
        : tipo == QMessageBox::Warning   ? QStyle::SP_MessageBoxWarning
        : tipo == QMessageBox::Critical  ? QStyle::SP_MessageBoxCritical
                                         : QStyle::SP_MessageBoxQuestion);
    QVERIFY(vista != Imagen(base.standardIcon(estandar), vista.width()));
}

void TstAplicacion::iconoYEntradaDelPrograma() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("es.quendal.Orlenta"));
    QVERIFY(!IconoProducto().isNull());
    // The window icon must match the product icon at each of these sizes.
    for (int lado : {16, 32, 48, 256})
        QCOMPARE(Imagen(QApplication::windowIcon(), lado), Imagen(IconoProducto(), lado));
    // A window that sets no icon of its own, such as every message box, carries the product's.
    PeticionMensaje peticion;
    peticion.texto = QStringLiteral("Texto");
    const auto caja = CrearCajaMensaje(peticion, {});
    QCOMPARE(Imagen(caja->windowIcon(), 32), Imagen(IconoProducto(), 32));
}

// The tick box of a list row grows with the list's letter, the row's text starts after it, and
// the box is drawn inside the place the text leaves it (a box sized by a style sheet alone was
// drawn over the first letters).
void TstAplicacion::casillasDeLasListas() {
    QListWidget lista;
    // A style sheet on the list is the case under test.
    lista.setStyleSheet(QStringLiteral("QListWidget { border: 1px solid #C9CCDA; background: #FFFFFF; color: #1B2447; }"));
    QFont letra = lista.font();
    // A large 26-pixel font makes an undersized box easy to detect.
    letra.setPixelSize(26);
    lista.setFont(letra);
    // One row has text and one is empty. The empty row shows whether the box spills to the right.
    for (const QString& texto : {QStringLiteral("Jose Angel Perez"), QString()}) {
        auto* item = new QListWidgetItem(texto, &lista);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }
    lista.resize(360, 160);
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    const QImage imagen = lista.viewport()->grab().toImage();
    // Logical coordinates are scaled by the grab's device pixel ratio to reach the right pixels.
    const qreal ppp = imagen.devicePixelRatio();
    // This counts pixels with a gray level under 110 inside a logical rectangle.
    const auto oscuros = [&](const QRect& zona) {
        int n = 0;
        for (int y = zona.top(); y <= zona.bottom(); ++y)
            for (int x = zona.left(); x <= zona.right(); ++x)
                n += qGray(imagen.pixel(int(x * ppp), int(y * ppp))) < 110 ? 1 : 0;
        return n;
    };
    for (int fila = 0; fila < lista.count(); ++fila) {
        // The option is built the way a view would build it for a checked row with text, to ask
        // the style where the box and the text go.
        QStyleOptionViewItem opcion;
        opcion.initFrom(&lista);
        opcion.rect = lista.visualItemRect(lista.item(fila));
        opcion.font = lista.font();
        opcion.widget = &lista;
        opcion.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opcion.checkState = Qt::Checked;
        opcion.text = lista.item(fila)->text();
        const QRect casilla = lista.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, &lista);
        const QRect texto = lista.style()->subElementRect(QStyle::SE_ItemViewItemText, &opcion, &lista);
        // With a 26-pixel font, the box must be at least three quarters of the line height.
        QVERIFY2(casilla.height() >= QFontMetrics(letra).height() * 3 / 4,
                 qPrintable(QStringLiteral("casilla de %1 px para una letra de %2 px")
                                .arg(casilla.height())
                                .arg(QFontMetrics(letra).height())));
        // The box must end before the text begins, and something must be drawn inside it.
        QVERIFY(casilla.right() < texto.left());
        QVERIFY(oscuros(casilla) > 0);
        // The row without text: nothing of the box beyond its place.
        if (opcion.text.isEmpty())
            QCOMPARE(oscuros(QRect(casilla.right() + 2, opcion.rect.top(), 40, opcion.rect.height())), 0);
    }
}

int main(int argc, char** argv) {
    // An English desktop: the product's dialogs must be Spanish all the same.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LANGUAGE", "en_US:en");
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared for the English
    // setting to take effect.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    // The application is built by hand, not through QTEST_MAIN, so that the environment is set
    // before it reads the locale.
    QApplication app(argc, argv);
    TstAplicacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_aplicacion.moc"
