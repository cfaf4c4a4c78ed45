// The octave band from a noise's and a protector's parts made once: the
// same kind and level as the formula band by band, at the rounding's
// boundaries, at both ends of the doubles and over a random survey; and a
// row from prepared parts the same as EvaluateProtector's.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

#include "calc/calc.h"
#include "calc/compare.h"

namespace {

struct Bands {
    double noise[OCTAVE_BANDS];
    double attenuation[OCTAVE_BANDS];
};

// The kind and level of both ways; the factored one's level where the
// exact one leaves it, so a difference in either shows.
void ExpectSameAsExact(const Bands& b) {
    double power[OCTAVE_BANDS], factor[OCTAVE_BANDS];
    OctaveBandNoisePowers(b.noise, power);
    OctaveBandAttenuationFactors(b.attenuation, factor);
    double exact = -1.0, factored = -1.0;
    const int exactKind = OctaveBandEarLevel(b.noise, b.attenuation, &exact);
    const int factoredKind = OctaveBandEarLevelFactored(b.noise, b.attenuation, power, factor, &factored);
    EXPECT_EQ(factoredKind, exactKind);
    EXPECT_EQ(factored, exact);
    EXPECT_EQ(std::signbit(factored), std::signbit(exact));
}

// One band (1 kHz, weighted 0 dB) at `level` under the protector, the six
// others 200 dB under a noise of 1 dB: a total some 1e-18 of its power
// above level, far inside the hair.
Bands OneBandAt(double level) {
    Bands b;
    for (int k = 0; k < OCTAVE_BANDS; k++) {
        b.noise[k] = 1.0;
        b.attenuation[k] = 200.0;
    }
    b.noise[3] = 100.0;
    b.attenuation[3] = 100.0 - level;
    return b;
}

struct BoundaryCase {
    const char* name;
    double level;  // the one band's level under the protector
    bool refused;  // OctaveBandFactoredTotal leaves it to the formula
};
void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name; }

