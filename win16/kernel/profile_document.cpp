/*
 * Reads an INI text into line records that point into one byte buffer, with a list of ids for the
 * file order and two hash tables for the first header of each section and the first line of each
 * key. Parsing cuts the text at line ends, classifies each line and indexes it; serializing walks
 * the order list back into bytes. An edit appends its bytes to the buffer, and a removal only
 * takes ids out of the order list. Ids are positions in the pool, so compaction, which renumbers
 * them, comes last in an edit.
 */
#include "win16/kernel/profile_document.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>
#include <utility>

#include "win16/kernel/profile_text.h"

namespace win16 {

using profile_text::fold;
using profile_text::foldChar;
using profile_text::foldedEqual;
using profile_text::kBlanks;
using profile_text::kUtf8Mark;
using profile_text::trim;

namespace {

// A line's text from its parts. Built by appends into a reserved string:
// GCC 12 at -O3 warns falsely (-Wrestrict) on the same text made with +.
std::string joined(std::initializer_list<std::string_view> parts) {
    // The result is a string of its own, so set() can build a line from a name that lies in text_
    // and then append it to text_.
    std::size_t size = 0;
    for (const std::string_view part : parts) size += part.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts) text.append(part);
    return text;
}

}  // namespace

// ---- The key table --------------------------------------------------------------

std::size_t ProfileDocument::nameHash(std::uint32_t scope, std::string_view name) {
    // FNV-1a over the folded name, seeded with the scope.
    std::uint64_t h = 14695981039346656037ull ^ scope;
    // Folds as foldedEqual does: two names that compare equal must start probing at the same slot,
    // or a look-up would miss.
    for (const char c : name) {
        h ^= static_cast<unsigned char>(foldChar(c));
        h *= 1099511628211ull;
    }
    // probe() keeps only the low bits of the hash, so the high ones are mixed into them.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void ProfileDocument::NameTable::clear() {
    slots_.clear();
    used_ = 0;
}

void ProfileDocument::NameTable::reserve(std::size_t keys) {
    // A power of two, because probe() masks with the size less one. 100 keys need at least 200
    // slots and get 256.
    std::size_t size = 16;
    while (size < 2 * keys) size *= 2;
    // A larger size starts an empty table and drops whatever was in it, so this is for a table not
    // yet filled, as in addLines and reindex.
    if (size > slots_.size()) {
        slots_.assign(size, kEmpty);
        used_ = 0;
    }
}

std::optional<std::uint32_t> ProfileDocument::NameTable::find(const ProfileDocument& doc, std::uint32_t scope,
                                                              std::string_view name) const {
    if (slots_.empty()) return std::nullopt;
    const std::size_t hash = nameHash(scope, name);
    // The loop has no bound of its own: it ends because insert() keeps at least half of the slots
    // empty.
    for (std::size_t step = 0;; ++step) {
        const std::uint32_t slot = slots_[probe(hash, step)];
        if (slot == kEmpty) return std::nullopt;
        if (slot == kErased) continue;
        const Line& line = doc.lines_[slot - kFirstId];
        // Different names can share a run of slots, so both the scope and the name are compared
        // with the line itself.
        if (scopeOf(line) == scope && foldedEqual(doc.nameOf(line), name)) return slot - kFirstId;
    }
}

void ProfileDocument::NameTable::insert(const ProfileDocument& doc, std::uint32_t id) {
    // Grows past half full, erased slots counted: 16 slots take eight entries and the ninth insert
    // grows them. An empty table gets its first slots here too.
    if (2 * (used_ + 1) > slots_.size()) grow(doc);
    const Line& line = doc.lines_[id];
    const std::string_view name = doc.nameOf(line);
    const std::size_t hash = nameHash(scopeOf(line), name);
    for (std::size_t step = 0;; ++step) {
        std::uint32_t& slot = slots_[probe(hash, step)];
        if (slot == kEmpty) {
            slot = id + kFirstId;
            ++used_;
            return;
        }
        if (slot == kErased) continue;  // the key may still stand further on
        const Line& other = doc.lines_[slot - kFirstId];
        if (scopeOf(other) == scopeOf(line) && foldedEqual(doc.nameOf(other), name)) return;
    }
}

