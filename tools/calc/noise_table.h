// The noises of a survey: a CSV file with a header line, the columns name,
// LAeq, LCeq, the seven octave bands and class, in any order and any of
// them empty. Two dialects, told apart by the header line: commas with
// decimal points, or, as spreadsheets and meters export them in Italy,
// semicolons with decimal commas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/compare.h"
#include "tools/calc/input_error.h"

namespace kalto_calc {

struct Noise {
    std::string name;  // UTF-8
    NOISERECORD levels;
    bool classGiven = false;  // the class column held a class for this noise
    int line = 0;             // in its file, 0 for a noise from options
};

// The column names the header may hold, case aside: "name", "LAeq", "LCeq",
// "125", "250", "500", "1000", "2000", "4000", "8000" (also "1k" to "8k",
// any of them with "Hz"), and "class" ("HM" or "L").
// defaultClassL is the class of the noises whose class cell is empty.
bool ParseNoiseTable(std::string_view text, const std::string& file, bool defaultClassL, std::vector<Noise>* noises,
                     InputError* error);

// The file read whole, then parsed as above.
bool ReadNoiseFile(const std::string& file, bool defaultClassL, std::vector<Noise>* noises, InputError* error);

}  // namespace kalto_calc
