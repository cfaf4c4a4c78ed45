/*
 * Rates every protector against each noise by each requested method and passes the rows to a sink,
 * one ordered list at a time. PrepareProtectors works out the protectors' parts once, before any
 * list; an Evaluator only reads them. It writes each list over the last in rows_, so two threads
 * must not share one.
 */
#include "tools/calc/evaluation.h"

namespace kalto_calc {

std::vector<PROTECTORPARTS> PrepareProtectors(const Evaluation& e) {
    unsigned methods = 0;
    // A method outside 0 to CMP_METHODS - 1 sets no bit, and a repeated one sets its bit again
    // without harm.
    for (CalcMethod m : e.methods)
        if (m >= 0 && m < CMP_METHODS) methods |= CMP_METHOD_BIT(m);
    const std::vector<Protector>& protectors = *e.protectors;
    std::vector<PROTECTORPARTS> parts(protectors.size());
    for (size_t i = 0; i < protectors.size(); i++) PrepareProtector(&protectors[i].record, methods, &parts[i]);
    return parts;
}

Evaluator::Evaluator(const Evaluation& evaluation, const std::vector<PROTECTORPARTS>& parts)
    : e_(evaluation), parts_(parts), rows_(evaluation.protectors->size()) {}

void Evaluator::noise(const Noise& noise, RowSink& sink) {
    for (CalcMethod method : e_.methods) list(noise, method, sink);
}

void Evaluator::list(const Noise& noise, CalcMethod method, RowSink& sink) {
    // A method whose data the noise lacks gives no rows: the wizard would
    // not have offered it.
    if (!NoiseFitsMethod(method, &noise.levels)) return;
    const std::vector<Protector>& protectors = *e_.protectors;
    const int count = static_cast<int>(protectors.size());
    NOISEPARTS noiseParts;
    PrepareNoise(&noise.levels, &noiseParts);
    for (int i = 0; i < count; i++) {
        const size_t k = static_cast<size_t>(i);
        EvaluatePrepared(method, &noise.levels, &noiseParts, &protectors[k].record, &parts_[k], e_.actionLevel, i,
                         &rows_[k]);
    }
    // The order is a list of places in rows_, and row k is protector k's, so the rows stay
    // unsorted and one place finds both.
    for (int i : order_.order(rows_, e_.actionLevel)) {
        const size_t k = static_cast<size_t>(i);
        sink.row(noise, protectors[k], method, rows_[k]);
    }
}

void Evaluate(const Evaluation& e, RowSink& sink, const std::function<void(size_t)>& progress) {
    const std::vector<PROTECTORPARTS> parts = PrepareProtectors(e);
    Evaluator evaluator(e, parts);
    size_t done = 0;
    for (const Noise& noise : *e.noises) {
        evaluator.noise(noise, sink);
        if (progress) progress(++done);
    }
}

}  // namespace kalto_calc
