// kalto-calc's command line.
#pragma once

#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/calc/input_error.h"
#include "tools/calc/noise_table.h"
#include "tools/calc/protector_source.h"
#include "tools/calc/row_writer.h"

namespace kalto_calc {

struct CalcOptions {
    bool help = false;
    bool version = false;

    std::string noiseFile;               // --noise
    std::optional<Noise> noise;          // from --laeq, --lceq, --octave
    std::string dataFile;                // --db
    std::optional<Protector> protector;  // from --snr, --hml, --bands, --name
    std::vector<CalcMethod> methods;     // --method; all five by default
    bool methodGiven = false;
    std::optional<double> level;  // --level
    bool classL = false;          // --hml-class
    Format format = Format::Text;
    char separator = ',';
    bool strict = false;            // --strict: a likely mistake in the noise file is an error
    std::optional<struct tm> date;  // --date: the moment the report is of; by default now
    int jobs = 0;                   // --jobs; 0: one per processor
};

// A --date value, "YYYY-MM-DD HH:MM" (or with a T between), a local time as
// `date '+%F %R'` prints it, into *when (only its date and time fields set).
// FALSE, with *badColumn (1-based), for another text or a day the calendar
// lacks.
bool ParseReportDate(const std::string& text, struct tm* when, int* badColumn);

// args are the arguments after the program's name. A fault is told as
// "command line:N:C: ..." with N the argument's place (1 for the first) and
// C the character within it.
bool ParseCalcOptions(const std::vector<std::string>& args, CalcOptions* options, InputError* error);

extern const char kCalcUsage[];

// More threads than this only cost memory and start-up.
inline constexpr long kMaxJobs = 1024;

}  // namespace kalto_calc
