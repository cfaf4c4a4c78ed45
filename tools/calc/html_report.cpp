/*
 * Writes a survey's report as one HTML page: the run's particulars, a summary, the warnings, then
 * a section for each noise with a table for each method. begin() comes first, row() once for each
 * result and end() last; the rows must come grouped by noise and method, since a change of either
 * closes a table. Each step builds its own REPORTTEXT, which put() sends to the output and frees.
 * Names arrive in UTF-8 and leave as escaped text in the page, or in the one-byte code page for
 * the pictures.
 */
#include "tools/calc/html_report.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/kalto.h"
#include "archive/data_file_keys.h"
#include "report/layout.h"
#include "tools/calc/text_utils.h"
#include "win16/cp1252.h"

namespace kalto_calc {

// Characters that Windows-1252 has are gathered in page and escaped together by AppendHtmlText;
// any other first flushes that run, to keep the order, and then goes out as a numeric reference.
// "aΩb" gives "a", "&#937;", "b". Malformed input becomes U+FFFD, so "&#65533;". The loop has no
// step of its own: decodeUtf8 moves i.
void AppendUtf8Html(REPORTTEXT* out, std::string_view utf8) {
    std::string page;
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0xFFFD;
        if (!win16::decodeUtf8(utf8, i, u)) u = 0xFFFD;
        const auto byte = win16::unicodeToCp1252(u);
        // The C1 controls the page maps its unassigned bytes to are no text.
        if (byte && !(u >= 0x80 && u <= 0x9F)) {
            page.push_back(static_cast<char>(*byte));
            continue;
        }
        AppendHtmlText(out, page.c_str());
        page.clear();
        // The highest code point, 1114111, makes "&#1114111;": 10 characters and the final zero
        // fit in 16.
        char reference[16];
        std::snprintf(reference, sizeof(reference), "&#%u;", static_cast<unsigned>(u));
        // Appended as it stands: through AppendHtmlText its ampersand would be escaped and the
        // reference shown as text.
        AppendReportText(out, reference, std::strlen(reference));
    }
    AppendHtmlText(out, page.c_str());
}

// One byte for each character decoded, with '?' for a malformed one or one that Windows-1252
// lacks: "Ω 3" gives "? 3". No numeric references here, since this text is not read as HTML.
std::string Utf8ToPictureText(std::string_view utf8) {
    std::string page;
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        const bool good = win16::decodeUtf8(utf8, i, u);
        const auto byte = good ? win16::unicodeToCp1252(u) : std::nullopt;
        page.push_back(byte && !(u >= 0x80 && u <= 0x9F) ? static_cast<char>(*byte) : '?');
    }
    return page;
}

