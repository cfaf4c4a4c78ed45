// The program's millisecond clock (GetTickCount), made cheap to poll: a
// program may wait by reading it in a loop without dispatching anything, and
// on a bare clock that loop keeps a processor busy for the whole wait. A read
// that finds the millisecond it returned last sleeps once, for about a
// millisecond, and reads again: the loop then wakes about once a millisecond
// and the value still moves on with real time. A read in a later millisecond
// than the last (a caller that looks now and then) returns at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace win16 {

class PolledClock {
public:
    // read: milliseconds of a monotonic clock; pause: gives the processor up
    // for about a millisecond.
    PolledClock(std::function<uint64_t()> read, std::function<void()> pause)
        : read_(std::move(read)), pause_(std::move(pause)) {}

    uint32_t tickCount() {
        uint64_t t = read_();
        if (last_ && t == *last_) {
            pause_();
            t = read_();
        }
        last_ = t;
        return uint32_t(t);  // wraps after 49.7 days, as GetTickCount does
    }

private:
    std::function<uint64_t()> read_;
    std::function<void()> pause_;
    std::optional<uint64_t> last_;  // the last value returned
};

}  // namespace win16
