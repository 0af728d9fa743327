#include "interchange/LecturaContactos.h"

#include "core/Cp1252.h"
#include "core/Fechas.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace {

// ---------------------------------------------------------------------------------------------
// Dates

bool Cifras(QStringView texto, qsizetype minimo, qsizetype maximo) {
    if (texto.size() < minimo || texto.size() > maximo) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

FechaLeida SinAnho(int dia, int mes) {
    if (mes < 1 || mes > 12 || dia < 1 || dia > DiasDelMes(mes, 2000)) return {FechaLeida::Estado::NoExiste, {}};
    return {FechaLeida::Estado::SinAnho, {}, dia, mes};
}

FechaLeida Formar(int anho, int mes, int dia) {
    // iOS writes 1604 for a birthday saved without its year.
    if (anho == 1604) return SinAnho(dia, mes);
    if (mes < 1 || mes > 12 || dia < 1 || dia > 31 || anho < 1) return {FechaLeida::Estado::NoExiste, {}};
    const QDate fecha(anho, mes, dia);
    if (!fecha.isValid()) return {FechaLeida::Estado::NoExiste, {}};
    return {FechaLeida::Estado::Valida, fecha};
}

FechaLeida NoReconocida() {
    return {FechaLeida::Estado::NoReconocida, {}};
}

// "--MMDD", "--MM-DD": day and month without a year (vCard 4.0, Google's CSV).
std::optional<FechaLeida> FechaSinAnho(QStringView v) {
    if (!v.startsWith(u"--")) return std::nullopt;
    const QStringView resto = v.mid(2);
    if (Cifras(resto, 4, 4)) return SinAnho(resto.mid(2, 2).toInt(), resto.first(2).toInt());
    if (resto.size() == 5 && resto[2] == QLatin1Char('-') && Cifras(resto.first(2), 2, 2) && Cifras(resto.mid(3), 2, 2))
        return SinAnho(resto.mid(3, 2).toInt(), resto.first(2).toInt());
    return std::nullopt;
}

// yyyy-mm-dd, yyyymmdd, yyyy/mm/dd.
std::optional<FechaLeida> FechaIso(QStringView v) {
    if (Cifras(v, 8, 8)) return Formar(v.first(4).toInt(), v.mid(4, 2).toInt(), v.mid(6, 2).toInt());
    for (QChar sep : {QLatin1Char('-'), QLatin1Char('/'), QLatin1Char('.')}) {
        const qsizetype a = v.indexOf(sep);
        if (a != 4 || !Cifras(v.first(4), 4, 4)) continue;
        const qsizetype b = v.indexOf(sep, a + 1);
        if (b < 0) return std::nullopt;
        const QStringView mes = v.mid(a + 1, b - a - 1);
        const QStringView dia = v.mid(b + 1);
        if (!Cifras(mes, 1, 2) || !Cifras(dia, 1, 2)) return std::nullopt;
        return Formar(v.first(4).toInt(), mes.toInt(), dia.toInt());
    }
    return std::nullopt;
}

} // namespace

FechaLeida FechaVCard(const QString& valor) {
    QStringView v = QStringView(valor).trimmed();
    if (v.isEmpty()) return {};
    if (const std::optional<FechaLeida> sinAnho = FechaSinAnho(v)) return *sinAnho;
    // A time after the date (1985-05-15T00:00:00Z, 19850515T000000) belongs to no birthday.
    const qsizetype t = v.indexOf(QLatin1Char('T'));
    if (t > 0) v = v.first(t);
    if (const std::optional<FechaLeida> iso = FechaIso(v)) return *iso;
    // Some exporters write the local form in a vCard too.
    return FechaCsv(v.toString());
}

FechaLeida FechaCsv(const QString& valor, OrdenFecha orden) {
    QStringView v = QStringView(valor).trimmed();
    if (v.isEmpty()) return {};
    if (const std::optional<FechaLeida> sinAnho = FechaSinAnho(v)) return *sinAnho;
    // Spreadsheets add a time to dates ("15/05/1985 0:00:00").
    const qsizetype espacio = v.indexOf(QLatin1Char(' '));
    if (espacio > 0) v = v.first(espacio);
    if (const std::optional<FechaLeida> iso = FechaIso(v)) return *iso;
    for (QChar sep : {QLatin1Char('/'), QLatin1Char('-'), QLatin1Char('.')}) {
        const qsizetype a = v.indexOf(sep);
        if (a < 0) continue;
        const qsizetype b = v.indexOf(sep, a + 1);
        if (b < 0) return NoReconocida();
        const QStringView p1 = v.first(a);
        const QStringView p2 = v.mid(a + 1, b - a - 1);
        const QStringView anho = v.mid(b + 1);
        if (!Cifras(p1, 1, 2) || !Cifras(p2, 1, 2)) return NoReconocida();
        // A two-digit year could be 1985 or 2085; guessing would store a wrong birthday for good.
        if (!Cifras(anho, 4, 4)) return NoReconocida();
        const int dia = orden == OrdenFecha::DiaMes ? p1.toInt() : p2.toInt();
        const int mes = orden == OrdenFecha::DiaMes ? p2.toInt() : p1.toInt();
        return Formar(anho.toInt(), mes, dia);
    }
    return NoReconocida();
}

