#include "platform/InterpreteMci.h"

#include <QStringList>

namespace {

const QString kAlias = QStringLiteral("cancion");
const QString kOpen = QStringLiteral("open ");
const QString kTipoAlias = QStringLiteral(" type sequencer alias ");

// A path may come wrapped in double quotes, as MCI accepts it for paths with spaces.
QString SinComillas(const QString& ruta) {
    if (ruta.size() >= 2 && ruta.startsWith(QLatin1Char('"')) && ruta.endsWith(QLatin1Char('"')))
        return ruta.mid(1, ruta.size() - 2);
    return ruta;
}

} // namespace

InterpreteMci::~InterpreteMci() {
    CerrarSiAbierta();
}

void InterpreteMci::CerrarSiAbierta() {
    if (!abierta_) return;
    salida_.Cerrar();
    abierta_ = false;
}

int InterpreteMci::Ejecutar(const QString& comando) {
    const QString texto = comando.trimmed();

    if (texto.startsWith(kOpen, Qt::CaseInsensitive)) {
        // The path is everything between "open " and the last " type sequencer alias ", so a
        // folder name with spaces (or even with these words) stays whole.
        const qsizetype corte = texto.lastIndexOf(kTipoAlias, -1, Qt::CaseInsensitive);
        if (corte < kOpen.size()) return ComandoDesconocido;
        const QString alias = texto.mid(corte + kTipoAlias.size()).trimmed();
        if (alias.compare(kAlias, Qt::CaseInsensitive) != 0) return AliasDesconocido;
        const QString ruta = SinComillas(texto.mid(kOpen.size(), corte - kOpen.size()).trimmed());
        if (ruta.isEmpty()) return ComandoDesconocido;
        // One song at a time: a new open replaces the old one under the same alias.
        CerrarSiAbierta();
        if (!salida_.Abrir(ruta)) return ArchivoInvalido;
        abierta_ = true;
        return Hecho;
    }

    const QStringList partes = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (partes.size() != 2) return ComandoDesconocido;
    const QString verbo = partes[0].toLower();
    if (verbo != QLatin1String("play") && verbo != QLatin1String("stop") && verbo != QLatin1String("close"))
        return ComandoDesconocido;
    if (partes[1].compare(kAlias, Qt::CaseInsensitive) != 0) return AliasDesconocido;
    if (!abierta_) return NoAbierta;

    if (verbo == QLatin1String("play")) return salida_.Tocar() ? Hecho : SinSonido;
    if (verbo == QLatin1String("stop")) {
        salida_.Parar();
        return Hecho;
    }
    CerrarSiAbierta();
    return Hecho;
}
