#include "win16/kernel/global_heap.h"

#include "win16/kernel/kernel_level.h"

namespace win16 {

uint16_t GlobalHeap::alloc(uint32_t size) {
    auto b = std::make_unique<Block>();
    // A block of 0 bytes still has an address to lock.
    b->bytes.assign(size ? size : 1, '\0');
    return blocks_.add(std::move(b));
}

void* GlobalHeap::lock(uint16_t h) {
    Block* b = blocks_.get(h);
    if (!b) return nullptr;
    ++b->locks;
    return b->bytes.data();
}

bool GlobalHeap::unlock(uint16_t h) {
    Block* b = blocks_.get(h);
    if (!b || b->locks == 0) return false;
    return --b->locks > 0;
}

bool GlobalHeap::free(uint16_t h) {
    // A locked block stays: its address is still in use.
    const Block* b = blocks_.get(h);
    return b && b->locks == 0 && blocks_.remove(h) != nullptr;
}

uint32_t GlobalHeap::size(uint16_t h) const {
    Block* b = blocks_.get(h);
    return b ? uint32_t(b->bytes.size()) : 0;
}

}  // namespace win16

using namespace win16;

HGLOBAL GlobalAlloc(UINT, DWORD size) { return kernel().globalHeap().alloc(size); }
void FAR* GlobalLock(HGLOBAL h) { return kernel().globalHeap().lock(h); }
BOOL GlobalUnlock(HGLOBAL h) { return kernel().globalHeap().unlock(h) ? TRUE : FALSE; }
// Returns 0 when the block is freed, the handle itself when it could not be
// (no such block, or a locked one).
HGLOBAL GlobalFree(HGLOBAL h) { return kernel().globalHeap().free(h) ? 0 : h; }
DWORD GlobalSize(HGLOBAL h) { return kernel().globalHeap().size(h); }
