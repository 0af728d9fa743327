#pragma once

#include "core/Agenda.h"

#include <QCollator>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The order of a sorted list control: ascending, without regard to letter case, by the Spanish
// collation (so "Ángel" sits with the A's and "Ñ" follows "N"). Items that compare equal keep
// the order in which they came.
class OrdenNombres {
public:
    OrdenNombres();
    bool antes(const QString& a, const QString& b) const { return collator_.compare(a, b) < 0; }
    int comparar(const QString& a, const QString& b) const { return collator_.compare(a, b); }
    QCollatorSortKey clave(const QString& texto) const { return collator_.sortKey(texto); }

private:
    QCollator collator_;
};

// The rows of the agenda (1..count) in name order: position p of the result holds the row
// number that becomes row p. Each row occurs exactly once; O(n log n).
std::vector<int> PermutacionPorNombre(const std::vector<Contacto>& filas);

// Appends the quick key of a name to `clave` when the name holds only characters it knows; keys
// compare as the collator compares the names. False (and nothing appended) for any other name.
bool ClaveRapida(QStringView nombre, std::string& clave);

// Sorts the agenda table's rows 1..count by name, all four columns together.
void OrdenarPorNombre(std::vector<Contacto>& filas);

// Lines sorted as a sorted list box holds them.
void OrdenarLineas(QStringList& lineas);
// The same order as positions into `lineas`: position p of the result holds the index of the
// line that comes p-th, so that what goes with each line can follow it.
std::vector<std::size_t> OrdenDeLineas(const QStringList& lineas);

// Names as the agenda tells them apart: letter case and the blanks around and between words do
// not count (the editor refuses a second "ANA" beside "Ana").
QString ClaveNombreAgenda(const QString& nombre);
