// The profile functions on any file: every read over the sections and keys
// the file seems to hold answers within its buffer and agrees with itself
// (cut buffers, defaults, the integer, the case of the names, the key list);
// then one write, of names and a value taken from the input, reads back as
// written, and leaves every other key as it read before, both from the
// store's parsed copy and from the file read anew.
//
// The input: the write's choices (three bytes at the end), its section, key
// and value (backslash-ended strings at the start), and the file, the rest.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "win16/kernel/kernel_level.h"
#include "win16/kernel/profile.h"
#include "win16/windows.h"

namespace {

using fuzz::escaped;

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::size_t kMaxSections = 16;
constexpr std::size_t kMaxKeys = 24;

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == s.npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(kBlanks) - first + 1));
}

std::string folded(std::string_view s) {
    std::string f = trimmed(s);
    for (char& c : f)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return f;
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// What a reader gets for a value written as is: blanks around it trimmed, one
// pair of surrounding quotes taken off.
std::string asRead(std::string_view written) {
    std::string v = trimmed(written);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

unsigned leadingInteger(std::string_view v) {
    std::size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    std::uint32_t n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = n * 10u + static_cast<std::uint32_t>(v[i] - '0');
    return static_cast<std::uint16_t>(negative ? 0u - n : n);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string describe(const std::string& section, const std::string& key) {
    return "[" + escaped(section) + "] " + escaped(key);
}

class Reader {
public:
    explicit Reader(std::string path, std::size_t fileSize) : path_(std::move(path)), room_(int(fileSize) + 16) {}

    // The key's value, checked against every cut buffer and the defaults;
    // nothing when the key is absent.
    std::optional<std::string> value(const std::string& section, const std::string& key) {
        const std::string first = read(section.c_str(), key.c_str(), "\x01", room_);
        const std::string second = read(section.c_str(), key.c_str(), "\x02 \t", room_);
        const bool present = first == second;
        if (!present)
            FUZZ_REQUIRE(first == "\x01" && second == "\x02",
                         "the default as given, blanks cut: " + describe(section, key));
        for (const int size : {1, 2, 3, 8}) {
            const std::string cut = read(section.c_str(), key.c_str(), "\x01", size);
            FUZZ_REQUIRE(cut == first.substr(0, std::size_t(size - 1)),
                         "a value cut to its buffer: " + describe(section, key));
        }
        const unsigned expected7 = present ? leadingInteger(first) : 7u;
        const unsigned expectedMinus = present ? leadingInteger(first) : 65533u;
        FUZZ_REQUIRE(GetPrivateProfileInt(section.c_str(), key.c_str(), 7, path_.c_str()) == expected7,
                     "the integer of " + describe(section, key));
        FUZZ_REQUIRE(GetPrivateProfileInt(section.c_str(), key.c_str(), -3, path_.c_str()) == expectedMinus,
                     "the integer, or its default, of " + describe(section, key));
        FUZZ_REQUIRE(read(upper(section).c_str(), upper(key).c_str(), "\x01", room_) == first,
                     "the names in capitals: " + describe(section, key));
        if (present) return first;
        return std::nullopt;
    }

    // The section's key names, checked against cut buffers.
    std::vector<std::string> keys(const std::string& section) {
        const std::string list = readList(section.c_str(), room_);
        FUZZ_REQUIRE(list.empty() || list.back() == '\0', "each key name ends in a NUL: " + escaped(section));
        for (const int size : {1, 2, 3, 5, 9}) {
            const std::string cut = readList(section.c_str(), size);
            if (list.size() + 1 <= std::size_t(size)) {
                FUZZ_REQUIRE(cut == list, "a key list with room enough: " + escaped(section));
            } else if (size < 2) {
                FUZZ_REQUIRE(cut.empty(), "a key list in one byte: " + escaped(section));
            } else {
                FUZZ_REQUIRE(cut.size() == std::size_t(size - 2) && list.compare(0, cut.size(), cut) == 0 && secondNul_,
                             "a key list cut to its buffer, ending in two NULs: " + escaped(section));
            }
        }
        std::vector<std::string> names;
        std::size_t start = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] != '\0') continue;
            names.push_back(list.substr(start, i - start));
            start = i + 1;
        }
        return names;
    }

    // The platform's section list is not here: always empty.
    void noSection() {
        for (const char* key : {static_cast<const char*>(nullptr), "k"}) {
            std::vector<char> buffer(4, '\x5A');
            FUZZ_REQUIRE(
                GetPrivateProfileString(nullptr, key, "d", buffer.data(), int(buffer.size()), path_.c_str()) == 0 &&
                    buffer[0] == '\0' && buffer[1] == '\0',
                "no section: an empty list");
        }
        FUZZ_REQUIRE(GetPrivateProfileInt(nullptr, "k", 9, path_.c_str()) == 9, "no section: the default integer");
    }

private:
    std::string read(const char* section, const char* key, const char* defaultValue, int size) {
        std::vector<char> buffer(std::size_t(size), '\x5A');  // exactly its size: ASan sees a byte beyond it
        const int n = GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, path_.c_str());
        FUZZ_REQUIRE(n >= 0 && n < size && buffer[std::size_t(n)] == '\0', "a value and its count within the buffer");
        const std::string text(buffer.data(), std::size_t(n));
        FUZZ_REQUIRE(text.find('\0') == text.npos, "a value holds no NUL");
        return text;
    }

    // The list as counted, with each name's NUL; the NUL after the count is checked.
    std::string readList(const char* section, int size) {
        std::vector<char> buffer(std::size_t(size), '\x5A');
        const int n = GetPrivateProfileString(section, nullptr, "d", buffer.data(), size, path_.c_str());
        FUZZ_REQUIRE(n >= 0 && n < size && buffer[std::size_t(n)] == '\0',
                     "a key list and its count within the buffer");
        secondNul_ = n + 1 < size && buffer[std::size_t(n + 1)] == '\0';
        return std::string(buffer.data(), std::size_t(n));
    }

    std::string path_;
    int room_;
    bool secondNul_ = false;  // the last list read had a NUL after its count
};

