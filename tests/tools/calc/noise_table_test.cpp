// The noise file: both dialects, told apart by the header line, and the
// faults told as FILE:LINE:COLUMN.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tools/calc/noise_table.h"

namespace {

using kalto_calc::InputError;
using kalto_calc::Noise;
using kalto_calc::ParseNoiseTable;

// The brace lists in the Cases table fill these fields by position, so a field added in the middle
// shifts the values after it. A level the text does not give is expected as 0, and count covers
// the whole text though just the first noise is compared.
struct ReadCase {
    const char* name;
    const char* text;
    // The first noise: its name, LAeq, LCeq, band 0 and band 6, class L.
    size_t count;
    const char* noiseName;
    double laeq, lceq, band0, band6;
    bool classL;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in ReadCase's namespace.
// Without it a failing case would be shown as the struct's raw bytes instead of its name.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class NoiseTableReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NoiseTableReads, TheFirstNoise) {
    const ReadCase& c = GetParam();
    std::vector<Noise> noises;
    InputError error;
    ASSERT_TRUE(ParseNoiseTable(c.text, "n.csv", false, &noises, &error)) << error.message();
    // A fatal check, since with no noise read noises[0] below would reach past the end of an empty
    // vector.
    ASSERT_EQ(noises.size(), c.count);
    const Noise& n = noises[0];
    EXPECT_EQ(n.name, c.noiseName);
    EXPECT_DOUBLE_EQ(n.levels.laeq, c.laeq);
    EXPECT_DOUBLE_EQ(n.levels.lceq, c.lceq);
    EXPECT_DOUBLE_EQ(n.levels.bands[0], c.band0);
    // Band 0 is the 125 Hz column and band 6 the 8000 Hz one: the Bands case puts 70 and 76 there.
    EXPECT_DOUBLE_EQ(n.levels.bands[6], c.band6);
    EXPECT_EQ(n.levels.hmlClassL != 0, c.classL);
}

// The test passes false as the default class, so an empty class cell comes out as not L. Of
// 100.12345 the first seven characters, 100.123, make the number; EXPECT_DOUBLE_EQ allows far less
// than the digits cut off. In the Windows-1252 case the byte E0 must come out as the UTF-8 pair C3
// A0. A hex escape runs on over the hex digits that follow it, so a letter from a to f right after
// one would change the byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoiseTableReads,
    ::testing::Values(
        ReadCase{"Commas", "name,LAeq,LCeq\nPressa,95.5,101\n", 1, "Pressa", 95.5, 101, 0, 0, false},
        ReadCase{"SemicolonsAndDecimalCommas", "name;LAeq;LCeq\nPressa;95,5;101,25\n", 1, "Pressa", 95.5, 101.25, 0, 0,
                 false},
        ReadCase{"ColumnsInAnyOrderAndCase", "lceq,NAME,laeq\n100,X,90\n", 1, "X", 90, 100, 0, 0, false},
        ReadCase{"EmptyCellsAreMissing", "name,LAeq,LCeq,125,8000\nA,,100,,\n", 1, "A", 0, 100, 0, 0, false},
        ReadCase{"FewerCellsThanColumns", "name,LAeq,LCeq\nA,90\n", 1, "A", 90, 0, 0, 0, false},
        ReadCase{"Bands", "125,250,500,1000,2000,4000,8000\n70,71,72,73,74,75,76\n", 1, "", 0, 0, 70, 76, false},
        ReadCase{"BandsInKilohertz", "125 Hz,250Hz,500hz,1k,2k,4k,8kHz\n70,71,72,73,74,75,76\n", 1, "", 0, 0, 70, 76,
                 false},
        ReadCase{"QuotedNameWithTheSeparator", "name,LAeq\n\"Tornio, reparto 2\",90\n", 1, "Tornio, reparto 2", 90, 0,
                 0, 0, false},
        ReadCase{"QuotedNameWithQuotes", "name;LAeq\n\"La \"\"grande\"\" pressa\";90\n", 1, "La \"grande\" pressa", 90,
                 0, 0, 0, false},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBFname,LAeq\nA,90\n", 1, "A", 90, 0, 0, 0, false},
        ReadCase{"CrLf", "name,LAeq\r\nA,90\r\nB,91\r\n", 2, "A", 90, 0, 0, 0, false},
        ReadCase{"BlankLinesSkipped", "\nname,LAeq\n\nA,90\n\n", 1, "A", 90, 0, 0, 0, false},
        ReadCase{"BlanksAroundNumbers", "name,LAeq\nA,  90.5 \n", 1, "A", 90.5, 0, 0, 0, false},
        ReadCase{"FirstSevenCharactersCount", "name,LAeq\nA,100.12345\n", 1, "A", 100.123, 0, 0, 0, false},
        ReadCase{"ClassColumn", "name,LAeq,class\nA,90,l\n", 1, "A", 90, 0, 0, 0, true},
        ReadCase{"EmptyClassTakesTheDefault", "name,LAeq,class\nA,90,\n", 1, "A", 90, 0, 0, 0, false},
        ReadCase{"Windows1252Name", "name;LAeq\nSald\xE0tura;90\n", 1, "Sald\xC3\xA0tura", 90, 0, 0, 0, false},
        ReadCase{"Utf8Name", "name,LAeq\nSald\xC3\xA0tura,90\n", 1, "Sald\xC3\xA0tura", 90, 0, 0, 0, false}));

