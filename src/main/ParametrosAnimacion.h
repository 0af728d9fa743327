#pragma once

#include "core/AtomicWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The parameter string the animation movies read from a text file beside them: name=value
// pairs, each preceded by "&", in a fixed order, in Windows-1252 and nothing else.
enum class Animacion { Felicitacion, Informacion };

QString ArchivoParametros(Animacion a); // "future.txt" / "matrix.txt"
QString ArchivoPelicula(Animacion a);   // the movie the player shows for it

std::vector<std::pair<QString, QString>> Parametros(Animacion a, const QString& predeterminado);
QByteArray BytesParametros(Animacion a, const QString& predeterminado);
ResultadoOperacion EscribirParametros(const QString& carpeta, Animacion a, const QString& predeterminado);
// Both parameter files, each only if it exists.
void BorrarParametros(const QString& carpeta);

// Reads a parameter string back (the player's side); unknown text gives no pairs.
std::vector<std::pair<QString, QString>> LeerParametros(const QByteArray& bytes);
