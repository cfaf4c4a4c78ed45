/*
 * Turns the command line into CalcOptions, or into an InputError that gives the argument's number
 * and the column within it. ParseCalcOptions sets the defaults, lets a Parser take the arguments
 * one option at a time, and checks what depends on several options only after the last is read, so
 * their order does not matter. The Parser's steps share a position and the current value: value()
 * must run before levels() or a branch looks at valueText, and it moves the position on when the
 * value is an argument of its own. A noise or a protector given by options is built up piece by
 * piece across them. ParseReportDate checks and converts the text of a date without that state.
 */
#include "tools/calc/calc_options.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include "archive/data_file_keys.h"
#include "tools/calc/level_text.h"
#include "tools/calc/methods.h"

namespace kalto_calc {

// The section and key names are macros joined into the text at compile time, so they must stay
// string literals; the help then follows a change of the keys by itself.
const char kCalcUsage[] =
    "usage: kalto-calc [NOISE] [PROTECTORS] [--method M] [--level DBA] [--hml-class hm|l]\n"
    "                  [--format text|csv|json|markdown|html] [--separator ','|';'] [--date D]\n"
    "                  [--strict] [--jobs N]\n"
    "\n"
    "Evaluates noises against hearing protectors by the methods of Kalto's wizard and\n"
    "rates each level at the ear against the action level, as the result step does.\n"
    "\n"
    "Noise (one of the two):\n"
    "  --noise FILE       a CSV file with a header line naming its columns, in any order:\n"
    "                     name, LAeq, LCeq, 125, 250, 500, 1000, 2000, 4000, 8000 (or 1k to\n"
    "                     8k, with or without Hz) and class (HM or L, the HML check's class);\n"
    "                     any cell may be empty. Commas and decimal points, or semicolons and\n"
    "                     decimal commas: a header line with a semicolon means the latter.\n"
    "                     Lines end with LF, CR LF or CR; each line is UTF-8 or, where it is\n"
    "                     not, Windows-1252 (a file in UTF-16 is an error). In a comma file\n"
    "                     a level that looks split off by a decimal comma is warned of\n"
    "                     (FILE:LINE:COLUMN: warning: ...) and still read: one under 20 dB,\n"
    "                     or an LCeq more than 2 dB under the LAeq (C weighting is nowhere\n"
    "                     more than 2 dB under A weighting). In either file, so is a class\n"
    "                     that the row's LAeq and LCeq contradict (L is LCeq - LAeq over\n"
    "                     5 dB). A file none of whose lines holds a level is told \"no noise\n"
    "                     to evaluate\".\n"
    "  --laeq DBA, --lceq DBC, --octave N125,N250,N500,N1k,N2k,N4k,N8k\n"
    "                     one noise; its name in the output is empty.\n"
    "\n"
    "Protectors (one of the two):\n"
    "  --db FILE          the protectors of a Kalto data file, read as Kalto reads its\n"
    "                     archive; by default kalto.db beside kalto-calc, which is where\n"
    "                     the program keeps it. Where the user may not write a file's\n"
    "                     folder, its user's own copy is read once the program has made\n"
    "                     one ($XDG_DATA_HOME/kalto/, by default ~/.local/share/kalto/),\n"
    "                     as the program reads it. A missing, empty or unreadable file, or one\n"
    "                     without the [" INDEX_SECTION
    "] index, is an error, the default one too;\n"
    "                     an index without entries is an empty archive, told \"no protector\n"
    "                     to evaluate\".\n"
    "  --snr SNR, --hml H,M,L, --bands A125,A250,A500,A1k,A2k,A4k,A8k, --name TEXT\n"
    "                     one protector given here.\n"
    "\n"
    "Levels are read as the wizard's fields read them: digits and a decimal point (a\n"
    "decimal comma in a semicolon file), no sign, the first 7 characters counting; 0\n"
    "or an empty cell is a missing value. A value of the data file reaches the method\n"
    "as it does in the wizard, through its \"%4.1f\" text: 12.34 counts as 12.3.\n"
    "\n"
    "  --method M         snr, snr-corrected, hml-check, hml, octave, or all (the default).\n"
    "                     A method runs for a noise only when the noise holds what it needs\n"
    "                     (snr: LCeq; snr-corrected and hml-check: LAeq; hml: both; octave:\n"
    "                     the seven bands): otherwise that noise has no rows for it, and for\n"
    "                     a noise given by options an explicit --method it lacks is an error.\n"
    "                     A protector whose value the method needs is one the step would\n"
    "                     refuse in its field (its \"%4.1f\" text holds a sign or is \"inf\")\n"
    "                     gets a row rated \"dati non validi\"; one that lacks such a value\n"
    "                     (0) \"dati insufficienti\"; with both faults \"dati non validi\", as\n"
    "                     the step checks the characters first. Both come last, in that\n"
    "                     order, as in the comparison dialog.\n"
    "  --level DBA        the action level; by default the data file's (" SETTINGS_SECTION ", " ACTION_LEVEL_KEY
    "),\n"
    "                     85 without one, as at the program's start.\n"
    "  --hml-class hm|l   the HML check's class of noise where the file gives none; hm by default.\n"
    "  --format F         text (an aligned table, the default), csv, json, markdown, or\n"
    "                     html: a report of the survey to print, in UTF-8 as Kalto's\n"
    "                     own report: its date, input files and command line; a summary,\n"
    "                     per noise and method the best suited protector (the first of the\n"
    "                     list when it is rated good or acceptable) and how many protectors\n"
    "                     each rating has; warnings (a class the levels contradict, a name\n"
    "                     the archive cuts to 64 characters); then a section per noise with\n"
    "                     its data and per method its protectors with the comparison's\n"
    "                     picture.\n"
    "  --separator S      with csv: ',' (decimal points, the default) or ';' (decimal commas\n"
    "                     and a byte order mark, for a spreadsheet in an Italian locale).\n"
    "                     Either way a cell with a tab, a comma, a semicolon or a quote is\n"
    "                     quoted, and a name a spreadsheet would take for a formula is\n"
    "                     prefixed by '.\n"
    "  --date \"YYYY-MM-DD HH:MM\"\n"
    "                     with html: the moment the report is dated with, a local time (by\n"
    "                     default now); the report shows its command line, this option too.\n"
    "  --strict           a level or a class warned of in the noise file is an error.\n"
    "  --jobs N           the threads that evaluate and write the rows, N >= 1; by default\n"
    "                     one per processor. The output is the same for every N (the HTML\n"
    "                     report is made on one thread whatever N says).\n"
    "  --help, --version\n"
    "\n"
    "One row per noise, method and protector: the noises in their order, for each the\n"
    "methods in the order above, for each the protectors from the best suited, as the\n"
    "comparison dialog lists them. The fields: noise, protector, method, ear_level (as\n"
    "the result step shows it, without padding; empty, or null in JSON, for a row with\n"
    "no level) and rating (the result step's word without its final point, or for a\n"
    "row without a level, in the order they come after the rated rows: \"non\n"
    "valutabile\" where the HML check cannot judge or an octave band overflows,\n"
    "\"totale troppo basso\" where the octave bands add up to nothing a level can\n"
    "say, \"dati non validi\", \"dati insufficienti\").\n"
    "\n"
    "A text or Markdown table is aligned to what its rows hold, so it is computed\n"
    "twice: for millions of rows CSV and JSON take half the time.\n"
    "\n"
    "A run that lasts more than a second shows how far it is on standard error when\n"
    "that is a terminal and the rows go elsewhere.\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 bad input (told as\n"
    "FILE:LINE:COLUMN: what is wrong, or FILE: what is wrong for the file as a whole;\n"
    "with --strict, a level warned of too).\n";

namespace {

// Works on the caller's arguments, options and error, which must outlive it. Options are written
// as they are read, so after a failure *options is partly filled and only *error is of use.
struct Parser {
    Parser(const std::vector<std::string>& a, CalcOptions* o, InputError* e) : args(a), options(o), error(e) {}

