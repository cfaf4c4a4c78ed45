// The one running instance of a level of the layer (KERNEL, GDI, USER). A
// level is started anew whole, which is also how a test resets it; a call
// into a level that was never started is a fault of the program, told at once.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace win16 {

template <class Level>
class RunningLevel {
public:
    static Level& get(const char* name) {
        if (!slot()) {
            std::fprintf(stderr, "win16: %s was used before it was started\n", name);
            std::abort();
        }
        return *slot();
    }
    // The old level goes before the new one is made: parts that hold a
    // process-wide resource never meet their successor.
    template <class... Args>
    static Level& replace(Args&&... args) {
        slot().reset();
        slot() = std::make_unique<Level>(std::forward<Args>(args)...);
        return *slot();
    }
    static void stop() { slot().reset(); }
    static bool running() { return slot() != nullptr; }

private:
    template <class>
    friend class RunningLevel;

    // A level names the one below it (Level::Below): that level's slot is
    // made first, so that at the program's exit, which destroys statics in
    // the reverse order of their making, a level always goes before those
    // below it, whichever level a program touched first.
    static std::unique_ptr<Level>& slot() {
        if constexpr (requires { typename Level::Below; }) RunningLevel<typename Level::Below>::slot();
        static std::unique_ptr<Level> instance;
        return instance;
    }
};

}  // namespace win16
