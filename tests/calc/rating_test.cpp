// The rating of the level at the ear against the action level, and the
// sentence of the result step around it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <ostream>
#include <string>

#include "calc/calc.h"

namespace {

const char* const kInsufficient = "INSUFFICIENTE.";
const char* const kAcceptable = "ACCETTABILE.";
const char* const kGood = "BUONA.";
const char* const kTooHigh = "TROPPO ALTA (IPERPROTEZIONE).";

struct RatingCase {
    double earLevel, actionLevel;
    const char* word;
};

void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.earLevel << " against " << c.actionLevel; }

class RatingTest : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingTest, NamesTheRangeOfTheLevel) {
    EXPECT_STREQ(RatingWord(GetParam().earLevel, GetParam().actionLevel), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    AtEightyFive, RatingTest,
    ::testing::Values(RatingCase{86.0, 85, kInsufficient}, RatingCase{85.0, 85, kAcceptable},
                      RatingCase{80.5, 85, kAcceptable}, RatingCase{80.0, 85, kGood}, RatingCase{75.5, 85, kGood},
                      RatingCase{75.0, 85, kAcceptable}, RatingCase{70.5, 85, kAcceptable},
                      RatingCase{70.0, 85, kTooHigh}, RatingCase{-5.0, 85, kTooHigh},
                      // The full value counts, not its text (both are shown 85.0).
                      RatingCase{85.04, 85, kInsufficient}, RatingCase{84.96, 85, kAcceptable},
                      // The smallest step above a bound is in the range above.
                      RatingCase{85.00000000000001, 85, kInsufficient}, RatingCase{80.00000000000001, 85, kAcceptable},
                      RatingCase{75.00000000000001, 85, kGood}, RatingCase{70.00000000000001, 85, kAcceptable},
                      RatingCase{1e300, 85, kInsufficient}, RatingCase{-1e300, 85, kTooHigh}));

// Every bound at each action level the program meets: the three of the
// options dialog and 87, a value a data file may hold.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RatingTest,
    ::testing::Values(RatingCase{80.1, 80, kInsufficient}, RatingCase{80, 80, kAcceptable},
                      RatingCase{75.1, 80, kAcceptable}, RatingCase{75, 80, kGood}, RatingCase{70.1, 80, kGood},
                      RatingCase{70, 80, kAcceptable}, RatingCase{65.1, 80, kAcceptable}, RatingCase{65, 80, kTooHigh},

                      RatingCase{85.1, 85, kInsufficient}, RatingCase{80.1, 85, kAcceptable},
                      RatingCase{75.1, 85, kGood}, RatingCase{70.1, 85, kAcceptable}, RatingCase{69.9, 85, kTooHigh},

                      RatingCase{87.1, 87, kInsufficient}, RatingCase{87, 87, kAcceptable},
                      RatingCase{82.1, 87, kAcceptable}, RatingCase{82, 87, kGood}, RatingCase{77.1, 87, kGood},
                      RatingCase{77, 87, kAcceptable}, RatingCase{72.1, 87, kAcceptable}, RatingCase{72, 87, kTooHigh},

                      RatingCase{90.1, 90, kInsufficient}, RatingCase{90, 90, kAcceptable},
                      RatingCase{85.1, 90, kAcceptable}, RatingCase{85, 90, kGood}, RatingCase{80.1, 90, kGood},
                      RatingCase{80, 90, kAcceptable}, RatingCase{75.1, 90, kAcceptable}, RatingCase{75, 90, kTooHigh},

                      // The level of one case against the others.
                      RatingCase{85, 80, kInsufficient}));

// ---- the result sentence ------------------------------------------------------

// As the bytes the program shows: "\xE8" is the Windows-1252 e grave.
const std::string kBefore =
    "Con l'otoprotettore scelto, il livello di pressione sonora equivalente risultante all'orecchio del lavoratore "
    "\xE8 pari a ";
const std::string kMiddle = " dBA.\r\nLa protezione offerta dal DPI \xE8 da ritenersi ";

struct ResultCase {
    double earLevel, actionLevel;
    const char* level;  // as shown
    const char* word;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.earLevel << " against " << c.actionLevel; }

class ResultTextTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultTextTest, SaysTheLevelAndItsRating) {
    char buffer[RESULT_TEXT_LEN];
    std::memset(buffer, 'x', sizeof buffer);
    BuildResultText(buffer, GetParam().earLevel, GetParam().actionLevel);
    EXPECT_EQ(std::string(buffer), kBefore + GetParam().level + kMiddle + GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultTextTest,
    ::testing::Values(ResultCase{72.0, 85, "72.0", kAcceptable}, ResultCase{70.0, 85, "70.0", kTooHigh},
                      ResultCase{5.0, 85, " 5.0", kTooHigh}, ResultCase{100.0, 85, "100.0", kInsufficient},
                      ResultCase{-5.0, 85, "-5.0", kTooHigh}, ResultCase{85.04, 85, "85.0", kInsufficient},
                      ResultCase{84.96, 85, "85.0", kAcceptable}, ResultCase{82.25, 90, "82.3", kGood},
                      ResultCase{85.0, 90, "85.0", kGood}, ResultCase{85.0, 80, "85.0", kInsufficient},
                      ResultCase{82.0, 87, "82.0", kGood}, ResultCase{72.0, 87, "72.0", kTooHigh},
                      // SNR 20.3 off 20 dB(C): -0.3 rounds to a plain zero.
                      ResultCase{SnrEarLevel(20, 20.3), 85, " 0.0", kTooHigh}));

// The longest sentence a double can give still fits.
TEST(ResultText, FitsItsBufferWhateverTheLevel) {
    char buffer[RESULT_TEXT_LEN];
    BuildResultText(buffer, -DBL_MAX, 85);
    EXPECT_LT(std::strlen(buffer), sizeof buffer);
    EXPECT_EQ(std::string(buffer).substr(kBefore.size(), 18), "-17976931348623157");
}

}  // namespace
