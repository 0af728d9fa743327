#pragma once

#include <QButtonGroup>
#include <QString>

class QAbstractButton;
class QWidget;

// The editor's light look: paper white with the product's navy as accent.
QString HojaEstiloEditor();

// Leaves no button of an exclusive group selected (an exclusive group refuses that otherwise).
void DeseleccionarTodos(QButtonGroup& grupo);
