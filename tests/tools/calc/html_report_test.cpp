// kalto-calc --format html: the report of a survey, in the Windows-1252 of
// the program's own report, its UTF-8 names converted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/report/xml_check.h"
#include "tests/tools/calc/command_output.h"
#include "tools/calc/html_report.h"

namespace {

// Checks the HTML report from its smallest parts up to whole surveys. The first tests call the
// text conversion and the shell quoting directly; the others write a noise file and a protector
// archive to a temporary directory, run the real program on them and search the page it prints.
// The CSV output of the same inputs serves as the reference for rows, order and counts, so the
// page is compared with another format and not with a stored copy. The survey tests reuse the
// first fixture but replace its two files, and read the summary table through SummaryCells.
struct Utf8Case {
    const char* utf8;
    const char* html;     // in the page
    const char* picture;  // in a picture
};

class Utf8Names : public ::testing::TestWithParam<Utf8Case> {};

// One name has two targets. The page keeps UTF-8 where Windows-1252 has the character and uses a
// numeric reference otherwise, while a picture gets Windows-1252 bytes with "?" for what does not
// fit.
TEST_P(Utf8Names, BecomeTheBytesOfThePageOrReferences) {
    REPORTTEXT out;
    InitReportText(&out);
    kalto_calc::AppendUtf8Html(&out, GetParam().utf8);
    // Constructing a std::string from a null pointer is undefined, so a null text is compared as
    // an empty one.
    EXPECT_EQ(std::string(out.text ? out.text : ""), GetParam().html);
    FreeReportText(&out);
    EXPECT_EQ(kalto_calc::Utf8ToPictureText(GetParam().utf8), GetParam().picture);
}

// The snowman is U+2603, 9731 in decimal, hence &#9731;. The broken byte FF becomes U+FFFD,
// decimal 65533. Markup characters are escaped for the page but left as they are in the picture
// text, so the "<&>" row tells the two conversions apart.
INSTANTIATE_TEST_SUITE_P(Names, Utf8Names,
                         ::testing::Values(Utf8Case{"Cuffia", "Cuffia", "Cuffia"},
                                           Utf8Case{"citt\xC3\xA0 \xE2\x82\xAC", "citt\xC3\xA0 \xE2\x82\xAC",
                                                    "citt\xE0 \x80"},  // à and the euro
                                           Utf8Case{"\xE2\x98\x83 <&>", "&#9731; &lt;&amp;&gt;", "? <&>"},  // a snowman
                                           Utf8Case{"\xF0\x9F\x94\x8A", "&#128266;", "?"},  // beyond the plane
                                           Utf8Case{"a\xFFz", "a&#65533;z", "a?z"},         // not UTF-8
                                           Utf8Case{"\xC2\x81", "&#129;",
                                                    "?"}));  // a C1 control, though the page maps a byte to it

size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    // Advances by one character, so overlapping matches would count too; the tags searched for
    // here cannot overlap.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
    return n;
}

// Gives each test its own directory with two noises and two protectors, and runs the program on
// them.
class CalcHtml : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
        // constant string.
        std::string pattern = (std::filesystem::temp_directory_path() / "kalto-html-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        // The first name holds a character outside Windows-1252, an accented letter and markup, so
        // one row exercises the three kinds of conversion. Pressa leaves the seven octave bands
        // empty.
        std::ofstream(dir_ + "/noise.csv", std::ios::binary)
            << "name,LAeq,LCeq,125,250,500,1000,2000,4000,8000,class\n"
               "Tornio \xE2\x98\x83 citt\xC3\xA0 <1>,95,97,80,85,90,92,88,85,80,HM\n"
               "Pressa,100,105,,,,,,,,L\n";
        // Windows-1252 names, as the program writes its archive.
        std::ofstream(dir_ + "/kalto.db", std::ios::binary)
            << "[NOMEDPI]\r\nUltimo=2\r\n1=Cuffia \"\xE0\" <&>\r\n2=Inserto\r\n"
               "[Cuffia \"\xE0\" <&>]\r\n0=10\r\n1=15\r\n2=20\r\n3=25\r\n4=30\r\n5=32\r\n6=30\r\nH=30\r\nM=25\r\n"
               "L=20\r\nS=25\r\n[Inserto]\r\nH=28\r\nM=22\r\nL=18\r\nS=20\r\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Returns the program's standard output; the exit status is dropped, so a failed run shows up
    // as missing text.
    std::string Run(const std::string& format) {
        return Output(std::string(KALTO_CALC_PROGRAM) + " --noise " + dir_ + "/noise.csv --db " + dir_ +
                      "/kalto.db --format " + format);
    }
    std::string dir_;
};

