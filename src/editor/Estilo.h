#pragma once

#include <QButtonGroup>
#include <QString>

class QAbstractButton;
class QWidget;

// The editor's light look: paper white with the product's navy as accent.
QString HojaEstiloEditor();

// A day tile of the pickers: a checkable square button captioned with its number.
QAbstractButton* CrearBotonDia(const QString& texto, const QString& nombre, QWidget* padre);

// Leaves no button of an exclusive group selected (an exclusive group refuses that otherwise).
void DeseleccionarTodos(QButtonGroup& grupo);
