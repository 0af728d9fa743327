#include "ui/Escala.h"

#include "ui/ArteSvg.h"
#include "ui/Aspecto.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const char* const kPropiedad = "escalador";

// Room a window manager takes around a dialog (borders and title bar).
constexpr QSize kMarco(16, 48);

// Widgets that another widget places (a list's scroll bars, a spin box's line edit, a combo
// box's parts): they follow their owner and are left alone.
bool Interno(const QWidget* w, const QWidget* raiz) {
    for (const QWidget* p = w; p && p != raiz; p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("qt_"))) return true;
        const QWidget* padre = p->parentWidget();
        if (padre && padre != raiz &&
            (qobject_cast<const QAbstractScrollArea*>(padre) || qobject_cast<const QAbstractSpinBox*>(padre) ||
             qobject_cast<const QComboBox*>(padre) || qobject_cast<const QLineEdit*>(padre)))
            return true;
    }
    return false;
}

bool EnCapa(const QLayout* capa, const QWidget* w) {
    for (int i = 0; i < capa->count(); ++i) {
        QLayoutItem* item = capa->itemAt(i);
        if (item->widget() == w) return true;
        if (item->layout() && EnCapa(item->layout(), w)) return true;
    }
    return false;
}

int Escalar(int v, qreal f) {
    return int(std::lround(v * f));
}

QSize EscalarLimite(QSize s, qreal f) {
    const auto uno = [f](int v) { return v >= QWIDGETSIZE_MAX ? v : Escalar(v, f); };
    return QSize(uno(s.width()), uno(s.height()));
}

} // namespace

Escalador::Escalador(QWidget* raiz, Pintor pintor) : QObject(raiz), raiz_(raiz), pintor_(std::move(pintor)) {
    if (!pintor_) pintor_ = [](const QString& recurso, QSize tamanho, qreal dpr) { return PixmapSvg(recurso, tamanho, dpr); };
    raiz_->setProperty(kPropiedad, QVariant::fromValue(static_cast<QObject*>(this)));
}

Escalador* Escalador::De(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(kPropiedad);
        if (v.isValid()) return qobject_cast<Escalador*>(v.value<QObject*>());
    }
    return nullptr;
}

qreal Escalador::FactorDe(const QWidget* w) {
    const Escalador* e = De(w);
    return e ? e->factor() : 1.0;
}

QRect Escalador::Base(const QWidget* w) const {
    const auto b = bases_.constFind(const_cast<QWidget*>(w));
    return b != bases_.cend() ? b->geometria : w->geometry();
}

void Escalador::Colocar(QWidget* w, const QRect& disenho) {
    Escalador* e = De(w->parentWidget());
    if (!e || e->factor_ == 1.0 || !e->bases_.contains(w)) {
        w->setGeometry(disenho);
        if (e && e->bases_.contains(w)) e->bases_[w].geometria = disenho;
        return;
    }
    e->bases_[w].geometria = disenho;
    w->setGeometry(EscalarRect(disenho, e->factor_));
}

void Escalador::FijarTamanho(QWidget* w, const QSize& disenho) {
    Escalador* e = De(w);
    if (!e || !e->bases_.contains(w)) {
        w->setFixedSize(disenho);
        return;
    }
    Disenho& b = e->bases_[w];
    b.minimo = b.maximo = disenho;
    b.geometria.setSize(disenho);
    w->setFixedSize(EscalarLimite(disenho, e->factor_));
}

void Escalador::FijarHoja(QWidget* w, const QString& disenho) {
    Escalador* e = De(w);
    const auto b = e ? e->bases_.find(w) : decltype(e->bases_)::iterator();
    if (!e || b == e->bases_.end()) {
        w->setStyleSheet(disenho);
        return;
    }
    e->PonerHoja(w, *b, disenho);
}

// The sheet as designed is remembered, and set at the factor; the style change that follows is
// this object's own, not a new design to take in.
void Escalador::PonerHoja(QWidget* w, Disenho& b, const QString& disenho) {
    b.hoja = disenho;
    b.hojaPuesta = EscalarHoja(disenho, factor_);
    const bool antes = aplicando_;
    aplicando_ = true;
    w->setStyleSheet(b.hojaPuesta);
    aplicando_ = antes;
}

