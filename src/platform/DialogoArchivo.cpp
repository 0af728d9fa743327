#include "platform/DialogoArchivo.h"

#include <QFileDialog>
#include <QRegularExpression>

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
        if (etiqueta.isEmpty() && patrones.isEmpty()) continue;
        if (patrones.isEmpty()) patrones << QStringLiteral("*");
        filtros << etiqueta + QStringLiteral(" (") + patrones.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filtros;
}

QString ExtensionDeFiltro(const QString& filtroQt) {
    static const QRegularExpression kPrimerPatron(QStringLiteral("\\(\\*\\.([^ *;)]+)[ )]"));
    const QRegularExpressionMatch m = kPrimerPatron.match(filtroQt);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString MostrarDialogoArchivo(const PeticionDialogoArchivo& peticion) {
    QFileDialog dialogo(nullptr, peticion.titulo, peticion.carpetaInicial);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // The labels already show their patterns ("Sonidos (*.wav)"): the list shows them as given.
    dialogo.setOption(QFileDialog::HideNameFilterDetails);
    dialogo.setAcceptMode(peticion.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Qt's own overwrite question is in English; whoever saves asks in Spanish where it matters.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    dialogo.setFileMode(peticion.guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filtros = FiltrosQt(peticion.filtro);
    if (!filtros.isEmpty()) dialogo.setNameFilters(filtros);
    if (peticion.guardar && !peticion.extensionPredeterminada.isEmpty())
        dialogo.setDefaultSuffix(peticion.extensionPredeterminada);
    if (peticion.guardar && peticion.extensionDelTipo) {
        dialogo.setDefaultSuffix(ExtensionDeFiltro(dialogo.selectedNameFilter()));
        QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo,
                         [&dialogo](const QString& filtro) { dialogo.setDefaultSuffix(ExtensionDeFiltro(filtro)); });
    }
    if (dialogo.exec() != QDialog::Accepted) return QString();
    return dialogo.selectedFiles().value(0);
}
