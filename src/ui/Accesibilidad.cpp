#include "ui/Accesibilidad.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {
const char* const kPulsable = "quendalPulsable";
const char* const kTema = "quendalTemaFoco";
const char* const kSinMarco = "quendalSinMarcoFoco";

// The keyboard path of the command controls: Enter, Return and Space are a click.
class TeclasPulsables : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        const bool activa = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
        if (!activa || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        PulsarComoClic(static_cast<QWidget*>(objeto));
        return true;
    }
};

TeclasPulsables* Teclas() {
    static auto* filtro = new TeclasPulsables(qApp);
    return filtro;
}

// How a screen reader sees a command control: a push button that can be pressed, named by its
// accessible name or else by the text it shows, described by its tooltip.
class AccesiblePulsable : public QAccessibleWidget {
  public:
    explicit AccesiblePulsable(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    // A command that is switched off for the keyboard (an empty agenda row) is no button: it
    // reads as the empty text it shows.
    QAccessible::Role role() const override {
        return widget()->focusPolicy() & Qt::TabFocus ? QAccessible::Button : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            if (const auto* l = qobject_cast<const QLabel*>(widget())) s = l->text();
        if (t == QAccessible::Description && s.isEmpty()) s = widget()->toolTip();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& accion) override {
        if (accion == pressAction())
            PulsarComoClic(widget());
        else
            QAccessibleWidget::doAction(accion);
    }
};

QAccessibleInterface* Fabrica(const QString&, QObject* objeto) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (w && w->property(kPulsable).toBool()) return new AccesiblePulsable(w);
    return nullptr;
}

// The focus frame. It is painted by the focused control itself, right after its own painting,
// so it moves, scales and hides with the control and adds no widget to the accessible tree.
class MarcoFoco : public QObject {
  public:
    explicit MarcoFoco(QObject* padre) : QObject(padre) {
        connect(qApp, &QApplication::focusChanged, this, &MarcoFoco::Cambio);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Paint || pintando_ || superficie_ != objeto) return false;
        auto* w = static_cast<QWidget*>(objeto);
        // The control paints itself first through the whole normal delivery: a scroll area's
        // viewport is painted by the area's own filter on it, which a direct call to the
        // viewport's event() would skip, leaving the list blank under the frame.
        pintando_ = true;
        QCoreApplication::sendEvent(w, evento);
        pintando_ = false;
        QPainter p(w);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor color = TemaFocoDe(foco_ ? foco_.data() : w) == TemaFoco::Noche
                                 ? QColor(0xF2, 0xC1, 0x4E)
                                 : QColor(0x0B, 0x17, 0x33);
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(w->rect()).adjusted(1, 1, -1, -1), 5, 5);
        return true;
    }

  private:
    // A scroll area's own surface is covered by its viewport: the frame goes on the viewport.
    static QWidget* Superficie(QWidget* w) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
        return w;
    }
    void Cambio(QWidget*, QWidget* ahora) {
        if (superficie_) {
            superficie_->removeEventFilter(this);
            superficie_->update();
        }
        foco_ = ahora;
        superficie_ = ahora && !ahora->property(kSinMarco).toBool() ? Superficie(ahora) : nullptr;
        if (superficie_) {
            superficie_->installEventFilter(this);
            superficie_->update();
        }
    }

    QPointer<QWidget> foco_;
    QPointer<QWidget> superficie_;
    bool pintando_ = false;
};
} // namespace

void HacerPulsable(QWidget* control, const QString& nombre, const QString& descripcion) {
    InstalarAccesibilidad();
    control->setProperty(kPulsable, true);
    // Tab reaches it; a click leaves the focus where it was, as it always did.
    control->setFocusPolicy(Qt::TabFocus);
    control->setAccessibleName(nombre);
    if (!descripcion.isEmpty()) control->setAccessibleDescription(descripcion);
    control->removeEventFilter(Teclas());
    control->installEventFilter(Teclas());
}

void OmitirMarcoFoco(QWidget* superficie) {
    superficie->setProperty(kSinMarco, true);
}

bool EsPulsable(const QWidget* control) {
    return control && control->property(kPulsable).toBool();
}

void PulsarComoClic(QWidget* control) {
    const QPointF centro = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(centro);
    QPointer<QWidget> vivo(control);
    QMouseEvent pulsa(QEvent::MouseButtonPress, centro, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &pulsa);
    // The press may already have closed or replaced the control (a modal window in between).
    if (!vivo) return;
    QMouseEvent suelta(QEvent::MouseButtonRelease, centro, global, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(control, &suelta);
}

void FijarTemaFoco(QWidget* ventana, TemaFoco tema) {
    ventana->setProperty(kTema, tema == TemaFoco::Noche ? 1 : 2);
}

TemaFoco TemaFocoDe(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const int t = w->property(kTema).toInt();
        if (t == 1) return TemaFoco::Noche;
        if (t == 2) return TemaFoco::Papel;
        // A dialog's parent is the window that opened it, not its background.
        if (w->isWindow()) break;
    }
    return TemaFoco::Papel;
}

void InstalarAccesibilidad() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    QAccessible::installFactory(Fabrica);
    new MarcoFoco(qApp);
}
