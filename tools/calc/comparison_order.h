// The order of one comparison list: a stable sort of its rows, in the
// archive's order, by the sort key the comparison defines.
#pragma once

#include <vector>

#include "calc/compare.h"

namespace kalto_calc {

// One object a thread: its memory is kept from list to list.
class ComparisonOrder {
public:
    // The rows' places in SortComparison's order.
    const std::vector<int>& order(const std::vector<COMPARISONROW>& rows, double actionLevel);

private:
    bool countLevels(const std::vector<COMPARISONROW>& rows, double actionLevel);
    void sortByKey(const std::vector<COMPARISONROW>& rows, double actionLevel);

    struct KeyedRow {
        COMPARISONKEY key;
        int index;
    };
    std::vector<int> order_;
    std::vector<KeyedRow> keyed_;
    std::vector<int> slotOfRow_, slotCount_, groupOfSlot_, groupNext_;
    std::vector<double> slotLevel_;
};

}  // namespace kalto_calc
