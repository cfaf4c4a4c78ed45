// The octave-band method band by band, the rating's ranges and the methods'
// names: what the pictures and the report show beside the result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>

#include "calc/calc.h"

namespace {

// Holds the octave-band figures shown beside a result to the result itself. Each spectrum goes
// through OctaveBandLevels twice: once to compare every band with values worked out by hand, once
// to sum the bands with OctaveBandTotal and match the rounded sum to OctaveBandEarLevel. The
// rating ranges are checked against RatingWord in the same way, so that bounds and words cannot
// drift apart. The weights and the method names are compared with fixed tables.
struct BandCase {
    const char* name;
    double noise[OCTAVE_BANDS];
    double attenuation[OCTAVE_BANDS];
    // The noise plus the band's A-weighting, before any attenuation: 90 dB in the first band gives
    // 90 - 16.1 = 73.9.
    double weighted[OCTAVE_BANDS];
    // The weighted level less the attenuation, 73.9 - 20 = 53.9; it may fall below zero.
    double under[OCTAVE_BANDS];
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class OctaveBandLevelsTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(OctaveBandLevelsTest, WeightsEachBandThenTakesTheAttenuationOff) {
    const BandCase& c = GetParam();
    double weighted[OCTAVE_BANDS], under[OCTAVE_BANDS];
    OctaveBandLevels(c.noise, c.attenuation, weighted, under);
    for (int k = 0; k < OCTAVE_BANDS; k++) {
        // Decimals such as 16.1 have no exact double, so the bands are compared within a tolerance
        // rather than for equality.
        EXPECT_NEAR(weighted[k], c.weighted[k], 1e-9) << "band " << k;
        EXPECT_NEAR(under[k], c.under[k], 1e-9) << "band " << k;
    }
}

// The total the report shows rounds to the level the step stores.
TEST_P(OctaveBandLevelsTest, TheEnergySumRoundsToTheStepsLevel) {
    const BandCase& c = GetParam();
    double weighted[OCTAVE_BANDS], under[OCTAVE_BANDS], level = -1.0;
    OctaveBandLevels(c.noise, c.attenuation, weighted, under);
    // An ASSERT, because a refused spectrum stores no level and the comparison below would then
    // read the starting -1.
    ASSERT_EQ(OctaveBandEarLevel(c.noise, c.attenuation, &level), OCTAVE_LEVEL);
    // Both sides are already rounded, so they must be equal: the Flat spectrum sums to about 76.99
    // and gives 77.
    EXPECT_EQ(RoundLevel(OctaveBandTotal(under)), level);
}

// In the last spectrum the first band comes to 60.5 - 16.1 - 70 = -25.6: a negative band level is
// kept, not cut off at zero.
INSTANTIATE_TEST_SUITE_P(Spectra, OctaveBandLevelsTest,
                         ::testing::Values(BandCase{"Flat",
                                                    {90, 90, 90, 90, 90, 90, 90},
                                                    {20, 20, 20, 20, 20, 20, 20},
                                                    {73.9, 81.4, 86.8, 90.0, 91.2, 91.0, 88.9},
                                                    {53.9, 61.4, 66.8, 70.0, 71.2, 71.0, 68.9}},
                                           BandCase{"Road",
                                                    {80, 85, 90, 92, 88, 85, 80},
                                                    {10, 15, 20, 25, 30, 32, 30},
                                                    {63.9, 76.4, 86.8, 92.0, 89.2, 86.0, 78.9},
                                                    {53.9, 61.4, 66.8, 67.0, 59.2, 54.0, 48.9}},
                                           BandCase{"FractionsAndAnAttenuationAboveTheNoise",
                                                    {60.5, 70.25, 75, 80, 85.5, 90, 95},
                                                    {70, 20.5, 25, 30, 35.5, 40, 45},
                                                    {44.4, 61.65, 71.8, 80.0, 86.7, 91.0, 93.9},
                                                    {-25.6, 41.15, 46.8, 50.0, 51.2, 51.0, 48.9}}));

TEST(OctaveBandWeighting, IsTheStandardAWeightingAtTheOctaveCentres) {
    // In band order from 125 Hz to 8 kHz, the order of every band array here; index 3 is 1 kHz,
    // where the weight is zero.
    const double expected[OCTAVE_BANDS] = {-16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};
    for (int k = 0; k < OCTAVE_BANDS; k++) EXPECT_DOUBLE_EQ(OctaveBandWeighting(k), expected[k]) << "band " << k;
}

TEST(OctaveBandTotal, IsNotFiniteWhereTheStepRefusesTheLevel) {
    // 4000 dB is a power of 10^400, beyond the largest double (about 1.8 x 10^308), so one such
    // band makes the sum infinite.
    const double huge[OCTAVE_BANDS] = {4000, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(std::isfinite(OctaveBandTotal(huge)));
    // 10 log10(7 * 10^7) = 88.45
    const double equal[OCTAVE_BANDS] = {70, 70, 70, 70, 70, 70, 70};
    EXPECT_NEAR(OctaveBandTotal(equal), 70.0 + 10.0 * std::log10(7.0), 1e-12);
}

// Each range's word is RatingWord's for every level inside it, its upper
// bound included and its lower bound left to the next range.
struct RangeCase {
    double actionLevel;
    int range;
    // An open end is an infinity: range 0 has no upper bound and range 4 no lower one.
    double low, high;
    const char* word;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << "range " << c.range << " at " << c.actionLevel; }

class RatingRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RatingRangeTest, AgreesWithRatingWord) {
    const RangeCase& c = GetParam();
    // No case expects a bound of 0, so a bound that RatingRange left unwritten would show.
    double low = 0, high = 0;
    EXPECT_STREQ(RatingRange(c.range, c.actionLevel, &low, &high), c.word);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    // An infinite bound is no level to ask a word for, so each end is tried only where it is
    // finite.
    if (std::isfinite(high)) {
        EXPECT_STREQ(RatingWord(high, c.actionLevel), c.word);
    }
    if (std::isfinite(low)) {
        // The next double above low is the smallest level inside the range.
        EXPECT_STREQ(RatingWord(std::nextafter(low, HUGE_VAL), c.actionLevel), c.word);
        // Ranges 1 and 3 share a word, but neighbouring ranges never do, so a different word at
        // low shows that the boundary lies exactly there.
        EXPECT_STRNE(RatingWord(low, c.actionLevel), c.word);
    }
}

// The bounds move with the action level: range 2 runs from 10 to 5 dB below it, 75 to 80 at 85 and
// 77 to 82 at 87.
INSTANTIATE_TEST_SUITE_P(Ranges, RatingRangeTest,
                         ::testing::Values(RangeCase{85, 0, 85, HUGE_VAL, "INSUFFICIENTE."},
                                           RangeCase{85, 1, 80, 85, "ACCETTABILE."}, RangeCase{85, 2, 75, 80, "BUONA."},
                                           RangeCase{85, 3, 70, 75, "ACCETTABILE."},
                                           RangeCase{85, 4, -HUGE_VAL, 70, "TROPPO ALTA (IPERPROTEZIONE)."},
                                           RangeCase{87, 2, 77, 82, "BUONA."},
                                           RangeCase{80, 4, -HUGE_VAL, 65, "TROPPO ALTA (IPERPROTEZIONE)."}));

struct NameCase {
    CalcMethod method;
    const char* name;
};

class MethodNameTest : public ::testing::TestWithParam<NameCase> {};

// Compares the characters, not the pointers, so case, spaces and the angle brackets all count.
TEST_P(MethodNameTest, IsTheProgramsName) { EXPECT_STREQ(MethodName(GetParam().method), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(Methods, MethodNameTest,
                         ::testing::Values(NameCase{METHOD_SNR, "SNR"},
                                           NameCase{METHOD_SNR_CORRECTED, "SNR <corretto>"},
                                           NameCase{METHOD_HML_CHECK, "Controllo HML"},
                                           NameCase{METHOD_HML, "Metodo HML"},
                                           NameCase{METHOD_OCTAVE_BAND, "Banda d'ottava"}));

}  // namespace
