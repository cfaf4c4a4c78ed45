// The protectors to evaluate: those of a data file, read through the
// program's own archive (the index, then each listed protector's value
// texts), or one protector given on the command line.
#pragma once

#include <string>
#include <vector>

#include "app/wizard_state.h"
#include "tools/calc/input_error.h"

namespace kalto_calc {

struct Protector {
    ProtectorRecord record;  // the values as a method step would read them
    std::string name;        // UTF-8
    // The index entry whole (UTF-8) when it is longer than the 64 characters
    // the archive reads of it, and so name is its start; else empty.
    std::string fullName;
};

struct DataFile {
    std::vector<Protector> protectors;  // one per listed index entry, in index order
    double actionLevel = 85.0;          // the file's default action level, as at start-up
};

// Reads the whole file once. A missing, unreadable or empty file is an
// error, and so is one without the index's section (it is no Kalto data
// file); a missing key or another section reads as the program reads it,
// and an index without entries is an empty archive.
bool ReadDataFile(const std::string& path, DataFile* data, InputError* error);

// The default action level from a data file that may be absent (85 then).
double ActionLevelOf(const std::string& path);

// The data file beside the program: kalto.db in kalto-calc's own folder,
// where the build and an installation put kalto.
std::string DefaultDataFile(const char* argv0);

}  // namespace kalto_calc
