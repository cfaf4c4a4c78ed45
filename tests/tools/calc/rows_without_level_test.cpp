// kalto-calc on a data file whose protectors the method steps would not
// rate: a value the step's field refuses ("-5.0", "inf": "dati non validi"),
// one missing or 0 ("dati insufficienti"), octave bands that add up to
// nothing ("totale troppo basso"). Every format lists them after the rated
// rows, in that order, with the same words, and never with a level.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/tools/calc/command_output.h"

namespace {

// In the archive's order: the two kinds of fault interleaved, the one
// rated protector in the middle.
const char kSnrArchive[] =
    "[NOMEDPI]\r\nUltimo=5\r\n1=Negativo\r\n2=Senza SNR\r\n3=Cuffia A\r\n4=Infinito\r\n5=Tappo zero\r\n"
    "[Negativo]\r\nS=-5.0\r\n[Senza SNR]\r\nH=28.0\r\n[Cuffia A]\r\nS=26.0\r\n[Infinito]\r\nS=inf\r\n"
    "[Tappo zero]\r\nS=0\r\n";

// Tappo chiuso, with 9999 in each of the seven bands, stands first in the file, so its place after
// Cuffia A in the expected rows comes from the ordering and not from the archive.
const char kOctaveArchive[] =
    "[NOMEDPI]\r\nUltimo=2\r\n1=Tappo chiuso\r\n2=Cuffia A\r\n"
    "[Tappo chiuso]\r\n0=9999\r\n1=9999\r\n2=9999\r\n3=9999\r\n4=9999\r\n5=9999\r\n6=9999\r\n"
    "[Cuffia A]\r\n0= 8.5\r\n1=12.0\r\n2=18.5\r\n3=24.0\r\n4=29.5\r\n5=33.0\r\n6=31.5\r\n";

struct RowsCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so it has to be
    // unique in the table and made of letters, digits or underscores.
    const char* name;
    const char* archive;
    const char* options;
    const char* expected;
};
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

// Gives each test a directory of its own, so that tests do not meet each other's files. It takes
// no parameter, which lets TEST_F use it as well as the parameterized class below.
class CalcOnArchive : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the directory's final name over the six X's, so it needs a buffer it may
        // change, which c_str() would not give. dir_ takes a copy, as pattern ends with SetUp.
        std::string pattern = (std::filesystem::temp_directory_path() / "kalto-rows-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    // GoogleTest calls this after a fatal failure in the test body too, so the directory is
    // removed then as well.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Run(const char* archive, const std::string& options) {
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the program reads it. Binary mode keeps the archive's line ends as written, and
        // opening empties an earlier file, so one test can call Run again with another archive.
        std::ofstream(dir_ + "/kalto.db", std::ios::binary) << archive;
        return Output(std::string(KALTO_CALC_PROGRAM) + " --db " + dir_ + "/kalto.db " + options);
    }
    std::string dir_;
};

// TestWithParam is itself a Test, so deriving from it as well would bring in Test twice;
// WithParamInterface adds the parameter alone.
class RowsWithoutALevel : public CalcOnArchive, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(RowsWithoutALevel, ComeLastWithTheirWords) {
    EXPECT_EQ(Run(GetParam().archive, GetParam().options), GetParam().expected);
}

// A macro, because the compiler joins it with the format's literal beside it, which a constant
// would not allow; the space at its end keeps the two words apart. Cuffia A's level follows from
// these options: 105 less its S of 26 is 79.0.
#define SNR "--method snr --lceq 105 --format "
#define OCTAVE "--method octave --octave 1,1,1,1,1,1,1 --format "

