/*
 * Holds the table of every option key and turns stored text into typed values and back. Clave
 * finds a key's section, name and each program's default by the enum's value. LeerOpcion reads
 * that key through a DocumentoPerfil with the right default, and the Leer* helpers then parse the
 * text, falling back to a default or to nothing when it does not match. Writes go through
 * EscribirOpciones, which sets every pair in one document and saves it once; LeerAjustesAviso
 * reads all of Ralvik's check settings from a single document.
 */
#include "core/Opciones.h"

#include "core/Perfil.h"
#include "core/Recordatorio.h"

namespace {

// Entries must stay in the order of the Opcion enum. Clave indexes this vector by the enum's
// value, so an entry added or moved anywhere but its matching place makes every later option read
// another key.
const std::vector<ClaveOpcion> kClaves = {
    {Opcion::Sonido, "Opciones", "Sonido", "Si", nullptr, PruebaLectura::Si},
    {Opcion::DiasFaltan, "Opciones", "DiasFaltan", "No", nullptr, PruebaLectura::Si},
    {Opcion::EnviarEmail, "Opciones", "EnviarEmail", "Si", "Si", PruebaLectura::Si},
    {Opcion::ReproducirCancion, "Opciones", "ReproducirCancion", "Siempre", nullptr, PruebaLectura::Cancion},
    {Opcion::VerFelizCumple, "Opciones", "VerFelizCumple", "Espa\xc3\xb1ola", nullptr, PruebaLectura::Himno},
    {Opcion::Ralvik, "Opciones", "Ralvik", "No", nullptr, PruebaLectura::No},
    {Opcion::Plenmar, "Opciones", "Plenmar", "Ninguna", nullptr, PruebaLectura::Texto},
    {Opcion::ADias, "CAviso", "ADias", "No", "No", PruebaLectura::No},
    {Opcion::AxDias, "CAviso", "AxDias", "0", "0", PruebaLectura::Numero},
    {Opcion::AAbrir, "CAviso", "AAbrir", "Si", "No", PruebaLectura::No},
    {Opcion::AMensaje, "CAviso", "AMensaje", "No", "No", PruebaLectura::No},
    {Opcion::ASonido, "CAviso", "ASonido", "No", "No", PruebaLectura::No},
    {Opcion::ASFile, "CAviso", "ASFile", "Ninguno", "Ninguno", PruebaLectura::Texto},
    {Opcion::BackUpCarpeta, "BackUp", "Carpeta", "Ninguna", nullptr, PruebaLectura::Texto},
    {Opcion::BackUpFecha, "BackUp", "Fecha", "Ninguna", nullptr, PruebaLectura::Ninguna},
    {Opcion::PlenmarInicio, "Plenmar", "Inicio", "No", nullptr, PruebaLectura::Si},
    // Keys the Windows programs never knew: they skip them, and ignore a missing one.
    {Opcion::Atrasados, "CAviso", "Atrasados", "Si", "Si", PruebaLectura::No},
    {Opcion::UltimaComprobacion, "CAviso", "UltimaComprobacion", "", "", PruebaLectura::Fecha},
    {Opcion::Bisiesto, "Opciones", "Bisiesto", "No", "No", PruebaLectura::Bisiesto},
    {Opcion::Hitos, "CAviso", "Hitos", "Si", "Si", PruebaLectura::No},
    {Opcion::AtrasadosDia, "CAviso", "AtrasadosDia", "", "", PruebaLectura::Fecha},
    {Opcion::AtrasadosDesde, "CAviso", "AtrasadosDesde", "", "", PruebaLectura::Fecha},
    // The day the default person's greeting was last seen: the picture then gives way to the
    // figures for the rest of that day.
    {Opcion::FelicitacionVista, "Opciones", "FelicitacionVista", "", nullptr, PruebaLectura::Fecha},
    {Opcion::Forma, "CAviso", "Forma", "Ventana", "Ventana", PruebaLectura::Texto},
    {Opcion::Hora, "CAviso", "Hora", "09:00", "09:00", PruebaLectura::Texto},
    {Opcion::UltimoAviso, "CAviso", "UltimoAviso", "", "", PruebaLectura::Fecha},
};

// The first `largo` characters in capitals. A shorter value is compared whole, so "S" never
// matches "SI".
QString prefijo(const QString& valor, int largo) { return valor.left(largo).toUpper(); }

int bufferDe(Programa programa) { return programa == Programa::Orlenta ? kBufferOrlenta : kBufferComplementos; }

// When an entry has no Ralvik default, Ralvik falls back to Orlenta's, so Ralvik reading Sonido
// gets "Si".
QString porDefecto(const ClaveOpcion& clave, Programa programa) {
    const char* texto = programa == Programa::Orlenta ? clave.porDefectoOrlenta : clave.porDefectoRalvik;
    return QString::fromUtf8(texto ? texto : clave.porDefectoOrlenta);
}

} // namespace

