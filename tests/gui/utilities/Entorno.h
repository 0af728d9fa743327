#pragma once

#include "CarpetaPrueba.h"
#include "ServiciosFalsos.h"
#include "core/Agenda.h"
#include "core/EstadoOrlenta.h"
#include "core/Perfil.h"

#include <QDate>
#include <QStringList>

#include <initializer_list>
#include <utility>

// A product folder with an agenda file, Orlenta's state on a fixed today (12/12/2026) and the
// fake desktop services: what each utilities test starts from.
struct Entorno {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    EstadoOrlenta estado;

    explicit Entorno(QDate hoy = QDate(2026, 12, 12)) {
        estado.rutas = FijarRutas(carpeta.carpeta(), true);
        estado.hoy = FechaDeHoy(RelojFijo(hoy));
        estado.sonido = false;
    }

    // Orlenta's agenda with these names (and birth dates), in this order: in its table, and
    // saved to the agenda file as Orlenta keeps it.
    void agenda(std::initializer_list<std::pair<const char*, const char*>> filas) {
        EstadoAgenda a;
        for (const auto& [nombre, nacimiento] : filas)
            a.filas.push_back({QString::fromUtf8(nombre), QString::fromLatin1(nacimiento),
                               QStringLiteral("------"), QStringLiteral("Ninguno")});
        GuardarAgenda(a, estado.rutas.agenda, kBufferOrlenta);
        estado.agenda.filas = a.filas;
    }

    QStringList titulosMensajes() const {
        QStringList titulos;
        for (const PeticionMensaje& m : servicios.mensajes)
            titulos << m.titulo;
        return titulos;
    }
};