namespace {

QString MotivoFecha(FechaLeida::Estado estado, const QString& texto) {
    switch (estado) {
    case FechaLeida::Estado::Vacia:
        return QStringLiteral("no tiene fecha de nacimiento");
    case FechaLeida::Estado::SinAnho:
        return QStringLiteral("la fecha de nacimiento no lleva año (%1)").arg(texto.trimmed());
    case FechaLeida::Estado::NoExiste:
        return QStringLiteral("la fecha de nacimiento no existe (%1)").arg(texto.trimmed());
    case FechaLeida::Estado::NoReconocida:
    case FechaLeida::Estado::Valida:
        break;
    }
    return QStringLiteral("la fecha de nacimiento no se entiende (%1)").arg(texto.trimmed());
}

QString TextoFecha(const QDate& fecha) {
    return QStringLiteral("%1/%2/%3")
        .arg(fecha.day(), 2, 10, QLatin1Char('0'))
        .arg(fecha.month(), 2, 10, QLatin1Char('0'))
        .arg(fecha.year(), 4, 10, QLatin1Char('0'));
}

// Blanks and line breaks inside a name become single spaces: the agenda file keeps one line
// per value and drops the blanks around it.
QString LimpiarTexto(const QString& texto) {
    return texto.simplified();
}

QString OnomasticaValida(const QString& texto) {
    const QString limpio = texto.trimmed();
    const std::optional<DiaMes> partes = PartesOnomastica(limpio);
    if (!partes || partes->dia < 1 || partes->dia > 31 || limpio.size() != 5 + NombreMes(partes->mes).size())
        return kSinOnomastica;
    return limpio;
}

// What every reader does with one card or row once its fields are known.
void Admitir(ContactosLeidos& lectura, const char* tipoOrigen, int numero, const QString& nombreBruto,
             const QString& fechaTexto, const FechaLeida& fecha, const QString& email,
             const QString& onomastica, bool ordenDudoso = false) {
    const QString nombre = LimpiarTexto(nombreBruto);
    const QString origen = QString::fromLatin1(tipoOrigen) + QLatin1Char(' ') + QString::number(numero);
    const QString correo = email.trimmed().contains(QLatin1Char('@')) ? email.trimmed() : kNinguno;
    auto rechazar = [&](const QString& motivo, ContactoRechazado::Causa causa = ContactoRechazado::Causa::Otra) {
        ContactoRechazado rechazo{origen, nombre, motivo, causa};
        if (causa == ContactoRechazado::Causa::SinAnho) {
            rechazo.dia = fecha.dia;
            rechazo.mes = fecha.mes;
            rechazo.onomastica = OnomasticaValida(onomastica);
            rechazo.email = correo;
        }
        lectura.rechazados.push_back(std::move(rechazo));
    };
    if (nombre.isEmpty()) return rechazar(QStringLiteral("no tiene nombre"));
    if (fecha.estado == FechaLeida::Estado::SinAnho)
        return rechazar(MotivoFecha(fecha.estado, fechaTexto), ContactoRechazado::Causa::SinAnho);
    if (ordenDudoso)
        return rechazar(QStringLiteral("no se sabe si la fecha de nacimiento (%1) lleva primero el día o el mes: "
                                       "indíquelo con la opción --fechas dma|mda")
                            .arg(fechaTexto.trimmed()),
                        ContactoRechazado::Causa::OrdenDudoso);
    if (fecha.estado != FechaLeida::Estado::Valida) return rechazar(MotivoFecha(fecha.estado, fechaTexto));
    const QString fuera = CaracteresNoRepresentables(nombre + correo);
    if (!fuera.isEmpty()) {
        QStringList lista;
        for (qsizetype i = 0; i < fuera.size(); ++i) {
            const bool par = fuera[i].isHighSurrogate() && i + 1 < fuera.size();
            lista << QStringLiteral("«%1»").arg(fuera.mid(i, par ? 2 : 1));
            if (par) ++i;
        }
        return rechazar(QStringLiteral("tiene caracteres que la agenda no puede guardar: %1")
                            .arg(lista.join(QStringLiteral(", "))));
    }
    lectura.contactos.push_back({nombre, TextoFecha(fecha.fecha), OnomasticaValida(onomastica), correo});
    lectura.origenes.push_back(origen);
}

// ---------------------------------------------------------------------------------------------
// vCard

struct Propiedad {
    QByteArray nombre;                               // upper case, without group
    QList<QPair<QByteArray, QByteArray>> parametros; // names upper case; bare 2.1 types as TYPE
    QByteArray valor;                                // raw bytes
};

QList<QByteArray> PartirSinComillas(QByteArrayView texto, char separador) {
    QList<QByteArray> partes;
    bool comillas = false;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == '"')
            comillas = !comillas;
        else if (texto[i] == separador && !comillas) {
            partes << QByteArray::fromRawData(texto.data() + inicio, i - inicio);
            inicio = i + 1;
        }
    }
    partes << QByteArray::fromRawData(texto.data() + inicio, texto.size() - inicio);
    return partes;
}

