#pragma once

#include "core/Fechas.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The table of given names and the feast day kept in Spain for the saint each name bears,
// shipped in the product folder as UTF-8 text, one "Nombre;dd;mm" a line, "#" for comments.
inline const QString kArchivoSantoral = QStringLiteral("Santoral.txt");

struct SugerenciaSanto {
    DiaMes dia;
    QString nombre; // the name as the table spells it, "José"
};

class Santoral {
  public:
    // A missing or unreadable file gives an empty table: the suggestions are then simply absent.
    static Santoral Leer(const QString& ruta);
    static Santoral DeTexto(const QString& texto);

    // The feast of a contact's name: the longest run of its first words that the table holds,
    // so "María José Ruiz" finds "María José" when listed and "María" otherwise. Letter case
    // and accents do not count. Nothing when not even the first word is listed.
    std::optional<SugerenciaSanto> Buscar(const QString& nombreContacto) const;

    int total() const { return int(dias_.size()); }
    // Every feast the table can suggest, in no particular order.
    QList<SugerenciaSanto> sugerencias() const { return dias_.values(); }
    bool vacio() const { return dias_.isEmpty(); }
    // Lines that could not be read, each with its line number; a good table has none.
    const QStringList& errores() const { return errores_; }

  private:
    QHash<QString, SugerenciaSanto> dias_;
    QStringList errores_;
};

// The key a name is compared by: lower case, accents and the tilde of ñ dropped, blanks and
// hyphens between words made one space.
QString ClaveNombre(const QString& nombre);

// The saint's day as the agenda stores it: "19 - Marzo".
QString TextoSanto(DiaMes dia);
// The suggestion as the editor offers it: "19 - Marzo (José)".
QString TextoSugerencia(const SugerenciaSanto& sugerencia);
