#pragma once

#include "core/ArchivosDatos.h"
#include "core/AtomicWrite.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A Windows profile (INI) file held as raw bytes, with the look-up and edit rules of the
// Windows profile-string functions, so that files the Windows programs wrote read the same
// here and files written here read the same there:
// - section and key names match without regard to case; values keep theirs;
// - blanks (space, tab) go around each line, around "=" and at both ends of a value;
// - a value wrapped in one matching pair of "..." or '...' loses that pair only;
// - the first matching key of the first matching section wins;
// - ";" as the first non-blank character starts a comment; "#" does not, and there are no
//   inline comments;
// - an edit keeps every other line, an existing key's spelling and place; a new key goes
//   after its section's last key, a new section at the end; lines end in CRLF.
// Many edits can be made before one save, which replaces the file whole. A whole agenda
// (over 130 000 keys) is read and written through the numbered-key operations, which give the
// same result as key-by-key access without a look-up per key.
class ProfileFile {
public:
    // A missing file gives an empty document (exists() false).
    static ProfileFile load(const QString& path);
    static ProfileFile fromBytes(const QByteArray& bytes);

    bool exists() const { return existed_; }
    // The file is there but could not be read: saving would wipe what it holds, so save refuses.
    bool readFailed() const { return readFailed_; }
    QString readError() const { return readError_; } // why, in Spanish, when readFailed()
    bool hasSection(QByteArrayView section) const { return findSection(section) >= 0; }

    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;
    void setValue(QByteArrayView section, QByteArrayView key, const QByteArray& value);

    // Keys named prefix + n (n written in decimal without leading zeros, 1 <= n <= count) of the
    // first matching section: `found(n, value)` once per n, for the first such key only.
    void readNumbered(QByteArrayView section, QByteArrayView prefix, int count,
                      const std::function<void(int, QByteArrayView)>& found) const;

    // A reading of some keys without holding the file whole: it is read piece by piece and each
    // wanted key is handed over as it passes, `found(n, value)` with the value value() would give
    // for a plain key (n = 0), or readNumbered for numbered keys prefix + n (1 <= n <= maxNumber),
    // in the file's order. Sections match as for look-ups (the first of a name counts). The
    // outcome of the read is LeerArchivoDatos's; after a failed read, what was found is void.
    struct Wanted {
        QByteArrayView section;
        QByteArrayView key; // the key, or the prefix of numbered keys
        bool numbered = false;
        std::function<void(int, QByteArrayView)> found;
    };
    static ArchivoLeido readPieces(const QString& path, const std::vector<Wanted>& wanted, int maxNumber);
    // The same over bytes at hand, handed over in pieces of `pieceSize` bytes (for tests).
    static void readPieces(QByteArrayView bytes, qsizetype pieceSize, const std::vector<Wanted>& wanted,
                           int maxNumber);

    // What a whole-file write sets in one section: the plain `keys` (name, value), or the
    // numbered keys prefix + 1 ... prefix + count, whose values `value(n, to, end)` writes from
    // `to` on (so a whole agenda column goes straight into the new file), returning where it
    // stopped, or nullptr when [to, end) is too small (it is then called again with more room).
    // `valueBytes`, the values' total size, sizes the buffer.
    // Instead of `value`, the numbered values may be strings written in Windows-1252: the
    // QString at `texts + n * textStride` (bytes) for key n, at most `textLimit` characters of
    // it (a column of a table of rows, without a call per value).
    struct Entries {
        QByteArrayView section;
        std::vector<std::pair<QByteArrayView, QByteArrayView>> keys;
        QByteArrayView prefix;
        int count = 0;
        std::function<char*(int, char*, char*)> value;
        qsizetype valueBytes = 0;
        const char* texts = nullptr;
        qsizetype textStride = 0;
        qsizetype textLimit = 0;
    };
    // The bytes toBytes would give after setValue of every entry, one after the other in the
    // order given (sections, then keys, then n), composed in one pass into one buffer; a missing
    // section is written even when it gets no key (an agenda of 0 rows still gets its four
    // sections, as it always has). Each section may appear in one Entries only.
    QByteArray toBytesWith(const std::vector<Entries>& entries) const;
    ResultadoOperacion saveWith(const QString& path, const std::vector<Entries>& entries) const;

    QByteArray toBytes() const;

    // The line an entry is written as ("key=value", the value kept on one line): for callers
    // that compose a whole fresh file without building a document first.
    static QByteArray keyLine(const QByteArray& key, const QByteArray& value);
    ResultadoOperacion save(const QString& path) const;

private:
    struct Line {
        qsizetype offset = 0; // into data_, or into arena_ when inArena
        qint32 length = 0;
        qint32 equals = -1; // where the first "=" is, from the line's start; -1 for none
        bool inArena = false;
    };
    // A section's lines are indexed only when a look-up or an edit needs them; until then they
    // are the bytes [begin, end) of the file, which whole-file reads and writes walk straight
    // through (a whole agenda is read or written without a per-line index).
    struct Section {
        Line header;           // unused for the lines before the first header
        qsizetype begin = 0;   // the body's bytes in data_, until indexed
        qsizetype end = 0;
        mutable bool indexed = false;
        mutable std::vector<Line> body;
        mutable qsizetype lastKeyLine = -1;
        mutable std::optional<QHash<QByteArray, qsizetype>> keys; // upper-cased key -> first line
    };

    void parse();
    const std::vector<Line>& bodyOf(const Section& section) const;
    // `each(text, equals)` for every line of the section, in order; `equals` is where its first
    // "=" is, or -1.
    template <typename Each>
    void forEachLine(const Section& section, Each&& each) const;
    QByteArrayView text(const Line& line) const;
    QByteArrayView keyOf(const Line& line) const;
    QByteArrayView valueOf(const Line& line) const;
    Line lineAt(qsizetype offset, qsizetype length, bool inArena) const;
    Line ownLine(QByteArrayView text);
    Line ownKeyLine(QByteArrayView key, QByteArrayView value);
    qsizetype findSection(QByteArrayView section) const;
    qsizetype sectionForWrite(QByteArrayView section);
    const QHash<QByteArray, qsizetype>& keysOf(const Section& section) const;
    void insertKeyLine(Section& section, const QByteArray& upperKey, Line line);

    QByteArray data_;
    QByteArray arena_; // the text of every line written since the load, one after the other
    std::vector<Section> sections_; // [0] holds the lines before any header
    QHash<QByteArray, qsizetype> sectionIndex_; // upper-cased name -> first section
    bool existed_ = false;
    bool readFailed_ = false;
    QString readError_;
};
