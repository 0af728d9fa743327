// A stand-in for Plenmar: on start it reads key Fecha of section Datos from the profile file
// beside it (Plen.INI) and writes what it read to <its name>.visto, so that a test can see which date
// the started copy found. With the argument "esperar" it then stays until it is ended; with
// "ignorar" as well it ignores the end signal, and with "guardar" it writes its own profile file
// back (with the date it read) a moment after the end signal, as a program that saves its
// settings when it quits.
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    bool esperar = false, ignorar = false, guardar = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        esperar |= arg == "esperar";
        ignorar |= arg == "ignorar";
        guardar |= arg == "guardar";
    }
    // Before anything else, so that no signal sent once the mark is there finds it unprepared.
    if (ignorar) std::signal(SIGTERM, SIG_IGN);
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGTERM);
    if (guardar) sigprocmask(SIG_BLOCK, &senales, nullptr);

    char ruta[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", ruta, sizeof ruta - 1);
    if (n <= 0) return 1;
    std::string carpeta(ruta, std::size_t(n));
    const std::string nombre = carpeta.substr(carpeta.rfind('/') + 1);
    carpeta.erase(carpeta.rfind('/') + 1);

    std::ifstream perfil(carpeta + "Plen.INI");
    std::string linea, fecha = "(ninguna)";
    bool enDatos = false;
    while (std::getline(perfil, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty() && linea.front() == '[')
            enDatos = linea == "[Datos]";
        else if (enDatos && linea.rfind("Fecha=", 0) == 0)
            fecha = linea.substr(6);
    }
    {
        std::ofstream visto(carpeta + nombre + ".visto.tmp");
        visto << fecha << '\n';
    }
    // Each copy leaves its own mark, named after its executable, so copies never overwrite
    // each other's.
    std::rename((carpeta + nombre + ".visto.tmp").c_str(), (carpeta + nombre + ".visto").c_str());

    if (!esperar) return 0;
    if (guardar) {
        int senal = 0;
        sigwait(&senales, &senal);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        std::ofstream propio(carpeta + "Plen.INI", std::ios::binary | std::ios::trunc);
        propio << "[Datos]\r\nFecha=" << fecha << "\r\n";
        return 0;
    }
    for (;;)
        pause();
}
