#include "tools/calc/threaded_rows.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tools/calc/ordered_blocks.h"

namespace kalto_calc {

namespace {

// Blocks of some tens of thousands of rows: a thread's share of the
// output is a few of them at a time, and a block's cost outweighs the
// hand-over many times.
constexpr size_t kRowsPerBlock = 1 << 15;

// A thread's evaluator and its part of the writer, into its own memory.
struct Worker {
    Worker(const Evaluation& e, const std::vector<PROTECTORPARTS>& parts, const RowWriter& whole)
        : evaluator(e, parts), out(&bytes), part(whole, out) {}
    Evaluator evaluator;
    std::string bytes;
    BufferedOutput out;
    RowWriter part;
};

void RunRows(const Evaluation& e, RowWriter& writer, int jobs, bool measuring,
             const std::function<void(size_t)>& progress) {
    const std::vector<Noise>& noises = *e.noises;
    const size_t rowsPerNoise = std::max<size_t>(1, e.protectors->size() * e.methods.size());
    const size_t perBlock = std::max<size_t>(1, kRowsPerBlock / rowsPerNoise);
    const size_t blocks = (noises.size() + perBlock - 1) / perBlock;
    const int threads =
        static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(jobs, 1)), std::max<size_t>(blocks, 1)));

    const std::vector<PROTECTORPARTS> parts = PrepareProtectors(e);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int w = 0; w < threads; w++) workers.push_back(std::make_unique<Worker>(e, parts, writer));

    RunOrderedBlocks(
        blocks, threads,
        [&](int w, size_t block, std::string& bytes) {
            Worker& worker = *workers[static_cast<size_t>(w)];
            const size_t last = std::min(noises.size(), (block + 1) * perBlock);
            for (size_t n = block * perBlock; n < last; n++) worker.evaluator.noise(noises[n], worker.part);
            worker.out.flush();
            bytes.swap(worker.bytes);
        },
        [&](size_t block, const std::string& bytes) {
            writer.rows(bytes);
            if (progress) progress(std::min(noises.size(), (block + 1) * perBlock));
        });
    if (measuring)
        for (const auto& worker : workers) writer.measured(worker->part);
}

}  // namespace

void MeasureRows(const Evaluation& e, RowWriter& writer, int jobs, const std::function<void(size_t)>& progress) {
    RunRows(e, writer, jobs, true, progress);
}

void WriteRows(const Evaluation& e, RowWriter& writer, int jobs, const std::function<void(size_t)>& progress) {
    RunRows(e, writer, jobs, false, progress);
}

}  // namespace kalto_calc
