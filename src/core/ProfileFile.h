#pragma once

#include "core/AtomicWrite.h"

#include <QByteArray>
#include <QHash>
#include <QString>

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
// Many edits can be made before one save, which replaces the file whole.
class ProfileFile {
public:
    // A missing or unreadable file gives an empty document (exists() false).
    static ProfileFile load(const QString& path);
    static ProfileFile fromBytes(const QByteArray& bytes);

    bool exists() const { return existed_; }
    // The file is there but could not be read: saving would wipe what it holds, so save refuses.
    bool readFailed() const { return readFailed_; }

    std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const;
    void setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);

    QByteArray toBytes() const;

    // The line an entry is written as ("key=value", the value kept on one line): for callers
    // that compose a whole fresh file without building a document first.
    static QByteArray keyLine(const QByteArray& key, const QByteArray& value);
    WriteResult save(const QString& path) const;

private:
    struct Section {
        QByteArray headerLine;               // empty for the lines before the first header
        std::vector<QByteArray> body;        // lines after the header, without line ends
        QHash<QByteArray, qsizetype> keys;   // upper-cased key -> first line in body
        qsizetype lastKeyLine = -1;
    };

    void parse(const QByteArray& bytes);
    Section* findSection(const QByteArray& upperName);
    const Section* findSection(const QByteArray& upperName) const;

    std::vector<Section> sections_;            // [0] holds the lines before any header
    QHash<QByteArray, qsizetype> sectionIndex_; // upper-cased name -> first section
    bool existed_ = false;
    bool readFailed_ = false;
};
