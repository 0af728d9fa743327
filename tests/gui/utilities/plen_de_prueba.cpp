// A stand-in for Plenmar: on start it reads key Fecha of section Datos from the profile file
// beside it (Plen.INI) and writes what it read to <its name>.visto, so that a test can see which date
// the started copy found. With the argument "esperar" it then stays until it is ended.
#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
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

    if (argc > 1 && std::string(argv[1]) == "esperar")
        for (;;)
            pause();
    return 0;
}
