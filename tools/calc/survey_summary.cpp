/*
 * Folds the ordered rows into one line per noise and method.
 */
#include "tools/calc/survey_summary.h"

namespace kalto_calc {

void SurveySummary::row(const Noise& noise, const Protector& protector, CalcMethod method, const COMPARISONROW& row) {
    (void)protector;
    // Noises are compared by address and only with the last line, so a pair returning after
    // another would open a second line.
    if (lines_.empty() || lines_.back().noise != &noise || lines_.back().method != method)
        lines_.push_back(SummaryLine{&noise, method, row, {}});
    lines_.back().counts[ComparisonRank(&row, actionLevel_)]++;
}

const COMPARISONROW* SurveySummary::bestSuited(const SummaryLine& line) const {
    return ComparisonRowSuits(&line.first, actionLevel_) ? &line.first : nullptr;
}

}  // namespace kalto_calc
