#include "interchange/Exportacion.h"

#include "core/AtomicWrite.h"
#include "core/Fechas.h"
#include "core/Opciones.h"
#include "core/Perfil.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTimeZone>

#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");

QString FechaIso(const QDate& fecha) {
    return QStringLiteral("%1-%2-%3")
        .arg(fecha.year(), 4, 10, QLatin1Char('0'))
        .arg(fecha.month(), 2, 10, QLatin1Char('0'))
        .arg(fecha.day(), 2, 10, QLatin1Char('0'));
}

bool TieneOnomastica(const Contacto& c) {
    const std::optional<DiaMes> santo = PartesOnomastica(c.onomastica);
    return santo && santo->dia >= 1 && santo->dia <= 31;
}

bool TieneEmail(const Contacto& c) {
    return c.email.trimmed().contains(QLatin1Char('@')) &&
           c.email.trimmed().compare(kNinguno, Qt::CaseInsensitive) != 0;
}

// ---------------------------------------------------------------------------------------------
// vCard 3.0

// Control characters (0x00-0x1F and DEL) have no place in a text value of vCard, iCalendar or
// a spreadsheet cell, and a stored name can still hold one (an old agenda, a pasted tab). A
// carriage return is dropped: it is half of a line break, whose newline each format writes its
// own way. Any other becomes a blank rather than nothing, so that a tab or an escape between two
// words never glues them into one; a name's UIDs are taken from the stored name and do not
// change with this.
bool EsControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

QString EscaparVCard(const QString& texto) {
    QString salida;
    salida.reserve(texto.size() + 4);
    for (QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            salida += QLatin1Char('\\');
            salida += c;
        } else if (c == QLatin1Char('\n')) {
            salida += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\r')) {
            continue;
        } else if (EsControl(c.unicode())) {
            salida += QLatin1Char(' ');
        } else {
            salida += c;
        }
    }
    return salida;
}

// N from the one name the agenda keeps. A name written "Family, Given" (one comma, text on both
// sides) is split there, as address books and phones sort by N's family part. Any other name
// stays whole in the given-name part: a Spanish name's surnames cannot be told from its given
// names ("María José Pérez", "José María de la Peña"), so no split is guessed. FN always keeps
// the whole name.
QString NVCard(const QString& nombre) {
    const QStringList partes = nombre.split(QLatin1Char(','));
    if (partes.size() == 2) {
        const QString apellidos = partes[0].trimmed();
        const QString nombrePila = partes[1].trimmed();
        if (!apellidos.isEmpty() && !nombrePila.isEmpty())
            return EscaparVCard(apellidos) + QLatin1Char(';') + EscaparVCard(nombrePila) + QStringLiteral(";;;");
    }
    return QLatin1Char(';') + EscaparVCard(nombre) + QStringLiteral(";;;");
}

void Linea(QByteArray& salida, const QString& linea) {
    LineaPlegadaUtf8(salida, linea.toUtf8());
}

// ---------------------------------------------------------------------------------------------
// CSV

} // namespace

