#pragma once

#include <QLabel>
#include <QMouseEvent>

// A label that answers a click and tells when the pointer comes over it: the product's
// clickable pictures and link-like captions.
class EtiquetaClic : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // Qt 6 gives every label that can take the focus a rich-text document of its own, built
    // when the label is polished, given a text or focused, only to show that text (a page of
    // the agenda built a dozen, a good part of the start-up). These labels show plain text and
    // take the focus only to be pressed: they need none, and their text is drawn as any other
    // label's, on the same line as the cells beside it. At those moments the label takes no
    // focus (and a focus-in is the widget's own).
    void setText(const QString& texto) {
        SinFoco([&] { QLabel::setText(texto); });
    }

  signals:
    void clic();
    void pulsada(Qt::MouseButton boton);
    void encima();
    // The pointer has left: whatever `encima` lit goes out, however fast the pointer went.
    void fuera();

  protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::Polish) return QLabel::event(e);
        bool hecho = false;
        SinFoco([&] { hecho = QLabel::event(e); });
        return hecho;
    }
    void focusInEvent(QFocusEvent* e) override {
        if (textFormat() == Qt::PlainText) QFrame::focusInEvent(e);
        else QLabel::focusInEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        emit pulsada(e->button());
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic();
        e->accept();
    }
    // Taken here so that a move over a picture is not also a move over the background.
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void enterEvent(QEnterEvent* e) override {
        emit encima();
        QLabel::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        emit fuera();
        QLabel::leaveEvent(e);
    }

  private:
    template <typename Hacer>
    void SinFoco(Hacer&& hacer) {
        const Qt::FocusPolicy foco = focusPolicy();
        if (foco == Qt::NoFocus || textFormat() != Qt::PlainText) {
            hacer();
            return;
        }
        setFocusPolicy(Qt::NoFocus);
        hacer();
        setFocusPolicy(foco);
    }
};
