// The level at the ear by each method: the cases worked out by hand, the
// published examples (the rounding is Kalto's, as the notes there say), and
// inputs far beyond any sound level, which a field of seven digits allows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

#include "calc/calc.h"

namespace {

// ---- SNR and corrected SNR -------------------------------------------------

struct SnrCase {
    double level, snr, earLevel;
};

void PrintTo(const SnrCase& c, std::ostream* os) { *os << "level " << c.level << ", SNR " << c.snr; }

class SnrTest : public ::testing::TestWithParam<SnrCase> {};

TEST_P(SnrTest, TakesTheSnrOffTheCWeightedLevel) {
    const double r = SnrEarLevel(GetParam().level, GetParam().snr);
    EXPECT_EQ(r, GetParam().earLevel);
    EXPECT_EQ(std::signbit(r), std::signbit(GetParam().earLevel));
}

INSTANTIATE_TEST_SUITE_P(Cases, SnrTest,
                         ::testing::Values(SnrCase{95, 25, 70}, SnrCase{100.5, 20, 81}, SnrCase{100.4, 20, 80},
                                           SnrCase{20, 25.3, -5}, SnrCase{103, 21, 82},  // ISO 4869-2, annex
                                           SnrCase{100, 25, 75},                         // a published example
                                           SnrCase{20, 20.3, 0}, SnrCase{9999999, 1, 9999998},
                                           SnrCase{1, 9999999, -9999998}, SnrCase{9999999, 0.5, 9999999},
                                           SnrCase{50000, 0.5, 50000}));

class SnrCorrectedTest : public ::testing::TestWithParam<SnrCase> {};

TEST_P(SnrCorrectedTest, TakesTheSnrLessSevenOffTheAWeightedLevel) {
    EXPECT_EQ(SnrCorrectedEarLevel(GetParam().level, GetParam().snr), GetParam().earLevel);
}

// 60.1 and 14.6: 60.1 - (14.6 - 7) is 52.5 and rounds up, while 60.1 + 7 -
// 14.6 comes to just under 52.5 in doubles; the correction comes off the SNR.
INSTANTIATE_TEST_SUITE_P(Cases, SnrCorrectedTest,
                         ::testing::Values(SnrCase{95, 25, 77}, SnrCase{90.5, 30, 68}, SnrCase{90.4, 30, 67},
                                           SnrCase{60.1, 14.6, 53}, SnrCase{20, 30, -3}, SnrCase{9999999, 1, 10000005},
                                           SnrCase{1, 9999999, -9999991}));

// ---- octave band ---------------------------------------------------------

struct OctaveCase {
    const char* name;
    std::array<double, OCTAVE_BANDS> noise, attenuation;
    double earLevel;
};

void PrintTo(const OctaveCase& c, std::ostream* os) { *os << c.name; }

class OctaveBandTest : public ::testing::TestWithParam<OctaveCase> {};

TEST_P(OctaveBandTest, AddsTheWeightedBandsOnAnEnergyBasis) {
    double earLevel = -1;
    ASSERT_EQ(OctaveBandEarLevel(GetParam().noise.data(), GetParam().attenuation.data(), &earLevel), OCTAVE_LEVEL);
    EXPECT_EQ(earLevel, GetParam().earLevel);
}

constexpr std::array<double, OCTAVE_BANDS> all(double v) { return {v, v, v, v, v, v, v}; }

// One band at 100.4 dB less 10 with every other band negligible: the total
// is 90.4 plus that band's A-weighting, so each weight shows in its band.
constexpr std::array<double, OCTAVE_BANDS> loudIn(int band) {
    std::array<double, OCTAVE_BANDS> n = all(1);
    n[band] = 100.4;
    return n;
}
constexpr std::array<double, OCTAVE_BANDS> quietBut(int band) {
    std::array<double, OCTAVE_BANDS> d = all(50);
    d[band] = 10;
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OctaveBandTest,
    ::testing::Values(OctaveCase{"every band 80 less 20 (66.985)", all(80), all(20), 67},
                      OctaveCase{"every band 94 less 10 (90.985)", all(94), all(10), 91},
                      OctaveCase{"ISO 4869-2 annex (81.4)",
                                 {84, 86, 88, 97, 99, 97, 96},
                                 {6.4, 10.7, 14.9, 18.8, 23.4, 31.3, 28.9},
                                 81},
                      OctaveCase{"a published example (86.9)",
                                 {74.0, 75.9, 77.3, 100.1, 105.8, 77.9, 57.1},
                                 {12.2, 13.9, 15.8, 16.4, 22.9, 24.6, 22.7},
                                 87},
                      OctaveCase{"a negative band level (66.96)", all(80), {100, 20, 20, 20, 20, 20, 20}, 67},
                      OctaveCase{"every band level negative (-12.01)", all(1), all(20), -12},
                      OctaveCase{"near the top of doubles (3005.99)", all(3000), all(1), 3006}));

INSTANTIATE_TEST_SUITE_P(AWeighting, OctaveBandTest,
                         ::testing::Values(OctaveCase{"125 Hz, -16.1", loudIn(0), quietBut(0), 74},
                                           OctaveCase{"250 Hz, -8.6", loudIn(1), quietBut(1), 82},
                                           OctaveCase{"500 Hz, -3.2", loudIn(2), quietBut(2), 87},
                                           OctaveCase{"1 kHz, 0.0", loudIn(3), quietBut(3), 90},
                                           OctaveCase{"2 kHz, +1.2", loudIn(4), quietBut(4), 92},
                                           OctaveCase{"4 kHz, +1.0", loudIn(5), quietBut(5), 91},
                                           OctaveCase{"8 kHz, -1.1", loudIn(6), quietBut(6), 89}));

// Levels whose energy is beyond the range of a double, or so quiet that no
// energy is left: no level, the one the caller holds stays, and the reason
// tells the two apart (the step's box and the comparison's word follow it).
struct RefusedCase {
    const char* name;
    std::array<double, OCTAVE_BANDS> noise, attenuation;
    int why;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class OctaveBandRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(OctaveBandRefusedTest, GivesTheReasonAndLeavesTheOldLevel) {
    double earLevel = 12.5;
    EXPECT_EQ(OctaveBandEarLevel(GetParam().noise.data(), GetParam().attenuation.data(), &earLevel), GetParam().why);
    EXPECT_EQ(earLevel, 12.5);
}

std::array<double, OCTAVE_BANDS> withBand(std::array<double, OCTAVE_BANDS> v, int band, double value) {
    v[band] = value;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OctaveBandRefusedTest,
    ::testing::Values(
        RefusedCase{"a seven-digit noise level at 1 kHz", withBand(all(80), 3, 9999999), all(20), OCTAVE_TOO_HIGH},
        RefusedCase{"a seven-digit noise level at 8 kHz", withBand(all(80), 6, 9999999), all(20), OCTAVE_TOO_HIGH},
        RefusedCase{"a band level of 3090 dB", withBand(all(80), 3, 3110), all(20), OCTAVE_TOO_HIGH},
        // Each band's energy is within a double (10^308.1 at most), their sum is not.
        RefusedCase{"every band level near 3080 dB", all(3090), all(10), OCTAVE_TOO_HIGH},
        RefusedCase{"a noise level that is not a number", withBand(all(80), 2, NAN), all(20), OCTAVE_TOO_HIGH},
        // Every band's power is 0: the sum's logarithm is minus infinity.
        RefusedCase{"every noise band 1, every attenuation 9999", all(1), all(9999), OCTAVE_TOO_LOW},
        RefusedCase{"every band level near -10 million dB", all(1), all(9999999), OCTAVE_TOO_LOW},
        RefusedCase{"every band level near -3260 dB", all(1), all(3260), OCTAVE_TOO_LOW},
        // One loud band is enough for a level; one band beyond doubles is
        // too high however quiet the others are.
        RefusedCase{"one band too high among bands too low", withBand(all(1), 4, 9999999), withBand(all(9999), 4, 1),
                    OCTAVE_TOO_HIGH}));

// A finite total is a level, however far out; each infinity is its reason.
struct KindCase {
    double total;
    int kind;
};

class OctaveBandTotalKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(OctaveBandTotalKindTest, TellsALevelFromEachEnd) {
    EXPECT_EQ(OctaveBandTotalKind(GetParam().total), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Totals, OctaveBandTotalKindTest,
                         ::testing::Values(KindCase{87.0, OCTAVE_LEVEL}, KindCase{-3222.0, OCTAVE_LEVEL},
                                           KindCase{3082.0, OCTAVE_LEVEL}, KindCase{0.0, OCTAVE_LEVEL},
                                           KindCase{-HUGE_VAL, OCTAVE_TOO_LOW}, KindCase{HUGE_VAL, OCTAVE_TOO_HIGH},
                                           KindCase{NAN, OCTAVE_TOO_HIGH}));

// Band levels around -3000 dB still have a power a double holds: a level,
// if a strange one (-2992.01), not a reason.
TEST(OctaveBandEarLevel, AVeryLowTotalIsStillALevel) {
    double earLevel = 0;
    EXPECT_EQ(OctaveBandEarLevel(all(1).data(), all(3000).data(), &earLevel), OCTAVE_LEVEL);
    EXPECT_EQ(earLevel, -2992);
}

// ---- HML method ---------------------------------------------------------------

struct HmlCase {
    double laeq, lceq, h, m, l, earLevel;
};

void PrintTo(const HmlCase& c, std::ostream* os) {
    *os << "LAeq " << c.laeq << ", LCeq " << c.lceq << ", H " << c.h << ", M " << c.m << ", L " << c.l;
}

class HmlTest : public ::testing::TestWithParam<HmlCase> {};

TEST_P(HmlTest, TakesTheRoundedPnrOffTheAWeightedLevel) {
    const HmlCase& c = GetParam();
    EXPECT_EQ(HmlEarLevel(c.laeq, c.lceq, c.h, c.m, c.l), c.earLevel);
}

INSTANTIATE_TEST_SUITE_P(Cases, HmlTest,
                         ::testing::Values(HmlCase{95, 97, 30, 25, 20, 70},       // d = 2: PNR = M
                                           HmlCase{95, 100, 30, 25, 20, 72},      // d = 5: 23.125
                                           HmlCase{95, 110, 30, 25, 20, 78},      // d = 15: 16.875
                                           HmlCase{95, 96, 30, 25, 20, 69},       // d = 1: 26.25
                                           HmlCase{95, 95, 30, 25, 20, 67},       // d = 0: 27.5, up
                                           HmlCase{90, 88, 30, 25, 20, 60},       // d = -2: 30
                                           HmlCase{92.3, 100, 30, 25, 20, 71.3},  // 21.4375; the fraction of LAeq stays
                                           HmlCase{95, 97.5, 30, 25, 20, 70},     // d = 2.5: toward L, 24.6875
                                           HmlCase{104, 103, 24, 18, 13, 81},  // ISO 4869-2 annex: 22.5 rounded before
                                           HmlCase{96, 99, 30, 24, 22, 72},    // published 72.3: 23.75 rounded to 24
                                           HmlCase{95, 97, 99, 22, 1, 73}));   // the break point: H and L do not count

// PNR beyond 16 bits: (9999998 / 4) x (-10000000) and the like, and 35000.5.
INSTANTIATE_TEST_SUITE_P(SevenDigitFields, HmlTest,
                         ::testing::Values(HmlCase{9999999, 1, 9999999, 1, 1, -24999985000002},
                                           HmlCase{1, 9999999, 1, 9999999, 1, 12499982500003},
                                           HmlCase{9999999, 9999999, 1, 70000, 1, 9964998}));

// ---- HML check ----------------------------------------------------------------

struct HmlCheckCase {
    double laeq, h, m, l;
    BOOL classL;
    BOOL evaluated;
    double earLevel;  // when evaluated
};

void PrintTo(const HmlCheckCase& c, std::ostream* os) {
    *os << (c.classL ? "class L" : "class HM") << ", LAeq " << c.laeq << ", H " << c.h << ", M " << c.m << ", L "
        << c.l;
}

class HmlCheckTest : public ::testing::TestWithParam<HmlCheckCase> {};

TEST_P(HmlCheckTest, ComparesWithEightyFiveDecibels) {
    const HmlCheckCase& c = GetParam();
    double earLevel = 12.5;
    EXPECT_EQ(HmlCheckEarLevel(c.laeq, c.h, c.m, c.l, c.classL, &earLevel), c.evaluated);
    EXPECT_EQ(earLevel, c.evaluated ? c.earLevel : 12.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HmlCheckTest,
    ::testing::Values(HmlCheckCase{95, 30, 20, 18, TRUE, TRUE, 77},        // LAeq - L
                      HmlCheckCase{110, 1, 1, 18, TRUE, TRUE, 92},         // class L: H and M do not count
                      HmlCheckCase{95.5, 30, 20, 18.1, TRUE, TRUE, 77},    // 77.4
                      HmlCheckCase{100, 99, 20, 18, FALSE, TRUE, 80},      // LAeq - M; H not used
                      HmlCheckCase{105, 99, 20, 18, FALSE, TRUE, 85},      // 85 is not above 85
                      HmlCheckCase{105.4, 99, 20, 18, FALSE, TRUE, 85},    // 85.4 rounds to 85
                      HmlCheckCase{105.5, 19, 20, 18, FALSE, TRUE, 87},    // 85.5 rounds to 86: H, 86.5
                      HmlCheckCase{105.5, 25, 20, 18, FALSE, FALSE, 0},    // H gives 80.5
                      HmlCheckCase{105.5, 20.4, 20, 18, FALSE, FALSE, 0},  // H gives 85.1, rounded 85
                      HmlCheckCase{110, 22, 20, 18, FALSE, TRUE, 88},      // M 90, H 88
                      HmlCheckCase{110, 24.4, 20, 18, FALSE, TRUE, 86},    // H gives 85.6, rounded 86
                      HmlCheckCase{108, 25, 20, 18, FALSE, FALSE, 0},      // M 88, H 83
                      HmlCheckCase{110, 25, 20, 18, FALSE, FALSE, 0},      // H exactly 85
                      HmlCheckCase{9999999, 1, 1, 1, FALSE, TRUE, 9999998},
                      HmlCheckCase{9999999, 9999999, 1, 1, TRUE, TRUE, 9999998}));

}  // namespace
