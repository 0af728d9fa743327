#pragma once

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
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
class Escalador : public QObject {
    Q_OBJECT
  public:
    // Draws the picture `nombre` at `tamanho` logical pixels for a screen of pixel ratio `dpr`.
    using Pintor = std::function<QPixmap(const QString& nombre, QSize tamanho, qreal dpr)>;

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
    // The factor for a window drawn at `disenho` on a screen whose free area is `disponible`:
    // the main display's factor on that screen, lowered where the window (with its frame)
    // would not fit.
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

    QWidget* raiz_;
    Pintor pintor_;
    qreal factor_ = 1.0;
    QSize disenhoVentana_;
    bool aplicando_ = false;
    bool recogidaPendiente_ = false;
    QHash<QWidget*, Disenho> bases_;
    QHash<QLayout*, BaseCapa> capas_;
};
