#include "core/ProfileFile.h"

#include <QFile>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray trimmed(QByteArrayView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.sliced(begin, end - begin).toByteArray();
}

QByteArray upper(const QByteArray& text) { return text.toUpper(); }

// The key part of a key line, or an empty array when the line holds no key.
QByteArray keyOf(const QByteArray& line) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) return {};
    const QByteArray key = trimmed(QByteArrayView(line).first(eq));
    if (key.isEmpty() || key.startsWith(';') || key.startsWith('[')) return {};
    return key;
}

QByteArray valueOf(const QByteArray& line) {
    QByteArray value = trimmed(QByteArrayView(line).sliced(line.indexOf('=') + 1));
    if (value.size() >= 2) {
        const char first = value.front();
        if ((first == '"' || first == '\'') && value.back() == first) value = value.mid(1, value.size() - 2);
    }
    return value;
}

// Section name of a header line, or nothing when the line is not a header.
std::optional<QByteArray> headerName(const QByteArray& line) {
    const QByteArray text = trimmed(line);
    if (!text.startsWith('[')) return std::nullopt;
    qsizetype close = text.indexOf(']');
    if (close < 0) close = text.size();
    return trimmed(QByteArrayView(text).sliced(1, close - 1));
}

// A value cannot span lines: a line break inside it would start a new, stray entry.
QByteArray oneLine(const QByteArray& value) {
    QByteArray result = value;
    result.replace('\r', ' ').replace('\n', ' ');
    return result;
}

} // namespace

ProfileFile ProfileFile::load(const QString& path) {
    ProfileFile profile;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        profile.parse(file.readAll());
        profile.existed_ = true;
    } else {
        profile.parse({});
        profile.readFailed_ = file.exists();
    }
    return profile;
}

ProfileFile ProfileFile::fromBytes(const QByteArray& bytes) {
    ProfileFile profile;
    profile.parse(bytes);
    profile.existed_ = true;
    return profile;
}

void ProfileFile::parse(const QByteArray& bytes) {
    sections_.clear();
    sectionIndex_.clear();
    sections_.emplace_back();
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? size : end + 1;
        if (end < 0) end = size;
        qsizetype lineEnd = end;
        if (lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
        QByteArray line = bytes.sliced(start, lineEnd - start);
        start = next;

        if (auto name = headerName(line)) {
            Section section;
            section.headerLine = std::move(line);
            sections_.push_back(std::move(section));
            // A repeated section is ignored for look-ups and edits: the first one counts.
            const QByteArray upperName = upper(*name);
            if (!sectionIndex_.contains(upperName)) sectionIndex_.insert(upperName, qsizetype(sections_.size() - 1));
            continue;
        }
        Section& current = sections_.back();
        current.body.push_back(std::move(line));
        if (sections_.size() == 1) continue; // lines before any section hold no keys
        const QByteArray key = keyOf(current.body.back());
        if (key.isEmpty()) continue;
        const qsizetype index = qsizetype(current.body.size() - 1);
        const QByteArray upperKey = upper(key);
        if (!current.keys.contains(upperKey)) current.keys.insert(upperKey, index); // the first key wins
        current.lastKeyLine = index;
    }
}

ProfileFile::Section* ProfileFile::findSection(const QByteArray& upperName) {
    const auto it = sectionIndex_.constFind(upperName);
    return it == sectionIndex_.cend() ? nullptr : &sections_[*it];
}

const ProfileFile::Section* ProfileFile::findSection(const QByteArray& upperName) const {
    const auto it = sectionIndex_.constFind(upperName);
    return it == sectionIndex_.cend() ? nullptr : &sections_[*it];
}

std::optional<QByteArray> ProfileFile::value(const QByteArray& section, const QByteArray& key) const {
    const Section* found = findSection(upper(trimmed(section)));
    if (!found) return std::nullopt;
    const auto it = found->keys.constFind(upper(trimmed(key)));
    if (it == found->keys.cend()) return std::nullopt;
    return valueOf(found->body[*it]);
}

void ProfileFile::setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    const QByteArray sectionName = trimmed(section);
    const QByteArray keyName = trimmed(key);
    const QByteArray upperSection = upper(sectionName);
    Section* target = findSection(upperSection);
    if (!target) {
        Section created;
        created.headerLine = "[" + sectionName + "]";
        sections_.push_back(std::move(created));
        sectionIndex_.insert(upperSection, qsizetype(sections_.size() - 1));
        target = &sections_.back();
    }
    const QByteArray upperKey = upper(keyName);
    const auto it = target->keys.constFind(upperKey);
    if (it != target->keys.cend()) {
        QByteArray& line = target->body[*it];
        line = keyLine(keyOf(line), value);
        return;
    }
    // After the section's last key; only non-key lines (blanks, comments) can follow it,
    // so no index in the key map moves.
    const qsizetype at = target->lastKeyLine + 1;
    target->body.insert(target->body.begin() + at, keyLine(keyName, value));
    target->keys.insert(upperKey, at);
    target->lastKeyLine = at;
}

QByteArray ProfileFile::keyLine(const QByteArray& key, const QByteArray& value) {
    return key + "=" + oneLine(value);
}

QByteArray ProfileFile::toBytes() const {
    qsizetype total = 0;
    for (const Section& section : sections_) {
        total += section.headerLine.size() + 2;
        for (const QByteArray& line : section.body) total += line.size() + 2;
    }
    QByteArray out;
    out.reserve(total);
    for (qsizetype i = 0; i < qsizetype(sections_.size()); ++i) {
        const Section& section = sections_[i];
        if (i > 0) out += section.headerLine + "\r\n";
        for (const QByteArray& line : section.body) {
            out += line;
            out += "\r\n";
        }
    }
    return out;
}

WriteResult ProfileFile::save(const QString& path) const {
    if (readFailed_) return {false, QStringLiteral("No se pudo leer el archivo %1").arg(path)};
    return writeFileAtomically(path, toBytes());
}
