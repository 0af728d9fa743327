/*
 * Builds the main menu column. Each of the eleven entries gets a hidden halo label and a clickable
 * picture, stacked from the top at a fixed step. A red stroke sits over the sound picture, and the
 * author's e-mail label sits at the foot. Picture signals are re-emitted as clic and pulsada with
 * the entry. Hover and focus move one shared halo through Resaltar and QuitarResalte, and the
 * event filter turns Up and Down on a picture into wrapping focus moves. The free functions map an
 * index to the entry's picture, tooltip and spoken name; two of them index eleven-name tables, so
 * i must lie in 0..10.
 */
#include "main/MenuPrincipal.h"

#include "main/Arte.h"
#include "core/Autor.h"
#include "main/Controles.h"
#include "ui/Accesibilidad.h"

#include <QKeyEvent>
#include <algorithm>

#include <QPainter>

namespace {
// Side of each entry picture in pixels. The halo is 12 larger, so centring it leaves 6 pixels of
// rim on every side.
constexpr int kLado = 44;
// Distance from one entry's top to the next: 54 - 44 leaves 10 pixels between pictures.
constexpr int kPaso = 54;
constexpr int kHalo = 56;
// Wide enough for the maker's address at the base type size.
constexpr int kAncho = 86;

// The dark red stroke across the sound entry.
class LineaSonido : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    // Draws one round-capped 4-pixel diagonal from bottom-left to top-right, inset 4 pixels so the
    // caps stay inside the widget. The constructor copies the widget's size from the sound
    // picture.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(139, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, height() - 4), QPointF(width() - 4, 4));
    }
};
} // namespace

QString IconoEntrada(int i) {
    static const char* nombres[] = {"ayuda",        "listas",   "web",    "sonido",
                                    "correo_autor", "anhadir",  "borrar", "opciones",
                                    "informacion",  "calcular", "copia"};
    // There is no bounds check, so i outside 0..10 reads past the table. The constructor passes
    // the same i here and to EntradaMenu(i), so the table order is the entry order.
    return QString::fromLatin1(nombres[i]);
}

QString AyudaEntrada(int i) {
    // Any value with no case gets an empty tooltip, including an index past the last entry.
    switch (EntradaMenu(i)) {
    case EntradaMenu::Ayuda:
        return QStringLiteral("Mostrar AYUDA -F1-");
    case EntradaMenu::Listas:
        return QString::fromUtf8("Mostrar cumpleaños y santos...");
    case EntradaMenu::Web:
        return QString::fromUtf8("«Clic» para abrir la web...");
    case EntradaMenu::Sonido:
        return QStringLiteral("Activar / Desactivar sonidos");
    case EntradaMenu::CorreoAutor:
        return QStringLiteral("Enviar email al autor...");
    case EntradaMenu::Informacion:
        return QString::fromUtf8("Mostrar información del programa...");
    case EntradaMenu::Calcular:
        return QStringLiteral("Calcular fechas...");
    case EntradaMenu::Copias:
        return QStringLiteral("Copia de seguridad de los datos...");
    // These three pictures had no tooltip; every entry now says what it does.
    case EntradaMenu::Anhadir:
        return QString::fromUtf8("Añadir contactos a la agenda...");
    case EntradaMenu::Eliminar:
        return QStringLiteral("Eliminar contactos de la agenda...");
    case EntradaMenu::Opciones:
        return QStringLiteral("Opciones del programa...");
    default:
        return QString();
    }
}

QString NombreEntrada(int i) {
    static const char* nombres[] = {"Ayuda",
                                    "Cumpleaños y santos",
                                    "Página web",
                                    "Sonidos",
                                    "Correo al autor",
                                    "Añadir contactos",
                                    "Eliminar contactos",
                                    "Opciones",
                                    "Información del programa",
                                    "Calcular fechas",
                                    "Copia de seguridad"};
    // Decoded as UTF-8 because the names carry accented letters. As in IconoEntrada, i must lie in
    // 0..10.
    return QString::fromUtf8(nombres[i]);
}

