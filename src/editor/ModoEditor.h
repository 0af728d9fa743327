#pragma once

#include <QString>

// The three jobs of the contact editor. The caller picks one when it opens the window.
enum class ModoEditor {
    Anhadir,   // selected row 0: a new contact
    Modificar, // the selected row
    Eliminar,  // several names at once
};

QString TituloModo(ModoEditor modo);
QString TextoBoton(ModoEditor modo);
// The button text with its Alt+letter.
QString ConMnemonico(const QString& texto);