void ProfileDocument::NameTable::erase(const ProfileDocument& doc, std::uint32_t id) {
    if (slots_.empty()) return;
    const Line& line = doc.lines_[id];
    // The hash comes from the line's own bytes and section, so a line must leave the table before
    // either changes its name or scope.
    const std::size_t hash = nameHash(scopeOf(line), doc.nameOf(line));
    for (std::size_t step = 0;; ++step) {
        std::uint32_t& slot = slots_[probe(hash, step)];
        if (slot == kEmpty) return;  // a later line of a key that has its first: never in the table
        if (slot == id + kFirstId) {
            // used_ stays as it is: the erased slot still lengthens the probing until grow()
            // sweeps it away.
            slot = kErased;
            return;
        }
    }
}

void ProfileDocument::NameTable::grow(const ProfileDocument& doc) {
    // Erased slots go with the growth: only the lines still in place come back.
    std::vector<std::uint32_t> old = std::move(slots_);
    // Sized by live lines alone, so a table full of erased slots may keep its size or shrink.
    // Eight live lines ask for 36 slots and get 64, which leaves room enough that the inserts
    // below don't call grow() again.
    const auto live = static_cast<std::size_t>(
        std::count_if(old.begin(), old.end(), [](std::uint32_t slot) { return slot >= kFirstId; }));
    std::size_t size = 16;
    while (size < 4 * (live + 1)) size *= 2;
    slots_.assign(size, kEmpty);
    used_ = 0;
    for (const std::uint32_t slot : old) {
        if (slot >= kFirstId) insert(doc, slot - kFirstId);
    }
}

// ---- Lines ----------------------------------------------------------------------

std::string_view ProfileDocument::nameOf(const Line& line) const {
    // A header without a closing bracket gives everything after the opening one; "[ Main ] x"
    // gives "Main". The view points into text_ and goes stale when text_ grows.
    const std::string_view t = textOf(line);
    if (line.kind == Kind::Section) {
        const std::string_view rest = t.substr(t.find('[') + 1);
        return trim(rest.substr(0, rest.find(']')));
    }
    return trim(t.substr(0, t.find('=')));
}

std::optional<std::uint32_t> ProfileDocument::sectionNumber(std::string_view trimmedSection) const {
    return sections_.find(*this, kNoSection, trimmedSection);
}

// The text must be a view into text_, since its place is found by subtracting pointers.
std::uint32_t ProfileDocument::makeLine(std::string_view text, Eol eol, std::uint32_t sectionAbove) {
    Line line;
    line.at = static_cast<std::uint32_t>(text.data() - text_.data());
    line.length = static_cast<std::uint32_t>(text.size());
    line.eol = eol;
    // A header needs only its opening bracket. "  ;a=1" is Other, as is a line without "="; both
    // are kept for serialize() but not indexed.
    const auto first = text.find_first_not_of(kBlanks);
    if (first != text.npos && text[first] == '[') {
        line.kind = Kind::Section;
    } else if (first != text.npos && text[first] != ';' && text.find('=') != text.npos) {
        line.kind = Kind::Key;
        line.section = sectionAbove;
    }
    const auto id = static_cast<std::uint32_t>(lines_.size());
    // Goes into the pool before it is indexed, because the tables read names back through lines_.
    lines_.push_back(line);
    if (line.kind == Kind::Section) {
        // A later header of the name opens more of the same section.
        lines_[id].section = sectionNumber(nameOf(line)).value_or(id);
        // With "[A]" as id 0 and a later "[a]" as id 5, the second gets section 0 and stays out of
        // the table, so keys under both share one scope.
        if (lines_[id].section == id) sections_.insert(*this, id);
    } else if (line.kind == Kind::Key && line.section != kNoSection) {
        keys_.insert(*this, id);
    }
    return id;
}

