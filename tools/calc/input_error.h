// A fault in what the command was given, told as FILE:LINE:COLUMN: what.
#pragma once

#include <string>

namespace kalto_calc {

struct InputError {
    std::string file;  // a file's name, or "command line" for an option
    int line = 1;      // 1-based; for an option, its place among the arguments
    int column = 1;    // 1-based, in characters
    std::string what;

    std::string message() const {
        return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
    }
};

}  // namespace kalto_calc