TEST_F(CalcHtml, IsASectionPerNoiseAndATablePerMethod) {
    const std::string html = Run("html");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("@page {\n  size: A4;"), std::string::npos);
    // The page must end with the closing tag and its newline, 8 characters, which also catches
    // output cut short.
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
    EXPECT_NE(html.find("<h2>Rumore Tornio &#9731; citt\xC3\xA0 &lt;1&gt;</h2>"), std::string::npos);
    EXPECT_NE(html.find("<h2>Rumore Pressa</h2>"), std::string::npos);
    EXPECT_EQ(Count(html, "<h2>Rumore "), 2u);
    // The first noise has every value: five methods; the second LAeq and
    // LCeq: all but the octave band.
    EXPECT_EQ(Count(html, "<h3>Metodo di calcolo: "), 9u);
    // Just Tornio has octave bands, while the corrected SNR runs for both noises.
    EXPECT_EQ(Count(html, "<h3>Metodo di calcolo: Banda d&#39;ottava</h3>"), 1u);
    EXPECT_EQ(Count(html, "<h3>Metodo di calcolo: SNR &lt;corretto&gt;</h3>"), 2u);
    // One picture per table: five for the first noise and four for the second.
    EXPECT_EQ(Count(html, "<svg "), 9u);
    EXPECT_EQ(Count(html, "<td class=\"name\">Cuffia &quot;\xC3\xA0&quot; &lt;&amp;&gt;</td>"), 9u);
    // One set for the whole page, because the pictures are inline and share the document's ids; a
    // repeated id could make a reference in one picture resolve to another.
    std::set<std::string> ids;
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) {
        // The 6 is the length of "</svg>", so the piece checked includes its own end tag.
        const std::string svg = html.substr(at, html.find("</svg>", at) + 6 - at);
        EXPECT_EQ(xml_check::Check(svg), "");
        for (const std::string& id : xml_check::Ids(svg)) EXPECT_TRUE(ids.insert(id).second) << id;
    }
}

// Every row of the CSV, level and word, in the report's tables in its order.
TEST_F(CalcHtml, HoldsTheRowsOfTheCsv) {
    const std::string html = Run("html");
    const std::string csv = Run("csv");
    std::vector<std::string> expected;
    std::istringstream lines(csv);
    std::string line;
    // Drops the header line.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // noise,protector,method,ear_level,rating: the protector's name may be quoted, the rest holds no comma.
        const size_t rating = line.rfind(','), level = line.rfind(',', rating - 1), method = line.rfind(',', level - 1);
        ASSERT_NE(method, std::string::npos) << line;
        std::string name = line.substr(line.find(',') + 1, method - line.find(',') - 1);
        // The one name that CSV has to quote is the one with quotation marks, so it is replaced by
        // its known form in the page instead of being unquoted and escaped here.
        if (name.front() == '"') name = "Cuffia &quot;\xC3\xA0&quot; &lt;&amp;&gt;";
        std::string word = line.substr(rating + 1);
        // The page puts a full stop after a rating, but not after these two phrases for rows
        // without a level.
        if (word != "dati insufficienti" && word != "non valutabile") word += ".";
        expected.push_back("<td class=\"name\">" + name + "</td><td class=\"num\">" +
                           line.substr(level + 1, rating - level - 1) + "</td><td>" + word + "</td>");
    }
    // Nine lists of two protectors. A fixed number keeps the loop below from passing on an empty
    // CSV.
    ASSERT_EQ(expected.size(), 18u) << csv;
    size_t at = 0;
    for (const std::string& e : expected) {
        // Each search starts at the previous match, so a row that stands earlier in the page than
        // its predecessor is not found. This is what checks the order.
        at = html.find(e, at);
        ASSERT_NE(at, std::string::npos) << e;
    }
}

