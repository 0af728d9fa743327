#include "interchange/LecturaContactos.h"

#include "interchange/Exportacion.h"

#include "core/Cp1252.h"
#include "core/Fechas.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>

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
    if (mes < 1 || mes > 12 || dia < 1 || dia > DiasDelMes(mes, 2000))
        return {FechaLeida::Estado::NoExiste, {}};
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
    if (resto.size() == 5 && resto[2] == QLatin1Char('-') && Cifras(resto.first(2), 2, 2) &&
        Cifras(resto.mid(3), 2, 2))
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

namespace {

// 0/0/00, 00/00/0000, 0000-00-00: spreadsheets and English mail programs write a date that is
// not there as zeros.
bool SoloCeros(QStringView v) {
    bool cero = false;
    for (QChar c : v) {
        if (c == QLatin1Char('0'))
            cero = true;
        else if (c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return false;
    }
    return cero;
}

} // namespace

FechaLeida FechaVCard(const QString& valor, OrdenFecha orden) {
    QStringView v = QStringView(valor).trimmed();
    if (v.isEmpty() || SoloCeros(v)) return {};
    if (const std::optional<FechaLeida> sinAnho = FechaSinAnho(v)) return *sinAnho;
    // A time after the date (1985-05-15T00:00:00Z, 19850515T000000) belongs to no birthday.
    const qsizetype t = v.indexOf(QLatin1Char('T'));
    if (t > 0) v = v.first(t);
    if (const std::optional<FechaLeida> iso = FechaIso(v)) return *iso;
    // Some exporters write the local form in a vCard too.
    return FechaCsv(v.toString(), orden);
}

FechaLeida FechaCsv(const QString& valor, OrdenFecha orden) {
    QStringView v = QStringView(valor).trimmed();
    if (v.isEmpty()) return {};
    if (const std::optional<FechaLeida> sinAnho = FechaSinAnho(v)) return *sinAnho;
    // Spreadsheets add a time to dates ("15/05/1985 0:00:00").
    const qsizetype espacio = v.indexOf(QLatin1Char(' '));
    if (espacio > 0) v = v.first(espacio);
    if (SoloCeros(v)) return {};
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

// ---------------------------------------------------------------------------------------------
// What every reader does with a card or row once its fields are known

// A text from someone else's file as it may be shown to the user and printed on a terminal:
// control characters as their visible symbols (␛ for ESC, ␀ for NUL), and no longer than a
// reason needs.
QString Visible(QStringView texto, qsizetype maximo = -1) {
    const bool corto = maximo >= 0 && texto.size() > maximo;
    QString salida;
    salida.reserve(corto ? maximo + 1 : texto.size());
    for (QChar c : corto ? texto.first(maximo) : texto) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            salida += QChar(char16_t(0x2400 + u));
        else if (u == 0x7F)
            salida += QChar(char16_t(0x2421));
        else if (u >= 0x80 && u <= 0x9F)
            salida += QChar(char16_t(0xFFFD));
        else
            salida += c;
    }
    if (corto) salida += QChar(0x2026);
    return salida;
}

bool HayControl(QStringView texto) {
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return true;
    }
    return false;
}

// The characters Windows-1252 cannot hold, each once, «as written»: at most the first ten
// (a name in another script would otherwise give a reason as long as the file).
QString ListaNoRepresentables(QStringView texto) {
    // Most names are Latin-1 through and through, which the code page holds whole.
    if (std::all_of(texto.begin(), texto.end(), [](QChar c) {
            return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
        }))
        return {};
    QStringList lista;
    QSet<char32_t> vistos;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const bool par = c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
        const QStringView letra = texto.sliced(i, par ? 2 : 1);
        if (par) ++i;
        if (c == QLatin1Char('?') || Cp1252::codificar(letra.toString()) != "?") continue;
        const char32_t codigo = par ? QChar::surrogateToUcs4(letra[0], letra[1]) : c.unicode();
        if (vistos.contains(codigo)) continue;
        vistos.insert(codigo);
        if (lista.size() == 10) {
            lista << QString(QChar(0x2026));
            break;
        }
        lista << QStringLiteral("«%1»").arg(letra);
    }
    return lista.join(QStringLiteral(", "));
}

QString MotivoFecha(FechaLeida::Estado estado, const QString& texto) {
    const QString escrito = Visible(QStringView(texto).trimmed(), 40);
    switch (estado) {
    case FechaLeida::Estado::Vacia:
        return QStringLiteral("no tiene fecha de nacimiento");
    case FechaLeida::Estado::SinAnho:
        return QStringLiteral("la fecha de nacimiento no lleva año (%1)").arg(escrito);
    case FechaLeida::Estado::NoExiste:
        return QStringLiteral("la fecha de nacimiento no existe (%1)").arg(escrito);
    case FechaLeida::Estado::NoReconocida:
    case FechaLeida::Estado::Valida:
        break;
    }
    return QStringLiteral("la fecha de nacimiento no se entiende (%1)").arg(escrito);
}

QString TextoFecha(const QDate& fecha) {
    return QStringLiteral("%1/%2/%3")
        .arg(fecha.day(), 2, 10, QLatin1Char('0'))
        .arg(fecha.month(), 2, 10, QLatin1Char('0'))
        .arg(fecha.year(), 4, 10, QLatin1Char('0'));
}

