// Any bytes as a profile file: reading, editing and writing must never crash, what we write
// must read back as what we wrote, and the whole-file reads and writes of an agenda must give
// exactly what key-by-key access gives.
#include "core/Cp1252.h"
#include "core/ProfileFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ProfileFile file = ProfileFile::fromBytes(bytes);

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
    for (int n = 1; n <= rows; ++n) oneByOne.setValue("Email", "E" + QByteArray::number(n), values[n - 1]);
    for (int n = 1; n <= rows; ++n) oneByOne.setValue(section, "N" + QByteArray::number(n), values[rows - n]);
    std::vector<ProfileFile::Entries> entries(3);
    entries[0].section = "Datos";
    entries[0].keys = {{"Total", "7"}, {"Predeterminado", key}};
    entries[1].section = "Email";
    entries[1].prefix = "E";
    entries[1].count = rows;
    entries[1].value = [&](int n, char* to, char* end) { return copy(values[n - 1], to, end); };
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

    // What was set reads back.
    const ProfileFile reread = ProfileFile::fromBytes(composed);
    const auto total = reread.value("datos", "TOTAL");
    check(total && *total == "7");
    if (rows > 0) {
        const auto first = reread.value("Email", "E1");
        check(first && *first == "a@b");
    }

    // Writing the unchanged document changes nothing but line ends.
    const ProfileFile again = ProfileFile::fromBytes(written);
    check(again.toBytes() == written);
    return 0;
}
