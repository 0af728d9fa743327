#include "ui/Accesibilidad.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {
const char* const kPulsable = "quendalPulsable";
const char* const kTema = "quendalTemaFoco";
const char* const kSinMarco = "quendalSinMarcoFoco";
const char* const kTapa = "quendalTapa";
const char* const kMarcoAlrededor = "quendalMarcoAlrededor";
const char* const kDescripcionPropia = "quendalDescripcionPropia";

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

// Whether `w` lies under a shown panel of its window that covers it (TaparAlTeclado).
bool Tapado(QWidget* w) {
    QWidget* ventana = w->window();
    const QRect sitio(w->mapTo(ventana, QPoint(0, 0)), w->size());
    for (QWidget* tapa : ventana->findChildren<QWidget*>()) {
        if (!tapa->property(kTapa).toBool() || !tapa->isVisible() || tapa == w || tapa->isAncestorOf(w))
            continue;
        // Only what lies beneath: a control raised over the panel stays in reach.
        if (w->isAncestorOf(tapa)) continue;
        const QRect area(tapa->mapTo(ventana, QPoint(0, 0)), tapa->size());
        if (area.contains(sitio.center())) return true;
    }
    return false;
}

bool HayTapa(QWidget* ventana) {
    for (QWidget* tapa : ventana->findChildren<QWidget*>())
        if (tapa->property(kTapa).toBool() && tapa->isVisible()) return true;
    return false;
}

// The next control Tab reaches in the focus chain, passing over what a shown panel covers;
// nullptr when none is left.
QWidget* SiguienteSinTapar(QWidget* desde, bool adelante) {
    QWidget* ventana = desde->window();
    QWidget* w = desde;
    for (;;) {
        w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == desde) return nullptr;
        if (w->window() != ventana || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (!Tapado(w)) return w;
    }
}

// Window-wide keys: Enter presses the focused push button or tool button as Space does (a
// dialog's own Enter handling reaches only its default button), and Tab passes over covered
// controls.
class TeclasVentana : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || objeto != QApplication::focusWidget()) return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        auto* foco = static_cast<QWidget*>(objeto);
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
        const int k = tecla->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier) {
            auto* boton = qobject_cast<QAbstractButton*>(foco);
            const bool pulsable = qobject_cast<QPushButton*>(foco) || qobject_cast<QToolButton*>(foco);
            if (!boton || !pulsable || !boton->isEnabled()) return false;
            if (tecla->isAutoRepeat()) return true;
            boton->click();
            return true;
        }
        const bool tab = (k == Qt::Key_Tab && mods == Qt::NoModifier) || k == Qt::Key_Backtab ||
                         (k == Qt::Key_Tab && mods == Qt::ShiftModifier);
        if (!tab || !HayTapa(foco->window())) return false;
        // A text box that types a tab keeps it.
        if (auto* texto = qobject_cast<QPlainTextEdit*>(foco); texto && !texto->tabChangesFocus()) return false;
        if (auto* texto = qobject_cast<QTextEdit*>(foco); texto && !texto->tabChangesFocus()) return false;
        const bool adelante = k == Qt::Key_Tab && mods == Qt::NoModifier;
        if (QWidget* siguiente = SiguienteSinTapar(foco, adelante))
            siguiente->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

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

// Qt's own view of a text box, with one correction: a read-only box is not editable, and offers
// no way to change its text while it is shut.
class AccesibleCerrojo : public QAccessibleInterface {
  public:
    explicit AccesibleCerrojo(QAccessibleInterface* base) : base_(base), idBase_(QAccessible::uniqueId(base)) {}
    ~AccesibleCerrojo() override { QAccessible::deleteAccessibleInterface(idBase_); }

    bool isValid() const override { return base_->isValid(); }
    QObject* object() const override { return base_->object(); }
    QWindow* window() const override { return base_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation r) const override {
        return base_->relations(r);
    }
    QAccessibleInterface* focusChild() const override { return base_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return base_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return base_->parent(); }
    QAccessibleInterface* child(int i) const override { return base_->child(i); }
    int childCount() const override { return base_->childCount(); }
    int indexOfChild(const QAccessibleInterface* c) const override { return base_->indexOfChild(c); }
    QString text(QAccessible::Text t) const override { return base_->text(t); }
    void setText(QAccessible::Text t, const QString& s) override {
        if (!Cerrada()) base_->setText(t, s);
    }
    QRect rect() const override { return base_->rect(); }
    QAccessible::Role role() const override { return base_->role(); }
    QAccessible::State state() const override {
        QAccessible::State s = base_->state();
        if (Cerrada()) s.editable = false;
        return s;
    }
    QColor foregroundColor() const override { return base_->foregroundColor(); }
    QColor backgroundColor() const override { return base_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::EditableTextInterface && Cerrada()) return nullptr;
        return base_->interface_cast(t);
    }

  private:
    bool Cerrada() const {
        const auto* caja = qobject_cast<const QLineEdit*>(base_->object());
        return caja && caja->isReadOnly();
    }
    QAccessibleInterface* base_;
    QAccessible::Id idBase_;
};

