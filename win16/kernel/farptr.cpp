// 32-bit far pointers standing for real ones (see FarPtr in windows.h).
#include "win16/system.h"

using namespace win16;

LONG FarPtr(const void FAR* p) {
    if (!p) return 0;
    auto& table = sys().farPointers;
    // A pointer handed out recently keeps its selector: cheap and stable.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == p) return LONG(uint32_t(i + 1) << 16);
    size_t slot = sys().nextFarPointer;
    sys().nextFarPointer = (slot + 1) % table.size();
    table[slot] = p;
    return LONG(uint32_t(slot + 1) << 16);
}

void FAR* FarPtrTarget(LONG farPointer) {
    uint32_t v = uint32_t(farPointer);
    size_t selector = v >> 16;
    auto& table = sys().farPointers;
    if (selector == 0 || selector > table.size()) return nullptr;
    const char* base = static_cast<const char*>(table[selector - 1]);
    return base ? const_cast<char*>(base) + (v & 0xFFFF) : nullptr;
}
