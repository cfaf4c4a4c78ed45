// Work cut in numbered blocks, made on several threads and written in
// their order on the calling one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kalto_calc {

// make(worker, block, bytes) fills bytes (handed over empty) with block's
// output, on one of jobs threads (worker 0 to jobs - 1, each block made by
// one of them); write(block, bytes) takes each block's bytes on the
// calling thread, blocks 0 to count - 1 in order. Workers make no block
// more than ahead - 1 blocks after the one being written, so the memory
// held is ahead blocks whatever the count; a block's memory goes once it is
// written. With one job, or one block, everything runs on the calling
// thread.
void RunOrderedBlocks(size_t count, int jobs, size_t ahead, const std::function<void(int, size_t, std::string&)>& make,
                      const std::function<void(size_t, const std::string&)>& write);

// The machine's processors, 1 where it can't tell.
int ProcessorCount();

}  // namespace kalto_calc
