#pragma once

#include <QString>

// What the song commands drive: one MIDI file at a time. The interpreter below owns the
// command language; an implementation only plays.
class SalidaCancion {
  public:
    virtual ~SalidaCancion() = default;
    // Prepares the file; false when it cannot be played (missing, not MIDI).
    virtual bool Abrir(const QString& ruta) = 0;
    // Starts or resumes the opened file and returns at once; false when there is no sound.
    virtual bool Tocar() = 0;
    // Stops playing and silences every note still sounding.
    virtual void Parar() = 0;
    // Stops (as Parar) and forgets the file.
    virtual void Cerrar() = 0;
};

// The four MCI command strings the programs send for their one song, alias "cancion":
//   "open <path> type sequencer alias cancion", "play cancion", "stop cancion", "close cancion".
// Keywords match without regard to case, as MCI does. Anything else is refused.
class InterpreteMci {
  public:
    // Result codes: 0 done, as mciSendString; the others tell the tests why nothing happened.
    enum Resultado {
        Hecho = 0,
        ComandoDesconocido = 1,
        AliasDesconocido = 2,
        NoAbierta = 3,
        ArchivoInvalido = 4,
        SinSonido = 5,
    };

    explicit InterpreteMci(SalidaCancion& salida) : salida_(salida) {}
    ~InterpreteMci();
    InterpreteMci(const InterpreteMci&) = delete;
    InterpreteMci& operator=(const InterpreteMci&) = delete;

    int Ejecutar(const QString& comando);
    bool abierta() const { return abierta_; }

  private:
    void CerrarSiAbierta();

    SalidaCancion& salida_;
    bool abierta_ = false;
};
