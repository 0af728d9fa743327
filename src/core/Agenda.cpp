#include "core/Agenda.h"

#include "core/Cp1252.h"
#include "core/Perfil.h"
#include "core/ProfileFile.h"

namespace {

const QString kDatos = QStringLiteral("Datos");
const QString kNombres = QStringLiteral("Nombres");
const QString kFNac = QStringLiteral("FNac");
const QString kFOno = QStringLiteral("FOno");
const QString kEmail = QStringLiteral("Email");

// The keys in the order the file has always held them: Datos, Nombres, FNac, FOno, Email.
void escribirFilas(DocumentoPerfil& doc, const std::vector<Contacto>& filas, const QString* predeterminado) {
    const int total = int(filas.size()) - 1;
    doc.escribir(kDatos, QStringLiteral("Total"), QString::number(total));
    if (predeterminado) doc.escribir(kDatos, QStringLiteral("Predeterminado"), *predeterminado);
    std::vector<QString> columna(std::size_t(qMax(total, 0)));
    const auto escribirColumna = [&](const QString& seccion, const QString& prefijo, QString Contacto::*campo) {
        for (int i = 1; i <= total; ++i) columna[std::size_t(i - 1)] = filas[std::size_t(i)].*campo;
        doc.escribirNumeradas(seccion, prefijo, columna);
    };
    escribirColumna(kNombres, QStringLiteral("N"), &Contacto::nombre);
    escribirColumna(kFNac, QStringLiteral("FN"), &Contacto::fechaNac);
    escribirColumna(kFOno, QStringLiteral("FO"), &Contacto::onomastica);
    escribirColumna(kEmail, QStringLiteral("E"), &Contacto::email);
}

} // namespace

int TotalDeTexto(const QString& texto, const std::function<bool(int)>& hayFila) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (ok && valor >= 0 && valor <= kMaxContactos) return valor;
    int filas = 0;
    while (filas < kMaxContactos && hayFila(filas + 1)) ++filas;
    return filas;
}

LecturaAgenda LeerArchivoAgenda(const QString& ruta, int buffer) {
    LecturaAgenda lectura;
    const DocumentoPerfil doc(ruta, buffer);
    lectura.existe = doc.existe();
    lectura.predeterminado = doc.leer(kDatos, QStringLiteral("Predeterminado"), kNinguno);
    const QString textoTotal = doc.leer(kDatos, QStringLiteral("Total"), QStringLiteral("0"));
    const QString marca = QStringLiteral("\x01");
    const int total = TotalDeTexto(textoTotal, [&](int i) {
        return doc.leer(kNombres, QLatin1Char('N') + QString::number(i), marca) != marca;
    });

    lectura.filas.resize(std::size_t(total) + 1);
    const auto leerColumna = [&](const QString& seccion, const QString& prefijo, QString Contacto::*campo) {
        std::vector<QString> valores = doc.leerNumeradas(seccion, prefijo, total);
        for (int i = 1; i <= total; ++i) lectura.filas[std::size_t(i)].*campo = std::move(valores[std::size_t(i - 1)]);
    };
    leerColumna(kNombres, QStringLiteral("N"), &Contacto::nombre);
    leerColumna(kFNac, QStringLiteral("FN"), &Contacto::fechaNac);
    leerColumna(kFOno, QStringLiteral("FO"), &Contacto::onomastica);
    leerColumna(kEmail, QStringLiteral("E"), &Contacto::email);
    return lectura;
}

void CargarAgenda(EstadoAgenda& estado, const QString& ruta, int buffer) {
    LecturaAgenda lectura = LeerArchivoAgenda(ruta, buffer);
    estado.filas = std::move(lectura.filas);
}

WriteResult GuardarAgenda(const EstadoAgenda& estado, const QString& ruta, int buffer) {
    DocumentoPerfil doc(ruta, buffer);
    escribirFilas(doc, estado.filas, &estado.predeterminado);
    return doc.guardar();
}

WriteResult ReescribirAgenda(const EstadoAgenda& estado, const QString& ruta, int buffer) {
    // A fresh file holds nothing but these keys, each once, section by section: it is composed
    // line by line, the bytes a document would write, without reading the old file or indexing
    // 131 000 keys (a full agenda is rewritten after every delete).
    const int total = estado.total();
    QByteArray texto;
    texto.reserve(qsizetype(total) * 96 + 64);
    const auto linea = [&](const QByteArray& clave, const QString& valor) {
        texto += ProfileFile::keyLine(clave, Cp1252::codificar(valor.left(buffer)));
        texto += "\r\n";
    };
    texto += "[Datos]\r\n";
    linea("Total", QString::number(total));
    linea("Predeterminado", estado.predeterminado);
    const auto seccion = [&](const char* cabecera, const char* prefijo, QString Contacto::*columna) {
        if (total == 0) return;
        texto += cabecera;
        texto += "\r\n";
        for (int i = 1; i <= total; ++i) linea(prefijo + QByteArray::number(i), estado.fila(i).*columna);
    };
    seccion("[Nombres]", "N", &Contacto::nombre);
    seccion("[FNac]", "FN", &Contacto::fechaNac);
    seccion("[FOno]", "FO", &Contacto::onomastica);
    seccion("[Email]", "E", &Contacto::email);
    return writeFileAtomically(ruta, texto);
}

WriteResult EscribirFilasAgenda(const std::vector<Contacto>& filas, const QString& ruta, int buffer) {
    DocumentoPerfil doc(ruta, buffer);
    escribirFilas(doc, filas, nullptr);
    return doc.guardar();
}

int FilaPredeterminada(const EstadoAgenda& estado, const QString& nombre) {
    const QString buscado = nombre.toUpper();
    for (int i = 1; i <= estado.total(); ++i)
        if (estado.fila(i).nombre.toUpper() == buscado) return i;
    return 0;
}
