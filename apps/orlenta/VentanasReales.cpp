/*
 * Builds the contact editor or the utilities window on the stack with the shared state and
 * services, and runs it with exec(), so each call returns only once that window closes.
 */
#include "VentanasReales.h"

#include "editor/FrmDatos.h"
#include "utilities/FrmUtil.h"

void VentanasReales::AbrirEditor(QWidget* padre, ModoEditor modo, const QString& titulo, const QIcon& icono) {
    FrmDatos editor(estado_, servicios_, modo, padre);
    editor.setWindowTitle(titulo);
    editor.setWindowIcon(icono);
    editor.exec();
}

void VentanasReales::AbrirUtilidades(QWidget* padre, Herramienta herramienta, const QIcon& icono) {
    FrmUtil utilidades(estado_, servicios_, herramienta, padre);
    utilidades.setWindowIcon(icono);
    utilidades.exec();
}
