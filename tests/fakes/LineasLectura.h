#pragma once

#include "interchange/LecturaContactos.h"

#include <QStringList>

// A whole file's outcome in lines a failing comparison shows plainly:
// "Nombre|dd/mm/yyyy|correo[|onomástica]" per contact, "origen|nombre|motivo" per refusal.
inline QStringList Contactos(const ContactosLeidos& lectura) {
    QStringList lineas;
    for (const Contacto& c : lectura.contactos)
        lineas << c.nombre + QLatin1Char('|') + c.fechaNac + QLatin1Char('|') + c.email +
                      (c.onomastica == kSinOnomastica ? QString() : QLatin1Char('|') + c.onomastica);
    return lineas;
}

inline QStringList Rechazos(const ContactosLeidos& lectura) {
    QStringList lineas;
    for (const ContactoRechazado& r : lectura.rechazados)
        lineas << r.origen + QLatin1Char('|') + r.nombre + QLatin1Char('|') + r.motivo;
    return lineas;
}
