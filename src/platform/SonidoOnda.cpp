#include "platform/SonidoOnda.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

SonidoOnda::SonidoOnda() = default;
SonidoOnda::~SonidoOnda() = default;

void SonidoOnda::Tocar(const QString& ruta) {
    if (efecto_) efecto_->stop();
    if (!QFileInfo(ruta).isFile()) return;
    // Without an output device Qt Multimedia warns on every sound; there is nothing to hear
    // anyway, so the effect is not even created.
    const QAudioDevice salida = QMediaDevices::defaultAudioOutput();
    if (salida.isNull()) return;
    if (!efecto_ || efecto_->audioDevice() != salida) efecto_ = std::make_unique<QSoundEffect>(salida);
    efecto_->setSource(QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()));
    efecto_->play();
}
