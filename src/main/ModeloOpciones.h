#pragma once

#include "core/AtomicWrite.h"
#include "core/EstadoOrlenta.h"
#include "core/Fechas.h"
#include "core/Opciones.h"

#include <QString>
#include <QTime>

#include <array>

// The options record as the options panel holds it, with the rules that keep it consistent.
// Every change, made by the user or while loading the file, goes through the setters below and
// runs the rules exactly as a click would; a rule runs only when a value really changes.
class ModeloOpciones {
  public:
    bool ralvik() const { return ralvik_; }
    bool diasFaltan() const { return diasFaltan_; }
    bool email() const { return email_; }
    bool cancion(int i) const { return cancion_[std::size_t(i)]; }
    bool espa() const { return espa_; }
    bool vene() const { return vene_; }
    bool aviso(int i) const { return aviso_[std::size_t(i)]; }
    const QString& dias() const { return dias_; }
    bool masOpcVisible() const { return masOpc_; }
    const QString& archivoSonido() const { return archivoSonido_; }
    const QString& texto(int i) const { return textos_[std::size_t(i)]; }
    bool sonido() const { return sonido_; }
    bool atrasados() const { return atrasados_; }
    Bisiesto bisiesto() const { return bisiesto_; }
    bool hitos() const { return hitos_; }
    FormaAviso forma() const { return forma_; }
    const QTime& hora() const { return hora_; }

    void FijarRalvik(bool v);
    void FijarDiasFaltan(bool v) { diasFaltan_ = v; }
    void FijarEmail(bool v) { email_ = v; }
    void FijarCancion(int i, bool v);
    void FijarEspa(bool v);
    void FijarVene(bool v);
    void FijarAviso(int i, bool v);
    void FijarDias(const QString& texto);
    void FijarArchivoSonido(const QString& ruta) { archivoSonido_ = ruta; }
    void FijarTexto(int i, const QString& t) { textos_[std::size_t(i)] = t; }
    void FijarAtrasados(bool v) { atrasados_ = v; }
    void FijarBisiesto(Bisiesto regla) { bisiesto_ = regla; }
    void FijarHitos(bool v) { hitos_ = v; }
    void FijarForma(FormaAviso forma) { forma_ = forma; }
    // Only a real time of day is kept; anything else leaves the hour as it was.
    void FijarHora(const QTime& hora) {
        if (hora.isValid()) hora_ = QTime(hora.hour(), hora.minute());
    }
    // "< Más opciones >" / "< Cerrar cfg.aviso >".
    void AlternarMasOpc() { masOpc_ = !masOpc_; }

    // The days box losing the focus or being saved: an empty box reads "0".
    void CompletarDias();

    // Reads the options file and the greeting texts in the order of the file's keys.
    void Cargar(const QString& carpeta, const QString& rutaOpciones);
    // Cargar from the program's own files, and the sound and leap-day choices into its state.
    void CargarPara(EstadoOrlenta& estado);

    // The keys the save writes, in order, after the Ralvik check.
    ResultadoOperacion Guardar(const QString& carpeta, const QString& rutaOpciones);

    // The refusal for the first value the files cannot hold (a greeting text, the sound file's
    // path), naming its characters; empty when every value fits.
    QString ValoresNoRepresentables() const;

  private:
    // Design-time state of the panel's controls before anything is loaded.
    bool sonido_ = true;
    bool ralvik_ = false;
    bool diasFaltan_ = false;
    bool email_ = false;
    std::array<bool, 2> cancion_{false, false};
    bool espa_ = true;
    bool vene_ = false;
    std::array<bool, 4> aviso_{false, true, false, false};
    QString dias_ = QStringLiteral("0");
    bool masOpc_ = false;
    QString archivoSonido_ = QStringLiteral("Ninguno");
    std::array<QString, 2> textos_;
    bool atrasados_ = true;
    Bisiesto bisiesto_ = Bisiesto::No;
    bool hitos_ = true; // Ralvik counts a days-lived milestone today like a birthday
    FormaAviso forma_ = FormaAviso::Ventana;
    QTime hora_ = QTime(kHoraAvisoPorDefecto, 0); // the daily check, also when the computer stays on
};

// Whether a character key goes into the days box: a digit, while the box holds fewer than two
// characters or all of them are selected (they are then replaced). The box puts it at its cursor.
bool TeclaDiasEntra(qsizetype largo, bool todoSeleccionado, QChar tecla);

// A key typed at the end of the days box: the text the box then holds. `todoSeleccionado` tells
// whether the whole text is selected; `tecla` is the character, or '\b' for Backspace.
QString TeclaDias(const QString& texto, bool todoSeleccionado, QChar tecla);
