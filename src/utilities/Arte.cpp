#include "utilities/Arte.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>


QString RecursoArte(const QString& nombre) {
    return QStringLiteral(":/utilidades/") + nombre + QStringLiteral(".svg");
}

QIcon IconoArte(const QString& nombre) {
    // Through the SVG icon engine: drawn at whatever size the scaled window asks for, sharp on
    // a normal, a doubled and a 4K screen alike.
    return QIcon(RecursoArte(nombre));
}

QCursor PunteroRutaLarga() {
    const qreal escala =
        qGuiApp && qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1.0;
    return QCursor(PixmapSvg(RecursoArte(QStringLiteral("puntero-ruta")), QSize(32, 32), escala), 3, 2);
}

QGridLayout* CabeceraHerramienta(QWidget* dibujo, QWidget* titulo, QWidget* guia, int separacion) {
    auto* cabecera = new QGridLayout;
    cabecera->setHorizontalSpacing(separacion);
    cabecera->setVerticalSpacing(2);
    cabecera->addWidget(dibujo, 0, 0, 3, 1, Qt::AlignTop);
    cabecera->addWidget(titulo, 0, 1);
    cabecera->addWidget(guia, 1, 1);
    cabecera->setRowStretch(2, 1);
    cabecera->setColumnStretch(1, 1);
    return cabecera;
}
