#pragma once

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QLayout;
class QWidget;

// Scales a window drawn in design pixels as one picture. Every widget under the root keeps the
// geometry, size limits, font, style sheet and icon size it was given in design pixels; each
// call to Aplicar multiplies them by one factor. Widgets added later (by any panel) are picked
// up on their first layout, so the positions stay plain data in the code that places them.
//
// Labels that show a picture of the artwork name it in the `arteSvg` property: the picture is
// drawn again at the size shown, the first time the label is painted at a new size, so it is
// never an enlarged bitmap and hidden pictures cost nothing.
//
// The rules for code that builds or changes a window under an escalador:
// - What it owns. For every widget under the root (the window's own, not those Qt places inside
//   a list, a spin box, a combo box or a line edit) it records, on the widget's first layout,
//   its geometry, minimum and maximum size, a font the window's code set itself, its style
//   sheet and its icon size, and for every layout its margins and spacing; all in design
//   pixels. From then on it sets those itself at every factor.
// - Plain Qt setters are fine before the first layout (in a constructor, before Aplicar or
//   AjustarAPantalla; or on a widget made later, until RecogerNuevos or the next event loop
//   picks it up): what they set is the design. They are fine at any time for what it does not
//   record: text, visibility, pictures, colours in code, properties, focus.
// - After that, a recorded widget is moved with Colocar, sized with FijarTamanho and restyled
//   with FijarHoja, all in design pixels. A plain setGeometry, setFixedSize or setFont on it is in
//   screen pixels: undone or left unscaled at the next factor. A plain setStyleSheet is
//   taken as the new design, but at a factor other than 1 costs a second restyle: prefer
//   FijarHoja.
// - A window whose contents Qt lays out (a dialog with layouts) sets nothing in screen pixels:
//   the layouts place the widgets, and the escalador scales their letters, limits and margins.
// - Every window's factor is measured against the main display's design, kDisplay, so that a
//   dialog keeps its size beside the display behind it, and against the desktop's letter size
//   (FactorLetra), so that a larger default font gives larger dialogs.
class Escalador : public QObject {
    Q_OBJECT
  public:
    // Draws the picture `nombre` at `tamanho` logical pixels for a screen of pixel ratio `dpr`.
    using Pintor = std::function<QPixmap(const QString& nombre, QSize tamanho, qreal dpr)>;

    // The main display's design size, in design pixels: the viewBox of its artwork
    // (assets/art/main/fondo.svg) and the picture every window's factor is measured against.
    static constexpr QSize kDisplay{1040, 680};

    explicit Escalador(QWidget* raiz, Pintor pintor = {});

    // Lays the root and everything under it out at `factor` (1 = the design).
    void Aplicar(qreal factor);
    qreal factor() const { return factor_; }
    // Lays out, at the current factor, the widgets and layouts added under the root since the
    // last layout: a panel built when first needed takes the factor before it is shown.
    void RecogerNuevos();
    QWidget* raiz() const { return raiz_; }

    // Design geometry of a widget under the root (its current geometry when not yet recorded).
    QRect Base(const QWidget* w) const;

    // The escalador that lays `w` out (the nearest one up its parents), or null.
    static Escalador* De(const QWidget* w);
    // The factor `w` is shown at: 1 when nothing scales it.
    static qreal FactorDe(const QWidget* w);
    // Moves `w` to `disenho` (design pixels), now and at every later factor.
    static void Colocar(QWidget* w, const QRect& disenho);
    // Gives `w` a fixed size in design pixels, now and at every later factor.
    static void FijarTamanho(QWidget* w, const QSize& disenho);
    // Gives `w` a style sheet written in design pixels, set at once at the current factor: a
    // sheet set on a parent restyles all its children, so the root's sheet, set this way before
    // they exist, is never set a second time. A widget not yet laid out gets the design sheet,
    // scaled when it is.
    static void FijarHoja(QWidget* w, const QString& disenho);

    // The style sheet with every length in px or pt multiplied by `factor`.
    static QString EscalarHoja(const QString& hoja, qreal factor);
    // A design rectangle at `factor`: the edges are rounded, not the sizes, so widgets that
    // touch in the design still touch and never come to overlap.
    static QRect EscalarRect(const QRect& r, qreal factor);
    // The largest factor at which `disenho` fits inside `area` keeping its proportions.
    static qreal FactorQueCabe(QSize disenho, QSize area);
    // The factor the desktop's letter size asks for: the application's default font (which
    // follows the desktop's font setting and its font DPI) over the body text of the design,
    // Aspecto::kLetraBase. Below 1 when the desktop's letters are smaller than the design's.
    static qreal FactorLetra();
    // The factor for a window drawn at `disenho` on a screen whose free area is `disponible`:
    // the larger of the main display's factor on that screen and FactorLetra, lowered where
    // the window (with its frame) would not fit. The main display itself is drawn at the
    // largest factor at which it fits its window (FactorQueCabe): it fills a maximised window
    // already, so a larger factor would push it off the screen.
    static qreal FactorVentana(QSize disenho, QRect disponible);
    // Scales a window for the screen it is about to show on and centres it there (over its
    // parent when it has one). Called from the window's showEvent, before it is mapped.
    static Escalador* AjustarAPantalla(QWidget* ventana, Pintor pintor = {});
    // The same for a screen whose free area is `disponible`.
    static Escalador* AjustarAArea(QWidget* ventana, const QRect& disponible, Pintor pintor = {});

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    struct Disenho {
        QRect geometria;
        QSize minimo, maximo;
        QString hoja, hojaPuesta;
        qreal letra = -1; // pixel size when letraPx, else point size; -1 when the font is inherited
        bool letraPx = false;
        QSize icono;
        bool gestionado = false; // placed by a layout, not by its geometry
    };
    struct BaseCapa {
        QMargins margenes;
        int espacio = -1;
    };

    Disenho& Registrar(QWidget* w);
    void AplicarA(QWidget* w, Disenho& b);
    void PonerHoja(QWidget* w, Disenho& b, const QString& disenho);
    void AplicarCapa(QLayout* capa);
    void Disponer(const QList<QLayout*>& capas);

    QWidget* raiz_;
    Pintor pintor_;
    qreal factor_ = 1.0;
    QSize disenhoVentana_;
    bool aplicando_ = false;
    bool recogidaPendiente_ = false;
    QHash<QWidget*, Disenho> bases_;
    QHash<QLayout*, BaseCapa> capas_;
};
