#include "ui/Aplicacion.h"

#include "ui/Accesibilidad.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

// Outside any namespace: the macro declares the resource's initializer where it stands.
static void IniciarRecursosUi() {
    Q_INIT_RESOURCE(ui);
}

namespace {

void IniciarRecursos() {
    static const bool listo = (IniciarRecursosUi(), true);
    Q_UNUSED(listo);
}

QIcon IconoSvg(const QString& nombre) {
    IniciarRecursos();
    // Qt's SVG icon engine draws the picture at each size it is asked for, when it is asked: the
    // 16-pixel title-bar icon stays as sharp as a launcher's 256-pixel one, and start-up draws
    // none of the sizes no window uses.
    return QIcon(QStringLiteral(":/ui/") + nombre + QStringLiteral(".svg"));
}

} // namespace

QIcon IconoProducto() {
    static const QIcon icono = IconoSvg(QStringLiteral("quendal"));
    return icono;
}

QIcon IconoCajaMensaje(QMessageBox::Icon tipo) {
    switch (tipo) {
    case QMessageBox::Information: {
        static const QIcon icono = IconoSvg(QStringLiteral("mensaje_informacion"));
        return icono;
    }
    case QMessageBox::Warning: {
        static const QIcon icono = IconoSvg(QStringLiteral("mensaje_advertencia"));
        return icono;
    }
    case QMessageBox::Critical: {
        static const QIcon icono = IconoSvg(QStringLiteral("mensaje_error"));
        return icono;
    }
    case QMessageBox::Question: {
        static const QIcon icono = IconoSvg(QStringLiteral("mensaje_pregunta"));
        return icono;
    }
    case QMessageBox::NoIcon:
        break;
    }
    return QIcon();
}

QIcon EstiloQuendal::standardIcon(StandardPixmap icono, const QStyleOption* opcion,
                                  const QWidget* widget) const {
    switch (icono) {
    case SP_MessageBoxInformation:
        return IconoCajaMensaje(QMessageBox::Information);
    case SP_MessageBoxWarning:
        return IconoCajaMensaje(QMessageBox::Warning);
    case SP_MessageBoxCritical:
        return IconoCajaMensaje(QMessageBox::Critical);
    case SP_MessageBoxQuestion:
        return IconoCajaMensaje(QMessageBox::Question);
    default:
        return QProxyStyle::standardIcon(icono, opcion, widget);
    }
}

int EstiloQuendal::pixelMetric(PixelMetric metrica, const QStyleOption* opcion, const QWidget* widget) const {
    const int base = QProxyStyle::pixelMetric(metrica, opcion, widget);
    if ((metrica != PM_IndicatorWidth && metrica != PM_IndicatorHeight) ||
        !qobject_cast<const QAbstractItemView*>(widget))
        return base;
    // As tall as the letters beside it.
    return std::max(base, QFontInfo(widget->font()).pixelSize());
}

namespace {

// Qt 6 asks for the file dialog's "Folder", "Drive" and "Unknown" under the icon provider they
// moved to, while Debian's Spanish catalog still holds them where Qt 5 looked, under the file
// dialog: without this the folders of every file dialog say "Folder" beside Spanish columns.
class TraductorQt : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* contexto, const char* texto, const char* desambiguacion, int n) const override {
        QString r = QTranslator::translate(contexto, texto, desambiguacion, n);
        if (r.isEmpty() && qstrcmp(contexto, "QAbstractFileIconProvider") == 0)
            r = QTranslator::translate("QFileDialog", texto, desambiguacion, n);
        return r;
    }
};

} // namespace

bool CargarTraduccionesQt(QCoreApplication& app) {
    // Loaded for Spanish whatever the desktop's language: the product's own texts are Spanish
    // only, and a dialog half in English beside them reads as a fault.
    auto* traductor = new TraductorQt(&app);
    if (!traductor->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    app.installTranslator(traductor);
    return true;
}

void PrepararAplicacion(QApplication& app, const QString& entradaEscritorio) {
    CargarTraduccionesQt(app);
    // Dates and sizes that Qt writes itself (the file dialog's columns) follow the texts.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // Built on the style the desktop or the command line chose, so only the icons change.
    QApplication::setStyle(new EstiloQuendal(QApplication::style()->name()));
    QApplication::setWindowIcon(IconoProducto());
    QGuiApplication::setDesktopFileName(entradaEscritorio);
    InstalarAccesibilidad();
}
