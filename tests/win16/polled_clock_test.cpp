// The program's clock as KERNEL gives it (GetTickCount): a read within the
// millisecond returned last pauses, longer while the polling goes on, and
// reads again; other reads don't pause.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "win16/kernel/kernel_level.h"
#include "win16/kernel/polled_clock.h"

namespace win16 {
namespace {

struct ClockCase {
    const char* name;
    uint64_t start;                 // the clock at the first read
    std::vector<uint64_t> advance;  // how far it moves before each read
    std::vector<uint32_t> returned;
    std::vector<uint64_t> sleeps;  // the pauses asked, in ms
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class PolledClockReads : public ::testing::TestWithParam<ClockCase> {};

// A pause lasts what it asked for.
TEST_P(PolledClockReads, PauseOnlyWithinTheLastMillisecond) {
    const ClockCase& c = GetParam();
    uint64_t clock = c.start;
    std::vector<uint64_t> sleeps;
    PolledClock polled([&] { return clock; },
                       [&](uint64_t ms) {
                           sleeps.push_back(ms);
                           clock += ms;
                       });
    std::vector<uint32_t> returned;
    for (uint64_t step : c.advance) {
        clock += step;
        returned.push_back(polled.tickCount());
    }
    EXPECT_EQ(returned, c.returned);
    EXPECT_EQ(sleeps, c.sleeps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PolledClockReads,
    ::testing::Values(
        // Nothing was returned before the first read, not even 0.
        ClockCase{"FirstReadAtZero", 0, {0}, {0}, {}},
        ClockCase{"LaterMillisecondsReturnAtOnce", 10, {0, 1, 4, 1000}, {10, 11, 15, 1015}, {}},
        ClockCase{"BusyLoopSleepsLongerEachRepeat",
                  10,
                  {0, 0, 0, 0, 0, 0, 0},
                  {10, 11, 13, 17, 25, 41, 57},
                  {1, 2, 4, 8, 16, 16}},
        // The sleeps stop short of 100 ms after the first read, then step onto it and the millisecond after.
        ClockCase{"SleepsStopBeforeTheMoment",
                  0,
                  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                  {0, 1, 3, 7, 15, 31, 47, 63, 79, 95, 99, 100},
                  {1, 2, 4, 8, 16, 16, 16, 16, 16, 4, 1}},
        ClockCase{"MixedCallers", 100, {0, 5, 0, 0, 2}, {100, 105, 106, 108, 110}, {1, 2}},
        ClockCase{"WrapsAt32Bits", 0xFFFFFFFFull, {0, 0, 0}, {0xFFFFFFFFu, 0, 2}, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WaitCase {
    const char* name;
    uint32_t wait;   // ms
    bool inclusive;  // polled while the time passed is <= wait, else < wait
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class PolledClockWaits : public ::testing::TestWithParam<WaitCase> {};

// A program that waits by polling, as the splash does, sees its wait end on
// the millisecond, from a few hundred wakes rather than one a millisecond,
// whether or not each sleep oversleeps a little.
TEST_P(PolledClockWaits, EndOnTheMillisecondWithFewWakes) {
    const WaitCase& c = GetParam();
    for (const uint64_t late : {0, 1}) {
        uint64_t clock = 1234;
        int wakes = 0;
        PolledClock polled([&] { return clock; },
                           [&](uint64_t ms) {
                               ++wakes;
                               clock += ms + (ms > 1 ? late : 0);
                           });
        const uint32_t t0 = polled.tickCount();
        uint32_t t = t0;
        while (c.inclusive ? t - t0 <= c.wait : t - t0 < c.wait) t = polled.tickCount();
        EXPECT_EQ(t - t0, c.wait + (c.inclusive ? 1 : 0)) << "late " << late;
        EXPECT_LT(wakes, static_cast<int>(c.wait / 8 + 20)) << "late " << late;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PolledClockWaits,
                         ::testing::Values(WaitCase{"SplashFiveSeconds", 5000, true},
                                           WaitCase{"OneSecondExclusive", 1000, false},
                                           WaitCase{"TenthsOfASecond", 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Input ends the stretch of polling: the next repeat sleeps a millisecond again.
TEST(PolledClock, InputStartsTheSleepsAgain) {
    uint64_t clock = 0;
    std::vector<uint64_t> sleeps;
    PolledClock polled([&] { return clock; },
                       [&](uint64_t ms) {
                           sleeps.push_back(ms);
                           clock += ms;
                       });
    for (int i = 0; i < 4; ++i) polled.tickCount();
    polled.inputArrived();
    polled.tickCount();
    EXPECT_EQ(sleeps, (std::vector<uint64_t>{1, 2, 4, 1}));
}

// KERNEL's clock, without a display: reads never go back, and a read right
// after another finds a later millisecond (it waited for one), so a program
// polling GetTickCount sees time move on.
TEST(KernelClock, RepeatedReadsAreMonotonicAndAdvance) {
    Kernel::start();
    uint32_t previous = GetTickCount();
    int advanced = 0;
    for (int i = 0; i < 50; ++i) {
        const uint32_t t = GetTickCount();
        ASSERT_GE(t, previous);
        if (t > previous) ++advanced;
        previous = t;
    }
    // A pause of a millisecond lasts at least that; a few reads may still
    // share one where the sleep's and the clock's rounding meet.
    EXPECT_GE(advanced, 45);
    Kernel::stop();
}

}  // namespace
}  // namespace win16
