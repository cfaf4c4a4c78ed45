#include "tools/calc/ordered_blocks.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace kalto_calc {

int ProcessorCount() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

namespace {

// The blocks between the one being written and the last one begun, each in
// the slot of its number modulo the window.
class Window {
public:
    Window(size_t size) : slots_(size) {}

    // The next block to make, once the window has room for it; false when
    // every block has been handed out.
    bool take(size_t count, size_t* block) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (next_ == count) return false;
        *block = next_++;
        room_.wait(lock, [&] { return *block < written_ + slots_.size(); });
        return true;
    }
    // The block is made; its bytes are swapped for the slot's emptied ones.
    void put(size_t block, std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& slot = slots_[block % slots_.size()];
        slot.bytes.swap(bytes);
        slot.ready = true;
        ready_.notify_all();
    }
    // The bytes of the block to write next, once made.
    std::string& await(size_t block) {
        std::unique_lock<std::mutex> lock(mutex_);
        Slot& slot = slots_[block % slots_.size()];
        ready_.wait(lock, [&] { return slot.ready; });
        return slot.bytes;
    }
    void written(size_t block) {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& slot = slots_[block % slots_.size()];
        std::string().swap(slot.bytes);
        slot.ready = false;
        written_ = block + 1;
        room_.notify_all();
    }

private:
    struct Slot {
        std::string bytes;
        bool ready = false;
    };
    std::mutex mutex_;
    std::condition_variable room_, ready_;
    std::vector<Slot> slots_;
    size_t next_ = 0, written_ = 0;
};

}  // namespace

void RunOrderedBlocks(size_t count, int jobs, size_t ahead, const std::function<void(int, size_t, std::string&)>& make,
                      const std::function<void(size_t, const std::string&)>& write) {
    if (jobs <= 1 || count <= 1) {
        std::string bytes;
        for (size_t block = 0; block < count; block++) {
            bytes.clear();
            make(0, block, bytes);
            write(block, bytes);
        }
        return;
    }
    const size_t threads = std::min(static_cast<size_t>(jobs), count);
    Window window(std::max<size_t>(ahead, 1));
    std::vector<std::jthread> workers;
    for (size_t w = 0; w < threads; w++)
        workers.emplace_back([&, w] {
            std::string bytes;
            size_t block;
            while (window.take(count, &block)) {
                bytes.clear();
                make(static_cast<int>(w), block, bytes);
                window.put(block, bytes);
            }
        });
    for (size_t block = 0; block < count; block++) {
        write(block, window.await(block));
        window.written(block);
    }
}

}  // namespace kalto_calc