QString OnomasticaValida(const QString& texto) {
    const QString limpio = texto.trimmed();
    if (limpio.size() > 20) return kSinOnomastica;
    const std::optional<DiaMes> partes = PartesOnomastica(limpio);
    if (!partes || partes->dia < 1 || partes->dia > 31 || limpio.size() != 5 + NombreMes(partes->mes).size())
        return kSinOnomastica;
    return limpio;
}

bool EsBlanco(QChar c) {
    return c.isSpace();
}

// The first address of a cell or value: Google writes several in one as "a ::: b". An address
// has an "@" and no blanks; a cell without one gives none.
QString PrimeraDireccion(QStringView valor) {
    qsizetype inicio = 0;
    while (inicio <= valor.size()) {
        qsizetype fin = valor.indexOf(u":::", inicio);
        if (fin < 0) fin = valor.size();
        const QStringView parte = valor.sliced(inicio, fin - inicio).trimmed();
        if (parte.contains(QLatin1Char('@')) && std::none_of(parte.begin(), parte.end(), EsBlanco))
            return parte.toString();
        inicio = fin + 3;
    }
    return kNinguno;
}

// The day-and-month order of a file, as its dates tell it: a date with its first number above 12
// can only be day first, one with its second above 12 only month first.
struct PistasOrden {
    bool diaPrimero = false;
    bool mesPrimero = false;
    std::optional<OrdenFecha> orden() const {
        if (diaPrimero == mesPrimero) return std::nullopt;
        return diaPrimero ? OrdenFecha::DiaMes : OrdenFecha::MesDia;
    }
};

