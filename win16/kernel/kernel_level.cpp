/*
 * Builds the KERNEL level's stores and its clock, which reads time through a replaceable tick
 * source and sleeps the calling thread when polled.
 */
#include "win16/kernel/kernel_level.h"

#include <chrono>
#include <thread>
#include <utility>

#include "win16/kernel/far_pointers.h"
#include "win16/kernel/global_heap.h"
#include "win16/kernel/profile.h"

namespace win16 {
namespace {

uint64_t machineTicks() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace

// The clock's lambda looks ticks_ up at each read, so a source set later takes effect without
// rebuilding the clock.
Kernel::Kernel()
    : profiles_(std::make_unique<ProfileStore>()),
      farPointers_(std::make_unique<FarPointerTable>()),
      globalHeap_(std::make_unique<GlobalHeap>()),
      ticks_(machineTicks),
      clock_([this] { return ticks_(); },
             [](uint64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

// Defined here, where the types the header only declares are complete.
Kernel::~Kernel() = default;

void Kernel::setTickSource(std::function<uint64_t()> source) {
    ticks_ = source ? std::move(source) : std::function<uint64_t()>(machineTicks);
}

ProfileStore& profileStore() { return kernel().profiles(); }

}  // namespace win16
