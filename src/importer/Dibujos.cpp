#include "importer/Dibujos.h"

#include "ui/ArteSvg.h"

// The pictures live in a static library: without this call the linker may leave their
// registration out of the program.
static void RegistrarDibujos() { Q_INIT_RESOURCE(importer); }

namespace {
QString RutaDibujo(const QString& nombre) {
    static const bool registrados = (RegistrarDibujos(), true);
    Q_UNUSED(registrados);
    return QStringLiteral(":/importer/%1.svg").arg(nombre);
}
} // namespace

QIcon IconoDibujo(const QString& nombre) {
    // QIcon renders an SVG file at every size and pixel ratio it is asked for.
    return QIcon(RutaDibujo(nombre));
}

QPixmap PixmapDibujo(const QString& nombre, const QSize& tamanho, qreal proporcion) {
    return PixmapSvg(RutaDibujo(nombre), tamanho, proporcion);
}
