// The order of one comparison list, as SortComparison gives it, by groups.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "calc/compare.h"

namespace kalto_calc {

// SortComparison orders rows of the same status and level by their index
// alone (the order of evaluation), and so a list of thousands of protectors,
// whose levels are a few dozen whole decibels, is ordered here as its groups
// of equal rows: one row of each group, numbered by its group, goes through
// SortComparison, and each group's rows follow in index order. Groups that
// SortComparison tells apart only by their number (levels as far from the
// action level's middle on either side, in the same range) have their rows
// merged by index. The order is SortComparison's, row for row, at a small
// part of its cost.
class GroupedOrder {
public:
    // Calls emit(i) for each of the rows, by their index i, in order.
    template <typename Emit>
    void order(const std::vector<COMPARISONROW>& rows, double actionLevel, Emit emit) {
        group(rows);
        SortComparison(leaders_.data(), static_cast<int>(leaders_.size()), actionLevel);
        for (size_t first = 0; first < leaders_.size();) {
            size_t last = first + 1;
            while (last < leaders_.size() && Tied(leaders_[last - 1], leaders_[last], actionLevel)) last++;
            if (last == first + 1) {
                for (int i : members_[static_cast<size_t>(leaders_[first].index)]) emit(i);
            } else {
                Merge(first, last, emit);
            }
            first = last;
        }
    }

private:
    struct Slot {
        std::uint64_t bits;
        int status;
        int group;  // -1: free
    };

    static std::uint64_t BitsOf(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof(bits));
        return bits;
    }

    void group(const std::vector<COMPARISONROW>& rows) {
        if (slots_.size() < 2 * rows.size() + 16) {
            size_t size = 16;
            while (size < 2 * rows.size() + 16) size *= 2;
            slots_.assign(size, Slot{0, 0, -1});
        } else {
            for (int g = 0; g < static_cast<int>(leaders_.size()); g++)
                slots_[slotOf_[static_cast<size_t>(g)]].group = -1;
        }
        for (auto& m : members_) m.clear();
        leaders_.clear();
        slotOf_.clear();
        const size_t mask = slots_.size() - 1;
        for (size_t i = 0; i < rows.size(); i++) {
            const COMPARISONROW& row = rows[i];
            const std::uint64_t bits = BitsOf(row.earLevel);
            size_t s = static_cast<size_t>(
                           (bits ^ (bits >> 31) ^ static_cast<std::uint64_t>(row.status) * 0x9E3779B97F4A7C15ull) *
                               0x9E3779B97F4A7C15ull >>
                           40) &
                       mask;
            while (slots_[s].group >= 0 && (slots_[s].bits != bits || slots_[s].status != row.status))
                s = (s + 1) & mask;
            if (slots_[s].group < 0) {
                slots_[s] = Slot{bits, row.status, static_cast<int>(leaders_.size())};
                COMPARISONROW leader = row;
                leader.index = slots_[s].group;
                leaders_.push_back(leader);
                slotOf_.push_back(s);
                if (members_.size() < leaders_.size()) members_.emplace_back();
            }
            members_[static_cast<size_t>(slots_[s].group)].push_back(static_cast<int>(i));
        }
    }

    // TRUE when SortComparison puts the lower index first whichever of the
    // two rows holds it: they differ in nothing else it looks at.
    static bool Tied(const COMPARISONROW& a, const COMPARISONROW& b, double actionLevel) {
        COMPARISONROW pair[2] = {a, b};
        pair[0].index = 0;
        pair[1].index = 1;
        SortComparison(pair, 2, actionLevel);
        if (pair[0].index != 0) return false;
        pair[0] = b;
        pair[1] = a;
        pair[0].index = 0;
        pair[1].index = 1;
        SortComparison(pair, 2, actionLevel);
        return pair[0].index == 0;
    }

    template <typename Emit>
    void Merge(size_t first, size_t last, Emit emit) {
        cursors_.assign(last - first, 0);
        for (;;) {
            int best = -1;
            size_t from = 0;
            for (size_t k = 0; k < cursors_.size(); k++) {
                const auto& m = members_[static_cast<size_t>(leaders_[first + k].index)];
                if (cursors_[k] < m.size() && (best < 0 || m[cursors_[k]] < best)) {
                    best = m[cursors_[k]];
                    from = k;
                }
            }
            if (best < 0) return;
            cursors_[from]++;
            emit(best);
        }
    }

    std::vector<Slot> slots_;
    std::vector<size_t> slotOf_;             // each group's slot
    std::vector<COMPARISONROW> leaders_;     // one row per group, index = group
    std::vector<std::vector<int>> members_;  // each group's rows, in index order
    std::vector<size_t> cursors_;
};

}  // namespace kalto_calc
