#include "platform/CajaMensaje.h"

#include "ui/Aspecto.h"
#include "ui/Escala.h"

#include <QAbstractButton>
#include <QGridLayout>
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

// The box grows with the screen as the main display does, from the shared base size.
void LetraParaPantalla(QMessageBox& caja) {
    qreal factor = 1.0;
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        factor = std::max(1.0, Escalador::FactorVentana(QSize(520, 200), pantalla->availableGeometry()));
    QFont letra = caja.font();
    letra.setPixelSize(int(std::lround(Aspecto::kLetraBase * factor)));
    caja.setFont(letra);
}

// At least as wide as its title needs: a narrower box gets its title cut by the window manager.
void AnchoParaTitulo(QMessageBox& caja) {
    QFont letra = caja.font();
    letra.setBold(true);
    const int ancho = QFontMetrics(letra).horizontalAdvance(caja.windowTitle()) + kBordesTitulo;
    if (auto* rejilla = qobject_cast<QGridLayout*>(caja.layout()))
        rejilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), rejilla->rowCount(), 0, 1,
                         rejilla->columnCount());
}

} // namespace

QString TextoConSaltos(const QString& texto) {
    QString resultado = texto;
    resultado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    resultado.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return resultado;
}

std::unique_ptr<QMessageBox> CrearCajaMensaje(const PeticionMensaje& peticion,
                                              std::function<void()> abrirAyuda) {
    auto caja = std::make_unique<QMessageBox>();
    caja->setWindowTitle(peticion.titulo);
    // Names and file paths go into these texts: never let them be read as markup.
    caja->setTextFormat(Qt::PlainText);
    caja->setText(TextoConSaltos(peticion.texto));
    caja->setIcon(IconoQt(peticion.icono));

    if (peticion.botones == BotonesMensaje::SiNo) {
        QPushButton* si = Boton(*caja, QStringLiteral("Sí"), QMessageBox::YesRole, RespuestaMensaje::Si);
        QPushButton* no = Boton(*caja, QStringLiteral("No"), QMessageBox::NoRole, RespuestaMensaje::No);
        caja->setDefaultButton(peticion.predeterminada == RespuestaMensaje::No ? no : si);
        caja->setEscapeButton(no);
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
    LetraParaPantalla(*caja);
    AnchoParaTitulo(*caja);
    return caja;
}

RespuestaMensaje RespuestaDe(const QMessageBox& caja) {
    const QAbstractButton* boton = caja.clickedButton();
    const QVariant valor = boton ? boton->property(kPropiedadRespuesta) : QVariant();
    if (valor.isValid()) return static_cast<RespuestaMensaje>(valor.toInt());
    const bool siNo = caja.findChild<QAbstractButton*>(QStringLiteral("No")) != nullptr;
    return siNo ? RespuestaMensaje::No : RespuestaMensaje::Aceptar;
}
