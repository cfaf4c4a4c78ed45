// The program's millisecond clock (GetTickCount), made cheap to poll: a
// program may wait by reading it in a loop without dispatching anything (the
// splash: five seconds from its first read), and on a bare clock that loop
// keeps a processor busy for the whole wait. A read that finds the
// millisecond it returned last sleeps, and reads again, so the value still
// moves on with real time; a read in a later millisecond than the last (a
// caller that looks now and then) returns at once.
//
// The sleeps grow (1, 2, 4, ... up to kLongestSleep ms) while the clock keeps
// being polled with no input arriving, so a wait of seconds wakes a few
// hundred times instead of once a millisecond. A wait still ends on its
// millisecond: the waits that programs make are whole seconds (or tenths)
// from the first read of the polling, compared with < or <=, so the sleeps
// never pass the moment kMomentEvery ms after that read, nor the millisecond
// after it, and the clock steps through the last ones a millisecond at a time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace win16 {

class PolledClock {
public:
    static constexpr uint64_t kLongestSleep = 16;
    static constexpr uint64_t kMomentEvery = 100;

    // read: milliseconds of a monotonic clock; pause: gives the processor up
    // for about that many milliseconds.
    PolledClock(std::function<uint64_t()> read, std::function<void(uint64_t)> pause)
        : read_(std::move(read)), pause_(std::move(pause)) {}

    uint32_t tickCount() {
        uint64_t t = read_();
        if (!polledSince_) polledSince_ = t;
        if (last_ && t == *last_) {
            pause_(sleepFor(t));
            sleep_ = std::min(2 * sleep_, kLongestSleep);
            t = read_();
        }
        last_ = t;
        return uint32_t(t);  // wraps after 49.7 days, as GetTickCount does
    }

    // Input came: whatever the program waited for by polling may be over,
    // and a new wait starts from the next read.
    void inputArrived() {
        polledSince_.reset();
        sleep_ = 1;
    }

private:
    // The sleep that wakes at t + sleep_ or, where a moment comes sooner, a
    // millisecond before it, where the next read sleeps a single millisecond.
    uint64_t sleepFor(uint64_t t) const {
        const uint64_t since = t - *polledSince_;
        const uint64_t into = since % kMomentEvery;
        // The moments: a whole number of steps after the first read, and the millisecond after.
        const uint64_t toMoment = into == 0 ? 1 : kMomentEvery - into;
        return toMoment <= 1 ? 1 : std::min(sleep_, toMoment - 1);
    }

    std::function<uint64_t()> read_;
    std::function<void(uint64_t)> pause_;
    std::optional<uint64_t> last_;         // the last value returned
    std::optional<uint64_t> polledSince_;  // the first read since input last came
    uint64_t sleep_ = 1;                   // the next sleep's length, in ms
};

}  // namespace win16
