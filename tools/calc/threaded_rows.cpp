#include "tools/calc/threaded_rows.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tools/calc/ordered_blocks.h"

namespace kalto_calc {

namespace {

// A block is one list (a noise by one method), and the blocks made or being
// made at once hold about this many bytes of rows together: the memory
// stays small at any number of threads, and a list's cost outweighs its
// hand-over many times. A row takes about this many bytes.
constexpr size_t kBytesInFlight = 3 << 20;
constexpr size_t kRowBytes = 64;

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
    const size_t methods = std::max<size_t>(1, e.methods.size());
    const size_t blocks = noises.size() * e.methods.size();
    const size_t blockBytes = std::max<size_t>(1, e.protectors->size() * kRowBytes);
    const size_t inFlight = std::max<size_t>(2, kBytesInFlight / blockBytes);
    const int threads =
        static_cast<int>(std::min({static_cast<size_t>(std::max(jobs, 1)), std::max<size_t>(blocks, 1), inFlight}));

    const std::vector<PROTECTORPARTS> parts = PrepareProtectors(e);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int w = 0; w < threads; w++) workers.push_back(std::make_unique<Worker>(e, parts, writer));

    RunOrderedBlocks(
        blocks, threads, inFlight,
        [&](int w, size_t block, std::string& bytes) {
            Worker& worker = *workers[static_cast<size_t>(w)];
            // Made at about its size at once: the memory of a written block goes.
            if (worker.bytes.capacity() < blockBytes) worker.bytes.reserve(blockBytes);
            worker.evaluator.list(noises[block / methods], e.methods[block % methods], worker.part);
            worker.out.flush();
            bytes.swap(worker.bytes);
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
