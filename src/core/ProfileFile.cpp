#include "core/ProfileFile.h"

#include "core/ArchivosDatos.h"

#include <cstdio>
#include <cstring>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimmed(QByteArrayView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.sliced(begin, end - begin);
}

char upperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

QByteArray upper(QByteArrayView text) {
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) result[i] = upperChar(text[i]);
    return result;
}

bool equalsNoCase(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i])) return false;
    return true;
}

// The key part of a key line, or an empty view when the line holds no key.
QByteArrayView keyOf(QByteArrayView line) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) return {};
    const QByteArrayView key = trimmed(line.first(eq));
    if (key.isEmpty() || key.front() == ';' || key.front() == '[') return {};
    return key;
}

QByteArrayView valueOf(QByteArrayView line) {
    QByteArrayView value = trimmed(line.sliced(line.indexOf('=') + 1));
    if (value.size() >= 2) {
        const char first = value.front();
        if ((first == '"' || first == '\'') && value.back() == first) value = value.sliced(1, value.size() - 2);
    }
    return value;
}

// Section name of a header line, or nothing when the line is not a header.
std::optional<QByteArrayView> headerName(QByteArrayView line) {
    const QByteArrayView text = trimmed(line);
    if (text.isEmpty() || text.front() != '[') return std::nullopt;
    qsizetype close = text.indexOf(']');
    if (close < 0) close = text.size();
    return trimmed(text.sliced(1, close - 1));
}

// n when `key` is prefix + n, n in decimal without leading zeros and 1 <= n <= count; else 0.
int numberOf(QByteArrayView key, QByteArrayView prefix, int count) {
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 9) return 0;
    if (!equalsNoCase(key.first(prefix.size()), prefix)) return 0;
    const QByteArrayView digits = key.sliced(prefix.size());
    if (digits.front() == '0') return 0;
    qint64 n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= count ? int(n) : 0;
}

} // namespace

ProfileFile ProfileFile::load(const QString& path) {
    ProfileFile profile;
    ArchivoLeido read = LeerArchivoDatos(path);
    if (read.leido()) {
        profile.data_ = std::move(read.bytes);
        profile.existed_ = true;
    } else if (read.estado != ArchivoLeido::Estado::NoExiste) {
        profile.readFailed_ = true;
        profile.readError_ = read.motivo;
    }
    profile.parse();
    return profile;
}

ProfileFile ProfileFile::fromBytes(const QByteArray& bytes) {
    ProfileFile profile;
    profile.data_ = bytes;
    profile.existed_ = true;
    profile.parse();
    return profile;
}

void ProfileFile::parse() {
    sections_.clear();
    sectionIndex_.clear();
    sections_.emplace_back();
    const char* bytes = data_.constData();
    const qsizetype size = data_.size();
    // A text editor may put a UTF-8 byte-order mark first; it is no part of the first line.
    qsizetype start = data_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < size) {
        const void* found = memchr(bytes + start, '\n', size_t(size - start));
        const qsizetype end = found ? static_cast<const char*>(found) - bytes : size;
        qsizetype lineEnd = end;
        if (lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
        const Line line{start, lineEnd - start, false};
        start = end + 1;

        const QByteArrayView view = text(line);
        if (auto name = headerName(view)) {
            Section section;
            section.header = line;
            sections_.push_back(std::move(section));
            // A repeated section is ignored for look-ups and edits: the first one counts.
            const QByteArray upperName = upper(*name);
            if (!sectionIndex_.contains(upperName)) sectionIndex_.insert(upperName, qsizetype(sections_.size() - 1));
            continue;
        }
        Section& current = sections_.back();
        current.body.push_back(line);
        if (sections_.size() > 1 && !keyOf(view).isEmpty()) current.lastKeyLine = qsizetype(current.body.size() - 1);
    }
}

QByteArrayView ProfileFile::text(const Line& line) const {
    return QByteArrayView((line.inArena ? arena_.constData() : data_.constData()) + line.offset, line.length);
}

ProfileFile::Line ProfileFile::ownLine(QByteArrayView text) {
    const Line line{arena_.size(), text.size(), true};
    arena_.append(text);
    return line;
}

