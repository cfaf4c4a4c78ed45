#include "tools/calc/threaded_rows.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tools/calc/ordered_blocks.h"

namespace kalto_calc {

namespace {

// A block is one list (a noise by one method): a list's cost outweighs its
// hand-over many times. The window of blocks made or being made holds at
// least this many bytes of rows, so that short lists keep every thread
// busy, and a row takes about this many bytes.
constexpr size_t kBytesInFlight = 3 << 20;
constexpr size_t kRowBytes = 64;

// A thread's evaluator and its part of the writer, whose output is bound
// to the memory of each block in turn (to none between them).
struct Worker {
    Worker(const Evaluation& e, const std::vector<PROTECTORPARTS>& parts, const RowWriter& whole)
        : evaluator(e, parts), out(static_cast<std::string*>(nullptr)), part(whole, out) {}
    Evaluator evaluator;
    BufferedOutput out;
    RowWriter part;
};

void RunRows(const Evaluation& e, RowWriter& writer, int jobs, bool measuring,
             const std::function<void(size_t)>& progress) {
    const std::vector<Noise>& noises = *e.noises;
    const size_t methods = std::max<size_t>(1, e.methods.size());
    const size_t blocks = noises.size() * e.methods.size();
    const size_t blockBytes = std::max<size_t>(1, e.protectors->size() * kRowBytes);
    const int threads = static_cast<int>(std::min(static_cast<size_t>(std::max(jobs, 1)), std::max<size_t>(blocks, 1)));
    // Every thread has a block to make, and two more wait their turn, however
    // large the lists: fewer would leave threads idle.
    const size_t inFlight = std::max(static_cast<size_t>(threads) + 2, kBytesInFlight / blockBytes);

    const std::vector<PROTECTORPARTS> parts = PrepareProtectors(e);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int w = 0; w < threads; w++) workers.push_back(std::make_unique<Worker>(e, parts, writer));

    RunOrderedBlocks(
        blocks, threads, inFlight,
        [&](int w, size_t block, std::string& bytes) {
            Worker& worker = *workers[static_cast<size_t>(w)];
            // Straight into the block's memory, made at about a list's size
            // the first time: the blocks in the window are all the rows held.
            bytes.reserve(blockBytes);
            worker.out.into(&bytes);
            worker.evaluator.list(noises[block / methods], e.methods[block % methods], worker.part);
            worker.out.into(nullptr);
        },
        [&](size_t block, const std::string& bytes) {
            writer.rows(bytes);
            if (progress && (block + 1) % methods == 0) progress((block + 1) / methods);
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
