// Runs a fuzz target's checks over its seed corpus without libFuzzer: every file of the folders
// (or the files) named on the command line, once each, in name order; hidden files, such as
// .gitattributes, are not inputs. A failed check aborts the program, which fails the test; the
// input's name is printed first so that the failure names it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    int entradas = 0;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo info(QFile::decodeName(argv[i]));
        QFileInfoList archivos;
        if (info.isDir())
            archivos = QDir(info.filePath()).entryInfoList(QDir::Files, QDir::Name);
        else
            archivos << info;
        for (const QFileInfo& archivo : archivos) {
            QFile f(archivo.filePath());
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "no se puede leer %s\n", qPrintable(archivo.filePath()));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(archivo.fileName()));
            std::fflush(stderr);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++entradas;
        }
    }
    // A corpus that went missing or empty would otherwise pass without checking anything.
    if (entradas == 0) {
        std::fprintf(stderr, "ninguna entrada\n");
        return 1;
    }
    std::printf("%d entradas comprobadas\n", entradas);
    return 0;
}
