#include "tools/calc/row_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>

#include "app/kalto.h"
#include "calc/table_cell.h"
#include "tools/calc/methods.h"
#include "tools/calc/text_utils.h"

namespace kalto_calc {

std::optional<Format> FormatNamed(std::string_view name) {
    if (name == "text") return Format::Text;
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    if (name == "markdown") return Format::Markdown;
    if (name == "html") return Format::Html;
    return std::nullopt;
}

namespace {

// An empty view's data() may be null, which memcpy may not get even for 0 bytes.
char* Copy(char* to, std::string_view from) {
    if (!from.empty()) std::memcpy(to, from.data(), from.size());
    return to + from.size();
}

const char* const kHeader[] = {"noise", "protector", "method", "ear_level", "rating"};
constexpr int kFields = 5;

// Names someone typed are guarded against a spreadsheet's formulas; the
// method's and the rating's words are ours.
std::string CsvField(std::string_view s, bool name) {
    std::string out(FormatTableCell(nullptr, 0, s.data(), s.size(), name) + 1, '\0');
    out.resize(FormatTableCell(out.data(), out.size(), s.data(), s.size(), name));
    return out;
}

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof(code), "\\u%04x", u);
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A terminal must not be handed control characters from a name.
std::string TextCell(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

// A name shows as the same text once rendered: the table's separator and
// every character that starts markup (emphasis, code, links, HTML and
// entities, strikethrough) behind a backslash, and a heading's # too.
std::string MarkdownCell(std::string_view s) {
    std::string out;
    for (char c : TextCell(s)) {
        if (c != '\0' && std::strchr("\\`*_[]<>&|~#", c)) out += '\\';
        out += c;
    }
    return out;
}

// FormatLevel is a few hundred nanoseconds; the levels of a run are few
// distinct values (whole decibels, and the fractions of the noise levels),
// so each text is made once and kept by the value's bits.
class LevelTexts {
public:
    std::string_view text(double level, bool decimalComma) {
        std::uint64_t bits;
        std::memcpy(&bits, &level, sizeof(bits));
        Slot& slot = slots_[(bits ^ (bits >> 29) ^ (bits >> 47)) % kSlots];
        if (!slot.used || slot.bits != bits) {
            char text[LEVEL_TEXT_LEN];
            FormatLevel(text, level);
            const char* start = text;
            while (*start == ' ') start++;
            slot.text = start;
            // "81,0" holds a comma: quoted, it stays one number whatever the
            // import splits at.
            if (decimalComma) {
                std::replace(slot.text.begin(), slot.text.end(), '.', ',');
                slot.text = CsvField(slot.text, false);
            }
            slot.bits = bits;
            slot.used = true;
        }
        return slot.text;
    }

private:
    static constexpr size_t kSlots = 4093;
    struct Slot {
        bool used = false;
        std::uint64_t bits = 0;
        std::string text;
    };
    std::array<Slot, kSlots> slots_;
};

}  // namespace

// The names escaped once for a writer and its parts.
struct EscapedNames {
    std::vector<std::string> noises, protectors, methods;
};

struct RowWriter::Impl {
    Impl(Format f, char sep, BufferedOutput& o, const Noise* n, const Protector* p)
        : format(f), separator(sep), out(o), noiseBase(n), protectorBase(p), names(std::make_shared<EscapedNames>()) {}

    Format format;
    char separator;
    BufferedOutput& out;
    const Noise* noiseBase;
    const Protector* protectorBase;
    std::shared_ptr<EscapedNames> names;
    LevelTexts levels;
    std::deque<std::pair<LPCSTR, std::string>> ratings;  // escaped, by the word's address
    bool measuring = false;
    std::array<size_t, kFields> widths{};
    bool firstRow = true;

    // What a CSV or JSON row holds around the protector's name, kept while
    // the rows come with the same noise, method and result (a group of equal
    // rows, as they come ordered): a row is then three copies.
    struct Key {
        const Noise* noise = nullptr;
        CalcMethod method = METHOD_NONE;
        int status = -1;
        std::uint64_t bits = 0;
        bool operator==(const Key&) const = default;
    } key;
    std::string prefix, suffix;