bool PareceFormulaCsv(const QString& celda) {
    qsizetype i = 0;
    while (i < celda.size() && celda[i] == QLatin1Char('\''))
        ++i;
    if (i == celda.size()) return false;
    const QChar c = celda[i];
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@') ||
           c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

namespace {

// One cell. Line breaks in a cell are legal CSV but are met as the end of a row by many readers:
// a newline becomes a blank, as every other control character (see EsControl), and a carriage
// return is dropped.
QString CampoCsv(const QString& original) {
    QString texto;
    texto.reserve(original.size());
    for (QChar c : original) {
        if (c == QLatin1Char('\r')) continue;
        texto += EsControl(c.unicode()) ? QLatin1Char(' ') : c;
    }
    // CSV injection (OWASP): one apostrophe more in front, and quotes around.
    const bool formula = PareceFormulaCsv(texto);
    const bool comillas = formula || texto.contains(QLatin1Char(',')) || texto.contains(QLatin1Char('"')) ||
                          texto != texto.trimmed();
    if (!comillas) return texto;
    QString doble = texto;
    doble.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + (formula ? QStringLiteral("'") : QString()) + doble + QLatin1Char('"');
}

// ---------------------------------------------------------------------------------------------
// iCalendar

QByteArray DiaIcal(const QDate& fecha) {
    char texto[16];
    const int n =
        std::snprintf(texto, sizeof texto, "%04d%02d%02d", fecha.year(), fecha.month(), fecha.day());
    return QByteArray(texto, n);
}

// The value texts libical writes for a rule and a duration: the handful an export needs are
// asked of it once, and the many events are written line by line (libical building and
// printing 65 000 components costs seconds).
QByteArray ReglaIcal(const char* regla) {
    const icalrecurrencetype r = icalrecurrencetype_from_string(regla);
    char* texto = icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&r));
    QByteArray salida(texto ? texto : regla);
    std::free(texto);
    return salida;
}

// TEXT value bytes: backslash, semicolon, comma and line breaks escaped.
QByteArray EscaparUtf8(const QByteArray& texto) {
    QByteArray salida;
    salida.reserve(texto.size() + 4);
    for (char c : texto) {
        if (c == '\\' || c == ',' || c == ';') {
            salida += '\\';
            salida += c;
        } else if (c == '\n') {
            salida += "\\n";
        } else if (c == '\r') {
            continue;
        } else if (EsControl(static_cast<unsigned char>(c))) {
            salida += ' '; // see EsControl
        } else {
            salida += c;
        }
    }
    return salida;
}

struct EscritorCalendario {
    QByteArray salida;
    QByteArray marca;
    QByteArray reglaAnual;
    QByteArray reglaBisiesto;
    QByteArray disparo;      // empty without alarm
    QByteArray prefijoAviso; // "Dentro de 3 días: "
    QByteArray linea_;

    void linea(const char* texto) {
        salida += texto;
        salida += kCrlf;
    }
    // Most lines are short: written straight into the output, and folded only when longer
    // than a content line may be.
    void lineaCon(const char* propiedad, const QByteArray& a, const QByteArray& b = {},
                  const QByteArray& c = {}) {
        const qsizetype inicio = salida.size();
        salida += propiedad;
        salida += a;
        salida += b;
        salida += c;
        if (salida.size() - inicio > 75) {
            linea_ = salida.sliced(inicio);
            salida.truncate(inicio);
            LineaPlegadaUtf8(salida, linea_);
        } else {
            salida += kCrlf;
        }
    }
    // `nombre` comes escaped.
    void evento(const QByteArray& uid, const char* resumen, const QByteArray& nombre, const QDate& inicio) {
        linea("BEGIN:VEVENT");
        lineaCon("UID:", uid);
        lineaCon("DTSTAMP:", marca);
        lineaCon("DTSTART;VALUE=DATE:", DiaIcal(inicio));
        lineaCon("DTEND;VALUE=DATE:", DiaIcal(inicio.addDays(1)));
        const bool bisiesto = inicio.month() == 2 && inicio.day() == 29;
        lineaCon("RRULE:", bisiesto ? reglaBisiesto : reglaAnual);
        lineaCon("SUMMARY:", resumen, nombre);
        linea("TRANSP:TRANSPARENT");
        if (!disparo.isEmpty()) {
            linea("BEGIN:VALARM");
            linea("ACTION:DISPLAY");
            lineaCon("TRIGGER:", disparo);
            lineaCon("DESCRIPTION:", prefijoAviso, resumen, nombre);
            linea("END:VALARM");
        }
        linea("END:VEVENT");
    }
};