class OctaveFactoredBoundaryTest : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(OctaveFactoredBoundaryTest, RoundsAsTheFormula) {
    const Bands b = OneBandAt(GetParam().level);
    ExpectSameAsExact(b);
    double power[OCTAVE_BANDS], factor[OCTAVE_BANDS], total;
    OctaveBandNoisePowers(b.noise, power);
    OctaveBandAttenuationFactors(b.attenuation, factor);
    EXPECT_EQ(!OctaveBandFactoredTotal(power, factor, &total), GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OctaveFactoredBoundaryTest,
    ::testing::Values(BoundaryCase{"OnAHalf", 84.5, true}, BoundaryCase{"AHairUnderAHalf", 84.5 - 1e-9, true},
                      BoundaryCase{"AHairOverAHalf", 84.5 + 1e-9, true}, BoundaryCase{"OnAWholeDecibel", 85.0, true},
                      BoundaryCase{"ATenthFromAHalf", 84.4, false}, BoundaryCase{"NegativeOnAWhole", -2.0, true},
                      BoundaryCase{"NegativeAHairOverAWhole", -2.0 + 1e-9, true},
                      BoundaryCase{"NegativeUnderAHalf", -0.4, false}, BoundaryCase{"NearZero", 1e-10, true},
                      BoundaryCase{"LargeOnAHalf", 2500.5, true}, BoundaryCase{"LargeBetween", 2500.2, false}));

struct EndCase {
    const char* name;
    double noise, attenuation;  // every band
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class OctaveFactoredEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(OctaveFactoredEndTest, GivesTheFormulasKind) {
    Bands b;
    for (int k = 0; k < OCTAVE_BANDS; k++) {
        b.noise[k] = GetParam().noise;
        b.attenuation[k] = GetParam().attenuation;
    }
    ExpectSameAsExact(b);
}

INSTANTIATE_TEST_SUITE_P(Cases, OctaveFactoredEndTest,
                         ::testing::Values(EndCase{"BandPowerOverflows", 3100.0, 10.0},
                                           EndCase{"NoisePowerOverflowsButNotTheBand", 3100.0, 900.0},
                                           EndCase{"SumNearTheTop", 2950.0, 0.1},
                                           EndCase{"AttenuationUnderflows", 90.0, 3300.0},
                                           EndCase{"EveryPowerZero", 1.0, 9999999.0},
                                           EndCase{"TinyButALevel", 1.0, 2900.0}, EndCase{"NegativeNoise", -50.0, 20.0},
                                           EndCase{"SubnormalFactor", 90.0, 3090.0}));

// Levels in tenths as fields and files hold them, and doubles with every
// digit, across the range a survey reaches and beyond.
TEST(OctaveFactoredSurveyTest, EveryRandomBandSetRoundsAsTheFormula) {
    std::mt19937_64 random(20270102);
    std::uniform_int_distribution<int> noiseTenths(1, 1400), attenuationTenths(1, 600);
    std::uniform_real_distribution<double> anyNoise(-200.0, 3200.0), anyAttenuation(1e-3, 3300.0);
    for (int i = 0; i < 400000; i++) {
        Bands b;
        const bool tenths = i % 4 != 0;
        for (int k = 0; k < OCTAVE_BANDS; k++) {
            b.noise[k] = tenths ? noiseTenths(random) / 10.0 : anyNoise(random);
            b.attenuation[k] = tenths ? attenuationTenths(random) / 10.0 : anyAttenuation(random);
        }
        ExpectSameAsExact(b);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "at case " << i;
            return;
        }
    }
}

// ---- a row from prepared parts ---------------------------------------------------------

ProtectorRecord Protector(double value) {
    ProtectorRecord p{};
    for (double& b : p.bandAttenuation) b = value;
    p.H = value + 5.0;
    p.M = value;
    p.L = value - 5.0;
    p.SNR = value;
    return p;
}

struct PreparedCase {
    const char* name;
    ProtectorRecord protector;
};
void PrintTo(const PreparedCase& c, std::ostream* os) { *os << c.name; }

class EvaluatePreparedTest : public ::testing::TestWithParam<PreparedCase> {};

TEST_P(EvaluatePreparedTest, GivesEvaluateProtectorsRowForEveryMethodAndNoise) {
    const ProtectorRecord& p = GetParam().protector;
    PROTECTORPARTS protectorParts;
    PrepareProtector(&p, CMP_ALL_METHODS, &protectorParts);
    const NOISERECORD noises[] = {
        {95.0, 97.5, {80.0, 85.0, 90.0, 95.0, 92.0, 88.0, 80.0}, FALSE},
        {88.2, 96.1, {70.1, 75.2, 80.3, 85.4, 82.5, 78.6, 70.7}, TRUE},
        {104.7, 105.0, {3100.0, 85.0, 90.0, 95.0, 92.0, 88.0, 80.0}, FALSE},
    };
    for (const NOISERECORD& n : noises) {
        NOISEPARTS noiseParts;
        PrepareNoise(&n, &noiseParts);
        for (int m = METHOD_NONE; m <= METHOD_OCTAVE_BAND + 1; m++) {
            COMPARISONROW expected, prepared;
            EvaluateProtector(static_cast<CalcMethod>(m), &n, &p, 85.0, 7, &expected);
            EvaluatePrepared(static_cast<CalcMethod>(m), &n, &noiseParts, &p, &protectorParts, 85.0, 7, &prepared);
            EXPECT_EQ(prepared.index, expected.index) << "method " << m;
            EXPECT_EQ(prepared.status, expected.status) << "method " << m;
            EXPECT_EQ(prepared.earLevel, expected.earLevel) << "method " << m;
            EXPECT_STREQ(prepared.rating, expected.rating) << "method " << m;
        }
    }
}

ProtectorRecord WithBand(ProtectorRecord p, int k, double value) {
    p.bandAttenuation[k] = value;
    return p;
}

INSTANTIATE_TEST_SUITE_P(Cases, EvaluatePreparedTest,
                         ::testing::Values(PreparedCase{"Ordinary", Protector(25.0)},
                                           PreparedCase{"Missing", Protector(0.0)},
                                           PreparedCase{"Negative", Protector(-3.0)},
                                           PreparedCase{"OneBandMissing", WithBand(Protector(20.0), 2, 0.0)},
                                           PreparedCase{"OneBandInfinite", WithBand(Protector(20.0), 5, INFINITY)},
                                           PreparedCase{"TinyButNotZero", Protector(0.01)}));

}  // namespace
