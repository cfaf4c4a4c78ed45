#include "tools/calc/comparison_order.h"

#include <algorithm>
#include <cmath>

namespace kalto_calc {

namespace {

// The methods round their levels to whole decibels (the HML check takes a
// whole number from LAeq), so the rated rows of one list stand a whole
// number of decibels apart, on a few dozen levels: each level, and each
// status without a level, is a slot, and a stable sort of the rows by key
// is a count of them by their slot's place among the slots' keys. A list
// whose levels are not so, or lie further apart than this, is sorted.
constexpr double kMostLevels = 4096;
constexpr int kStatuses = CMP_TOO_LOW + 1;

}  // namespace

const std::vector<int>& ComparisonOrder::order(const std::vector<COMPARISONROW>& rows, double actionLevel) {
    if (!countLevels(rows, actionLevel)) sortByKey(rows, actionLevel);
    return order_;
}

void ComparisonOrder::sortByKey(const std::vector<COMPARISONROW>& rows, double actionLevel) {
    keyed_.resize(rows.size());
    for (size_t k = 0; k < rows.size(); k++)
        keyed_[k] = KeyedRow{ComparisonSortKey(&rows[k], actionLevel), static_cast<int>(k)};
    std::stable_sort(keyed_.begin(), keyed_.end(),
                     [](const KeyedRow& a, const KeyedRow& b) { return ComparisonKeyBefore(&a.key, &b.key); });
    order_.resize(rows.size());
    for (size_t k = 0; k < rows.size(); k++) order_[k] = keyed_[k].index;
}

// Slots 0 to kStatuses - 1 are the statuses without a level (CMP_RATED's
// stays empty), the rest the levels from the lowest up. A slot's rows have
// one level, to the bit: its key is theirs.
bool ComparisonOrder::countLevels(const std::vector<COMPARISONROW>& rows, double actionLevel) {
    double lowest = 0, highest = 0;
    bool rated = false;
    for (const COMPARISONROW& row : rows) {
        if (row.status != CMP_RATED) continue;
        if (!(row.earLevel - row.earLevel == 0.0)) return false;  // infinite, or not a number
        if (!rated || row.earLevel < lowest) lowest = row.earLevel;
        if (!rated || row.earLevel > highest) highest = row.earLevel;
        rated = true;
    }
    if (!(highest - lowest < kMostLevels)) return false;
    const size_t slots = static_cast<size_t>(kStatuses + (rated ? static_cast<int>(highest - lowest + 0.5) + 1 : 0));

    slotCount_.assign(slots, 0);
    slotLevel_.resize(slots);
    slotOfRow_.resize(rows.size());
    for (size_t k = 0; k < rows.size(); k++) {
        const COMPARISONROW& row = rows[k];
        size_t slot = static_cast<size_t>(row.status);
        if (row.status == CMP_RATED) {
            slot = kStatuses + static_cast<size_t>(row.earLevel - lowest + 0.5);
            if (slotCount_[slot] == 0)
                slotLevel_[slot] = row.earLevel;
            else if (slotLevel_[slot] != row.earLevel)
                return false;
        }
        slotOfRow_[k] = static_cast<int>(slot);
        slotCount_[slot]++;
    }

    // The slots in the order of their keys; slots of an equal key (levels as
    // far from the middle of the good range on either side, within one
    // rank) share their places, where their rows keep the archive's order.
    keyed_.clear();
    for (size_t slot = 0; slot < slots; slot++) {
        if (slotCount_[slot] == 0) continue;
        COMPARISONROW row{};
        row.status = slot < kStatuses ? static_cast<int>(slot) : CMP_RATED;
        row.earLevel = slot < kStatuses ? 0.0 : slotLevel_[slot];
        keyed_.push_back(KeyedRow{ComparisonSortKey(&row, actionLevel), static_cast<int>(slot)});
    }
    std::stable_sort(keyed_.begin(), keyed_.end(),
                     [](const KeyedRow& a, const KeyedRow& b) { return ComparisonKeyBefore(&a.key, &b.key); });
    // A group's first place, then each row, in the archive's order, in its
    // group's next place.
    groupOfSlot_.resize(slots);
    groupNext_.clear();
    int place = 0;
    for (size_t g = 0; g < keyed_.size(); g++) {
        if (g == 0 || ComparisonKeyBefore(&keyed_[g - 1].key, &keyed_[g].key)) groupNext_.push_back(place);
        const size_t slot = static_cast<size_t>(keyed_[g].index);
        groupOfSlot_[slot] = static_cast<int>(groupNext_.size()) - 1;
        place += slotCount_[slot];
    }
    order_.resize(rows.size());
    for (size_t k = 0; k < rows.size(); k++) {
        int& next = groupNext_[static_cast<size_t>(groupOfSlot_[static_cast<size_t>(slotOfRow_[k])])];
        order_[static_cast<size_t>(next++)] = static_cast<int>(k);
    }
    return true;
}

}  // namespace kalto_calc
