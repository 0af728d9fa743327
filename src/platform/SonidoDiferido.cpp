#include "platform/SonidoDiferido.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

const FabricaSonido* CargadorSonido::Fabrica() {
    if (intentado_) return fabrica_;
    intentado_ = true;
    const QString carpeta = carpeta_.isEmpty() ? QCoreApplication::applicationDirPath() : carpeta_;
    // Never unloaded: the synthesizer's audio thread may still be winding down at exit.
    QLibrary modulo(carpeta + QLatin1Char('/') + QLatin1String(kArchivoModuloSonido));
    const auto funcion = reinterpret_cast<FuncionModuloSonido>(modulo.resolve(kFuncionModuloSonido));
    if (!funcion) return nullptr;
    const FabricaSonido* fabrica = funcion();
    if (fabrica && fabrica->version == kVersionModuloSonido) fabrica_ = fabrica;
    return fabrica_;
}

namespace {

// What the real player checks before opening: a file that begins as a standard MIDI file.
bool EsMidi(const QString& ruta) {
    QFile archivo(ruta);
    if (!QFileInfo(ruta).isFile() || !archivo.open(QIODevice::ReadOnly)) return false;
    return archivo.read(4) == "MThd";
}

} // namespace

bool CancionDiferida::Abrir(const QString& ruta) {
    Cerrar();
    if (real_) {
        abiertaEnReal_ = real_->Abrir(ruta);
        if (abiertaEnReal_) ruta_ = ruta;
        return abiertaEnReal_;
    }
    if (!EsMidi(ruta)) return false;
    ruta_ = ruta;
    return true;
}

bool CancionDiferida::Tocar() {
    if (ruta_.isEmpty()) return false;
    if (!real_) {
        const FabricaSonido* fabrica = cargador_.Fabrica();
        if (!fabrica) return false;
        real_.reset(fabrica->crearCancion());
        if (!real_) return false;
    }
    if (!abiertaEnReal_) {
        abiertaEnReal_ = real_->Abrir(ruta_);
        if (!abiertaEnReal_) return false;
    }
    return real_->Tocar();
}

void CancionDiferida::Parar() {
    if (real_ && abiertaEnReal_) real_->Parar();
}

void CancionDiferida::Cerrar() {
    if (real_ && abiertaEnReal_) real_->Cerrar();
    abiertaEnReal_ = false;
    ruta_.clear();
}

void OndaDiferida::Tocar(const QString& ruta) {
    if (!real_) {
        // Nothing sounds yet, so a missing file has nothing to cut: no need for the module.
        if (!QFileInfo(ruta).isFile()) return;
        const FabricaSonido* fabrica = cargador_.Fabrica();
        if (!fabrica) return;
        real_.reset(fabrica->crearOnda());
        if (!real_) return;
    }
    real_->Tocar(ruta);
}
