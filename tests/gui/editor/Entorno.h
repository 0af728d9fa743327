#pragma once

#include "CarpetaPrueba.h"
#include "core/EstadoOrlenta.h"

#include <QDate>

// Orlenta's state over a temporary product folder, on a fixed day (Saturday 12 December 2026).
inline EstadoOrlenta EstadoDePrueba(const CarpetaPrueba& carpeta, QDate hoy = QDate(2026, 12, 12)) {
    EstadoOrlenta estado;
    estado.rutas = FijarRutas(carpeta.carpeta(), true);
    estado.hoy = FechaDeHoy(RelojFijo(hoy));
    estado.sonido = false;
    return estado;
}

inline Contacto ContactoDePrueba(const QString& nombre) {
    return Contacto{nombre, QStringLiteral("05/03/1980"), kSinOnomastica, kNinguno};
}

// A table of contacts by name, rows 1.. in the order given.
inline void PonerFilas(EstadoOrlenta& estado, const QStringList& nombres) {
    estado.agenda.filas.assign(1, Contacto{});
    for (const QString& nombre : nombres)
        estado.agenda.filas.push_back(ContactoDePrueba(nombre));
}

inline QStringList Nombres(const EstadoAgenda& agenda) {
    QStringList nombres;
    for (int i = 1; i <= agenda.total(); ++i)
        nombres << agenda.fila(i).nombre;
    return nombres;
}
