// The report of a result: for a typical road by each method, the numbers
// put into the formula, the level and the sentence the result step shows,
// the answers and the suitable types; names escaped; the comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/protector_types.h"
#include "report/report.h"
#include "tests/report/xml_check.h"
#include "win16/kernel/codepage.h"

namespace {

// Runs the whole life of a REPORTTEXT: initialise, build, copy, free. The copy lets callers keep
// the page after the buffer is gone. The check is an EXPECT because ASSERT macros can only be used
// in functions returning void.
std::string Report(const REPORTDATA& data) {
    REPORTTEXT out;
    InitReportText(&out);
    EXPECT_TRUE(BuildReport(&data, &out));
    // The length comes from the structure and not from a search for the terminator. A null text is
    // replaced by an empty one, since a string must not be built from a null pointer.
    std::string s(out.text ? out.text : "", out.length);
    FreeReportText(&out);
    return s;
}

// What the page must hold for a text of the program.
std::string Escaped(const std::string& s) {
    std::string out;
    // Each input byte is handled once, so the ampersand of an entity just written is not escaped
    // again. The bytes of a multi-byte UTF-8 character match no case and pass through unchanged.
    for (char c : s) {
        switch (c) {
            case '\'': out += "&#39;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// BuildResultText gives Windows-1252 text with two lines parted by CR LF, while the page holds
// UTF-8 with a br tag between them. Each half is escaped on its own, because escaping the joined
// text would turn the tag into visible characters. The text must hold a CR LF.
std::string Sentence(double earLevel, double actionLevel) {
    char text[RESULT_TEXT_LEN];
    BuildResultText(text, earLevel, actionLevel);
    std::string s = win16::cp1252ToUtf8(text);
    const size_t crlf = s.find("\r\n");
    return Escaped(s.substr(0, crlf)) + "<br>\n" + Escaped(s.substr(crlf + 2));
}

// Returns the inline pictures in page order, each with its closing tag, whose length is the 6
// added. The copies embedded as base64 are not counted, as that alphabet has no '<'.
std::vector<std::string> Svgs(const std::string& page) {
    std::vector<std::string> svgs;
    for (size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1))
        svgs.push_back(page.substr(at, page.find("</svg>", at) + 6 - at));
    return svgs;
}

// The question of a step as its template in res/kalto.rc asks it: the text
// of the template's first LTEXT, in UTF-8 as the page holds it.
std::string Question(const std::string& dialog) {
    // Reading the resource script instead of repeating the question here makes the test fail when
    // the dialog's wording and the report's drift apart.
    std::ifstream rc(std::string(KALTO_SOURCE_DIR) + "/res/kalto.rc", std::ios::binary);
    std::stringstream text;
    text << rc.rdbuf();
    const std::string s = text.str();
    // The inner search finds the dialog's own header first, so the LTEXT taken is the first after
    // it and not one of an earlier template.
    const size_t at = s.find("LTEXT", s.find(dialog + " DIALOG"));
    const size_t open = s.find('"', at), close = s.find('"', open + 1);
    return s.substr(open + 1, close - open - 1);
}

// The numbers under a comparison's scale, in order.
std::string ScaleLabels(const std::string& svg) {
    std::string labels;
    // The scale's numbers are recognised by these text attributes alone. If the drawing code
    // changes them the result is an empty string for each picture, and comparing two pictures
    // would then prove nothing.
    const std::string mark = "text-anchor=\"middle\" dominant-baseline=\"text-before-edge\">";
    for (size_t at = svg.find(mark); at != std::string::npos; at = svg.find(mark, at + 1))
        labels += svg.substr(at + mark.size(), svg.find('<', at) - at - mark.size()) + " ";
    return labels;
}

// Gathers six bits per character and gives out a byte whenever eight are there. For "QUE=", Q is
// 16 and U is 20: 16 * 64 + 20 = 1044, twelve bits, and 1044 >> 4 = 65 is 'A'. Four bits stay for
// the next round, and E completes a second 'A'.
std::string DecodeBase64(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        // Padding ends the text; the fewer than eight bits still held are filler and are dropped.
        if (c == '=') break;
        // Old bits run out at the top of the unsigned value without harm, since only the lowest
        // count bits are still needed.
        bits = (bits << 6) | static_cast<unsigned>(digits.find(c));
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

// Zeroed memory stands for nothing given: no protector name, no details, no comparison. Each test
// then fills in only what it is about, so a text on the page can be traced to what that test set.
REPORTDATA Base(CalcMethod method) {
    REPORTDATA d;
    std::memset(&d, 0, sizeof(d));
    std::strcpy(d.when, "30/12/2026 07:06");
    d.harshConditions = 0;
    d.repeatedShortNoise = 0;
    d.method = method;
    d.actionLevel = 85.0;
    return d;
}

// A road is one calculation method with its inputs. The ear level in data comes from the program's
// own calculation, while level and formula are typed out by hand, so the page is held against
// both.
struct RoadCase {
    const char* name;
    REPORTDATA data;
    const char* level;  // as the result step shows it
    std::vector<std::string> formula;
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

// C-weighted level less SNR: 95 - 25 = 70. Other tests also take this as their plainest starting
// data, because it has no protector name and no picture.
RoadCase Snr() {
    RoadCase c{"Snr", Base(METHOD_SNR), "70.0", {"L' = LCeq &minus; SNR = 95.0 &minus; 25.0 = 70.0 &rarr; 70.0 dBA"}};
    c.data.noise.lceq = 95;
    c.data.protector.SNR = 25;
    c.data.earLevel = SnrEarLevel(95, 25);
    return c;
}

// Works from the A-weighted level and takes 7 off the SNR first: 90 - (25 - 7) = 72.
RoadCase SnrCorrected() {
    RoadCase c{"SnrCorrected",
               Base(METHOD_SNR_CORRECTED),
               "72.0",
               {"L' = LAeq &minus; (SNR &minus; 7) = 90.0 &minus; (25.0 &minus; 7) = 72.0 &rarr; 72.0 dBA"}};
    c.data.noise.laeq = 90;
    c.data.protector.SNR = 25;
    c.data.earLevel = SnrCorrectedEarLevel(90, 25);
    return c;
}

// H, M and L stay at 30, 25 and 20, so the difference d between the C-weighted and A-weighted
// levels picks the branch. With 95 and 100, d is 5 and the reduction 25 - 5 / 8 * 3 = 23.125,
// rounded to 23. With 95 and 96, d is 1 and it is 25 + 5 / 4 = 26.25, rounded to 26.
RoadCase Hml(const char* name, double laeq, double lceq, const char* level, std::vector<std::string> formula) {
    RoadCase c{name, Base(METHOD_HML), level, formula};
    c.data.noise.laeq = laeq;
    c.data.noise.lceq = lceq;
    c.data.protector.H = 30;
    c.data.protector.M = 25;
    c.data.protector.L = 20;
    c.data.earLevel = HmlEarLevel(laeq, lceq, 30, 25, 20);
    return c;
}

// M and L stay at 20 and 18. Class L subtracts L at once; otherwise M is tried first and H only
// when the result is over 85. So 100 - 20 = 80 stands, while 110 - 20 = 90 leads on to H and 110 -
// 22 = 88.
RoadCase HmlCheck(const char* name, double laeq, double h, BOOL classL, const char* level,
                  std::vector<std::string> formula) {
    RoadCase c{name, Base(METHOD_HML_CHECK), level, formula};
    c.data.noise.laeq = laeq;
    c.data.noise.hmlClassL = classL;
    c.data.protector.H = h;
    c.data.protector.M = 20;
    c.data.protector.L = 18;
    EXPECT_TRUE(HmlCheckEarLevel(laeq, h, 20, 18, classL, &c.data.earLevel));
    return c;
}

RoadCase Octave() {
    RoadCase c{"OctaveBand",
               Base(METHOD_OCTAVE_BAND),
               "71.0",
               {"<tr><td>125</td><td class=\"num\">80.0</td><td class=\"num\">-16.1</td><td class=\"num\">63.9</td>"
                "<td class=\"num\">10.0</td><td class=\"num\">53.9</td></tr>",
                "<tr><td>1000</td><td class=\"num\">92.0</td><td class=\"num\">0.0</td><td class=\"num\">92.0</td>"
                "<td class=\"num\">25.0</td><td class=\"num\">67.0</td></tr>",
                "<tr><td>2000</td><td class=\"num\">88.0</td><td class=\"num\">1.2</td><td class=\"num\">89.2</td>"
                "<td class=\"num\">30.0</td><td class=\"num\">59.2</td></tr>",
                "&Sigma; 10<sup>L<sub>k</sub>/10</sup> = 71.0 &rarr; 71.0 dBA"}};
    const double noise[OCTAVE_BANDS] = {80, 85, 90, 92, 88, 85, 80};
    const double attenuation[OCTAVE_BANDS] = {10, 15, 20, 25, 30, 32, 30};
    for (int k = 0; k < OCTAVE_BANDS; k++) {
        c.data.noise.bands[k] = noise[k];
        c.data.protector.bandAttenuation[k] = attenuation[k];
    }
    // Holds the characters that HTML gives a meaning to; the escaping test relies on this name, so
    // keep them if it changes.
    std::strcpy(c.data.protector.name, "Cuffia \"Alfa\" <&>");
    // The function returns a status and hands the level back through the pointer; the level counts
    // only when the status is OCTAVE_LEVEL.
    EXPECT_EQ(OctaveBandEarLevel(noise, attenuation, &c.data.earLevel), OCTAVE_LEVEL);
    return c;
}

class ReportRoad : public ::testing::TestWithParam<RoadCase> {};

TEST_P(ReportRoad, HoldsTheResultStepsLevelAndSentence) {
    const RoadCase& c = GetParam();
    const std::string page = Report(c.data);
    EXPECT_NE(page.find(std::string("<tr><th>Livello all'orecchio</th><td class=\"num\">") + c.level + "</td>"),
              std::string::npos);
    // The sentence is built from the same unprinted ear level and action level that the report
    // received, so the page must agree with BuildResultText word for word.
    EXPECT_NE(page.find(Sentence(c.data.earLevel, c.data.actionLevel)), std::string::npos)
        << Sentence(c.data.earLevel, c.data.actionLevel);
}

TEST_P(ReportRoad, ShowsTheNumbersPutIntoTheFormula) {
    const RoadCase& c = GetParam();
    const std::string page = Report(c.data);
    EXPECT_NE(page.find("<h2>Metodo di calcolo: " + Escaped(MethodName(c.data.method)) + "</h2>"), std::string::npos);
    // Each piece is looked for by itself, so neither their order nor the text between them is
    // checked. The whole page is printed on a failure because the formula's markup is hard to
    // guess from the missing piece alone.
    for (const std::string& step : c.formula) EXPECT_NE(page.find(step), std::string::npos) << step << "\n" << page;
}

TEST_P(ReportRoad, IsAPrintablePageInUtf8) {
    const RoadCase& c = GetParam();
    const std::string page = Report(c.data);
    // Searching backwards from position 0 can match only there, so this asks whether the page
    // begins with the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_TRUE(win16::utf8ToCp1252(page).has_value()) << "UTF-8 throughout";
    // Every printed page: the title, the date, its number among all.
    EXPECT_NE(page.find("@top-left { content: \"Kalto - Valutazione dell'otoprotettore\";"), std::string::npos);
    EXPECT_NE(page.find("@top-right { content: \"30/12/2026 07:06\";"), std::string::npos);
    EXPECT_NE(page.find("content: \"Pagina \" counter(page) \" di \" counter(pages);"), std::string::npos);
    EXPECT_NE(page.find("<p>Data: 30/12/2026 07:06 &middot; Kalto versione 1.0</p>"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
    // The pictures alone are XML, each with ids of its own.
    std::set<std::string> ids;
    for (const std::string& svg : Svgs(page)) {
        // The checker returns its complaint as text, and an empty string means that it found none.
        EXPECT_EQ(xml_check::Check(svg), "");
        // The set spans all the pictures of the page. An id used twice makes the insertion fail;
        // references inside one picture could otherwise reach into another, as ids are shared by
        // the whole HTML document.
        for (const std::string& id : xml_check::Ids(svg)) EXPECT_TRUE(ids.insert(id).second) << id;
    }
    // The bands' picture for the octave-band method only.
    EXPECT_EQ(Svgs(page).size(), c.data.method == METHOD_OCTAVE_BAND ? 1u : 0u);
}

// HmlFractionalLAeq shows that the reduction is rounded before the subtraction: d is 7.7, 25 -
// 0.625 * 5.7 = 21.4375 becomes 21, and 92.3 - 21 keeps its decimal as 71.3. No name function is
// given, so the tests carry numbers and PrintTo tells which case failed.
INSTANTIATE_TEST_SUITE_P(
    Methods, ReportRoad,
    ::testing::Values(
        Snr(), SnrCorrected(),
        Hml("HmlTowardL", 95, 100, "72.0",
            {"d = LCeq &minus; LAeq = 100.0 &minus; 95.0 = 5.0 dB",
             "d &gt; 2 dB: PNR = M &minus; (M &minus; L) / 8 &times; (d &minus; 2) = 25.0 &minus; (25.0 &minus; 20.0) "
             "/ 8 &times; (5.0 &minus; 2) = 23.1 &rarr; 23.0 dB",
             "L' = LAeq &minus; PNR = 95.0 &minus; 23.0 = 72.0 dBA"}),
        // A tie of the second decimal shown away from zero, then rounded to 26.
        Hml("HmlTowardH", 95, 96, "69.0",
            {"d &le; 2 dB: PNR = M &minus; (H &minus; M) / 4 &times; (d &minus; 2) = 25.0 &minus; (30.0 &minus; 25.0) "
             "/ 4 &times; (1.0 &minus; 2) = 26.3 &rarr; 26.0 dB",
             "L' = LAeq &minus; PNR = 95.0 &minus; 26.0 = 69.0 dBA"}),
        Hml("HmlFractionalLAeq", 92.3, 100, "71.3", {"L' = LAeq &minus; PNR = 92.3 &minus; 21.0 = 71.3 dBA"}),
        HmlCheck("HmlCheckClassL", 95, 25, TRUE, "77.0",
                 {"Classe L: L' = LAeq &minus; L = 95.0 &minus; 18.0 = 77.0 &rarr; 77.0 dBA"}),
        HmlCheck("HmlCheckM", 100, 25, FALSE, "80.0",
                 {"Classe HM: LAeq &minus; M = 100.0 &minus; 20.0 = 80.0 &rarr; 80.0 dBA, non oltre 85.0 dBA",
                  "L' = LAeq &minus; M = 80.0 dBA"}),
        HmlCheck("HmlCheckH", 110, 22, FALSE, "88.0",
                 {"Classe HM: LAeq &minus; M = 110.0 &minus; 20.0 = 90.0 &rarr; 90.0 dBA, oltre 85.0 dBA",
                  "LAeq &minus; H = 110.0 &minus; 22.0 = 88.0 &rarr; 88.0 dBA, oltre 85.0 dBA",
                  "L' = LAeq &minus; H = 88.0 dBA"}),
        Octave()));

TEST(Report, TheTypicalSnrRoadIsTooHighAProtection) {
    const std::string page = Report(Snr().data);
    // The level of 70 lies 15 dB below the action level of 85. The wording is typed out here, so a
    // change in BuildResultText shows even though the road tests, which call it themselves, would
    // still pass.
    EXPECT_NE(
        page.find("70.0 dBA.<br>\nLa protezione offerta dal DPI \xC3\xA8 da ritenersi TROPPO ALTA (IPERPROTEZIONE)."),
        std::string::npos);
    EXPECT_NE(page.find("<tr><th>LCeq</th><td class=\"num\">95.0</td><td>dBC</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<tr><th>SNR</th><td class=\"num\">25.0</td><td>dB</td></tr>"), std::string::npos);
    // The zeroed protector has an empty name, which the page reports as values entered by hand.
    EXPECT_NE(page.find("<p>DPI: <b>inserito a mano</b></p>"), std::string::npos);
    // Searched for in the whole page, so neither a table row nor a formula may mention the
    // A-weighted level.
    EXPECT_EQ(page.find("LAeq"), std::string::npos) << "only the noise the method used";
}

// The answers, the question texts as the steps ask them, and the types that
// step 3 ticks.
struct AnswerCase {
    short harsh, repeated;
    const char *harshText, *repeatedText;
    // Indices into ProtectorTypeNames. Types not listed here must be absent from the page.
    std::vector<int> types;
};

class ReportAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ReportAnswers, ListTheSuitableTypes) {
    const AnswerCase& c = GetParam();
    REPORTDATA data = Snr().data;
    data.harshConditions = c.harsh;
    data.repeatedShortNoise = c.repeated;
    const std::string page = Report(data);
    const std::string harsh = Question("IDD_STEP1"), repeated = Question("IDD_STEP2");
    // Shows that Question found the right text before it is used: an empty or wrong one would make
    // the page searches below misleading. The second prefix is six bytes long, as the accented
    // letter takes two.
    EXPECT_EQ(harsh.substr(0, 34), "Il lavoro si svolge in condizioni ");
    EXPECT_EQ(repeated.substr(0, 6), "Vi \xC3\xA9 ");
    EXPECT_NE(page.find("<tr><td>" + Escaped(harsh) + "</td><td>" + c.harshText + "</td>"), std::string::npos) << harsh;
    EXPECT_NE(page.find("<tr><td>" + Escaped(repeated) + "</td><td>" + c.repeatedText + "</td>"), std::string::npos)
        << repeated;
    // Goes through all the types and not just the expected ones, so a type listed wrongly fails as
    // well as one left out. The page and ProtectorTypeSuits are held to the same expectation.
    for (int k = 0; k < PROTECTOR_TYPES; k++) {
        const bool listed =
            page.find("<li>" + win16::cp1252ToUtf8(ProtectorTypeNames[k]) + "</li>") != std::string::npos;
        const bool expected = std::find(c.types.begin(), c.types.end(), k) != c.types.end();
        EXPECT_EQ(listed, expected) << ProtectorTypeNames[k];
        EXPECT_EQ(ProtectorTypeSuits(k, c.harsh, c.repeated) != FALSE, expected) << ProtectorTypeNames[k];
    }
}

// Read by column, types 0 and 2 need normal conditions, type 1 needs harsh ones, and type 3 drops
// out with repeated short noise. With both answers yes only type 1 remains.
INSTANTIATE_TEST_SUITE_P(Answers, ReportAnswers,
                         ::testing::Values(AnswerCase{0, 0, "No", "No", {0, 2, 3}},
                                           AnswerCase{1, 0, "S\xC3\xAC", "No", {1, 3}},
                                           AnswerCase{0, 1, "No", "S\xC3\xAC", {0, 2}},
                                           AnswerCase{1, 1, "S\xC3\xAC", "S\xC3\xAC", {1}}));

TEST(Report, EscapesTheProtectorsName) {
    const std::string page = Report(Octave().data);
    EXPECT_NE(page.find("Dall'archivio: <b class=\"name\">Cuffia &quot;Alfa&quot; &lt;&amp;&gt;</b>"),
              std::string::npos);
    // Looks through the whole page, so the raw characters may not slip in at another place where
    // the name is used.
    EXPECT_EQ(page.find("<&>"), std::string::npos);
}

// The comparison as the dialog lists it, its picture beside the bands'.
TEST(Report, HoldsTheComparisonShown) {
    REPORTDATA data = Octave().data;
    ProtectorRecord protectors[3];
    std::memset(protectors, 0, sizeof(protectors));
    std::strcpy(protectors[0].name, "Tappo <&\">");
    std::strcpy(protectors[1].name, "Cuffia B");
    std::strcpy(protectors[2].name, "Inserto senza bande");
    // The first member is an index into protectors, so the first row is "Cuffia B". The order
    // differs from the array's on purpose of the check below: the page has to follow the rows.
    const COMPARISONROW rows[3] = {{1, CMP_RATED, 77.0, "BUONA."},
                                   {0, CMP_RATED, 86.0, "INSUFFICIENTE."},
                                   {2, CMP_MISSING_DATA, 0.0, CMP_MISSING_WORD}};
    data.compareCount = 3;
    // The report data only points to the rows and protectors, so both arrays must live until
    // Report returns.
    data.compareRows = rows;
    data.compareProtectors = protectors;
    const std::string page = Report(data);
    const size_t b = page.find("<td class=\"name\">Cuffia B</td><td class=\"num\">77.0</td><td>BUONA.</td>");
    const size_t t = page.find(
        "<td class=\"name\">Tappo &lt;&amp;&quot;&gt;</td><td class=\"num\">86.0</td><td>INSUFFICIENTE.</td>");
    // For a protector without enough data the level's cell stays empty; the 0.0 in its row must
    // not be printed as if it were a level.
    const size_t i = page.find(
        "<td class=\"name\">Inserto senza bande</td><td class=\"num\"></td><td>dati "
        "insufficienti</td>");
    ASSERT_NE(b, std::string::npos);
    ASSERT_NE(t, std::string::npos);
    ASSERT_NE(i, std::string::npos);
    EXPECT_LT(b, t);
    EXPECT_LT(t, i);
    EXPECT_NE(page.find("<p>Metodo di calcolo: Banda d&#39;ottava, livello d'azione 85.0 dBA.</p>"), std::string::npos);
    const std::vector<std::string> svgs = Svgs(page);
    // The bands' picture comes first and the comparison's second, so the checks below look at
    // index 1.
    ASSERT_EQ(svgs.size(), 2u);
    EXPECT_NE(svgs[1].find(">Tappo &lt;&amp;&quot;&gt;</text>"), std::string::npos);
    EXPECT_EQ(xml_check::Check(svgs[1]), "");
}

TEST(Report, ALongComparisonKeepsEveryRowInTheTableAndAHundredLinesInThePicture) {
    REPORTDATA data = Snr().data;
    std::vector<ProtectorRecord> protectors(150);
    std::vector<COMPARISONROW> rows(150);
    for (int i = 0; i < 150; i++) {
        std::memset(&protectors[i], 0, sizeof(ProtectorRecord));
        std::snprintf(protectors[i].name, sizeof(protectors[i].name), "DPI %d", i);
        // Levels run from 75 to 84 and start again every ten rows, all under the action level of
        // 85. Row i points to protector i, so the names appear in counting order.
        rows[i] = {i, CMP_RATED, 75.0 + i % 10, RatingWord(75.0 + i % 10, 85.0)};
    }
    data.compareCount = 150;
    data.compareRows = rows.data();
    data.compareProtectors = protectors.data();
    const std::string page = Report(data);
    size_t n = 0;
    // Counts the table rows by their name cells. The details table uses the same class, but no
    // details are set here, so the count is the comparison's alone.
    for (size_t at = page.find("<td class=\"name\">"); at != std::string::npos;
         at = page.find("<td class=\"name\">", at + 1))
        n++;
    EXPECT_EQ(n, 150u);
    // A hundred lines in pictures that each fit a page, on one scale.
    const std::vector<std::string> svgs = Svgs(page);
    // The hundred lines are split 40, 40 and 20. The last picture holds DPI 80 to 98, 19 lines,
    // and a closing line for the rest: 150 - 99 = 51.
    ASSERT_EQ(svgs.size(), 3u);
    EXPECT_NE(svgs[0].find(">DPI 0</text>"), std::string::npos);
    EXPECT_NE(svgs[0].find(">DPI 39</text>"), std::string::npos);
    EXPECT_NE(svgs[1].find(">DPI 40</text>"), std::string::npos);
    EXPECT_NE(svgs[2].find(">... e altri 51 DPI</text>"), std::string::npos);
    EXPECT_NE(svgs[2].find(">DPI 98</text>"), std::string::npos);
    EXPECT_EQ(svgs[2].find(">DPI 99</text>"), std::string::npos);
    for (const std::string& svg : svgs) {
        // Skips the 8 characters up to the opening quote and reads the first height in the
        // picture; the conversion stops at the first character that is no part of a whole number.
        EXPECT_LE(std::stoi(svg.substr(svg.find("height=\"") + 8)), 900) << "taller than a page";
        // Equal labels mean an equal scale, without which bars in different parts could not be
        // compared by eye.
        EXPECT_EQ(ScaleLabels(svg), ScaleLabels(svgs[0]));
    }
    EXPECT_NE(page.find("<figcaption>Confronto con l&#39;archivio: il rumore misurato, metodo: SNR. (parte 3 di "
                        "3)</figcaption>"),
              std::string::npos);
}

// A word processor shows no inline SVG: each picture comes again as an
// image of the same SVG, with its caption.
TEST(Report, EachPictureHasItsImageAndCaption) {
    REPORTDATA data = Octave().data;
    const COMPARISONROW rows[1] = {{0, CMP_RATED, 77.0, "BUONA."}};
    ProtectorRecord protector;
    std::memset(&protector, 0, sizeof(protector));
    // The byte is an accented a in Windows-1252 and becomes two bytes in UTF-8, so the embedded
    // copy is also tried with text beyond ASCII.
    std::strcpy(protector.name, "Cuffia \xE0");
    data.compareCount = 1;
    data.compareRows = rows;
    data.compareProtectors = &protector;
    const std::string page = Report(data);
    const std::vector<std::string> svgs = Svgs(page);
    ASSERT_EQ(svgs.size(), 2u);
    const std::string uri = "<img class=\"fallback\" src=\"data:image/svg+xml;base64,";
    size_t at = 0;
    for (const std::string& svg : svgs) {
        // Finds the picture first and then the next image after it. Because at moves forward, an
        // image cannot be credited to a later picture.
        at = page.find(uri, page.find(svg, at));
        ASSERT_NE(at, std::string::npos);
        const size_t start = at + uri.size(), end = page.find('"', start);
        // The decoded image has to match the inline picture byte for byte, apart from the line end
        // that follows it in the image.
        EXPECT_EQ(DecodeBase64(page.substr(start, end - start)), svg + "\n");
        // The caption must come after the image and before the figure closes, so that it belongs
        // to the same figure.
        EXPECT_LT(page.find("<figcaption>", end), page.find("</figure>", end));
    }
    EXPECT_NE(page.find("figure img.fallback { display: none; }"), std::string::npos) << "shown once in a browser";
    EXPECT_NE(page.find("<figcaption>Il rumore misurato banda per banda e ci\xC3\xB2 che ne resta sotto il DPI; "
                        "metodo: Banda d&#39;ottava.</figcaption>"),
              std::string::npos);
}

// The assessment's details at the top: those given, escaped, in order.
TEST(Report, OpensWithTheDetailsGiven) {
    REPORTDATA data = Snr().data;
    std::strcpy(data.details.company, "Officine <Rossi> & figli");
    // Byte 0x96 is the en dash in Windows-1252 and appears on the page as the three bytes E2 80
    // 93. The space after it also ends the hex escape in the literal.
    std::strcpy(data.details.assessor, "Ing. Bianchi \x96 RSPP");
    const std::string page = Report(data);
    const size_t company =
        page.find("<tr><th>Azienda</th><td class=\"name\">Officine &lt;Rossi&gt; &amp; figli</td></tr>");
    const size_t assessor =
        page.find("<tr><th>Valutatore</th><td class=\"name\">Ing. Bianchi \xE2\x80\x93 RSPP</td></tr>");
    ASSERT_NE(company, std::string::npos);
    ASSERT_NE(assessor, std::string::npos);
    EXPECT_LT(company, assessor);
    // The details have to stand above the working conditions, the first section compared here.
    EXPECT_LT(assessor, page.find("<h2>Condizioni di lavoro</h2>"));
    EXPECT_EQ(page.find("Reparto o mansione"), std::string::npos) << "nothing for a detail not given";
    // With no detail given the whole block is left out, not just its rows.
    EXPECT_EQ(Report(Snr().data).find("class=\"details\""), std::string::npos);
}

}  // namespace