// Only these properties make a contact; the rest of a card (telephones, addresses, photos) is
// passed over without taking its parameters apart, which most of the reading time would go to.
bool PropiedadQueCuenta(QByteArrayView linea) {
    qsizetype fin = 0;
    while (fin < linea.size() && linea[fin] != ';' && linea[fin] != ':')
        ++fin;
    QByteArrayView nombre = linea.first(fin).trimmed();
    const qsizetype punto = nombre.lastIndexOf('.');
    if (punto >= 0) nombre = nombre.sliced(punto + 1);
    for (const char* buscado : {"BEGIN", "END", "FN", "N", "BDAY", "EMAIL", "X-QUENDAL-ONOMASTICA"})
        if (nombre.compare(QByteArrayView(buscado), Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::optional<Propiedad> PartirLinea(QByteArrayView linea) {
    if (!PropiedadQueCuenta(linea)) return std::nullopt;
    // The value starts after the first ":" outside a quoted parameter value.
    bool comillas = false;
    qsizetype dosPuntos = -1;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        if (linea[i] == '"')
            comillas = !comillas;
        else if (linea[i] == ':' && !comillas) {
            dosPuntos = i;
            break;
        }
    }
    if (dosPuntos <= 0) return std::nullopt;
    Propiedad p;
    const QList<QByteArray> partes = PartirSinComillas(linea.first(dosPuntos), ';');
    QByteArray nombre = partes.first().trimmed().toUpper();
    const qsizetype punto = nombre.lastIndexOf('.');
    if (punto >= 0) nombre = nombre.mid(punto + 1); // "item1.EMAIL" (Apple's groups)
    p.nombre = nombre;
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const QByteArray& parte = partes[i];
        const qsizetype igual = parte.indexOf('=');
        if (igual < 0)
            p.parametros.append({QByteArray("TYPE"), parte.trimmed().toUpper()});
        else {
            QByteArray valor = parte.mid(igual + 1).trimmed();
            if (valor.size() >= 2 && valor.startsWith('"') && valor.endsWith('"'))
                valor = valor.mid(1, valor.size() - 2);
            p.parametros.append({parte.left(igual).trimmed().toUpper(), valor});
        }
    }
    p.valor = QByteArray::fromRawData(linea.data() + dosPuntos + 1, linea.size() - dosPuntos - 1);
    return p;
}

QByteArray Parametro(const Propiedad& p, const char* nombre) {
    for (const auto& [clave, valor] : p.parametros)
        if (clave == nombre) return valor;
    return {};
}

bool TieneTipo(const Propiedad& p, const char* tipo) {
    for (const auto& [clave, valor] : p.parametros) {
        if (clave != "TYPE") continue;
        for (const QByteArray& t : valor.split(','))
            if (t.trimmed().toUpper() == tipo) return true;
    }
    return false;
}

bool EsQuotedPrintable(const Propiedad& p) {
    return Parametro(p, "ENCODING").toUpper() == "QUOTED-PRINTABLE" || TieneTipo(p, "QUOTED-PRINTABLE");
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

QByteArray DecodificarQuotedPrintable(QByteArrayView texto) {
    QByteArray salida;
    salida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '=' && i + 2 < texto.size()) {
            const int alto = Hex(texto[i + 1]);
            const int bajo = Hex(texto[i + 2]);
            if (alto >= 0 && bajo >= 0) {
                salida.append(char(alto * 16 + bajo));
                i += 2;
                continue;
            }
        }
        salida.append(c);
    }
    return salida;
}

