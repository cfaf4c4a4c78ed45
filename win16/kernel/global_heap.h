// Global memory blocks (GlobalAlloc and friends): what the clipboard's data
// travels in. A handle names a block; a lock gives its address.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "win16/handles.h"

namespace win16 {

class GlobalHeap {
public:
    // 0 when the table is full. GMEM_ZEROINIT's zeroes come free: every block starts so.
    uint16_t alloc(uint32_t size);
    void* lock(uint16_t h);
    bool unlock(uint16_t h);
    // True when h named a block that no lock holds (it is gone now).
    bool free(uint16_t h);
    uint32_t size(uint16_t h) const;

private:
    struct Block {
        std::vector<char> bytes;
        int locks = 0;
    };
    HandleTable<Block> blocks_;
};

}  // namespace win16