QString Escalador::EscalarHoja(const QString& hoja, qreal factor) {
    if (factor == 1.0 || hoja.isEmpty()) return hoja;
    // A length is a number right before px or pt, not part of a name or a colour.
    static const QRegularExpression longitud(QStringLiteral("(?<![\\w#.])(\\d+(?:\\.\\d+)?)(px|pt)\\b"));
    QString r;
    r.reserve(hoja.size() + 16);
    qsizetype desde = 0;
    auto it = longitud.globalMatch(hoja);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        r += QStringView(hoja).mid(desde, m.capturedStart() - desde);
        const double v = m.capturedView(1).toDouble();
        if (m.capturedView(2) == QLatin1String("px")) {
            // A hairline stays a line.
            const long px = v > 0 ? std::max(1L, std::lround(v * factor)) : 0L;
            r += QString::number(px);
        } else {
            r += QString::number(std::round(v * factor * 10) / 10);
        }
        r += m.capturedView(2);
        desde = m.capturedEnd();
    }
    r += QStringView(hoja).mid(desde);
    return r;
}

QRect Escalador::EscalarRect(const QRect& r, qreal f) {
    const int x = Escalar(r.x(), f);
    const int y = Escalar(r.y(), f);
    return QRect(x, y, Escalar(r.x() + r.width(), f) - x, Escalar(r.y() + r.height(), f) - y);
}

qreal Escalador::FactorQueCabe(QSize disenho, QSize area) {
    if (disenho.isEmpty() || area.isEmpty()) return 1.0;
    return std::min(area.width() / qreal(disenho.width()), area.height() / qreal(disenho.height()));
}

qreal Escalador::FactorLetra() {
    // Worked out from the font's own size and the screen's logical resolution, as Qt sizes a
    // font in points, rather than through QFontInfo: that would load the desktop's default font
    // face, one the product never draws in, at the cost of a font match on every start.
    const QFont letra = QApplication::font();
    int px = letra.pixelSize();
    if (px <= 0 && letra.pointSizeF() > 0) {
        const QScreen* pantalla = QGuiApplication::primaryScreen();
        const qreal ppp = QCoreApplication::testAttribute(Qt::AA_Use96Dpi) ? 96.0
                          : pantalla                                     ? qRound(pantalla->logicalDotsPerInchY())
                                                                         : 100.0;
        px = qRound(letra.pointSizeF() * ppp / 72.0);
    }
    return px > 0 ? px / qreal(Aspecto::kLetraBase) : 1.0;
}

qreal Escalador::FactorVentana(QSize disenho, QRect disponible) {
    const QSize libre = disponible.size() - kMarco;
    const qreal deseado = std::max(FactorQueCabe(kDisplay, disponible.size()), FactorLetra());
    return std::min(deseado, FactorQueCabe(disenho, libre));
}

Escalador* Escalador::AjustarAPantalla(QWidget* ventana, Pintor pintor) {
    const QScreen* pantalla = ventana->parentWidget() ? ventana->parentWidget()->screen() : ventana->screen();
    if (!pantalla) return De(ventana);
    return AjustarAArea(ventana, pantalla->availableGeometry(), std::move(pintor));
}

Escalador* Escalador::AjustarAArea(QWidget* ventana, const QRect& disponible, Pintor pintor) {
    Escalador* e = De(ventana);
    if (!e || e->raiz_ != ventana) e = new Escalador(ventana, std::move(pintor));
    if (e->factor_ == 1.0) {
        // The design size: what the window asks for at factor 1.
        if (ventana->layout()) ventana->layout()->activate();
        e->disenhoVentana_ = ventana->size().expandedTo(ventana->minimumSizeHint());
    }
    const qreal factor = FactorVentana(e->disenhoVentana_, disponible);
    if (factor != e->factor_) e->Aplicar(factor);
    if (ventana->layout()) ventana->layout()->activate();
    const QSize tamanho = ventana->size();
    const QRect sobre = ventana->parentWidget() && ventana->parentWidget()->isVisible()
                            ? ventana->parentWidget()->window()->geometry()
                            : disponible;
    // The frame around the window counts: it is what must stay on the screen's free area.
    const QSize conMarco = tamanho + kMarco;
    QRect lugar(QPoint(0, 0), conMarco);
    lugar.moveCenter(sobre.center());
    lugar.moveLeft(std::clamp(lugar.left(), disponible.left(),
                              std::max(disponible.left(), disponible.right() + 1 - conMarco.width())));
    lugar.moveTop(std::clamp(lugar.top(), disponible.top(),
                             std::max(disponible.top(), disponible.bottom() + 1 - conMarco.height())));
    ventana->move(lugar.topLeft());
    return e;
}

