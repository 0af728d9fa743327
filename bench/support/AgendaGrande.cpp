/*
 * Builds a repeatable agenda of invented contacts from a seeded Mersenne Twister and can write it
 * to an agenda file. Names are drawn from the first-name and surname tables below and kept unique
 * regardless of case. Birth dates, saint's days and e-mail addresses come from the same generator.
 * The same seed and count therefore give the same rows in the same order. Row 0 of the result is a
 * default-constructed contact, and the drawn contacts follow it.
 */
#include "AgendaGrande.h"

#include "core/Fechas.h"
#include "core/Perfil.h"

#include <QSet>

#include <random>

namespace {

const char* const kNombres[] = {
    "Ana",     "Luis",    "María",    "José",     "Carmen",   "Antonio", "Lucía",    "Manuel",  "Pilar",
    "Javier",  "Elena",   "Francisco", "Isabel",  "David",    "Dolores", "Jesús",    "Teresa",  "Ángel",
    "Rosa",    "Miguel",  "Cristina", "Pedro",    "Marta",    "Alejandro", "Raquel", "Pablo",   "Begoña",
    "Sergio",  "Nuria",   "Fernando", "Inés",     "Jorge",    "Sonia",   "Alberto",  "Noelia",  "Álvaro",
    "Iñigo",   "Mónica",  "Rubén",    "Zoe",      "Adrián",   "Eva",     "Óscar",    "Sofía",   "Ramón",
};
const char* const kApellidos[] = {
    "García",   "Fernández", "González", "Rodríguez", "López",   "Martínez", "Sánchez", "Pérez",
    "Gómez",    "Martín",    "Jiménez",  "Ruiz",      "Hernández", "Díaz",   "Moreno",  "Muñoz",
    "Álvarez",  "Romero",    "Alonso",   "Gutiérrez", "Navarro", "Torres",   "Domínguez", "Vázquez",
    "Ramos",    "Gil",       "Ramírez",  "Serrano",   "Blanco",  "Molina",   "Morales", "Suárez",
    "Ortega",   "Delgado",   "Castro",   "Ortiz",     "Rubio",   "Marín",    "Sanz",    "Núñez",
    "Iglesias", "Medina",    "Garrido",  "Cortés",    "Castillo", "Santos",  "Lozano",  "Guerrero",
    "Cano",     "Prieto",    "Méndez",   "Cruz",      "Calvo",   "Gallego",  "Vidal",   "León",
    "Márquez",  "Herrera",   "Peña",     "Flores",    "Cabrera", "Campos",   "Vega",    "Fuentes",
};
const char* const kDominios[] = {"correo.es", "example.org", "buzon.net", "mail.example.com"};

// Each accented letter in `con` is replaced by the letter at the same index in `sin`, so the two
// strings must stay the same length. The text is then lowercased and its spaces removed, so "José
// Núñez" becomes "josenunez".
QString sinAcentos(QString texto) {
    const QString con = QString::fromUtf8("áéíóúÁÉÍÓÚñÑü");
    const QString sin = QStringLiteral("aeiouAEIOUnNu");
    for (int i = 0; i < con.size(); ++i) texto.replace(con[i], sin[i]);
    return texto.toLower().remove(QLatin1Char(' '));
}

} // namespace

std::vector<Contacto> AgendaGrande(int contactos, unsigned semilla) {
    std::mt19937 azar(semilla);
    // Draws a value in [0, n) by taking the generator's output modulo n.
    auto elegir = [&](int n) { return int(azar() % unsigned(n)); };
    // Starts with one empty row so the drawn contacts sit at 1..contactos; the loop stops once the
    // vector holds contactos + 1 rows.
    std::vector<Contacto> filas(1);
    filas.reserve(std::size_t(contactos) + 1);
    QSet<QString> usados;
    int sufijo = 0;
    while (int(filas.size()) <= contactos) {
        QString nombre = QString::fromUtf8(kNombres[elegir(std::size(kNombres))]) + QLatin1Char(' ') +
                         QString::fromUtf8(kApellidos[elegir(std::size(kApellidos))]);
        if (elegir(3) == 0) nombre += QLatin1Char(' ') + QString::fromUtf8(kApellidos[elegir(std::size(kApellidos))]);
        // Names are compared upper-cased. A repeated name gets a suffix from one counter shared by
        // all rows, e.g. " 1" and then " 2" at the next clash.
        if (usados.contains(nombre.toUpper())) nombre += QLatin1Char(' ') + QString::number(++sufijo);
        nombre = nombre.left(26);
        // Cutting the name to 26 characters can drop the suffix or create a new clash, so the name
        // is checked again; if it is taken, the whole draw is repeated.
        if (usados.contains(nombre.toUpper())) continue;
        usados.insert(nombre.toUpper());

        Contacto c;
        c.nombre = nombre;
        // Any day from 1930-01-01 up to 32 999 days later.
        const QDate nacimiento = QDate(1930, 1, 1).addDays(elegir(33000));
        c.fechaNac = FechaCorta(nacimiento);
        // One contact in three has no saint's day. The rest get a two-digit day from 01 to 28 and
        // a month name; a draw of 6 gives "07 - " followed by the month.
        c.onomastica = elegir(3) == 0 ? kSinOnomastica
                                      : QStringLiteral("%1 - %2").arg(1 + elegir(28), 2, 10, QLatin1Char('0'))
                                            .arg(NombreMes(1 + elegir(12)));
        // One contact in four has no address.
        c.email = elegir(4) == 0 ? kNinguno
                                 : sinAcentos(nombre) + QLatin1Char('@') +
                                       QString::fromLatin1(kDominios[elegir(std::size(kDominios))]);
        filas.push_back(c);
    }
    return filas;
}

void EscribirAgendaGrande(const QString& ruta, int contactos, unsigned semilla) {
    EstadoAgenda estado;
    estado.filas = AgendaGrande(contactos, semilla);
    // The last drawn contact becomes the agenda's default.
    estado.predeterminado = estado.filas.back().nombre;
    ReescribirAgenda(estado, ruta, kBufferOrlenta);
}
