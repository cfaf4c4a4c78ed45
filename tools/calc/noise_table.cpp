#include "tools/calc/noise_table.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "tools/calc/level_text.h"
#include "tools/calc/text_utils.h"

namespace kalto_calc {
namespace {

enum Column { kName, kLaeq, kLceq, kBand0, kClass = kBand0 + OCTAVE_BANDS, kColumns };

std::optional<int> ColumnOf(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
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
            i = start;
            while (i < line.size() && line[i] != separator) cell.text += line[i++];
        }
        cells->push_back(std::move(cell));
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

}  // namespace

bool ParseNoiseTable(std::string_view text, const std::string& file, bool defaultClassL, std::vector<Noise>* noises,
                     InputError* error) {
    auto fail = [&](int line, int column, std::string what) {
        *error = InputError{file, line, column, std::move(what)};
        return false;
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Names are UTF-8; a file that isn't is taken as Windows-1252, as older
    // spreadsheets save it.
    std::string converted;
    if (!IsUtf8(text)) {
        converted = Cp1252ToUtf8(text);
        text = converted;
    }

    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    size_t headerLine = 0;
    while (headerLine < lines.size() && Trimmed(std::string(lines[headerLine])).empty()) headerLine++;
    if (headerLine == lines.size()) return fail(1, 1, "no header line (name, LAeq, LCeq, 125 ... 8000, class)");

    const std::string_view header = lines[headerLine];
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
        if (seen[*column]) return fail(headerNumber, cell.column, "column \"" + name + "\" given twice");
        seen[*column] = true;
        columns.push_back(*column);
    }

    for (size_t l = headerLine + 1; l < lines.size(); l++) {
        const int lineNumber = static_cast<int>(l) + 1;
        if (Trimmed(std::string(lines[l])).empty()) continue;
        if (!SplitLine(lines[l], separator, &cells, &badColumn, &why)) return fail(lineNumber, badColumn, why);
        if (cells.size() > columns.size())
            return fail(lineNumber, cells[columns.size()].column,
                        "more cells than the header's " + std::to_string(columns.size()) + " columns");
        Noise noise;
        std::memset(&noise.levels, 0, sizeof(noise.levels));
        noise.levels.hmlClassL = defaultClassL;
        noise.line = lineNumber;
        for (size_t c = 0; c < cells.size(); c++) {
            const Cell& cell = cells[c];
            const int column = columns[c];
            if (column == kName) {
                noise.name = cell.text;
                continue;
            }
            if (column == kClass) {
                std::string value = Trimmed(cell.text);
                for (char& ch : value)
                    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
                if (value.empty()) continue;
                if (value != "HM" && value != "L")
                    return fail(lineNumber, cell.column, "class \"" + Trimmed(cell.text) + "\" is neither HM nor L");
                noise.levels.hmlClassL = value == "L";
                noise.classGiven = true;
                continue;
            }
            const ParsedLevel level = ParseLevel(cell.text, decimalComma);
            if (level.bad) {
                const size_t offset = static_cast<size_t>(level.badColumn - 1);
                return fail(lineNumber, cell.column + CharacterColumn(cell.text, offset) - 1,
                            "\"" + Trimmed(cell.text) + "\" is not a number" +
                                (decimalComma ? " (digits and a decimal comma)" : " (digits and a decimal point)"));
            }
            if (level.empty) continue;
            if (column == kLaeq)
                noise.levels.laeq = level.value;
            else if (column == kLceq)
                noise.levels.lceq = level.value;
            else
                noise.levels.bands[column - kBand0] = level.value;
        }
        noises->push_back(std::move(noise));
    }
    return true;
}

bool ReadNoiseFile(const std::string& file, bool defaultClassL, std::vector<Noise>* noises, InputError* error) {
    std::ifstream in(file, std::ios::binary);
    struct stat status;
    if (!in || ::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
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
    return ParseNoiseTable(text.str(), file, defaultClassL, noises, error);
}

}  // namespace kalto_calc