namespace {

// Both lists go by the protector's place, the index that the rows carry, so they must keep the
// same length and order.
struct NameContext {
    const std::vector<Protector>* protectors;
    const std::vector<std::string>* pictureNames;
};

// The pointer is into the report's own strings, which are filled in the constructor and not
// changed afterwards, so it outlasts the call.
LPCSTR PictureName(int index, void* context) {
    return (*static_cast<NameContext*>(context)->pictureNames)[static_cast<size_t>(index)].c_str();
}

void Append(REPORTTEXT* out, const char* text) { AppendReportText(out, text, std::strlen(text)); }

// The name, and beside it whether the archive cut it.
void AppendProtectorName(REPORTTEXT* out, const Protector& protector) {
    AppendUtf8Html(out, protector.name);
    if (!protector.fullName.empty()) Append(out, " <i>(nome troncato a 64 caratteri)</i>");
}

void AppendName(REPORTTEXT* out, int index, void* context) {
    AppendProtectorName(out, (*static_cast<NameContext*>(context)->protectors)[static_cast<size_t>(index)]);
}

// A file as given and, where that is another text, as the absolute path of
// what was read.
void AppendFile(REPORTTEXT* out, const std::string& given) {
    std::error_code failed;
    // canonical() follows links but fails where the path does not exist; the path is then only
    // made absolute and its "." and ".." parts removed as text. "noise.csv" read in /tmp shows a
    // second line "/tmp/noise.csv", while a path already in that form is shown once.
    std::filesystem::path absolute = std::filesystem::canonical(given, failed);
    if (failed) absolute = std::filesystem::absolute(given, failed).lexically_normal();
    AppendUtf8Html(out, given);
    if (absolute.string() == given) return;
    Append(out, "<br>\n");
    AppendUtf8Html(out, absolute.string());
}

// A word of the rating as a column's heading: without its final point.
void AppendHeading(REPORTTEXT* out, LPCSTR word) {
    std::string text = word;
    if (!text.empty() && text.back() == '.') text.pop_back();
    Append(out, "<th class=\"num\">");
    AppendHtmlText(out, text.c_str());
    Append(out, "</th>");
}

// The rated ranks that share a word, next to each other in the order, make
// one column of the summary: the first rank of each column and the end.
std::vector<int> RatedColumns(double actionLevel) {
    // If ranks 0 to 4 had the words A, A, B, C, C, the result would be 0, 2, 3, 5: column c takes
    // the ranks from starts[c] up to but not including starts[c + 1]. The closing entry gives the
    // last column its end, so there is one column fewer than entries.
    std::vector<int> starts;
    for (int rank = 0; rank < COMPARISON_RATED_RANKS; rank++)
        if (rank == 0 ||
            std::strcmp(ComparisonRankWord(rank, actionLevel), ComparisonRankWord(rank - 1, actionLevel)) != 0)
            starts.push_back(rank);
    starts.push_back(COMPARISON_RATED_RANKS);
    return starts;
}

}  // namespace

