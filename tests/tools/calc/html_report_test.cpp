// kalto-calc --format html: the report of a survey, in the Windows-1252 of
// the program's own report, its UTF-8 names converted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/report/xml_check.h"
#include "tests/tools/calc/command_output.h"
#include "tools/calc/html_report.h"

namespace {

struct Utf8Case {
    const char* utf8;
    const char* html;     // in the page
    const char* picture;  // in a picture
};

class Utf8Names : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Names, BecomeTheBytesOfThePageOrReferences) {
    REPORTTEXT out;
    InitReportText(&out);
    kalto_calc::AppendUtf8Html(&out, GetParam().utf8);
    EXPECT_EQ(std::string(out.text ? out.text : ""), GetParam().html);
    FreeReportText(&out);
    EXPECT_EQ(kalto_calc::Utf8ToPictureText(GetParam().utf8), GetParam().picture);
}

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
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
    return n;
}

class CalcHtml : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalto-html-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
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
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
    EXPECT_NE(html.find("<h2>Rumore Tornio &#9731; citt\xC3\xA0 &lt;1&gt;</h2>"), std::string::npos);
    EXPECT_NE(html.find("<h2>Rumore Pressa</h2>"), std::string::npos);
    EXPECT_EQ(Count(html, "<h2>"), 2u);
    // The first noise has every value: five methods; the second LAeq and
    // LCeq: all but the octave band.
    EXPECT_EQ(Count(html, "<h3>Metodo di calcolo: "), 9u);
    EXPECT_EQ(Count(html, "<h3>Metodo di calcolo: Banda d&#39;ottava</h3>"), 1u);
    EXPECT_EQ(Count(html, "<h3>Metodo di calcolo: SNR &lt;corretto&gt;</h3>"), 2u);
    EXPECT_EQ(Count(html, "<svg "), 9u);
    EXPECT_EQ(Count(html, "<td class=\"name\">Cuffia &quot;\xC3\xA0&quot; &lt;&amp;&gt;</td>"), 9u);
    std::set<std::string> ids;
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) {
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
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // noise,protector,method,ear_level,rating: the protector's name may be quoted, the rest holds no comma.
        const size_t rating = line.rfind(','), level = line.rfind(',', rating - 1), method = line.rfind(',', level - 1);
        ASSERT_NE(method, std::string::npos) << line;
        std::string name = line.substr(line.find(',') + 1, method - line.find(',') - 1);
        if (name.front() == '"') name = "Cuffia &quot;\xC3\xA0&quot; &lt;&amp;&gt;";
        std::string word = line.substr(rating + 1);
        if (word != "dati insufficienti" && word != "non valutabile") word += ".";
        expected.push_back("<td class=\"name\">" + name + "</td><td class=\"num\">" +
                           line.substr(level + 1, rating - level - 1) + "</td><td>" + word + "</td>");
    }
    ASSERT_EQ(expected.size(), 18u) << csv;
    size_t at = 0;
    for (const std::string& e : expected) {
        at = html.find(e, at);
        ASSERT_NE(at, std::string::npos) << e;
    }
}

TEST_F(CalcHtml, IsListedInTheUsage) {
    EXPECT_NE(Output(std::string(KALTO_CALC_PROGRAM) + " --help")
                  .find("csv, json, markdown, or\n"
                        "                     html"),
              std::string::npos);
}

}  // namespace
