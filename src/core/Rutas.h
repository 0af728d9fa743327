#pragma once

#include <QString>

// The product folder and the paths of the files the programs open by name. The product's own
// files are always addressed from the folder of the running executable, never through the
// working folder.
struct Rutas {
    QString carpeta;  // ends in exactly one "/"
    QString opciones; // Orlenta.INI
    QString agenda;   // OrlAge.INI
    QString ayuda;    // Ayuda.chm; empty in Ralvik and Migrelo
};

// carpetaEjecutable: QCoreApplication::applicationDirPath() in the programs, a temporary
// folder in the tests.
Rutas FijarRutas(const QString& carpetaEjecutable, bool conAyuda);

// A folder with exactly one trailing separator, also at the root ("/" stays "/").
QString ConSeparador(const QString& carpeta);

// The help page to open: the compiled help where it exists, otherwise the HTML help that the
// product ships (this platform has no compiled help viewer).
QString AyudaParaAbrir(const QString& carpeta);
