#include "tools/calc/protector_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "tools/calc/text_utils.h"
#include "win16/kernel/module.h"
#include "win16/kernel/profile.h"

namespace kalto_calc {

namespace {

// The archive's own sizes: an index entry holds 64 characters, a value text 7.
constexpr int kValueBuffer = VALUE_TEXT_LEN + 1;
// An entry is read whole, up to this, to tell when the archive cuts it.
constexpr int kEntryBuffer = 1 << 16;

// Why the layer can't read the file, in kalto-calc's words.
std::string UnreadableBecause(int why) {
    if (why == win16::profile_reason::notText)
        return "the file is in UTF-16, which neither Kalto nor kalto-calc reads: save it in Windows-1252";
    if (why == win16::profile_reason::notAFile) return "not a regular file";
    return std::strerror(why);
}

double LactOf(win16::ProfileStore& store, const std::string& path) {
    return static_cast<double>(static_cast<WORD>(store.getInt("SETTINGS", "Lact", 85, path)));
}

}  // namespace

bool ReadDataFile(const std::string& path, DataFile* data, InputError* error) {
    // The file the program reads: the user's own copy, once there is one,
    // where the user may not write beside the program. The messages name it.
    const std::string inUse = win16::ProfileStore::fileInUse(path);
    // The profile functions read a missing or unreadable file as empty; here
    // a file that was asked for must be there.
    std::FILE* probe = std::fopen(inUse.c_str(), "rb");
    struct stat status;
    if (!probe || fstat(fileno(probe), &status) != 0 || !S_ISREG(status.st_mode)) {
        const int why = probe ? EISDIR : errno;
        if (probe) std::fclose(probe);
        *error = InputError{inUse, 1, 1, std::string("cannot open the data file: ") + std::strerror(why)};
        return false;
    }
    std::fclose(probe);

    // One store for the whole reading: it parses the file once and answers
    // every look-up from its copy. What it can't read, or finds no archive
    // in, would read as an empty one.
    win16::ProfileStore store;
    if (const int why = store.readError(path)) {
        *error = InputError{inUse, 0, 0, "cannot read the data file: " + UnreadableBecause(why)};
        return false;
    }
    if (!store.hasSection("NOMEDPI", path)) {
        *error = InputError{inUse, 0, 0,
                            store.blank(path) ? "the data file is empty"
                                              : "no [NOMEDPI] section (the index of the protectors): not a Kalto "
                                                "data file"};
        return false;
    }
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
                     Escaped(inUse).c_str(), Escaped(Cp1252ToUtf8(lastText)).c_str());
    }
    char key[8], value[kValueBuffer];
    std::vector<char> entry(kEntryBuffer);
    for (DWORD i = 1; i <= last; i++) {
        std::snprintf(key, sizeof(key), "%u", static_cast<unsigned>(i));
        const int length = store.getString("NOMEDPI", key, "", entry.data(), kEntryBuffer, path);
        if (length <= 0) continue;
        Protector protector;
        std::memset(&protector.record, 0, sizeof(protector.record));
        // What the archive's 64 characters hold of the entry names the
        // protector and its section, as in the program.
        const char* name = protector.record.name;
        std::memcpy(protector.record.name, entry.data(), std::min(length, PROTECTOR_NAME_LEN));
        if (length > PROTECTOR_NAME_LEN) protector.fullName = Cp1252ToUtf8(std::string_view(entry.data(), length));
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