TEST_F(CalcHtml, IsDatedAndNamesItsInputsAndCommand) {
    // Runs from inside the directory so that the inputs can be given as relative names; the page
    // must show the name as typed and then the full path.
    const std::string html = Output("cd " + dir_ + " && " + KALTO_CALC_PROGRAM +
                                    " --noise noise.csv --db ./kalto.db --format html --date '2026-12-30 16:18' "
                                    "2>/dev/null");
    // The temporary directory may be reached through a symbolic link, so the expected path is
    // resolved before it is compared.
    const std::string dir = std::filesystem::canonical(dir_).string();
    EXPECT_NE(html.find("<tr><th>Data</th><td>30/12/2026 16:18</td></tr>\n"), std::string::npos);
    EXPECT_NE(html.find("<tr><th>Rumori</th><td>noise.csv<br>\n" + dir + "/noise.csv</td></tr>\n"), std::string::npos);
    EXPECT_NE(html.find("<tr><th>DPI</th><td>./kalto.db<br>\n" + dir + "/kalto.db</td></tr>\n"), std::string::npos);
    // The archive written here has no action level, and 85 is what the reader then uses.
    EXPECT_NE(html.find("<tr><th>Livello d'azione</th><td>85.0 dBA, dal file dati"), std::string::npos);
    // The command is quoted for a shell first and escaped for HTML afterwards, so the quotes
    // around the date appear as &#39;.
    EXPECT_NE(html.find(std::string("<tr><th>Comando</th><td><code>") + KALTO_CALC_PROGRAM +
                        " --noise noise.csv --db ./kalto.db --format html --date &#39;2026-12-30 16:18&#39;</code>"),
              std::string::npos);
    // Without --date, now.
    EXPECT_TRUE(std::regex_search(Run("html"), std::regex("<tr><th>Data</th><td>[0-3][0-9]/[01][0-9]/[0-9]{4} "
                                                          "[0-2][0-9]:[0-5][0-9]</td></tr>")));
}

struct QuoteCase {
    const char* argument;
    const char* quoted;
};

class ShellQuoting : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ShellQuoting, GivesTheArgumentBackToAShell) {
    EXPECT_EQ(kalto_calc::ShellQuoted(GetParam().argument), GetParam().quoted);
}

// Arguments made of plain characters stay as they are, and the others go in single quotes, where a
// shell expands nothing: $HOME stays literal. A single quote cannot stand inside such quotes, so
// l'area closes them, adds an escaped quote and opens them again. An empty argument needs '' or it
// would vanish from the command.
INSTANTIATE_TEST_SUITE_P(Arguments, ShellQuoting,
                         ::testing::Values(QuoteCase{"--noise=rilievo_2026.csv", "--noise=rilievo_2026.csv"},
                                           QuoteCase{"", "''"}, QuoteCase{"Cuffia A", "'Cuffia A'"},
                                           QuoteCase{"<b>&", "'<b>&'"}, QuoteCase{"l'area", "'l'\\''area'"},
                                           QuoteCase{"$HOME", "'$HOME'"}, QuoteCase{"citt\xC3\xA0", "'citt\xC3\xA0'"}));

// ---- surveys: the summary, the warnings ------------------------------------------------

// The summary's lines as its cells hold them, without the spans that say
// where a line may break.
std::vector<std::vector<std::string>> SummaryCells(const std::string& html) {
    std::vector<std::vector<std::string>> lines;
    const size_t start = html.find("<h2>Sintesi</h2>");
    // A page without a summary gives no lines, which the callers notice when they compare sizes.
    if (start == std::string::npos) return lines;
    const std::string table = html.substr(start, html.find("</table>", start) - start);
    // [\s\S] is used because a dot does not match a line break and the cells contain some. The
    // lazy repeat stops at the nearest end tag. A row must begin with a td, so heading rows made
    // of th are passed over.
    const std::regex row("<tr>(<td[\\s\\S]*?)</tr>"), cell("<td[^>]*>([\\s\\S]*?)</td>");
    for (std::sregex_iterator r(table.begin(), table.end(), row), end; r != end; ++r) {
        // Kept in a named string because the iterator over the cells points into it; a temporary
        // would be gone before the loop ends.
        const std::string cells = (*r)[1];
        lines.emplace_back();
        const std::regex span("</?span[^>]*>");
        for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c)
            lines.back().push_back(std::regex_replace(std::string((*c)[1]), span, ""));
    }
    return lines;
}