Escalador::Disenho& Escalador::Registrar(QWidget* w) {
    Disenho b;
    b.geometria = w->geometry();
    b.minimo = w->minimumSize();
    b.maximo = w->maximumSize();
    b.hoja = b.hojaPuesta = w->styleSheet();
    // Only a font the window's code set itself: changing an inherited one would make every
    // control under a style sheet work its rules out again, for nothing when the sheets size
    // the text.
    if (w->testAttribute(Qt::WA_SetFont)) {
        const QFont f = w->font();
        b.letraPx = f.pixelSize() > 0;
        b.letra = b.letraPx ? f.pixelSize() : f.pointSizeF();
    }
    if (const auto* boton = qobject_cast<QAbstractButton*>(w)) b.icono = boton->iconSize();
    // A list's pictures (folders, drives) grow with its letters; one that sets no size of its
    // own shows them at the style's small-icon size.
    if (const auto* vista = qobject_cast<QAbstractItemView*>(w)) {
        b.icono = vista->iconSize();
        if (!b.icono.isValid()) {
            const int lado = vista->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, vista);
            b.icono = QSize(lado, lado);
        }
    }
    const QWidget* padre = w->parentWidget();
    b.gestionado = w != raiz_ && padre && padre->layout() && EnCapa(padre->layout(), w);
    w->installEventFilter(this);
    connect(w, &QObject::destroyed, this, [this, w] { bases_.remove(w); });
    return bases_.insert(w, b).value();
}

void Escalador::AplicarA(QWidget* w, Disenho& b) {
    const qreal f = factor_;
    // A style sheet that the widget's own code changed since the last layout is its new design.
    if (w->styleSheet() != b.hojaPuesta) b.hoja = w->styleSheet();
    const QSize minimo = EscalarLimite(b.minimo, f);
    const QSize maximo = EscalarLimite(b.maximo, f);
    if (w->minimumSize() != minimo || w->maximumSize() != maximo) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(maximo);
        w->setMinimumSize(minimo);
    }
    if (w == raiz_) {
        if (minimo != maximo) w->resize(EscalarLimite(b.geometria.size(), f));
    } else if (!b.gestionado) {
        w->setGeometry(EscalarRect(b.geometria, f));
    }
    if (b.letra > 0) {
        QFont letra = w->font();
        if (b.letraPx)
            letra.setPixelSize(std::max(1, Escalar(int(b.letra), f)));
        else
            letra.setPointSizeF(b.letra * f);
        if (letra != w->font()) w->setFont(letra);
    }
    const QString hoja = EscalarHoja(b.hoja, f);
    if (hoja != w->styleSheet()) w->setStyleSheet(hoja);
    b.hojaPuesta = hoja;
    if (b.icono.isValid())
        if (auto* boton = qobject_cast<QAbstractButton*>(w))
            boton->setIconSize(EscalarLimite(b.icono, f));
        else if (auto* vista = qobject_cast<QAbstractItemView*>(w); vista && vista->iconSize() != EscalarLimite(b.icono, f))
            vista->setIconSize(EscalarLimite(b.icono, f));
}

void Escalador::AplicarCapa(QLayout* capa) {
    auto it = capas_.find(capa);
    if (it == capas_.end()) {
        it = capas_.insert(capa, BaseCapa{capa->contentsMargins(), capa->spacing()});
        connect(capa, &QObject::destroyed, this, [this, capa] { capas_.remove(capa); });
    }
    const QMargins& m = it->margenes;
    capa->setContentsMargins(Escalar(m.left(), factor_), Escalar(m.top(), factor_), Escalar(m.right(), factor_),
                             Escalar(m.bottom(), factor_));
    if (it->espacio >= 0) capa->setSpacing(Escalar(it->espacio, factor_));
}

