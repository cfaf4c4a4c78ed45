/*
 * Turns the bytes of a noise file into Noise records, stopping at the first error. The text is cut
 * into UTF-8 lines, the header fixes the separator, the decimal sign and the column of each cell
 * position, and every later line that isn't blank becomes one noise. A row's levels are kept
 * twice, in the record and in an array by column, which the checks for a likely mistake read.
 * Those checks run once the row is complete, since they compare cells with each other, and give a
 * warning or, when strict, an error.
 */
#include "tools/calc/noise_table.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/kalto.h"
#include "report/layout.h"
#include "tools/calc/level_text.h"
#include "tools/calc/text_utils.h"

namespace kalto_calc {
namespace {

// The order carries meaning: the levels lie together from kLaeq up to kClass, which IsLevel,
// LevelName and the loops over levels rely on, and band k is kBand0 + k. A new column that isn't a
// level must stay outside that range.
enum Column { kName, kLaeq, kLceq, kBand0, kClass = kBand0 + OCTAVE_BANDS, kColumns };

std::optional<int> ColumnOf(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The unit goes first, then the blanks before it, so "500 Hz" and "500Hz" both become "500",
    // and "1kHz" becomes "1k". A bare "Hz" is left as it is and matches no column.
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "hz") == 0) {
        name.resize(name.size() - 2);
        while (!name.empty() && name.back() == ' ') name.pop_back();
    }
    static const char* const kNames[][2] = {{"125", ""},    {"250", ""},    {"500", ""},   {"1000", "1k"},
                                            {"2000", "2k"}, {"4000", "4k"}, {"8000", "8k"}};
    if (name == "name") return kName;
    if (name == "laeq") return kLaeq;
    if (name == "lceq") return kLceq;
    if (name == "class") return kClass;
    for (int k = 0; k < OCTAVE_BANDS; k++)
        if (name == kNames[k][0] || (kNames[k][1][0] && name == kNames[k][1])) return kBand0 + k;
    return std::nullopt;
}

struct Cell {
    std::string text;
    int column;  // of its first character, 1-based
};

// Splits one line at the separator; a cell in double quotes may hold the
// separator, and "" stands for a quote in it.
bool SplitLine(std::string_view line, char separator, std::vector<Cell>* cells, int* badColumn, std::string* why) {
    cells->clear();
    size_t i = 0;
    for (;;) {
        // The column is taken before blanks are skipped, so a message about the cell points just
        // behind the separator.
        Cell cell{std::string(), CharacterColumn(line, i)};
        size_t start = i;
        while (i < line.size() && line[i] == ' ') i++;
        if (i < line.size() && line[i] == '"') {
            const size_t open = i++;
            for (;;) {
                if (i >= line.size()) {
                    *badColumn = CharacterColumn(line, open);
                    *why = "a quote that is not closed on its line";
                    return false;
                }
                if (line[i] == '"') {
                    // Looked at before the quote is taken as the closing one: "a""b" in quotes
                    // reads as a"b.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        cell.text += '"';
                        i += 2;
                        continue;
                    }
                    i++;
                    break;
                }
                cell.text += line[i++];
            }
            while (i < line.size() && line[i] == ' ') i++;
            if (i < line.size() && line[i] != separator) {
                *badColumn = CharacterColumn(line, i);
                *why = "text after a closing quote";
                return false;
            }
        } else {
            // Without a quote the skipped blanks belong to the text again, so offsets into the
            // text still match places in the line.
            i = start;
            while (i < line.size() && line[i] != separator) cell.text += line[i++];
        }
        cells->push_back(std::move(cell));
        // Tested after the cell is stored, so a line that ends in a separator gets one more, empty
        // cell: "a,b," makes three.
        if (i >= line.size()) return true;
        i++;  // the separator
    }
}

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) b++;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) e--;
    return s.substr(b, e - b);
}

// No level of a noise lies under this: a sound level meter in a quiet room
// reads more. A level under it in a comma file is most likely the decimals
// of the cell before, split off by a decimal comma.
constexpr int kLevelFloor = 20;
// C weighting is nowhere more than about 2 dB under A weighting (1.9 dB at
// the top of the audible range), so neither is a noise's LCeq under its LAeq.
constexpr int kLceqMargin = 2;

