// RoundLevel: half up for levels of 0 and above, truncation toward zero for
// negative ones with a fraction, and the same over the whole range of
// doubles, not just the 16 bits of a short.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "calc/calc.h"

namespace {

struct RoundCase {
    double x, rounded;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << std::hexfloat << c.x << std::defaultfloat << " (" << c.x << ")";
}

class RoundLevelTest : public ::testing::TestWithParam<RoundCase> {};

// The sign counts too: a negative level that rounds to zero is 0, not -0,
// which would be shown as "-0.0".
TEST_P(RoundLevelTest, RoundsToTheWholeDecibel) {
    const RoundCase& c = GetParam();
    const double r = RoundLevel(c.x);
    EXPECT_EQ(r, c.rounded);
    EXPECT_EQ(std::signbit(r), std::signbit(c.rounded));
}

INSTANTIATE_TEST_SUITE_P(HalfUpAndTowardZero, RoundLevelTest,
                         ::testing::Values(RoundCase{84.5, 85}, RoundCase{84.49, 84}, RoundCase{0.5, 1},
                                           RoundCase{0, 0}, RoundCase{-0.5, 0}, RoundCase{-2.3, -2},
                                           RoundCase{-2.5, -2}, RoundCase{-2.7, -2}, RoundCase{85, 85},
                                           RoundCase{-5, -5}, RoundCase{-0.3, 0}, RoundCase{-0.0, 0},
                                           RoundCase{0.49, 0}, RoundCase{84.51, 85}, RoundCase{67.5, 68},
                                           RoundCase{99.999, 100}));

// Just below a half, by the smallest step a double has, is not a half.
INSTANTIATE_TEST_SUITE_P(NextToAHalf, RoundLevelTest,
                         ::testing::Values(RoundCase{0.49999999999999994, 0}, RoundCase{84.49999999999999, 84},
                                           RoundCase{32766.499999999996, 32766}));

// The ends of a short: these a 16-bit truncation still gets right.
INSTANTIATE_TEST_SUITE_P(EndsOfSixteenBits, RoundLevelTest,
                         ::testing::Values(RoundCase{32767, 32767}, RoundCase{32766.5, 32767},
                                           RoundCase{32767.4, 32767}, RoundCase{-32768, -32768},
                                           RoundCase{-32767.5, -32767}, RoundCase{-32768.9, -32768}));

// Beyond a short, where a 16-bit truncation wraps round: seven-digit fields,
// their differences, and the PNR of the HML method with such values.
INSTANTIATE_TEST_SUITE_P(BeyondSixteenBits, RoundLevelTest,
                         ::testing::Values(RoundCase{32767.5, 32768}, RoundCase{32768, 32768},
                                           RoundCase{40000.4, 40000}, RoundCase{65535.5, 65536},
                                           RoundCase{65536.5, 65537}, RoundCase{-32769, -32769},
                                           RoundCase{-40000.7, -40000}, RoundCase{9999999, 9999999},
                                           RoundCase{9999998.5, 9999999}, RoundCase{-9999998, -9999998},
                                           RoundCase{24999995000000.5, 24999995000001},
                                           RoundCase{-12499982500001.5, -12499982500001}));

// Where doubles have no room for a half every value is whole and gives
// itself: x - 0.5 rounds there, and compared with t it would make 2^52 + 2
// into 2^52 + 3.
INSTANTIATE_TEST_SUITE_P(
    NoRoomForAHalf, RoundLevelTest,
    ::testing::Values(RoundCase{4503599627370495.5, 4503599627370496}, RoundCase{4503599627370496, 4503599627370496},
                      RoundCase{4503599627370498, 4503599627370498}, RoundCase{9007199254740992, 9007199254740992},
                      RoundCase{9007199254740994, 9007199254740994}, RoundCase{-4503599627370498, -4503599627370498},
                      RoundCase{1e300, 1e300}, RoundCase{-1e300, -1e300},
                      RoundCase{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
                      RoundCase{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()}));

}  // namespace
