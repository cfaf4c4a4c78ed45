// 32-bit far pointers standing for real ones (see FarPtr in windows.h): a
// ring of selectors, each naming one pointer handed out recently.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace win16 {

class FarPointerTable {
public:
    int32_t handOut(const void* p);
    void* target(int32_t farPointer) const;

private:
    std::array<const void*, 256> pointers_{};
    size_t next_ = 0;
};

}  // namespace win16
