// One INI file's text as lines, each with the meaning the profile functions
// give it. All text is Windows-1252. Section and key names match without
// regard to the case of the ASCII letters; every other byte must be equal.
//
// A data file of tens of thousands of protectors is read by a look-up per
// value and changed a key at a time, so the document keeps the file's bytes
// in one buffer and each line as a place in it (no copy of a line, its name
// or its value), and finds a key through one table of line numbers; a change
// touches the lines it changes and the table, never the whole index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {

class ProfileDocument {
public:
    // A UTF-8 byte-order mark at the start is kept apart from the first
    // line, and serialize() puts it back. serialize() gives back the parsed
    // bytes exactly. The rvalue form keeps the bytes it is given instead of
    // a copy of them.
    static ProfileDocument parse(std::string_view text);
    static ProfileDocument parse(std::string&& text);
    std::string serialize() const;

    // The value of the first occurrence of the key among the sections of that
    // name, as the readers see it: up to a NUL byte, blanks around it trimmed,
    // one pair of surrounding double quotes removed. Null when absent. Valid
    // until the document changes.
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
    // Distinct key names of the section, in file order, as spelled in the file.
    std::vector<std::string> keys(std::string_view section) const;
    // Whether a header of that name stands in the file (with keys or none).
    bool hasSection(std::string_view section) const;
    // Whether the file holds nothing but blanks and line ends.
    bool blank() const;

    // Each returns whether the text changed.
    // Replaces the key's line in place (keeping the file's spelling of the
    // name), or adds it after the last key of the first section of that name,
    // or adds the section at the end.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of that key in every section of that name.
    bool removeKey(std::string_view section, std::string_view key);
    // Removes every section of that name, from its header to the next header.
    bool removeSection(std::string_view section);

private:
    enum class Kind : std::uint8_t { Other, Section, Key };
    enum class Eol : std::uint8_t { None, Lf, CrLf, Cr };
    static constexpr std::uint32_t kNoSection = UINT32_MAX;
    struct Line {
        std::uint32_t at = 0;  // where its text starts in text_, without its line ending
        std::uint32_t length = 0;
        // A section's number is the id of its first header: a header's
        // section's, or that of the header above a key.
        std::uint32_t section = kNoSection;
        Eol eol = Eol::None;
        Kind kind = Kind::Other;
    };

    // Open addressing over line ids, hashed by a scope and a folded name,
    // which the line's own text gives back, so the table holds no names: the
    // first header of each section (scope kNoSection), and the first line of
    // each key of each section (scope: the section's number).
    class NameTable {
    public:
        void clear();
        void reserve(std::size_t keys);
        std::optional<std::uint32_t> find(const ProfileDocument& doc, std::uint32_t scope, std::string_view name) const;
        // Adds the line unless its name has a line already (the first stays).
        void insert(const ProfileDocument& doc, std::uint32_t id);
        void erase(const ProfileDocument& doc, std::uint32_t id);

    private:
        static constexpr std::uint32_t kEmpty = 0;
        static constexpr std::uint32_t kErased = 1;  // a slot that a look-up goes on past
        static constexpr std::uint32_t kFirstId = 2;
        std::size_t probe(std::size_t hash, std::size_t step) const { return (hash + step) & (slots_.size() - 1); }
        void grow(const ProfileDocument& doc);
        std::vector<std::uint32_t> slots_;  // kFirstId + line id
        std::size_t used_ = 0;              // lines and erased slots
    };

    std::string_view textOf(const Line& line) const { return std::string_view(text_).substr(line.at, line.length); }
    std::string_view nameOf(const Line& line) const;
    static std::uint32_t scopeOf(const Line& line) { return line.kind == Kind::Section ? kNoSection : line.section; }
    static std::size_t nameHash(std::uint32_t scope, std::string_view name);
    std::optional<std::uint32_t> sectionNumber(std::string_view trimmedSection) const;
    void addLines(std::string_view text);
    // A new line at the end of the pool, its kind and section found, and indexed.
    std::uint32_t makeLine(std::string_view text, Eol eol, std::uint32_t sectionAbove);
    // The line end a written line takes: that of the first line that has one,
    // so an LF file stays LF (a CR alone only in a file of CR lines); CR LF
    // when no line has one (a new file too). A line that already had an end
    // keeps it when it is rewritten.
    Eol fileEol() const;
    void appendLine(std::string_view text);
    // Copies the lines in use into a fresh buffer once most of it is lines
    // that changed or went.
    void compactIfWasteful();
    void reindex();

    std::string text_;                  // every line's bytes: the file's, then those written since
    std::size_t unused_ = 0;            // bytes of text_ that no line holds any more
    std::vector<Line> lines_;           // by id; a line that went stays, out of order_
    std::vector<std::uint32_t> order_;  // the ids of the lines, in file order
    NameTable sections_;
    NameTable keys_;
    bool byteOrderMark_ = false;
};

}  // namespace win16