// True for LAeq, LCeq and the octave bands, false for the name and the class.
bool IsLevel(int column) { return column >= kLaeq && column < kClass; }

// The column must be one that IsLevel accepts: it is used as an index without a check.
const char* LevelName(int column) {
    static const char* const kNames[] = {"LAeq",    "LCeq",    "125 Hz",  "250 Hz", "500 Hz",
                                         "1000 Hz", "2000 Hz", "4000 Hz", "8000 Hz"};
    return kNames[column - kLaeq];
}

// The cell is an index into the row's cells, from which the caller takes the column for its
// message.
struct Suspicion {
    size_t cell;
    std::string what;
};

// The levels of a comma file's row that a decimal comma likely split from
// their numbers, each cell once. A 0 is a missing value, never a mistake.
std::vector<Suspicion> SuspectLevels(const std::vector<Cell>& cells, const std::vector<int>& columns,
                                     const double* values) {
    // Each cell needs its entry in columns, so the caller refuses rows longer than the header
    // first. With LAeq and LCeq as neighbours, "85,5" arrives as LAeq 85 and LCeq 5, and the 5 is
    // reported with the hint that 85,5 is written 85.5.
    std::vector<Suspicion> found;
    bool lowLceq = false;
    size_t laeqCell = 0, lceqCell = 0;
    for (size_t c = 0; c < cells.size(); c++) {
        const int column = columns[c];
        if (column == kLaeq) laeqCell = c;
        if (column == kLceq) lceqCell = c;
        if (!IsLevel(column) || values[column] <= 0 || values[column] >= kLevelFloor) continue;
        // Remembered so that the comparison with LAeq below doesn't report the same LCeq again.
        lowLceq |= column == kLceq;
        const std::string cell = Trimmed(cells[c].text);
        std::string what = std::string(LevelName(column)) + " \"" + cell + "\" is under " +
                           std::to_string(kLevelFloor) +
                           " dB, too low for a noise: a decimal comma taken for a separator?";
        const std::string before = c > 0 ? Trimmed(cells[c - 1].text) : std::string();
        // The hint joins two cells into one number, so it needs a level just before this one that
        // has no decimal point yet: after 85.5, a 5 can't be its decimals.
        if (c > 0 && IsLevel(columns[c - 1]) && values[columns[c - 1]] > 0 && before.find('.') == std::string::npos)
            what += " (" + before + "," + cell + " is written " + before + "." + cell + " in a comma file)";
        found.push_back({c, what});
    }
    // Both levels must be present, which also means that both cell indexes were set above. The
    // 1e-9 keeps rounding from pushing a difference of exactly 2 over the margin: LAeq 85 with
    // LCeq 83 passes, with 82.9 it is reported.
    if (!lowLceq && values[kLceq] > 0 && values[kLaeq] > 0 && values[kLaeq] - values[kLceq] > kLceqMargin + 1e-9)
        found.push_back({lceqCell, "LCeq \"" + Trimmed(cells[lceqCell].text) + "\" is more than " +
                                       std::to_string(kLceqMargin) + " dB under LAeq \"" +
                                       Trimmed(cells[laeqCell].text) +
                                       "\", as no real noise is: a decimal comma taken for a separator?"});
    return found;
}

// The lines of the text, each ended by LF, CR LF or a CR alone (as old
// spreadsheets on the Macintosh end them), each in UTF-8: a line that isn't
// is taken as Windows-1252, line by line, so that one stray byte doesn't
// change how the other lines' names read.
std::vector<std::string> Utf8Lines(std::string_view text) {
    // Blank lines are kept, so that an index plus one is the line's number in the file.
    std::vector<std::string> lines;
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(0, end);
        lines.push_back(IsUtf8(line) ? std::string(line) : Cp1252ToUtf8(line));
        // Steps onto the LF of a CR LF, so that the pair ends one line instead of making an empty
        // one after it.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') end++;
        text.remove_prefix(end < text.size() ? end + 1 : end);
    }
    return lines;
}

}  // namespace

