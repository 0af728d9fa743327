/*
 * Implements the options model's coupling rules and its round trip through the files. Each setter
 * returns early when the value is unchanged, and that is what ends the mutual calls between
 * FijarEspa and FijarVene and among the notice flags. Cargar feeds every value read from the
 * options file through these setters in key order, so later keys can overwrite what earlier rules
 * set. Guardar writes the record back, then the two greeting texts. TeclaDiasEntra and TeclaDias
 * decide what the two-character days box holds after a key.
 */
#include "main/ModeloOpciones.h"

#include "core/Cp1252.h"
#include "core/Opciones.h"
#include "core/Perfil.h"
#include "core/TextoSaludo.h"

void ModeloOpciones::FijarRalvik(bool v) {
    if (ralvik_ == v) return;
    ralvik_ = v;
    // Asking for Ralvik opens its notice settings; giving it up closes them.
    if (v != masOpc_) AlternarMasOpc();
}

void ModeloOpciones::FijarCancion(int i, bool v) {
    if (cancion_[std::size_t(i)] == v) return;
    cancion_[std::size_t(i)] = v;
    // The two song flags exclude each other: setting one clears the other (1 - i). Both may be
    // false.
    if (v) FijarCancion(1 - i, false);
}

void ModeloOpciones::FijarEspa(bool v) {
    if (espa_ == v) return;
    espa_ = v;
    // Keeps exactly one anthem chosen. The inner call finds the other flag already opposite and
    // returns at once.
    FijarVene(!v);
}

void ModeloOpciones::FijarVene(bool v) {
    if (vene_ == v) return;
    vene_ = v;
    FijarEspa(!v);
}

void ModeloOpciones::FijarAviso(int i, bool v) {
    auto& a = aviso_;
    if (a[std::size_t(i)] == v) return;
    a[std::size_t(i)] = v;
    // Flag 0 is tied to the days box. Flags 1 and 2 exclude each other, and flag 3 needs flag 2:
    // setting 3 sets 2, which clears 1, and clearing 2 clears 3.
    switch (i) {
    case 0:
        // Unticking writes "0" into the box; FijarDias then calls back here and finds flag 0
        // already false.
        if (!v) FijarDias(QStringLiteral("0"));
        break;
    case 1:
        if (v) {
            FijarAviso(2, false);
            FijarAviso(3, false);
        }
        break;
    case 2:
        if (v)
            FijarAviso(1, false);
        else
            FijarAviso(3, false);
        break;
    case 3:
        if (v) {
            FijarAviso(2, true);
            FijarAviso(1, false);
        }
        break;
    }
    // Exactly one of opening Orlenta and showing the notice window is always chosen.
    if (i > 0 && !a[1] && !a[2] && !a[3]) FijarAviso(i, true);
}

void ModeloOpciones::FijarDias(const QString& texto) {
    if (dias_ == texto) return;
    dias_ = texto;
    bool ok = false;
    const int n = texto.toInt(&ok);
    // Only a number of at least 1 ticks the days flag: "7" ticks it, while "", "0" or "ab" untick
    // it.
    if (!texto.isEmpty() && ok && n >= 1)
        FijarAviso(0, true);
    else
        FijarAviso(0, false);
}

void ModeloOpciones::CompletarDias() {
    if (dias_.isEmpty()) FijarDias(QStringLiteral("0"));
}

void ModeloOpciones::Cargar(const QString& carpeta, const QString& ruta) {
    const auto leer = [&](Opcion o) { return LeerOpcion(o, Programa::Orlenta, ruta); };
    sonido_ = PruebaSi(leer(Opcion::Sonido));
    FijarDiasFaltan(PruebaSi(leer(Opcion::DiasFaltan)));
    FijarEmail(PruebaSi(leer(Opcion::EnviarEmail)));
    FijarTexto(0, LeerTextoSaludo(carpeta, TipoSaludo::Cumpleanhos));
    FijarTexto(1, LeerTextoSaludo(carpeta, TipoSaludo::Santo));
    // A value LeerCancion cannot read leaves both song flags as they were; the same holds for the
    // anthem below.
    if (const auto c = LeerCancion(leer(Opcion::ReproducirCancion))) {
        FijarCancion(0, *c == Cancion::Siempre);
        FijarCancion(1, *c == Cancion::SoloPre);
    }
    if (const auto h = LeerHimno(leer(Opcion::VerFelizCumple))) {
        FijarEspa(*h == Himno::Espanhola);
        FijarVene(*h == Himno::Venezola);
    }
    // Flags read with !PruebaNo end up set for any stored value that is not a no.
    FijarRalvik(!PruebaNo(leer(Opcion::Ralvik)));
    FijarAviso(0, !PruebaNo(leer(Opcion::ADias)));
    // Read after ADias, so the days text decides flag 0: a stored "0" unticks it whatever ADias
    // said.
    FijarDias(leer(Opcion::AxDias));
    FijarAviso(1, !PruebaNo(leer(Opcion::AAbrir)));
    FijarAviso(2, !PruebaNo(leer(Opcion::AMensaje)));
    FijarAviso(3, !PruebaNo(leer(Opcion::ASonido)));
    // Assigned directly, so the sound path runs no rule.
    archivoSonido_ = leer(Opcion::ASFile);
    FijarAtrasados(!PruebaNo(leer(Opcion::Atrasados)));
    FijarBisiesto(LeerBisiesto(leer(Opcion::Bisiesto)));
    FijarHitos(!PruebaNo(leer(Opcion::Hitos)));
    FijarForma(LeerFormaAviso(leer(Opcion::Forma)));
    FijarHora(LeerHoraAviso(leer(Opcion::Hora)));
}

