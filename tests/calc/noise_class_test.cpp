// The noise class a noise's LAeq and LCeq make, as the HML check's buttons
// define it.
#include <gtest/gtest.h>

#include <ostream>

#include "calc/calc.h"

namespace {

// Runs NoiseClassOfLevels over a table of LAeq and LCeq pairs and compares the class it returns
// with the expected one. The rows hold the 5 dB limit from both sides, and a level of 0 for either
// input gives NOISE_CLASS_UNKNOWN.
struct ClassCase {
    const char* name;
    double laeq, lceq;
    int noiseClass;
};
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class NoiseClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(NoiseClass, IsLWhenLceqIsMoreThan5dBOverLaeq) {
    EXPECT_EQ(NoiseClassOfLevels(GetParam().laeq, GetParam().lceq), GetParam().noiseClass);
}

// The class follows LCeq - LAeq: 100 - 95 is 5 and stays HM, 100.1 - 95 is 5.1 and gives L. The
// zero rows need their own answer, since the bare differences, -95 and 100, would pass for HM and
// L.
INSTANTIATE_TEST_SUITE_P(Table, NoiseClass,
                         ::testing::Values(ClassCase{"FlatNoise", 95, 96, NOISE_CLASS_HM},
                                           ClassCase{"HighTones", 95, 93, NOISE_CLASS_HM},
                                           ClassCase{"FiveIsStillHM", 95, 100, NOISE_CLASS_HM},
                                           // 32.2 - 27.2 is a hair above 5 in doubles, and reads 5.0
                                           ClassCase{"FiveInDecimalsIsStillHM", 27.2, 32.2, NOISE_CLASS_HM},
                                           ClassCase{"JustOverFiveIsL", 95, 100.1, NOISE_CLASS_L},
                                           ClassCase{"LowTones", 90, 104, NOISE_CLASS_L},
                                           ClassCase{"WithoutLceqOnlyTheUserCanSay", 95, 0, NOISE_CLASS_UNKNOWN},
                                           ClassCase{"WithoutLaeqNeither", 0, 100, NOISE_CLASS_UNKNOWN}));

}  // namespace