// One run of the survey inputs with extra options and what the page must then show: the lines of
// the summary, the warnings and the marks for a shortened name.
struct SurveyCase {
    const char* name;
    const char* args;  // after the inputs
    // Per line of the summary: noise, method, best suited as shown.
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> warnings;  // each the start of an item
    size_t cutMarks;                    // names shown with "(nome troncato ...)"
};
void PrintTo(const SurveyCase& c, std::ostream* os) { *os << c.name; }

const char kSurveyNoises[] =
    "name,LAeq,LCeq,125,250,500,1000,2000,4000,8000,class\n"
    "Tornio,95,97,80,85,90,92,88,85,80,HM\n"  // class as its levels say
    "Pressa,100,107,,,,,,,,HM\n"              // 7 dB: class L
    "Sega,92,,,,,,,,,L\n"                     // without LCeq only the user can say
    ",90,96,,,,,,,,\n";                       // no class: the default HM, and 6 dB
// 66 characters, two more than the archive reads from an index entry. The cut falls inside the
// last word and leaves 60 C and " lun".
const std::string kLongName = std::string(60, 'C') + " lungo";

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one CalcHtml already has.
class CalcHtmlSurveys : public CalcHtml, public ::testing::WithParamInterface<SurveyCase> {
protected:
    void SetUp() override {
        // Must come first, as it creates the directory; the streams below then truncate and
        // rewrite its two files.
        CalcHtml::SetUp();
        std::ofstream(dir_ + "/noise.csv", std::ios::binary) << kSurveyNoises;
        // The index holds the long name in full, but its section is headed by the first 64
        // characters, which is the name the reader looks up.
        std::ofstream(dir_ + "/kalto.db", std::ios::binary)
            << "[NOMEDPI]\r\nUltimo=3\r\n1=Cuffia\r\n2=Inserto\r\n3=" << kLongName << "\r\n"
            << "[Cuffia]\r\n0=10\r\n1=15\r\n2=20\r\n3=25\r\n4=30\r\n5=32\r\n6=30\r\nH=30\r\nM=25\r\nL=20\r\n"
               "S=25\r\n[Inserto]\r\nH=28\r\nM=22\r\nL=18\r\nS=20\r\n["
            << kLongName.substr(0, 64) << "]\r\nS=12\r\nH=14\r\nM=12\r\nL=10\r\n";
    }
    std::string RunSurvey(const std::string& format) {
        // The date is fixed for HTML, and left out for the other formats because --date is refused
        // without it. Standard error is discarded.
        return Output(std::string(KALTO_CALC_PROGRAM) + " --noise " + dir_ + "/noise.csv --db " + dir_ +
                      "/kalto.db --format " + format + " " + GetParam().args +
                      (format == "html" ? " --date '2026-12-30 16:18'" : "") + " 2>/dev/null");
    }
};