// Text value escapes of vCard 3.0 and 4.0 (2.1 escapes only ";"): "\n" is a line break, any
// other escaped character stands for itself.
QString QuitarEscapes(const QString& texto) {
    if (!texto.contains(QLatin1Char('\\'))) return texto;
    QString salida;
    salida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('\\') && i + 1 < texto.size()) {
            const QChar s = texto[++i];
            salida += (s == QLatin1Char('n') || s == QLatin1Char('N')) ? QChar(u'\n') : s;
        } else {
            salida += texto[i];
        }
    }
    return salida;
}

// Splits a structured value (N) at the ";" that are not escaped.
QStringList PartesEstructuradas(const QString& texto) {
    QStringList partes;
    QString actual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('\\') && i + 1 < texto.size()) {
            actual += texto[i];
            actual += texto[++i];
        } else if (texto[i] == QLatin1Char(';')) {
            partes << QuitarEscapes(actual);
            actual.clear();
        } else {
            actual += texto[i];
        }
    }
    partes << QuitarEscapes(actual);
    return partes;
}

QString ValorTexto(const Propiedad& p, Codificacion base) {
    const QByteArray bytes = EsQuotedPrintable(p) ? DecodificarQuotedPrintable(p.valor) : p.valor;
    Codificacion codificacion = base;
    const QByteArray charset = Parametro(p, "CHARSET");
    if (!charset.isEmpty()) CodificacionPorNombre(charset, codificacion);
    // A UTF-16 file was turned into UTF-8 before the lines were read.
    if (codificacion == Codificacion::Utf16LE || codificacion == Codificacion::Utf16BE)
        codificacion = Codificacion::Utf8;
    return Decodificar(bytes, codificacion);
}

// 1 is the most preferred; a value without preference comes after any with one.
int Preferencia(const Propiedad& p) {
    bool ok = false;
    const int pref = Parametro(p, "PREF").toInt(&ok);
    if (ok && pref >= 1) return pref;
    if (TieneTipo(p, "PREF")) return 1;
    return 1000;
}

struct Tarjeta {
    QString fn;
    QString n;
    QString bday;
    bool hayBday = false;
    QString email;
    int preferenciaEmail = 1001;
    QString onomastica;
};

QString NombreDeN(const QString& valor) {
    // N: family; given; additional; prefixes; suffixes. Spanish order: given, additional,
    // family.
    const QStringList p = PartesEstructuradas(valor);
    QStringList orden;
    for (int i : {3, 1, 2, 0, 4})
        if (i < p.size() && !p[i].trimmed().isEmpty()) orden << p[i].trimmed();
    return orden.join(QLatin1Char(' '));
}

void Anotar(Tarjeta& tarjeta, const Propiedad& p, Codificacion base) {
    if (p.nombre == "FN") {
        if (tarjeta.fn.isEmpty()) tarjeta.fn = QuitarEscapes(ValorTexto(p, base));
    } else if (p.nombre == "N") {
        if (tarjeta.n.isEmpty()) tarjeta.n = NombreDeN(ValorTexto(p, base));
    } else if (p.nombre == "BDAY") {
        if (!tarjeta.hayBday) {
            tarjeta.hayBday = true;
            tarjeta.bday = ValorTexto(p, base);
            // iOS marks a birthday saved without its year with a stand-in year.
            if (!Parametro(p, "X-APPLE-OMIT-YEAR").isEmpty())
                tarjeta.bday = QStringLiteral("--") + tarjeta.bday.mid(5);
        }
    } else if (p.nombre == "EMAIL") {
        const QString correo = QuitarEscapes(ValorTexto(p, base)).trimmed();
        const int pref = Preferencia(p);
        if (correo.contains(QLatin1Char('@')) && pref < tarjeta.preferenciaEmail) {
            tarjeta.email = correo;
            tarjeta.preferenciaEmail = pref;
        }
    } else if (p.nombre == "X-QUENDAL-ONOMASTICA") {
        tarjeta.onomastica = QuitarEscapes(ValorTexto(p, base));
    }
}

