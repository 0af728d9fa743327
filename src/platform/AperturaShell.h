#pragma once

#include <QString>
#include <QUrl>

// Shell "open" as the programs use it: a program file of the product (or the program the
// user chose) is started on its own, anything else goes to the desktop's opener. The decision
// is apart from the launch so that it can be checked without starting anything.
struct AccionShell {
    enum Tipo {
        Ninguna,  // nothing that can be opened (missing file, unknown address)
        Programa, // start `programa` detached in `carpeta` (empty: the current folder)
        Abrir,    // hand `url` to the desktop's opener
    };
    Tipo tipo = Ninguna;
    QString programa;
    QString carpeta;
    QUrl url;
};

AccionShell DecidirAccionShell(const QString& destino, const QString& carpetaTrabajo);

// Carries the action out; true when it was handed over.
bool EjecutarAccionShell(const AccionShell& accion);

// The working folder: "c:\" (the only one the programs pass) stands for the user's home.
QString CarpetaDeTrabajo(const QString& carpetaTrabajo);