    const std::vector<std::string>& args;
    CalcOptions* options;
    InputError* error;
    // Index of the argument being read. value() advances it past a separate value, and fail()
    // reports it counted from 1.
    size_t i = 0;
    // Names of the value-taking options met so far: it refuses a repeat, and tells
    // ParseCalcOptions afterwards whether --separator was given.
    std::set<std::string> seen;
    // Set by value() and overwritten by the next option's value, so a branch copies what it wants
    // to keep.
    std::string valueText;
    int valueColumn = 1;  // where the value starts within its argument

    // Returns false so that a caller can fail in one statement. The argument's number stands where
    // a file's line would: "--snr=20,5" is refused at 1, column 9, but "--snr" "20,5" at 2, column
    // 3.
    bool fail(int column, const std::string& what) {
        *error = InputError{"command line", static_cast<int>(i) + 1, column, what};
        return false;
    }

    // The option's value: after "=" in the same argument, or the next one.
    bool value(const std::string& name, const std::string& arg) {
        // Only the first "=" splits, so --name=a=b gives "a=b". An empty value passes here; the
        // branches that cannot use one refuse it themselves.
        const size_t eq = arg.find('=');
        if (eq != std::string::npos) {
            valueText = arg.substr(eq + 1);
            // eq counts from 0 and columns from 1, so the character after "=" is at eq + 2: for
            // "--snr=20" eq is 5 and the value starts at column 7.
            valueColumn = static_cast<int>(eq) + 2;
            return true;
        }
        // i has not moved yet, so the error points at the option itself and not past the last
        // argument.
        if (i + 1 >= args.size()) return fail(1, name + " needs a value");
        // The next argument is taken whatever it looks like: after --name, "--strict" is a name
        // and not an option. Moving i keeps the main loop from reading it again and makes later
        // errors point at the value.
        valueText = args[++i];
        valueColumn = 1;
        return true;
    }

