#include "tools/calc/evaluation.h"

#include "tools/calc/grouped_order.h"

namespace kalto_calc {

void Evaluate(const Evaluation& e, RowSink& sink, const std::function<void(size_t)>& progress) {
    const std::vector<Protector>& protectors = *e.protectors;
    const int count = static_cast<int>(protectors.size());
    std::vector<COMPARISONROW> rows(protectors.size());
    GroupedOrder order;
    size_t done = 0;
    for (const Noise& noise : *e.noises) {
        for (CalcMethod method : e.methods) {
            // A method whose data the noise lacks gives no rows: the wizard
            // would not have offered it.
            if (!NoiseFitsMethod(method, &noise.levels)) continue;
            for (int i = 0; i < count; i++)
                EvaluateProtector(method, &noise.levels, &protectors[i].record, e.actionLevel, i, &rows[i]);
            order.order(rows, e.actionLevel, [&](int i) {
                sink.row(noise, protectors[static_cast<size_t>(i)], method, rows[static_cast<size_t>(i)]);
            });
        }
        if (progress) progress(++done);
    }
}

}  // namespace kalto_calc