bool ClassDisagrees(const NOISERECORD& levels) {
    // Levels that imply no class disagree with nothing. With LAeq 80 and LCeq 88 the difference is
    // 8 dB, class L, so a noise marked HM disagrees.
    const int implied = NoiseClassOfLevels(levels.laeq, levels.lceq);
    return implied != NOISE_CLASS_UNKNOWN && (implied == NOISE_CLASS_L) != (levels.hmlClassL != FALSE);
}

// Meant for levels that ClassDisagrees has found at odds: the class implied by them is told as the
// opposite of the one given, not worked out again.
std::string ClassDisagreement(const NOISERECORD& levels) {
    char difference[LEVEL_TEXT_LEN];
    LevelText(difference, levels.lceq - levels.laeq);
    return std::string("class \"") + (levels.hmlClassL ? "L" : "HM") + "\" disagrees with the levels: LCeq - LAeq is " +
           difference + " dB, which is class " + (levels.hmlClassL ? "HM (5 dB or less)" : "L (more than 5 dB)") +
           "; the HML check takes the class given";
}

bool ParseNoiseTable(std::string_view text, const std::string& file, const NoiseReading& how,
                     std::vector<Noise>* noises, std::vector<InputError>* notes, InputError* error) {
    // Returns false so that a caller can set the error and leave in one statement. Noises and
    // notes added for earlier rows stay in their lists.
    auto fail = [&](int line, int column, std::string what) {
        *error = InputError{file, line, column, std::move(what)};
        return false;
    };
    // A likely mistake: the row is still read unless strict.
    auto suspect = [&](int line, int column, const std::string& what) {
        if (how.strict) return fail(line, column, what);
        notes->push_back(InputError{file, line, column, "warning: " + what});
        return true;
    };
    // Must come before the text is cut into lines, which works on single bytes.
    if (const char* order = Utf16ByteOrder(text))
        return fail(1, 1,
                    std::string("the file is in UTF-16 (") + order +
                        "), which kalto-calc does not read: save it as CSV in UTF-8 or Windows-1252");
    // Left in place, the byte order mark would become part of the first column's name, and the
    // header would be refused.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    const std::vector<std::string> lines = Utf8Lines(text);
    size_t headerLine = 0;
    while (headerLine < lines.size() && Trimmed(lines[headerLine]).empty()) headerLine++;
    if (headerLine == lines.size()) return fail(1, 1, "no header line (name, LAeq, LCeq, 125 ... 8000, class)");

    const std::string_view header = lines[headerLine];
    // One semicolon anywhere in the header decides for the whole file, the decimal sign included;
    // rows aren't looked at for it.
    const char separator = header.find(';') != std::string_view::npos ? ';' : ',';
    const bool decimalComma = separator == ';';
    std::vector<Cell> cells;
    int badColumn = 0;
    std::string why;
    const int headerNumber = static_cast<int>(headerLine) + 1;
    if (!SplitLine(header, separator, &cells, &badColumn, &why)) return fail(headerNumber, badColumn, why);
    std::vector<int> columns;
    bool seen[kColumns] = {};
    for (const Cell& cell : cells) {
        const std::string name = Trimmed(cell.text);
        const std::optional<int> column = ColumnOf(name);
        if (!column)
            return fail(headerNumber, cell.column,
                        "unknown column \"" + name + "\" (name, LAeq, LCeq, 125 ... 8000, class)");
        // Each column has one place in a row's values, so a second one would overwrite the first.
        if (seen[*column]) return fail(headerNumber, cell.column, "column \"" + name + "\" given twice");
        seen[*column] = true;
        columns.push_back(*column);
    }

    bool anyLevel = false;
    for (size_t l = headerLine + 1; l < lines.size(); l++) {
        const int lineNumber = static_cast<int>(l) + 1;
        if (Trimmed(lines[l]).empty()) continue;
        if (!SplitLine(lines[l], separator, &cells, &badColumn, &why)) return fail(lineNumber, badColumn, why);
        // Keeps columns[c] within range below. A shorter row is accepted, its missing cells
        // counting as empty.
        if (cells.size() > columns.size())
            return fail(lineNumber, cells[columns.size()].column,
                        "more cells than the header's " + std::to_string(columns.size()) + " columns");
        Noise noise;
        // Zero stands for a missing level, so cells that are empty or absent need no further step.
        std::memset(&noise.levels, 0, sizeof(noise.levels));
        noise.levels.hmlClassL = how.defaultClassL;
        noise.line = lineNumber;
        double values[kColumns] = {};
        int classColumn = 0;
        for (size_t c = 0; c < cells.size(); c++) {
            const Cell& cell = cells[c];
            const int column = columns[c];
            if (column == kName) {
                // Kept as written, blanks included, unlike the other cells.
                noise.name = cell.text;
                continue;
            }
            if (column == kClass) {
                std::string value = Trimmed(cell.text);
                for (char& ch : value)
                    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
                // An empty cell leaves the default class and classGiven false, so the default
                // isn't checked against the levels.
                if (value.empty()) continue;
                if (value != "HM" && value != "L")
                    return fail(lineNumber, cell.column, "class \"" + Trimmed(cell.text) + "\" is neither HM nor L");
                noise.levels.hmlClassL = value == "L";
                noise.classGiven = true;
                classColumn = cell.column;
                continue;
            }
            const ParsedLevel level = ParseLevel(cell.text, decimalComma);
            if (level.bad) {
                // ParseLevel counts bytes within the cell, the message characters within the line.
                // Both columns start at 1, hence the - 1: in a cell "8x" that starts at column 5,
                // the x is at 5 + 2 - 1 = 6.
                const size_t offset = static_cast<size_t>(level.badColumn - 1);
                return fail(lineNumber, cell.column + CharacterColumn(cell.text, offset) - 1,
                            "\"" + Trimmed(cell.text) + "\" is not a number" +
                                (decimalComma ? " (digits and a decimal comma)" : " (digits and a decimal point)"));
            }
            if (level.empty) continue;
            values[column] = level.value;
            if (column == kLaeq)
                noise.levels.laeq = level.value;
            else if (column == kLceq)
                noise.levels.lceq = level.value;
            else
                noise.levels.bands[column - kBand0] = level.value;
        }
        // In a semicolon file a decimal comma doesn't split a cell, so low levels pass there
        // without a warning.
        for (const Suspicion& suspicion :
             decimalComma ? std::vector<Suspicion>() : SuspectLevels(cells, columns, values))
            if (!suspect(lineNumber, cells[suspicion.cell].column, suspicion.what)) return false;
        if (noise.classGiven && ClassDisagrees(noise.levels) &&
            !suspect(lineNumber, classColumn, ClassDisagreement(noise.levels)))
            return false;
        for (int column = kLaeq; column < kClass; column++) anyLevel |= values[column] > 0;
        // A row without a level is added too; whether the file has any level is told after the
        // loop.
        noises->push_back(std::move(noise));
    }
    if (!anyLevel) notes->push_back(InputError{file, 0, 0, "no noise to evaluate: no line holds a level"});
    return true;
}

