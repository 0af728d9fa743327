/*
 * Shows the five text lines of the parameter file beside a scene file, typed out one line at a
 * time. FijarPelicula resets all state, reads the seconds per line from the scene through
 * LeerPerfil, loads the pairs from the ".txt" with the same base name, and restarts the clock.
 * Each paintEvent works out the current line, the letters shown so far, the size and the position
 * from the time elapsed since then. Detener clears everything and hides the widget.
 */
#include "main/ReproductorAnimacion.h"

#include "core/Perfil.h"
#include "main/ParametrosAnimacion.h"

#include "core/ArchivosDatos.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

ReproductorAnimacion::ReproductorAnimacion(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Flash"));
    // Clicks pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ReproductorAnimacion::FijarPelicula(const QString& ruta) {
    // Everything is cleared first, so a missing path leaves cargada_ false and no lines.
    cargada_ = false;
    parametros_.clear();
    lineas_.clear();
    if (QFileInfo::exists(ruta)) {
        cargada_ = true;
        // The default is "3", clamped to 0.5..30. Text that is not a number reads as 0 and becomes
        // 0.5.
        segundosPorLinea_ =
            std::clamp(LeerPerfil(QStringLiteral("Escena"), QStringLiteral("SegundosPorLinea"),
                                  QStringLiteral("3"), ruta, kBufferOrlenta)
                           .toDouble(),
                       0.5, 30.0);
        const QFileInfo info(ruta);
        const ArchivoLeido archivo =
            LeerArchivoDatos(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt"), 65536);
        if (archivo.leido()) parametros_ = LeerParametros(archivo.bytes.left(4096));
        // Absent names give empty strings, so a loaded player always holds five lines.
        for (int i = 1; i <= 5; ++i)
            lineas_ << Valor(QStringLiteral("line%1").arg(i));
    }
    // What the screen shows, for a screen reader: the lines that hold text.
    QStringList texto;
    for (const QString& l : lineas_)
        if (!l.trimmed().isEmpty()) texto << l.trimmed();
    setAccessibleName(texto.join(QLatin1Char(' ')));
    reloj_.start();
    update();
}

void ReproductorAnimacion::Detener() {
    cargada_ = false;
    lineas_.clear();
    setAccessibleName(QString());
    hide();
}

QString ReproductorAnimacion::Valor(const QString& nombre, const QString& porDefecto) const {
    // With duplicate names, the first pair wins.
    for (const auto& [n, v] : parametros_)
        if (n == nombre) return v;
    return porDefecto;
}

void ReproductorAnimacion::paintEvent(QPaintEvent*) {
    if (!cargada_ || lineas_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = reloj_.elapsed() / 1000.0;
    // Played once: each line in turn, then the last one stays.
    const int actual = std::min(int(t / segundosPorLinea_), int(lineas_.size()) - 1);
    const double dentro = t - actual * segundosPorLinea_;
    const QString linea = lineas_[actual];
    // Typing runs at 28 letters a second, so half a second into a line shows 14 letters.
    const int letras = std::min<int>(int(linea.size()), int(dentro * 28));

    // Fits the 550x400 stage while keeping its shape: a 1100x600 widget gives min(2, 1.5) = 1.5.
    const double escala =
        std::min(width() / double(escenario_.width()), height() / double(escenario_.height()));
    const QColor color(
        QString(Valor(QStringLiteral("colortext"), QStringLiteral("0x52FEFD"))).replace("0x", "#"));
    const double tamanho =
        Valor(QStringLiteral("s%1").arg(actual + 1), QStringLiteral("100")).toDouble() / 100.0;
    QFont f = font();
    // With s = "90" and a scale of 1.5, the size is 30 × 0.9 × 1.5 = 40 pixels, never under 12.
    f.setPixelSize(std::max(12, int(30 * tamanho * escala)));
    f.setBold(true);
    p.setFont(f);
    const double x = Valor(QStringLiteral("x%1").arg(actual + 1), QStringLiteral("5")).toDouble() * escala;
    const double y = Valor(QStringLiteral("y%1").arg(actual + 1), QStringLiteral("150")).toDouble() * escala;
    // The box is indented by x on both sides and is three font heights tall.
    const QRectF caja(x, y, width() - 2 * x, f.pixelSize() * 3);
    // A soft glow behind the letters, then the letters typed so far.
    QColor brillo = color;
    brillo.setAlpha(60);
    p.setPen(brillo);
    // Two faint copies, offset by 1 and 2 pixels, form the glow.
    for (int d = 1; d <= 2; ++d)
        p.drawText(caja.translated(d, d), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   linea.left(letras));
    p.setPen(color);
    p.drawText(caja, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, linea.left(letras));
    // The cursor blinks after the last letter while typing.
    if (letras < linea.size() && std::fmod(t, 0.5) < 0.25) {
        p.drawText(caja.translated(0, f.pixelSize() * 1.4), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("_"));
    }
}