const std::vector<ClaveOpcion>& TodasLasClaves() { return kClaves; }

const ClaveOpcion& Clave(Opcion opcion) { return kClaves[std::size_t(opcion)]; }

bool PruebaSi(const QString& valor) { return prefijo(valor, 2) == QLatin1String("SI"); }
bool PruebaNo(const QString& valor) { return prefijo(valor, 2) == QLatin1String("NO"); }

std::optional<Cancion> LeerCancion(const QString& valor) {
    const QString p = prefijo(valor, 7);
    if (p == QLatin1String("SIEMPRE")) return Cancion::Siempre;
    if (p == QLatin1String("SOLOPRE")) return Cancion::SoloPre;
    if (p == QLatin1String("NOMUSIC")) return Cancion::NoMusic;
    return std::nullopt;
}

std::optional<Himno> LeerHimno(const QString& valor) {
    const QString p = prefijo(valor, 8);
    // The stored "Española", in any case, upper-cased and cut to eight characters matches this.
    if (p == QString::fromUtf8("ESPA\xc3\x91OLA")) return Himno::Espanhola;
    if (p == QLatin1String("VENEZOLA")) return Himno::Venezola;
    return std::nullopt;
}

QString TextoCancion(Cancion cancion) {
    switch (cancion) {
    case Cancion::Siempre: return QStringLiteral("Siempre");
    case Cancion::SoloPre: return QStringLiteral("SoloPre");
    case Cancion::NoMusic: break;
    }
    // NoMusic breaks out to the shared return, so a value outside the enum is also written as
    // "NoMusic"; the same holds for TextoBisiesto and TextoFormaAviso.
    return QStringLiteral("NoMusic");
}

QString TextoHimno(Himno himno) {
    return himno == Himno::Espanhola ? QString::fromUtf8("Espa\xc3\xb1ola") : QStringLiteral("Venezola");
}

int LeerDiasAviso(const QString& valor) {
    const QString t = valor.trimmed();
    // Only one or two digits pass: "7" gives 7, while "100" and "-1" both give 0.
    if (t.isEmpty() || t.size() > 2) return 0;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    return t.toInt();
}

QString LeerFechaCopia(const QString& valor) {
    // A value starting with "ninguna" in any case is written back as "Ninguna"; any other text
    // passes unchanged.
    return prefijo(valor, 7) == QLatin1String("NINGUNA") ? QStringLiteral("Ninguna") : valor;
}

Bisiesto LeerBisiesto(const QString& valor) {
    const QString t = valor.trimmed().toUpper();
    if (t == QLatin1String("28F")) return Bisiesto::Febrero28;
    if (t == QLatin1String("1M")) return Bisiesto::Marzo1;
    return Bisiesto::No;
}

