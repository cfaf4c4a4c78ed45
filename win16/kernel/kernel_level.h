// KERNEL, the bottom level of the layer: the profile files, the module (its
// file name, its instance and the program's other running copy), the global
// heap, the far pointers and the clock.
// It needs no display and no font, so a program that only reads and writes
// profile files starts this level alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "win16/kernel.h"
#include "win16/kernel/other_instance.h"
#include "win16/kernel/polled_clock.h"
#include "win16/running_level.h"

namespace win16 {

class ProfileStore;
class FarPointerTable;
class GlobalHeap;

class Kernel {
public:
    // A new KERNEL in place of the running one: the start-up's, and each
    // test's reset.
    static Kernel& start() { return RunningLevel<Kernel>::replace(); }
    static void stop() { RunningLevel<Kernel>::stop(); }
    static bool running() { return RunningLevel<Kernel>::running(); }
    static Kernel& get() { return RunningLevel<Kernel>::get("KERNEL"); }

    Kernel();
    ~Kernel();
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    ProfileStore& profiles() { return *profiles_; }
    FarPointerTable& farPointers() { return *farPointers_; }
    GlobalHeap& globalHeap() { return *globalHeap_; }

    // The module: its file name (Windows-1252) and its instance handle.
    const std::string& moduleFileName() const { return moduleFileName_; }
    void setModuleFileName(std::string name) { moduleFileName_ = std::move(name); }
    HINSTANCE instance() const { return kInstance; }

    // The other running copy of the program; none until the start-up (or a
    // test) gives one.
    bool previousInstance() const { return other_ && other_->running(); }
    bool raisePreviousInstance() { return other_ && other_->raise(); }
    void setOtherInstance(std::unique_ptr<OtherInstance> other) { other_ = std::move(other); }

    // GetTickCount's milliseconds, cheap to poll (polled_clock.h). From a
    // monotonic clock of the machine until a higher level gives its own
    // (USER gives the display's, whose clock a headless run makes virtual);
    // an empty source gives the machine's back.
    uint32_t tickCount() { return clock_.tickCount(); }
    void setTickSource(std::function<uint64_t()> source);
    // Input came: a wait by polling the clock starts again from its next read.
    void inputArrived() { clock_.inputArrived(); }

private:
    static constexpr HINSTANCE kInstance = 0x1234;

    std::unique_ptr<ProfileStore> profiles_;
    std::unique_ptr<FarPointerTable> farPointers_;
    std::unique_ptr<GlobalHeap> globalHeap_;
    std::string moduleFileName_;
    std::unique_ptr<OtherInstance> other_;
    std::function<uint64_t()> ticks_;
    PolledClock clock_;
};

inline Kernel& kernel() { return Kernel::get(); }

}  // namespace win16