// An argument made only of plain characters stays as it is; any other goes in single quotes, where
// a shell takes everything literally but the quote itself. That one closes the quotes, adds an
// escaped quote and opens them again: it's becomes 'it'\''s'. An empty argument becomes '', or it
// would vanish from the command line.
std::string ShellQuoted(const std::string& argument) {
    static const char kPlain[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=,:+@%";
    if (!argument.empty() && argument.find_first_not_of(kPlain) == std::string::npos) return argument;
    std::string quoted = "'";
    for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

HtmlReport::HtmlReport(const std::vector<Noise>& noises, const std::vector<Protector>& protectors, const ReportRun& run,
                       const SurveySummary& summary, BufferedOutput& out)
    : noises_(noises),
      protectors_(protectors),
      run_(run),
      summary_(summary),
      actionLevel_(summary.actionLevel()),
      out_(out) {
    // Converted once for the whole run, in the protectors' order, because every table looks the
    // names up by index.
    for (const Protector& p : protectors) pictureNames_.push_back(Utf8ToPictureText(p.name));
}

HtmlReport::~HtmlReport() = default;

// Takes over the text: it is freed whether or not it was written, so a caller starts a new one
// with InitReportText. A text that could not be built is left out whole and clears ok_, which
// nothing here sets again. A text with nothing appended may have a null pointer, hence the empty
// string.
void HtmlReport::put(REPORTTEXT* text) {
    if (text->ok)
        out_.put(std::string_view(text->text ? text->text : "", text->length));
    else
        ok_ = false;
    FreeReportText(text);
}

// The summary stands before the sections, so it must already hold the results of the whole run
// when this is called, before the first row() arrives.
void HtmlReport::begin() {
    REPORTTEXT text;
    InitReportText(&text);
    AppendReportHead(&text, "Kalto - Rapporto della rilevazione", run_.when.c_str());
    appendRun(&text);
    appendSummary(&text);
    appendWarnings(&text);
    put(&text);
}

void HtmlReport::appendRun(REPORTTEXT* text) const {
    char level[LEVEL_TEXT_LEN];
    LevelText(level, actionLevel_);
    Append(text, "<table>\n<tr><th>Data</th><td>");
    AppendHtmlText(text, run_.when.c_str());
    Append(text, "</td></tr>\n<tr><th>Rumori</th><td>");
    if (run_.noiseFile.empty())
        Append(text, "uno, dalle opzioni del comando");
    else
        AppendFile(text, run_.noiseFile);
    Append(text, "</td></tr>\n<tr><th>DPI</th><td>");
    if (run_.protectorsFromFile)
        AppendFile(text, run_.dataFile);
    else
        Append(text, "uno, dalle opzioni del comando");
    Append(text, "</td></tr>\n<tr><th>Livello d'azione</th><td>");
    Append(text, level);
    if (run_.levelGiven) {
        Append(text, " dBA, dall'opzione --level</td></tr>\n");
    } else {
        Append(text, " dBA, dal file dati (" SETTINGS_SECTION ", " ACTION_LEVEL_KEY "; 85 dove manca)");
        // With a protector from the options, the DPI row above names no file, so the data file
        // that the level comes from is named here.
        if (!run_.protectorsFromFile) {
            Append(text, ":<br>\n");
            AppendFile(text, run_.dataFile);
        }
        Append(text, "</td></tr>\n");
    }
    Append(text, "<tr><th>Comando</th><td><code>");
    for (size_t i = 0; i < run_.commandLine.size(); i++) {
        if (i > 0) Append(text, " ");
        // Quoted for the shell first and escaped for HTML second; the other way round, the shell
        // quoting would see the characters of the escapes.
        AppendUtf8Html(text, ShellQuoted(run_.commandLine[i]));
    }
    char line[128];
    std::snprintf(line, sizeof(line),
                  "</code></td></tr>\n</table>\n<p>kalto-calc versione " KALTO_VERSION
                  " &middot; %zu rumori, %zu DPI</p>\n",
                  noises_.size(), protectors_.size());
    Append(text, line);
}

void HtmlReport::appendNoiseName(REPORTTEXT* text, const Noise& noise) const {
    if (noise.name.empty()) {
        char number[32];
        // The number is the noise's place in noises_, worked out from its address, so noise must
        // be an element of that vector and not a copy. Named noises count too: a nameless third
        // one is "n. 3".
        std::snprintf(number, sizeof(number), "n. %d", static_cast<int>(&noise - noises_.data()) + 1);
        Append(text, number);
    } else {
        AppendUtf8Html(text, noise.name);
    }
}

// Per noise and method the best suited protector, and the count of each
// rating: the rated ones as columns in the list's order, those without a
// level in one column by their words.
void HtmlReport::appendSummary(REPORTTEXT* text) const {
    // Without lines there is no section at all, not even its heading.
    if (summary_.lines().empty()) return;
    const std::vector<int> columns = RatedColumns(actionLevel_);
    Append(text,
           "<h2>Sintesi</h2>\n<table class=\"summary\">\n<thead><tr><th>Rumore</th><th>Metodo di calcolo</th><th>DPI "
           "pi&ugrave; "
           "idoneo</th>");
    for (size_t c = 0; c + 1 < columns.size(); c++) AppendHeading(text, ComparisonRankWord(columns[c], actionLevel_));
    Append(text, "<th>Senza livello</th></tr></thead>\n<tbody>\n");
    for (const SummaryLine& line : summary_.lines()) {
        Append(text, "<tr><td class=\"name\">");
        appendNoiseName(text, *line.noise);
        Append(text, "</td><td>");
        AppendHtmlText(text, MethodName(line.method));
        // The name may break anywhere, the level and its rating nowhere:
        // the column is never narrower than "79.0 dBA, ACCETTABILE.".
        Append(text, "</td><td><span class=\"name\">");
        // The span opened above is closed in both branches: here after the name, with a second one
        // opened for the level and its rating.
        if (const COMPARISONROW* best = summary_.bestSuited(line)) {
            char level[LEVEL_TEXT_LEN];
            LevelText(level, best->earLevel);
            AppendProtectorName(text, protectors_[static_cast<size_t>(best->index)]);
            Append(text, "</span><br>\n<span class=\"num\">");
            Append(text, level);
            Append(text, " dBA, ");
            AppendHtmlText(text, best->rating);
            Append(text, "</span>");
        } else {
            Append(text, "nessuno idoneo</span>");
        }
        Append(text, "</td>");
        for (size_t c = 0; c + 1 < columns.size(); c++) {
            int count = 0;
            // Ranks that share a word are added up here, since the heading shows that word once.
            for (int rank = columns[c]; rank < columns[c + 1]; rank++) count += line.counts[rank];
            char cell[48];
            std::snprintf(cell, sizeof(cell), "<td class=\"num\">%d</td>", count);
            Append(text, cell);
        }
        Append(text, "<td>");
        // Also tells whether a count was written: it is still empty after the loop only if every
        // rank without a level had none, and the cell then shows "0". Counts of 2 and 1 read "2
        // ..., 1 ...".
        const char* separator = "";
        for (int rank = COMPARISON_RATED_RANKS; rank < COMPARISON_RANKS; rank++) {
            if (line.counts[rank] == 0) continue;
            char count[32];
            std::snprintf(count, sizeof(count), "%s%d ", separator, line.counts[rank]);
            Append(text, count);
            AppendHtmlText(text, ComparisonRankWord(rank, actionLevel_));
            separator = ", ";
        }
        if (!*separator) Append(text, "0");
        Append(text, "</td></tr>\n");
    }
    Append(text, "</tbody>\n</table>\n");
}

// A class that the levels contradict matters where the HML check takes it:
// one the file states always, the default one only when the check ran.
bool HtmlReport::classWarned(const Noise& noise) const {
    return (noise.classGiven || run_.hmlCheck) && ClassDisagrees(noise.levels);
}

// Only for a noise that classWarned() accepts: the text names the class opposite to the one used
// as the one the levels give. With LAeq 90, LCeq 97 and class HM the difference is 7 dB, and the
// levels are said to give class L.
void HtmlReport::appendClassWarning(REPORTTEXT* text, const Noise& noise) const {
    const bool classL = noise.levels.hmlClassL != FALSE;
    char difference[LEVEL_TEXT_LEN];
    LevelText(difference, noise.levels.lceq - noise.levels.laeq);
    Append(text, classL ? "la classe di rumore L" : "la classe di rumore HM");
    Append(text, noise.classGiven ? " indicata" : " presa dove non ne &egrave; indicata una (--hml-class, HM senza)");
    Append(text, " non concorda con i livelli: LCeq &minus; LAeq = ");
    Append(text, difference);
    Append(text, classL ? " dB, classe HM (non oltre 5 dB)." : " dB, classe L (oltre 5 dB).");
    Append(text, " Il controllo HML &egrave; calcolato con la classe ");
    Append(text, noise.classGiven ? "indicata." : "presa.");
}

void HtmlReport::appendWarnings(REPORTTEXT* text) const {
    bool any = false;
    // The first item also writes the heading and opens the list, so a run without warnings leaves
    // no empty section; any then decides whether the list is closed at the end.
    auto item = [&]() {
        Append(text, any ? "<li>" : "<h2>Avvertenze</h2>\n<ul>\n<li>");
        any = true;
    };
    for (const Noise& noise : noises_) {
        if (!classWarned(noise)) continue;
        item();
        Append(text, "Rumore ");
        appendNoiseName(text, noise);
        if (noise.line > 0) {
            char line[48];
            std::snprintf(line, sizeof(line), " (riga %d)", noise.line);
            Append(text, line);
        }
        Append(text, ": ");
        appendClassWarning(text, noise);
        Append(text, "</li>\n");
    }
    for (const Protector& protector : protectors_) {
        // An empty fullName means that the name was not cut, so there is nothing to warn of.
        if (protector.fullName.empty()) continue;
        item();
        char length[96];
        std::snprintf(length, sizeof(length), "&raquo; (%zu caratteri)", CharacterCount(protector.fullName));
        Append(text, "DPI &laquo;<span class=\"name\">");
        AppendUtf8Html(text, protector.name);
        Append(text,
               "</span>&raquo;: l'indice del file dati ne ha un nome pi&ugrave; lungo dei 64 caratteri che Kalto "
               "ne legge, &laquo;<span class=\"name\">");
        AppendUtf8Html(text, protector.fullName);
        Append(text, "</span>");
        Append(text, length);
        Append(text, "; i suoi valori sono quelli della sezione del nome troncato, come nel programma.</li>\n");
    }
    if (any) Append(text, "</ul>\n");
}

// Holds the rows back until the noise or the method changes, because AppendComparison takes a
// whole list at once. Noises are compared by address, so two with the same name still get a
// section each. A noise that yields no rows never gets here and has no section. The protector is
// not needed: the table finds it again by the row's index.
void HtmlReport::row(const Noise& noise, const Protector& protector, CalcMethod method, const COMPARISONROW& row) {
    (void)protector;
    if (&noise != noise_ || method != method_) {
        // Before the new heading, so that the last table stays under its own noise, and before
        // noise_ and method_ change, since flushGroup() reads them.
        flushGroup();
        if (&noise != noise_) {
            REPORTTEXT text;
            InitReportText(&text);
            Append(&text, "<h2>Rumore ");
            appendNoiseName(&text, noise);
            Append(&text, "</h2>\n");
            AppendNoiseTable(&text, METHOD_NONE, &noise.levels);
            if (classWarned(noise)) {
                Append(&text, "<p><b>Attenzione:</b> ");
                appendClassWarning(&text, noise);
                Append(&text, "</p>\n");
            }
            put(&text);
        }
        noise_ = &noise;
        method_ = method;
    }
    rows_.push_back(row);
}

void HtmlReport::flushGroup() {
    // At the first row nothing is held yet, and this return keeps noise_ from being read before it
    // is set.
    if (rows_.empty()) return;
    REPORTTEXT text;
    InitReportText(&text);
    Append(&text, "<h3>Metodo di calcolo: ");
    AppendHtmlText(&text, MethodName(method_));
    Append(&text, "</h3>\n");
    NameContext context{&protectors_, &pictureNames_};
    // Under each picture: its noise, as its section's heading names it, and its method.
    std::string caption = "Rumore ";
    if (noise_->name.empty())
        caption += "n. " + std::to_string(noise_ - noises_.data() + 1);
    else
        caption += Utf8ToPictureText(noise_->name);
    caption += std::string(", metodo: ") + MethodName(method_) + ".";
    REPORTCOMPARISON comparison{method_,     actionLevel_, rows_.data(), static_cast<int>(rows_.size()),
                                PictureName, AppendName,   &context,     caption.c_str()};
    char prefix[32];
    // Each table gets a prefix of its own, s1, s2 and so on through the page. The count also tells
    // end() whether any table was written.
    std::snprintf(prefix, sizeof(prefix), "s%d", ++sections_);
    AppendComparison(&text, &comparison, prefix);
    put(&text);
    // Emptied only after put(), since comparison points into rows_; otherwise the next table would
    // repeat these rows.
    rows_.clear();
}

void HtmlReport::end() {
    // No later row closes the last group, so it is written here. It must come before the test of
    // sections_, which would still be 0 in a run with a single group.
    flushGroup();
    REPORTTEXT text;
    InitReportText(&text);
    if (sections_ == 0) Append(&text, "<p>Nessun rumore ha i dati di un metodo richiesto.</p>\n");
    AppendReportEnd(&text);
    put(&text);
}

}  // namespace kalto_calc
