/*
 * Sends desktop notifications through the freedesktop Notifications interface on the session bus,
 * with each call blocking for at most kEsperaMs. Notificar first asks for the server's
 * capabilities, which also subscribes once to its ActionInvoked and NotificationClosed signals. It
 * then escapes the body when the server reads markup, adds the picture as an image-data hint and
 * calls Notify. The server's signals reach the ServicioNotificaciones callbacks, each one only if
 * it is set.
 */
#include "platform/Notificaciones.h"

#include "ui/ArteSvg.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QImage>

namespace {

const QString kServicio = QStringLiteral("org.freedesktop.Notifications");
const QString kRuta = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterfaz = QStringLiteral("org.freedesktop.Notifications");

// The "image-data" hint: raw RGBA rows, (iiibiiay).
struct ImagenNotificacion {
    int ancho = 0;
    int alto = 0;
    int bytesFila = 0;
    bool alfa = true;
    int bitsMuestra = 8;
    int canales = 4;
    QByteArray datos;
};

QDBusArgument& operator<<(QDBusArgument& arg, const ImagenNotificacion& imagen) {
    arg.beginStructure();
    arg << imagen.ancho << imagen.alto << imagen.bytesFila << imagen.alfa << imagen.bitsMuestra
        << imagen.canales << imagen.datos;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, ImagenNotificacion& imagen) {
    arg.beginStructure();
    arg >> imagen.ancho >> imagen.alto >> imagen.bytesFila >> imagen.alfa >> imagen.bitsMuestra >>
        imagen.canales >> imagen.datos;
    arg.endStructure();
    return arg;
}

} // namespace

// Declared at global scope for QVariant::fromValue in Notificar; the constructor registers the
// D-Bus type before any Notify goes out.
Q_DECLARE_METATYPE(ImagenNotificacion)

namespace {

QDBusMessage llamada(const QString& metodo, const QVariantList& argumentos = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(kServicio, kRuta, kInterfaz, metodo);
    m.setArguments(argumentos);
    return QDBusConnection::sessionBus().call(m, QDBus::Block, Notificaciones::kEsperaMs);
}

// SVG files are drawn at 64x64, other files are read by QImage; an empty path or an unreadable
// image gives no hint.
std::optional<ImagenNotificacion> imagenDe(const QString& ruta) {
    if (ruta.isEmpty()) return std::nullopt;
    QImage imagen = ruta.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
                        ? PixmapSvg(ruta, {64, 64}, 1.0).toImage()
                        : QImage(ruta);
    if (imagen.isNull()) return std::nullopt;
    // Converted so each pixel is four bytes in R, G, B, A order, as the fields declare. bytesFila
    // takes the image's real row length, so the server steps through rows correctly.
    imagen = imagen.convertToFormat(QImage::Format_RGBA8888);
    ImagenNotificacion datos;
    datos.ancho = imagen.width();
    datos.alto = imagen.height();
    datos.bytesFila = int(imagen.bytesPerLine());
    datos.datos = QByteArray(reinterpret_cast<const char*>(imagen.constBits()), imagen.sizeInBytes());
    return datos;
}

} // namespace

// Only &, < and > are replaced: "a<b & c" becomes "a&lt;b &amp; c", and quotes stay as they are.
QString EscaparMarcado(const QString& texto) {
    QString escapado;
    escapado.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == QLatin1Char('&'))
            escapado += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            escapado += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            escapado += QLatin1String("&gt;");
        else
            escapado += c;
    }
    return escapado;
}

Notificaciones::Notificaciones(ServicioNotificaciones& avisos, QObject* parent)
    : QObject(parent), avisos_(avisos) {
    qDBusRegisterMetaType<ImagenNotificacion>();
}

// The signals are listened to before the first notification goes out: a server may close it at
// once.
bool Notificaciones::conectar() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // Connects once; if either connect fails, the next call tries again. The result is true
    // whenever the bus is up, whether or not the signals were hooked.
    if (!conectada_) {
        conectada_ = bus.connect(kServicio, kRuta, kInterfaz, QStringLiteral("ActionInvoked"), this,
                                 SLOT(accion(uint, QString))) &&
                     bus.connect(kServicio, kRuta, kInterfaz, QStringLiteral("NotificationClosed"), this,
                                 SLOT(cerrada(uint, uint)));
    }
    return true;
}

// Empty when there is no bus, no server or an error reply; Notificar reads empty as "no server"
// and shows nothing.
QStringList Notificaciones::Capacidades() {
    if (!conectar()) return {};
    const QDBusMessage respuesta = llamada(QStringLiteral("GetCapabilities"));
    if (respuesta.type() != QDBusMessage::ReplyMessage || respuesta.arguments().isEmpty()) return {};
    return respuesta.arguments().first().toStringList();
}

quint32 Notificaciones::Notificar(const PeticionNotificacion& peticion) {
    const QStringList capacidades = Capacidades();
    if (capacidades.isEmpty()) return 0;
    const QString cuerpo = capacidades.contains(QStringLiteral("body-markup"))
                               ? EscaparMarcado(peticion.cuerpo)
                               : peticion.cuerpo;
    QStringList acciones;
    // The actions go as one flat list of key and text pairs, key first.
    for (const auto& [clave, texto] : peticion.acciones)
        acciones << clave << texto;
    QVariantMap pistas;
    if (const auto imagen = imagenDe(peticion.imagen))
        pistas.insert(QStringLiteral("image-data"), QVariant::fromValue(*imagen));
    pistas.insert(QStringLiteral("desktop-entry"), QStringLiteral("es.quendal.Ralvik"));
    // Arguments in Notify's order: application name, replaces id 0 (always a new notification),
    // icon, summary, body, actions, hints and timeout in milliseconds.
    const QDBusMessage respuesta = llamada(
        QStringLiteral("Notify"), {QStringLiteral("Quendal"), quint32(0), peticion.icono, peticion.resumen,
                                   cuerpo, acciones, pistas, qint32(peticion.caducaMs)});
    if (respuesta.type() != QDBusMessage::ReplyMessage || respuesta.arguments().isEmpty()) return 0;
    // The server's id for the notification, or 0 when nothing was shown; Cerrar ignores 0.
    return respuesta.arguments().first().toUInt();
}

void Notificaciones::Cerrar(quint32 id) {
    // Id 0 stands for a notification that was never shown, so there is nothing to close.
    if (id == 0 || !QDBusConnection::sessionBus().isConnected()) return;
    llamada(QStringLiteral("CloseNotification"), {id});
}

void Notificaciones::accion(uint id, const QString& clave) {
    if (avisos_.alAccionNotificacion) avisos_.alAccionNotificacion(id, clave);
}

// motivo is the server's close-reason code, passed on unchanged.
void Notificaciones::cerrada(uint id, uint motivo) {
    if (avisos_.alCerrarNotificacion) avisos_.alCerrarNotificacion(id, motivo);
}