    void put3(std::string_view a, std::string_view b, std::string_view c) {
        const size_t n = a.size() + b.size() + c.size();
        if (n > out.capacity()) {
            out.put(a);
            out.put(b);
            out.put(c);
            return;
        }
        Copy(Copy(Copy(out.reserve(n), a), b), c);
        out.commit(n);
    }

    std::string escape(std::string_view s, bool name = false) const {
        switch (format) {
            case Format::Csv: return CsvField(s, name);
            case Format::Json: return JsonString(s);
            case Format::Markdown: return MarkdownCell(s);
            default: return TextCell(s);
        }
    }

    // The result step's word without its final point; the two words of rows
    // without a level as they are. The words are a handful of constants.
    std::string_view rating(LPCSTR word) {
        for (const auto& [known, text] : ratings)
            if (known == word) return text;
        ratings.emplace_back(word, escape(std::string_view(word, RatingCellLength(word))));
        return ratings.back().second;
    }

    // The fields and the texts between them, at once.
    void joined(const std::array<std::string_view, kFields>& fields, const std::string_view* between, size_t count) {
        size_t n = 0;
        for (size_t i = 0; i < count; i++) n += between[i].size() + (i < kFields ? fields[i].size() : 0);
        if (n > out.capacity()) {
            for (size_t i = 0; i < count; i++) {
                out.put(between[i]);
                if (i < kFields) out.put(fields[i]);
            }
            return;
        }
        char* p = out.reserve(n);
        for (size_t i = 0; i < count; i++) {
            p = Copy(p, between[i]);
            if (i < kFields) p = Copy(p, fields[i]);
        }
        out.commit(n);
    }