// The yearly rule of a day: 29 February recurs as the options celebrate it, every other day
// once a year on its date. RFC 5545 leaves out the years that lack a BYMONTHDAY, so
// BYMONTHDAY=29 alone keeps a leap-day birthday to leap years.
const char* ReglaBisiesto(Bisiesto bisiesto) {
    switch (bisiesto) {
    case Bisiesto::Febrero28:
        return "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1";
    case Bisiesto::Marzo1:
        // Day 60 of the year: 29 February in leap years, 1 March in the others.
        return "FREQ=YEARLY;BYYEARDAY=60";
    case Bisiesto::No:
        break;
    }
    return "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29";
}

// The first day on or after the given year on which a saint's day falls (29 February needs a
// leap year).
QDate DiaDeSanto(const DiaMes& santo, int desde) {
    for (int anho = desde; anho < desde + 8; ++anho) {
        const QDate fecha(anho, santo.mes, santo.dia);
        if (fecha.isValid()) return fecha;
    }
    return {};
}

} // namespace

std::optional<FormatoExportacion> FormatoPorExtension(const QString& ruta) {
    const QString sufijo = QFileInfo(ruta).suffix().toLower();
    if (sufijo == QLatin1String("vcf")) return FormatoExportacion::VCard;
    if (sufijo == QLatin1String("csv")) return FormatoExportacion::Csv;
    if (sufijo == QLatin1String("ics")) return FormatoExportacion::ICalendar;
    return std::nullopt;
}

AjustesCalendario LeerAjustesCalendario(const QString& rutaOpciones) {
    AjustesCalendario ajustes;
    const DocumentoPerfil doc(rutaOpciones, kBufferOrlenta);
    // The same two options that make Ralvik warn ahead of the day.
    const bool avisar = !PruebaNo(LeerOpcion(Opcion::ADias, Programa::Orlenta, doc));
    if (avisar) ajustes.diasAviso = LeerDiasAviso(LeerOpcion(Opcion::AxDias, Programa::Orlenta, doc));
    ajustes.bisiesto = LeerBisiesto(LeerOpcion(Opcion::Bisiesto, Programa::Orlenta, doc));
    ajustes.marca = QDateTime::currentDateTimeUtc();
    return ajustes;
}

namespace {
// The part of a UID that stands for the contact: both of its events share it.
QByteArray HuellaNombre(const QString& nombre) {
    const QByteArray clave = nombre.trimmed().toUpper().toUtf8();
    return QCryptographicHash::hash(clave, QCryptographicHash::Sha1).toHex().left(20);
}

QByteArray Uid(const char* tipo, const QByteArray& huella) {
    QByteArray uid(tipo);
    uid += '-';
    uid += huella;
    uid += "@quendal";
    return uid;
}
} // namespace

QString UidEvento(const QString& nombre, const char* tipo) {
    return QString::fromLatin1(Uid(tipo, HuellaNombre(nombre)));
}

QString UidContacto(const QString& nombre) {
    return UidEvento(nombre, "contacto");
}

void LineaPlegadaUtf8(QByteArray& salida, QByteArrayView bytes) {
    qsizetype inicio = 0;
    qsizetype limite = 75;
    while (bytes.size() - inicio > limite) {
        qsizetype corte = inicio + limite;
        while (corte > inicio && (static_cast<unsigned char>(bytes[corte]) & 0xC0) == 0x80)
            --corte;
        if (corte == inicio) corte = inicio + limite; // not UTF-8 at all: cut anywhere
        salida += bytes.sliced(inicio, corte - inicio);
        salida += "\r\n ";
        inicio = corte;
        limite = 74; // the blank counts
    }
    salida += bytes.sliced(inicio);
    salida += "\r\n";
}

QString TextoVCard(const QString& texto) {
    return EscaparVCard(texto);
}

QString NombreEstructuradoVCard(const QString& nombre) {
    return NVCard(nombre.trimmed());
}

