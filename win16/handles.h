// 16-bit handles: an index into a table, with a few generation bits so that a
// stale handle of a destroyed object is not taken for its successor.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace win16 {

template <typename T>
class HandleTable {
public:
    // Handle values start at 0x10, so 0 (NULL) and the small constants such
    // as HWND_BOTTOM (1) never name an object.
    uint16_t add(std::unique_ptr<T> object) {
        for (size_t i = 1; i < slots_.size(); ++i) {
            if (!slots_[i].object) return place(i, std::move(object));
        }
        if (slots_.empty()) slots_.resize(1);
        if (slots_.size() >= kMaxSlots) return 0;
        slots_.emplace_back();
        return place(slots_.size() - 1, std::move(object));
    }

    T* get(uint16_t handle) const {
        size_t index = handle >> kGenBits;
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        if (!s.object || s.generation != (handle & kGenMask)) return nullptr;
        return s.object.get();
    }

    // Releases the object; returns it so the caller can finish with it.
    std::unique_ptr<T> remove(uint16_t handle) {
        if (!get(handle)) return nullptr;
        Slot& s = slots_[handle >> kGenBits];
        s.generation = uint16_t((s.generation + 1) & kGenMask);
        return std::move(s.object);
    }

    template <typename F>
    void forEach(F&& f) const {
        for (size_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].object) f(uint16_t((i << kGenBits) | slots_[i].generation), *slots_[i].object);
    }

private:
    static constexpr int kGenBits = 4;
    static constexpr uint16_t kGenMask = (1u << kGenBits) - 1;
    static constexpr size_t kMaxSlots = 0x10000u >> kGenBits;

    struct Slot {
        uint16_t generation = 0;
        std::unique_ptr<T> object;
    };

    uint16_t place(size_t index, std::unique_ptr<T> object) {
        slots_[index].object = std::move(object);
        return uint16_t((index << kGenBits) | slots_[index].generation);
    }

    std::vector<Slot> slots_;
};

}  // namespace win16
