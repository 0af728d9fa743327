// Any text as a date of the agenda, a count or a number of warning days: no crash, no undefined
// behaviour, and results inside their ranges.
#include "core/Agenda.h"
#include "core/Cp1252.h"
#include "core/Fechas.h"
#include "core/Opciones.h"
#include "core/Recordatorio.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = Cp1252::decodificar(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const Hoy hoy = FechaDeHoy(RelojFijo(QDate(2028, 2, 29)));

    if (const auto partes = PartesFecha(texto)) {
        check(partes->dia >= 1 && partes->dia <= 31 && partes->mes >= 1 && partes->mes <= 12);
        for (const Bisiesto regla : {Bisiesto::No, Bisiesto::Febrero28, Bisiesto::Marzo1}) {
            const qint64 faltan = DiasHasta(partes->dia, partes->mes, hoy, regla);
            check(faltan >= 0);
            // Within a year, but for a 29 February that waits for the next leap year.
            check(faltan <= 366 || (partes->dia == 29 && partes->mes == 2 && faltan <= 8 * 366));
            (void)AnhosCumplidos(*partes, hoy, regla);
        }
    }
    // The day number the start-up scans use is the one of the birth date itself.
    const auto nacimiento = FechaNacimiento(texto);
    const auto diaJuliano = DiaJulianoNacimiento(texto);
    check(nacimiento.has_value() == diaJuliano.has_value() && (!nacimiento || nacimiento->toJulianDay() == *diaJuliano));
    check(DiasDesde(texto, hoy) >= 0);
    check(CincoCifras(DiasDesde(texto, hoy)).size() == 5);
    if (const auto santo = PartesOnomastica(texto)) {
        check(santo->mes >= 1 && santo->mes <= 12);
        check(DiasHasta(santo->dia, santo->mes, hoy, Bisiesto::No) >= 0);
    }
    const CalendarioRecordatorio calendario(hoy.fecha, FechaAviso(hoy, 7), Bisiesto::Marzo1,
                                            hoy.fecha.addDays(-20));
    (void)CoincidenciaFecha(texto, TipoFecha::Santo, calendario);
    (void)CoincidenciaFecha(texto, TipoFecha::Cumpleanhos, calendario);
    for (const Bisiesto regla : {Bisiesto::No, Bisiesto::Febrero28, Bisiesto::Marzo1})
        if (const auto dia = CelebracionEn(texto, TipoFecha::Cumpleanhos, 2027, regla))
            check(dia->year() == 2027);
    (void)LeerBisiesto(texto);
    (void)LeerFechaComprobacion(texto);

    const int dias = LeerDiasAviso(texto);
    check(dias >= 0 && dias <= 99);
    const int total = TotalDeTexto(texto, [](int i) { return i <= 3; });
    check(total >= 0 && total <= kMaxContactos);
    (void)LeerCancion(texto);
    (void)LeerHimno(texto);
    (void)PruebaSi(texto);
    (void)EnlaceCorreo(texto, kAsuntoSanto, texto);
    return 0;
}
