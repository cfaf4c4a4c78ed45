// A fault in what the command was given, told as FILE:LINE:COLUMN: what, or
// as FILE: what for one that concerns the file as a whole.
#pragma once

#include <string>

#include "tools/calc/text_utils.h"

namespace kalto_calc {

struct InputError {
    std::string file;  // a file's name, or "command line" for an option
    int line = 1;      // 1-based; for an option, its place among the arguments; 0: the whole file
    int column = 1;    // 1-based, in characters
    std::string what;

    // Escaped: a cell or an argument quoted in it may hold any byte.
    std::string message() const {
        const std::string where = line == 0 ? file : file + ":" + std::to_string(line) + ":" + std::to_string(column);
        return Escaped(where + ": " + what);
    }
};

}  // namespace kalto_calc
