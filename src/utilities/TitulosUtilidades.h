#pragma once

#include <QString>

// The tools of the utilities window; the caller names one and the window shows its panel.
enum class Herramienta {
    Buscar,   // the contact search
    Calcular, // the date calculator and the Plenmar link
    Copias,   // the agenda backups
    Santos,   // completing saint's days from the names
};

// The titles the utilities window is shown with, one for each tool.
namespace TituloUtilidades {
inline const QString kBuscar = QString::fromUtf8("Buscar contacto en la agenda de cumplea\xc3\xb1os...");
inline const QString kCalcular = QStringLiteral("Calcular fechas...");
inline const QString kCopias = QStringLiteral("Copias de seguridad de la Agenda...");
inline const QString kSantos = QStringLiteral("Completar santos...");
} // namespace TituloUtilidades

inline QString TituloHerramienta(Herramienta herramienta) {
    switch (herramienta) {
    case Herramienta::Buscar:
        return TituloUtilidades::kBuscar;
    case Herramienta::Calcular:
        return TituloUtilidades::kCalcular;
    case Herramienta::Copias:
        return TituloUtilidades::kCopias;
    case Herramienta::Santos:
        return TituloUtilidades::kSantos;
    }
    return QString();
}
