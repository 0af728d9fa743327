/*
 * Builds the refusal texts for a birth date and for a name wrapped in quotes. Each Motivo function
 * returns an empty string when the value is acceptable, or else a reason clause. The matching
 * Mensaje function wraps that clause in the whole message. MensajeNombreEntreComillas computes its
 * own reason, while MensajeFechaNacimiento must be given one.
 */
#include "core/ReglasContacto.h"

#include "core/Fechas.h"

// The checks run in this order and the first one that fails supplies the reason.
QString MotivoFechaNacimiento(const QDate& fecha, const QDate& hoy) {
    if (!fecha.isValid()) return QStringLiteral("no es una fecha que exista");
    if (fecha > hoy) return QStringLiteral("es mayor a la actual (%1)").arg(FechaCorta(hoy));
    if (fecha.year() < kPrimerAnhoNacimiento)
        return QStringLiteral("es anterior a %1").arg(kPrimerAnhoNacimiento);
    // daysTo counts from the birth date up to hoy, so a date exactly kMaxDiasVividos days back
    // still passes and one day earlier is refused.
    if (fecha.daysTo(hoy) > kMaxDiasVividos)
        return QStringLiteral("han pasado más de %1 días desde ella").arg(ConPuntos(kMaxDiasVividos));
    return {};
}

QString MensajeFechaNacimiento(const QString& motivo) {
    // Expects a non-empty reason from MotivoFechaNacimiento; "\r" starts the new line as the
    // message boxes' texts do.
    return QStringLiteral("No se puede aceptar esa fecha porque\r") + motivo;
}

namespace {

// The quote that wraps the whole stored name, or a null character.
QChar ComillaQueEnvuelve(const QString& guardado) {
    // One character cannot be both the opening and the closing quote. For example, 'Ana' gives the
    // apostrophe, while "Ana' gives nothing.
    if (guardado.size() < 2) return {};
    const QChar primera = guardado.front();
    if ((primera != QLatin1Char('"') && primera != QLatin1Char('\'')) || guardado.back() != primera) return {};
    return primera;
}

} // namespace

QString MotivoNombreEntreComillas(const QString& nombre) {
    // Trimmed first because the name is stored without the blanks at its ends.
    const QChar comilla = ComillaQueEnvuelve(nombre.trimmed());
    if (comilla.isNull()) return {};
    return QStringLiteral("está entre comillas («%1…%1»), que la agenda quitaría").arg(comilla);
}

QString MensajeNombreEntreComillas(const QString& nombre) {
    const QString guardado = nombre.trimmed();
    const QString motivo = MotivoNombreEntreComillas(guardado);
    if (motivo.isEmpty()) return {};
    // mid(1, size - 2) drops the wrapping pair, so the quoted "Quique" is shown as the Quique it
    // would become.
    return QStringLiteral("El nombre %1 al leerlo:\r"
                          "quedaría como %2 y podría coincidir con el de otro contacto.\r\r"
                          "Escríbalo sin esas comillas.")
        .arg(motivo, guardado.mid(1, guardado.size() - 2));
}