QByteArray ExportarVCard(const std::vector<Contacto>& filas) {
    QByteArray salida;
    salida.reserve(qsizetype(filas.size()) * 160);
    for (std::size_t i = 1; i < filas.size(); ++i) {
        const Contacto& c = filas[i];
        const QString nombre = EscaparVCard(c.nombre.trimmed());
        Linea(salida, QStringLiteral("BEGIN:VCARD"));
        Linea(salida, QStringLiteral("VERSION:3.0"));
        Linea(salida, QStringLiteral("FN:") + nombre);
        Linea(salida, QStringLiteral("N:") + NVCard(c.nombre.trimmed()));
        // Without a UID an address book cannot tell the card it holds from a new one, and a
        // CardDAV server refuses a card uploaded on its own.
        Linea(salida, QStringLiteral("UID:") + UidContacto(c.nombre));
        if (const std::optional<QDate> fecha = FechaNacimiento(c.fechaNac))
            Linea(salida, QStringLiteral("BDAY:") + FechaIso(*fecha));
        if (TieneEmail(c))
            Linea(salida, QStringLiteral("EMAIL;TYPE=INTERNET:") + EscaparVCard(c.email.trimmed()));
        if (TieneOnomastica(c))
            Linea(salida, QStringLiteral("X-QUENDAL-ONOMASTICA:") + EscaparVCard(c.onomastica));
        Linea(salida, QStringLiteral("END:VCARD"));
    }
    return salida;
}

QByteArray ExportarCsv(const std::vector<Contacto>& filas) {
    // UTF-8 with its mark, so that spreadsheet programs do not read it in their local code page.
    QString texto = QStringLiteral("\uFEFFNombre,Fecha de nacimiento,Onomástica,Correo electrónico\r\n");
    texto.reserve(qsizetype(filas.size()) * 64);
    for (std::size_t i = 1; i < filas.size(); ++i) {
        const Contacto& c = filas[i];
        texto += CampoCsv(c.nombre.trimmed());
        texto += QLatin1Char(',');
        texto += CampoCsv(c.fechaNac.trimmed());
        texto += QLatin1Char(',');
        if (TieneOnomastica(c)) texto += CampoCsv(c.onomastica);
        texto += QLatin1Char(',');
        if (TieneEmail(c)) texto += CampoCsv(c.email.trimmed());
        texto += QStringLiteral("\r\n");
    }
    return texto.toUtf8();
}

QByteArray ExportarICalendar(const std::vector<Contacto>& filas, const AjustesCalendario& ajustes) {
    EscritorCalendario escritor;
    escritor.salida.reserve(qsizetype(filas.size()) * (ajustes.diasAviso > 0 ? 700 : 450));
    const QDateTime utc = (ajustes.marca.isValid() ? ajustes.marca : QDateTime::currentDateTimeUtc()).toUTC();
    escritor.marca = icaltime_as_ical_string(
        icaltime_from_timet_with_zone(utc.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone()));
    escritor.reglaAnual = ReglaIcal("FREQ=YEARLY");
    escritor.reglaBisiesto = ReglaIcal(ReglaBisiesto(ajustes.bisiesto));
    if (ajustes.diasAviso > 0) {
        // At nine in the morning of the warning day: the event starts at midnight, so the
        // alarm is that many days before, less nine hours.
        icaldurationtype antes = icaldurationtype_null_duration();
        antes.is_neg = 1;
        antes.days = static_cast<unsigned int>(ajustes.diasAviso - 1);
        antes.hours = 15;
        escritor.disparo = icaldurationtype_as_ical_string(antes);
        escritor.prefijoAviso = ajustes.diasAviso == 1
                                    ? QByteArray("Mañana: ")
                                    : QStringLiteral("Dentro de %1 días: ").arg(ajustes.diasAviso).toUtf8();
    }

    escritor.linea("BEGIN:VCALENDAR");
    escritor.linea("VERSION:2.0");
    escritor.linea("PRODID:-//Quendal//Quendal 4.0//ES");
    escritor.linea("CALSCALE:GREGORIAN");
    for (std::size_t i = 1; i < filas.size(); ++i) {
        const Contacto& c = filas[i];
        const QString nombre = c.nombre.trimmed();
        const QByteArray nombreIcal = EscaparUtf8(nombre.toUtf8());
        const std::optional<QDate> nacimiento = FechaNacimiento(c.fechaNac);
        const std::optional<DiaMes> santo = PartesOnomastica(c.onomastica);
        if (!nacimiento && !santo) continue;
        // One hash a contact, shared by its two events.
        const QByteArray huella = HuellaNombre(nombre);
        if (nacimiento) escritor.evento(Uid("cumple", huella), "Cumpleaños de ", nombreIcal, *nacimiento);
        if (!santo) continue;
        const QDate dia = DiaDeSanto(*santo, nacimiento ? nacimiento->year() : 2000);
        if (dia.isValid()) escritor.evento(Uid("santo", huella), "Santo de ", nombreIcal, dia);
    }
    escritor.linea("END:VCALENDAR");
    return escritor.salida;
}

