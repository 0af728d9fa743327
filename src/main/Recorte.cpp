#include "main/Recorte.h"

#include "main/Controles.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace {

const char* const kCompleto = "textoCompleto";

// Follows the label's size and letters, which the display's factor and style sheets change
// after the text was put.
class Recortador : public QObject {
  public:
    explicit Recortador(QLabel* etiqueta) : QObject(etiqueta) { etiqueta->installEventFilter(this); }
    static void Recortar(QLabel* l);

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            Recortar(static_cast<QLabel*>(obj));
            break;
        default:
            break;
        }
        return false;
    }
};

void Mostrar(QLabel* l, const QString& texto) {
    if (l->text() == texto) return;
    // A clickable caption puts its text its own way (see Controles.h).
    if (auto* clic = qobject_cast<EtiquetaClic*>(l))
        clic->setText(texto);
    else
        l->setText(texto);
}

void Recortador::Recortar(QLabel* l) {
    const QString completo = l->property(kCompleto).toString();
    // The room the label draws its text in: inside its frame and margin, after the indent.
    const int sangria = l->indent() > 0 ? l->indent() : 0;
    const int ancho = l->contentsRect().width() - 2 * l->margin() - sangria;
    const QFontMetrics fm(l->font());
    const bool cabe = fm.horizontalAdvance(completo) <= ancho;
    Mostrar(l, cabe ? completo : fm.elidedText(completo, Qt::ElideRight, std::max(0, ancho)));
    l->setToolTip(cabe ? QString() : completo);
}

} // namespace

void PonerRecortado(QLabel* etiqueta, const QString& texto) {
    if (!etiqueta->property(kCompleto).isValid()) new Recortador(etiqueta);
    etiqueta->setProperty(kCompleto, texto);
    etiqueta->setAccessibleName(texto);
    // Measured in the letters it is shown in: a style sheet set just before takes effect here.
    etiqueta->ensurePolished();
    Recortador::Recortar(etiqueta);
}

QString TextoCompleto(const QLabel* etiqueta) {
    const QVariant v = etiqueta->property(kCompleto);
    return v.isValid() ? v.toString() : etiqueta->text();
}