    // count comma-separated levels of the value into out.
    bool levels(const std::string& name, size_t count, double* out) {
        // Offset in valueText of the level being read. Exactly count levels must be there; each is
        // stored as soon as it is read, so a failure at the third leaves the first two in out.
        size_t start = 0;
        for (size_t k = 0; k < count; k++) {
            const size_t comma = valueText.find(',', start);
            const bool last = k + 1 == count;
            if (!last && comma == std::string::npos)
                return fail(valueColumn, name + " takes " + std::to_string(count) + " values separated by commas");
            // The last level may have no comma after it. This also catches a decimal comma: "20,5"
            // for one level is refused at its comma and not read as 20.
            if (last && comma != std::string::npos)
                return fail(valueColumn + static_cast<int>(comma),
                            name + " takes " + std::to_string(count) + " values, not more");
            const std::string text = valueText.substr(start, last ? std::string::npos : comma - start);
            const ParsedLevel level = ParseLevel(text, false);
            // Where this level starts within the argument: in "30,,20" the second has start 3, so
            // a missing value is told at column 4 when the value is its own argument.
            const int column = valueColumn + static_cast<int>(start);
            if (level.empty) return fail(column, name + ": a value is missing");
            if (level.bad)
                return fail(column + level.badColumn - 1,
                            name + ": \"" + text + "\" is not a number (digits and a decimal point)");
            // Stored before start moves past the comma. After the last level comma is npos and
            // start wraps to 0, which does no harm as the loop ends there.
            out[k] = level.value;
            start = comma + 1;
        }
        return true;
    }