QString TextoBisiesto(Bisiesto regla) {
    switch (regla) {
    case Bisiesto::Febrero28:
        return QStringLiteral("28F");
    case Bisiesto::Marzo1:
        return QStringLiteral("1M");
    case Bisiesto::No:
        break;
    }
    return QStringLiteral("No");
}

std::optional<QDate> LeerFechaComprobacion(const QString& valor) {
    const QString t = valor.trimmed();
    // Positions 2 and 5 must be slashes and the other eight must be digits. "31/02/2024" passes
    // this test but fails the QDate validity check below.
    if (t.size() != 10 || t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/')) return std::nullopt;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return std::nullopt;
    const QDate fecha(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt());
    if (!fecha.isValid()) return std::nullopt;
    return fecha;
}

FormaAviso LeerFormaAviso(const QString& valor) {
    const QString t = valor.trimmed();
    if (t.compare(QLatin1String("Notificacion"), Qt::CaseInsensitive) == 0) return FormaAviso::Notificacion;
    if (t.compare(QLatin1String("Ambas"), Qt::CaseInsensitive) == 0) return FormaAviso::Ambas;
    return FormaAviso::Ventana;
}

QString TextoFormaAviso(FormaAviso forma) {
    switch (forma) {
    case FormaAviso::Notificacion:
        return QStringLiteral("Notificacion");
    case FormaAviso::Ambas:
        return QStringLiteral("Ambas");
    case FormaAviso::Ventana:
        break;
    }
    return QStringLiteral("Ventana");
}

QTime LeerHoraAviso(const QString& valor) {
    const QString t = valor.trimmed();
    const qsizetype dosPuntos = t.indexOf(QLatin1Char(':'));
    const QTime porDefecto(kHoraAvisoPorDefecto, 0);
    // The colon must be at index 1 or 2, with exactly two minute digits after it. "9:05" and
    // "09:05" pass, while "9:5" and "009:05" give 09:00.
    if ((dosPuntos != 1 && dosPuntos != 2) || t.size() != dosPuntos + 3) return porDefecto;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (i != dosPuntos && (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))) return porDefecto;
    const int h = t.left(dosPuntos).toInt();
    const int m = t.mid(dosPuntos + 1).toInt();
    // The digit test alone lets through "24:00" or "12:75", which fall back to the default here.
    if (h > 23 || m > 59) return porDefecto;
    return QTime(h, m);
}

QString TextoHoraAviso(const QTime& hora) {
    // An invalid time is written as the default hour, so the stored text is always an hh:mm the
    // reader above accepts.
    return (hora.isValid() ? hora : QTime(kHoraAvisoPorDefecto, 0)).toString(QStringLiteral("HH:mm"));
}

QString LeerOpcion(Opcion opcion, Programa programa, const DocumentoPerfil& documento) {
    const ClaveOpcion& clave = Clave(opcion);
    return documento.leer(QString::fromLatin1(clave.seccion), QString::fromLatin1(clave.clave),
                          porDefecto(clave, programa));
}

QString LeerOpcion(Opcion opcion, Programa programa, const QString& rutaOpciones) {
    // Builds a DocumentoPerfil for each call. LeerAjustesAviso instead builds one and reads every
    // key from it.
    return LeerOpcion(opcion, programa, DocumentoPerfil(rutaOpciones, bufferDe(programa)));
}

ResultadoOperacion EscribirOpciones(const std::vector<std::pair<Opcion, QString>>& valores, const QString& rutaOpciones) {
    // Always uses Orlenta's buffer, whichever program calls it. Nothing is saved until every pair
    // is set, and the result of that single save is returned.
    DocumentoPerfil documento(rutaOpciones, kBufferOrlenta);
    for (const auto& [opcion, valor] : valores) {
        const ClaveOpcion& clave = Clave(opcion);
        documento.escribir(QString::fromLatin1(clave.seccion), QString::fromLatin1(clave.clave), valor);
    }
    return documento.guardar();
}

