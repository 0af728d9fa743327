// Any bytes as a profile file: reading, editing and writing must never crash, and what we write
// must read back as what we wrote.
#include "core/Cp1252.h"
#include "core/ProfileFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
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
    file.readNumbered("Nombres", "N", 50, [](int n, QByteArrayView) { check(n >= 1 && n <= 50); });

    const QByteArray written = file.toBytes();
    // The text survives a round trip through the code page whatever it holds.
    check(Cp1252::codificar(Cp1252::decodificar(bytes)) == bytes);

    // A plain section and key (as the programs use) always read back what was set.
    file.setValue("Datos", "Total", "7");
    file.setNumbered("Email", "E", {QByteArrayView("a@b"), QByteArrayView(bytes.left(20))});
    const ProfileFile reread = ProfileFile::fromBytes(file.toBytes());
    const auto total = reread.value("datos", "TOTAL");
    check(total && *total == "7");
    const auto first = reread.value("Email", "E1");
    check(first && *first == "a@b");

    // Writing the unchanged document changes nothing but line ends.
    const ProfileFile again = ProfileFile::fromBytes(written);
    check(again.toBytes() == written);
    return 0;
}
