#include "tools/calc/protector_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "archive/archive.h"
#include "tools/calc/text_utils.h"
#include "win16/kernel/module.h"
#include "win16/kernel/profile.h"

namespace kalto_calc {

namespace {

// The archive's own sizes: an index entry holds 64 characters, a value text 7.
constexpr int kNameBuffer = PROTECTOR_NAME_LEN + 1;
constexpr int kValueBuffer = VALUE_TEXT_LEN + 1;

// What the profile functions would make of the file's lines, judged here
// from its bytes: they read an empty file, a foreign one and a missing one
// alike, as one without sections. A byte order mark is allowed for, and a
// file in UTF-16 is looked at through the low bytes of its characters
// (the section's name is ASCII).
struct Outline {
    bool blank = true;   // nothing but blanks and line ends
    bool index = false;  // a [NOMEDPI] header
};

Outline OutlineOf(std::string_view bytes) {
    std::string narrow;
    if (const char* order = Utf16ByteOrder(bytes)) {
        const size_t low = std::strcmp(order, "little-endian") == 0 ? 0 : 1;
        const bool mark = static_cast<unsigned char>(bytes[0]) >= 0xFE;
        for (size_t i = mark ? 2 : 0; i + 1 < bytes.size(); i += 2) {
            const char c = bytes[i + low], other = bytes[i + 1 - low];
            narrow += other == 0 ? c : '?';
        }
        bytes = narrow;
    } else if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    Outline outline;
    while (!bytes.empty()) {
        const size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        const size_t first = line.find_first_not_of(kBlanks);
        if (first != std::string_view::npos) {
            outline.blank = false;
            if (line[first] == '[') {
                std::string name(line.substr(first + 1, line.find(']', first) - first - 1));
                while (!name.empty() && kBlanks.find(name.back()) != std::string_view::npos) name.pop_back();
                name.erase(0, std::min(name.find_first_not_of(kBlanks), name.size()));
                for (char& c : name)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                outline.index |= name == "NOMEDPI";
            }
        }
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return outline;
}

double LactOf(win16::ProfileStore& store, const std::string& path) {
    return static_cast<double>(static_cast<WORD>(store.getInt("SETTINGS", "Lact", 85, path)));
}

}  // namespace

bool ReadDataFile(const std::string& path, DataFile* data, InputError* error) {
    // The profile functions read a missing or unreadable file as empty; here
    // a file that was asked for must be there.
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    struct stat status;
    if (!probe || fstat(fileno(probe), &status) != 0 || !S_ISREG(status.st_mode)) {
        const int why = probe ? EISDIR : errno;
        if (probe) std::fclose(probe);
        *error = InputError{path, 1, 1, std::string("cannot open the data file: ") + std::strerror(why)};
        return false;
    }
    std::string bytes;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), probe)) > 0) bytes.append(chunk, n);
    const bool readError = std::ferror(probe) != 0;
    const int readErrno = errno;
    std::fclose(probe);
    if (readError) {
        *error = InputError{path, 0, 0, std::string("cannot read the data file: ") + std::strerror(readErrno)};
        return false;
    }
    const Outline outline = OutlineOf(bytes);
    if (outline.blank) {
        *error = InputError{path, 0, 0, "the data file is empty"};
        return false;
    }
    if (!outline.index) {
        *error = InputError{path, 0, 0, "no [NOMEDPI] section (the index of the protectors): not a Kalto data file"};
        return false;
    }

    // One store for the whole reading: it parses the file once and answers
    // every look-up from its copy.
    win16::ProfileStore store;
    data->actionLevel = LactOf(store, path);
    data->protectors.clear();
    // The entries the archive reads: an Ultimo past 65535 stops at 65535.
    char lastText[LAST_TEXT_LEN];
    store.getString("NOMEDPI", "Ultimo", "", lastText, sizeof(lastText), path);
    WORD last = static_cast<WORD>(store.getInt("NOMEDPI", "Ultimo", 0, path));
    if (LastIndexBeyond(lastText)) {
        last = 0xFFFF;
        std::fprintf(stderr,
                     "kalto-calc: %s: the index goes to Ultimo=%s, beyond the 65535 protectors the archive can "
                     "hold; only entries 1 to 65535 are read\n",
                     Escaped(path).c_str(), Escaped(Cp1252ToUtf8(lastText)).c_str());
    }
    char key[8], name[kNameBuffer], value[kValueBuffer];
    for (DWORD i = 1; i <= last; i++) {
        std::snprintf(key, sizeof(key), "%u", static_cast<unsigned>(i));
        if (store.getString("NOMEDPI", key, "", name, sizeof(name), path) <= 0) continue;
        Protector protector;
        std::memset(&protector.record, 0, sizeof(protector.record));
        std::memcpy(protector.record.name, name, sizeof(name));
        for (int k = 0; k < PROTECTOR_VALUES; k++) {
            store.getString(name, ProtectorKeys[k], "", value, sizeof(value), path);
            SetProtectorValue(&protector.record, k, ArchiveValueAsRead(value));
        }
        protector.name = Cp1252ToUtf8(name);
        data->protectors.push_back(std::move(protector));
    }
    return true;
}

double ActionLevelOf(const std::string& path) {
    win16::ProfileStore store;
    return LactOf(store, path);
}

std::string DefaultDataFile(const char* argv0) {
    std::string self = win16::executablePath(argv0);
    const size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + "kalto.db";
}

}  // namespace kalto_calc