// Each line of the summary counts the rows of its list in the CSV, rating by
// rating, and names the list's first protector when its rating accepts it.
TEST_P(CalcHtmlSurveys, SummaryCountsTheRows) {
    const std::string csv = RunSurvey("csv");
    // From the method names of the CSV to the headings of the page, already escaped as HTML.
    const std::map<std::string, std::string> methods = {{"snr", "SNR"},
                                                        {"snr-corrected", "SNR &lt;corretto&gt;"},
                                                        {"hml-check", "Controllo HML"},
                                                        {"hml", "Metodo HML"},
                                                        {"octave", "Banda d&#39;ottava"}};
    // In the order of the summary's columns: cells 3 to 6 are compared with these by position.
    const std::vector<std::string> rated = {"BUONA", "ACCETTABILE", "TROPPO ALTA (IPERPROTEZIONE)", "INSUFFICIENTE"};
    // These share the last column, and the order here is the order in which the page joins them.
    const std::vector<std::string> unrated = {"non valutabile", "totale troppo basso", "dati non validi",
                                              "dati insufficienti"};
    // What one list of the CSV amounts to: its noise and method, its first row, and how many rows
    // have each rating.
    struct Tally {
        std::string noise, method, first, firstLevel, firstRating;
        std::map<std::string, int> counts;
    };
    std::vector<Tally> tallies;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // noise,protector,method,ear_level,rating: no name here holds a comma.
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
        ASSERT_EQ(f.size(), 5u) << line;
        // A new list starts when the noise or the method changes, which relies on the rows of a
        // list standing together. The row that opens it is the best suited, since the lists are
        // sorted.
        if (tallies.empty() || tallies.back().noise != f[0] || tallies.back().method != f[2])
            tallies.push_back(Tally{f[0], f[2], f[1], f[3], f[4], {}});
        tallies.back().counts[f[4]]++;
    }
    const auto summary = SummaryCells(RunSurvey("html"));
    ASSERT_EQ(summary.size(), tallies.size()) << csv;
    int unnamed = 0;
    // Differs from an empty name, so an unnamed noise in first place would count as a change as
    // well.
    std::string lastNoise = "-";
    for (size_t i = 0; i < tallies.size(); i++) {
        const Tally& t = tallies[i];
        const std::vector<std::string>& cells = summary[i];
        // Noise, method and best suited, then four ratings and the column for rows without one: 8
        // cells.
        ASSERT_EQ(cells.size(), 3 + rated.size() + 1);
        if (t.noise != lastNoise && t.noise.empty()) unnamed++;
        lastNoise = t.noise;
        EXPECT_EQ(cells[1], methods.at(t.method));
        // The first row is named just when its rating is one of the two acceptable ones; a list
        // whose best is too high or insufficient says "nessuno idoneo".
        const bool suits = t.firstRating == "BUONA" || t.firstRating == "ACCETTABILE";
        std::string first =
            t.first == kLongName.substr(0, 64) ? t.first + " <i>(nome troncato a 64 caratteri)</i>" : t.first;
        EXPECT_EQ(cells[2], suits ? first + "<br>\n" + t.firstLevel + " dBA, " + t.firstRating + "." : "nessuno idoneo")
            << t.noise << " " << t.method;
        int total = 0;
        for (size_t r = 0; r < rated.size(); r++) {
            const auto found = t.counts.find(rated[r]);
            const int count = found == t.counts.end() ? 0 : found->second;
            EXPECT_EQ(cells[3 + r], std::to_string(count)) << t.noise << " " << t.method << " " << rated[r];
            total += count;
        }
        std::string without;
        for (const std::string& word : unrated)
            if (t.counts.count(word)) {
                without += (without.empty() ? "" : ", ") + std::to_string(t.counts.at(word)) + " " + word;
                total += t.counts.at(word);
            }
        // The last cell lists a count and phrase for each kind that occurs, separated by commas,
        // or a bare 0 when there is none.
        EXPECT_EQ(cells.back(), without.empty() ? "0" : without) << t.noise << " " << t.method;
        int rows = 0;
        for (const auto& [word, count] : t.counts) rows += count;
        // A rating word missing from both lists above would add to rows but not to total, so a new
        // word cannot go unnoticed.
        EXPECT_EQ(total, rows) << "a rating the summary has no column for";
    }
    // An unnamed noise is recognised here by its empty name, so two in a row would merge into one
    // list; the inputs must keep to one.
    EXPECT_LE(unnamed, 1);
}