// The lines as the profile reads them: each ends at LF, CR LF or a CR alone.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == text.npos) break;
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

// The section names the file seems to hold, and the key names under each,
// found without the store: a rough reading is enough to aim the questions.
// Each is cut at a NUL, as the API's names are.
std::vector<std::pair<std::string, std::vector<std::string>>> namesIn(std::string_view text) {
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    for (const std::string& line : linesOf(text)) {
        if (found.size() == kMaxSections) break;
        const std::string t = trimmed(line);
        if (!t.empty() && t[0] == '[') {
            found.push_back({t.substr(1, t.find(']') - 1).c_str(), {}});
        } else if (const auto equals = t.find('='); equals != t.npos && !found.empty()) {
            if (found.back().second.size() < kMaxKeys) found.back().second.push_back(t.substr(0, equals).c_str());
        }
    }
    return found;
}

std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != text.npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A write touches only what it was asked to: a value set replaces one line,
// or adds one key line, or a header and its key at the end; a removal only
// takes lines out. Written lines end as the file's first line ends.
void requireOnlyItsLines(const std::string& before, const std::string& after, bool set, const std::string& what) {
    const std::vector<std::string> was = linesOf(before), is = linesOf(after);
    if (set) {
        std::size_t head = 0, tail = 0;
        while (head < was.size() && head < is.size() && was[head] == is[head]) ++head;
        while (tail < was.size() - head && tail < is.size() - head &&
               was[was.size() - 1 - tail] == is[is.size() - 1 - tail])
            ++tail;
        FUZZ_REQUIRE(was.size() - head - tail <= 1 && is.size() - head - tail <= 2,
                     "a value set changes one line or adds its own: " + what);
    } else {
        std::size_t i = 0;
        for (const std::string& line : was)
            if (i < is.size() && is[i] == line) ++i;
        FUZZ_REQUIRE(i == is.size() && is.size() < was.size(), "a removal only takes lines out: " + what);
    }
    const auto firstEnd = before.find('\n');
    const bool lfFile = firstEnd != before.npos && (firstEnd == 0 || before[firstEnd - 1] != '\r');
    // A CR that ended the file without a LF is followed by one once a line comes after it.
    const std::size_t endedByCr = !before.empty() && before.back() == '\r' ? 1 : 0;
    if (lfFile)
        FUZZ_REQUIRE(count(after, "\r\n") <= count(before, "\r\n") + endedByCr, "an LF file gets no CR LF: " + what);
    else
        FUZZ_REQUIRE(count(after, "\n") - count(after, "\r\n") <= count(before, "\n") - count(before, "\r\n"),
                     "a CR LF file gets no lone LF: " + what);
}