// The noise comes from the options and has no name, so its column is empty. The SNR archive has
// Negativo, Senza SNR, Cuffia A, Infinito, Tappo zero; the rows come as Cuffia A, then Negativo
// and Infinito, then Senza SNR and Tappo zero: grouped by kind of fault, in archive order within a
// kind. An S of 0 is told like an absent one. JSON writes null for the level, the other formats
// here an empty cell.
INSTANTIATE_TEST_SUITE_P(
    Formats, RowsWithoutALevel,
    ::testing::Values(RowsCase{"Text", kSnrArchive, SNR "text",
                               "noise  protector   method  ear_level  rating\n"
                               "       Cuffia A    snr          79.0  BUONA\n"
                               "       Negativo    snr                dati non validi\n"
                               "       Infinito    snr                dati non validi\n"
                               "       Senza SNR   snr                dati insufficienti\n"
                               "       Tappo zero  snr                dati insufficienti\n"},
                      RowsCase{"Csv", kSnrArchive, SNR "csv",
                               "noise,protector,method,ear_level,rating\n"
                               ",Cuffia A,snr,79.0,BUONA\n"
                               ",Negativo,snr,,dati non validi\n"
                               ",Infinito,snr,,dati non validi\n"
                               ",Senza SNR,snr,,dati insufficienti\n"
                               ",Tappo zero,snr,,dati insufficienti\n"},
                      RowsCase{"Json", kSnrArchive, SNR "json",
                               "[\n"
                               "  {\"noise\": \"\", \"protector\": \"Cuffia A\", \"method\": \"snr\", "
                               "\"ear_level\": 79.0, \"rating\": \"BUONA\"},\n"
                               "  {\"noise\": \"\", \"protector\": \"Negativo\", \"method\": \"snr\", "
                               "\"ear_level\": null, \"rating\": \"dati non validi\"},\n"
                               "  {\"noise\": \"\", \"protector\": \"Infinito\", \"method\": \"snr\", "
                               "\"ear_level\": null, \"rating\": \"dati non validi\"},\n"
                               "  {\"noise\": \"\", \"protector\": \"Senza SNR\", \"method\": \"snr\", "
                               "\"ear_level\": null, \"rating\": \"dati insufficienti\"},\n"
                               "  {\"noise\": \"\", \"protector\": \"Tappo zero\", \"method\": \"snr\", "
                               "\"ear_level\": null, \"rating\": \"dati insufficienti\"}\n"
                               "]\n"},
                      RowsCase{"Markdown", kSnrArchive, SNR "markdown",
                               "| noise | protector  | method | ear_level | rating             |\n"
                               "|:------|:-----------|:-------|----------:|:-------------------|\n"
                               "|       | Cuffia A   | snr    |      79.0 | BUONA              |\n"
                               "|       | Negativo   | snr    |           | dati non validi    |\n"
                               "|       | Infinito   | snr    |           | dati non validi    |\n"
                               "|       | Senza SNR  | snr    |           | dati insufficienti |\n"
                               "|       | Tappo zero | snr    |           | dati insufficienti |\n"},
                      // 1 dB less 20 in every band leaves a level (-14.0); less 9999 nothing.
                      RowsCase{"TooLowText", kOctaveArchive, OCTAVE "text",
                               "noise  protector     method  ear_level  rating\n"
                               "       Cuffia A      octave      -14.0  TROPPO ALTA (IPERPROTEZIONE)\n"
                               "       Tappo chiuso  octave             totale troppo basso\n"},
                      RowsCase{"TooLowCsv", kOctaveArchive, OCTAVE "csv",
                               "noise,protector,method,ear_level,rating\n"
                               ",Cuffia A,octave,-14.0,TROPPO ALTA (IPERPROTEZIONE)\n"
                               ",Tappo chiuso,octave,,totale troppo basso\n"},
                      RowsCase{"TooLowJson", kOctaveArchive, OCTAVE "json",
                               "[\n"
                               "  {\"noise\": \"\", \"protector\": \"Cuffia A\", \"method\": \"octave\", "
                               "\"ear_level\": -14.0, \"rating\": \"TROPPO ALTA (IPERPROTEZIONE)\"},\n"
                               "  {\"noise\": \"\", \"protector\": \"Tappo chiuso\", \"method\": \"octave\", "
                               "\"ear_level\": null, \"rating\": \"totale troppo basso\"}\n"
                               "]\n"},
                      RowsCase{"TooLowMarkdown", kOctaveArchive, OCTAVE "markdown",
                               "| noise | protector    | method | ear_level | rating                       |\n"
                               "|:------|:-------------|:-------|----------:|:-----------------------------|\n"
                               "|       | Cuffia A     | octave |     -14.0 | TROPPO ALTA (IPERPROTEZIONE) |\n"
                               "|       | Tappo chiuso | octave |           | totale troppo basso          |\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The report's table holds the same rows in the same order, and its picture
// writes each word where a bar would stand.
TEST_F(CalcOnArchive, TheReportHasTheSameRowsAndWordsWithoutALevel) {
    const std::string html = Run(kSnrArchive, SNR "html");
    size_t at = 0;
    // The report puts a full stop after a rating, as in "BUONA.", but none after the words of a
    // row without a level.
    for (const char* row : {"<td class=\"name\">Cuffia A</td><td class=\"num\">79.0</td><td>BUONA.</td>",
                            "<td class=\"name\">Negativo</td><td class=\"num\"></td><td>dati non validi</td>",
                            "<td class=\"name\">Infinito</td><td class=\"num\"></td><td>dati non validi</td>",
                            "<td class=\"name\">Senza SNR</td><td class=\"num\"></td><td>dati insufficienti</td>",
                            "<td class=\"name\">Tappo zero</td><td class=\"num\"></td><td>dati insufficienti</td>"}) {
        // at is the start of the row found before, so a row that stood earlier in the table would
        // not be found: this is what checks the order.
        at = html.find(row, at);
        ASSERT_NE(at, std::string::npos) << row;
    }
    // Starting after the last row skips the table, whose cells also hold these words right between
    // two tags. Without that start the checks below would pass on the table alone.
    const size_t svg = html.find("<svg", at);
    ASSERT_NE(svg, std::string::npos);
    for (const char* word : {">dati non validi<", ">dati insufficienti<"})
        EXPECT_NE(html.find(word, svg), std::string::npos) << word;

    const std::string octave = Run(kOctaveArchive, OCTAVE "html");
    EXPECT_NE(octave.find("<td class=\"name\">Tappo chiuso</td><td class=\"num\"></td><td>totale troppo basso</td>"),
              std::string::npos);
    // With no svg in the report the inner find gives npos, and a search from there finds nothing,
    // so the check fails in that case too.
    EXPECT_NE(octave.find(">totale troppo basso<", octave.find("<svg")), std::string::npos);
}

}  // namespace
