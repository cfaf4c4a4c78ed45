// The four output formats on a small fixture: two noises, three protectors
// (one lacking the HML values), the HML check, the action level 85.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tools/calc/evaluation.h"
#include "tools/calc/row_writer.h"

namespace {

using kalto_calc::Format;

// What is not set here, the octave bands among it, stays 0, and 0 counts as a level not given: an
// lceq of 0 leaves a noise without rows in the HML method.
kalto_calc::Noise MakeNoise(const char* name, double laeq, double lceq, bool classL) {
    kalto_calc::Noise n;
    std::memset(&n.levels, 0, sizeof(n.levels));
    n.name = name;
    n.levels.laeq = laeq;
    n.levels.lceq = lceq;
    n.levels.hmlClassL = classL;
    return n;
}

// H, M and L all 0 make a protector without HML values. It still gets a row, with no level and the
// words "dati insufficienti", unlike a noise without the levels a method needs, which gets none.
kalto_calc::Protector MakeProtector(const char* name, double h, double m, double l) {
    kalto_calc::Protector p;
    std::memset(&p.record, 0, sizeof(p.record));
    p.name = name;
    p.record.H = h;
    p.record.M = m;
    p.record.L = l;
    return p;
}

struct FormatCase {
    const char* name;
    Format format;
    char separator;
    CalcMethod method;
    const char* expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class Output : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Output, IsAsExpected) {
    const FormatCase& c = GetParam();
    // A name a spreadsheet would run as a formula, one with Markdown's
    // separator and markup, one with quotes, one beyond ASCII.
    const std::vector<kalto_calc::Noise> noises = {MakeNoise("=Pressa | <b>", 95.5, 101, false),
                                                   MakeNoise("Tornio \"2\"", 90, 0, true)};
    // Vuoto stands in the middle here and last in the expected rows, so the tables also show that
    // a protector without a level moves behind the rated ones.
    const std::vector<kalto_calc::Protector> protectors = {MakeProtector("Cuffia \xC3\xA8", 30, 22, 15),
                                                           MakeProtector("Vuoto", 0, 0, 0),
                                                           MakeProtector("Inserto", 32, 28, 26)};
    // open_memstream allocates the buffer and sets text and size when the stream is flushed or
    // closed, so neither may be read before fclose.
    char* text = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&text, &size);
    ASSERT_NE(file, nullptr);
    {
        // out and writer live in a block of their own so that both are gone before the stream
        // below them is closed; writer, declared after out, goes first.
        kalto_calc::BufferedOutput out(file, 64);  // small, so that rows cross its end
        kalto_calc::RowWriter writer(c.format, c.separator, noises, protectors, out);
        const kalto_calc::Evaluation e{&noises, &protectors, {c.method}, 85.0};
        // A format with aligned columns has to know its widest cells before the header is written,
        // so the same evaluation runs twice, first to measure and then to write. In the Markdown
        // case "TROPPO ALTA (IPERPROTEZIONE)" makes the rating column 28 characters wide.
        if (writer.needsMeasuring()) {
            writer.startMeasuring();
            kalto_calc::Evaluate(e, writer);
            writer.stopMeasuring();
        }
        // begin and end frame the rows whether any come or not: with no noise that has octave
        // bands, the JSON must still be a whole array, [].
        writer.begin();
        kalto_calc::Evaluate(e, writer);
        writer.end();
    }
    std::fclose(file);
    // The copy is taken before free, since after fclose the buffer belongs to the caller.
    const std::string output(text, size);
    free(text);
    EXPECT_EQ(output, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Output,
    ::testing::Values(
        FormatCase{"Text", Format::Text, ',', METHOD_HML_CHECK,
                   "noise          protector  method     ear_level  rating\n"
                   "=Pressa | <b>  Cuffia \xC3\xA8   hml-check       74.0  ACCETTABILE\n"
                   "=Pressa | <b>  Inserto    hml-check       68.0  TROPPO ALTA (IPERPROTEZIONE)\n"
                   "=Pressa | <b>  Vuoto      hml-check             dati insufficienti\n"
                   "Tornio \"2\"     Cuffia \xC3\xA8   hml-check       75.0  ACCETTABILE\n"
                   "Tornio \"2\"     Inserto    hml-check       64.0  TROPPO ALTA (IPERPROTEZIONE)\n"
                   "Tornio \"2\"     Vuoto      hml-check             dati insufficienti\n"},
        FormatCase{"Csv", Format::Csv, ',', METHOD_HML_CHECK,
                   "noise,protector,method,ear_level,rating\n"
                   "'=Pressa | <b>,Cuffia \xC3\xA8,hml-check,74.0,ACCETTABILE\n"
                   "'=Pressa | <b>,Inserto,hml-check,68.0,TROPPO ALTA (IPERPROTEZIONE)\n"
                   "'=Pressa | <b>,Vuoto,hml-check,,dati insufficienti\n"
                   "\"Tornio \"\"2\"\"\",Cuffia \xC3\xA8,hml-check,75.0,ACCETTABILE\n"
                   "\"Tornio \"\"2\"\"\",Inserto,hml-check,64.0,TROPPO ALTA (IPERPROTEZIONE)\n"
                   "\"Tornio \"\"2\"\"\",Vuoto,hml-check,,dati insufficienti\n"},
        // The HML method: a level with a fraction, quoted for its comma, and
        // no rows for the noise without LCeq.
        FormatCase{"CsvForAnItalianSpreadsheet", Format::Csv, ';', METHOD_HML,
                   "\xEF\xBB\xBFnoise;protector;method;ear_level;rating\n"
                   "'=Pressa | <b>;Cuffia \xC3\xA8;hml;\"76,5\";BUONA\n"
                   "'=Pressa | <b>;Inserto;hml;\"68,5\";TROPPO ALTA (IPERPROTEZIONE)\n"
                   "'=Pressa | <b>;Vuoto;hml;;dati insufficienti\n"},
        FormatCase{"Json", Format::Json, ',', METHOD_HML_CHECK,
                   "[\n"
                   "  {\"noise\": \"=Pressa | <b>\", \"protector\": \"Cuffia \xC3\xA8\", \"method\": \"hml-check\", "
                   "\"ear_level\": 74.0, \"rating\": \"ACCETTABILE\"},\n"
                   "  {\"noise\": \"=Pressa | <b>\", \"protector\": \"Inserto\", \"method\": \"hml-check\", "
                   "\"ear_level\": 68.0, \"rating\": \"TROPPO ALTA (IPERPROTEZIONE)\"},\n"
                   "  {\"noise\": \"=Pressa | <b>\", \"protector\": \"Vuoto\", \"method\": \"hml-check\", "
                   "\"ear_level\": null, \"rating\": \"dati insufficienti\"},\n"
                   "  {\"noise\": \"Tornio \\\"2\\\"\", \"protector\": \"Cuffia \xC3\xA8\", \"method\": \"hml-check\", "
                   "\"ear_level\": 75.0, \"rating\": \"ACCETTABILE\"},\n"
                   "  {\"noise\": \"Tornio \\\"2\\\"\", \"protector\": \"Inserto\", \"method\": \"hml-check\", "
                   "\"ear_level\": 64.0, \"rating\": \"TROPPO ALTA (IPERPROTEZIONE)\"},\n"
                   "  {\"noise\": \"Tornio \\\"2\\\"\", \"protector\": \"Vuoto\", \"method\": \"hml-check\", "
                   "\"ear_level\": null, \"rating\": \"dati insufficienti\"}\n"
                   "]\n"},
        // Neither noise has the octave bands.
        FormatCase{"JsonNoRows", Format::Json, ',', METHOD_OCTAVE_BAND, "[]\n"},
        FormatCase{"Markdown", Format::Markdown, ',', METHOD_HML_CHECK,
                   "| noise            | protector | method    | ear_level | rating                       |\n"
                   "|:-----------------|:----------|:----------|----------:|:-----------------------------|\n"
                   "| =Pressa \\| \\<b\\> | Cuffia \xC3\xA8  | hml-check |      74.0 | ACCETTABILE                  |\n"
                   "| =Pressa \\| \\<b\\> | Inserto   | hml-check |      68.0 | TROPPO ALTA (IPERPROTEZIONE) |\n"
                   "| =Pressa \\| \\<b\\> | Vuoto     | hml-check |           | dati insufficienti           |\n"
                   "| Tornio \"2\"       | Cuffia \xC3\xA8  | hml-check |      75.0 | ACCETTABILE                  |\n"
                   "| Tornio \"2\"       | Inserto   | hml-check |      64.0 | TROPPO ALTA (IPERPROTEZIONE) |\n"
                   "| Tornio \"2\"       | Vuoto     | hml-check |           | dati insufficienti           |\n"}));

// The action level 85 lies between the two results, so the check can give no verdict. The row is
// still written, with an empty level and words of its own.
TEST(OutputNotEvaluable, TheHmlCheckThatCannotJudgeSaysSo) {
    // Class HM, LAeq 108: M leaves 88 (more than 85), H leaves 83.
    const std::vector<kalto_calc::Noise> noises = {MakeNoise("N", 108, 0, false)};
    const std::vector<kalto_calc::Protector> protectors = {MakeProtector("P", 25, 20, 18)};
    char* text = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&text, &size);
    {
        kalto_calc::BufferedOutput out(file);
        kalto_calc::RowWriter writer(Format::Csv, ',', noises, protectors, out);
        // CSV has no column widths to work out, so the measuring pass of the test above is left
        // out; a format with aligned columns would need it here.
        writer.begin();
        kalto_calc::Evaluate({&noises, &protectors, {METHOD_HML_CHECK}, 85.0}, writer);
        writer.end();
    }
    std::fclose(file);
    EXPECT_EQ(std::string(text, size), "noise,protector,method,ear_level,rating\nN,P,hml-check,,non valutabile\n");
    free(text);
}

}  // namespace