ResultadoExportacion ExportarAgenda(const std::vector<Contacto>& filas, const Rutas& rutas,
                                    const QString& destino) {
    ResultadoExportacion resultado;
    const std::optional<FormatoExportacion> formato = FormatoPorExtension(destino);
    if (!formato) {
        resultado.Fallar(QStringLiteral("No se reconoce el formato de «%1».\r"
                                        "El nombre del archivo debe terminar en .vcf (vCard), "
                                        ".csv (hoja de cálculo) o .ics (calendario).")
                             .arg(destino));
        return resultado;
    }
    QByteArray contenido;
    switch (*formato) {
    case FormatoExportacion::VCard:
        contenido = ExportarVCard(filas);
        break;
    case FormatoExportacion::Csv:
        contenido = ExportarCsv(filas);
        break;
    case FormatoExportacion::ICalendar:
        contenido = ExportarICalendar(filas, LeerAjustesCalendario(rutas.opciones));
        break;
    }
    // The export holds the agenda's data: it gets no permission the agenda lacks (a private
    // agenda gives a private export, also over an older export that others could read).
    const ResultadoOperacion escrito = writeFileAtomically(destino, contenido, std::nullopt, PermisosDe(rutas.agenda));
    if (!escrito) {
        resultado.Fallar(QStringLiteral("No se ha podido escribir «%1»:\r%2").arg(destino, escrito.error));
        return resultado;
    }
    resultado.contactos = filas.empty() ? 0 : int(filas.size()) - 1;
    return resultado;
}

ResultadoExportacion ExportarArchivoAgenda(const Rutas& rutas, const QString& destino) {
    const LecturaAgenda lectura = LeerArchivoAgenda(rutas.agenda, kBufferOrlenta);
    if (!lectura.existe) {
        ResultadoExportacion resultado;
        resultado.Fallar(QStringLiteral("No se encuentra la agenda «%1».").arg(rutas.agenda));
        return resultado;
    }
    std::vector<Contacto> filas = lectura.filas;
    if (filas.empty()) filas.resize(1);
    return ExportarAgenda(filas, rutas, destino);
}

int ExportarDesdeConsola(const QString& carpetaEjecutable, const QStringList& argumentos,
                         QTextStream& errores) {
    if (argumentos.size() != 1 || argumentos.first().isEmpty()) {
        errores << "Uso: Orlenta --exportar ARCHIVO.vcf|ARCHIVO.csv|ARCHIVO.ics" << Qt::endl;
        return 64;
    }
    const ResultadoExportacion resultado =
        ExportarArchivoAgenda(FijarRutas(carpetaEjecutable, false), argumentos.first());
    if (resultado) return 0;
    QString texto = resultado.error;
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    errores << texto << Qt::endl;
    return 1;
}
