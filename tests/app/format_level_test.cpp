// FormatLevel: "%4.1f", but a tie in the second decimal of the decimal the
// value stands for goes away from zero.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "app/kalto.h"

namespace {

std::string format(double value) {
    char buffer[LEVEL_TEXT_LEN];
    std::memset(buffer, 'x', sizeof buffer);
    FormatLevel(buffer, value);
    return buffer;
}

struct FormatCase {
    double value;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.17g", c.value);
    *os << exact;
}

class FormatLevelTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatLevelTest, GivesOneDecimalInFourCharactersAtLeast) {
    EXPECT_EQ(format(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Widths, FormatLevelTest,
                         ::testing::Values(FormatCase{5, " 5.0"}, FormatCase{-5, "-5.0"}, FormatCase{0, " 0.0"},
                                           FormatCase{25, "25.0"}, FormatCase{27, "27.0"}, FormatCase{8.5, " 8.5"},
                                           FormatCase{70, "70.0"}, FormatCase{100, "100.0"}, FormatCase{-12.5, "-12.5"},
                                           FormatCase{1234.56, "1234.6"}, FormatCase{9999999, "9999999.0"},
                                           FormatCase{-24999985000002, "-24999985000002.0"},
                                           FormatCase{1e15, "1000000000000000.0"}));

// Ties that are exact in binary, where printf rounds to even.
INSTANTIATE_TEST_SUITE_P(ExactTies, FormatLevelTest,
                         ::testing::Values(FormatCase{12.25, "12.3"}, FormatCase{-12.25, "-12.3"},
                                           FormatCase{82.25, "82.3"}, FormatCase{0.75, " 0.8"},
                                           FormatCase{0.25, " 0.3"}, FormatCase{-0.25, "-0.3"},
                                           FormatCase{84.75, "84.8"}, FormatCase{1024.125, "1024.1"}));

// Decimal ties whose double lies a little below or above the tie.
INSTANTIATE_TEST_SUITE_P(DecimalTies, FormatLevelTest,
                         ::testing::Values(FormatCase{0.05, " 0.1"}, FormatCase{0.15, " 0.2"},
                                           FormatCase{2.675, " 2.7"}, FormatCase{1.45, " 1.5"},
                                           FormatCase{0.35, " 0.4"}, FormatCase{-0.15, "-0.2"},
                                           FormatCase{-2.675, "-2.7"}, FormatCase{84.95, "85.0"},
                                           FormatCase{100.05, "100.1"}, FormatCase{9999.95, "10000.0"}));

// Results of the HML method: a typed LAeq less a whole PNR. The double of
// 30.15 - 15 lies below the double of 15.15, yet it stands for 15.15.
INSTANTIATE_TEST_SUITE_P(Differences, FormatLevelTest,
                         ::testing::Values(FormatCase{30.15 - 15, "15.2"}, FormatCase{30.05 - 23, " 7.1"},
                                           FormatCase{95.15 - 35, "60.2"}, FormatCase{92.3 - 21, "71.3"},
                                           FormatCase{100.35 - 60, "40.4"}, FormatCase{30.15 - 30, " 0.2"},
                                           FormatCase{20.96 - 21, "-0.0"}));

// A carry runs through every digit.
INSTANTIATE_TEST_SUITE_P(Carries, FormatLevelTest,
                         ::testing::Values(FormatCase{9.95, "10.0"}, FormatCase{99.95, "100.0"},
                                           FormatCase{-9.95, "-10.0"}, FormatCase{999.96, "1000.0"},
                                           FormatCase{0.96, " 1.0"}, FormatCase{19.99, "20.0"}));

// Below the tie stays; and a negative value that rounds to zero keeps its
// minus, as printf shows it.
INSTANTIATE_TEST_SUITE_P(BelowTheTie, FormatLevelTest,
                         ::testing::Values(FormatCase{0.149, " 0.1"}, FormatCase{0.1499, " 0.1"},
                                           FormatCase{12.2499, "12.2"}, FormatCase{85.04, "85.0"},
                                           FormatCase{84.96, "85.0"}, FormatCase{84.94, "84.9"},
                                           FormatCase{0.04, " 0.0"}, FormatCase{-0.04, "-0.0"},
                                           FormatCase{-0.0, "-0.0"}, FormatCase{0.123456, " 0.1"},
                                           FormatCase{0.00005, " 0.0"}, FormatCase{HUGE_VAL, " inf"},
                                           FormatCase{-HUGE_VAL, "-inf"}));

// Away from ties the text is printf's: values of three decimals whose
// third decimal is not a lone 5 after the second.
TEST(FormatLevel, AgreesWithPrintfAwayFromTies) {
    char expected[LEVEL_TEXT_LEN];
    int differing = 0;
    for (int thousandths = -200000; thousandths <= 200000; ++thousandths) {
        if (thousandths % 100 == 50 || thousandths % 100 == -50) continue;
        const double value = thousandths / 1000.0;
        std::snprintf(expected, sizeof expected, "%4.1f", value);
        if (format(value) != expected && ++differing <= 5) ADD_FAILURE() << value << ": " << format(value);
    }
    EXPECT_EQ(differing, 0);
}

// The largest doubles fit the buffer the header promises.
TEST(FormatLevel, FitsItsBufferWhateverTheValue) {
    const std::string top = format(DBL_MAX), bottom = format(-DBL_MAX);
    EXPECT_LT(bottom.size(), size_t(LEVEL_TEXT_LEN));
    EXPECT_EQ(top.substr(0, 17), "17976931348623157");
    EXPECT_EQ(top.substr(top.size() - 2), ".0");
    EXPECT_EQ(bottom, "-" + top);
}

}  // namespace
