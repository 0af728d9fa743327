#pragma once

#include "CarpetaPrueba.h"
#include "ServiciosFalsos.h"
#include "core/Agenda.h"
#include "core/EstadoOrlenta.h"
#include "core/Perfil.h"
#include "main/FrmMain.h"

#include <functional>
#include <memory>

// What the contact editor and the utilities window would do, scripted by each test.
class VentanasFalsas : public VentanasOrlenta {
  public:
    void AbrirEditor(QWidget*, ModoEditor modo, const QString& titulo, const QIcon&) override {
        abiertas << titulo;
        modos << modo;
        if (alAbrirEditor) alAbrirEditor(modo);
    }
    void AbrirUtilidades(QWidget*, Herramienta herramienta, const QIcon&) override {
        abiertas << TituloHerramienta(herramienta);
        if (alAbrirUtilidades) alAbrirUtilidades(TituloHerramienta(herramienta));
    }
    QStringList abiertas;
    QList<ModoEditor> modos;
    std::function<void(ModoEditor)> alAbrirEditor;
    std::function<void(const QString&)> alAbrirUtilidades;
};

// A product folder with an agenda and options, today fixed, and the window loaded on it.
struct Banco {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    VentanasFalsas ventanas;
    EstadoOrlenta estado;
    std::unique_ptr<RelojFijo> reloj;
    std::unique_ptr<FrmMain> ventana;

    void Agenda(const std::vector<Contacto>& filas, const QString& predeterminado = kNinguno) {
        EstadoAgenda a;
        for (const Contacto& c : filas)
            a.filas.push_back(c);
        a.predeterminado = predeterminado;
        ReescribirAgenda(a, carpeta.ruta("OrlAge.INI"), kBufferOrlenta);
    }
    void Opciones(const QString& ini) { carpeta.escribir("Orlenta.INI", TextoWindows(ini)); }
    FrmMain& Abrir(QDate hoy = QDate(2026, 12, 13)) {
        reloj = std::make_unique<RelojFijo>(hoy);
        ventana = std::make_unique<FrmMain>(estado, servicios, *reloj, ventanas, carpeta.carpeta());
        ventana->Form_Activate();
        return *ventana;
    }
    // On a clock the test moves; it must outlive the window.
    FrmMain& Abrir(const Reloj& suyo) {
        ventana = std::make_unique<FrmMain>(estado, servicios, suyo, ventanas, carpeta.carpeta());
        ventana->Form_Activate();
        return *ventana;
    }
};

inline Contacto C(const QString& nombre, const QString& nac, const QString& ono = kSinOnomastica,
                  const QString& email = kNinguno) {
    return {nombre, nac, ono, email};
}

// n contacts with names that sort in row order, born long ago on 1 March.
inline std::vector<Contacto> Varios(int n) {
    std::vector<Contacto> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(C(QStringLiteral("Persona %1").arg(i, 3, 10, QLatin1Char('0')), "01/03/1980",
                      kSinOnomastica, i % 3 ? QStringLiteral("p%1@example.org").arg(i) : kNinguno));
    return v;
}