// Physical lines of the file, unfolded: a line that starts with a blank continues the one
// before (3.0, 4.0, and many 2.1 writers); a quoted-printable value ending in "=" continues on
// the next line (2.1's soft line break).
QList<QByteArray> LineasLogicas(QByteArrayView bytes) {
    QList<QByteArray> lineas;
    qsizetype i = 0;
    bool continuaQp = false;
    while (i < bytes.size()) {
        qsizetype fin = i;
        while (fin < bytes.size() && bytes[fin] != '\n' && bytes[fin] != '\r')
            ++fin;
        const QByteArrayView linea = bytes.sliced(i, fin - i);
        if (fin < bytes.size() && bytes[fin] == '\r' && fin + 1 < bytes.size() && bytes[fin + 1] == '\n')
            ++fin;
        i = fin + 1;

        if (!lineas.isEmpty() && continuaQp) {
            QByteArray& previa = lineas.last();
            previa.chop(1);
            previa += linea.startsWith(' ') || linea.startsWith('\t') ? linea.sliced(1) : linea;
        } else if (!lineas.isEmpty() && (linea.startsWith(' ') || linea.startsWith('\t'))) {
            lineas.last() += linea.sliced(1);
        } else {
            if (linea.trimmed().isEmpty()) {
                continuaQp = false;
                continue;
            }
            // Shares the file's bytes; a folded line gets its own copy when it grows.
            lineas << QByteArray::fromRawData(linea.data(), linea.size());
        }
        const QByteArray& ultima = lineas.last();
        const qsizetype dosPuntos = ultima.indexOf(':');
        continuaQp = ultima.endsWith('=') && dosPuntos > 0 &&
                     ultima.left(dosPuntos).toUpper().contains("QUOTED-PRINTABLE");
    }
    return lineas;
}

QByteArray ComoUtf8(const QByteArray& bytes, TextoDetectado& detectado) {
    const QByteArrayView resto = QByteArrayView(bytes).sliced(detectado.inicio);
    if (detectado.codificacion == Codificacion::Utf16LE || detectado.codificacion == Codificacion::Utf16BE)
        return Decodificar(resto, detectado.codificacion).toUtf8();
    return resto.toByteArray();
}

// ---------------------------------------------------------------------------------------------
// CSV

// Header names compared without case, accents, punctuation or repeated blanks.
QString Normalizar(const QString& texto) {
    const QString descompuesto = texto.normalized(QString::NormalizationForm_D).toLower();
    QString salida;
    for (QChar c : descompuesto) {
        if (c.isMark()) continue;
        if (c.isLetterOrNumber())
            salida += c;
        else if (!salida.isEmpty() && !salida.endsWith(QLatin1Char(' ')))
            salida += QLatin1Char(' ');
    }
    return salida.trimmed();
}

enum class Columna {
    Otra,
    NombreCompleto,
    Nombre, // our own export and address books with a single name column; a given name when a
            // family-name column exists
    NombreDePila,
    SegundoNombre,
    Apellidos,
    Nacimiento,
    AnhoNacimiento,
    MesNacimiento,
    DiaNacimiento,
    Email,
    Onomastica,
};

Columna ColumnaDe(const QString& cabecera) {
    static const QHash<QString, Columna> kColumnas = [] {
        QHash<QString, Columna> h;
        auto poner = [&h](std::initializer_list<const char*> nombres, Columna c) {
            for (const char* n : nombres)
                h.insert(QString::fromUtf8(n), c);
        };
        poner({"nombre completo", "full name", "display name", "nombre para mostrar", "nombre a mostrar",
               "mostrar nombre", "formatted name"},
              Columna::NombreCompleto);
        poner({"nombre", "name", "contacto", "contact"}, Columna::Nombre);
        poner({"first name", "given name", "nombre de pila"}, Columna::NombreDePila);
        poner({"middle name", "additional name", "segundo nombre", "otro nombre"}, Columna::SegundoNombre);
        poner({"last name", "family name", "surname", "apellidos", "apellido", "primer apellido"},
              Columna::Apellidos);
        poner({"birthday", "cumpleanos", "fecha de nacimiento", "fecha nacimiento", "nacimiento",
               "birth date", "birthdate", "date of birth", "f nacimiento", "fecha nac", "cumple"},
              Columna::Nacimiento);
        poner({"birth year", "ano de nacimiento", "ano nacimiento"}, Columna::AnhoNacimiento);
        poner({"birth month", "mes de nacimiento", "mes nacimiento"}, Columna::MesNacimiento);
        poner({"birth day", "dia de nacimiento", "dia nacimiento"}, Columna::DiaNacimiento);
        poner({"e mail", "email", "e mail address", "email address", "e mail 1 value", "e mail 1 address",
               "primary email", "correo", "correo electronico", "direccion de correo electronico",
               "correo electronico principal", "direccion de correo", "mail", "e mail 1"},
              Columna::Email);
        poner({"onomastica", "santo", "dia del santo", "saint s day", "name day"}, Columna::Onomastica);
        return h;
    }();
    return kColumnas.value(Normalizar(cabecera), Columna::Otra);
}

