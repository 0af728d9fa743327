#include "platform/CajaMensaje.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {

const char* const kPropiedadRespuesta = "respuesta";

QMessageBox::Icon IconoQt(IconoMensaje icono) {
    switch (icono) {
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
        caja->setDefaultButton(si);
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
    return caja;
}

RespuestaMensaje RespuestaDe(const QMessageBox& caja) {
    const QAbstractButton* boton = caja.clickedButton();
    const QVariant valor = boton ? boton->property(kPropiedadRespuesta) : QVariant();
    if (valor.isValid()) return static_cast<RespuestaMensaje>(valor.toInt());
    const bool siNo = caja.findChild<QAbstractButton*>(QStringLiteral("No")) != nullptr;
    return siNo ? RespuestaMensaje::No : RespuestaMensaje::Aceptar;
}