bool breaksALine(std::string_view s) { return s.find_first_of("\r\n") != s.npos; }

// What the file's syntax can hold, as the profile functions promise.
bool representable(const std::string& section, const std::optional<std::string>& key,
                   const std::optional<std::string>& value) {
    if (breaksALine(section) || section.find(']') != section.npos) return false;
    if (key) {
        const std::string name = trimmed(*key);
        if (breaksALine(*key) || key->find('=') != key->npos) return false;
        if (!name.empty() && (name[0] == '[' || name[0] == ';')) return false;
    }
    return !value || !breaksALine(*value);
}

using Snapshot = std::map<std::pair<std::string, std::string>, std::optional<std::string>>;

// Every value the questions reach, each read as the checks above demand.
Snapshot readAll(Reader& reader, const std::set<std::string>& sections,
                 const std::map<std::string, std::set<std::string>>& askedKeys, bool nulInFile) {
    Snapshot values;
    for (const std::string& section : sections) {
        std::set<std::string> keys = askedKeys.contains(section) ? askedKeys.at(section) : std::set<std::string>{};
        for (const std::string& name : reader.keys(section)) {
            keys.insert(name);
            // A name cut at a NUL of the file is listed but can't be asked for.
            if (!nulInFile)
                FUZZ_REQUIRE(reader.value(section, name).has_value(),
                             "a listed key has a value: " + describe(section, name));
        }
        for (const std::string& key : keys) values[{section, key}] = reader.value(section, key);
    }
    return values;
}

}  // namespace