// RFC 4180 records: quoted fields may hold the separator, doubled quotes and line breaks.
std::vector<QStringList> Registros(QStringView texto, QChar separador, std::vector<int>& lineaDe,
                                   int primeraLinea) {
    std::vector<QStringList> registros;
    QStringList campos;
    QString campo;
    bool comillas = false;
    bool empezado = false;
    int linea = primeraLinea;
    int lineaRegistro = primeraLinea;
    auto cerrarRegistro = [&] {
        campos << campo;
        registros.push_back(campos);
        lineaDe.push_back(lineaRegistro);
        campos.clear();
        campo.clear();
        empezado = false;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (!empezado) {
            empezado = true;
            lineaRegistro = linea;
        }
        if (comillas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    comillas = false;
                }
            } else {
                if (c == QLatin1Char('\n')) ++linea;
                campo += c;
            }
        } else if (c == QLatin1Char('"') && campo.trimmed().isEmpty()) {
            comillas = true;
            campo.clear();
        } else if (c == separador) {
            campos << campo;
            campo.clear();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n')) ++i;
            ++linea;
            cerrarRegistro();
        } else {
            campo += c;
        }
    }
    if (empezado) cerrarRegistro();
    return registros;
}

QChar Separador(QStringView texto) {
    // The header row decides: the candidate that splits it most, outside quotes.
    int cuenta[3] = {0, 0, 0};
    const QChar candidatos[3] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    bool comillas = false;
    for (QChar c : texto) {
        if (c == QLatin1Char('"')) comillas = !comillas;
        if (comillas) continue;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) break;
        for (int k = 0; k < 3; ++k)
            if (c == candidatos[k]) ++cuenta[k];
    }
    int mejor = 0;
    for (int k = 1; k < 3; ++k)
        if (cuenta[k] > cuenta[mejor]) mejor = k;
    return candidatos[mejor];
}

// The first two numbers of a date written d/m/yyyy or m/d/yyyy (also with "-" or "."), as
// written; nothing for any other form (ISO dates, dates without a year, words).
std::optional<std::pair<int, int>> PartesAmbiguas(const QString& texto) {
    QStringView v = QStringView(texto).trimmed();
    const qsizetype espacio = v.indexOf(QLatin1Char(' '));
    if (espacio > 0) v = v.first(espacio);
    for (QChar sep : {QLatin1Char('/'), QLatin1Char('-'), QLatin1Char('.')}) {
        const qsizetype a = v.indexOf(sep);
        if (a < 1 || a > 2) continue;
        const qsizetype b = v.indexOf(sep, a + 1);
        if (b < 0) return std::nullopt;
        const QStringView p1 = v.first(a);
        const QStringView p2 = v.mid(a + 1, b - a - 1);
        if (!Cifras(p1, 1, 2) || !Cifras(p2, 1, 2) || !Cifras(v.mid(b + 1), 4, 4)) return std::nullopt;
        return std::pair{p1.toInt(), p2.toInt()};
    }
    return std::nullopt;
}

// The header of Orlenta's own CSV export, whatever the separator a spreadsheet saved it with.
bool EsCabeceraPropia(const QStringList& cabecera) {
    static const QStringList kPropia = {QStringLiteral("Nombre"), QStringLiteral("Fecha de nacimiento"),
                                        QStringLiteral("Onomástica"), QStringLiteral("Correo electrónico")};
    if (cabecera.size() != kPropia.size()) return false;
    for (qsizetype i = 0; i < cabecera.size(); ++i) {
        QString texto = cabecera[i].trimmed();
        if (i == 0 && texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
        if (texto != kPropia[i]) return false;
    }
    return true;
}

bool FilaVacia(const QStringList& campos) {
    for (const QString& c : campos)
        if (!c.trimmed().isEmpty()) return false;
    return true;
}

} // namespace

ContactosLeidos LeerVCard(const QByteArray& bytes, [[maybe_unused]] const OpcionesLectura& opciones) {
    ContactosLeidos lectura;
    TextoDetectado detectado = DetectarCodificacion(bytes);
    lectura.codificacion = detectado.codificacion;
    const QByteArray utf8 = ComoUtf8(bytes, detectado);
    const Codificacion base =
        detectado.codificacion == Codificacion::Windows1252 ? Codificacion::Windows1252 : Codificacion::Utf8;
    int profundidad = 0;
    int numero = 0;
    Tarjeta tarjeta;
    for (const QByteArray& linea : LineasLogicas(utf8)) {
        const std::optional<Propiedad> p = PartirLinea(linea);
        if (!p) continue;
        if (p->nombre == "BEGIN" && p->valor.trimmed().toUpper() == "VCARD") {
            // A card inside a card (2.1's AGENT) belongs to the outer one and is not a contact.
            if (profundidad++ == 0) {
                tarjeta = Tarjeta();
                ++numero;
            }
            continue;
        }
        if (p->nombre == "END" && p->valor.trimmed().toUpper() == "VCARD") {
            if (profundidad == 0) continue;
            if (--profundidad > 0) continue;
            const QString nombre = tarjeta.fn.trimmed().isEmpty() ? tarjeta.n : tarjeta.fn;
            const FechaLeida fecha = tarjeta.hayBday ? FechaVCard(tarjeta.bday) : FechaLeida();
            Admitir(lectura, "tarjeta", numero, nombre, tarjeta.bday, fecha, tarjeta.email,
                    tarjeta.onomastica);
            continue;
        }
        if (profundidad == 1) Anotar(tarjeta, *p, base);
    }
    if (numero == 0) {
        lectura.Fallar(QStringLiteral("El archivo no contiene ninguna tarjeta vCard (BEGIN:VCARD)."));
        return lectura;
    }
    return lectura;
}

