// The floors of the whole-process figures: a Qt Widgets program that does nothing. With
// "--ventana" it shows an empty window and ends once it has been painted, as arranque_orlenta
// ends with Orlenta's; without, it ends at the first turn of its event loop, as Ralvik ends
// when nobody celebrates.
#include "PrimeraPintura.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool ventana = argc > 1 && std::strcmp(argv[1], "--ventana") == 0;
    QWidget w;
    if (ventana) {
        new PrimeraPintura(&w, [] { QCoreApplication::quit(); });
        w.resize(1040, 680);
        w.show();
    } else {
        QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    }
    return app.exec();
}
