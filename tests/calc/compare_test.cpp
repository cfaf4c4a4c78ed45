// One noise against many protectors: the row of each, and the order of the
// list from the best suited.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "calc/compare.h"

namespace {

ProtectorRecord protector(double snr, double h, double m, double l, double band = 20.0) {
    ProtectorRecord p{};
    for (double& b : p.bandAttenuation) b = band;
    p.H = h;
    p.M = m;
    p.L = l;
    p.SNR = snr;
    return p;
}

NOISERECORD noise(double laeq, double lceq, double band = 0.0, BOOL classL = FALSE) {
    NOISERECORD n{};
    n.laeq = laeq;
    n.lceq = lceq;
    for (double& b : n.bands) b = band;
    n.hmlClassL = classL;
    return n;
}

// ---- a row ---------------------------------------------------------------------------

struct RowCase {
    const char* name;
    CalcMethod method;
    NOISERECORD noise;
    ProtectorRecord protector;
    int status;
    double earLevel;  // for CMP_RATED
    const char* word;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class ProtectorRow : public ::testing::TestWithParam<RowCase> {};

// The same level and word as the method's own function and the result step.
TEST_P(ProtectorRow, IsWhatTheMethodGives) {
    const RowCase& c = GetParam();
    COMPARISONROW row{};
    EvaluateProtector(c.method, &c.noise, &c.protector, 85.0, 7, &row);
    EXPECT_EQ(row.index, 7);
    EXPECT_EQ(row.status, c.status);
    if (c.status == CMP_RATED) {
        EXPECT_DOUBLE_EQ(row.earLevel, c.earLevel);
    }
    EXPECT_STREQ(row.rating, c.word);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProtectorRow,
    ::testing::Values(
        RowCase{"Snr", METHOD_SNR, noise(0, 95), protector(25, 0, 0, 0), CMP_RATED, 70.0,
                "TROPPO ALTA (IPERPROTEZIONE)."},
        RowCase{"SnrCorrected", METHOD_SNR_CORRECTED, noise(104, 0), protector(21, 0, 0, 0), CMP_RATED, 90.0,
                "INSUFFICIENTE."},
        RowCase{"Hml", METHOD_HML, noise(100, 104), protector(0, 30, 22, 15), CMP_RATED,
                HmlEarLevel(100, 104, 30, 22, 15), RatingWord(HmlEarLevel(100, 104, 30, 22, 15), 85)},
        RowCase{"HmlCheckClassHM", METHOD_HML_CHECK, noise(100, 0), protector(0, 24, 18, 13), CMP_RATED, 82.0,
                "ACCETTABILE."},
        RowCase{"HmlCheckCannotJudge", METHOD_HML_CHECK, noise(104, 0), protector(0, 24, 18, 13), CMP_NOT_EVALUABLE,
                0, "non valutabile"},
        RowCase{"HmlCheckClassL", METHOD_HML_CHECK, noise(108, 0, 0, TRUE), protector(0, 25, 20, 18), CMP_RATED,
                90.0, "INSUFFICIENTE."},
        RowCase{"OctaveBand", METHOD_OCTAVE_BAND, noise(0, 0, 90), protector(0, 0, 0, 0, 20), CMP_RATED,
                [] {
                    double n[OCTAVE_BANDS], a[OCTAVE_BANDS], l = 0;
                    for (int k = 0; k < OCTAVE_BANDS; ++k) n[k] = 90, a[k] = 20;
                    OctaveBandEarLevel(n, a, &l);
                    return l;
                }(),
                "BUONA."},
        RowCase{"OctaveBandOverflow", METHOD_OCTAVE_BAND, noise(0, 0, 5000), protector(0, 0, 0, 0, 20),
                CMP_NOT_EVALUABLE, 0, "non valutabile"},
        // A value of 0 is missing, as the method steps take it.
        RowCase{"SnrMissing", METHOD_SNR, noise(0, 95), protector(0, 30, 22, 15), CMP_MISSING_DATA, 0,
                "dati insufficienti"},
        RowCase{"HmlMissingL", METHOD_HML, noise(100, 104), protector(25, 30, 22, 0), CMP_MISSING_DATA, 0,
                "dati insufficienti"},
        RowCase{"HmlCheckMissingH", METHOD_HML_CHECK, noise(100, 0), protector(25, 0, 22, 15), CMP_MISSING_DATA, 0,
                "dati insufficienti"},
        RowCase{"OctaveMissingABand", METHOD_OCTAVE_BAND, noise(0, 0, 90),
                [] {
                    ProtectorRecord p = protector(25, 30, 22, 15, 20);
                    p.bandAttenuation[6] = 0;
                    return p;
                }(),
                CMP_MISSING_DATA, 0, "dati insufficienti"},
        // A value whose "%4.1f" text the step's field refuses is not rated,
        // whatever the arithmetic would make of it.
        RowCase{"SnrNegative", METHOD_SNR, noise(0, 115), protector(-5, 30, 22, 15), CMP_INVALID_DATA, 0,
                "dati non validi"},
        RowCase{"SnrCorrectedInfinite", METHOD_SNR_CORRECTED, noise(95, 0), protector(HUGE_VAL, 30, 22, 15),
                CMP_INVALID_DATA, 0, "dati non validi"},
        RowCase{"HmlNegativeM", METHOD_HML, noise(100, 104), protector(25, 30, -22, 15), CMP_INVALID_DATA, 0,
                "dati non validi"},
        RowCase{"HmlCheckNotANumber", METHOD_HML_CHECK, noise(100, 0), protector(25, 30, 22, NAN), CMP_INVALID_DATA,
                0, "dati non validi"},
        RowCase{"OctaveNegativeBand", METHOD_OCTAVE_BAND, noise(0, 0, 90),
                [] {
                    ProtectorRecord p = protector(25, 30, 22, 15, 20);
                    p.bandAttenuation[4] = -0.5;
                    return p;
                }(),
                CMP_INVALID_DATA, 0, "dati non validi"},
        // The step checks the characters before it tests for 0: a protector
        // with both faults is stopped as invalid.
        RowCase{"InvalidBeforeMissing", METHOD_HML, noise(100, 104), protector(25, 0, -22, 15), CMP_INVALID_DATA, 0,
                "dati non validi"},
        // "-0.0" holds a minus: refused before it could read as 0.
        RowCase{"MinusZeroIsInvalid", METHOD_SNR, noise(0, 95), protector(-0.04, 30, 22, 15), CMP_INVALID_DATA, 0,
                "dati non validi"},
        // A value the method does not read may be anything.
        RowCase{"AnotherMethodsValueNegative", METHOD_SNR, noise(0, 95), protector(25, -30, -22, -15, -20), CMP_RATED,
                70.0, "TROPPO ALTA (IPERPROTEZIONE)."},
        // The octave bands add up to nothing a level can say.
        RowCase{"OctaveTotalTooLow", METHOD_OCTAVE_BAND, noise(0, 0, 1), protector(0, 0, 0, 0, 9999), CMP_TOO_LOW, 0,
                "totale troppo basso"}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts the steps would show of a value, through the fields' own test.
struct ValidCase {
    const char* name;
    double value;  // every value of the protector
    BOOL valid;
};
void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

class ProtectorValues : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ProtectorValues, AreValidAsTheirStepsFieldsTakeTheirText) {
    const ProtectorRecord p =
        protector(GetParam().value, GetParam().value, GetParam().value, GetParam().value, GetParam().value);
    for (CalcMethod m : {METHOD_SNR, METHOD_SNR_CORRECTED, METHOD_HML_CHECK, METHOD_HML, METHOD_OCTAVE_BAND})
        EXPECT_EQ(ProtectorValuesValid(m, &p), GetParam().valid) << "method " << m;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProtectorValues,
    ::testing::Values(ValidCase{"Whole", 25.0, TRUE}, ValidCase{"BelowTen", 5.0, TRUE},
                      ValidCase{"Zero", 0.0, TRUE},  // valid text; missing is ProtectorFitsMethod's
                      ValidCase{"Rounded", 12.34, TRUE}, ValidCase{"SevenDigits", 9999999.0, TRUE},
                      ValidCase{"Negative", -5.0, FALSE}, ValidCase{"NegativeSmall", -0.04, FALSE},
                      ValidCase{"Infinite", HUGE_VAL, FALSE}, ValidCase{"MinusInfinite", -HUGE_VAL, FALSE},
                      ValidCase{"NotANumber", NAN, FALSE}),
    [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    CalcMethod method;
    NOISERECORD noise;
    BOOL fits;
};

class NoiseFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(NoiseFit, NeedsWhatTheMethodReads) {
    EXPECT_EQ(NoiseFitsMethod(GetParam().method, &GetParam().noise), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoiseFit,
    ::testing::Values(FitCase{METHOD_SNR, noise(0, 95), TRUE}, FitCase{METHOD_SNR, noise(95, 0), FALSE},
                      FitCase{METHOD_SNR_CORRECTED, noise(95, 0), TRUE}, FitCase{METHOD_HML_CHECK, noise(95, 0), TRUE},
                      FitCase{METHOD_HML, noise(95, 0), FALSE}, FitCase{METHOD_HML, noise(95, 99), TRUE},
                      FitCase{METHOD_OCTAVE_BAND, noise(95, 99), FALSE},
                      FitCase{METHOD_OCTAVE_BAND, noise(0, 0, 80), TRUE},
                      FitCase{METHOD_NONE, noise(95, 99, 80), FALSE}));

// ---- the order -----------------------------------------------------------------------

struct Given {
    int status;
    double earLevel;
};

struct OrderCase {
    const char* name;
    double actionLevel;
    std::vector<Given> rows;  // in the archive's order: index 0, 1, ...
    std::vector<int> order;   // the indices, best first
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ComparisonOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ComparisonOrder, BestSuitedFirst) {
    const OrderCase& c = GetParam();
    std::vector<COMPARISONROW> rows;
    for (size_t i = 0; i < c.rows.size(); ++i) {
        COMPARISONROW r{};
        r.index = int(i);
        r.status = c.rows[i].status;
        r.earLevel = c.rows[i].earLevel;
        rows.push_back(r);
    }
    SortComparison(rows.data(), int(rows.size()), c.actionLevel);
    std::vector<int> order;
    for (const COMPARISONROW& r : rows) order.push_back(r.index);
    EXPECT_EQ(order, c.order);
}

constexpr int R = CMP_RATED;

INSTANTIATE_TEST_SUITE_P(
    Table, ComparisonOrder,
    ::testing::Values(
        // 85: good from 75 (exclusive) to 80, acceptable 80 to 85 and 70 to 75,
        // too high at 70 and below, insufficient above 85.
        OrderCase{
            "TheRatingsInTheirOrder", 85, {{R, 86.0}, {R, 65.0}, {R, 72.0}, {R, 83.0}, {R, 78.0}}, {4, 3, 2, 1, 0}},
        OrderCase{"EachRangesEdgesBelongWhereTheWordSays",
                  85,
                  // 85.0 acceptable (upper), 80.0 good, 75.0 acceptable (lower), 70.0 too high, 85.1 insufficient
                  {{R, 85.1}, {R, 70.0}, {R, 75.0}, {R, 80.0}, {R, 85.0}},
                  {3, 4, 2, 1, 0}},
        OrderCase{"WithinARatingTheNearestToTheMiddleFirst",
                  85,
                  // all good: 77.5 is the middle; 76 and 79 are 1.5 from it, 80 is 2.5, 75.5 is 2.0
                  {{R, 80.0}, {R, 76.0}, {R, 77.5}, {R, 75.5}, {R, 79.0}},
                  {2, 1, 4, 3, 0}},
        OrderCase{"AcceptableJustUnderTheLevelBeforeTheLowerOne",
                  85,
                  // 80.5 and 74.5 are both 3.0 from 77.5; 84 is 6.5
                  {{R, 74.5}, {R, 84.0}, {R, 80.5}},
                  {2, 1, 0}},
        OrderCase{"TooHighNearestToTheMiddleFirst", 85, {{R, 50.0}, {R, 69.0}, {R, 60.0}}, {1, 2, 0}},
        OrderCase{"InsufficientNearestFirst", 85, {{R, 99.0}, {R, 86.0}, {R, 90.0}}, {1, 2, 0}},
        // 78 and 77 are both 0.5 from 77.5.
        OrderCase{"TiesKeepTheArchiveOrder", 85, {{R, 78.0}, {R, 76.0}, {R, 77.0}, {R, 76.0}}, {0, 2, 1, 3}},
        OrderCase{"WhatCannotBeJudgedAfterTheRatedAndMissingDataLast",
                  85,
                  {{CMP_MISSING_DATA, 0},
                   {CMP_NOT_EVALUABLE, 0},
                   {R, 95.0},
                   {CMP_MISSING_DATA, 0},
                   {R, 78.0},
                   {CMP_NOT_EVALUABLE, 0}},
                  {4, 2, 1, 5, 0, 3}},
        // Without a level, in the order the step would stop them: what the
        // method cannot judge, a total too low, then the texts its fields
        // refuse before the values it finds 0.
        OrderCase{"RowsWithoutALevelLastInTheStepsOrder",
                  85,
                  {{CMP_MISSING_DATA, 0},
                   {CMP_INVALID_DATA, 0},
                   {CMP_TOO_LOW, 0},
                   {CMP_NOT_EVALUABLE, 0},
                   {R, 60.0},
                   {CMP_INVALID_DATA, 0},
                   {CMP_TOO_LOW, 0}},
                  {4, 3, 2, 6, 1, 5, 0}},
        OrderCase{"AnotherActionLevel", 80, {{R, 80.0}, {R, 72.5}, {R, 65.0}, {R, 69.0}}, {1, 0, 3, 2}},
        OrderCase{"None", 85, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the ranks of the order and their words --------------------------------------------

struct RankCase {
    const char* name;
    int status;
    double earLevel;  // against an action level of 85
    int rank;
    bool suits;
    const char* word;  // of a row without a level; a rated row's is RatingWord's
};
void PrintTo(const RankCase& c, std::ostream* os) { *os << c.name; }

class ComparisonRanks : public ::testing::TestWithParam<RankCase> {};

// The word of a rank is the one its rows show, and a suited row is one the
// rating accepts.
TEST_P(ComparisonRanks, AgreeWithTheRowsWord) {
    const RankCase& c = GetParam();
    COMPARISONROW row{};
    if (c.status == CMP_RATED) {
        NOISERECORD noise{};
        ProtectorRecord protector{};
        noise.lceq = c.earLevel + 20.0;
        protector.SNR = 20.0;
        EvaluateProtector(METHOD_SNR, &noise, &protector, 85.0, 0, &row);
    } else {
        row.status = c.status;
        row.rating = c.word;
    }
    EXPECT_EQ(ComparisonRank(&row, 85.0), c.rank);
    EXPECT_STREQ(ComparisonRankWord(c.rank, 85.0), row.rating);
    EXPECT_EQ(ComparisonRowSuits(&row, 85.0) != FALSE, c.suits);
}

INSTANTIATE_TEST_SUITE_P(Table, ComparisonRanks,
                         ::testing::Values(RankCase{"Good", CMP_RATED, 78, 0, true, nullptr},
                                           RankCase{"GoodAtItsLowerEdge", CMP_RATED, 80, 0, true, nullptr},
                                           RankCase{"AcceptableUnderTheLevel", CMP_RATED, 85, 1, true, nullptr},
                                           RankCase{"AcceptableFarUnder", CMP_RATED, 75, 2, true, nullptr},
                                           RankCase{"TooHigh", CMP_RATED, 70, 3, false, nullptr},
                                           RankCase{"Insufficient", CMP_RATED, 86, 4, false, nullptr},
                                           RankCase{"NotEvaluable", CMP_NOT_EVALUABLE, 0, 5, false,
                                                    CMP_NOT_EVALUABLE_WORD},
                                           RankCase{"TooLow", CMP_TOO_LOW, 0, 6, false, CMP_TOO_LOW_WORD},
                                           RankCase{"InvalidData", CMP_INVALID_DATA, 0, 7, false, CMP_INVALID_WORD},
                                           RankCase{"MissingData", CMP_MISSING_DATA, 0, 8, false, CMP_MISSING_WORD}));

}  // namespace
