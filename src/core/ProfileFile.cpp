#include "core/ProfileFile.h"

#include "core/ArchivosDatos.h"
#include "core/Cp1252.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include <QSet>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The first line feed in [from, stop), or stop. Values are short: sixteen bytes at a time where
// the processor allows, without the cost of a library call per line.
inline const char* findNewline(const char* from, const char* stop) {
#ifdef __SSE2__
    const __m128i newline = _mm_set1_epi8('\n');
    while (stop - from >= 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, newline));
        if (found != 0) return from + __builtin_ctz(unsigned(found));
        from += 16;
    }
#endif
    while (from < stop && *from != '\n') ++from;
    return from;
}

// The line that starts at `start` (stop bounds it): its text without the line end, where its
// first "=" is (-1 for none); returns where it ends: its line feed, or stop when it has none.
inline const char* nextLine(const char* start, const char* stop, QByteArrayView& text, qsizetype& equals) {
    // The key part is short: looked at byte by byte up to the "=" or the line end; the rest of
    // the line, the value, in one search.
    const char* at = start;
    while (at < stop && *at != '=' && *at != '\n') ++at;
    equals = -1;
    if (at < stop && *at == '=') {
        equals = at - start;
        at = findNewline(at, stop);
    }
    const char* lineEnd = at;
    if (lineEnd > start && lineEnd[-1] == '\r') --lineEnd;
    text = QByteArrayView(start, lineEnd - start);
    return at;
}

inline QByteArrayView trimmed(QByteArrayView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.sliced(begin, end - begin);
}

inline char upperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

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

// The key part of a key line whose first "=" is at `equals`, or an empty view when the line
// holds no key.
inline QByteArrayView keyBefore(QByteArrayView line, qsizetype equals) {
    if (equals < 0) return {};
    const QByteArrayView key = trimmed(line.first(equals));
    if (key.isEmpty() || key.front() == ';' || key.front() == '[') return {};
    return key;
}