void Escalador::Aplicar(qreal factor) {
    factor_ = factor;
    aplicando_ = true;
    // One repaint for the whole change, after it: no frame shows half the window moved.
    // (Left alone when the window's code has already stopped them around a larger change.)
    const bool pintaba = raiz_->updatesEnabled();
    if (pintaba) raiz_->setUpdatesEnabled(false);
    const QWidget* ventana = raiz_->window();
    QList<QWidget*> widgets{raiz_};
    widgets += raiz_->findChildren<QWidget*>();
    widgets.removeIf([this, ventana](QWidget* w) { return w != raiz_ && (w->window() != ventana || Interno(w, raiz_)); });
    // Everything is recorded before anything changes: a parent's scaled style sheet would
    // otherwise hand its children sizes that are already scaled (a min-width, a font).
    for (QWidget* w : widgets)
        if (!bases_.contains(w)) Registrar(w);
    for (QWidget* w : widgets)
        AplicarA(w, bases_[w]);
    QList<QLayout*> capas = raiz_->findChildren<QLayout*>();
    for (QLayout* capa : capas)
        if (capa->parentWidget() && capa->parentWidget()->window() == ventana && !Interno(capa->parentWidget(), raiz_))
            AplicarCapa(capa);
    Disponer(capas);
    if (pintaba) raiz_->setUpdatesEnabled(true);
    aplicando_ = false;
}

void Escalador::RecogerNuevos() {
    recogidaPendiente_ = false;
    const QWidget* ventana = raiz_->window();
    aplicando_ = true;
    for (QWidget* w : raiz_->findChildren<QWidget*>()) {
        if (bases_.contains(w) || w->window() != ventana || Interno(w, raiz_)) continue;
        AplicarA(w, Registrar(w));
    }
    const QList<QLayout*> capas = raiz_->findChildren<QLayout*>();
    for (QLayout* capa : capas)
        if (!capas_.contains(capa) && capa->parentWidget() && capa->parentWidget()->window() == ventana &&
            !Interno(capa->parentWidget(), raiz_))
            AplicarCapa(capa);
    Disponer(capas);
    aplicando_ = false;
}

// Panels inside a picture that Qt lays out (the options panel) are laid out at once, at the new
// letters and margins, rather than at the next turn of the event loop: what is placed or
// measured next sees them where they are shown.
void Escalador::Disponer(const QList<QLayout*>& capas) {
    // A window laid out by Qt as a whole runs its layouts itself when shown (AjustarAArea).
    if (raiz_->layout()) return;
    for (QLayout* capa : capas)
        if (capa->parentWidget() && capa->parentWidget() != raiz_ && capa->parentWidget()->layout() == capa &&
            !Interno(capa->parentWidget(), raiz_)) {
            // Measured in the letters the style sheets give them.
            for (QWidget* w : capa->parentWidget()->findChildren<QWidget*>())
                w->ensurePolished();
            capa->activate();
        }
}

bool Escalador::eventFilter(QObject* obj, QEvent* e) {
    switch (e->type()) {
    case QEvent::Paint:
        if (auto* l = qobject_cast<QLabel*>(obj); l && pintor_) {
            const QString nombre = l->property("arteSvg").toString();
            if (!nombre.isEmpty()) {
                const qreal dpr = l->devicePixelRatioF();
                const QPixmap actual = l->pixmap();
                // A picture drawn for a finer screen is kept; one drawn at another size is not.
                if (actual.deviceIndependentSize().toSize() != l->size() || actual.devicePixelRatio() < dpr ||
                    l->property("arteHecha").toString() != nombre) {
                    l->setProperty("arteHecha", nombre);
                    l->setPixmap(pintor_(nombre, l->size(), dpr));
                }
            }
        }
        break;
    case QEvent::StyleChange:
        if (!aplicando_ && factor_ != 1.0) {
            auto* w = static_cast<QWidget*>(obj);
            auto b = bases_.find(w);
            if (b != bases_.end() && w->styleSheet() != b->hojaPuesta) PonerHoja(w, *b, w->styleSheet());
        }
        break;
    case QEvent::ChildAdded:
        if (!aplicando_ && !recogidaPendiente_ && factor_ != 1.0) {
            recogidaPendiente_ = true;
            QTimer::singleShot(0, this, &Escalador::RecogerNuevos);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(obj, e);
}