QAccessibleInterface* Fabrica(const QString&, QObject* objeto) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (w && w->property(kPulsable).toBool()) return new AccesiblePulsable(w);
    if (qobject_cast<CajaConCerrojo*>(objeto)) {
        // Qt's own text-box view, asked for once while this factory stands aside, is what the
        // correction wraps.
        static bool dentro = false;
        if (dentro) return nullptr;
        dentro = true;
        QAccessibleInterface* base = QAccessible::queryAccessibleInterface(objeto);
        dentro = false;
        return base ? new AccesibleCerrojo(base) : nullptr;
    }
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
        // Two rings, the window's colour outside and the other one inside: whatever colour the
        // control or its background has, one of gold and navy stands out from it by 3:1 or
        // more, so the frame never melts into a navy button, a chosen day or a gold border.
        const QColor oro(0xF2, 0xC1, 0x4E);
        const QColor navy(0x0B, 0x17, 0x33);
        const bool noche = TemaFocoDe(foco_ ? foco_.data() : w) == TemaFoco::Noche;
        QRectF sitio = QRectF(w->rect());
        if (auto* dentro = qobject_cast<QWidget*>(w->property(kMarcoAlrededor).value<QObject*>()))
            sitio = QRectF(QRect(dentro->mapTo(w, QPoint(0, 0)), dentro->size())).adjusted(-6, -6, 6, 6);
        // The outer ring is three pixels wide: where a control has a one-pixel border of the same
        // colour (Ralvik's gold-edged buttons), two of them still change.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(noche ? oro : navy, 3));
        p.drawRoundedRect(sitio.adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
        p.setPen(QPen(noche ? navy : oro, 2));
        p.drawRoundedRect(sitio.adjusted(4, 4, -4, -4), 3, 3);
        return true;
    }

  private:
    // A scroll area's own surface is covered by its viewport: the frame goes on the viewport.
    static QWidget* Superficie(QWidget* w) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
        return w;
    }
    void Cambio(QWidget* antes, QWidget* ahora) {
        // An announcement rode on the control's description while it held the focus.
        if (antes && antes->property(kDescripcionPropia).isValid()) {
            antes->setAccessibleDescription(antes->property(kDescripcionPropia).toString());
            antes->setProperty(kDescripcionPropia, QVariant());
        }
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

void CajaConCerrojo::focusInEvent(QFocusEvent* evento) {
    setReadOnly(false);
    QLineEdit::focusInEvent(evento);
}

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

void TaparAlTeclado(QWidget* panel) {
    InstalarAccesibilidad();
    panel->setProperty(kTapa, true);
}

void Anunciar(QWidget* cerca, const QString& texto) {
    InstalarAccesibilidad();
    QWidget* foco = QApplication::focusWidget();
    if (!foco || foco->window() != cerca->window()) foco = cerca;
    if (!foco->property(kDescripcionPropia).isValid())
        foco->setProperty(kDescripcionPropia, foco->accessibleDescription());
    if (foco->accessibleDescription() != texto) {
        foco->setAccessibleDescription(texto);
    } else {
        // The same text twice is still news (a second search with the same outcome).
        QAccessibleEvent cambio(foco, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&cambio);
    }
}

void OmitirMarcoFoco(QWidget* superficie) {
    superficie->setProperty(kSinMarco, true);
}

void MarcoFocoAlrededor(QWidget* superficie, QWidget* parte) {
    superficie->setProperty(kMarcoAlrededor, QVariant::fromValue<QObject*>(parte));
}

void NombrarPorEtiqueta(QWidget* control) {
    auto* etiqueta = new QLabel(control->accessibleName(), control->parentWidget());
    etiqueta->setObjectName(control->objectName() + QStringLiteral("_Etiqueta"));
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setBuddy(control);
    // Hidden on purpose: it stays hidden when its window is shown, and the accessible relation
    // from the box to it holds all the same.
    etiqueta->hide();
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
    qApp->installEventFilter(new TeclasVentana(qApp));
}
