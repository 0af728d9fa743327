#include "ui/TextoRecortado.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QStyle>

#include <algorithm>

namespace {
// A usual line, in average characters: wider text is cut rather than widening its window.
constexpr int kCaracteresPreferidos = 32;

bool Recortada(const QAbstractItemView* vista, const QModelIndex& indice) {
    if (!indice.isValid()) return false;
    const QRect visible = vista->visualRect(indice).intersected(vista->viewport()->rect());
    return vista->sizeHintForIndex(indice).width() > visible.width();
}

// Shows the whole text of the row under the pointer when the row is cut; leaves the rest (a
// tooltip of the row's own) to the view.
class AyudaDeFilas : public QObject {
  public:
    explicit AyudaDeFilas(QAbstractItemView* vista) : QObject(vista), vista_(vista) {}

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::ToolTip || obj != vista_->viewport()) return false;
        const auto* ayuda = static_cast<QHelpEvent*>(e);
        const QModelIndex indice = vista_->indexAt(ayuda->pos());
        if (!indice.isValid() || indice.data(Qt::ToolTipRole).isValid()) return false;
        if (!Recortada(vista_, indice)) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(ayuda->globalPos(), indice.data(Qt::DisplayRole).toString(), vista_->viewport(),
                           vista_->visualRect(indice));
        return true;
    }

  private:
    QAbstractItemView* vista_;
};

} // namespace

void MostrarFilasEnteras(QAbstractItemView* vista) {
    vista->setTextElideMode(Qt::ElideRight);
    // Rows as wide as the view, so that a long one is cut with "…" at its edge: a list of rows
    // of differing sizes makes every row as wide as the widest, and scrolls it sideways.
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (auto* lista = qobject_cast<QListView*>(vista)) lista->setUniformItemSizes(true);
    vista->viewport()->installEventFilter(new AyudaDeFilas(vista));
}

bool FilaRecortada(const QAbstractItemView* vista, int fila) {
    return Recortada(vista, vista->model()->index(fila, 0, vista->rootIndex()));
}

TextoRecortado::TextoRecortado(QWidget* parent) : TextoRecortado(QString(), parent) {}

TextoRecortado::TextoRecortado(const QString& texto, QWidget* parent) : QLabel(parent) {
    // Names and paths are shown as typed: never markup, never a mnemonic.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    FijarTexto(texto);
}

void TextoRecortado::FijarTexto(const QString& texto) {
    setText(texto);
    setToolTip(texto);
    setAccessibleName(texto);
    updateGeometry();
}

int TextoRecortado::anchoTexto() const {
    const int m = margin();
    return std::max(0, contentsRect().width() - 2 * m);
}

QString TextoRecortado::textoVisible() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, anchoTexto());
}

QSize TextoRecortado::sizeHint() const {
    QSize s = QLabel::sizeHint();
    const int tope = fontMetrics().averageCharWidth() * kCaracteresPreferidos;
    const int marco = width() - contentsRect().width() + 2 * margin();
    s.setWidth(std::min(s.width(), tope + marco));
    return s;
}

QSize TextoRecortado::minimumSizeHint() const {
    QSize s = QLabel::minimumSizeHint();
    const int marco = width() - contentsRect().width() + 2 * margin();
    // Room for a letter and the ellipsis: the rest is cut.
    s.setWidth(std::min(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("M\u2026")) + marco));
    return s;
}

void TextoRecortado::paintEvent(QPaintEvent* evento) {
    // The frame and the style sheet's box as any label has them; the text drawn here, cut to fit.
    QFrame::paintEvent(evento);
    QPainter pintor(this);
    const int m = margin();
    const QRect caja = contentsRect().adjusted(m, m, -m, -m);
    const Qt::Alignment alineacion = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&pintor, caja, int(alineacion), palette(), isEnabled(), textoVisible(),
                          foregroundRole());
}
