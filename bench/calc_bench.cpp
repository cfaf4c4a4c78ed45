// kalto-calc's work without its input and output files: N noises against P
// protectors by M methods (1: SNR only; 5: all), each list ordered and every
// row formatted as CSV into a buffer that is thrown away; on one thread,
// and the target on every core. The whole command, files included, is
// measured by bench/kalto-calc-time.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "tools/calc/evaluation.h"
#include "tools/calc/methods.h"
#include "tools/calc/ordered_blocks.h"
#include "tools/calc/row_writer.h"
#include "tools/calc/threaded_rows.h"

namespace {

// Levels as a survey and an archive hold them: tenths of a decibel.
double Tenths(std::mt19937& random, double low, double high) {
    std::uniform_int_distribution<int> d(static_cast<int>(low * 10), static_cast<int>(high * 10));
    return d(random) / 10.0;
}

std::vector<kalto_calc::Noise> Noises(long n) {
    std::mt19937 random(1);
    std::vector<kalto_calc::Noise> noises(static_cast<size_t>(n));
    for (long i = 0; i < n; i++) {
        kalto_calc::Noise& noise = noises[static_cast<size_t>(i)];
        std::memset(&noise.levels, 0, sizeof(noise.levels));
        noise.name = "Rumore " + std::to_string(i);
        noise.levels.laeq = Tenths(random, 80, 110);
        noise.levels.lceq = noise.levels.laeq + Tenths(random, 0, 8);
        for (double& b : noise.levels.bands) b = Tenths(random, 70, 105);
        noise.levels.hmlClassL = i % 2;
    }
    return noises;
}

std::vector<kalto_calc::Protector> Protectors(long n) {
    std::mt19937 random(2);
    std::vector<kalto_calc::Protector> protectors(static_cast<size_t>(n));
    for (long i = 0; i < n; i++) {
        kalto_calc::Protector& p = protectors[static_cast<size_t>(i)];
        std::memset(&p.record, 0, sizeof(p.record));
        p.name = "DPI " + std::to_string(i);
        for (double& b : p.record.bandAttenuation) b = Tenths(random, 5, 40);
        p.record.H = Tenths(random, 20, 35);
        p.record.M = Tenths(random, 15, 30);
        p.record.L = Tenths(random, 10, 25);
        p.record.SNR = Tenths(random, 15, 35);
    }
    return protectors;
}

// jobs 0: Evaluate on the calling thread; else the command's threaded rows.
void Run(benchmark::State& state, int jobs) {
    const auto noises = Noises(state.range(0));
    const auto protectors = Protectors(state.range(1));
    std::vector<CalcMethod> methods(std::begin(kalto_calc::kAllMethods), std::end(kalto_calc::kAllMethods));
    if (state.range(2) == 1) methods = {METHOD_SNR};
    for (auto _ : state) {
        kalto_calc::BufferedOutput out(static_cast<std::FILE*>(nullptr));  // formatted, then dropped
        kalto_calc::RowWriter writer(kalto_calc::Format::Csv, ',', noises, protectors, out);
        const kalto_calc::Evaluation evaluation{&noises, &protectors, methods, 85.0};
        writer.begin();
        if (jobs == 0)
            kalto_calc::Evaluate(evaluation, writer);
        else
            kalto_calc::WriteRows(evaluation, writer, jobs);
        writer.end();
    }
    state.counters["evaluations"] =
        benchmark::Counter(static_cast<double>(state.range(0) * state.range(1) * static_cast<long>(methods.size())),
                           benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EvaluateAndWriteCsv(benchmark::State& state) { Run(state, 0); }
void BM_EvaluateAndWriteCsvEveryCore(benchmark::State& state) { Run(state, kalto_calc::ProcessorCount()); }

// Each of the three numbers grows alone by 10 (or 5) from 100 noises, 1,000
// protectors and one method; then the target, 1,000 x 10,000 x 5.
BENCHMARK(BM_EvaluateAndWriteCsv)
    ->ArgNames({"noises", "protectors", "methods"})
    ->Args({100, 1000, 1})
    ->Args({1000, 1000, 1})
    ->Args({100, 10000, 1})
    ->Args({100, 1000, 5})
    ->Args({1000, 10000, 5})
    ->Unit(benchmark::kMillisecond);

// The target on one thread per processor, as the command runs it.
BENCHMARK(BM_EvaluateAndWriteCsvEveryCore)
    ->ArgNames({"noises", "protectors", "methods"})
    ->Args({1000, 10000, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