bool ParseNoiseTable(std::string_view text, const std::string& file, bool defaultClassL, std::vector<Noise>* noises,
                     InputError* error) {
    std::vector<InputError> notes;
    return ParseNoiseTable(text, file, NoiseReading{defaultClassL, false}, noises, &notes, error);
}

bool ReadNoiseFile(const std::string& file, const NoiseReading& how, std::vector<Noise>* noises,
                   std::vector<InputError>* notes, InputError* error) {
    std::ifstream in(file, std::ios::binary);
    struct stat status;
    if (!in || ::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        // When the open failed, stat wasn't called, so errno is still that of the open. A
        // directory can open as a stream, and is refused by its file type.
        const int why = in ? EISDIR : errno;
        *error = InputError{file, 1, 1, std::string("cannot open the file: ") + std::strerror(why)};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        *error = InputError{file, 1, 1, "cannot read the file"};
        return false;
    }
    // An empty file gets here as an empty text and fails for want of a header line.
    return ParseNoiseTable(text.str(), file, how, noises, notes, error);
}

bool ReadNoiseFile(const std::string& file, bool defaultClassL, std::vector<Noise>* noises, InputError* error) {
    std::vector<InputError> notes;
    return ReadNoiseFile(file, NoiseReading{defaultClassL, false}, noises, &notes, error);
}

}  // namespace kalto_calc