// Each line of text_ (from the start) becomes a line of the document.
void ProfileDocument::addLines(std::string_view text) {
    // Only a guess: a file with CR line ends counts as one line, and the vectors and tables then
    // grow as they fill.
    const std::size_t estimate = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    lines_.reserve(estimate);
    order_.reserve(estimate);
    keys_.reserve(estimate);
    sections_.reserve(estimate / 8);
    std::uint32_t section = kNoSection;
    // A line ends at LF, CR LF or a CR alone: a file saved with CR line ends
    // (as some editors still write) reads as its lines, not as one line.
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        Eol eol = Eol::None;
        std::size_t length = 0;
        if (end != text.npos) {
            // A CR as the very last byte has nothing after it to look at and counts as a CR alone.
            const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            eol = text[end] == '\n' ? Eol::Lf : crlf ? Eol::CrLf : Eol::Cr;
            length = crlf ? 2 : 1;
        }
        const std::uint32_t id = makeLine(text.substr(0, end), eol, section);
        order_.push_back(id);
        // Takes the section's number, not the header's id, so keys under a reopened section join
        // the first one.
        if (lines_[id].kind == Kind::Section) section = lines_[id].section;
        // Only an unended last line leaves here. A text that closes with a line end leaves nothing
        // over, so no empty extra line appears.
        if (end == text.npos) break;
        text.remove_prefix(end + length);
    }
}

ProfileDocument ProfileDocument::parse(std::string_view text) { return parse(std::string(text)); }

ProfileDocument ProfileDocument::parse(std::string&& text) {
    ProfileDocument document;
    document.text_ = std::move(text);
    // Taken after the move, because makeLine measures places from text_. Lines hold offsets and
    // not pointers, so they stay right when the document is returned.
    std::string_view view = document.text_;
    // An editor that saves UTF-8 may put a mark first: left on the first
    // line it would hide the section header there.
    document.byteOrderMark_ = view.starts_with(kUtf8Mark);
    // The mark's bytes stay in text_, but no line covers them: the first line starts at offset 3.
    if (document.byteOrderMark_) view.remove_prefix(kUtf8Mark.size());
    document.addLines(view);
    return document;
}

std::string ProfileDocument::serialize() const {
    std::size_t size = byteOrderMark_ ? kUtf8Mark.size() : 0;
    // Two bytes more per line leave room for the longest line end.
    for (const std::uint32_t id : order_) size += lines_[id].length + 2;
    std::string text;
    text.reserve(size);
    if (byteOrderMark_) text += kUtf8Mark;
    for (const std::uint32_t id : order_) {
        const Line& line = lines_[id];
        text += textOf(line);
        if (line.eol == Eol::CrLf) text += "\r\n";
        if (line.eol == Eol::Lf) text += '\n';
        if (line.eol == Eol::Cr) text += '\r';
    }
    return text;
}

// Rebuilds the document from the lines still in order_, giving them new ids in file order.
// Resetting the object also clears byteOrderMark_, which the caller has to put back.
void ProfileDocument::reindex() {
    std::vector<Line> lines = std::move(lines_);
    const std::vector<std::uint32_t> order = std::move(order_);
    std::string text = std::move(text_);
    std::size_t size = 0;
    for (const std::uint32_t id : order) size += lines[id].length;
    *this = ProfileDocument();
    text_.reserve(size);
    // All the bytes are in place before the first makeLine, which needs text_ to stay where it is.
    for (const std::uint32_t id : order) text_ += std::string_view(text).substr(lines[id].at, lines[id].length);
    lines_.reserve(order.size());
    order_.reserve(order.size());
    keys_.reserve(order.size());
    sections_.reserve(order.size() / 8);
    std::uint32_t section = kNoSection;
    std::size_t at = 0;
    for (const std::uint32_t id : order) {
        const std::uint32_t kept =
            makeLine(std::string_view(text_).substr(at, lines[id].length), lines[id].eol, section);
        at += lines[id].length;
        order_.push_back(kept);
        // Section numbers are ids, so the old ones mean nothing here and are found anew from the
        // headers.
        if (lines_[kept].kind == Kind::Section) section = lines_[kept].section;
    }
}

