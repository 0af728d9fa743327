// Build tool: draws one SVG picture as a square PNG of the given size (the icon theme's fixed sizes).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    // Runs during the build, with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool numero = false;
    const int lado = args.size() == 4 ? args.at(2).toInt(&numero) : 0;
    if (!numero || lado <= 0 || lado > 4096) {
        std::fprintf(stderr, "uso: render_svg ENTRADA.svg LADO SALIDA.png\n");
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_svg: no se pudo leer %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    {
        QPainter pintor(&imagen);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&pintor, QRectF(0, 0, lado, lado));
    }
    QSaveFile salida(args.at(3));
    if (!salida.open(QIODevice::WriteOnly) || !imagen.save(&salida, "PNG") || !salida.commit()) {
        std::fprintf(stderr, "render_svg: no se pudo escribir %s\n", qPrintable(args.at(3)));
        return 1;
    }
    return 0;
}
