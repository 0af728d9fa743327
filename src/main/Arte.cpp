#include "main/Arte.h"

#include "ui/ArteSvg.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

static void iniciarRecursos() {
    Q_INIT_RESOURCE(main);
}

namespace Arte {

static QString ruta(const QString& nombre) {
    static const bool listo = (iniciarRecursos(), true);
    Q_UNUSED(listo);
    return QStringLiteral(":/arte/main/") + nombre + QStringLiteral(".svg");
}

QPixmap Imagen(const QString& nombre, QSize tamanho, qreal dpr) {
    // Backgrounds are asked for again at every repaint (a hover, a scrolled row) and the night
    // sky takes milliseconds to render: the last rendering of each picture is kept and reused
    // while its size and pixel ratio stay the same.
    static QHash<QString, QPixmap> ultimas;
    const QSize pixeles = tamanho * dpr;
    const auto hecha = ultimas.constFind(nombre);
    if (hecha != ultimas.cend() && hecha->size() == pixeles && hecha->devicePixelRatio() == dpr) return *hecha;

    const QPixmap pm = PixmapSvg(ruta(nombre), tamanho, dpr);
    ultimas.insert(nombre, pm);
    return pm;
}

QPixmap Imagen(const QString& nombre, QSize tamanho, const QWidget* para) {
    return Imagen(nombre, tamanho, para ? para->devicePixelRatioF() : 1.0);
}

namespace {

class PinturaAlMostrar final : public QObject {
  public:
    PinturaAlMostrar(QLabel* etiqueta, const QString& nombre, QSize tamanho, qreal dpr)
        : QObject(etiqueta), nombre_(nombre), tamanho_(tamanho), dpr_(dpr) {
        etiqueta->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            auto* etiqueta = static_cast<QLabel*>(objeto);
            etiqueta->removeEventFilter(this);
            etiqueta->setPixmap(Imagen(nombre_, tamanho_, dpr_));
            deleteLater();
        }
        return false;
    }

  private:
    QString nombre_;
    QSize tamanho_;
    qreal dpr_;
};

} // namespace

void PonerAlMostrar(QLabel* etiqueta, const QString& nombre, QSize tamanho, qreal dpr) {
    new PinturaAlMostrar(etiqueta, nombre, tamanho, dpr);
}

Dibujo::Dibujo(QString nombre) : nombre_(std::move(nombre)) {}

Dibujo::~Dibujo() = default;

void Dibujo::Pintar(QPainter& pintor, const QRectF& donde) {
    if (!svg_) svg_ = std::make_unique<QSvgRenderer>(ruta(nombre_));
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    svg_->render(&pintor, donde);
    pintor.restore();
}

QIcon Icono(const QString& nombre) {
    // Qt's SVG icon engine draws the picture when a size is asked for, at that size and the
    // screen's pixel ratio: a hidden button's icon costs nothing at start-up, and a large one
    // is never an enlarged bitmap.
    return QIcon(ruta(nombre));
}

} // namespace Arte