void ProfileDocument::compactIfWasteful() {
    const std::size_t gone = lines_.size() - order_.size();
    // 5000 unused bytes in a buffer of 9000 bring a rebuild, in one of 12000 they don't. The fixed
    // minimums keep small files from being rebuilt after every few edits.
    if ((unused_ > 4096 && unused_ > text_.size() / 2) || (gone > 256 && gone > order_.size())) {
        const bool mark = byteOrderMark_;
        reindex();
        byteOrderMark_ = mark;
    }
}

// ---- Reading --------------------------------------------------------------------

std::optional<std::string_view> ProfileDocument::find(std::string_view section, std::string_view key) const {
    const auto s = sectionNumber(trim(section));
    if (!s) return std::nullopt;
    const auto k = keys_.find(*this, *s, trim(key));
    if (!k) return std::nullopt;
    // The value starts after the first "=", so "path=a=b" reads as "a=b".
    const std::string_view t = textOf(lines_[*k]);
    return profile_text::readerValue(t.substr(t.find('=') + 1));
}

bool ProfileDocument::hasSection(std::string_view section) const { return sectionNumber(trim(section)).has_value(); }

bool ProfileDocument::blank() const {
    // No line's text holds a CR or LF, so blanks are all there is to skip. A file of nothing but
    // the mark has no lines and is blank.
    return std::all_of(order_.begin(), order_.end(), [this](std::uint32_t id) {
        return textOf(lines_[id]).find_first_not_of(" \t\v\f") == std::string_view::npos;
    });
}

std::vector<std::string> ProfileDocument::keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto s = sectionNumber(trim(section));
    if (!s) return names;
    // Holds folded names: "Port" followed by "PORT" is listed once, as "Port".
    std::unordered_set<std::string> seen;
    for (const std::uint32_t id : order_) {
        const Line& line = lines_[id];
        if (line.kind == Kind::Key && line.section == *s && seen.insert(fold(nameOf(line))).second)
            names.emplace_back(nameOf(line));
    }
    return names;
}

ProfileDocument::Eol ProfileDocument::fileEol() const {
    // A CR alone counts only in a file that has no other line end: a stray CR
    // in an LF or CR LF file does not make the lines written after it CR lines.
    const auto ends = [this](auto wanted) {
        return std::find_if(order_.begin(), order_.end(), [&](std::uint32_t id) { return wanted(lines_[id].eol); });
    };
    const auto ended = ends([](Eol e) { return e == Eol::Lf || e == Eol::CrLf; });
    if (ended != order_.end()) return lines_[*ended].eol;
    return ends([](Eol e) { return e == Eol::Cr; }) != order_.end() ? Eol::Cr : Eol::CrLf;
}

// ---- Changing -------------------------------------------------------------------

void ProfileDocument::appendLine(std::string_view text) {
    const Eol eol = fileEol();
    std::uint32_t section = kNoSection;
    if (!order_.empty()) {
        Line& last = lines_[order_.back()];
        // Without an end here the new text would run on from the last line: "a=1" and "[B]" would
        // become "a=1[B]".
        if (last.eol == Eol::None) last.eol = eol;
        // The section the end of the file is in: that of the last header.
        const auto header = std::find_if(order_.rbegin(), order_.rend(),
                                         [this](std::uint32_t id) { return lines_[id].kind == Kind::Section; });
        if (header != order_.rend()) section = lines_[*header].section;
    }
    const std::size_t at = text_.size();
    text_ += text;
    // The view is made after the append, which may have moved the buffer.
    order_.push_back(makeLine(std::string_view(text_).substr(at), eol, section));
}