ContactosLeidos LeerCsv(const QByteArray& bytes, const OpcionesLectura& opciones) {
    ContactosLeidos lectura;
    const TextoDetectado detectado = DetectarCodificacion(bytes);
    lectura.codificacion = detectado.codificacion;
    QString texto = Decodificar(QByteArrayView(bytes).sliced(detectado.inicio), detectado.codificacion);
    // Spreadsheets write their separator on a first line of its own ("sep=;").
    QChar separador;
    int primeraLinea = 1;
    if (texto.startsWith(QLatin1String("sep="), Qt::CaseInsensitive) && texto.size() > 4 &&
        (texto.size() == 5 || texto[5] == QLatin1Char('\r') || texto[5] == QLatin1Char('\n'))) {
        separador = texto[4];
        const qsizetype fin = texto.indexOf(QLatin1Char('\n'));
        texto = fin < 0 ? QString() : texto.mid(fin + 1);
        primeraLinea = 2;
    }
    std::vector<int> lineaDe;
    const std::vector<QStringList> registros =
        Registros(texto, separador.isNull() ? Separador(texto) : separador, lineaDe, primeraLinea);
    if (registros.empty()) {
        lectura.Fallar(QStringLiteral("El archivo está vacío."));
        return lectura;
    }

    const QStringList& cabecera = registros.front();
    QHash<Columna, QList<int>> columnas;
    for (int i = 0; i < cabecera.size(); ++i)
        columnas[ColumnaDe(cabecera[i])] << i;
    const bool hayNacimiento =
        columnas.contains(Columna::Nacimiento) ||
        (columnas.contains(Columna::AnhoNacimiento) && columnas.contains(Columna::MesNacimiento) &&
         columnas.contains(Columna::DiaNacimiento));
    const bool hayNombre = columnas.contains(Columna::NombreCompleto) || columnas.contains(Columna::Nombre) ||
                           columnas.contains(Columna::NombreDePila) || columnas.contains(Columna::Apellidos);
    if (!hayNombre || !hayNacimiento) {
        lectura.Fallar(QStringLiteral("La primera fila del archivo no tiene columnas de nombre y de fecha de "
                                      "nacimiento que se reconozcan (por ejemplo «Nombre» y «Fecha de "
                                      "nacimiento», o «Name» y «Birthday»)."));
        return lectura;
    }
    // With a family-name column beside it, "Nombre" is the given name (Outlook in Spanish).
    const bool nombreEsDePila =
        columnas.contains(Columna::Apellidos) && !columnas.contains(Columna::NombreDePila);

    auto campo = [](const QStringList& fila, Columna c, const QHash<Columna, QList<int>>& cols) {
        for (int i : cols.value(c))
            if (i < fila.size() && !fila[i].trimmed().isEmpty()) return fila[i].trimmed();
        return QString();
    };

    // Day and month order of dates like 3/4/1985. The file must tell it: a day above 12 in one
    // place settles it for every row. A file that does not (an English Outlook export whose days
    // are all 12 or less), or that says both, leaves the rows that read as two days to the
    // user's word; a wrong guess would store a wrong birthday for good.
    // Our own export writes dd/mm/yyyy always; its header says it is ours.
    const bool propio = EsCabeceraPropia(cabecera);
    std::optional<OrdenFecha> orden = opciones.orden;
    if (!orden && propio) orden = OrdenFecha::DiaMes;
    if (!orden) {
        bool diaPrimero = false;
        bool mesPrimero = false;
        for (std::size_t r = 1; r < registros.size(); ++r) {
            const std::optional<std::pair<int, int>> partes = PartesAmbiguas(campo(registros[r], Columna::Nacimiento, columnas));
            if (!partes) continue;
            if (partes->first > 12 && partes->second <= 12) diaPrimero = true;
            if (partes->second > 12 && partes->first <= 12) mesPrimero = true;
        }
        if (diaPrimero != mesPrimero) orden = diaPrimero ? OrdenFecha::DiaMes : OrdenFecha::MesDia;
    }

    for (std::size_t r = 1; r < registros.size(); ++r) {
        const QStringList& fila = registros[r];
        if (FilaVacia(fila)) continue;
        QString nombre = campo(fila, Columna::NombreCompleto, columnas);
        if (nombre.isEmpty() && !nombreEsDePila) nombre = campo(fila, Columna::Nombre, columnas);
        if (nombre.isEmpty()) {
            const QString pila =
                campo(fila, nombreEsDePila ? Columna::Nombre : Columna::NombreDePila, columnas);
            QStringList partes = {pila, campo(fila, Columna::SegundoNombre, columnas),
                                  campo(fila, Columna::Apellidos, columnas)};
            partes.removeAll(QString());
            nombre = partes.join(QLatin1Char(' '));
        }
        QString textoFecha = campo(fila, Columna::Nacimiento, columnas);
        bool dudoso = false;
        if (!orden) {
            const std::optional<std::pair<int, int>> partes = PartesAmbiguas(textoFecha);
            dudoso = partes && partes->first != partes->second && partes->first <= 12 && partes->second <= 12;
            if (dudoso) {
                lectura.ordenDudoso = true;
                if (lectura.ejemplosFecha.size() < 2) lectura.ejemplosFecha << textoFecha;
            }
        }
        // Read either way, a date with its day above 12 can only be one day.
        OrdenFecha ordenFila = orden.value_or(OrdenFecha::DiaMes);
        if (!orden) {
            const std::optional<std::pair<int, int>> partes = PartesAmbiguas(textoFecha);
            if (partes && partes->second > 12 && partes->first <= 12) ordenFila = OrdenFecha::MesDia;
        }
        FechaLeida fecha = FechaCsv(textoFecha, ordenFila);
        if (textoFecha.isEmpty()) {
            const QString anho = campo(fila, Columna::AnhoNacimiento, columnas);
            const QString mes = campo(fila, Columna::MesNacimiento, columnas);
            const QString dia = campo(fila, Columna::DiaNacimiento, columnas);
            if (!dia.isEmpty() || !mes.isEmpty() || !anho.isEmpty()) {
                QStringList partes = {dia, mes, anho};
                partes.removeAll(QString());
                textoFecha = partes.join(QLatin1Char('/'));
                if (anho.isEmpty() && !dia.isEmpty() && !mes.isEmpty())
                    fecha = {FechaLeida::Estado::SinAnho, {}};
                else
                    fecha = FechaCsv(QStringLiteral("%1/%2/%3").arg(dia, mes, anho), OrdenFecha::DiaMes);
            }
        }
        Admitir(lectura, "fila", lineaDe[r], nombre, textoFecha, fecha, campo(fila, Columna::Email, columnas),
                campo(fila, Columna::Onomastica, columnas), dudoso);
    }
    return lectura;
}