// Appends "key=value" to `out`. A value cannot span lines: a line break inside it would start a
// new, stray entry, so it becomes a blank.
static void appendKeyLine(QByteArray& out, QByteArrayView key, QByteArrayView value) {
    out.append(key).append('=');
    const qsizetype valueStart = out.size();
    out.append(value);
    char* text = out.data();
    for (qsizetype i = valueStart; i < out.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') text[i] = ' ';
}

QByteArray ProfileFile::keyLine(const QByteArray& key, const QByteArray& value) {
    QByteArray line;
    appendKeyLine(line, key, value);
    return line;
}

ProfileFile::Line ProfileFile::ownKeyLine(QByteArrayView key, QByteArrayView value) {
    const qsizetype start = arena_.size();
    appendKeyLine(arena_, key, value);
    return Line{start, arena_.size() - start, true};
}

qsizetype ProfileFile::findSection(QByteArrayView section) const {
    const auto it = sectionIndex_.constFind(upper(trimmed(section)));
    return it == sectionIndex_.cend() ? -1 : *it;
}

qsizetype ProfileFile::sectionForWrite(QByteArrayView section) {
    const qsizetype found = findSection(section);
    if (found >= 0) return found;
    const QByteArrayView name = trimmed(section);
    Section created;
    created.header = ownLine("[" + name.toByteArray() + "]");
    sections_.push_back(std::move(created));
    sectionIndex_.insert(upper(name), qsizetype(sections_.size() - 1));
    return qsizetype(sections_.size() - 1);
}

const QHash<QByteArray, qsizetype>& ProfileFile::keysOf(const Section& section) const {
    if (!section.keys) {
        QHash<QByteArray, qsizetype> keys;
        keys.reserve(qsizetype(section.body.size()));
        for (qsizetype i = 0; i < qsizetype(section.body.size()); ++i) {
            const QByteArrayView key = keyOf(text(section.body[std::size_t(i)]));
            if (key.isEmpty()) continue;
            const QByteArray upperKey = upper(key);
            if (!keys.contains(upperKey)) keys.insert(upperKey, i); // the first key wins
        }
        section.keys = std::move(keys);
    }
    return *section.keys;
}

std::optional<QByteArray> ProfileFile::value(QByteArrayView section, QByteArrayView key) const {
    const qsizetype index = findSection(section);
    if (index < 0) return std::nullopt;
    const Section& found = sections_[std::size_t(index)];
    const auto& keys = keysOf(found);
    const auto it = keys.constFind(upper(trimmed(key)));
    if (it == keys.cend()) return std::nullopt;
    return valueOf(text(found.body[std::size_t(*it)])).toByteArray();
}

void ProfileFile::insertKeyLine(Section& section, const QByteArray& upperKey, Line line) {
    // After the section's last key; only non-key lines (blanks, comments) can follow it, so no
    // line that the key map points to moves.
    const qsizetype at = section.lastKeyLine + 1;
    section.body.insert(section.body.begin() + at, line);
    if (section.keys) section.keys->insert(upperKey, at);
    section.lastKeyLine = at;
}

void ProfileFile::setValue(QByteArrayView section, QByteArrayView key, const QByteArray& value) {
    Section& target = sections_[std::size_t(sectionForWrite(section))];
    const QByteArrayView keyName = trimmed(key);
    const QByteArray upperKey = upper(keyName);
    const auto& keys = keysOf(target);
    const auto it = keys.constFind(upperKey);
    if (it != keys.cend()) {
        Line& line = target.body[std::size_t(*it)];
        const QByteArray spelling = keyOf(text(line)).toByteArray(); // an existing key keeps its spelling
        line = ownKeyLine(spelling, value);
        return;
    }
    insertKeyLine(target, upperKey, ownKeyLine(keyName, value));
}

void ProfileFile::readNumbered(QByteArrayView section, QByteArrayView prefix, int count,
                               const std::function<void(int, QByteArrayView)>& found) const {
    const qsizetype index = findSection(section);
    if (index < 0 || count <= 0) return;
    std::vector<bool> seen(std::size_t(count) + 1, false);
    for (const Line& line : sections_[std::size_t(index)].body) {
        const QByteArrayView view = text(line);
        const int n = numberOf(keyOf(view), prefix, count);
        if (n == 0 || seen[std::size_t(n)]) continue;
        seen[std::size_t(n)] = true;
        found(n, valueOf(view));
    }
}

void ProfileFile::setNumbered(QByteArrayView section, QByteArrayView prefix,
                              const std::vector<QByteArrayView>& values) {
    Section& target = sections_[std::size_t(sectionForWrite(section))];
    const int count = int(values.size());
    std::vector<bool> written(std::size_t(count) + 1, false);
    // Existing keys are replaced where they stand, keeping their spelling...
    for (Line& line : target.body) {
        const QByteArrayView key = keyOf(text(line));
        const int n = numberOf(key, prefix, count);
        if (n == 0 || written[std::size_t(n)]) continue;
        written[std::size_t(n)] = true;
        const QByteArray spelling = key.toByteArray(); // the arena may move under `key`
        line = ownKeyLine(spelling, values[std::size_t(n - 1)]);
    }
    // ...and the missing ones follow the section's last key in their order, as one write after
    // the other would place them.
    std::vector<Line> added;
    for (int n = 1; n <= count; ++n) {
        if (written[std::size_t(n)]) continue;
        char name[32];
        const int length = std::snprintf(name, sizeof name, "%.*s%d", int(prefix.size()), prefix.data(), n);
        added.push_back(ownKeyLine(QByteArrayView(name, length), values[std::size_t(n - 1)]));
    }
    if (added.empty()) return;
    const qsizetype at = target.lastKeyLine + 1;
    target.body.insert(target.body.begin() + at, added.begin(), added.end());
    target.lastKeyLine = at + qsizetype(added.size()) - 1;
    target.keys.reset(); // rebuilt on the next single look-up
}

QByteArray ProfileFile::toBytes() const {
    qsizetype total = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0) total += text(sections_[i].header).size() + 2;
        for (const Line& line : sections_[i].body) total += text(line).size() + 2;
    }
    QByteArray out;
    out.reserve(total);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0) out.append(text(sections_[i].header)).append("\r\n", 2);
        for (const Line& line : sections_[i].body) out.append(text(line)).append("\r\n", 2);
    }
    return out;
}

WriteResult ProfileFile::save(const QString& path) const {
    if (readFailed_) return {false, readError_};
    return writeFileAtomically(path, toBytes());
}
