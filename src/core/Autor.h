#pragma once

#include <QString>

// The maker's addresses and the credits, kept in this one place: the menu's web and e-mail
// entries, the e-mail label and both animations read them from here. The product has no
// addresses of its own yet, so they sit under example.org.
namespace Autor {
inline const QString kWeb = QStringLiteral("www.example.org/quendal");
inline const QString kCorreo = QStringLiteral("autor@example.org");
inline const QString kCreditoDisenho = QString::fromUtf8("Diseño y programación: Lucía Marín Orellana");
inline const QString kCreditoLogo = QString::fromUtf8("Diseño del logotipo: Tomás Arbeloa");
inline const QString kAgradecimientos = QString::fromUtf8("Gracias a: Inés Valcárcel y Rubén Oyarzun");
inline const QString kVersion = QString::fromUtf8("QUENDAL versión 5.4");

// The address as the e-mail label shows it: broken after the at sign.
inline QString CorreoEnDosLineas() {
    const int arroba = kCorreo.indexOf(QLatin1Char('@'));
    return kCorreo.left(arroba + 1) + QLatin1Char('\r') + kCorreo.mid(arroba + 1);
}
} // namespace Autor
