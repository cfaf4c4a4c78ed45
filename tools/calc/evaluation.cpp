#include "tools/calc/evaluation.h"

namespace kalto_calc {

void Evaluate(const Evaluation& e, RowSink& sink, const std::function<void(size_t)>& progress) {
    const std::vector<Protector>& protectors = *e.protectors;
    const int count = static_cast<int>(protectors.size());
    std::vector<COMPARISONROW> rows(protectors.size());
    size_t done = 0;
    for (const Noise& noise : *e.noises) {
        for (CalcMethod method : e.methods) {
            // A method whose data the noise lacks gives no rows: the wizard
            // would not have offered it.
            if (!NoiseFitsMethod(method, &noise.levels)) continue;
            for (int i = 0; i < count; i++)
                EvaluateProtector(method, &noise.levels, &protectors[i].record, e.actionLevel, i, &rows[i]);
            SortComparison(rows.data(), count, e.actionLevel);
            for (const COMPARISONROW& row : rows) sink.row(noise, protectors[row.index], method, row);
        }
        if (progress) progress(++done);
    }
}

}  // namespace kalto_calc
