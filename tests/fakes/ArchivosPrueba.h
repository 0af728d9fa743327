/*
 * Writes the files the main program expects into a CarpetaPrueba: the agenda, the options, and an
 * executable file whose presence alone matters. Tests build contacts with Persona and wrap them in
 * an AgendaPrueba. EscribirAgenda turns these into INI sections, one per column, and
 * EscribirOpciones writes the CAviso and Opciones sections. All text goes through TextoWindows
 * before it is written.
 */
#pragma once

#include "CarpetaPrueba.h"

#include "core/Agenda.h"

#include <QStringList>

#include <optional>

// Agenda and options files written as Orlenta writes them (Windows-1252, CRLF), for one test.
struct AgendaPrueba {
    // By default there are no rows, Total is derived from the rows, and Predeterminado is
    // "Ninguno".
    AgendaPrueba(std::vector<Contacto> f = {}, std::optional<QString> t = std::nullopt,
                 QString p = QStringLiteral("Ninguno"))
        : filas(std::move(f)), total(std::move(t)), predeterminado(std::move(p)) {}
    std::vector<Contacto> filas;  // without row 0
    std::optional<QString> total; // nothing: the count of `filas`; "" leaves the key out
    QString predeterminado;
};

// The default onomastica "------" is the stored form of "no saint's day" that TextoOnomastica
// produces for day 0.
inline Contacto Persona(const QString& nombre, const QString& fechaNac,
                        const QString& onomastica = QStringLiteral("------"),
                        const QString& email = QStringLiteral("Ninguno")) {
    return {nombre, fechaNac, onomastica, email};
}

inline void EscribirAgenda(const CarpetaPrueba& carpeta, const AgendaPrueba& agenda) {
    QString t = QStringLiteral("[Datos]\n");
    // value_or is evaluated in every case. A non-empty total is written verbatim even when it
    // disagrees with the rows; for example, two rows and no total give "Total=2".
    const QString total = agenda.total.value_or(QString::number(agenda.filas.size()));
    if (!(agenda.total && agenda.total->isEmpty())) t += QStringLiteral("Total=") + total + QLatin1Char('\n');
    t += QStringLiteral("Predeterminado=") + agenda.predeterminado + QLatin1Char('\n');
    // Each column pairs a section name and key prefix with a member pointer, so one loop writes
    // all four sections in the same row order.
    const struct {
        const char* seccion;
        const char* prefijo;
        QString Contacto::*campo;
    } columnas[] = {
        {"Nombres", "N", &Contacto::nombre},
        {"FNac", "FN", &Contacto::fechaNac},
        {"FOno", "FO", &Contacto::onomastica},
        {"Email", "E", &Contacto::email},
    };
    for (const auto& col : columnas) {
        t += QStringLiteral("[%1]\n").arg(QLatin1String(col.seccion));
        // Keys count from 1 because row 0 is not stored, so the second contact's email is written
        // as "E2=...".
        for (std::size_t i = 0; i < agenda.filas.size(); ++i)
            t += QStringLiteral("%1%2=%3\n")
                     .arg(QLatin1String(col.prefijo))
                     .arg(i + 1)
                     .arg(agenda.filas[i].*col.campo);
    }
    carpeta.escribir(QStringLiteral("OrlAge.INI"), TextoWindows(t));
}

// Key=value lines of section CAviso, and of Opciones when given.
inline void EscribirOpciones(const CarpetaPrueba& carpeta, const QStringList& aviso,
                             const QStringList& opciones = {}) {
    QString t;
    // The Opciones section is left out when no lines are given, and is otherwise written before
    // CAviso.
    if (!opciones.isEmpty())
        t += QStringLiteral("[Opciones]\n") + opciones.join(QLatin1Char('\n')) + QLatin1Char('\n');
    t += QStringLiteral("[CAviso]\n") + aviso.join(QLatin1Char('\n')) + QLatin1Char('\n');
    carpeta.escribir(QStringLiteral("Orlenta.INI"), TextoWindows(t));
}

// The stand-in for the main program: only its presence counts here.
inline void PonerOrlenta(const CarpetaPrueba& carpeta) {
    // Only the content is written; no execute permission is set.
    carpeta.escribir(QStringLiteral("Orlenta"), QByteArrayLiteral("#!/bin/sh\n"));
}
