// Every noise against every protector by each method that the noise allows:
// per noise and method, the protectors evaluated and ordered as the
// comparison dialog orders them.
#pragma once

#include <functional>
#include <vector>

#include "calc/compare.h"
#include "tools/calc/comparison_order.h"
#include "tools/calc/noise_table.h"
#include "tools/calc/protector_source.h"

namespace kalto_calc {

class RowSink {
public:
    virtual ~RowSink() = default;
    // row.index is the protector's place in the protectors evaluated.
    virtual void row(const Noise& noise, const Protector& protector, CalcMethod method, const COMPARISONROW& row) = 0;
};

struct Evaluation {
    const std::vector<Noise>* noises;
    const std::vector<Protector>* protectors;
    std::vector<CalcMethod> methods;  // in output order
    double actionLevel;
};

// What every row of a protector would otherwise work out again, by
// protector, for the evaluation's methods: made once for a run and read by
// all its threads.
std::vector<PROTECTORPARTS> PrepareProtectors(const Evaluation& evaluation);

// The lists of one noise at a time, with rows and an order of its own: one
// for each thread. evaluation and parts must outlive it.
class Evaluator {
public:
    Evaluator(const Evaluation& evaluation, const std::vector<PROTECTORPARTS>& parts);
    void noise(const Noise& noise, RowSink& sink);
    // The list of one method alone: none when the noise lacks its data.
    void list(const Noise& noise, CalcMethod method, RowSink& sink);

private:
    const Evaluation& e_;
    const std::vector<PROTECTORPARTS>& parts_;
    std::vector<COMPARISONROW> rows_;
    ComparisonOrder order_;
};

// Every noise in order on the calling thread; calls progress(noises done)
// after each noise.
void Evaluate(const Evaluation& evaluation, RowSink& sink, const std::function<void(size_t)>& progress = {});

}  // namespace kalto_calc