    // The noise given by options, made at the first of --laeq, --lceq and --octave and shared by
    // the others. Its levels start at 0, which counts as missing, so those not given stay missing.
    // That it exists at all is what later clashes with --noise.
    Noise& noise() {
        if (!options->noise) {
            Noise n;
            std::memset(&n.levels, 0, sizeof(n.levels));
            options->noise = n;
        }
        return *options->noise;
    }
    // As noise(), for --snr, --hml, --bands and --name. --name alone is enough to make one, so it
    // clashes with --db even when no attenuation is given.
    Protector& protector() {
        if (!options->protector) {
            Protector p;
            std::memset(&p.record, 0, sizeof(p.record));
            options->protector = p;
        }
        return *options->protector;
    }

    // Takes the option at args[i], with its value if it has one. False means that *error is set
    // and parsing must stop.
    bool one(const std::string& arg) {
        const std::string name = arg.substr(0, arg.find('='));
        // A name not known here counts as taking a value; it gets through the checks below and is
        // refused by the last branch.
        const bool takesValue = name != "--help" && name != "--version" && name != "--strict";
        // "--strict=1" is refused at column 9, its "=".
        if (!takesValue && name != arg) return fail(static_cast<int>(name.size()) + 1, name + " takes no value");
        // A second value would silently replace the first, so a repeat is an error; a repeated
        // --strict changes nothing and passes.
        if (takesValue && !seen.insert(name).second) return fail(1, name + " is given twice");
        if (name == "--help") {
            options->help = true;
        } else if (name == "--version") {
            options->version = true;
        } else if (name == "--strict") {
            options->strict = true;
        } else if (name == "--noise") {
            if (!value(name, arg)) return false;
            // An empty noiseFile means "not given" to ParseCalcOptions, so an empty name must not
            // get through as one.
            if (valueText.empty()) return fail(valueColumn, "--noise needs a file name");
            options->noiseFile = valueText;
        } else if (name == "--laeq") {
            // The order in the && matters: value() has to fill valueText before levels() reads it.
            return value(name, arg) && levels(name, 1, &noise().levels.laeq);
        } else if (name == "--lceq") {
            return value(name, arg) && levels(name, 1, &noise().levels.lceq);
        } else if (name == "--octave") {
            return value(name, arg) && levels(name, OCTAVE_BANDS, noise().levels.bands);
        } else if (name == "--db") {
            if (!value(name, arg)) return false;
            // An empty dataFile would make the program fall back to the default archive without a
            // word.
            if (valueText.empty()) return fail(valueColumn, "--db needs a file name");
            options->dataFile = valueText;
        } else if (name == "--snr") {
            return value(name, arg) && levels(name, 1, &protector().record.SNR);
        } else if (name == "--hml") {
            // levels() fills an array while the record has three separate fields; nothing is
            // stored in the record unless all three are good.
            double hml[3];
            if (!value(name, arg) || !levels(name, 3, hml)) return false;
            protector().record.H = hml[0];
            protector().record.M = hml[1];
            protector().record.L = hml[2];
        } else if (name == "--bands") {
            return value(name, arg) && levels(name, PROTECTOR_BANDS, protector().record.bandAttenuation);
        } else if (name == "--name") {
            if (!value(name, arg)) return false;
            protector().name = valueText;
        } else if (name == "--method") {
            if (!value(name, arg)) return false;
            // False for "all" too: then a method whose levels are missing is passed over, while a
            // method asked for by name must be able to run.
            options->methodGiven = valueText != "all";
            if (valueText == "all") {
                options->methods.assign(std::begin(kAllMethods), std::end(kAllMethods));
            } else if (const auto method = MethodNamed(valueText)) {
                // Replaces the full list by this one method, which is why the check at the end may
                // look at methods[0] alone.
                options->methods = {*method};
            } else {
                return fail(valueColumn,
                            "unknown method \"" + valueText + "\" (snr, snr-corrected, hml-check, hml, octave or all)");
            }
        } else if (name == "--level") {
            double level;
            if (!value(name, arg) || !levels(name, 1, &level)) return false;
            // Set only here, so an empty level tells main to use the data file's action level.
            options->level = level;
        } else if (name == "--jobs") {
            if (!value(name, arg)) return false;
            char* end = nullptr;
            // strtol sets errno on overflow but does not clear it, so an older ERANGE would be
            // taken for this number's.
            errno = 0;
            const long jobs = std::strtol(valueText.c_str(), &end, 10);
            // The digit test comes first because strtol would take "+4" or " 4"; the test of *end
            // refuses "4x". The cast is needed as isdigit must not get a negative char.
            if (valueText.empty() || !std::isdigit(static_cast<unsigned char>(valueText[0])) || *end != '\0' ||
                errno == ERANGE || jobs < 1 || jobs > kMaxJobs)
                return fail(valueColumn, "--jobs is a whole number from 1 to " + std::to_string(kMaxJobs) + ", not \"" +
                                             valueText + "\"");
            options->jobs = static_cast<int>(jobs);
        } else if (name == "--date") {
            if (!value(name, arg)) return false;
            struct tm when;
            int bad = 0;
            // bad counts from 1 within the value, hence the - 1 when it is added to the value's
            // column.
            if (!ParseReportDate(valueText, &when, &bad))
                return fail(valueColumn + bad - 1,
                            "--date is \"YYYY-MM-DD HH:MM\", a day and time that exist, not \"" + valueText + "\"");
            options->date = when;
        } else if (name == "--hml-class") {
            if (!value(name, arg)) return false;
            if (valueText == "hm" || valueText == "HM")
                options->classL = false;
            else if (valueText == "l" || valueText == "L")
                options->classL = true;
            else
                return fail(valueColumn, "--hml-class is hm or l, not \"" + valueText + "\"");
        } else if (name == "--format") {
            if (!value(name, arg)) return false;
            const auto format = FormatNamed(valueText);
            if (!format)
                return fail(valueColumn, "unknown format \"" + valueText + "\" (text, csv, json, markdown or html)");
            options->format = *format;
        } else if (name == "--separator") {
            if (!value(name, arg)) return false;
            if (valueText != "," && valueText != ";")
                return fail(valueColumn, "--separator is ',' or ';', not \"" + valueText + "\"");
            options->separator = valueText[0];
        } else {
            // An empty argument ends here too: arg[0] of an empty string is '\0', so it is told as
            // unexpected. An unknown option is named without its "=value".
            return fail(1, arg[0] == '-' ? "unknown option " + name : "unexpected argument \"" + arg + "\"");
        }
        return true;
    }
};

}  // namespace

// Checks in three steps, each relying on the one before: the shape, each field's range, then the
// day against its month. *badColumn, counted from 1, is set only on failure, when *when may be
// partly filled. Weekday, day of the year and the daylight saving flag stay 0.
bool ParseReportDate(const std::string& text, struct tm* when, int* badColumn) {
    // Each field: where it starts, its digits, its range.
    struct Field {
        size_t at, digits;
        int low, high;
        int* value;
    };
    std::memset(when, 0, sizeof(*when));
    int year = 0, month = 0;
    // Year and month go to locals first, as struct tm counts them from another origin; day, hour
    // and minute go straight into *when.
    const Field fields[] = {{0, 4, 1, 9999, &year},
                            {5, 2, 1, 12, &month},
                            {8, 2, 1, 31, &when->tm_mday},
                            {11, 2, 0, 23, &when->tm_hour},
                            {14, 2, 0, 59, &when->tm_min}};
    static const char kShape[] = "0000-00-00 00:00";
    for (size_t i = 0; i < sizeof(kShape) - 1; i++) {
        // Past the end of a short text c is '\0', which fits no place in the shape: a date without
        // a time, 10 characters, fails at column 11.
        const char c = i < text.size() ? text[i] : '\0';
        // A '0' in the shape stands for any digit, the rest for itself, except that a T may also
        // part date and time.
        const bool fits = kShape[i] == '0' ? c >= '0' && c <= '9' : c == kShape[i] || (i == 10 && c == 'T');
        if (!fits) {
            *badColumn = static_cast<int>(i) + 1;
            return false;
        }
    }
    // The shape is 16 characters and sizeof counts its closing null too, so the column given is
    // 17, the first character too many.
    if (text.size() > sizeof(kShape) - 1) {
        *badColumn = static_cast<int>(sizeof(kShape));
        return false;
    }
    // The shape check has left only digits in these places, so stoi cannot throw. An hour of 24 is
    // refused at column 12, where its field starts.
    for (const Field& f : fields) {
        *f.value = std::stoi(text.substr(f.at, f.digits));
        if (*f.value < f.low || *f.value > f.high) {
            *badColumn = static_cast<int>(f.at) + 1;
            return false;
        }
    }
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // month is already known to be 1 to 12, so the index stays within kDays. February gets 29 days
    // in 2000 but 28 in 1900, a century that 400 does not divide. Column 9 is where the day
    // starts.
    if (when->tm_mday > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) {
        *badColumn = 9;
        return false;
    }
    // struct tm counts years from 1900 and months from 0.
    when->tm_year = year - 1900;
    when->tm_mon = month - 1;
    return true;
}

// False leaves the reason in *error. True means a complete and consistent set of options, or a
// request for help or the version, for which nothing else is checked.
bool ParseCalcOptions(const std::vector<std::string>& args, CalcOptions* options, InputError* error) {
    *options = CalcOptions();
    options->methods.assign(std::begin(kAllMethods), std::end(kAllMethods));
    Parser p(args, options, error);
    // The parser's own index is the loop counter because value() may advance it; a separate
    // counter would read each separate value again as an option.
    for (p.i = 0; p.i < args.size(); p.i++) {
        if (!p.one(args[p.i])) return false;
        // Stops at once, so a wrong option after --help is not noticed, while one before it is
        // still an error. It also lets --help work without a noise.
        if (options->help || options->version) return true;
    }
    p.i = args.size() > 0 ? args.size() - 1 : 0;
    // For faults of the options taken together, which belong to no single argument, so the place
    // is always given as 1, column 1.
    auto fail = [&](const std::string& what) {
        *error = InputError{"command line", 1, 1, what};
        return false;
    };
    if (!options->noiseFile.empty() && options->noise)
        return fail("give the noise either as a file (--noise) or as levels (--laeq, --lceq, --octave)");
    if (options->noiseFile.empty() && !options->noise)
        return fail("no noise: give --noise FILE, or --laeq, --lceq, --octave");
    // Giving neither is allowed, unlike with the noise: main then reads the default data file.
    if (!options->dataFile.empty() && options->protector)
        return fail("give the protectors either as a data file (--db) or as one protector (--snr, --hml, --bands)");
    // Asks seen and not the separator itself, because a "," typed by the user looks the same as
    // the default.
    if (p.seen.count("--separator") && options->format != Format::Csv)
        return fail("--separator goes with --format csv");
    if (options->date && options->format != Format::Html) return fail("--date goes with --format html");
    if (options->noise) {
        // Copied only now, since --hml-class may come after the option that made the noise.
        options->noise->levels.hmlClassL = options->classL;
        // With --laeq 90 --method snr the LCeq that the method needs is missing, so the run is
        // refused here and does not end with no rows.
        if (options->methodGiven && !NoiseFitsMethod(options->methods[0], &options->noise->levels))
            return fail(std::string("the noise lacks what --method ") + MethodName(options->methods[0]) +
                        " needs (a level that is missing or 0)");
    }
    return true;
}

}  // namespace kalto_calc