inline QByteArrayView valueAfter(QByteArrayView line, qsizetype equals) {
    QByteArrayView value = trimmed(line.sliced(equals + 1));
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

// Whether a numbered key can be told from a line's first bytes alone, prefix, digits and "="
// (every line of a file the programs wrote), with the very result the general reading gives:
// the prefix holds printable characters only, no blank and no "=", and starts no comment or
// section head.
bool plainPrefix(QByteArrayView prefix) {
    if (prefix.isEmpty() || prefix.front() == ';' || prefix.front() == '[') return false;
    for (const char c : prefix)
        if (c <= ' ' || c > '~' || c == '=') return false;
    return true;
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
    if (data_.size() > std::numeric_limits<qint32>::max()) {
        // Far beyond any profile file; lines are indexed with 32-bit lengths. Never overwritten.
        data_.clear();
        readFailed_ = true;
        return;
    }
    const char* bytes = data_.constData();
    const qsizetype size = data_.size();
    // A text editor may put a UTF-8 byte-order mark first; it is no part of the first line.
    const qsizetype first = data_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    sections_.back().begin = first;
    // Only the section heads are looked for: a "[" with nothing but blanks before it on its line.
    // Every other line is found when its section is first used.
    qsizetype from = first;
    while (from < size) {
        const void* bracket = memchr(bytes + from, '[', size_t(size - from));
        if (!bracket) break;
        const qsizetype at = static_cast<const char*>(bracket) - bytes;
        qsizetype start = at;
        while (start > first && isBlank(bytes[start - 1])) --start;
        if (start > first && bytes[start - 1] != '\n') {
            from = at + 1;
            continue;
        }
        const void* found = memchr(bytes + at, '\n', size_t(size - at));
        const qsizetype end = found ? static_cast<const char*>(found) - bytes : size;
        qsizetype lineEnd = end;
        if (bytes[lineEnd - 1] == '\r' && lineEnd - 1 > at) --lineEnd;
        sections_.back().end = start;
        Section section;
        section.header = lineAt(start, lineEnd - start, false);
        section.begin = qMin(end + 1, size);
        const QByteArrayView name = *headerName(text(section.header));
        sections_.push_back(std::move(section));
        // A repeated section is ignored for look-ups and edits: the first one counts.
        const QByteArray upperName = upper(name);
        if (!sectionIndex_.contains(upperName)) sectionIndex_.insert(upperName, qsizetype(sections_.size() - 1));
        from = end + 1;
    }
    sections_.back().end = size;
}

template <typename Each>
void ProfileFile::forEachLine(const Section& section, Each&& each) const {
    if (section.indexed) {
        for (const Line& line : section.body) each(text(line), qsizetype(line.equals));
        return;
    }
    const char* const bytes = data_.constData();
    const char* const stop = bytes + section.end;
    const char* start = bytes + section.begin;
    while (start < stop) {
        QByteArrayView line;
        qsizetype equals;
        const char* const end = nextLine(start, stop, line, equals);
        each(line, equals);
        if (end == stop) break;
        start = end + 1;
    }
}

const std::vector<ProfileFile::Line>& ProfileFile::bodyOf(const Section& section) const {
    if (section.indexed) return section.body;
    std::vector<Line> body;
    qsizetype lastKeyLine = -1;
    const char* const bytes = data_.constData();
    forEachLine(section, [&](QByteArrayView line, qsizetype equals) {
        body.push_back(Line{line.data() - bytes, qint32(line.size()), qint32(equals), false});
        if (!keyBefore(line, equals).isEmpty()) lastKeyLine = qsizetype(body.size() - 1);
    });
    section.body = std::move(body);
    section.lastKeyLine = lastKeyLine;
    section.indexed = true;
    return section.body;
}

QByteArrayView ProfileFile::text(const Line& line) const {
    return QByteArrayView((line.inArena ? arena_.constData() : data_.constData()) + line.offset, line.length);
}

// The "=" is found once, when the line is indexed; every later look at the line uses it.
ProfileFile::Line ProfileFile::lineAt(qsizetype offset, qsizetype length, bool inArena) const {
    const char* start = (inArena ? arena_.constData() : data_.constData()) + offset;
    const void* equals = memchr(start, '=', std::size_t(length));
    return Line{offset, qint32(length), equals ? qint32(static_cast<const char*>(equals) - start) : -1, inArena};
}

QByteArrayView ProfileFile::keyOf(const Line& line) const { return keyBefore(text(line), line.equals); }

QByteArrayView ProfileFile::valueOf(const Line& line) const { return valueAfter(text(line), line.equals); }

ProfileFile::Line ProfileFile::ownLine(QByteArrayView text) {
    const qsizetype start = arena_.size();
    arena_.append(text);
    return lineAt(start, text.size(), true);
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
    return lineAt(start, arena_.size() - start, true);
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
    created.indexed = true;
    sections_.push_back(std::move(created));
    sectionIndex_.insert(upper(name), qsizetype(sections_.size() - 1));
    return qsizetype(sections_.size() - 1);
}

const QHash<QByteArray, qsizetype>& ProfileFile::keysOf(const Section& section) const {
    if (!section.keys) {
        const std::vector<Line>& body = bodyOf(section);
        QHash<QByteArray, qsizetype> keys;
        keys.reserve(qsizetype(body.size()));
        for (qsizetype i = 0; i < qsizetype(body.size()); ++i) {
            const QByteArrayView key = keyOf(body[std::size_t(i)]);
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
    return valueOf(found.body[std::size_t(*it)]).toByteArray();
}

void ProfileFile::insertKeyLine(Section& section, const QByteArray& upperKey, Line line) {
    // After the section's last key; only non-key lines (blanks, comments) can follow it, so no
    // line that the key map points to moves.
    bodyOf(section);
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
        const QByteArray spelling = keyOf(line).toByteArray(); // an existing key keeps its spelling
        line = ownKeyLine(spelling, value);
        return;
    }
    insertKeyLine(target, upperKey, ownKeyLine(keyName, value));
}

void ProfileFile::readNumbered(QByteArrayView section, QByteArrayView prefix, int count,
                               const std::function<void(int, QByteArrayView)>& found) const {
    const qsizetype index = findSection(section);
    if (index < 0 || count <= 0) return;
    std::vector<char> seen(std::size_t(count) + 1, 0);
    // A whole agenda column passes here: the lines are walked in the file's bytes, nothing is
    // indexed or copied.
    forEachLine(sections_[std::size_t(index)], [&](QByteArrayView text, qsizetype equals) {
        if (equals < 0) return;
        const int n = numberOf(keyBefore(text, equals), prefix, count);
        if (n == 0 || seen[std::size_t(n)]) return;
        seen[std::size_t(n)] = 1;
        found(n, valueAfter(text, equals));
    });
}

namespace {

// The reading behind readPieces: lines are told apart as the pieces come, a line cut between two
// pieces is kept until its end arrives.
class PieceReader {
  public:
    PieceReader(const std::vector<ProfileFile::Wanted>& wanted, int maxNumber)
        : wanted_(wanted), maxNumber_(maxNumber), done_(wanted.size(), 0), seen_(wanted.size()) {
        for (const ProfileFile::Wanted& w : wanted) {
            sections_.push_back(upper(trimmed(w.section)));
            keys_.push_back(trimmed(w.key));
        }
    }

    void piece(QByteArrayView bytes) {
        if (!started_) {
            // A UTF-8 byte-order mark first is no part of the first line: its three bytes are
            // gathered before anything is read.
            carry_.append(bytes);
            if (carry_.size() < 3) return;
            start();
            return;
        }
        const char* from = bytes.data();
        const char* const stop = from + bytes.size();
        if (!carry_.isEmpty()) {
            const char* const newline = findNewline(from, stop);
            if (newline == stop) {
                carry_.append(bytes);
                return;
            }
            carry_.append(QByteArrayView(from, newline + 1 - from));
            const QByteArray line = std::exchange(carry_, QByteArray());
            block(line.constData(), line.constData() + line.size());
            from = newline + 1;
        }
        block(from, stop);
    }

    void finish() {
        if (!started_) start();
        if (carry_.isEmpty()) return;
        const QByteArray last = std::exchange(carry_, QByteArray());
        QByteArrayView text;
        qsizetype equals;
        nextLine(last.constData(), last.constData() + last.size(), text, equals);
        line(text, equals);
    }

  private:
    void start() {
        started_ = true;
        const QByteArray first = std::exchange(carry_, QByteArray());
        const qsizetype skip = first.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        block(first.constData() + skip, first.constData() + first.size());
    }

    // The whole lines of [from, stop); a last line without its end waits in carry_.
    void block(const char* from, const char* const stop) {
        while (from < stop) {
            if (quick_ >= 0 && !expected_.empty()) {
                // A section of numbered keys written by the programs holds them one after the
                // other, N1, N2, ...: a line that starts with the next one and "=" is that key
                // (the same key, number and value the reading below finds), without looking
                // into it any further. Any other line is read the general way.
                const qsizetype length = qsizetype(expected_.size());
                if (stop - from > length && from[length] == '=' && startsWith(from, expected_.data(), length)) {
                    const char* const end = findNewline(from + length + 1, stop);
                    if (end == stop) {
                        carry_.append(QByteArrayView(from, stop - from));
                        return;
                    }
                    const QByteArrayView text(from, (end[-1] == '\r' ? end - 1 : end) - from);
                    numbered(std::size_t(quick_), expectedNumber_, text, length);
                    from = end + 1;
                    continue;
                }
            }
            if (active_.empty()) {
                // A section nobody wants: only a section head matters, so the line is not looked
                // into for its "=".
                const char* const end = findNewline(from, stop);
                if (end == stop) {
                    carry_.append(QByteArrayView(from, stop - from));
                    return;
                }
                line(QByteArrayView(from, (end > from && end[-1] == '\r' ? end - 1 : end) - from), -1);
                from = end + 1;
                continue;
            }
            QByteArrayView text;
            qsizetype equals;
            const char* const end = nextLine(from, stop, text, equals);
            if (end == stop) {
                carry_.append(QByteArrayView(from, stop - from));
                return;
            }
            line(text, equals);
            from = end + 1;
        }
    }

    void line(QByteArrayView text, qsizetype equals) {
        qsizetype first = 0;
        while (first < text.size() && isBlank(text[first])) ++first;
        if (first < text.size() && text[first] == '[') {
            header(*headerName(text));
            return;
        }
        if (active_.empty() || equals < 0) return;
        const QByteArrayView key = keyBefore(text, equals);
        if (key.isEmpty()) return;
        for (const std::size_t w : active_) {
            const ProfileFile::Wanted& wanted = wanted_[w];
            if (wanted.numbered) {
                const int n = numberOf(key, wanted.key, maxNumber_);
                if (n != 0) numbered(w, n, text, equals);
            } else if (!done_[w] && equalsNoCase(key, keys_[w])) {
                done_[w] = 1;
                wanted.found(0, valueAfter(text, equals));
            }
        }
    }

    // A key is a few bytes: compared here, without a library call per line.
    static bool startsWith(const char* text, const char* key, qsizetype length) {
        for (qsizetype i = 0; i < length; ++i)
            if (text[i] != key[i]) return false;
        return true;
    }

    // Key n of a numbered wanted w is on this line: handed over unless an earlier line had it.
    void numbered(std::size_t w, int n, QByteArrayView text, qsizetype equals) {
        std::vector<char>& seen = seen_[w]; // grows with the numbers met: a small file stays small
        if (std::size_t(n) >= seen.size()) seen.resize(qMax(std::size_t(n) + 1, 2 * seen.size()), 0);
        if (!seen[std::size_t(n)]) {
            seen[std::size_t(n)] = 1;
            wanted_[w].found(n, valueAfter(text, equals));
        }
        if (std::size_t(quick_) == w) expect(n + 1);
    }

    // The key the quick reading looks for next: the prefix as the caller spells it, then n.
    void expect(int n) {
        // No key above maxNumber_ (nor of ten digits) is wanted: such a line goes the general way,
        // which passes it by.
        if (n > maxNumber_ || n > 999999999) {
            expected_.clear();
            return;
        }
        if (n == expectedNumber_ + 1 && !expected_.empty()) {
            // The usual step: the number's last digits counted up in place.
            expectedNumber_ = n;
            std::size_t at = expected_.size();
            while (at > prefixSize_ && expected_[at - 1] == '9') expected_[--at] = '0';
            if (at > prefixSize_) {
                ++expected_[at - 1];
                return;
            }
            expected_.insert(expected_.begin() + std::ptrdiff_t(prefixSize_), '1'); // 99 -> 100
            return;
        }
        const QByteArrayView prefix = wanted_[std::size_t(quick_)].key;
        expected_.assign(prefix.begin(), prefix.end());
        prefixSize_ = std::size_t(prefix.size());
        char digits[10];
        int count = 0;
        for (int rest = n; rest > 0; rest /= 10) digits[count++] = char('0' + rest % 10);
        while (count > 0) expected_.push_back(digits[--count]);
        expectedNumber_ = n;
    }

    void header(QByteArrayView name) {
        active_.clear();
        quick_ = -1;
        const QByteArray upperName = upper(name);
        // A repeated section is ignored, as for look-ups: the first one counts.
        if (sectionsSeen_.contains(upperName)) return;
        sectionsSeen_.insert(upperName);
        for (std::size_t w = 0; w < wanted_.size(); ++w) {
            if (sections_[w] == upperName) active_.push_back(w);
        }
        // The quick reading serves a section that only one numbered key is wanted from, whose
        // prefix, followed by a number, is a whole key as the general reading takes it: printable
        // characters, no blank, no "=", nothing that would start a comment or a header.
        if (active_.size() == 1 && wanted_[active_[0]].numbered && plainPrefix(wanted_[active_[0]].key)) {
            quick_ = qsizetype(active_[0]);
            expected_.clear();
            expect(1);
        }
    }


    const std::vector<ProfileFile::Wanted>& wanted_;
    const int maxNumber_;
    std::vector<QByteArray> sections_; // upper-cased, one per wanted
    std::vector<QByteArrayView> keys_;
    std::vector<char> done_;
    std::vector<std::vector<char>> seen_;
    std::vector<std::size_t> active_; // the wanted of the section being read
    qsizetype quick_ = -1;            // the wanted the quick reading serves, or -1
    std::vector<char> expected_;      // the key it looks for next
    int expectedNumber_ = 0;          // that key's number
    std::size_t prefixSize_ = 0;      // where its digits start
    QSet<QByteArray> sectionsSeen_;
    QByteArray carry_;
    bool started_ = false;
};

} // namespace

ArchivoLeido ProfileFile::readPieces(const QString& path, const std::vector<Wanted>& wanted, int maxNumber) {
    PieceReader reader(wanted, maxNumber);
    ArchivoLeido read = LeerArchivoDatosPorPartes(path, [&](QByteArrayView piece) { reader.piece(piece); });
    if (read.leido()) reader.finish();
    return read;
}

void ProfileFile::readPieces(QByteArrayView bytes, qsizetype pieceSize, const std::vector<Wanted>& wanted,
                             int maxNumber) {
    PieceReader reader(wanted, maxNumber);
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize) reader.piece(bytes.sliced(at, qMin(pieceSize, bytes.size() - at)));
    reader.finish();
}

namespace {

// The new file's bytes, written through a cursor into one buffer that grows only when a guess
// of its size fell short.
class Composer {
  public:
    explicit Composer(qsizetype guess) : out_(qMax<qsizetype>(guess, 64), Qt::Uninitialized) {
        begin_ = at_ = out_.data();
        end_ = at_ + out_.size();
    }
    qsizetype size() const { return at_ - begin_; }
    char* data() { return begin_; }
    void room(qsizetype n) {
        if (end_ - at_ >= n) return;
        const qsizetype used = size();
        out_.resize(qMax(2 * out_.size(), used + n));
        begin_ = out_.data();
        at_ = begin_ + used;
        end_ = begin_ + out_.size();
    }
    void put(QByteArrayView text) {
        room(text.size());
        std::memcpy(at_, text.data(), std::size_t(text.size()));
        at_ += text.size();
    }
    void put(char c) {
        room(1);
        *at_++ = c;
    }
    void number(int n) {
        char digits[16];
        int length = 0;
        unsigned value = unsigned(n);
        do {
            digits[length++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        room(length);
        while (length > 0) *at_++ = digits[--length];
    }
    void line(QByteArrayView text) {
        room(text.size() + 2);
        std::memcpy(at_, text.data(), std::size_t(text.size()));
        at_ += text.size();
        *at_++ = '\r';
        *at_++ = '\n';
    }
    // Room for n bytes from the cursor on, written by the caller, who then moves the cursor.
    char* reserve(qsizetype n) {
        room(n);
        return at_;
    }
    void advanceTo(char* to) { at_ = to; }
    // Lets `write(to, end)` fill the buffer; it answers nullptr when it needs more room.
    template <typename Write>
    void fill(Write&& write) {
        room(16);
        for (;;) {
            if (char* stop = write(at_, end_)) {
                at_ = stop;
                return;
            }
            room(2 * (end_ - at_) + 64);
        }
    }
    // The bytes from `from` on: the lines written after the section's last key are moved behind
    // the keys just added.
    void rotate(qsizetype from, qsizetype middle) { std::rotate(data() + from, data() + middle, at_); }
    // A value cannot span lines (see keyLine): line breaks written since `from` become blanks.
    // Eight bytes at a time are looked at first, since hardly any value holds one.
    void blankLineBreaks(qsizetype from) {
        char* c = data() + from;
        for (; at_ - c >= 8; c += 8) {
            quint64 ocho;
            std::memcpy(&ocho, c, 8);
            if (!hasByte(ocho, '\r') && !hasByte(ocho, '\n')) continue;
            for (int i = 0; i < 8; ++i)
                if (c[i] == '\r' || c[i] == '\n') c[i] = ' ';
        }
        for (; c < at_; ++c)
            if (*c == '\r' || *c == '\n') *c = ' ';
    }
    QByteArray take() {
        out_.truncate(size());
        return std::move(out_);
    }

  private:
    static bool hasByte(quint64 word, char byte) {
        const quint64 x = word ^ (0x0101010101010101ull * quint8(byte)); // a zero byte where it is
        return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
    }
    QByteArray out_;
    char* begin_ = nullptr; // out_'s bytes, kept at hand: asking out_ checks whether it is shared
    char* at_ = nullptr;
    char* end_ = nullptr;
};

} // namespace

QByteArray ProfileFile::toBytesWith(const std::vector<Entries>& entries) const {
    // Which section each entry edits: the first of that name, or a new one at the end.
    std::vector<qsizetype> target(entries.size());
    qsizetype guess = data_.size() + arena_.size();
    // A file of CRLF lines keeps its size; one of LF lines grows, and the buffer with it.
    for (const Section& section : sections_) guess += 2 * qsizetype((section.indexed ? section.body.size() : 0) + 2);
    for (std::size_t e = 0; e < entries.size(); ++e) {
        target[e] = findSection(entries[e].section);
        guess += entries[e].section.size() + 4 + entries[e].valueBytes;
        for (const auto& [key, value] : entries[e].keys) guess += key.size() + value.size() + 3;
        guess += qsizetype(entries[e].count) * (entries[e].prefix.size() + 8);
    }
    Composer out(guess);

    const auto countOf = [](const Entries& entry) {
        return entry.prefix.isEmpty() ? int(entry.keys.size()) : qMax(entry.count, 0);
    };
    const auto indexOf = [](const Entries& entry, QByteArrayView key) -> int {
        if (!entry.prefix.isEmpty()) return numberOf(key, entry.prefix, entry.count);
        for (std::size_t k = 0; k < entry.keys.size(); ++k)
            if (equalsNoCase(key, trimmed(entry.keys[k].first))) return int(k) + 1;
        return 0;
    };
    // "key=value" and the line end; `key` null for the entry's own name of key i.
    const auto appendEntry = [&](const Entries& entry, int i, QByteArrayView key) {
        if (entry.texts && !entry.prefix.isEmpty() && !key.isNull()) {
            // A whole agenda's line: key, "=", value and line end written with one check for
            // room.
            // The characters of each string lie apart: a later row's are asked for ahead.
            if (i + 6 <= entry.count)
                __builtin_prefetch(reinterpret_cast<const QString*>(entry.texts + qsizetype(i + 6) * entry.textStride)->constData());
            const auto& text = *reinterpret_cast<const QString*>(entry.texts + qsizetype(i) * entry.textStride);
            const QStringView value = QStringView(text).left(entry.textLimit);
            char* at = out.reserve(key.size() + value.size() + 3);
            for (const char c : key) *at++ = c;
            *at++ = '=';
            at = Cp1252::codificarLinea(value, at);
            *at++ = '\r';
            *at++ = '\n';
            out.advanceTo(at);
            return;
        }
        if (!key.isNull()) {
            out.put(key);
        } else if (entry.prefix.isEmpty()) {
            out.put(trimmed(entry.keys[std::size_t(i - 1)].first));
        } else {
            out.put(entry.prefix);
            out.number(i);
        }
        out.put('=');
        const qsizetype valueStart = out.size();
        if (entry.prefix.isEmpty()) {
            out.put(entry.keys[std::size_t(i - 1)].second);
            out.blankLineBreaks(valueStart);
        } else if (entry.texts) {
            const auto& text = *reinterpret_cast<const QString*>(entry.texts + qsizetype(i) * entry.textStride);
            const QStringView value = QStringView(text).left(entry.textLimit);
            out.advanceTo(Cp1252::codificarLinea(value, out.reserve(value.size() + 2)));
        } else {
            out.fill([&](char* to, char* end) { return entry.value(i, to, end); });
            out.blankLineBreaks(valueStart);
        }
        out.put("\r\n");
    };
    // The keys of `entry` not yet `written`, in their order, as one key after the other lands.
    const auto appendMissing = [&](const Entries& entry, const std::vector<char>& written) {
        const int count = countOf(entry);
        for (int i = 1; i <= count; ++i)
            if (!written[std::size_t(i)]) appendEntry(entry, i, QByteArrayView());
    };

    std::vector<char> written;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        if (s > 0) out.line(text(section.header));
        const auto editing = std::find(target.begin(), target.end(), qsizetype(s));
        if (s == 0 || editing == target.end()) {
            forEachLine(section, [&](QByteArrayView line, qsizetype) { out.line(line); });
            continue;
        }
        const Entries& entry = entries[std::size_t(editing - target.begin())];
        written.assign(std::size_t(countOf(entry)) + 1, 0);
        // New keys go after the section's last key line: before any blanks and comments after it.
        qsizetype afterLastKey = out.size();
        const auto editLine = [&](QByteArrayView lineText, qsizetype equals) {
            const QByteArrayView key = keyBefore(lineText, equals);
            const int i = key.isEmpty() ? 0 : indexOf(entry, key);
            if (i > 0 && !written[std::size_t(i)]) {
                written[std::size_t(i)] = 1;
                appendEntry(entry, i, key); // an existing key keeps its spelling and its place
            } else {
                out.line(lineText);
            }
            if (!key.isEmpty()) afterLastKey = out.size();
        };
        if (section.indexed || !plainPrefix(entry.prefix)) {
            forEachLine(section, editLine);
        } else {
            // A whole agenda column: a line "prefix + n=" is known from its first bytes, with
            // the very result editLine gives it; any other line takes editLine's way.
            const char* const bytes = data_.constData();
            const char* const stop = bytes + section.end;
            const char* start = bytes + section.begin;
            const qsizetype prefixSize = entry.prefix.size();
            while (start < stop) {
                const char* equals = nullptr;
                qint64 n = 0;
                qsizetype same = 0; // a prefix is a letter or two: compared here, not by a library call
                if (stop - start > prefixSize)
                    while (same < prefixSize && start[same] == entry.prefix[same]) ++same;
                if (same == prefixSize && stop - start > prefixSize) {
                    const char* digit = start + prefixSize;
                    const char* const digitsEnd = digit + qMin<qsizetype>(9, stop - digit);
                    if (*digit != '0')
                        for (; digit < digitsEnd && *digit >= '0' && *digit <= '9'; ++digit) n = n * 10 + (*digit - '0');
                    if (digit > start + prefixSize && digit < stop && *digit == '=' && n <= entry.count) equals = digit;
                }
                if (!equals) {
                    QByteArrayView lineText;
                    qsizetype at;
                    const char* const end = nextLine(start, stop, lineText, at);
                    editLine(lineText, at);
                    start = end < stop ? end + 1 : stop;
                    continue;
                }
                const char* const newline = findNewline(equals, stop);
                if (!written[std::size_t(n)]) {
                    written[std::size_t(n)] = 1;
                    appendEntry(entry, int(n), QByteArrayView(start, equals - start));
                } else {
                    out.line(QByteArrayView(start, (newline > start && newline[-1] == '\r' ? newline - 1 : newline) - start));
                }
                afterLastKey = out.size();
                start = newline < stop ? newline + 1 : stop;
            }
        }
        const qsizetype tail = out.size();
        appendMissing(entry, written);
        out.rotate(afterLastKey, tail);
    }
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (target[e] >= 0) continue;
        out.put('[');
        out.put(trimmed(entries[e].section));
        out.put("]\r\n");
        written.assign(std::size_t(countOf(entries[e])) + 1, 0);
        appendMissing(entries[e], written);
    }
    return out.take();
}

ResultadoOperacion ProfileFile::saveWith(const QString& path, const std::vector<Entries>& entries) const {
    if (readFailed_) return {false, QStringLiteral("No se pudo leer el archivo %1").arg(path)};
    return writeFileAtomically(path, toBytesWith(entries));
}

QByteArray ProfileFile::toBytes() const {
    QByteArray out;
    out.reserve(data_.size() + arena_.size() + 2 * qsizetype(sections_.size()) + 2);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0) out.append(text(sections_[i].header)).append("\r\n", 2);
        forEachLine(sections_[i], [&](QByteArrayView line, qsizetype) { out.append(line).append("\r\n", 2); });
    }
    return out;
}

ResultadoOperacion ProfileFile::save(const QString& path) const {
    if (readFailed_) return {false, readError_};
    return writeFileAtomically(path, toBytes());
}
