#pragma once

#include <QString>
#include <QStringList>
#include <QList>

// The desktop services every program leans on, as one seam. The windows and the core speak
// only to this interface; src/platform holds the real desktop implementation and the tests a
// fake that records each call and answers from a script. Only Qt Core types cross it, so the
// core can use it without linking any GUI module.

enum class IconoMensaje {
    Ninguno = 0, // a box without icon (the product's run-time error box)
    Critico = 16,
    Exclamacion = 48,
    Informacion = 64,
};

enum class BotonesMensaje {
    Aceptar = 0,
    SiNo = 4,
};

enum class RespuestaMensaje {
    Aceptar = 1,
    Si = 6,
    No = 7,
};

struct PeticionMensaje {
    // Lines are joined by "\r" as the product's texts are written; an empty line is "\r\r".
    QString texto;
    QString titulo;
    IconoMensaje icono = IconoMensaje::Informacion;
    BotonesMensaje botones = BotonesMensaje::Aceptar;
    // The button that has the focus and answers Enter in a Yes/No box: No where a slip of the
    // key must not destroy anything.
    RespuestaMensaje predeterminada = RespuestaMensaje::Si;
    // Non-empty: the box shows "Ayuda", which opens this help file (or the HTML help beside it).
    QString archivoAyuda;
};

struct PeticionDialogoArchivo {
    QString titulo;
    // Label and pattern pairs joined by "|", as "Sonidos (*.wav)|*.wav|Todos (*.*)|*.*".
    QString filtro;
    QString carpetaInicial;
    bool guardar = false;
    // Saving: a name typed without extension takes the one of the type chosen, so that the
    // type decides the format (the export); otherwise the name stays as typed.
    bool extensionDelTipo = false;
    // Saving: a name typed without any extension gets this one (without the dot), so that the
    // file shows where the open dialog's filter looks; a name with an extension keeps it.
    QString extensionPredeterminada;
};

class ServiciosEscritorio {
public:
    virtual ~ServiciosEscritorio() = default;

    // Modal message box; returns the button pressed (Aceptar for an OK box).
    virtual RespuestaMensaje Mensaje(const PeticionMensaje& peticion) = 0;

    // Shell "open": a program file is started detached, without a shell, in carpetaTrabajo
    // ("c:\\" stands for the user's home folder); anything else goes to the desktop's opener.
    // Returns whether the start was handed over; no caller needs to look.
    virtual bool AbrirShell(const QString& destino, const QString& carpetaTrabajo = QString()) = 0;

    // One MCI song command string: "open <path> type sequencer alias cancion", "play cancion",
    // "stop cancion", "close cancion". Returns 0 when understood and carried out.
    virtual int ComandoMci(const QString& comando) = 0;

    // Asynchronous wave sound without a default sound: a missing file is silent.
    virtual void SonidoWav(const QString& ruta) = 0;

    // Start-at-log-on entry for a program of the product ("Ralvik", "Plen").
    virtual bool FijarAutoarranque(const QString& nombre, const QString& rutaPrograma) = 0;
    virtual bool BorrarAutoarranque(const QString& nombre) = 0;

    // Common file dialog; an empty result means cancelled.
    virtual QString DialogoArchivo(const PeticionDialogoArchivo& peticion) = 0;

    virtual void VaciarPortapapeles() = 0;

    // Processes of the current user named exactly one of `nombresEjecutable` (their executable,
    // their process name, or the script their interpreter runs).
    virtual QList<qint64> ProcesosLlamados(const QStringList& nombresEjecutable) = 0;
    // Processes of the current user running exactly the program file `rutaPrograma`, links
    // resolved: their executable is that file, or their interpreter was started on it as its
    // script. A file of the same name in another folder is another program.
    virtual QList<qint64> ProcesosDelPrograma(const QString& rutaPrograma) = 0;
    // Asks the process to end and waits for it, a few seconds at most: true only once it has
    // ended, so that nothing it writes as it quits can come after the caller's own writes. Only
    // a process that the last search found, and that still answers that search, is ended.
    virtual bool TerminarProceso(qint64 pid) = 0;
};