// KERNEL alone: the profile functions need no display and no font.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    win16::Kernel::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = (fuzz::processFolder() / "kalto.db").string();

    FuzzedDataProvider input(data, size);
    const std::uint8_t op = input.ConsumeIntegral<std::uint8_t>();
    const std::uint8_t pickSection = input.ConsumeIntegral<std::uint8_t>();
    const std::uint8_t pickKey = input.ConsumeIntegral<std::uint8_t>();
    // The API takes C strings: what follows a NUL is not part of a name.
    const std::string givenSection = input.ConsumeRandomLengthString(40).c_str();
    const std::string givenKey = input.ConsumeRandomLengthString(40).c_str();
    const std::string givenValue = input.ConsumeRandomLengthString(80).c_str();
    const std::string file = input.ConsumeRemainingBytesAsString();

    // Each input is a new file, and the store is told to forget the last one:
    // its check of the file's stamp is not what is fuzzed here.
    win16::profileStore().reset();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << file;
        FUZZ_REQUIRE(out.good(), "the input written to " + path);
    }

    const bool nulInFile = file.find('\0') != file.npos;
    Reader reader(path, file.size() + 200);
    reader.noSection();

    const auto found = namesIn(file);
    std::set<std::string> sections{"", givenSection};
    std::map<std::string, std::set<std::string>> askedKeys;
    for (const auto& [section, keys] : found) {
        sections.insert(section);
        askedKeys[section].insert(keys.begin(), keys.end());
    }
    askedKeys[givenSection].insert(givenKey);
    const Snapshot before = readAll(reader, sections, askedKeys, nulInFile);

    // The write: names of the file or of the input, spelled as chosen.
    std::string section = givenSection;
    if (!found.empty() && (pickSection & 0x80) == 0) section = found[pickSection % found.size()].first;
    std::string key = givenKey;
    if (const auto s = askedKeys.find(section); s != askedKeys.end() && !s->second.empty() && (pickKey & 0x80) == 0)
        key = *std::next(s->second.begin(), long(pickKey % s->second.size()));
    if (op & 0x10) section = upper(section);
    if (op & 0x20) key = " " + upper(key) + "\t";
    const int kind = op % 8;  // 0-5 set, 6 remove the key, 7 remove the section
    const std::optional<std::string> writtenKey = kind == 7 ? std::nullopt : std::optional<std::string>(key);
    const std::optional<std::string> writtenValue = kind >= 6 ? std::nullopt : std::optional<std::string>(givenValue);

    const std::string what = "write [" + escaped(section) + "] " + (writtenKey ? escaped(*writtenKey) : "NULL") +
                             " = " + (writtenValue ? escaped(*writtenValue) : "NULL");
    // A file the store takes for no text of its own (UTF-16) is never written.
    const bool expected =
        win16::profileStore().readError(path) == 0 && representable(section, writtenKey, writtenValue);
    const BOOL written = WritePrivateProfileString(section.c_str(), writtenKey ? writtenKey->c_str() : nullptr,
                                                   writtenValue ? writtenValue->c_str() : nullptr, path.c_str());
    FUZZ_REQUIRE(bool(written) == expected, (expected ? "refused: " : "accepted: ") + what);
    if (!written) {
        FUZZ_REQUIRE(fileBytes(path) == file, "a refused write left the file as it was: " + what);
        return 0;
    }

    const std::string after = fileBytes(path);
    if (after != file) requireOnlyItsLines(file, after, writtenValue.has_value(), what);
    const auto isTarget = [&](const std::string& s, const std::string& k) {
        return folded(s) == folded(section) && (!writtenKey || folded(k) == folded(key));
    };
    askedKeys[section].insert(key);
    sections.insert(section);
    for (const bool fresh : {false, true}) {
        // First from the parsed copy the write left, then from the file alone.
        if (fresh) win16::profileStore().reset();
        const std::string from = fresh ? " (read anew)" : " (after the write)";
        const Snapshot now = readAll(reader, sections, askedKeys, nulInFile);
        for (const auto& entry : now) {
            const auto& [name, value] = entry;
            const auto which = [&] {
                return describe(entry.first.first, entry.first.second) + " after " + what + from;
            };
            if (!isTarget(name.first, name.second)) {
                const auto was = before.find(name);
                if (was != before.end()) FUZZ_REQUIRE(value == was->second, "another key kept its value: " + which());
            } else if (writtenValue) {
                FUZZ_REQUIRE(value == asRead(*writtenValue), "the value reads back: " + which());
            } else {
                FUZZ_REQUIRE(!value, "the key is gone: " + which());
            }
        }
        if (!writtenKey) FUZZ_REQUIRE(reader.keys(section).empty(), "the section has no keys left: " + what + from);
    }

    // The same write again changes nothing, and leaves the file as it is.
    FUZZ_REQUIRE(WritePrivateProfileString(section.c_str(), writtenKey ? writtenKey->c_str() : nullptr,
                                           writtenValue ? writtenValue->c_str() : nullptr, path.c_str()),
                 "the write repeated: " + what);
    FUZZ_REQUIRE(fileBytes(path) == after, "a write that changes nothing left the file alone: " + what);
    return 0;
}
