/*
 * Holds the editor's Qt style sheet and a helper for button groups. The sheet's selectors match
 * widgets by object name (FrmDatos, CmdBoton, LstNombres) and by the dynamic property rol. A
 * widget gets one of these looks only when its code sets that name or property.
 */
#include "editor/Estilo.h"

#include <QAbstractButton>

// The sheet is set on the dialog, so it reaches every child widget.
QString HojaEstiloEditor() {
    return QStringLiteral(R"(
QDialog#FrmDatos { background: #FAF8F3; }
QLabel { color: #1E2A5A; }
QLabel[rol="titulo"] { color: #F4F1EA; font-size: 20px; font-weight: 600; background: transparent; }
QLabel[rol="seccion"] { font-weight: 600; }
QLabel[rol="eco"] { color: #0B1733; font-style: italic; }
QFrame[rol="marco"] { background: #FFFFFF; border: 1px solid #D5D9E6; border-radius: 8px; }
QFrame[rol="marco"] QLabel, QFrame#FraFNac, QFrame#FraFOno { background: transparent; border: none; }
QLineEdit, QComboBox {
    background: #FFFFFF; color: #0B1733; border: 1px solid #C3C9DA; border-radius: 4px;
    padding: 3px 6px; selection-background-color: #1E2A5A; selection-color: #F4F1EA;
}
QLineEdit:focus, QComboBox:focus { border: 1px solid #1E2A5A; }
QComboBox::drop-down { border: none; width: 20px; }
QComboBox::down-arrow { image: url(:/editor/flecha.svg); width: 12px; height: 12px; }
QComboBox QAbstractItemView {
    background: #FFFFFF; color: #0B1733; border: 1px solid #C3C9DA;
    selection-background-color: #1E2A5A; selection-color: #F4F1EA;
}
QPushButton#CmdBoton {
    background: #1E2A5A; color: #F4F1EA; border: none; border-radius: 6px;
    padding: 6px 18px; font-weight: 600;
}
QPushButton#CmdBoton:hover { background: #2C3C78; }
QPushButton#CmdBoton:pressed { background: #0B1733; }
QListView#LstNombres {
    background: #FFFFFF; color: #0B1733; border: 1px solid #C3C9DA; border-radius: 6px;
    selection-background-color: #1E2A5A; selection-color: #F4F1EA; padding: 2px;
}
QListView#LstNombres::item { padding: 2px 6px; }
QCheckBox::indicator { width: 15px; height: 15px; }
)");
}

// An exclusive group will not let its checked button be unchecked, so exclusivity is switched off
// for the loop and back on afterwards. The group then has no checked button until the user picks
// one.
void DeseleccionarTodos(QButtonGroup& grupo) {
    grupo.setExclusive(false);
    for (QAbstractButton* boton : grupo.buttons())
        boton->setChecked(false);
    grupo.setExclusive(true);
}
