// Any bytes as a profile file: reading, editing and writing must never crash, what we write
// must read back as what we wrote, and the whole-file reads and writes of an agenda must give
// exactly what key-by-key access gives.
#include "core/Agenda.h"
#include "core/Cp1252.h"
#include "core/Perfil.h"
#include "core/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void check(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

QByteArray trimBlanks(QByteArray name) {
    while (!name.isEmpty() && (name.front() == ' ' || name.front() == '\t')) name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == ' ' || name.back() == '\t')) name.chop(1);
    return name;
}

// A value for a whole-file write; refuses a room of fewer than 8 bytes, so that the asking again
// with more room is exercised too.
char* copy(const QByteArray& value, char* to, char* end) {
    if (end - to < qMax<qsizetype>(value.size(), 8)) return nullptr;
    return std::copy(value.begin(), value.end(), to);
}

// A section name as the profile rules compare it: blanks (space, tab) off, ASCII capitals.
QByteArray sectionKey(QByteArray name) {
    name = trimBlanks(name);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return name;
}

// The file's lines the plain way: split at every LF, one CR before it dropped, a UTF-8 byte-order
// mark first skipped. An independent reference for the reader, which finds lines and section
// heads its own faster way.
QList<QByteArray> plainLines(const QByteArray& bytes) {
    QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QList<QByteArray> lines = text.split('\n');
    if (text.endsWith('\n') || text.isEmpty()) lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

// What a look-up finds, the plain way: the first key of the first section of that name.
std::optional<QByteArray> plainValue(const QList<QByteArray>& lines, const QByteArray& section,
                                     const QByteArray& key) {
    bool inside = false, seen = false;
    for (const QByteArray& line : lines) {
        const QByteArray text = trimBlanks(line);
        if (text.startsWith('[')) {
            if (inside) return std::nullopt;
            qsizetype close = text.indexOf(']');
            if (close < 0) close = text.size();
            inside = !seen && sectionKey(text.mid(1, close - 1)) == sectionKey(section);
            seen = seen || inside;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inside || equals < 0) continue;
        const QByteArray name = trimBlanks(line.left(equals));
        if (name.isEmpty() || name.front() == ';' || name.front() == '[') continue;
        if (sectionKey(name) != sectionKey(key)) continue;
        QByteArray value = trimBlanks(line.mid(equals + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ProfileFile file = ProfileFile::fromBytes(bytes);

    // The lines and every section head, key and look-up as the plain reading finds them. A fresh
    // document each time, so that walks over sections not yet indexed are checked too.
    const QList<QByteArray> lines = plainLines(bytes);
    QByteArray joined;
    for (const QByteArray& line : lines) joined += line + "\r\n";
    check(ProfileFile::fromBytes(bytes).toBytes() == joined);
    QByteArray current;
    for (qsizetype i = 0; i < qMin<qsizetype>(lines.size(), 24); ++i) {
        const QByteArray text = trimBlanks(lines[i]);
        if (text.startsWith('[')) {
            qsizetype close = text.indexOf(']');
            if (close < 0) close = text.size();
            current = text.mid(1, close - 1);
            check(file.hasSection(current));
            continue;
        }
        const qsizetype equals = lines[i].indexOf('=');
        if (equals < 0) continue;
        const QByteArray name = lines[i].left(equals);
        check(file.value(current, name) == plainValue(lines, current, name));
        ProfileFile fresh = ProfileFile::fromBytes(bytes);
        const QByteArray number = name.mid(1).trimmed();
        bool ok = false;
        const int n = number.toInt(&ok);
        if (ok && n >= 1 && n <= 1000 && !name.isEmpty()) {
            std::optional<QByteArray> numbered;
            fresh.readNumbered(current, trimBlanks(name).left(1), 1000, [&](int k, QByteArrayView v) {
                if (k == n) numbered = v.toByteArray();
            });
            const QByteArray canonical = trimBlanks(name).left(1) + QByteArray::number(n);
            check(numbered == plainValue(lines, current, canonical));
        }
    }

    // Section, key and value taken from the input itself so that hits are likely.
    const qsizetype third = bytes.size() / 3;
    const QByteArray section = bytes.left(qMin<qsizetype>(third, 8)).replace('\n', 'x').replace('\r', 'x');
    const QByteArray key = bytes.mid(third, qMin<qsizetype>(third, 6)).replace('\n', 'y').replace('\r', 'y');
    (void)file.value(section, key);
    (void)file.value("Datos", "Total");

    // Numbered reads find, for each n, what a look-up of that one key finds.
    constexpr int kCount = 6;
    QByteArray numbered[kCount + 1];
    bool found[kCount + 1] = {};
    file.readNumbered("Nombres", "N", kCount, [&](int n, QByteArrayView v) {
        check(n >= 1 && n <= kCount && !found[n]);
        found[n] = true;
        numbered[n] = v.toByteArray();
    });
    for (int n = 1; n <= kCount; ++n) {
        const auto one = file.value("nombres", "n" + QByteArray::number(n));
        check(one.has_value() == found[n] && (!one || *one == numbered[n]));
    }

    // Read in pieces (of a size the input picks), the same keys give the same values.
    {
        QByteArray pieced[kCount + 1];
        bool piecedFound[kCount + 1] = {};
        std::optional<QByteArray> total, other;
        const std::vector<ProfileFile::Wanted> wanted{
            {"Nombres", "N", true,
             [&](int n, QByteArrayView v) {
                 check(n >= 1 && n <= kCount && !piecedFound[n]);
                 piecedFound[n] = true;
                 pieced[n] = v.toByteArray();
             }},
            {"Datos", "Total", false, [&](int, QByteArrayView v) { total = v.toByteArray(); }},
            {section, key, false, [&](int, QByteArrayView v) { other = v.toByteArray(); }}};
        const qsizetype pieceSize = bytes.isEmpty() ? 1 : 1 + uchar(bytes.front()) % 9;
        ProfileFile::readPieces(bytes, pieceSize, wanted, kCount);
        for (int n = 1; n <= kCount; ++n) check(piecedFound[n] == found[n] && pieced[n] == numbered[n]);
        check(total == file.value("Datos", "Total"));
        check(other == file.value(section, key));
    }

    // As an agenda file, read as the programs read it (shared texts for repeated values, numbered
    // keys in order the quick way), the rows are what one key after the other gives; and the
    // same read again over those rows.
    {
        // One file a fuzzing process, removed when it ends.
        static const struct Temporal {
            QString path = QDir::tempPath() + QStringLiteral("/fuzz_agenda_%1.INI").arg(::getpid());
            ~Temporal() { QFile::remove(path); }
        } temporal;
        const QString& path = temporal.path;
        QFile out(path);
        check(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size());
        out.close();
        LecturaAgenda agenda = LeerArchivoAgenda(path, kBufferOrlenta);
        const DocumentoPerfil doc(path, kBufferOrlenta);
        const int rows = TotalDeTexto(doc.leer("Datos", "Total", "0"),
                                      [&](int i) { return doc.archivo().value("Nombres", "N" + QByteArray::number(i)).has_value(); });
        check(agenda.existe && int(agenda.filas.size()) - 1 == rows);
        check(agenda.predeterminado == doc.leer("Datos", "Predeterminado", kNinguno));
        for (int i = 1; i <= qMin(rows, 64); ++i) {
            const Contacto& c = agenda.filas[std::size_t(i)];
            const QString n = QString::number(i);
            check(c.nombre == doc.leer("Nombres", "N" + n, "") && c.fechaNac == doc.leer("FNac", "FN" + n, ""));
            check(c.onomastica == doc.leer("FOno", "FO" + n, "") && c.email == doc.leer("Email", "E" + n, ""));
        }
        const std::vector<Contacto> first = agenda.filas;
        LeerArchivoAgenda(path, kBufferOrlenta, agenda);
        check(agenda.filas == first);
    }

    const QByteArray written = file.toBytes();
    // The text survives a round trip through the code page whatever it holds.
    check(Cp1252::codificar(Cp1252::decodificar(bytes)) == bytes);

    // A whole-file write equals one setValue after the other. The row count and the values come
    // from the input too, line breaks included.
    const int rows = bytes.isEmpty() ? 0 : int(uchar(bytes.back()) % 5);
    const QByteArray values[] = {"a@b", bytes.left(20), bytes.right(7), "", "x\r\ny"};
    ProfileFile oneByOne = ProfileFile::fromBytes(bytes);
    oneByOne.setValue("Datos", "Total", "7");
    oneByOne.setValue("Datos", "Predeterminado", key);
    // The e-mails come from a column of strings, each cut at six characters.
    for (int n = 1; n <= rows; ++n) oneByOne.setValue("Email", "E" + QByteArray::number(n), values[n - 1].left(6));
    QString texts[6];
    for (int n = 1; n <= rows; ++n) texts[n] = Cp1252::decodificar(values[n - 1]);
    for (int n = 1; n <= rows; ++n) oneByOne.setValue(section, "N" + QByteArray::number(n), values[rows - n]);
    std::vector<ProfileFile::Entries> entries(3);
    entries[0].section = "Datos";
    entries[0].keys = {{"Total", "7"}, {"Predeterminado", key}};
    entries[1].section = "Email";
    entries[1].prefix = "E";
    entries[1].count = rows;
    entries[1].texts = reinterpret_cast<const char*>(&texts[0]);
    entries[1].textStride = qsizetype(sizeof(QString));
    entries[1].textLimit = 6;
    entries[2].section = section;
    entries[2].prefix = "N";
    entries[2].count = rows;
    entries[2].value = [&](int n, char* to, char* end) { return copy(values[rows - n], to, end); };
    // Two entries may not name one section.
    const QByteArray upperSection = sectionKey(section);
    const bool distinct = upperSection != "DATOS" && upperSection != "EMAIL";
    const QByteArray composed = file.toBytesWith(distinct ? entries : std::vector(entries.begin(), entries.begin() + 2));
    if (distinct) {
        // A missing section is written even without keys.
        QByteArray expected = oneByOne.toBytes();
        if (rows == 0) {
            if (!file.hasSection("Email")) expected += "[Email]\r\n";
            if (!file.hasSection(section)) expected += "[" + trimBlanks(section) + "]\r\n";
        }
        check(composed == expected);
    }

    // What was set reads back (unless the file started with two byte-order marks: see below).
    const ProfileFile reread = ProfileFile::fromBytes(composed);
    const auto total = reread.value("datos", "TOTAL");
    check(composed.startsWith("\xEF\xBB\xBF") || (total && *total == "7"));
    if (rows > 0 && !composed.startsWith("\xEF\xBB\xBF")) {
        const auto first = reread.value("Email", "E1");
        check(first && *first == "a@b");
    }

    // Writing the unchanged document changes nothing but line ends. (A file that starts with two
    // byte-order marks loses the second one too when read again: the first line then starts
    // with the mark, which the reader takes for the file's own.)
    const ProfileFile again = ProfileFile::fromBytes(written);
    check(written.startsWith("\xEF\xBB\xBF") || again.toBytes() == written);
    return 0;
}
