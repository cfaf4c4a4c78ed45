// The program's clock as the SDL driver gives it: a read within the
// millisecond returned last pauses and reads again; other reads don't pause.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "win16/drivers/sdl/polled_clock.h"
#include "win16/drivers/sdl/sdl_driver.h"

namespace win16 {
namespace {

struct ClockCase {
    const char* name;
    uint64_t start;                 // the clock at the first read
    uint64_t pauseLasts;            // how far the clock moves during a pause
    std::vector<uint64_t> advance;  // how far it moves before each read
    std::vector<uint32_t> returned;
    int pauses;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class PolledClockReads : public ::testing::TestWithParam<ClockCase> {};

TEST_P(PolledClockReads, PauseOnlyWithinTheLastMillisecond) {
    const ClockCase& c = GetParam();
    uint64_t clock = c.start;
    int pauses = 0;
    PolledClock polled([&] { return clock; },
                       [&] {
                           ++pauses;
                           clock += c.pauseLasts;
                       });
    std::vector<uint32_t> returned;
    for (uint64_t step : c.advance) {
        clock += step;
        returned.push_back(polled.tickCount());
    }
    EXPECT_EQ(returned, c.returned);
    EXPECT_EQ(pauses, c.pauses);
}

INSTANTIATE_TEST_SUITE_P(Table, PolledClockReads,
                         ::testing::Values(
                             // Nothing was returned before the first read, not even 0.
                             ClockCase{"FirstReadAtZero", 0, 1, {0}, {0}, 0},
                             ClockCase{"LaterMillisecondsReturnAtOnce", 10, 1, {0, 1, 4, 1000}, {10, 11, 15, 1015}, 0},
                             ClockCase{"BusyLoopPausesEachRepeat", 10, 1, {0, 0, 0, 0}, {10, 11, 12, 13}, 3},
                             ClockCase{"PauseOfSeveralMilliseconds", 10, 3, {0, 0, 0}, {10, 13, 16}, 2},
                             // A pause that finds the clock unmoved doesn't wait on: one a read.
                             ClockCase{"ClockStillAfterThePause", 7, 0, {0, 0, 0}, {7, 7, 7}, 2},
                             ClockCase{"MixedCallers", 100, 1, {0, 5, 0, 0, 2}, {100, 105, 106, 107, 109}, 2},
                             ClockCase{"WrapsAt32Bits", 0xFFFFFFFFull, 1, {0, 0, 0}, {0xFFFFFFFFu, 0, 1}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real driver's clock, without a display: reads never go back, and a
// read right after another finds a later millisecond (it waited for one), so
// a program polling it sees time move on.
TEST(SdlDriverClock, RepeatedReadsAreMonotonicAndAdvance) {
    SdlDriver driver;
    uint32_t previous = driver.tickCount();
    int advanced = 0;
    for (int i = 0; i < 50; ++i) {
        const uint32_t t = driver.tickCount();
        ASSERT_GE(t, previous);
        if (t > previous) ++advanced;
        previous = t;
    }
    // A pause of SDL_Delay(1) lasts at least a millisecond; a few reads may
    // still share one where the two clocks' rounding meets.
    EXPECT_GE(advanced, 45);
}

}  // namespace
}  // namespace win16
