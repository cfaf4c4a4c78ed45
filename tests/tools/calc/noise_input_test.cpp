// The noise file as users' spreadsheets and meters leave it: decimal commas
// in a comma file, files without a noise, old line ends, mixed encodings,
// UTF-16, and bytes that a message must not pass on raw.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/calc/calc_options.h"
#include "tools/calc/noise_table.h"

namespace {

using namespace std::string_view_literals;
using kalto_calc::InputError;
using kalto_calc::Noise;
using kalto_calc::NoiseReading;

// Adds the line end that message() leaves out, so one string comparison checks the number, order
// and text of the notes; an empty list gives "".
std::string Joined(const std::vector<InputError>& notes) {
    std::string text;
    for (const InputError& note : notes) text += note.message() + "\n";
    return text;
}

struct NoteCase {
    const char* name;
    const char* text;
    const char* notes;        // each message followed by a line end
    const char* strictError;  // the error with --strict; "" when the file passes
};
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class NoiseNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoiseNotes, WarnAndStillReadTheRowsOrFailWhenStrict) {
    const NoteCase& c = GetParam();
    std::vector<Noise> noises;
    std::vector<InputError> notes;
    InputError error;
    // Without strict a doubtful level only adds a note, so the call has to succeed for the whole
    // table. If it fails, the test ends here with the error shown, before the strict reading.
    ASSERT_TRUE(kalto_calc::ParseNoiseTable(c.text, "n.csv", NoiseReading{}, &noises, &notes, &error))
        << error.message();
    EXPECT_EQ(Joined(notes), c.notes);

    // The strict rows go to a list of their own, since the count of the plain reading is still
    // needed below.
    std::vector<Noise> strictNoises;
    notes.clear();
    // The second member turns strict on. The first doubtful cell then comes back as the error,
    // with the note's text less "warning: ".
    const bool passed =
        kalto_calc::ParseNoiseTable(c.text, "n.csv", NoiseReading{false, true}, &strictNoises, &notes, &error);
    EXPECT_EQ(passed ? std::string() : error.message(), c.strictError);
    if (passed) {
        // Strict may refuse a file, but it must not drop or add rows in one it accepts.
        EXPECT_EQ(strictNoises.size(), noises.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoiseNotes,
    ::testing::Values(
        NoteCase{"DecimalCommaCutsTheLceq", "name,LAeq,LCeq\nA,88,5\n",
                 "n.csv:2:6: warning: LCeq \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a "
                 "separator? (88,5 is written 88.5 in a comma file)\n",
                 "n.csv:2:6: LCeq \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a separator? "
                 "(88,5 is written 88.5 in a comma file)"},
        NoteCase{"DecimalCommaCutsABand", "125,250,500\n70,5,72\n",
                 "n.csv:2:4: warning: 250 Hz \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a "
                 "separator? (70,5 is written 70.5 in a comma file)\n",
                 "n.csv:2:4: 250 Hz \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a separator? "
                 "(70,5 is written 70.5 in a comma file)"},
        NoteCase{
            "LowLevelAfterTheName", "name,LAeq\nA,19.9\n",
            "n.csv:2:3: warning: LAeq \"19.9\" is under 20 dB, too low for a noise: a decimal comma taken for a "
            "separator?\n",
            "n.csv:2:3: LAeq \"19.9\" is under 20 dB, too low for a noise: a decimal comma taken for a separator?"},
        NoteCase{"EachLowCellOnce", "LAeq,LCeq\n5,8\n",
                 "n.csv:2:1: warning: LAeq \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a "
                 "separator?\n"
                 "n.csv:2:3: warning: LCeq \"8\" is under 20 dB, too low for a noise: a decimal comma taken for a "
                 "separator? (5,8 is written 5.8 in a comma file)\n",
                 "n.csv:2:1: LAeq \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a separator?"},
        NoteCase{"NoHintAfterADecimalPoint", "LAeq,LCeq\n88.5,5\n",
                 "n.csv:2:6: warning: LCeq \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a "
                 "separator?\n",
                 "n.csv:2:6: LCeq \"5\" is under 20 dB, too low for a noise: a decimal comma taken for a separator?"},
        NoteCase{"LceqFarUnderLaeq", "name,LCeq,LAeq\nB,80,95\n",
                 "n.csv:2:3: warning: LCeq \"80\" is more than 2 dB under LAeq \"95\", as no real noise is: a decimal "
                 "comma taken for a separator?\n",
                 "n.csv:2:3: LCeq \"80\" is more than 2 dB under LAeq \"95\", as no real noise is: a decimal comma "
                 "taken for a separator?"},
        NoteCase{"LceqJustPastTheMargin", "LAeq,LCeq\n90.2,88.1\n",
                 "n.csv:2:6: warning: LCeq \"88.1\" is more than 2 dB under LAeq \"90.2\", as no real noise is: a "
                 "decimal comma taken for a separator?\n",
                 "n.csv:2:6: LCeq \"88.1\" is more than 2 dB under LAeq \"90.2\", as no real noise is: a decimal comma "
                 "taken for a separator?"},
        // High tones: C weighting lies up to 2 dB under A weighting.
        NoteCase{"LceqTwoUnderLaeqIsReal", "LAeq,LCeq\n90.1,88.1\n", "", ""},
        NoteCase{"TwentyIsPlausible", "LAeq,LCeq,125\n20,20,20\n", "", ""},
        NoteCase{"ZeroIsAMissingValue", "name,LAeq,LCeq\nA,88,0\n", "", ""},
        // Its decimal commas belong to it: a decimal point stops as no number.
        NoteCase{"SemicolonFileKeepsItsDecimalCommas", "name;LAeq;LCeq\nA;88;5\n", "", ""},
        NoteCase{"HeaderOnly", "name,LAeq,LCeq\n", "n.csv: no noise to evaluate: no line holds a level\n", ""},
        NoteCase{"HeaderAndBlankLines", "name,LAeq\n\n  \n\n", "n.csv: no noise to evaluate: no line holds a level\n",
                 ""},
        NoteCase{"EmptyCells", "name,LAeq,class\n,,\n , ,\n", "n.csv: no noise to evaluate: no line holds a level\n",
                 ""},
        NoteCase{"NamesWithoutLevels", "name,LAeq\nA,\nB,0\n", "n.csv: no noise to evaluate: no line holds a level\n",
                 ""},
        NoteCase{"OneNoiseWithALevelIsEnough", "name,LAeq\nA,\nB,90\n", "", ""},
        NoteCase{"ClassHMOfALowNoise", "name,LAeq,LCeq,class\nA,90,97,HM\n",
                 "n.csv:2:9: warning: class \"HM\" disagrees with the levels: LCeq - LAeq is 7.0 dB, which is class L "
                 "(more than 5 dB); the HML check takes the class given\n",
                 "n.csv:2:9: class \"HM\" disagrees with the levels: LCeq - LAeq is 7.0 dB, which is class L (more "
                 "than 5 dB); the HML check takes the class given"},
        NoteCase{"ClassLAtFiveInASemicolonFile", "class;LCeq;LAeq\nl;95,5;90,5\n",
                 "n.csv:2:1: warning: class \"L\" disagrees with the levels: LCeq - LAeq is 5.0 dB, which is class HM "
                 "(5 dB or less); the HML check takes the class given\n",
                 "n.csv:2:1: class \"L\" disagrees with the levels: LCeq - LAeq is 5.0 dB, which is class HM (5 dB or "
                 "less); the HML check takes the class given"},
        NoteCase{"ClassThatAgrees", "name,LAeq,LCeq,class\nA,90,95,HM\nB,90,95.1,L\n", "", ""},
        // Without both levels only the user can say; without a class cell
        // the file states none.
        NoteCase{"ClassWithoutLceq", "name,LAeq,class\nA,90,L\n", "", ""},
        NoteCase{"NoClassCell", "name,LAeq,LCeq,class\nA,90,99,\n", "", ""}));

// What the lines hold, read line by line.
struct LinesCase {
    std::string_view name;
    std::string_view text;
    std::vector<std::string> names;  // of the noises, in UTF-8
    std::vector<int> lines;          // where each is
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class NoiseLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(NoiseLines, AreReadOneByOne) {
    const LinesCase& c = GetParam();
    std::vector<Noise> noises;
    std::vector<InputError> notes;
    InputError error;
    ASSERT_TRUE(kalto_calc::ParseNoiseTable(c.text, "n.csv", NoiseReading{}, &noises, &notes, &error))
        << error.message();
    std::vector<std::string> names;
    std::vector<int> lines;
    for (const Noise& noise : noises) {
        names.push_back(noise.name);
        lines.push_back(noise.line);
        // The level is 90 in every row of the table, so this shows that the cell after a recoded
        // name is still found.
        EXPECT_DOUBLE_EQ(noise.levels.laeq, 90);
    }
    // Comparing whole lists also catches a missing, extra or reordered noise.
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoiseLines,
    ::testing::Values(
        LinesCase{"CrLineEnds", "name,LAeq\rA,90\rB,90\r", {"A", "B"}, {2, 3}},
        LinesCase{"CrWithoutAFinalOne", "name,LAeq\rA,90\rB,90", {"A", "B"}, {2, 3}},
        LinesCase{"MixedLineEnds", "name,LAeq\r\nA,90\r\rB,90\nC,90\r\n", {"A", "B", "C"}, {2, 4, 5}},
        LinesCase{"StrayWindows1252ByteInOneLine",
                  "name,LAeq\nSald\xC3\xA0tura,90\nPressa \xE8,90\nCitt\xC3\xA0,90\n",
                  {"Sald\xC3\xA0tura", "Pressa \xC3\xA8", "Citt\xC3\xA0"},
                  {2, 3, 4}},
        LinesCase{"Windows1252WithAMarkOfUtf8", "\xEF\xBB\xBFname,LAeq\nPressa \xE8,90\n", {"Pressa \xC3\xA8"}, {2}},
        LinesCase{"CutUtf8ReadsAsWindows1252", "name,LAeq\nA\xC3,90\n", {"A\xC3\x83"}, {2}}));

struct FaultCase {
    std::string_view name;
    // A string_view so that the NUL bytes of the UTF-16 and NulInACell texts reach the parser.
    std::string_view text;
    std::string message;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class NoiseFaultText : public ::testing::TestWithParam<FaultCase> {};

TEST_P(NoiseFaultText, IsWholeAndPrintable) {
    const FaultCase& c = GetParam();
    std::vector<Noise> noises;
    std::vector<InputError> notes;
    InputError error;
    // These files are refused even in the plain reading. ASSERT ends the test if one is accepted,
    // as there would be no error to compare.
    ASSERT_FALSE(kalto_calc::ParseNoiseTable(c.text, "n.csv", NoiseReading{}, &noises, &notes, &error));
    EXPECT_EQ(error.message(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoiseFaultText,
    ::testing::Values(
        FaultCase{"Utf16WithItsMark", "\xFF\xFEn\0a\0m\0e\0"sv,
                  "n.csv:1:1: the file is in UTF-16 (little-endian), which kalto-calc does not read: save it as CSV in "
                  "UTF-8 or Windows-1252"},
        FaultCase{"Utf16BigEndian", "\xFE\xFF\0n\0a"sv,
                  "n.csv:1:1: the file is in UTF-16 (big-endian), which kalto-calc does not read: save it as CSV in "
                  "UTF-8 or Windows-1252"},
        FaultCase{"Utf16WithoutAMark", "n\0a\0m\0e\0,\0"sv,
                  "n.csv:1:1: the file is in UTF-16 (little-endian), which kalto-calc does not read: save it as CSV in "
                  "UTF-8 or Windows-1252"},
        FaultCase{"PlaceAfterCrLineEnds", "name,LAeq\rA,90\rB,9O\r"sv,
                  "n.csv:3:4: \"9O\" is not a number (digits and a decimal point)"},
        FaultCase{"NulInACell", "name,LAeq\nA,9\0\n"sv,
                  "n.csv:2:4: \"9\\x00\" is not a number (digits and a decimal point)"},
        FaultCase{"TerminalEscapeInACell", "name,LAeq\nA,\x1B[2J\n"sv,
                  "n.csv:2:3: \"\\x1B[2J\" is not a number (digits and a decimal point)"},
        FaultCase{"C1ControlInACell",
                  "name,LAeq\nA,\xC2\x9B"
                  "2J\n"sv,
                  "n.csv:2:3: \"\\u009B2J\" is not a number (digits and a decimal point)"},
        FaultCase{"Windows1252ByteInTheHeader", "name,Pressione \xE8\n"sv,
                  "n.csv:1:6: unknown column \"Pressione \xC3\xA8\" (name, LAeq, LCeq, 125 ... 8000, class)"},
        FaultCase{"CutUtf8InAClass", "LAeq,class\n90,H\xE2\x82\n"sv,
                  "n.csv:2:4: class \"H\xC3\xA2\xE2\x80\x9A\" is neither HM nor L"}));

// The command line's own quoting of what it was given.
TEST(CalcOptionText, ShowsWhatCannotBePrintedEscaped) {
    kalto_calc::CalcOptions options;
    InputError error;
    // The place is the argument's number, counted from 1, and then the column: the value of
    // --format is argument 2. The byte E8 is escaped here, not read as Windows-1252 as in a noise
    // file.
    ASSERT_FALSE(kalto_calc::ParseCalcOptions({"--format", "cs\xE8v"}, &options, &error));
    EXPECT_EQ(error.message(), "command line:2:1: unknown format \"cs\\xE8v\" (text, csv, json, markdown or html)");
    // The line end inside the argument is escaped too, so the message stays on one line.
    ASSERT_FALSE(kalto_calc::ParseCalcOptions({"--laeq", "90", "x\r\n"}, &options, &error));
    EXPECT_EQ(error.message(), "command line:3:1: unexpected argument \"x\\x0D\\x0A\"");
}

TEST(CalcOptionText, StrictIsAFlag) {
    kalto_calc::CalcOptions options;
    InputError error;
    ASSERT_TRUE(kalto_calc::ParseCalcOptions({"--noise", "n.csv", "--strict"}, &options, &error)) << error.message();
    EXPECT_TRUE(options.strict);
    // Column 9 is the equals sign, since "--strict" fills columns 1 to 8. The options object is
    // reused and its strict is already true, so only the refusal and its text are checked.
    ASSERT_FALSE(kalto_calc::ParseCalcOptions({"--noise", "n.csv", "--strict=yes"}, &options, &error));
    EXPECT_EQ(error.message(), "command line:3:9: --strict takes no value");
}

}  // namespace