MenuPrincipal::MenuPrincipal(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MenuPrincipal"));
    setAccessibleName(QString::fromUtf8("Menú"));
    // Height is the 16-pixel top margin plus 11 entries × 54 plus 48 for the e-mail label, 658
    // pixels in all.
    setFixedSize(kAncho, 16 + kEntradas * kPaso + 48);
    setMouseTracking(true);
    for (int i = 0; i < kEntradas; ++i) {
        const int y = 16 + i * kPaso;
        auto* sel = new QLabel(this);
        sel->setObjectName(QStringLiteral("ImgSel_%1").arg(i));
        // The 56-pixel halo is centred on the 44-pixel picture: x = (86 - 56) / 2 = 15, and its
        // top is 6 pixels above the picture's.
        sel->setGeometry((kAncho - kHalo) / 2, y + (kLado - kHalo) / 2, kHalo, kHalo);
        sel->setProperty("arteSvg", QStringLiteral("halo"));
        // Drawn behind the entry: a click on its rim still reaches the entry's neighbourhood.
        sel->setAttribute(Qt::WA_TransparentForMouseEvents);
        sel->hide();
        imgSel_[std::size_t(i)] = sel;
        auto* img = new EtiquetaClic(this);
        img->setObjectName(QStringLiteral("ImgMenu_%1").arg(i));
        img->setGeometry((kAncho - kLado) / 2, y, kLado, kLado);
        img->setProperty("arteSvg", QString(QStringLiteral("menu_") + IconoEntrada(i)));
        img->setToolTip(AyudaEntrada(i));
        img->setCursor(Qt::PointingHandCursor);
        img->setMouseTracking(true);
        imgMenu_[std::size_t(i)] = img;
        // i is captured by value, so each picture's signals report its own entry.
        connect(img, &EtiquetaClic::clic, this, [this, i] { emit clic(EntradaMenu(i)); });
        connect(img, &EtiquetaClic::pulsada, this, [this, i] { emit pulsada(EntradaMenu(i)); });
        connect(img, &EtiquetaClic::encima, this, [this, i] { Resaltar(i); });
        HacerPulsable(img, NombreEntrada(i), AyudaEntrada(i));
        // Sends the picture's focus and key events through eventFilter below.
        img->installEventFilter(this);
        connect(img, &EtiquetaClic::fuera, this, &MenuPrincipal::QuitarResalte);
    }
    // Created after every picture, so it stacks above the sound picture it covers. The mouse flag
    // lets clicks fall through to that picture.
    lineSonido_ = new LineaSonido(this);
    lineSonido_->setObjectName(QStringLiteral("LineSonido"));
    lineSonido_->setGeometry(entrada(EntradaMenu::Sonido)->geometry());
    lineSonido_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lineSonido_->hide();

    // The carriage return in the author text becomes a newline, so the label shows it on two
    // lines.
    lblEmail_ =
        new EtiquetaClic(Autor::CorreoEnDosLineas().replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    lblEmail_->setObjectName(QStringLiteral("Lblemail"));
    lblEmail_->setGeometry(0, 16 + kEntradas * kPaso + 4, kAncho, 40);
    lblEmail_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblEmail_->setMouseTracking(true);
    // The pointer on the e-mail label clears the halo and brings the label back to yellow.
    connect(lblEmail_, &EtiquetaClic::encima, this, &MenuPrincipal::QuitarResalte);
    // Starts yellow, which also leaves emailBlanco_ false.
    ColorEmail(false);
}

void MenuPrincipal::ColorEmail(bool blanco) {
    emailBlanco_ = blanco;
    lblEmail_->setStyleSheet(blanco ? QStringLiteral("color:rgb(255,255,255);font-size:13px;")
                                    : QStringLiteral("color:rgb(255,255,0);font-size:13px;"));
}

void MenuPrincipal::Resaltar(int i) {
    // The previous halo is hidden first. resaltada_ starts at 0, so the first call hides entry 0's
    // halo even if it was never shown.
    imgSel_[std::size_t(resaltada_)]->hide();
    imgSel_[std::size_t(i)]->show();
    // Keeps the halo beneath its own picture, so the picture stays on top and takes the clicks.
    imgSel_[std::size_t(i)]->stackUnder(imgMenu_[std::size_t(i)]);
    resaltada_ = i;
    // Only the e-mail entry whitens the label; QuitarResalte turns it yellow again.
    if (EntradaMenu(i) == EntradaMenu::CorreoAutor) ColorEmail(true);
}

void MenuPrincipal::QuitarResalte() {
    // resaltada_ keeps its value, so resaltada() still names the last highlighted entry after the
    // halo goes.
    imgSel_[std::size_t(resaltada_)]->hide();
    if (emailBlanco_) ColorEmail(false);
}

void MenuPrincipal::MostrarLineaSonido(bool visible) {
    lineSonido_->setVisible(visible);
}
bool MenuPrincipal::lineaSonidoVisible() const {
    // isHidden reports the stroke's own state, so the answer holds even while the whole menu is
    // off screen.
    return !lineSonido_->isHidden();
}

void MenuPrincipal::FijarAyudaListas(bool panelVisible) {
    // The tooltip follows the panel: while the panel is shown, the entry offers to hide it.
    entrada(EntradaMenu::Listas)
        ->setToolTip(panelVisible ? QString::fromUtf8("Ocultar cumpleaños y santos.")
                                  : QString::fromUtf8("Mostrar cumpleaños y santos..."));
}

// Up and Down walk the entries as Tab and Shift+Tab do, and the entry with the focus wears the
// halo, as it does under the pointer.
bool MenuPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    const auto it = std::find(imgMenu_.begin(), imgMenu_.end(), objeto);
    // Events for any object other than the pictures go straight to QWidget.
    if (it == imgMenu_.end()) return QWidget::eventFilter(objeto, evento);
    const int i = int(it - imgMenu_.begin());
    if (evento->type() == QEvent::FocusIn) Resaltar(i);
    if (evento->type() == QEvent::FocusOut) QuitarResalte();
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            // Down adds 1 and Up adds 10 before the modulo. So Up on entry 0 goes to 10, and Down
            // on entry 10 goes to 0.
            const int j = (i + (tecla == Qt::Key_Down ? 1 : kEntradas - 1)) % kEntradas;
            // The new picture then receives FocusIn here, which moves the halo to it.
            imgMenu_[std::size_t(j)]->setFocus(Qt::TabFocusReason);
            // The key is consumed, so the picture never sees the arrow.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

QWidget* MenuPrincipal::entrada(int i) const {
    return imgMenu_[std::size_t(i)];
}
QLabel* MenuPrincipal::lblEmail() const {
    return lblEmail_;
}