bool EsArchivoContactos(const QString& nombreArchivo) {
    const QString sufijo = QFileInfo(nombreArchivo).suffix().toLower();
    return sufijo == QLatin1String("vcf") || sufijo == QLatin1String("vcard") ||
           sufijo == QLatin1String("csv");
}

ContactosLeidos LeerArchivoContactos(const QString& ruta, const OpcionesLectura& opciones) {
    ContactosLeidos fallo;
    QFile archivo(ruta);
    const QFileInfo info(ruta);
    if (!info.isFile()) {
        fallo.Fallar(QStringLiteral("«%1» no es un archivo que se pueda leer.").arg(ruta));
        return fallo;
    }
    if (info.size() > kMaxBytesContactos) {
        fallo.Fallar(QStringLiteral("«%1» es demasiado grande para ser una lista de contactos.").arg(ruta));
        return fallo;
    }
    if (!archivo.open(QIODevice::ReadOnly)) {
        fallo.Fallar(QStringLiteral("No se puede leer «%1»: %2").arg(ruta, archivo.errorString()));
        return fallo;
    }
    const QByteArray bytes = archivo.read(kMaxBytesContactos + 1);
    // The content decides, not the name: an export saved as .csv that holds cards is read as
    // cards.
    const QByteArray cabeza = bytes.left(4096);
    TextoDetectado detectado = DetectarCodificacion(cabeza);
    const QByteArray inicio = ComoUtf8(cabeza, detectado).trimmed().left(11).toUpper();
    if (inicio.startsWith("BEGIN:VCARD")) return LeerVCard(bytes, opciones);
    return LeerCsv(bytes, opciones);
}
