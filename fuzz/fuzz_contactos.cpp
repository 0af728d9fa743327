// Any bytes as a vCard file and as a CSV file: the readers must never crash, every contact
// they let through must be one the agenda can hold, and what the exporters write of those
// contacts must read back as the same contacts.
#include "core/Cp1252.h"
#include "core/Fechas.h"
#include "interchange/Exportacion.h"
#include "interchange/LecturaContactos.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void comprobar(const ContactosLeidos& lectura, bool vcard) {
    if (!lectura.ok) {
        check(!lectura.error.isEmpty());
        check(lectura.contactos.empty());
        return;
    }
    std::vector<Contacto> filas(1);
    for (const Contacto& c : lectura.contactos) {
        check(!c.nombre.isEmpty() && c.nombre == c.nombre.simplified());
        check(FechaNacimiento(c.fechaNac).has_value() && c.fechaNac.size() == 10);
        check(c.email == kNinguno || c.email.contains(QLatin1Char('@')));
        check(CaracteresNoRepresentables(c.nombre + c.email + c.onomastica).isEmpty());
        // A control character is refused on reading: no exporter writes one back.
        for (QChar x : c.nombre + c.email)
            check(x.unicode() >= 0x20 && x.unicode() != 0x7F);
        check(c.onomastica == kSinOnomastica || PartesOnomastica(c.onomastica).has_value());
        filas.push_back(c);
    }
    for (const ContactoRechazado& r : lectura.rechazados)
        check(!r.motivo.isEmpty() && !r.origen.isEmpty());
    const ContactosLeidos vuelta = vcard ? LeerVCard(ExportarVCard(filas)) : LeerCsv(ExportarCsv(filas));
    check(vuelta.ok || filas.size() == 1);
    check(vuelta.rechazados.empty());
    check(vuelta.contactos == lectura.contactos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
#if defined(FUZZ_VCARD)
    comprobar(LeerVCard(bytes), true);
#else
    comprobar(LeerCsv(bytes), false);
#endif
    return 0;
}
