// Every noise against every protector by each method that the noise allows:
// per noise and method, the protectors evaluated and ordered as the
// comparison dialog orders them.
#pragma once

#include <functional>
#include <vector>

#include "calc/compare.h"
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

// Calls progress(noises done) after each noise.
void Evaluate(const Evaluation& evaluation, RowSink& sink, const std::function<void(size_t)>& progress = {});

}  // namespace kalto_calc
