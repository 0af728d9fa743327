/*
 * Reads and writes profile values through the Cp1252 encoding, keeping the fixed-buffer limits on
 * length. LeerPerfil and EscribirPerfil load the file anew on each call, and EscribirPerfil saves
 * right after its one edit. DocumentoPerfil loads the file once when built; leer, escribir and
 * leerNumeradas work on that in-memory copy, and nothing reaches disk until guardar.
 */
#include "core/Perfil.h"

#include "core/Cp1252.h"

namespace {

// Keeps at most buffer - 1 characters: with buffer 200, a 250-character value comes back as 199.
// qMax keeps a buffer of 0 from asking for a negative length.
QString recortarLectura(const QString& valor, int buffer) {
    return valor.size() > buffer - 1 ? valor.left(qMax(0, buffer - 1)) : valor;
}

QByteArray recortarEscritura(const QString& valor, int buffer) { return Cp1252::codificar(valor.left(buffer)); }

QString leerDe(const ProfileFile& archivo, const QString& seccion, const QString& clave, const QString& porDefecto,
               int buffer) {
    const auto valor = archivo.value(Cp1252::codificar(seccion), Cp1252::codificar(clave));
    // The default is cut to the same length as a stored value.
    return recortarLectura(valor ? Cp1252::decodificar(*valor) : porDefecto, buffer);
}

} // namespace

QString LeerPerfil(const QString& seccion, const QString& clave, const QString& porDefecto, const QString& ruta,
                   int buffer) {
    return leerDe(ProfileFile::load(ruta), seccion, clave, porDefecto, buffer);
}

ResultadoOperacion EscribirPerfil(const QString& seccion, const QString& clave, const QString& valor, const QString& ruta,
                           int buffer) {
    DocumentoPerfil documento(ruta, buffer);
    documento.escribir(seccion, clave, valor);
    return documento.guardar();
}

DocumentoPerfil::DocumentoPerfil(const QString& ruta, int buffer)
    : ruta_(ruta), buffer_(buffer), archivo_(ProfileFile::load(ruta)) {}

QString DocumentoPerfil::leer(const QString& seccion, const QString& clave, const QString& porDefecto) const {
    return leerDe(archivo_, seccion, clave, porDefecto, buffer_);
}

void DocumentoPerfil::escribir(const QString& seccion, const QString& clave, const QString& valor) {
    archivo_.setValue(Cp1252::codificar(seccion), Cp1252::codificar(clave), recortarEscritura(valor, buffer_));
}

ResultadoOperacion DocumentoPerfil::guardar() const { return archivo_.save(ruta_); }

std::vector<QString> DocumentoPerfil::leerNumeradas(const QString& seccion, const QString& prefijo,
                                                   int cantidad) const {
    std::vector<QString> valores(std::size_t(qMax(cantidad, 0)));
    archivo_.readNumbered(Cp1252::codificar(seccion), Cp1252::codificar(prefijo), cantidad,
                          [&](int n, QByteArrayView valor) {
                              // Cut to buffer_ - 1 bytes before decoding, since Cp1252 gives one
                              // character per byte, so the limit matches leer. Keys arrive
                              // numbered 1..cantidad, hence slot n - 1, and missing keys stay
                              // empty.
                              Cp1252::decodificarEn(valor.first(qMin(valor.size(), qsizetype(buffer_ - 1))),
                                                    valores[std::size_t(n - 1)]);
                          });
    return valores;
}