TEST_P(CalcHtmlSurveys, NamesTheBestSuitedAndWarns) {
    const std::string html = RunSurvey("html");
    const auto summary = SummaryCells(html);
    ASSERT_EQ(summary.size(), GetParam().lines.size());
    for (size_t i = 0; i < summary.size(); i++) {
        EXPECT_EQ(summary[i][0], GetParam().lines[i][0]) << i;
        EXPECT_EQ(summary[i][1], GetParam().lines[i][1]) << i;
        // Compares the name without its level and rating. "nessuno idoneo" has no line break, so
        // find gives npos and substr returns the whole cell.
        EXPECT_EQ(summary[i][2].substr(0, summary[i][2].find("<br>")), GetParam().lines[i][2]) << i;
    }
    std::vector<std::string> warnings;
    // Takes a warning up to its first colon, so the expected starts must not contain one.
    const std::regex item("<li>([^:]*):");
    for (std::sregex_iterator w(html.begin(), html.end(), item), end; w != end; ++w) warnings.push_back((*w)[1]);
    EXPECT_EQ(warnings, GetParam().warnings);
    // A shortened name adds one item to the warnings however often it is marked. That item
    // concerns a protector, so it is subtracted before the warnings are compared with the notes in
    // the noise sections: 3 items make 2 notes in the first case.
    EXPECT_EQ(Count(html, "<i>(nome troncato a 64 caratteri)</i>"), GetParam().cutMarks);
    // A noise the warnings name says so in its own section too.
    EXPECT_EQ(Count(html, "<p><b>Attenzione:</b> la classe di rumore"),
              GetParam().warnings.size() - (GetParam().cutMarks ? 1 : 0));
}

const std::string kCut = "DPI &laquo;<span class=\"name\">" + kLongName.substr(0, 64) + "</span>&raquo;";
// Without the span that kCut has, because SummaryCells strips spans but leaves the italic mark.
const std::string kLong = kLongName.substr(0, 64) + " <i>(nome troncato a 64 caratteri)</i>";

// The lists number 5 for Tornio, 4 for Pressa, 2 for Sega and 4 for n. 4, so the shortened name is
// marked 15 times, plus 5 where the summary names it: 20. In the second case Sega drops out
// because it has no LCeq, which leaves 3 lists and 3 marks. The level of 80 also changes the
// choice: Tornio moves from Inserto to Cuffia, and nothing suits Pressa any more.
INSTANTIATE_TEST_SUITE_P(
    Surveys, CalcHtmlSurveys,
    ::testing::Values(SurveyCase{"EveryMethod",
                                 "",
                                 {{"Tornio", "SNR", "Inserto"},
                                  {"Tornio", "SNR &lt;corretto&gt;", "Cuffia"},
                                  {"Tornio", "Controllo HML", kLong},
                                  {"Tornio", "Metodo HML", kLong},
                                  {"Tornio", "Banda d&#39;ottava", "Cuffia"},
                                  {"Pressa", "SNR", "Cuffia"},
                                  {"Pressa", "SNR &lt;corretto&gt;", "Cuffia"},
                                  {"Pressa", "Controllo HML", "Inserto"},
                                  {"Pressa", "Metodo HML", "Cuffia"},
                                  {"Sega", "SNR &lt;corretto&gt;", "Inserto"},
                                  {"Sega", "Controllo HML", kLong},
                                  {"n. 4", "SNR", "Inserto"},
                                  {"n. 4", "SNR &lt;corretto&gt;", "Inserto"},
                                  {"n. 4", "Controllo HML", kLong},
                                  {"n. 4", "Metodo HML", kLong}},
                                 {"Rumore Pressa (riga 3)", "Rumore n. 4 (riga 5)", kCut},
                                 // in each of the 15 lists, and in the summary where it is the best suited
                                 20},
                      // The default class matters only where the HML check runs.
                      SurveyCase{
                          "OneMethodAndALevel",
                          "--method snr --level 80",
                          {{"Tornio", "SNR", "Cuffia"}, {"Pressa", "SNR", "nessuno idoneo"}, {"n. 4", "SNR", "Cuffia"}},
                          {"Rumore Pressa (riga 3)", kCut},
                          3}));

// The line break and the blanks are part of the text searched for, so rewrapping the usage means
// changing this string too.
TEST_F(CalcHtml, IsListedInTheUsage) {
    EXPECT_NE(Output(std::string(KALTO_CALC_PROGRAM) + " --help")
                  .find("csv, json, markdown, or\n"
                        "                     html"),
              std::string::npos);
}

}  // namespace