AjustesAviso LeerAjustesAviso(const QString& rutaOpciones) {
    const DocumentoPerfil doc(rutaOpciones, kBufferComplementos);
    AjustesAviso ajustes;
    // These flags use the no-test: only a value beginning with "no" turns them off, so any other
    // text, a misspelt one included, leaves them on. AAbrir's Ralvik default is "No", unlike
    // Orlenta's "Si".
    ajustes.aDias = !PruebaNo(LeerOpcion(Opcion::ADias, Programa::Ralvik, doc));
    ajustes.axDias = LeerDiasAviso(LeerOpcion(Opcion::AxDias, Programa::Ralvik, doc));
    ajustes.aAbrir = !PruebaNo(LeerOpcion(Opcion::AAbrir, Programa::Ralvik, doc));
    ajustes.aMensaje = !PruebaNo(LeerOpcion(Opcion::AMensaje, Programa::Ralvik, doc));
    ajustes.aSonido = !PruebaNo(LeerOpcion(Opcion::ASonido, Programa::Ralvik, doc));
    ajustes.asFile = LeerOpcion(Opcion::ASFile, Programa::Ralvik, doc);
    ajustes.atrasados = !PruebaNo(LeerOpcion(Opcion::Atrasados, Programa::Ralvik, doc));
    // An unreadable date leaves the optional empty instead of standing for some day.
    ajustes.ultimaComprobacion =
        LeerFechaComprobacion(LeerOpcion(Opcion::UltimaComprobacion, Programa::Ralvik, doc));
    ajustes.bisiesto = LeerBisiesto(LeerOpcion(Opcion::Bisiesto, Programa::Ralvik, doc));
    ajustes.hitos = !PruebaNo(LeerOpcion(Opcion::Hitos, Programa::Ralvik, doc));
    ajustes.forma = LeerFormaAviso(LeerOpcion(Opcion::Forma, Programa::Ralvik, doc));
    ajustes.hora = LeerHoraAviso(LeerOpcion(Opcion::Hora, Programa::Ralvik, doc));
    ajustes.ultimoAviso = LeerFechaComprobacion(LeerOpcion(Opcion::UltimoAviso, Programa::Ralvik, doc));
    return ajustes;
}

ResultadoOperacion GuardarUltimaComprobacion(const QDate& dia, const QString& rutaOpciones) {
    // Each of these saves replaces the options file once, through EscribirOpcion.
    return EscribirOpcion(Opcion::UltimaComprobacion, FechaCorta(dia), rutaOpciones);
}

ResultadoOperacion GuardarUltimoAviso(const QDate& dia, const QString& rutaOpciones) {
    return EscribirOpcion(Opcion::UltimoAviso, FechaCorta(dia), rutaOpciones);
}

ResultadoOperacion EntregarAtrasados(const QDate& hoy, const QDate& primerAtrasado, const QString& rutaOpciones) {
    // Both dates go through one EscribirOpciones call, so the day and its first missed day are
    // saved together.
    return EscribirOpciones({{Opcion::AtrasadosDia, FechaCorta(hoy)}, {Opcion::AtrasadosDesde, FechaCorta(primerAtrasado)}},
                            rutaOpciones);
}

QDate AtrasadosEntregados(const QString& rutaOpciones, const QDate& hoy) {
    const DocumentoPerfil doc(rutaOpciones, kBufferOrlenta);
    // A handover stored on any day but today, or with no readable day, gives an invalid QDate,
    // because the empty optional compares unequal to `hoy`.
    if (LeerFechaComprobacion(LeerOpcion(Opcion::AtrasadosDia, Programa::Orlenta, doc)) != hoy) return {};
    const auto desde = LeerFechaComprobacion(LeerOpcion(Opcion::AtrasadosDesde, Programa::Orlenta, doc));
    if (!desde) return {};
    // The same bounds as the check's own: a hand-edited value cannot flood the lists.
    return PrimerDiaAtrasado(desde->addDays(-1), hoy);
}