struct FaultCase {
    const char* name;
    const char* text;
    const char* message;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class NoiseTableFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(NoiseTableFaults, AreToldWhereTheyAre) {
    const FaultCase& c = GetParam();
    std::vector<Noise> noises;
    InputError error;
    ASSERT_FALSE(ParseNoiseTable(c.text, "n.csv", false, &noises, &error));
    EXPECT_EQ(error.message(), c.message);
}

// Lines and columns count from 1. In "A,9O" the letter O is the fourth character, hence 2:4, while
// in "A,-5" the sign itself is refused at 2:3. Characters are counted, not bytes: two e graves
// take four bytes, yet the x after them and the comma stands at column 4, not 6. A cell too many
// is told at its start, which in "B,91,92" is column 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoiseTableFaults,
    ::testing::Values(
        FaultCase{"UnknownColumn", "name,LAeq,LZeq\n",
                  "n.csv:1:11: unknown column \"LZeq\" (name, LAeq, LCeq, 125 ... 8000, class)"},
        FaultCase{"ColumnTwice", "LAeq,laeq\n", "n.csv:1:6: column \"laeq\" given twice"},
        FaultCase{"NoHeader", "", "n.csv:1:1: no header line (name, LAeq, LCeq, 125 ... 8000, class)"},
        FaultCase{"TextThatIsNoNumber", "name,LAeq\nA,9O\n",
                  "n.csv:2:4: \"9O\" is not a number (digits and a decimal point)"},
        FaultCase{"DecimalCommaInTheCommaDialect", "name,LAeq,LCeq\nA,\"90,5\",100\n",
                  "n.csv:2:5: \"90,5\" is not a number (digits and a decimal point)"},
        FaultCase{"DecimalPointInTheSemicolonDialect", "name;LAeq\nA;90.5\n",
                  "n.csv:2:5: \"90.5\" is not a number (digits and a decimal comma)"},
        FaultCase{"NegativeLevel", "name,LAeq\nA,-5\n",
                  "n.csv:2:3: \"-5\" is not a number (digits and a decimal point)"},
        FaultCase{"Exponent", "name,LAeq\nA,9e1\n", "n.csv:2:4: \"9e1\" is not a number (digits and a decimal point)"},
        FaultCase{"LonePoint", "name,LAeq\nA,.\n", "n.csv:2:3: \".\" is not a number (digits and a decimal point)"},
        FaultCase{"ColumnCountsCharacters", "name,LAeq\n\xC3\xA8\xC3\xA8,x\n",
                  "n.csv:2:4: \"x\" is not a number (digits and a decimal point)"},
        FaultCase{"TooManyCells", "name,LAeq\nA,90\nB,91,92\n", "n.csv:3:6: more cells than the header's 2 columns"},
        FaultCase{"UnclosedQuote", "name,LAeq\n\"A,90\n", "n.csv:2:1: a quote that is not closed on its line"},
        FaultCase{"TextAfterQuote", "name,LAeq\n\"A\"x,90\n", "n.csv:2:4: text after a closing quote"},
        FaultCase{"BadClass", "LAeq,class\n90,M\n", "n.csv:2:4: class \"M\" is neither HM nor L"}));

TEST(NoiseFile, MissingFileIsToldWithItsName) {
    std::vector<Noise> noises;
    InputError error;
    ASSERT_FALSE(kalto_calc::ReadNoiseFile("/nonexistent/noise.csv", false, &noises, &error));
    EXPECT_EQ(error.message(), "/nonexistent/noise.csv:1:1: cannot open the file: No such file or directory");
    // Linux lets a directory be opened read-only and refuses the read with EISDIR, so this path
    // can fail later than the one above, yet has to give the same kind of message.
    ASSERT_FALSE(kalto_calc::ReadNoiseFile("/", false, &noises, &error));
    EXPECT_EQ(error.message(), "/:1:1: cannot open the file: Is a directory");
}

TEST(NoiseFile, TheDefaultClassIsTakenWhereTheFileGivesNone) {
    std::vector<Noise> noises;
    InputError error;
    ASSERT_TRUE(ParseNoiseTable("LAeq,class\n90,\n91,HM\n", "n.csv", true, &noises, &error));
    ASSERT_EQ(noises.size(), 2u);
    EXPECT_TRUE(noises[0].levels.hmlClassL);
    EXPECT_FALSE(noises[1].levels.hmlClassL);
    EXPECT_EQ(noises[1].line, 3);
}

}  // namespace