// The arguments must not be views into this document, such as find() returns: adding a line can
// move text_ before value is read.
bool ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    section = trim(section);
    key = trim(key);
    const auto s = sectionNumber(section);
    if (!s) {
        appendLine(joined({"[", section, "]"}));
        // Lands in the new section because appendLine looks for the last header, which is now the
        // one just added.
        appendLine(joined({key, "=", value}));
        return true;
    }
    if (const auto k = keys_.find(*this, *s, key)) {
        Line& line = lines_[*k];
        // Blanks around the "=" are not kept: "Port = 1" set to 2 becomes "Port=2". Setting it to
        // 1 also counts as a change, since the whole line is compared.
        std::string text = joined({nameOf(line), "=", value});
        if (text == textOf(line)) return false;
        if (line.eol == Eol::None) line.eol = fileEol();
        // Same name, same section: the table still holds.
        unused_ += line.length;
        // The new bytes go to the end of the buffer, so no other line's place shifts. The
        // reference to the line is good only until the compaction below.
        line.at = static_cast<std::uint32_t>(text_.size());
        line.length = static_cast<std::uint32_t>(text.size());
        text_ += text;
        compactIfWasteful();
        return true;
    }
    // After the last key of the first section of that name.
    auto after = std::find(order_.begin(), order_.end(), *s);
    // Starts at the header and stays there if the section has no keys. In "[A]", "x=1", an empty
    // line, "[B]", the new key goes right after "x=1" and the empty line still parts the sections.
    for (auto i = after + 1; i != order_.end() && lines_[*i].kind != Kind::Section; ++i) {
        if (lines_[*i].kind == Kind::Key) after = i;
    }
    const Eol eol = fileEol();
    if (lines_[*after].eol == Eol::None) lines_[*after].eol = eol;
    const std::size_t position = static_cast<std::size_t>(after - order_.begin()) + 1;
    const std::size_t at = text_.size();
    text_ += key;
    text_ += '=';
    text_ += value;
    // The section is passed by hand, since the line joins the pool last but stands in the middle
    // of the file. Adding wastes no bytes, so no compaction follows.
    const std::uint32_t id = makeLine(std::string_view(text_).substr(at), eol, *s);
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(position), id);
    return true;
}

bool ProfileDocument::removeKey(std::string_view section, std::string_view key) {
    key = trim(key);
    const auto s = sectionNumber(trim(section));
    if (!s) return false;
    // The table has the first line of each key, so a miss here means no later line has it either.
    const auto first = keys_.find(*this, *s, key);
    if (!first) return false;
    keys_.erase(*this, *first);
    // Used only where an empty LF line is present, so it is LF or CR LF, not CR. Removing k from
    // "x" CR, "k=1" LF, empty LF gives "x" LF, empty LF.
    const Eol eol = fileEol();
    std::vector<std::uint32_t> kept;
    kept.reserve(order_.size());
    for (const std::uint32_t id : order_) {
        Line& line = lines_[id];
        if (line.kind == Kind::Key && line.section == *s && foldedEqual(nameOf(line), key)) {
            unused_ += line.length;
            continue;
        }
        // A CR alone that comes to stand before an empty LF line would read
        // back as one CR LF, a line lost: that line then ends as the file's do.
        if (line.length == 0 && line.eol == Eol::Lf && !kept.empty() && lines_[kept.back()].eol == Eol::Cr)
            lines_[kept.back()].eol = eol;
        kept.push_back(id);
    }
    order_ = std::move(kept);
    compactIfWasteful();
    return true;
}

bool ProfileDocument::removeSection(std::string_view section) {
    const auto s = sectionNumber(trim(section));
    if (!s) return false;
    std::vector<std::uint32_t> kept;
    kept.reserve(order_.size());
    bool inSection = false;
    for (const std::uint32_t id : order_) {
        const Line& line = lines_[id];
        // Each header decides anew, so reopened parts of the section go as well, along with their
        // comments and empty lines. Lines before the first header stay.
        if (line.kind == Kind::Section) inSection = line.section == *s;
        if (!inSection) {
            // The first line kept after a removed stretch is a header, not an empty line, so a CR
            // before it can't join with an LF as in removeKey.
            kept.push_back(id);
            continue;
        }
        unused_ += line.length;
        if (line.kind == Kind::Key) keys_.erase(*this, id);
    }
    order_ = std::move(kept);
    // Only the first header is in the table. It must go before the compaction, which would give *s
    // another meaning.
    sections_.erase(*this, *s);
    compactIfWasteful();
    return true;
}

}  // namespace win16
