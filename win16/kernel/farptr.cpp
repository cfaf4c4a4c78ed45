/*
 * Turns real pointers into 32-bit values and back through a fixed ring of 256 slots. Once the ring
 * has gone round, a new pointer takes over the oldest slot, and a value still held for that slot
 * then leads to the new pointer.
 */
#include "win16/kernel/far_pointers.h"
#include "win16/kernel/kernel_level.h"

namespace win16 {

int32_t FarPointerTable::handOut(const void* p) {
    if (!p) return 0;
    // A pointer handed out recently keeps its selector: cheap and stable.
    for (size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i] == p) return int32_t(uint32_t(i + 1) << 16);
    size_t slot = next_;
    next_ = (slot + 1) % pointers_.size();
    pointers_[slot] = p;
    // Slot 0 gives 0x00010000, which leaves 0 free to mean null.
    return int32_t(uint32_t(slot + 1) << 16);
}

void* FarPointerTable::target(int32_t farPointer) const {
    uint32_t v = uint32_t(farPointer);
    size_t selector = v >> 16;
    if (selector == 0 || selector > pointers_.size()) return nullptr;
    // 0x00030010 reads slot 2 and adds 16 bytes; an unused slot yields null.
    const char* base = static_cast<const char*>(pointers_[selector - 1]);
    return base ? const_cast<char*>(base) + (v & 0xFFFF) : nullptr;
}

}  // namespace win16

LONG FarPtr(const void FAR* p) { return win16::kernel().farPointers().handOut(p); }

void FAR* FarPtrTarget(LONG farPointer) { return win16::kernel().farPointers().target(farPointer); }