// The first two numbers of a date written d/m/yyyy or m/d/yyyy (also with "-" or "."), as
// written; nothing for any other form (ISO dates, dates without a year, words).
std::optional<std::pair<int, int>> PartesAmbiguas(QStringView v) {
    v = v.trimmed();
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

// How one date written with "/" is read: in the order the user gave or the file told
// (`orden`); without one, a date with a number above 12 reads as the one day it can be, and
// one that reads as two days is left to the user (`dudoso`).
OrdenFecha OrdenDeFecha(const QString& texto, std::optional<OrdenFecha> orden, PistasOrden& pistas,
                        bool& dudoso) {
    dudoso = false;
    const std::optional<std::pair<int, int>> partes = PartesAmbiguas(texto);
    if (!partes) return orden.value_or(OrdenFecha::DiaMes);
    const auto [primero, segundo] = *partes;
    if (primero > 12 && segundo <= 12) pistas.diaPrimero = true;
    if (segundo > 12 && primero <= 12) pistas.mesPrimero = true;
    if (orden) return *orden;
    if (segundo > 12 && primero <= 12) return OrdenFecha::MesDia;
    dudoso = primero != segundo && primero >= 1 && segundo >= 1 && primero <= 12 && segundo <= 12;
    return OrdenFecha::DiaMes;
}

// One card or row, decoded.
struct Datos {
    QString nombre;
    QString fechaTexto;
    FechaLeida fecha;
    QString email; // the cell or value as written (possibly several addresses)
    QString onomastica;
    bool ordenDudoso = false;
    QString charsetDesconocido; // a CHARSET neither the readers nor ICU know, with text in it
};

class Lectura {
  public:
    explicit Lectura(ContactosLeidos& lectura) : lectura_(lectura) {}

    void Admitir(const char* tipoOrigen, int numero, const Datos& d) {
        // Blanks and line breaks inside a name become single spaces: the agenda file keeps one
        // line per value and drops the blanks around it.
        // Accents written as separate marks (as macOS writes them) are the letters the agenda
        // holds: composed first, then judged.
        const QString nombre = d.nombre.simplified().normalized(QString::NormalizationForm_C);
        auto origen = [&] {
            return QString::fromLatin1(tipoOrigen) + QLatin1Char(' ') + QString::number(numero);
        };
        const QString correoEscrito = d.email.trimmed();
        const QString correo = PrimeraDireccion(correoEscrito);
        auto rechazar = [&](const QString& motivo,
                            ContactoRechazado::Causa causa = ContactoRechazado::Causa::Otra) {
            if (int(lectura_.rechazados.size()) >= ContactosLeidos::kMaxGuardados) {
                ++lectura_.rechazadosSinGuardar;
                return;
            }
            ContactoRechazado rechazo{origen(), Visible(nombre), motivo, causa};
            if (causa == ContactoRechazado::Causa::SinAnho) {
                rechazo.dia = d.fecha.dia;
                rechazo.mes = d.fecha.mes;
                rechazo.onomastica = OnomasticaValida(d.onomastica);
                rechazo.email = HayControl(correo) ? kNinguno : correo;
            }
            lectura_.rechazados.push_back(std::move(rechazo));
        };
        if (!d.charsetDesconocido.isEmpty())
            return rechazar(QStringLiteral("está escrita en una codificación que no se conoce (%1)")
                                .arg(Visible(d.charsetDesconocido, 40)));
        if (nombre.isEmpty()) return rechazar(QStringLiteral("no tiene nombre"));
        // Tabs and line breaks are blanks (folded above); any other control character (NUL,
        // ESC, BEL...) would reach the terminal and the exported calendars as it is.
        if (HayControl(nombre)) return rechazar(QStringLiteral("el nombre tiene caracteres de control"));
        if (HayControl(correoEscrito))
            return rechazar(QStringLiteral("el correo electrónico tiene caracteres de control"));
        if (d.fecha.estado == FechaLeida::Estado::SinAnho)
            return rechazar(MotivoFecha(d.fecha.estado, d.fechaTexto), ContactoRechazado::Causa::SinAnho);
        if (d.ordenDudoso) {
            lectura_.ordenDudoso = true;
            const QString escrito = d.fechaTexto.trimmed();
            if (lectura_.ejemplosFecha.size() < 2 && !lectura_.ejemplosFecha.contains(escrito))
                lectura_.ejemplosFecha << escrito;
            return rechazar(
                QStringLiteral("no se sabe si la fecha de nacimiento (%1) lleva primero el día o el mes: "
                               "indíquelo con la opción --fechas dma|mda")
                    .arg(escrito),
                ContactoRechazado::Causa::OrdenDudoso);
        }
        if (d.fecha.estado != FechaLeida::Estado::Valida)
            return rechazar(MotivoFecha(d.fecha.estado, d.fechaTexto));
        QString fuera = ListaNoRepresentables(nombre);
        if (fuera.isEmpty()) fuera = ListaNoRepresentables(correo);
        if (!fuera.isEmpty())
            return rechazar(QStringLiteral("tiene caracteres que la agenda no puede guardar: %1").arg(fuera));
        if (int(lectura_.contactos.size()) >= ContactosLeidos::kMaxGuardados) {
            ++lectura_.contactosSinGuardar;
            return;
        }
        lectura_.contactos.push_back(
            {nombre, TextoFecha(d.fecha.fecha), OnomasticaValida(d.onomastica), correo});
        lectura_.origenes.push_back(origen());
    }

  private:
    ContactosLeidos& lectura_;
};

QString Decodificado(QByteArrayView bytes, bool utf8) {
    return utf8 ? QString::fromUtf8(bytes) : Cp1252::decodificar(bytes);
}

// ---------------------------------------------------------------------------------------------
// vCard

bool EsBlancoByte(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

QByteArrayView Recortado(QByteArrayView v) {
    while (!v.isEmpty() && EsBlancoByte(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && EsBlancoByte(v.back()))
        v.chop(1);
    return v;
}

bool Igual(QByteArrayView a, const char* b) {
    return a.compare(QByteArrayView(b), Qt::CaseInsensitive) == 0;
}

// A property line taken apart without copying: the parameters are looked up when asked for.
struct Propiedad {
    QByteArrayView nombre;     // without group ("item1.EMAIL" is EMAIL)
    QByteArrayView parametros; // what lies between the name and the value's ":"
    QByteArrayView valor;
    bool es(const char* n) const { return Igual(nombre, n); }
};

// Each parameter of `seccion` (";" outside quotes): f(name, value), a bare 2.1 type as TYPE;
// stops when f returns true.
template <typename F> void CadaParametro(QByteArrayView seccion, F&& f) {
    bool comillas = false;
    qsizetype inicio = 0;
    auto parte = [&](QByteArrayView p) {
        const qsizetype igual = p.indexOf('=');
        if (igual < 0) return f(QByteArrayView("TYPE"), Recortado(p));
        QByteArrayView valor = Recortado(p.sliced(igual + 1));
        if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"')
            valor = valor.sliced(1, valor.size() - 2);
        return f(Recortado(p.first(igual)), valor);
    };
    for (qsizetype i = 0; i < seccion.size(); ++i) {
        if (seccion[i] == '"')
            comillas = !comillas;
        else if (seccion[i] == ';' && !comillas) {
            if (parte(seccion.sliced(inicio, i - inicio))) return;
            inicio = i + 1;
        }
    }
    parte(seccion.sliced(inicio));
}

QByteArrayView Parametro(const Propiedad& p, const char* nombre) {
    QByteArrayView encontrado;
    CadaParametro(p.parametros, [&](QByteArrayView clave, QByteArrayView valor) {
        if (!Igual(clave, nombre)) return false;
        encontrado = valor;
        return true;
    });
    return encontrado;
}

bool TieneTipo(const Propiedad& p, const char* tipo) {
    bool tiene = false;
    CadaParametro(p.parametros, [&](QByteArrayView clave, QByteArrayView valor) {
        if (!Igual(clave, "TYPE")) return false;
        for (qsizetype inicio = 0; inicio <= valor.size();) {
            qsizetype coma = valor.indexOf(',', inicio);
            if (coma < 0) coma = valor.size();
            if (Igual(Recortado(valor.sliced(inicio, coma - inicio)), tipo)) return tiene = true;
            inicio = coma + 1;
        }
        return false;
    });
    return tiene;
}

// Only these properties make a contact; the rest of a card (telephones, addresses, photos) is
// passed over without taking it apart, which most of the reading time would go to.
std::optional<Propiedad> PartirLinea(QByteArrayView linea) {
    qsizetype fin = 0;
    while (fin < linea.size() && linea[fin] != ';' && linea[fin] != ':')
        ++fin;
    QByteArrayView nombre = Recortado(linea.first(fin));
    const qsizetype punto = nombre.lastIndexOf('.');
    if (punto >= 0) nombre = nombre.sliced(punto + 1); // "item1.EMAIL" (Apple's groups)
    bool cuenta = false;
    for (const char* buscado : {"BEGIN", "END", "FN", "N", "BDAY", "EMAIL", "X-QUENDAL-ONOMASTICA", "AGENT"})
        cuenta = cuenta || Igual(nombre, buscado);
    if (!cuenta || nombre.isEmpty()) return std::nullopt;
    // The value starts after the first ":" outside a quoted parameter value.
    bool comillas = false;
    qsizetype dosPuntos = -1;
    for (qsizetype i = fin; i < linea.size(); ++i) {
        if (linea[i] == '"')
            comillas = !comillas;
        else if (linea[i] == ':' && !comillas) {
            dosPuntos = i;
            break;
        }
    }
    if (dosPuntos < 0) return std::nullopt;
    const QByteArrayView parametros =
        fin < dosPuntos ? linea.sliced(fin + 1, dosPuntos - fin - 1) : QByteArrayView();
    return Propiedad{nombre, parametros, linea.sliced(dosPuntos + 1)};
}

bool EsQuotedPrintable(const Propiedad& p) {
    return Igual(Parametro(p, "ENCODING"), "QUOTED-PRINTABLE") || TieneTipo(p, "QUOTED-PRINTABLE");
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

// The first five parts of a structured value (N) split at the ";" that are not escaped; N has
// no more, and a value of a million ";" must not become a million strings.
QStringList PartesEstructuradas(const QString& texto) {
    QStringList partes;
    QString actual;
    for (qsizetype i = 0; i < texto.size() && partes.size() < 5; ++i) {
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
    if (partes.size() < 5) partes << QuitarEscapes(actual);
    return partes;
}

QString NombreDeN(const QString& valor) {
    // N: family; given; additional; prefixes; suffixes. Spanish order: given, additional,
    // family.
    const QStringList p = PartesEstructuradas(valor);
    QStringList orden;
    for (int i : {3, 1, 2, 0, 4})
        if (i < p.size() && !p[i].trimmed().isEmpty()) orden << p[i].trimmed();
    return orden.join(QLatin1Char(' '));
}

// 1 is the most preferred; a value without preference comes after any with one.
int Preferencia(const Propiedad& p) {
    bool ok = false;
    const int pref = Parametro(p, "PREF").toByteArray().toInt(&ok);
    if (ok && pref >= 1) return pref;
    if (TieneTipo(p, "PREF")) return 1;
    return 1000;
}

// A value as the card holds it: its bytes (quoted-printable undone) and the charset it names.
// It is decoded when the card ends, once the whole card's bytes tell their encoding.
struct Valor {
    QByteArray bytes;
    QByteArray charset;
    bool hay = false;
};

Valor ValorDe(const Propiedad& p) {
    Valor v;
    v.bytes = EsQuotedPrintable(p) ? DecodificarQuotedPrintable(p.valor) : p.valor.toByteArray();
    v.charset = Recortado(Parametro(p, "CHARSET")).toByteArray();
    v.hay = true;
    return v;
}

struct Tarjeta {
    Valor fn;
    Valor n;
    Valor bday;
    bool bdayAppleSinAnho = false;
    Valor email;
    int preferenciaEmail = 1001;
    Valor onomastica;
};

void Anotar(Tarjeta& tarjeta, const Propiedad& p) {
    if (p.es("FN")) {
        if (!tarjeta.fn.hay || Recortado(tarjeta.fn.bytes).isEmpty()) tarjeta.fn = ValorDe(p);
    } else if (p.es("N")) {
        if (!tarjeta.n.hay) tarjeta.n = ValorDe(p);
    } else if (p.es("BDAY")) {
        if (!tarjeta.bday.hay) {
            tarjeta.bday = ValorDe(p);
            // iOS marks a birthday saved without its year with a stand-in year.
            tarjeta.bdayAppleSinAnho = !Parametro(p, "X-APPLE-OMIT-YEAR").isEmpty();
        }
    } else if (p.es("EMAIL")) {
        const int pref = Preferencia(p);
        if (pref < tarjeta.preferenciaEmail) {
            Valor correo = ValorDe(p);
            if (!correo.bytes.contains('@')) return;
            tarjeta.email = std::move(correo);
            tarjeta.preferenciaEmail = pref;
        }
    } else if (p.es("X-QUENDAL-ONOMASTICA")) {
        tarjeta.onomastica = ValorDe(p);
    }
}

bool SoloAsciiBytes(QByteArrayView b) {
    return std::all_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A value's text: in the charset it names when it names one; otherwise as its card is written
// (UTF-8 when every byte of the card is, Windows-1252 when not).
QString Texto(const Valor& v, bool cardUtf8, QString& charsetDesconocido) {
    if (!v.hay) return {};
    if (!v.charset.isEmpty()) {
        QString texto;
        switch (DecodificarCharset(v.bytes, v.charset, texto)) {
        case CharsetDeclarado::Decodificado:
            return texto;
        case CharsetDeclarado::Desconocido:
            // Plain ASCII reads the same in any charset a contact file would use; anything else
            // would be a guess at letters.
            if (SoloAsciiBytes(v.bytes)) return QString::fromLatin1(v.bytes);
            charsetDesconocido = QString::fromLatin1(v.charset);
            return {};
        case CharsetDeclarado::NoValido:
            // A writer that named the wrong charset (UTF-8 over Windows-1252 bytes, mostly).
            break;
        }
        return Decodificado(v.bytes, EsUtf8Valido(v.bytes));
    }
    return Decodificado(v.bytes, cardUtf8 && EsUtf8Valido(v.bytes));
}

Datos DatosDe(const Tarjeta& t, bool cardUtf8) {
    Datos d;
    QString desconocido;
    auto usado = [&](const Valor& v) {
        QString fuera;
        QString texto = Texto(v, cardUtf8, fuera);
        if (!fuera.isEmpty() && d.charsetDesconocido.isEmpty()) d.charsetDesconocido = fuera;
        return texto;
    };
    const QString fn = QuitarEscapes(usado(t.fn));
    d.nombre = fn.trimmed().isEmpty() ? NombreDeN(usado(t.n)) : fn;
    if (t.bday.hay) {
        d.fechaTexto = usado(t.bday);
        if (t.bdayAppleSinAnho) d.fechaTexto = QStringLiteral("--") + d.fechaTexto.mid(5);
    }
    d.email = QuitarEscapes(usado(t.email));
    d.onomastica = QuitarEscapes(usado(t.onomastica));
    return d;
}

// Logical lines of the file, unfolded, one at a time: f(line, offset of its first byte). A line
// that starts with a blank continues the one before (3.0, 4.0, and many 2.1 writers); a
// quoted-printable value ending in "=" continues on the next line (2.1's soft line break).
// Each byte is looked at a bounded number of times, however many times a line is folded.
template <typename F> void CadaLineaLogica(QByteArrayView bytes, F&& f) {
    QByteArrayView actual; // the line so far, while it is not folded
    QByteArray unida;      // the line so far, once it is
    bool plegada = false;
    bool hay = false;
    qsizetype inicioActual = 0;
    qsizetype dosPuntos = -1;     // where the line's first ":" is, once seen
    bool quotedPrintable = false; // known once the ":" is seen
    bool continuaQp = false;
    auto linea = [&]() -> QByteArrayView { return plegada ? QByteArrayView(unida) : actual; };
    auto examinar = [&](qsizetype desde) {
        const QByteArrayView l = linea();
        if (dosPuntos < 0) {
            const qsizetype d = l.indexOf(':', desde);
            if (d > 0) {
                dosPuntos = d;
                quotedPrintable = l.first(d).toByteArray().toUpper().contains("QUOTED-PRINTABLE");
            }
        }
        continuaQp = quotedPrintable && dosPuntos > 0 && l.endsWith('=');
    };
    auto anhadir = [&](QByteArrayView trozo) {
        if (!plegada) {
            unida = actual.toByteArray();
            plegada = true;
        }
        const qsizetype antes = unida.size();
        unida += trozo;
        examinar(std::max<qsizetype>(0, antes - 1));
    };
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype inicio = i;
        qsizetype fin = i;
        while (fin < bytes.size() && bytes[fin] != '\n' && bytes[fin] != '\r')
            ++fin;
        const QByteArrayView fisica = bytes.sliced(i, fin - i);
        if (fin < bytes.size() && bytes[fin] == '\r' && fin + 1 < bytes.size() && bytes[fin + 1] == '\n')
            ++fin;
        i = fin + 1;
        const bool blanco = fisica.startsWith(' ') || fisica.startsWith('\t');
        if (hay && continuaQp) {
            if (plegada)
                unida.chop(1);
            else
                actual.chop(1);
            anhadir(blanco ? fisica.sliced(1) : fisica);
        } else if (hay && blanco) {
            anhadir(fisica.sliced(1));
        } else if (Recortado(fisica).isEmpty()) {
            continuaQp = false;
        } else {
            if (hay) f(linea(), inicioActual);
            hay = true;
            plegada = false;
            unida.clear();
            actual = fisica;
            inicioActual = inicio;
            dosPuntos = -1;
            quotedPrintable = false;
            examinar(0);
        }
    }
    if (hay) f(linea(), inicioActual);
}

QByteArray ComoUtf8(const QByteArray& bytes, const TextoDetectado& detectado) {
    const QByteArrayView resto = QByteArrayView(bytes).sliced(detectado.inicio);
    if (detectado.codificacion == Codificacion::Utf16LE || detectado.codificacion == Codificacion::Utf16BE)
        return Decodificar(resto, detectado.codificacion).toUtf8();
    return QByteArray::fromRawData(resto.data(), resto.size());
}

// A file's bytes as the readers walk them: UTF-8 where the file said so, its own bytes otherwise.
struct TextoArchivo {
    QByteArray bytes;
    // A file with a byte-order mark says its encoding for every card and row; without one, each
    // says its own (one card pasted from elsewhere does not change how the others read).
    bool todoUtf8 = false;
};

TextoArchivo PrepararTexto(const QByteArray& bytes, ContactosLeidos& lectura) {
    const TextoDetectado detectado = DetectarCodificacion(bytes);
    lectura.codificacion = detectado.codificacion;
    return {ComoUtf8(bytes, detectado), detectado.inicio > 0 || detectado.codificacion == Codificacion::Utf16LE ||
                                            detectado.codificacion == Codificacion::Utf16BE};
}

ContactosLeidos LeerVCardEnOrden(const QByteArray& bytes, std::optional<OrdenFecha> orden,
                                 PistasOrden& pistas) {
    ContactosLeidos lectura;
    Lectura admitir(lectura);
    const auto [texto, todoUtf8] = PrepararTexto(bytes, lectura);
    int profundidad = 0;
    int numero = 0;
    qsizetype inicioTarjeta = 0;
    Tarjeta tarjeta;
    bool trasAgente = false; // the last property was an AGENT whose card follows
    // A card without its END:VCARD is a card of the file all the same: refused, and counted.
    auto sinTerminar = [&](qsizetype fin) {
        const bool utf8 = todoUtf8 || EsUtf8Valido(QByteArrayView(texto).sliced(
                                          inicioTarjeta, std::min(fin, texto.size()) - inicioTarjeta));
        const QString nombre = DatosDe(tarjeta, utf8).nombre;
        ContactoRechazado rechazo{QStringLiteral("tarjeta %1").arg(numero), Visible(nombre.simplified()),
                                  QStringLiteral("la tarjeta no termina (le falta END:VCARD)")};
        if (int(lectura.rechazados.size()) < ContactosLeidos::kMaxGuardados)
            lectura.rechazados.push_back(std::move(rechazo));
        else
            ++lectura.rechazadosSinGuardar;
    };
    CadaLineaLogica(texto, [&](QByteArrayView linea, qsizetype inicio) {
        const std::optional<Propiedad> p = PartirLinea(linea);
        if (!p) return;
        const bool agente = trasAgente;
        trasAgente = p->es("AGENT") && Recortado(p->valor).isEmpty();
        if (p->es("BEGIN") && Igual(Recortado(p->valor), "VCARD")) {
            // A card inside a card (2.1's AGENT) belongs to the outer one and is not a contact.
            // Any other BEGIN inside a card means that card never ended: it is refused, and
            // the new one is read as the next card rather than swallowed by it.
            if (profundidad > 0 && !agente) {
                sinTerminar(inicio);
                profundidad = 0;
            }
            if (profundidad++ == 0) {
                tarjeta = Tarjeta();
                ++numero;
                inicioTarjeta = inicio;
            }
            return;
        }
        if (p->es("END") && Igual(Recortado(p->valor), "VCARD")) {
            if (profundidad == 0) return;
            if (--profundidad > 0) return;
            const qsizetype fin = inicio + linea.size();
            const bool utf8 = todoUtf8 || EsUtf8Valido(QByteArrayView(texto).sliced(
                                              inicioTarjeta, std::min(fin, texto.size()) - inicioTarjeta));
            Datos d = DatosDe(tarjeta, utf8);
            const OrdenFecha ordenFila = OrdenDeFecha(d.fechaTexto, orden, pistas, d.ordenDudoso);
            d.fecha = tarjeta.bday.hay ? FechaVCard(d.fechaTexto, ordenFila) : FechaLeida();
            admitir.Admitir("tarjeta", numero, d);
            return;
        }
        if (profundidad == 1) Anotar(tarjeta, *p);
    });
    if (numero == 0) {
        lectura.Fallar(QStringLiteral("El archivo no contiene ninguna tarjeta vCard (BEGIN:VCARD)."));
        return lectura;
    }
    if (profundidad > 0) sinTerminar(texto.size());
    return lectura;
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
    // No header name is long; a long one is no column of ours (and is not worth normalising).
    if (cabecera.size() > 64) return Columna::Otra;
    return kColumnas.value(Normalizar(cabecera), Columna::Otra);
}

// One record (RFC 4180: quoted fields may hold the separator, doubled quotes and line breaks).
// Only the fields asked for are kept, in one block of bytes, and only when not blank.
struct FilaCsv {
    struct Campo {
        int indice;
        qsizetype desde;
        qsizetype largo;
    };
    QByteArray bytes;
    std::vector<Campo> campos;
    int totalCampos = 0;
    bool vacia = true; // every field blank
    int linea = 0;
    qsizetype inicio = 0;
    qsizetype fin = 0;
};

class RegistrosCsv {
  public:
    RegistrosCsv(QByteArrayView texto, char separador, int primeraLinea)
        : texto_(texto), separador_(separador), linea_(primeraLinea) {}

    // The next record; `guardar(indice)` says which fields to keep.
    template <typename G> bool Siguiente(FilaCsv& fila, G&& guardar) {
        const qsizetype n = texto_.size();
        if (pos_ >= n) return false;
        fila.bytes.resize(0);
        fila.campos.clear();
        fila.totalCampos = 0;
        fila.vacia = true;
        fila.linea = linea_;
        fila.inicio = pos_;
        campo_.resize(0);
        bool comillas = false;
        bool soloBlancos = true; // the field so far, for a quote that opens it after blanks
        auto cerrarCampo = [&] {
            const int indice = fila.totalCampos++;
            if (!soloBlancos) {
                fila.vacia = false;
                if (guardar(indice)) {
                    fila.campos.push_back({indice, fila.bytes.size(), campo_.size()});
                    fila.bytes += campo_;
                }
            }
            campo_.resize(0);
            soloBlancos = true;
        };
        const char* p = texto_.data();
        while (pos_ < n) {
            const char c = p[pos_];
            if (comillas) {
                if (c == '"') {
                    if (pos_ + 1 < n && p[pos_ + 1] == '"') {
                        campo_ += '"';
                        soloBlancos = false;
                        pos_ += 2;
                    } else {
                        comillas = false;
                        ++pos_;
                    }
                    continue;
                }
                // A run up to the next quote, at once.
                const char* q = static_cast<const char*>(std::memchr(p + pos_, '"', std::size_t(n - pos_)));
                const qsizetype hasta = q ? q - p : n;
                for (qsizetype k = pos_; k < hasta; ++k) {
                    if (p[k] == '\n') ++linea_;
                    if (soloBlancos && !EsBlancoByte(p[k])) soloBlancos = false;
                }
                campo_.append(p + pos_, hasta - pos_);
                pos_ = hasta;
                continue;
            }
            if (c == '"' && soloBlancos) {
                comillas = true;
                campo_.resize(0);
                ++pos_;
            } else if (c == separador_) {
                cerrarCampo();
                ++pos_;
            } else if (c == '\r' || c == '\n') {
                fila.fin = pos_;
                if (c == '\r' && pos_ + 1 < n && p[pos_ + 1] == '\n') ++pos_;
                ++pos_;
                ++linea_;
                cerrarCampo();
                return true;
            } else {
                if (soloBlancos && !EsBlancoByte(c)) soloBlancos = false;
                campo_ += c;
                ++pos_;
            }
        }
        fila.fin = pos_;
        cerrarCampo();
        return true;
    }

  private:
    QByteArrayView texto_;
    char separador_;
    int linea_;
    qsizetype pos_ = 0;
    QByteArray campo_;
};

char Separador(QByteArrayView texto) {
    // The header row decides: the candidate that splits it most, outside quotes.
    int cuenta[3] = {0, 0, 0};
    const char candidatos[3] = {',', ';', '\t'};
    bool comillas = false;
    for (char c : texto) {
        if (c == '"') comillas = !comillas;
        if (comillas) continue;
        if (c == '\n' || c == '\r') break;
        for (int k = 0; k < 3; ++k)
            if (c == candidatos[k]) ++cuenta[k];
    }
    int mejor = 0;
    for (int k = 1; k < 3; ++k)
        if (cuenta[k] > cuenta[mejor]) mejor = k;
    return candidatos[mejor];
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

// Our own export guards a cell that a spreadsheet would take for a formula with one more "'"
// in front (PareceFormulaCsv): that "'" is not part of the value.
QString SinProteccionDeFormula(QString texto) {
    if (texto.startsWith(QLatin1Char('\'')) && PareceFormulaCsv(texto)) texto.remove(0, 1);
    return texto;
}

ContactosLeidos LeerCsvEnOrden(const QByteArray& bytes, std::optional<OrdenFecha> orden,
                               PistasOrden& pistas) {
    ContactosLeidos lectura;
    Lectura admitir(lectura);
    const auto [utf8, todoUtf8] = PrepararTexto(bytes, lectura);
    QByteArrayView texto = utf8;
    // Spreadsheets write their separator on a first line of its own ("sep=;").
    char separador = 0;
    int primeraLinea = 1;
    if (texto.size() > 4 && Igual(texto.first(4), "sep=") &&
        (texto.size() == 5 || texto[5] == '\r' || texto[5] == '\n')) {
        separador = texto[4];
        const qsizetype fin = texto.indexOf('\n');
        texto = fin < 0 ? QByteArrayView() : texto.sliced(fin + 1);
        primeraLinea = 2;
    }
    if (!separador) separador = Separador(texto);
    RegistrosCsv registros(texto, separador, primeraLinea);
    FilaCsv fila;
    auto filaUtf8 = [&] {
        return todoUtf8 || EsUtf8Valido(texto.sliced(fila.inicio, fila.fin - fila.inicio));
    };
    if (!registros.Siguiente(fila, [](int) { return true; })) {
        lectura.Fallar(QStringLiteral("El archivo está vacío."));
        return lectura;
    }

    // The header: which column is which.
    std::vector<Columna> columnaDe(std::size_t(fila.totalCampos), Columna::Otra);
    QHash<Columna, int> hay;
    QStringList cabecera;
    {
        const bool enUtf8 = filaUtf8();
        std::size_t siguiente = 0;
        for (const FilaCsv::Campo& c : fila.campos) {
            const QString nombre = Decodificado(QByteArrayView(fila.bytes).sliced(c.desde, c.largo), enUtf8);
            columnaDe[std::size_t(c.indice)] = ColumnaDe(nombre);
            ++hay[columnaDe[std::size_t(c.indice)]];
            if (fila.totalCampos <= 4) {
                while (int(siguiente) < c.indice) {
                    cabecera << QString();
                    ++siguiente;
                }
                cabecera << nombre;
                ++siguiente;
            }
        }
        while (fila.totalCampos <= 4 && cabecera.size() < fila.totalCampos)
            cabecera << QString();
    }
    const bool hayNacimiento = hay.contains(Columna::Nacimiento) ||
                               (hay.contains(Columna::AnhoNacimiento) &&
                                hay.contains(Columna::MesNacimiento) && hay.contains(Columna::DiaNacimiento));
    const bool hayNombre = hay.contains(Columna::NombreCompleto) || hay.contains(Columna::Nombre) ||
                           hay.contains(Columna::NombreDePila) || hay.contains(Columna::Apellidos);
    if (!hayNombre || !hayNacimiento) {
        lectura.Fallar(QStringLiteral("La primera fila del archivo no tiene columnas de nombre y de fecha de "
                                      "nacimiento que se reconozcan (por ejemplo «Nombre» y «Fecha de "
                                      "nacimiento», o «Name» y «Birthday»)."));
        return lectura;
    }
    // With a family-name column beside it, "Nombre" is the given name (Outlook in Spanish).
    const bool nombreEsDePila = hay.contains(Columna::Apellidos) && !hay.contains(Columna::NombreDePila);
    // Our own export writes dd/mm/yyyy always; its header says it is ours.
    const bool propio = EsCabeceraPropia(cabecera);
    if (!orden && propio) orden = OrdenFecha::DiaMes;

    auto guardar = [&](int indice) {
        return std::size_t(indice) < columnaDe.size() && columnaDe[std::size_t(indice)] != Columna::Otra;
    };
    while (registros.Siguiente(fila, guardar)) {
        if (fila.vacia) continue;
        const bool enUtf8 = filaUtf8();
        auto campo = [&](Columna columna) {
            for (const FilaCsv::Campo& c : fila.campos) {
                if (columnaDe[std::size_t(c.indice)] != columna) continue;
                QString valor = Decodificado(QByteArrayView(fila.bytes).sliced(c.desde, c.largo), enUtf8);
                if (propio) valor = SinProteccionDeFormula(std::move(valor));
                valor = valor.trimmed();
                if (!valor.isEmpty()) return valor;
            }
            return QString();
        };
        Datos d;
        d.nombre = campo(Columna::NombreCompleto);
        if (d.nombre.isEmpty() && !nombreEsDePila) d.nombre = campo(Columna::Nombre);
        if (d.nombre.isEmpty()) {
            QStringList partes = {campo(nombreEsDePila ? Columna::Nombre : Columna::NombreDePila),
                                  campo(Columna::SegundoNombre), campo(Columna::Apellidos)};
            partes.removeAll(QString());
            d.nombre = partes.join(QLatin1Char(' '));
        }
        d.fechaTexto = campo(Columna::Nacimiento);
        if (!d.fechaTexto.isEmpty()) {
            const OrdenFecha ordenFila = OrdenDeFecha(d.fechaTexto, orden, pistas, d.ordenDudoso);
            d.fecha = FechaCsv(d.fechaTexto, ordenFila);
        } else {
            // Separate columns name the day and the month: no order to guess.
            const QString anho = campo(Columna::AnhoNacimiento);
            const QString mes = campo(Columna::MesNacimiento);
            const QString dia = campo(Columna::DiaNacimiento);
            QStringList partes = {dia, mes, anho};
            partes.removeAll(QString());
            d.fechaTexto = partes.join(QLatin1Char('/'));
            const bool ceros = SoloCeros(QString(dia + mes + anho));
            if (ceros || d.fechaTexto.isEmpty())
                d.fecha = {};
            else if (anho.isEmpty() && Cifras(dia, 1, 2) && Cifras(mes, 1, 2))
                d.fecha = SinAnho(dia.toInt(), mes.toInt());
            else if (anho.isEmpty())
                d.fecha = NoReconocida();
            else
                d.fecha = FechaCsv(QStringLiteral("%1/%2/%3").arg(dia, mes, anho), OrdenFecha::DiaMes);
        }
        d.email = campo(Columna::Email);
        d.onomastica = campo(Columna::Onomastica);
        admitir.Admitir("fila", fila.linea, d);
    }
    return lectura;
}

} // namespace

// The order of day and month comes from the user or from the file. A file tells it only once
// read to its end (one date with a day above 12 anywhere), so a file that had rows reading as
// two days is read again in the order the rest of it told, when it told one.
ContactosLeidos LeerVCard(const QByteArray& bytes, const OpcionesLectura& opciones) {
    PistasOrden pistas;
    ContactosLeidos lectura = LeerVCardEnOrden(bytes, opciones.orden, pistas);
    if (lectura.ordenDudoso && pistas.orden()) return LeerVCardEnOrden(bytes, pistas.orden(), pistas);
    return lectura;
}

ContactosLeidos LeerCsv(const QByteArray& bytes, const OpcionesLectura& opciones) {
    PistasOrden pistas;
    ContactosLeidos lectura = LeerCsvEnOrden(bytes, opciones.orden, pistas);
    if (lectura.ordenDudoso && pistas.orden()) return LeerCsvEnOrden(bytes, pistas.orden(), pistas);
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
    const TextoDetectado detectado = DetectarCodificacion(cabeza);
    const QByteArray inicio = ComoUtf8(cabeza, detectado).trimmed().left(11).toUpper();
    if (inicio.startsWith("BEGIN:VCARD")) return LeerVCard(bytes, opciones);
    return LeerCsv(bytes, opciones);
}
