/*
 * Turns a file-dialog request into Qt's own QFileDialog, never the desktop's. FiltrosQt rewrites
 * the pipe-separated filter into Qt name filters. ExtensionDeFiltro pulls a default suffix out of
 * the chosen filter when the request ties the extension to the file type. AjustarDialogoArchivo
 * scales letters, icons and window to the screen's free area. MostrarDialogoArchivo picks that
 * area, builds the dialog through CrearDialogoArchivo and runs it modally.
 */
#include "platform/DialogoArchivo.h"

#include "ui/Aspecto.h"
#include "ui/Escala.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QTreeView>

#include <cmath>

QStringList FiltrosQt(const QString& filtro) {
    QStringList filtros;
    const QStringList partes = filtro.split(QLatin1Char('|'));
    // A label without its pattern (an odd count, a trailing "|") is left out.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        const QString etiqueta = partes[i].trimmed();
        QStringList patrones;
        for (const QString& patron : partes[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString limpio = patron.trimmed();
            if (limpio.isEmpty()) continue;
            patrones << (limpio == QLatin1String("*.*") ? QStringLiteral("*") : limpio);
        }
        // A pair with neither label nor pattern ("||") is dropped, while a label with no pattern
        // ("Texto| ") still appears and matches every file.
        if (etiqueta.isEmpty() && patrones.isEmpty()) continue;
        if (patrones.isEmpty()) patrones << QStringLiteral("*");
        filtros << etiqueta + QStringLiteral(" (") + patrones.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filtros;
}

QString ExtensionDeFiltro(const QString& filtroQt) {
    // Takes the first "(*." pattern and everything up to a space or ")", so "Imágenes (*.png
    // *.jpg)" gives "png" and "Copia (*.tar.gz)" gives "tar.gz". A filter starting with "(*)" or
    // "(*.*" matches nothing and gives an empty extension.
    static const QRegularExpression kPrimerPatron(QStringLiteral("\\(\\*\\.([^ *;)]+)[ )]"));
    const QRegularExpressionMatch m = kPrimerPatron.match(filtroQt);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::unique_ptr<QFileDialog> CrearDialogoArchivo(const PeticionDialogoArchivo& peticion, const QRect& disponible) {
    auto dialogo = std::make_unique<QFileDialog>(nullptr, peticion.titulo, peticion.carpetaInicial);
    QFileDialog* d = dialogo.get();
    d->setOption(QFileDialog::DontUseNativeDialog);
    // The labels already show their patterns ("Sonidos (*.wav)"): the list shows them as given.
    d->setOption(QFileDialog::HideNameFilterDetails);
    d->setAcceptMode(peticion.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Qt's own overwrite question is in English; whoever saves asks in Spanish where it matters.
    d->setOption(QFileDialog::DontConfirmOverwrite);
    d->setFileMode(peticion.guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filtros = FiltrosQt(peticion.filtro);
    if (!filtros.isEmpty()) d->setNameFilters(filtros);
    if (peticion.guardar && !peticion.extensionPredeterminada.isEmpty())
        d->setDefaultSuffix(peticion.extensionPredeterminada);
    // When the extension follows the type, the filter's suffix replaces any
    // extensionPredeterminada set just above, even with an empty one for "*". The lambda is tied
    // to the dialog as context, so it goes away with the dialog.
    if (peticion.guardar && peticion.extensionDelTipo) {
        d->setDefaultSuffix(ExtensionDeFiltro(d->selectedNameFilter()));
        QObject::connect(d, &QFileDialog::filterSelected, d,
                         [d](const QString& filtro) { d->setDefaultSuffix(ExtensionDeFiltro(filtro)); });
    }
    AjustarDialogoArchivo(*d, disponible);
    return dialogo;
}

void AjustarDialogoArchivo(QFileDialog& dialogo, const QRect& disponible) {
    // Text, pictures and window grow together with the screen, as the product's own windows
    // do; never below the design, which fits the smallest screen.
    const qreal factor = std::max(1.0, Escalador::FactorVentana(kDisenhoDialogoArchivo, disponible));
    QFont letra = dialogo.font();
    letra.setPixelSize(int(std::lround(Aspecto::kLetraBase * factor)));
    dialogo.setFont(letra);
    // With a factor of 1.5 the icons grow from 16 to 24 pixels, and the letters from kLetraBase to
    // one and a half times that.
    const int icono = int(std::lround(16 * factor));
    for (QAbstractItemView* vista : dialogo.findChildren<QAbstractItemView*>())
        vista->setIconSize(QSize(icono, icono));
    for (QToolButton* boton : dialogo.findChildren<QToolButton*>())
        boton->setIconSize(QSize(icono, icono));
    // The names take what the other columns leave; size, kind and date are shown whole.
    if (auto* detalle = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* cabecera = detalle->header();
        cabecera->setStretchLastSection(false);
        cabecera->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < cabecera->count(); ++c)
            cabecera->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // The window is capped to the free area less 16 by 48 pixels. With a factor of 1.5 the 800x480
    // design becomes 1200x720, and on a 1024x600 area it is cut to 1008x552.
    const QSize libre = disponible.size() - QSize(16, 48);
    dialogo.resize((QSizeF(kDisenhoDialogoArchivo) * factor).toSize().boundedTo(libre));
}

QString MostrarDialogoArchivo(const PeticionDialogoArchivo& peticion) {
    const QWidget* activa = QApplication::activeWindow();
    // Uses the active window's screen, then the primary screen, and a 1024x768 area when neither
    // exists.
    const QScreen* pantalla = activa && activa->screen() ? activa->screen() : QGuiApplication::primaryScreen();
    const QRect disponible = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
    const std::unique_ptr<QFileDialog> dialogo = CrearDialogoArchivo(peticion, disponible);
    // Any answer but Accepted, closing included, counts as cancelled.
    if (dialogo->exec() != QDialog::Accepted) return QString();
    // value(0) gives an empty string if nothing was selected, so that case also looks like a
    // cancel.
    return dialogo->selectedFiles().value(0);
}