    void cells(const std::array<std::string_view, kFields>& fields) {
        switch (format) {
            case Format::Csv: {
                const std::string_view sep(&separator, 1);
                const std::string_view between[] = {"", sep, sep, sep, sep, "\n"};
                joined(fields, between, 6);
                break;
            }
            case Format::Json: {
                const std::string_view between[] = {firstRow ? "\n  {\"noise\": " : ",\n  {\"noise\": ",
                                                    ", \"protector\": ",
                                                    ", \"method\": ",
                                                    fields[3].empty() ? ", \"ear_level\": null" : ", \"ear_level\": ",
                                                    ", \"rating\": ",
                                                    "}"};
                joined(fields, between, 6);
                break;
            }
            case Format::Markdown:
            case Format::Text: {
                const bool md = format == Format::Markdown;
                if (md) out.put("| ");
                for (int i = 0; i < kFields; i++) {
                    const size_t pad = widths[i] - std::min(widths[i], CharacterCount(fields[i]));
                    if (i > 0) out.put(md ? " | " : "  ");
                    if (i == 3) out.pad(pad);  // levels right-aligned
                    out.put(fields[i]);
                    if (i != 3 && (md || i < kFields - 1)) out.pad(pad);
                }
                out.put(md ? " |\n" : "\n");
                break;
            }
            case Format::Html: break;  // never a RowWriter's
        }
        firstRow = false;
    }
};

RowWriter::RowWriter(Format format, char separator, const std::vector<Noise>& noises,
                     const std::vector<Protector>& protectors, BufferedOutput& out)
    : impl_(new Impl(format, separator, out, noises.data(), protectors.data())) {
    EscapedNames& names = *impl_->names;
    for (const Noise& n : noises) names.noises.push_back(impl_->escape(n.name, true));
    for (const Protector& p : protectors) names.protectors.push_back(impl_->escape(p.name, true));
    // By the method's code, 1 to 5.
    names.methods.resize(METHOD_OCTAVE_BAND + 1);
    for (CalcMethod m : kAllMethods) names.methods[static_cast<size_t>(m)] = impl_->escape(MethodName(m));
    for (int i = 0; i < kFields; i++) impl_->widths[i] = std::strlen(kHeader[i]);
}

RowWriter::RowWriter(const RowWriter& whole, BufferedOutput& out)
    : impl_(new Impl(whole.impl_->format, whole.impl_->separator, out, whole.impl_->noiseBase,
                     whole.impl_->protectorBase)) {
    impl_->names = whole.impl_->names;
    impl_->widths = whole.impl_->widths;
    impl_->measuring = whole.impl_->measuring;
    impl_->firstRow = false;
}

void RowWriter::measured(const RowWriter& part) {
    for (int i = 0; i < kFields; i++) impl_->widths[i] = std::max(impl_->widths[i], part.impl_->widths[i]);
}

// A part's first JSON row carries the comma that only the whole's first
// row goes without.
void RowWriter::rows(std::string_view bytes) {
    Impl& w = *impl_;
    if (bytes.empty()) return;
    w.out.put(bytes.substr(w.firstRow && w.format == Format::Json ? 1 : 0));
    w.firstRow = false;
}

RowWriter::~RowWriter() = default;

bool RowWriter::needsMeasuring() const { return impl_->format == Format::Text || impl_->format == Format::Markdown; }
void RowWriter::startMeasuring() { impl_->measuring = true; }
void RowWriter::stopMeasuring() { impl_->measuring = false; }

void RowWriter::begin() {
    Impl& w = *impl_;
    switch (w.format) {
        case Format::Json: w.out.put('['); break;
        case Format::Csv:
            // A spreadsheet takes a file without this mark for its locale's code page.
            if (w.separator == ';') w.out.put("\xEF\xBB\xBF");
            [[fallthrough]];
        default:
            w.cells({kHeader[0], kHeader[1], kHeader[2], kHeader[3], kHeader[4]});
            if (w.format == Format::Markdown) {
                w.out.put('|');
                for (int i = 0; i < kFields; i++) {
                    w.out.put(i == 3 ? "-" : ":");
                    for (size_t k = 0; k < w.widths[i]; k++) w.out.put('-');
                    w.out.put(i == 3 ? ":|" : "-|");
                }
                w.out.put('\n');
            }
            break;
    }
    w.firstRow = true;
}

void RowWriter::row(const Noise& noise, const Protector& protector, CalcMethod method, const COMPARISONROW& row) {
    Impl& w = *impl_;
    const std::string_view name = w.names->protectors[static_cast<size_t>(&protector - w.protectorBase)];
    if (!w.measuring && (w.format == Format::Csv || w.format == Format::Json)) {
        std::uint64_t bits;
        std::memcpy(&bits, &row.earLevel, sizeof(bits));
        const Impl::Key key{&noise, method, row.status, bits};
        if (!(key == w.key)) {
            w.key = key;
            const std::string_view noiseName = w.names->noises[static_cast<size_t>(&noise - w.noiseBase)];
            const std::string_view methodName = w.names->methods[static_cast<size_t>(method)];
            std::string_view level;
            if (row.status == CMP_RATED)
                level = w.levels.text(row.earLevel, w.format == Format::Csv && w.separator == ';');
            const std::string_view rating = w.rating(row.rating);
            if (w.format == Format::Csv) {
                w.prefix.assign(noiseName).push_back(w.separator);
                ((w.suffix.assign(1, w.separator) += methodName) += w.separator) += level;
                ((w.suffix += w.separator) += rating) += '\n';
            } else {
                ((w.prefix.assign(",\n  {\"noise\": ") += noiseName) += ", \"protector\": ");
                ((w.suffix.assign(", \"method\": ") += methodName) += ", \"ear_level\": ") +=
                    level.empty() ? "null" : level;
                ((w.suffix += ", \"rating\": ") += rating) += '}';
            }
        }
        // The first JSON row has no comma before it.
        w.put3(std::string_view(w.prefix).substr(w.firstRow && w.format == Format::Json ? 1 : 0), name, w.suffix);
        w.firstRow = false;
        return;
    }
    std::string_view level;
    if (row.status == CMP_RATED) level = w.levels.text(row.earLevel, w.format == Format::Csv && w.separator == ';');
    const std::string_view rating = w.rating(row.rating);
    const std::array<std::string_view, kFields> fields = {w.names->noises[static_cast<size_t>(&noise - w.noiseBase)],
                                                          name, w.names->methods[static_cast<size_t>(method)], level,
                                                          rating};
    if (w.measuring) {
        for (int i = 0; i < kFields; i++) w.widths[i] = std::max(w.widths[i], CharacterCount(fields[i]));
        return;
    }
    w.cells(fields);
}

void RowWriter::end() {
    if (impl_->format == Format::Json) impl_->out.put(impl_->firstRow ? "]\n" : "\n]\n");
}

}  // namespace kalto_calc
