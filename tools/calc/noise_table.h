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

// TRUE when the noise's LAeq and LCeq make the other class than the one
// the HML check takes for it; and what is wrong, as a message says it.
bool ClassDisagrees(const NOISERECORD& levels);
std::string ClassDisagreement(const NOISERECORD& levels);

// How a noise file is read.
struct NoiseReading {
    bool defaultClassL = false;  // the class of the noises whose class cell is empty
    bool strict = false;         // a likely mistake in a level is an error, not a warning
};

// The column names the header may hold, case aside: "name", "LAeq", "LCeq",
// "125", "250", "500", "1000", "2000", "4000", "8000" (also "1k" to "8k",
// any of them with "Hz"), and "class" ("HM" or "L").
//
// Lines end at LF, CR LF or a CR alone. Each line is UTF-8 or, where it is
// not, Windows-1252 (as older spreadsheets save it); a file in UTF-16 is an
// error. In a comma file a level that a decimal comma may have split from
// its number is a warning (an error when strict): one under 20 dB, or an
// LCeq more than 2 dB under the LAeq. So is a class cell that its row's
// LAeq and LCeq contradict. A file without a noise that holds a level gets
// a note. Warnings and notes go to *notes, finished messages.
bool ParseNoiseTable(std::string_view text, const std::string& file, const NoiseReading& how,
                     std::vector<Noise>* noises, std::vector<InputError>* notes, InputError* error);

// The file read whole, then parsed as above.
bool ReadNoiseFile(const std::string& file, const NoiseReading& how, std::vector<Noise>* noises,
                   std::vector<InputError>* notes, InputError* error);

// The same without --strict, the warnings and notes left aside.
bool ParseNoiseTable(std::string_view text, const std::string& file, bool defaultClassL, std::vector<Noise>* noises,
                     InputError* error);
bool ReadNoiseFile(const std::string& file, bool defaultClassL, std::vector<Noise>* noises, InputError* error);

}  // namespace kalto_calc
