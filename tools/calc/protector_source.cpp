#include "tools/calc/protector_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/data_file_keys.h"
#include "tools/calc/text_utils.h"
#include "win16/kernel/module.h"
#include "win16/kernel/profile.h"

namespace kalto_calc {

namespace {

// An entry is read whole, up to this, to tell when the archive cuts it.
constexpr int kEntryBuffer = 1 << 16;

// Why the layer can't read the file, in kalto-calc's words.
std::string UnreadableBecause(int why) {
    if (why == win16::profile_reason::notText)
        return "the file is in UTF-16, which neither Kalto nor kalto-calc reads: save it in Windows-1252";
    if (why == win16::profile_reason::notAFile) return "not a regular file";
    return std::strerror(why);
}

struct Reading {
    const char* path;
    std::vector<Protector>* protectors;
};

// What the archive's 64 characters hold of the entry names the protector
// and its section, as in the program.
void AddProtector(LPCSTR entry, int length, void* context) {
    const Reading& reading = *static_cast<const Reading*>(context);
    Protector& protector = reading.protectors->emplace_back();
    char name[PROTECTOR_NAME_LEN + 1] = {};
    std::memcpy(name, entry, static_cast<size_t>(std::min(length, PROTECTOR_NAME_LEN)));
    if (length > PROTECTOR_NAME_LEN) protector.fullName = Cp1252ToUtf8(std::string_view(entry, length));
    ReadArchiveProtector(name, &protector.record, reading.path);
    protector.name = Cp1252ToUtf8(name);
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

    // The store behind the profile functions parses the file once and
    // answers every look-up of the archive from its copy. What it can't
    // read, or finds no archive in, would read as an empty one. The whole
    // archive is read in one turn, as a dialog of the program reads it: the
    // file is checked once, and the protectors are those of one version of
    // it even if another program replaces it meanwhile.
    win16::ProfileStore& store = win16::profileStore();
    store.newTurn();
    if (const int why = store.readError(path)) {
        *error = InputError{inUse, 0, 0, "cannot read the data file: " + UnreadableBecause(why)};
        return false;
    }
    if (!store.hasSection(INDEX_SECTION, path)) {
        *error = InputError{inUse, 0, 0,
                            store.blank(path) ? "the data file is empty"
                                              : "no [" INDEX_SECTION
                                                "] section (the index of the protectors): not a "
                                                "Kalto data file"};
        return false;
    }
    data->actionLevel = ReadActionLevel(path.c_str());
    data->protectors.clear();
    // The entries the archive reads: an Ultimo past 65535 stops at 65535.
    if (ArchiveIndexBeyond(path.c_str())) {
        char lastText[LAST_TEXT_LEN];
        GetLastIndexText(path.c_str(), lastText, sizeof(lastText));
        std::fprintf(stderr,
                     "kalto-calc: %s: the index goes to " LAST_KEY
                     "=%s, beyond the 65535 protectors the archive can hold; only entries 1 to 65535 are read\n",
                     Escaped(inUse).c_str(), Escaped(Cp1252ToUtf8(lastText)).c_str());
    }
    // Counted first, so that the list is made once at its size, not grown.
    std::vector<char> entry(kEntryBuffer);
    data->protectors.reserve(static_cast<size_t>(ForEachIndexEntry(
        path.c_str(), entry.data(), kEntryBuffer, [](LPCSTR, int, void*) {}, nullptr)));
    Reading reading{path.c_str(), &data->protectors};
    ForEachIndexEntry(path.c_str(), entry.data(), kEntryBuffer, AddProtector, &reading);
    // Nothing reads the file again: its parsed copy goes.
    store.reset();
    return true;
}

double ActionLevelOf(const std::string& path) { return ReadActionLevel(path.c_str()); }

std::string DefaultDataFile(const char* argv0) {
    std::string self = win16::executablePath(argv0);
    const size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + "kalto.db";
}

}  // namespace kalto_calc
