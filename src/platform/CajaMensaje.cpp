#include "platform/CajaMensaje.h"

#include "ui/Aspecto.h"
#include "ui/Escala.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>

#include <cmath>

namespace {

const char* const kPropiedadRespuesta = "respuesta";

QMessageBox::Icon IconoQt(IconoMensaje icono) {
    switch (icono) {
    case IconoMensaje::Ninguno:
        return QMessageBox::NoIcon;
    case IconoMensaje::Critico:
        return QMessageBox::Critical;
    case IconoMensaje::Exclamacion:
        return QMessageBox::Warning;
    case IconoMensaje::Informacion:
        break;
    }
    return QMessageBox::Information;
}

QPushButton* Boton(QMessageBox& caja, const QString& texto, QMessageBox::ButtonRole rol, RespuestaMensaje r) {
    QPushButton* boton = caja.addButton(texto, rol);
    boton->setObjectName(texto);
    boton->setProperty(kPropiedadRespuesta, static_cast<int>(r));
    return boton;
}

// Room the window manager takes beside a title: the window's icon and its buttons.
constexpr int kBordesTitulo = 160;
// Room the window manager's frame takes, and a margin kept free at each side of the screen.
constexpr int kMarcoVentana = 16;
constexpr int kMargenPantalla = 24;

QRect AreaDe(const QWidget* w, const QRect& fijada) {
    if (fijada.isValid()) return fijada;
    const QScreen* pantalla = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The box grows with the screen as the main display does, from the shared base size.
void LetraParaPantalla(QMessageBox& caja, const QRect& area) {
    const qreal factor = std::max(1.0, Escalador::FactorVentana(QSize(520, 200), area));
    QFont letra = caja.font();
    letra.setPixelSize(int(std::lround(Aspecto::kLetraBase * factor)));
    caja.setFont(letra);
}

// QMessageBox wraps its text at a fixed column of about 400 pixels, whatever the size of the
// letters and of the screen, and so breaks the product's lines in mid-phrase. Here each line
// of the message stays whole, as it was written, unless it is wider than the screen allows;
// the box is at least as wide as its title needs, since a narrower box gets its title cut by
// the window manager. Qt lays the box out again at every layout request, so this follows it.
class CajaMensaje : public QMessageBox {
  public:
    explicit CajaMensaje(const QRect& area) : area_(area) {}

    void Medir() {
        auto* etiqueta = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!etiqueta || !layout()) return;
        const QRect area = AreaDe(this, area_);
        layout()->activate();
        // What lies beside the text: the icon, the margins and the spacing, as Qt placed them.
        const int alrededor = width() - etiqueta->width();
        const QFontMetrics fm(etiqueta->font());
        int lineas = 0;
        for (const QString& linea : etiqueta->text().split(QLatin1Char('\n')))
            lineas = std::max(lineas, fm.horizontalAdvance(linea));
        const QMargins m = etiqueta->contentsMargins();
        const int texto = lineas + m.left() + m.right() + 2 * etiqueta->margin() + 2;
        QFont negrita = font();
        negrita.setBold(true);
        const int titulo = QFontMetrics(negrita).horizontalAdvance(windowTitle()) + kBordesTitulo;
        const int maximo = area.width() - kMarcoVentana - 2 * kMargenPantalla;
        const int ancho =
            std::min(std::max({alrededor + texto, titulo, layout()->totalMinimumSize().width()}), maximo);
        // A line wider than the screen allows breaks between words, never inside one (Qt
        // breaks anywhere once it finds its own limit too narrow).
        etiqueta->setWordWrap(true);
        const int alto =
            layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(ancho) : layout()->totalMinimumSize().height();
        if (size() != QSize(ancho, alto) || minimumSize() != maximumSize()) setFixedSize(ancho, alto);
    }

  protected:
    bool event(QEvent* e) override {
        const bool r = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest) Medir();
        return r;
    }
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        Medir();
    }

  private:
    QRect area_;
};

} // namespace

QString TextoConSaltos(const QString& texto) {
    QString resultado = texto;
    resultado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    resultado.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return resultado;
}

std::unique_ptr<QMessageBox> CrearCajaMensaje(const PeticionMensaje& peticion,
                                              std::function<void()> abrirAyuda, const QRect& area) {
    auto caja = std::make_unique<CajaMensaje>(area);
    caja->setWindowTitle(peticion.titulo);
    // Names and file paths go into these texts: never let them be read as markup.
    caja->setTextFormat(Qt::PlainText);
    caja->setText(TextoConSaltos(peticion.texto));
    caja->setIcon(IconoQt(peticion.icono));

    if (peticion.botones == BotonesMensaje::SiNo || peticion.botones == BotonesMensaje::SiNoCancelar) {
        QPushButton* si = Boton(*caja, peticion.textoSi.isEmpty() ? QStringLiteral("Sí") : peticion.textoSi,
                                QMessageBox::YesRole, RespuestaMensaje::Si);
        QPushButton* no = Boton(*caja, peticion.textoNo.isEmpty() ? QStringLiteral("No") : peticion.textoNo,
                                QMessageBox::NoRole, RespuestaMensaje::No);
        caja->setDefaultButton(peticion.predeterminada == RespuestaMensaje::No ? no : si);
        caja->setEscapeButton(no);
        if (peticion.botones == BotonesMensaje::SiNoCancelar)
            caja->setEscapeButton(
                Boton(*caja, QStringLiteral("Cancelar"), QMessageBox::RejectRole, RespuestaMensaje::Cancelar));
    } else {
        QPushButton* aceptar =
            Boton(*caja, QStringLiteral("Aceptar"), QMessageBox::AcceptRole, RespuestaMensaje::Aceptar);
        caja->setDefaultButton(aceptar);
        caja->setEscapeButton(aceptar);
    }

    if (!peticion.archivoAyuda.isEmpty()) {
        QPushButton* ayuda = caja->addButton(QStringLiteral("Ayuda"), QMessageBox::HelpRole);
        ayuda->setObjectName(QStringLiteral("Ayuda"));
        // QMessageBox closes on every button it knows of; cutting the button box's own
        // connection keeps the box open while the help shows, as on Windows.
        QObject::disconnect(ayuda, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(ayuda, &QAbstractButton::clicked, caja.get(), [abrirAyuda = std::move(abrirAyuda)] {
            if (abrirAyuda) abrirAyuda();
        });
    }
    LetraParaPantalla(*caja, AreaDe(caja.get(), area));
    caja->Medir();
    return caja;
}

RespuestaMensaje RespuestaDe(const QMessageBox& caja) {
    const QAbstractButton* boton = caja.clickedButton();
    const QVariant valor = boton ? boton->property(kPropiedadRespuesta) : QVariant();
    if (valor.isValid()) return static_cast<RespuestaMensaje>(valor.toInt());
    if (caja.findChild<QAbstractButton*>(QStringLiteral("Cancelar"))) return RespuestaMensaje::Cancelar;
    const bool siNo = caja.findChild<QAbstractButton*>(QStringLiteral("No")) != nullptr;
    return siNo ? RespuestaMensaje::No : RespuestaMensaje::Aceptar;
}