ResultadoOperacion ModeloOpciones::Guardar(const QString& carpeta, const QString& ruta) {
    CompletarDias();
    // A box reading 0 cannot be saved with the days flag set.
    if (dias_.toInt() == 0 && aviso_[0]) FijarAviso(0, false);
    const ResultadoOperacion opciones = EscribirOpciones(
        {
            {Opcion::Ralvik, TextoSiNo(ralvik_)},
            {Opcion::ADias, TextoSiNo(aviso_[0])},
            {Opcion::AxDias, dias_},
            {Opcion::AAbrir, TextoSiNo(aviso_[1])},
            {Opcion::AMensaje, TextoSiNo(aviso_[2])},
            {Opcion::ASonido, TextoSiNo(aviso_[3])},
            {Opcion::ASFile, archivoSonido_},
            {Opcion::Hitos, TextoSiNo(hitos_)},
            {Opcion::Forma, TextoFormaAviso(forma_)},
            {Opcion::Hora, TextoHoraAviso(hora_)},
            {Opcion::DiasFaltan, TextoSiNo(diasFaltan_)},
            {Opcion::EnviarEmail, TextoSiNo(email_)},
            {Opcion::ReproducirCancion, TextoCancion(cancion_[0]   ? Cancion::Siempre
                                                     : cancion_[1] ? Cancion::SoloPre
                                                                   : Cancion::NoMusic)},
            {Opcion::VerFelizCumple, TextoHimno(espa_ ? Himno::Espanhola : Himno::Venezola)},
            {Opcion::Atrasados, TextoSiNo(atrasados_)},
            {Opcion::Bisiesto, TextoBisiesto(bisiesto_)},
        },
        ruta);
    // A failed options write returns before either greeting text is written. The birthday text
    // goes before the saint's, and the first failure is returned.
    if (!opciones) return opciones;
    if (auto r = GuardarTextoSaludo(carpeta, TipoSaludo::Cumpleanhos, textos_[0]); !r) return r;
    return GuardarTextoSaludo(carpeta, TipoSaludo::Santo, textos_[1]);
}

QString ModeloOpciones::ValoresNoRepresentables() const {
    const std::pair<QString, const QString*> valores[] = {
        {QStringLiteral("El texto de felicitación de cumpleaños"), &textos_[0]},
        {QStringLiteral("El texto de felicitación del santo"), &textos_[1]},
        {QStringLiteral("La ruta del archivo de sonido"), &archivoSonido_},
    };
    for (const auto& [queEs, valor] : valores)
        if (QString aviso = MensajeNoRepresentables(queEs, *valor); !aviso.isEmpty()) return aviso;
    return {};
}

bool TeclaDiasEntra(qsizetype largo, bool todoSeleccionado, QChar tecla) {
    // Example: with "12" in the box, only a full selection lets '3' in; with "1", any digit
    // enters.
    return tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9') && (largo < 2 || todoSeleccionado);
}

QString TeclaDias(const QString& texto, bool todoSeleccionado, QChar tecla) {
    const bool retroceso = tecla == QLatin1Char('\b');
    if (!retroceso && !TeclaDiasEntra(texto.size(), todoSeleccionado, tecla)) return texto;
    QString t = texto;
    // Example: "12" fully selected plus '3' clears to "" and yields "3"; "12" with no selection
    // plus Backspace yields "1".
    if (t.size() >= 2) {
        if (todoSeleccionado) t.clear();
    } else if (todoSeleccionado && !t.isEmpty()) {
        // A selection is replaced by what is typed, as in any text box.
        t.clear();
        // Example: "7" fully selected yields "4" for '4' and "" for Backspace.
        return retroceso ? t : QString(tecla);
    }
    if (retroceso) return t.isEmpty() ? t : t.left(t.size() - 1);
    return t + tecla;
}

void ModeloOpciones::CargarPara(EstadoOrlenta& estado) {
    Cargar(estado.rutas.carpeta, estado.rutas.opciones);
    // Only the sound and leap-day choices reach the shared state; the rest stays in the model.
    estado.sonido = sonido_;
    estado.bisiesto = bisiesto_;
}
