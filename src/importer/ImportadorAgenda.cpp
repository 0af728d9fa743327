#include "importer/ImportadorAgenda.h"

#include "core/AgendaCompartida.h"
#include "core/ArchivosDatos.h"
#include "core/Fechas.h"
#include "core/Mensajes.h"
#include "core/OrdenNombres.h"
#include "core/Perfil.h"
#include "core/ReglasContacto.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <array>

namespace {

const QString kImposibleImportar = QStringLiteral("Imposible importar datos...");
const QString kNoSePuedeImportar = QStringLiteral("No se puede importar la agenda.");

QString ClaveNombre(const QString& nombre) { return ClaveNombreAgenda(nombre); }

const QString kYaEnAgenda = QStringLiteral("ya está en la agenda");

bool SoloCifras(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString Caben(int libres) {
    if (libres <= 0) return QStringLiteral("ya no cabe ningún contacto más");
    if (libres == 1) return QStringLiteral("solo cabe 1 contacto más");
    return QStringLiteral("solo caben %1 contactos más").arg(ConPuntos(libres));
}

} // namespace

QString DosLecturas(const QString& fecha) {
    static const QRegularExpression kPartes(QStringLiteral("^\\s*(\\d{1,2})\\D(\\d{1,2})\\D(\\d{2,4})\\s*$"));
    const QRegularExpressionMatch partes = kPartes.match(fecha);
    if (!partes.hasMatch()) return fecha;
    const int a = partes.captured(1).toInt();
    const int b = partes.captured(2).toInt();
    const QString anho = partes.captured(3);
    if (a < 1 || a > 12 || b < 1 || b > 12) return fecha;
    const auto dia = [&anho](int d, int m) { return QStringLiteral("%1 de %2 de %3").arg(d).arg(NombreMes(m).toLower(), anho); };
    return QStringLiteral("%1: %2 o %3").arg(fecha.trimmed(), dia(a, b), dia(b, a));
}

PeticionMensaje PreguntaOrdenFechas(const QStringList& ejemplos) {
    QStringList lineas;
    for (const QString& ejemplo : ejemplos) lineas << DosLecturas(ejemplo);
    PeticionMensaje pregunta;
    pregunta.titulo = QStringLiteral("Orden de las fechas");
    pregunta.texto = QStringLiteral("Las fechas de nacimiento de este archivo se pueden leer de dos maneras:\r\r") +
                     lineas.join(QLatin1Char('\r')) +
                     QStringLiteral("\r\r¿Qué va primero en sus fechas, el día o el mes?\r"
                                    "Con «Cancelar» esas filas no se importan.");
    pregunta.icono = IconoMensaje::Exclamacion;
    pregunta.botones = BotonesMensaje::SiNoCancelar;
    pregunta.textoSi = QStringLiteral("Día/mes");
    pregunta.textoNo = QStringLiteral("Mes/día");
    return pregunta;
}

// Whether a name has a letter that ClaveNombreParecido may change: most names of an agenda
// have none and need no accent-blind key of their own.
bool PuedeLlevarAcentos(const QString& nombre) {
    for (QChar c : nombre)
        if (c.unicode() >= 0xC0) return true;
    return false;
}

// The base letter of "á", "Ñ", "ǘ": the first of its canonical decomposition, taken down to the
// end (a letter with two accents decomposes in two steps); the letter itself when it has none.
QChar LetraBase(QChar c) {
    QChar base = c;
    while (base.decompositionTag() == QChar::Canonical) {
        const QString partes = base.decomposition();
        if (partes.isEmpty() || partes.front() == base) break;
        base = partes.front();
    }
    return base;
}

// An agenda key (ClaveNombreAgenda) without its accents: the base letters of capitals are
// capitals, so the key needs no second pass.
QString SinAcentos(const QString& clave) {
    // The Latin letters names are written with, worked out once: this runs for every name with
    // accents of a full agenda and of the file, and a decomposition makes a string each time.
    static constexpr char16_t kDesde = 0xC0, kHasta = 0x250;
    static const std::array<char16_t, kHasta - kDesde> kBases = [] {
        std::array<char16_t, kHasta - kDesde> bases{};
        for (char16_t u = kDesde; u < kHasta; ++u) bases[u - kDesde] = LetraBase(QChar(u)).unicode();
        return bases;
    }();
    QString sinAcentos;
    sinAcentos.reserve(clave.size());
    for (QChar c : clave) {
        if (c.unicode() < kDesde) {
            sinAcentos += c;
            continue;
        }
        if (c.unicode() < kHasta) {
            sinAcentos += QChar(kBases[c.unicode() - kDesde]);
            continue;
        }
        if (c.category() == QChar::Mark_NonSpacing) continue; // an accent written apart
        sinAcentos += LetraBase(c);
    }
    return sinAcentos;
}

QString ClaveNombreParecido(const QString& nombre) { return SinAcentos(ClaveNombreAgenda(nombre)); }

std::optional<RegistroAntiguo> PartirRegistro(const QString& valor) {
    const qsizetype a = valor.indexOf(QLatin1Char('_'));
    if (a < 0) return std::nullopt;
    const qsizetype b = valor.indexOf(QLatin1Char('_'), a + 1);
    if (b < 0) return std::nullopt;
    const qsizetype c = valor.indexOf(QLatin1Char('_'), b + 1);
    if (c < 0) return std::nullopt;
    RegistroAntiguo registro;
    registro.valor = valor;
    registro.nombre = valor.left(a);
    registro.dia = valor.mid(a + 1, b - a - 1);
    registro.mes = valor.mid(b + 1, c - b - 1);
    registro.anho = valor.mid(c + 1);
    return registro;
}

std::optional<QString> FechaDeRegistro(const RegistroAntiguo& registro) {
    const QString dia = registro.dia.trimmed();
    const QString mes = registro.mes.trimmed();
    const QString anho = registro.anho.trimmed();
    if (!SoloCifras(dia) || !SoloCifras(mes) || !SoloCifras(anho)) return std::nullopt;
    if (dia.size() > 2 || mes.size() > 2 || anho.size() != 4) return std::nullopt;
    const QDate fecha(anho.toInt(), mes.toInt(), dia.toInt());
    if (!fecha.isValid()) return std::nullopt;
    return QStringLiteral("%1/%2/%3")
        .arg(fecha.day(), 2, 10, QLatin1Char('0'))
        .arg(fecha.month(), 2, 10, QLatin1Char('0'))
        .arg(anho);
}

ImportadorAgenda::ImportadorAgenda(const QString& carpetaEjecutable)
    : rutas_(FijarRutas(carpetaEjecutable, false)) {
    BorrarTemporalesHuerfanos(rutas_.carpeta);
}

bool ImportadorAgenda::orlentaAbierto() const {
    return OrlentaAbiertoEn(rutas_.carpeta) || (orlentaEnMarcha_ && orlentaEnMarcha_());
}

PeticionMensaje ImportadorAgenda::MensajeOrlentaAbierto() {
    return MensajeAviso(
        QStringLiteral("Orlenta está abierto desde esta carpeta. Ciérrelo y vuelva a importar: al guardar "
                       "su agenda borraría lo importado.\rLa agenda no se ha modificado."),
        kNoSePuedeImportar, IconoMensaje::Exclamacion);
}

bool ImportadorAgenda::hayProgramaPrincipal() const { return QFileInfo(programaPrincipal()).isFile(); }

PeticionMensaje ImportadorAgenda::MensajeSinProgramaPrincipal() {
    return MensajeAviso(QStringLiteral("Es necesario que Migrelo.exe se ejecute desde la\r"
                                       "misma carpeta donde está el programa principal Quendal\r"
                                       "v.4.x en adelante -> (Orlenta.exe)"),
                        QStringLiteral("ERROR: Imposible convertir..."), IconoMensaje::Critico);
}

void ImportadorAgenda::LeerAgendaActual() {
    actual_ = LeerArchivoAgenda(rutas_.agenda, kBufferSinCorte).filas;
    if (actual_.empty()) actual_.resize(1);
    // The current names in capitals, once: every old agenda the user looks at is marked
    // against the same set.
    filaDe_.clear();
    filaDe_.reserve(qsizetype(actual_.size()));
    for (std::size_t i = 1; i < actual_.size(); ++i) filaDe_.insert(ClaveNombre(actual_[i].nombre), int(i));
    // The accent-blind keys only when a file is marked: the import's own read under the lock
    // does not need them.
    parecidos_.clear();
    parecidosListos_ = false;
}

void ImportadorAgenda::prepararParecidos() {
    if (parecidosListos_) return;
    // From the keys already made; the first row of a key is the name it names.
    QHash<QString, int> primeraFila;
    for (auto it = filaDe_.cbegin(); it != filaDe_.cend(); ++it) {
        if (!PuedeLlevarAcentos(it.key())) continue;
        const QString parecido = SinAcentos(it.key());
        if (parecido == it.key()) continue;
        const auto en = primeraFila.find(parecido);
        if (en == primeraFila.end()) primeraFila.insert(parecido, it.value());
        else if (it.value() < *en) *en = it.value();
    }
    parecidos_.reserve(primeraFila.size());
    for (auto it = primeraFila.cbegin(); it != primeraFila.cend(); ++it)
        parecidos_.insert(it.key(), actual_[std::size_t(it.value())].nombre);
    parecidosListos_ = true;
}

void ImportadorAgenda::Olvidar() {
    registros_.clear();
    nombres_.clear();
    registroDe_.clear();
    motivos_.clear();
    marcados_ = 0;
    repetidos_ = 0;
    refusadosPorRegla_ = 0;
    rechazados_ = 0;
    deContactos_ = false;
    detalles_.clear();
    sinAnhoRegistros_.clear();
    sinAnhoDe_.clear();
    motivosOriginales_.clear();
    conOtrosDatos_ = 0;
    sinAnho_ = 0;
    ordenDudoso_ = false;
    ejemplosFecha_.clear();
    importados_ = 0;
    actualizados_ = 0;
}

void ImportadorAgenda::anhadirPosicion(const QString& texto, bool marcado, int registro, const QString& motivo,
                                       DetalleNombre detalle) {
    nombres_.push_back({texto, marcado});
    registroDe_.push_back(registro);
    motivos_.push_back(motivo);
    motivosOriginales_.push_back(motivo);
    sinAnhoDe_.push_back(-1);
    detalles_.push_back(std::move(detalle));
    marcados_ += marcado ? 1 : 0;
}

QString ImportadorAgenda::cambiosFrente(const RegistroAntiguo& registro, const Contacto& actual) const {
    QStringList cambios;
    // An empty field of the file says nothing about the contact: it never clears what the
    // agenda has.
    if (const std::optional<QString> fecha = FechaDeRegistro(registro); fecha && *fecha != actual.fechaNac)
        cambios << QStringLiteral("fecha de nacimiento %1 → %2").arg(actual.fechaNac, *fecha);
    if (registro.email != kNinguno && registro.email.compare(actual.email, Qt::CaseInsensitive) != 0)
        cambios << QStringLiteral("correo %1 → %2").arg(actual.email, registro.email);
    if (registro.onomastica != kSinOnomastica && registro.onomastica != actual.onomastica)
        cambios << QStringLiteral("onomástica %1 → %2").arg(actual.onomastica, registro.onomastica);
    return cambios.join(QStringLiteral(", "));
}

ImportadorAgenda::Lectura ImportadorAgenda::fallar(int numero, const QString& descripcion) {
    // The lists and the record table must never disagree, so a half-read agenda leaves neither.
    Olvidar();
    // The run-time error box of the old programs: the program's name as title, no icon.
    mensaje_ = MensajeAviso(QString::number(numero) + QStringLiteral(" - ") + descripcion +
                                QStringLiteral("\r\rTome nota de este error y consulte la ayuda.\r"
                                               "Envíemelo por email para subsanarlo."),
                            QStringLiteral("Migrelo"), IconoMensaje::Ninguno);
    return Lectura::Fallida;
}

ImportadorAgenda::Lectura ImportadorAgenda::LeerAgendaAntigua(const QString& ruta) {
    Olvidar();
    mensaje_ = {};
    // A FIFO, a device or a huge file under the old agenda's name is refused, never read.
    if (const auto problema = ProblemaArchivoDatos(ruta)) {
        mensaje_ = MensajeAviso(*problema, kImposibleImportar, IconoMensaje::Critico);
        return Lectura::Fallida;
    }
    const DocumentoPerfil doc(ruta, kBufferComplementos);
    const QString textoTotal = doc.leer(QStringLiteral("Registros"), QStringLiteral("Total"), QStringLiteral("0"));
    bool ok = false;
    const int total = textoTotal.trimmed().toInt(&ok);
    if (!ok || total < 0)
        return fallar(13, QStringLiteral("El número de registros de la agenda antigua no es válido "
                                         "(Total=%1).")
                              .arg(textoTotal));
    // The old version counted its records in a 16-bit number as well; a larger count is a
    // damaged file, and believing it would mean looking for millions of records.
    if (total > kMaxContactos)
        return fallar(6, QStringLiteral("La agenda antigua dice tener %1 registros y no puede tener más de %2.")
                             .arg(total)
                             .arg(kMaxContactos));
    if (total == 0) {
        mensaje_ = MensajeAviso(QStringLiteral("No hay datos en la agenda antigua"), kImposibleImportar,
                                IconoMensaje::Informacion);
        return Lectura::Vacia;
    }

    const QString datos = QStringLiteral("Datos");
    const std::vector<QString> valores = doc.leerNumeradas(datos, QStringLiteral("N"), total);
    const QString falta = QStringLiteral("\x01");
    std::vector<RegistroAntiguo> leidos;
    leidos.reserve(std::size_t(total));
    for (int i = 1; i <= total; ++i) {
        const QString clave = QLatin1Char('N') + QString::number(i);
        const QString& valor = valores[std::size_t(i - 1)];
        // An empty value and a missing key read alike in one pass; only then is the key looked up.
        if (valor.isEmpty() && doc.leer(datos, clave, falta) == falta)
            return fallar(9, QStringLiteral("Falta el registro %1 de la agenda antigua, que dice tener %2.")
                                 .arg(clave)
                                 .arg(total));
        std::optional<RegistroAntiguo> registro = PartirRegistro(valor);
        if (!registro)
            return fallar(5, QStringLiteral("El registro %1 de la agenda antigua (%2) no tiene nombre, día, "
                                            "mes y año separados por «_».")
                                 .arg(clave, valor));
        registro->clave = clave;
        leidos.push_back(std::move(*registro));
    }
    registros_ = std::move(leidos);
    marcar();
    return Lectura::Leida;
}

QString ImportadorAgenda::motivoRegla(const RegistroAntiguo& registro) const {
    // What the editor would refuse does not come in through an import either.
    if (registro.nombre.trimmed().isEmpty()) return QStringLiteral("no tiene nombre");
    if (QString motivo = MotivoNombreEntreComillas(registro.nombre); !motivo.isEmpty())
        return QStringLiteral("el nombre ") + motivo;
    // A date that forms no day at all makes the whole old agenda suspect: Importar refuses it.
    const std::optional<QString> texto = FechaDeRegistro(registro);
    if (!texto) return {};
    if (QString motivo = MotivoFechaNacimiento(FechaNacimiento(*texto).value_or(QDate()), hoy_); !motivo.isEmpty())
        return QStringLiteral("la fecha de nacimiento (%1) %2").arg(*texto, motivo);
    return {};
}

void ImportadorAgenda::marcar() {
    // One pass over the hash of the current names: the marking stays linear on full agendas.
    prepararParecidos();
    const QString donde = deContactos_ ? QStringLiteral("en el archivo") : QStringLiteral("en la agenda antigua");

    // A name repeated in the old agenda, also in another case, is imported once: from its first
    // record, as a sorted list finds a name from the first record on. Every later record of that
    // name is listed too, right after it and marked with the reason, so that the list shows each
    // record the count line counts. Records the editor would refuse come last, with theirs.
    const std::size_t n = registros_.size();
    std::vector<Contacto> porNombre(1);
    std::vector<int> primeros;
    QHash<QString, std::vector<int>> repeticiones; // later records of a name, by its first record's key
    std::vector<int> refusados;
    std::vector<QString> motivoRefusado;
    std::vector<QString> posibleDe(n);
    std::vector<QString> claves(n); // each record's key, made once
    QHash<QString, int> vistos; // the file's names by their key, each with its first record
    vistos.reserve(qsizetype(n));
    // The first name of the file with accents under each accent-blind key that differs from its
    // own key, in the file's order.
    QHash<QString, QString> parecidosVistos;
    for (std::size_t r = 0; r < n; ++r) {
        if (QString motivo = motivoRegla(registros_[r]); !motivo.isEmpty()) {
            refusados.push_back(int(r));
            motivoRefusado.push_back(std::move(motivo));
            continue;
        }
        const QString& clave = claves[r] = ClaveNombre(registros_[r].nombre);
        if (vistos.contains(clave)) {
            repeticiones[clave].push_back(int(r));
            continue;
        }
        vistos.insert(clave, int(r));
        primeros.push_back(int(r));
        porNombre.push_back({registros_[r].nombre, {}, {}, {}});
        // Told apart from the agenda's names and the earlier cards only by their accents: both
        // are kept, and the user is told which other contact it may be. The other one has
        // accents (found under this key among the accented names) or is this name without
        // them (found by its own key).
        const QString parecido = PuedeLlevarAcentos(clave) ? SinAcentos(clave) : clave;
        const bool cambia = parecido != clave;
        if (!filaDe_.contains(clave)) {
            if (const auto en = parecidos_.constFind(parecido); en != parecidos_.cend())
                posibleDe[r] = *en;
            else if (const auto fila = cambia ? filaDe_.constFind(parecido) : filaDe_.cend(); fila != filaDe_.cend())
                posibleDe[r] = actual_[std::size_t(*fila)].nombre;
            else if (const auto antes = parecidosVistos.constFind(parecido); antes != parecidosVistos.cend())
                posibleDe[r] = *antes;
            else if (const auto previo = cambia ? vistos.constFind(parecido) : vistos.cend(); previo != vistos.cend())
                posibleDe[r] = registros_[std::size_t(*previo)].nombre;
        }
        if (cambia && !parecidosVistos.contains(parecido)) parecidosVistos.insert(parecido, registros_[r].nombre);
    }
    repetidos_ = int(n - primeros.size() - refusados.size());

    // What a contact file would change in the agenda's contacts; an old agenda changes none.
    const QHash<QString, int> sinFilas;
    const QHash<QString, int>& filaActual = deContactos_ ? filaDe_ : sinFilas;

    // The list order is that of a sorted list box (the same order as the agenda's sort).
    const std::vector<int> orden = PermutacionPorNombre(porNombre);
    nombres_.clear();
    registroDe_.clear();
    motivos_.clear();
    detalles_.clear();
    motivosOriginales_.clear();
    sinAnhoDe_.clear();
    nombres_.reserve(n);
    registroDe_.reserve(n);
    motivos_.reserve(n);
    marcados_ = 0;
    conOtrosDatos_ = 0;
    const QString repetido = QStringLiteral("repetido ") + donde;
    using Tipo = DetalleNombre::Tipo;
    for (std::size_t p = 0; p < primeros.size(); ++p) {
        const int r = primeros[std::size_t(orden[p] - 1)];
        const RegistroAntiguo& registro = registros_[std::size_t(r)];
        const QString& clave = claves[std::size_t(r)];
        const bool presente = filaDe_.contains(clave);
        DetalleNombre detalle;
        detalle.nombre = registro.nombre;
        if (presente) {
            const auto fila = filaActual.constFind(clave);
            detalle.cambios =
                fila == filaActual.cend() ? QString() : cambiosFrente(registro, actual_[std::size_t(*fila)]);
            if (detalle.cambios.isEmpty()) {
                detalle.tipo = Tipo::YaEnAgenda;
                anhadirPosicion(registro.nombre, true, r, kYaEnAgenda, detalle);
            } else {
                detalle.tipo = Tipo::ConOtrosDatos;
                ++conOtrosDatos_;
                const QString motivo = QStringLiteral("ya está en la agenda con otros datos: ") + detalle.cambios;
                anhadirPosicion(QStringLiteral("%1 — con otros datos: %2").arg(registro.nombre, detalle.cambios),
                                !actualizar_, r, motivo, detalle);
                if (actualizar_) motivos_.back().clear();
            }
        } else {
            detalle.posibleRepetidoDe = posibleDe[std::size_t(r)];
            const QString texto =
                detalle.posibleRepetidoDe.isEmpty()
                    ? registro.nombre
                    : QStringLiteral("%1 — posible repetido de %2").arg(registro.nombre, detalle.posibleRepetidoDe);
            anhadirPosicion(texto, false, r, QString(), detalle);
        }
        const auto otros = repeticiones.constFind(clave);
        if (otros == repeticiones.cend()) continue;
        for (int otro : *otros) {
            DetalleNombre repe;
            repe.tipo = Tipo::Repetido;
            repe.nombre = registros_[std::size_t(otro)].nombre;
            anhadirPosicion(QStringLiteral("%1 — %2").arg(repe.nombre, repetido), true, -1, repetido, repe);
        }
    }
    for (std::size_t i = 0; i < refusados.size(); ++i) {
        const RegistroAntiguo& registro = registros_[std::size_t(refusados[i])];
        const QString quien = registro.nombre.trimmed().isEmpty() ? QStringLiteral("(%1)").arg(registro.clave)
                                                                  : registro.nombre;
        DetalleNombre detalle;
        detalle.tipo = Tipo::Rechazado;
        detalle.nombre = registro.nombre;
        anhadirPosicion(QStringLiteral("%1 — %2").arg(quien, motivoRefusado[i]), true, -1, motivoRefusado[i], detalle);
    }
    refusadosPorRegla_ = int(refusados.size());
}

void ImportadorAgenda::FijarActualizar(bool actualizar) {
    actualizar_ = actualizar;
    for (std::size_t p = 0; p < detalles_.size(); ++p) {
        if (detalles_[p].tipo != DetalleNombre::Tipo::ConOtrosDatos || nombres_[p].marcado == !actualizar) continue;
        nombres_[p].marcado = !actualizar;
        motivos_[p] = actualizar ? QString() : motivosOriginales_[p];
        marcados_ += actualizar ? -1 : 1;
    }
}

QString ImportadorAgenda::FijarAnho(std::size_t posicion, int anho) {
    if (posicion >= detalles_.size() || detalles_[posicion].tipo != DetalleNombre::Tipo::SinAnho) return {};
    DetalleNombre& detalle = detalles_[posicion];
    RegistroAntiguo& registro = sinAnhoRegistros_[std::size_t(sinAnhoDe_[posicion])];
    const auto quedarFuera = [&](const QString& motivo) {
        detalle.anho = 0;
        registro.anho.clear();
        if (!nombres_[posicion].marcado) ++marcados_;
        nombres_[posicion] = {QStringLiteral("%1 — %2").arg(detalle.nombre, motivo), true};
        motivos_[posicion] = motivo;
        return motivo;
    };
    if (anho == 0) {
        quedarFuera(motivosOriginales_[posicion]);
        return motivosOriginales_[posicion];
    }
    const QDate fecha(anho, detalle.mes, detalle.dia);
    const QString texto = QStringLiteral("%1/%2/%3")
                              .arg(detalle.dia, 2, 10, QLatin1Char('0'))
                              .arg(detalle.mes, 2, 10, QLatin1Char('0'))
                              .arg(anho, 4, 10, QLatin1Char('0'));
    if (!fecha.isValid()) return quedarFuera(QStringLiteral("la fecha de nacimiento %1 no existe").arg(texto));
    if (const QString motivo = MotivoFechaNacimiento(fecha, hoy_); !motivo.isEmpty())
        return quedarFuera(QStringLiteral("no se puede aceptar la fecha de nacimiento %1 porque %2").arg(texto, motivo));
    if (const QString motivo = MotivoNombreEntreComillas(detalle.nombre); !motivo.isEmpty())
        return quedarFuera(QStringLiteral("el nombre ") + motivo);
    // The name must not be in the agenda twice: not beside a contact of it, nor beside another
    // card of the file that comes in.
    const QString clave = ClaveNombre(detalle.nombre);
    if (filaDe_.contains(clave)) return quedarFuera(kYaEnAgenda);
    for (std::size_t p = 0; p < detalles_.size(); ++p) {
        if (p == posicion || nombres_[p].marcado || ClaveNombre(detalles_[p].nombre) != clave) continue;
        return quedarFuera(QStringLiteral("repetido en el archivo"));
    }
    detalle.anho = anho;
    registro.anho = QString::number(anho);
    registro.dia = QString::number(detalle.dia);
    registro.mes = QString::number(detalle.mes);
    if (nombres_[posicion].marcado) --marcados_;
    nombres_[posicion] = {QStringLiteral("%1 — %2").arg(detalle.nombre, texto), false};
    motivos_[posicion].clear();
    return {};
}

ImportadorAgenda::Lectura ImportadorAgenda::LeerArchivo(const QString& ruta, const OpcionesLectura& opciones) {
    return EsArchivoContactos(ruta) ? LeerContactos(ruta, opciones) : LeerAgendaAntigua(ruta);
}

ImportadorAgenda::Lectura ImportadorAgenda::LeerContactos(const QString& ruta, const OpcionesLectura& opciones) {
    Olvidar();
    mensaje_ = {};
    const ContactosLeidos lectura = LeerArchivoContactos(ruta, opciones);
    if (!lectura.ok) {
        mensaje_ = MensajeAviso(lectura.error, kImposibleImportar, IconoMensaje::Exclamacion);
        return Lectura::Fallida;
    }
    if (lectura.contactos.empty() && lectura.rechazados.empty()) {
        mensaje_ = MensajeAviso(QStringLiteral("No hay contactos en el archivo"), kImposibleImportar,
                                IconoMensaje::Informacion);
        return Lectura::Vacia;
    }
    // A file with more contacts than an agenda can hold could never be imported whole.
    // The reader keeps one contact more than an agenda holds and counts the rest.
    if (lectura.totalContactos() > kMaxContactos) {
        mensaje_ =
            MensajeAviso(QStringLiteral("El archivo tiene %1 contactos y una agenda admite como máximo %2.")
                             .arg(ConPuntos(qint64(lectura.totalContactos())), ConPuntos(kMaxContactos)),
                         kImposibleImportar, IconoMensaje::Exclamacion);
        return Lectura::Fallida;
    }
    registros_.reserve(lectura.contactos.size());
    for (std::size_t i = 0; i < lectura.contactos.size(); ++i) {
        const Contacto& c = lectura.contactos[i];
        RegistroAntiguo registro;
        registro.clave = QStringLiteral("contacto %1").arg(i + 1);
        registro.valor = c.nombre;
        registro.nombre = c.nombre;
        registro.dia = c.fechaNac.left(2);
        registro.mes = c.fechaNac.mid(3, 2);
        registro.anho = c.fechaNac.mid(6);
        registro.onomastica = c.onomastica;
        registro.email = c.email;
        registros_.push_back(std::move(registro));
    }
    deContactos_ = true;
    marcar();
    // The refused cards and rows come last, marked, so that the count line counts them and the
    // user sees each one with its reason.
    for (const ContactoRechazado& rechazo : lectura.rechazados) {
        const QString quien = rechazo.nombre.isEmpty() ? QStringLiteral("(%1)").arg(rechazo.origen) : rechazo.nombre;
        DetalleNombre detalle;
        detalle.nombre = rechazo.nombre;
        detalle.tipo = DetalleNombre::Tipo::Rechazado;
        if (rechazo.causa == ContactoRechazado::Causa::SinAnho) {
            // Kept whole, for the year the user may give in the window.
            detalle.tipo = DetalleNombre::Tipo::SinAnho;
            detalle.dia = rechazo.dia;
            detalle.mes = rechazo.mes;
            RegistroAntiguo registro;
            registro.clave = rechazo.origen;
            registro.valor = rechazo.nombre;
            registro.nombre = rechazo.nombre;
            registro.onomastica = rechazo.onomastica;
            registro.email = rechazo.email;
            sinAnhoRegistros_.push_back(std::move(registro));
            ++sinAnho_;
        }
        anhadirPosicion(QStringLiteral("%1 — %2").arg(quien, rechazo.motivo), true, -1, rechazo.motivo, detalle);
        if (detalle.tipo == DetalleNombre::Tipo::SinAnho) sinAnhoDe_.back() = int(sinAnhoRegistros_.size()) - 1;
        ++rechazados_;
    }
    ordenDudoso_ = lectura.ordenDudoso;
    ejemplosFecha_ = lectura.ejemplosFecha;
    return Lectura::Leida;
}

QString ImportadorAgenda::lineaCuenta() const {
    if (nombres_.empty()) return QStringLiteral("Datos encontrados: 0");
    // Found: every record read, refused cards and rows of a contact file included.
    QString linea = QStringLiteral("Datos encontrados: %1 - No se importarán: %2")
                        .arg(registros_.size() + std::size_t(rechazados_))
                        .arg(marcados_);
    const QString donde = deContactos_ ? QStringLiteral("en el archivo") : QStringLiteral("en la agenda antigua");
    if (repetidos_ == 1) linea += QStringLiteral(" (1 repetido %1)").arg(donde);
    else if (repetidos_ > 1) linea += QStringLiteral(" (%1 repetidos %2)").arg(repetidos_).arg(donde);
    return linea;
}

ImportadorAgenda::Resultado ImportadorAgenda::Importar() {
    mensaje_ = {};
    // One writer of the agenda at a time, each on the latest file: held until the write is done.
    const CerrojoAgenda cerrojo(rutas_.agenda);
    if (!cerrojo.tomado()) {
        mensaje_ = MensajeAviso(cerrojo.motivo() + QStringLiteral("\r\rLa agenda no se ha modificado."),
                                QStringLiteral("ERROR: Imposible importar..."), IconoMensaje::Critico);
        return Resultado::FalloEscritura;
    }
    if (orlentaAbierto()) {
        mensaje_ = MensajeOrlentaAbierto();
        return Resultado::OrlentaAbierto;
    }
    // Another program may have written the agenda since it was read at the start (another
    // import): its rows are kept, and a name it put in is not imported a second time.
    LeerAgendaActual();
    // The contacts a card updates, by name, in the agenda as it is now.
    const QHash<QString, int>& filaActual = filaDe_;
    const auto registroEn = [this](std::size_t p) -> const RegistroAntiguo* {
        if (registroDe_[p] >= 0) return &registros_[std::size_t(registroDe_[p])];
        if (sinAnhoDe_[p] >= 0) return &sinAnhoRegistros_[std::size_t(sinAnhoDe_[p])];
        return nullptr;
    };
    int actualizaciones = 0;
    for (std::size_t p = 0; p < nombres_.size(); ++p) {
        const RegistroAntiguo* registro = registroEn(p);
        if (nombres_[p].marcado || !registro) continue;
        const bool presente = filaDe_.contains(ClaveNombre(registro->nombre));
        if (detalles_[p].tipo == DetalleNombre::Tipo::ConOtrosDatos) {
            // Deleted since it was read: it comes in as a new contact.
            actualizaciones += presente ? 1 : 0;
            continue;
        }
        if (!presente) continue;
        nombres_[p].marcado = true;
        motivos_[p] = kYaEnAgenda;
        ++marcados_;
    }
    if (int(nombres_.size()) == marcados_) {
        mensaje_ = MensajeAviso(QStringLiteral("Todos los contactos encontrados están seleccionados"),
                                kNoSePuedeImportar, IconoMensaje::Informacion);
        return Resultado::Rechazada;
    }

    // Every record's date is formed, imported or not, as the old agenda is taken as a whole:
    // one bad record means the file is not what it seems, and nothing is written.
    std::vector<QString> fechas(registros_.size());
    for (std::size_t r = 0; r < registros_.size(); ++r) {
        const std::optional<QString> fecha = FechaDeRegistro(registros_[r]);
        if (!fecha) {
            const RegistroAntiguo& malo = registros_[r];
            mensaje_ =
                MensajeAviso(QStringLiteral("El registro %1 de la agenda antigua (%2) no tiene una fecha "
                                            "de nacimiento válida.\r\r"
                                            "Cada registro debe llevar el nombre, el día, el mes y el año "
                                            "con cuatro cifras,\rpor ejemplo Ana_5_3_1980.\r\r"
                                            "Corrija ese registro y vuelva a importar los datos.\r"
                                            "La agenda no se ha modificado.")
                                 .arg(malo.clave, malo.valor),
                             kImposibleImportar, IconoMensaje::Exclamacion);
            return Resultado::FechaNoValida;
        }
        fechas[r] = *fecha;
    }

    const int actuales = int(actual_.size()) - 1;
    const int nuevos = int(nombres_.size()) - marcados_ - actualizaciones;
    if (actuales + nuevos > kMaxContactos) {
        mensaje_ = MensajeAviso(QStringLiteral("La agenda tiene %1 contactos y se importarían %2 más,\r"
                                               "pero una agenda admite como máximo %3 contactos:\r%4.\r\r"
                                               "La agenda no se ha modificado.")
                                    .arg(ConPuntos(actuales), ConPuntos(nuevos), ConPuntos(kMaxContactos),
                                         Caben(kMaxContactos - actuales)),
                                kNoSePuedeImportar, IconoMensaje::Exclamacion);
        return Resultado::NoCaben;
    }

    std::vector<Contacto> filas = actual_;
    filas.reserve(filas.size() + std::size_t(nuevos));
    int importados = 0;
    int actualizados = 0;
    for (std::size_t p = 0; p < nombres_.size(); ++p) {
        if (nombres_[p].marcado) continue;
        const RegistroAntiguo& registro = *registroEn(p);
        const QString fecha = registroDe_[p] >= 0 ? fechas[std::size_t(registroDe_[p])] : *FechaDeRegistro(registro);
        if (detalles_[p].tipo == DetalleNombre::Tipo::ConOtrosDatos) {
            if (const auto fila = filaActual.constFind(ClaveNombre(registro.nombre)); fila != filaActual.cend()) {
                // The file's data where it has them; an empty field keeps what the agenda holds.
                Contacto& actual = filas[std::size_t(*fila)];
                actual.fechaNac = fecha;
                if (registro.email != kNinguno) actual.email = registro.email;
                if (registro.onomastica != kSinOnomastica) actual.onomastica = registro.onomastica;
                ++actualizados;
                continue;
            }
            // Deleted since the file was read: it comes in as a new contact, and is reported so.
            detalles_[p].tipo = DetalleNombre::Tipo::Nuevo;
        }
        filas.push_back({registro.nombre, fecha, registro.onomastica, registro.email});
        ++importados;
    }
    OrdenarPorNombre(filas);

    const ResultadoOperacion escrito = EscribirFilasAgenda(filas, rutas_.agenda, kBufferSinCorte);
    if (!escrito) {
        mensaje_ = MensajeFallo(
            QStringLiteral("No se han podido guardar los datos en la agenda\r") + rutas_.agenda, escrito,
            QStringLiteral("La agenda no se ha modificado.\r"
                           "Compruebe que se puede escribir en la carpeta del programa\r"
                           "y vuelva a pulsar «Importar»."),
            QStringLiteral("ERROR: Imposible importar..."));
        return Resultado::FalloEscritura;
    }
    totalEscrito_ = int(filas.size()) - 1;
    importados_ = importados;
    actualizados_ = actualizados;
    mensaje_ = MensajeAviso(QStringLiteral("SE HAN IMPORTADO LOS DATOS CORRECTAMENTE.\r"
                                           "SE PROCEDERÁ A ABRIR EL PROGRAMA QUENDAL.\r\r"
                                           "GRACIAS POR UTILIZAR QUENDAL..."),
                            QStringLiteral("AGENDA IMPORTADA..."), IconoMensaje::Informacion);
    return Resultado::Importada;
}
