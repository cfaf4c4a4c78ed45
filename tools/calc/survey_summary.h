// What a survey's report opens with: per noise and method, the first row of
// its list (the best suited protector, when its rating accepts it) and how
// many protectors fall in each rank of the comparison's order. Told every
// row once, in the order of the lists.
#pragma once

#include <vector>

#include "tools/calc/evaluation.h"

namespace kalto_calc {

struct SummaryLine {
    const Noise* noise;
    CalcMethod method;
    COMPARISONROW first;  // the list's first row
    int counts[COMPARISON_RANKS];
};

class SurveySummary : public RowSink {
public:
    explicit SurveySummary(double actionLevel) : actionLevel_(actionLevel) {}

    void row(const Noise& noise, const Protector& protector, CalcMethod method, const COMPARISONROW& row) override;

    const std::vector<SummaryLine>& lines() const { return lines_; }
    // The line's best suited protector: its first row, when it suits.
    const COMPARISONROW* bestSuited(const SummaryLine& line) const;
    double actionLevel() const { return actionLevel_; }

private:
    double actionLevel_;
    std::vector<SummaryLine> lines_;
};

}  // namespace kalto_calc
