#pragma once

#include <QString>

// A small real file system for one test: a tmpfs mounted in a mount namespace of the test
// process alone (as root, or as the user inside a user namespace), so a full disk and a
// read-only disk are the system's own, not an imitation. On a machine that allows neither,
// montado() is false and porQueNo() says why.
class DiscoPrueba {
  public:
    explicit DiscoPrueba(int kilobytes);
    ~DiscoPrueba();
    DiscoPrueba(const DiscoPrueba&) = delete;
    DiscoPrueba& operator=(const DiscoPrueba&) = delete;

    bool montado() const { return montado_; }
    QString porQueNo() const { return porQueNo_; }
    QString carpeta() const; // ends in "/"
    QString ruta(const QString& nombre) const { return carpeta() + nombre; }

    // Fills every free block with a filler file; true when the disk is then full.
    bool llenar();
    // Frees the filler file's blocks.
    void vaciarRelleno();
    bool soloLectura(bool activar);

  private:
    QString punto_;
    bool montado_ = false;
    QString porQueNo_;
};
