#pragma once

#include <QString>

// The titles the utilities window is opened with; the title chooses its tool.
namespace TituloUtilidades {
inline const QString kBuscar = QString::fromUtf8("Buscar contacto en la agenda de cumplea\xc3\xb1os...");
inline const QString kCalcular = QStringLiteral("Calcular fechas...");
inline const QString kCopias = QStringLiteral("Copias de seguridad de la Agenda...");
inline const QString kSantos = QStringLiteral("Completar santos...");
} // namespace TituloUtilidades
