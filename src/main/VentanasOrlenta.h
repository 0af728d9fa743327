#pragma once

#include "editor/ModoEditor.h"
#include "utilities/TitulosUtilidades.h"

#include <QIcon>
#include <QString>

class QWidget;

// The contact editor and the utilities window, as the main window opens them. Both are modal
// windows that work on the shared state (EstadoOrlenta) and hand their results back through
// it; the main window runs its activation steps after each call returns.
// The editor's own modes (editor/ModoEditor.h); it also recognises its mode by the title the
// caller gives it (TituloModo).


class VentanasOrlenta {
  public:
    virtual ~VentanasOrlenta() = default;
    // Before the call the main window has set agenda.filaSeleccionada (0 to add, the row to
    // modify) and emptied agenda.ultimoEditado for the add and modify modes. Returns when the
    // window has closed.
    virtual void AbrirEditor(QWidget* padre, ModoEditor modo, const QString& titulo, const QIcon& icono) = 0;
    // The window shows the tool named, under that tool's title (TituloHerramienta).
    virtual void AbrirUtilidades(QWidget* padre, Herramienta herramienta, const QIcon& icono) = 0;
};
