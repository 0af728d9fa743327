// startup: Orlenta's whole process, from its start to the main window shown (offscreen), on a
// full agenda of 32 766 contacts; also the peak memory of that process.
#include "AgendaGrande.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/arranque_orlenta");
    QTemporaryDir dir;
    const QString carpeta = dir.path() + QLatin1Char('/');
    EscribirAgendaGrande(carpeta + QStringLiteral("OrlAge.INI"));
    QFile opciones(carpeta + QStringLiteral("Orlenta.INI"));
    // No e-mails or songs at start: the figure is the window's, not the mail program's.
    if (opciones.open(QIODevice::WriteOnly)) opciones.write("[Opciones]\r\nEnviarEmail=No\r\nReproducirCancion=NoMusic\r\n");
    opciones.close();

    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<double> tiempos;
    long picoKb = 0;
    for (int i = 0; i < 9; ++i) {
        QProcess proceso;
        proceso.setProcessEnvironment(entorno);
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer reloj;
        reloj.start();
        proceso.start(programa, {carpeta});
        if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0) {
            std::fprintf(stderr, "arranque_orlenta failed\n");
            return 1;
        }
        tiempos.push_back(double(reloj.nsecsElapsed()) / 1e6);
        rusage uso{};
        getrusage(RUSAGE_CHILDREN, &uso);
        picoKb = std::max(picoKb, uso.ru_maxrss);
    }
    std::sort(tiempos.begin(), tiempos.end());
    std::printf("startup %.2f ms\n", tiempos[tiempos.size() / 2]);
    std::printf("startup_peak_memory %.1f MB\n", double(picoKb) / 1024.0);
    return 0;
}
