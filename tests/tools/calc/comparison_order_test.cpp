// The order of a comparison list from its sort key, counted or sorted, is SortComparison's own,
// row for row.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "tools/calc/comparison_order.h"

namespace {

struct OrderCase {
    const char* name;
    unsigned seed;
    int count;
    double actionLevel;
    double low, high;  // the levels drawn, in steps of step
    double step;
    int unratedPercent;  // rows that lack data or cannot be judged
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class KeyedOrderIs : public ::testing::TestWithParam<OrderCase> {};

TEST_P(KeyedOrderIs, SortComparisonsOrder) {
    const OrderCase& c = GetParam();
    std::mt19937 random(c.seed);
    const int steps = static_cast<int>((c.high - c.low) / c.step);
    std::uniform_int_distribution<int> level(0, steps), percent(0, 99);
    std::vector<COMPARISONROW> rows(static_cast<size_t>(c.count));
    for (int i = 0; i < c.count; i++) {
        COMPARISONROW& r = rows[static_cast<size_t>(i)];
        r.index = i;
        const int p = percent(random);
        if (p < c.unratedPercent) {
            r.status = p % 2 ? CMP_MISSING_DATA : CMP_NOT_EVALUABLE;
            r.earLevel = 0.0;
            r.rating = p % 2 ? CMP_MISSING_WORD : CMP_NOT_EVALUABLE_WORD;
        } else {
            r.status = CMP_RATED;
            r.earLevel = c.low + c.step * level(random);
            r.rating = RatingWord(r.earLevel, c.actionLevel);
        }
    }
    std::vector<COMPARISONROW> sorted = rows;
    SortComparison(sorted.data(), c.count, c.actionLevel);
    kalto_calc::ComparisonOrder order;
    // Twice with the same object: what the first list left must not matter.
    for (int pass = 0; pass < 2; pass++) {
        const std::vector<int>& places = order.order(rows, c.actionLevel);
        ASSERT_EQ(places.size(), sorted.size());
        for (size_t k = 0; k < sorted.size(); k++) ASSERT_EQ(places[k], sorted[k].index) << "place " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyedOrderIs,
                         ::testing::Values(OrderCase{"WholeDecibels", 1, 5000, 85, 40, 100, 1, 10},
                                           // 77 and 78 are as far from 77.5 on either side: their rows mix by index.
                                           OrderCase{"EqualDistancesEitherSide", 2, 2000, 85, 76, 79, 0.5, 0},
                                           OrderCase{"EqualWholeDistancesEitherSide", 9, 2000, 85, 76, 79, 1, 0},
                                           OrderCase{"FewLevels", 3, 3000, 90, 80, 82, 1, 30},
                                           OrderCase{"TenthsOfDecibels", 4, 4000, 80, 50, 90, 0.1, 5},
                                           OrderCase{"AllUnrated", 5, 500, 85, 0, 0, 1, 100},
                                           OrderCase{"OneRow", 6, 1, 85, 70, 70, 1, 0},
                                           OrderCase{"NoRows", 7, 0, 85, 70, 70, 1, 0},
                                           OrderCase{"NegativeLevels", 8, 1000, 85, -20, 20, 0.5, 0},
                                           OrderCase{"NegativeWholeDecibels", 10, 1000, 85, -20, 20, 1, 0},
                                           OrderCase{"LevelsTooFarApartToCount", 11, 1000, 85, -5000, 5000, 1, 10},
                                           OrderCase{"HalfDecibelActionLevel", 12, 3000, 85.5, 60, 100, 1, 5}));

}  // namespace
