#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary product folder for one test, with XDG_CONFIG_HOME pointed inside it so that no
// test touches the user's own files or autostart entries.
class CarpetaPrueba {
public:
    CarpetaPrueba();
    bool valida() const { return dir_.isValid(); }
    QString carpeta() const; // ends in "/"
    QString ruta(const QString& nombre) const { return carpeta() + nombre; }

    void escribir(const QString& nombre, const QByteArray& bytes) const;
    QByteArray leer(const QString& nombre) const;
    bool existe(const QString& nombre) const;
    // Copies a fixture from tests/data into the folder under `nombre`.
    void copiarDato(const QString& dato, const QString& nombre) const;

private:
    QTemporaryDir dir_;
};

// Bytes of a Windows text file: "\n" becomes CRLF and the text is encoded as Windows-1252.
QByteArray TextoWindows(const QString& texto);
// A fixture of tests/data.
QString RutaDato(const QString& nombre);
