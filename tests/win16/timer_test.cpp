// Timers: ids and replacement, WM_TIMER made only when nothing else waits
// and once however often the timer expired, a blocking GetMessage that
// wakes for the next timer, timers with a procedure, and the clock's wrap.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"

namespace win16::test {
namespace {

struct Taken {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    friend bool operator==(const Taken&, const Taken&) = default;
};

struct ProcCall {
    HWND hwnd;
    UINT msg;
    UINT id;
    DWORD time;
};

std::vector<ProcCall>& procCalls() {
    static std::vector<ProcCall> calls;
    return calls;
}

void CALLBACK RecordingTimerProc(HWND h, UINT msg, UINT id, DWORD time) { procCalls().push_back({h, msg, id, time}); }

class TimerTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        procCalls().clear();
        window = topWindow();
        pump();
        messageLog().entries.clear();
    }

    // Takes and dispatches what waits, without waiting.
    std::vector<Taken> drain() {
        std::vector<Taken> out;
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            out.push_back({m.hwnd, m.message, m.wParam});
            DispatchMessage(&m);
            if (out.size() > 1000) {
                ADD_FAILURE() << "the queue never empties";
                break;
            }
        }
        return out;
    }
    std::vector<Taken> timersIn(const std::vector<Taken>& got) {
        std::vector<Taken> out;
        for (const Taken& t : got)
            if (t.msg == WM_TIMER) out.push_back(t);
        return out;
    }
    std::vector<Taken> timersAfter(uint32_t ms) {
        driver().advanceClock(ms);
        return timersIn(drain());
    }
    // An idle handler that moves the virtual clock by step each time the
    // program waits, and gives up (input exhausted) after turns waits.
    void clockRunsWhileWaiting(uint32_t step, int turns) {
        driver().setIdleHandler([this, step, turns, n = 0]() mutable {
            driver().advanceClock(step);
            return ++n < turns;
        });
    }

    HWND window = 0;
};

TEST_F(TimerTest, SetTimerWithAWindowReturnsTheId) {
    EXPECT_EQ(SetTimer(window, 7, 100, nullptr), 7u);
    EXPECT_EQ(SetTimer(window, 300, 100, nullptr), 300u);
    EXPECT_EQ(timersAfter(100), (std::vector<Taken>{{window, WM_TIMER, 7}, {window, WM_TIMER, 300}}));
}

TEST_F(TimerTest, SetTimerOnNoWindowFails) {
    HWND gone = topWindow("Breve");
    DestroyWindow(gone);
    EXPECT_EQ(SetTimer(gone, 1, 100, nullptr), 0u);
    EXPECT_TRUE(timersAfter(1000).empty());
}

// The same window and id: one timer, with the second call's interval,
// counted from the second call.
TEST_F(TimerTest, SecondSetTimerWithTheSameIdReplacesTheFirst) {
    ASSERT_EQ(SetTimer(window, 7, 100, nullptr), 7u);
    driver().advanceClock(50);
    ASSERT_EQ(SetTimer(window, 7, 300, nullptr), 7u);
    EXPECT_TRUE(timersAfter(100).empty()) << "the first interval is gone";
    EXPECT_TRUE(timersAfter(199).empty());
    EXPECT_EQ(timersAfter(1), (std::vector<Taken>{{window, WM_TIMER, 7}}));
    EXPECT_TRUE(timersAfter(299).empty());
    EXPECT_EQ(timersAfter(1).size(), 1u);
    EXPECT_TRUE(KillTimer(window, 7));
    EXPECT_FALSE(KillTimer(window, 7)) << "there was only one";
}

// Another window may use the same id: two timers.
TEST_F(TimerTest, TheSameIdOnTwoWindowsMakesTwoTimers) {
    HWND other = topWindow("Altra");
    pump();
    SetTimer(window, 7, 100, nullptr);
    SetTimer(other, 7, 100, nullptr);
    EXPECT_EQ(timersAfter(100), (std::vector<Taken>{{window, WM_TIMER, 7}, {other, WM_TIMER, 7}}));
    EXPECT_TRUE(KillTimer(other, 7));
    EXPECT_EQ(timersAfter(100), (std::vector<Taken>{{window, WM_TIMER, 7}}));
}

TEST_F(TimerTest, KillTimerEndsItAndRefusesAnUnknownOne) {
    SetTimer(window, 4, 100, nullptr);
    EXPECT_FALSE(KillTimer(window, 5)) << "no such id";
    EXPECT_FALSE(KillTimer(0, 4)) << "not a window-less timer";
    EXPECT_TRUE(KillTimer(window, 4));
    EXPECT_TRUE(timersAfter(1000).empty());
    EXPECT_FALSE(KillTimer(window, 4)) << "already gone";
}

// A timer killed after it expired but before its message was made gives
// no message.
TEST_F(TimerTest, KilledAfterExpiringGivesNoMessage) {
    SetTimer(window, 4, 100, nullptr);
    driver().advanceClock(500);
    KillTimer(window, 4);
    EXPECT_TRUE(timersIn(drain()).empty());
}

TEST_F(TimerTest, SeveralExpirationsGiveOneMessage) {
    SetTimer(window, 1, 100, nullptr);
    EXPECT_EQ(timersAfter(1000), (std::vector<Taken>{{window, WM_TIMER, 1}}));
    EXPECT_TRUE(timersIn(drain()).empty()) << "nothing more until the next interval";
    EXPECT_EQ(timersAfter(100).size(), 1u);
    EXPECT_EQ(messageLog().of(WM_TIMER).size(), 2u) << "each one reached the window procedure";
    EXPECT_EQ(messageLog().of(WM_TIMER)[0].wp, 1u);
}

// What waits before a due timer: posted messages, the driver's input, an
// invalid window (WM_PAINT), in that order; WM_TIMER comes last.
struct OrderCase {
    const char* name;
    bool posted;
    bool input;
    bool invalid;
    std::vector<UINT> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class TimerOrder : public TimerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TimerOrder, TimerComesOnlyWhenNothingElseWaits) {
    const OrderCase& c = GetParam();
    SetTimer(window, 9, 100, nullptr);
    driver().advanceClock(150);
    if (c.invalid) InvalidateRect(window, nullptr, TRUE);
    if (c.input) key(VK_HOME);
    if (c.posted) PostMessage(window, WM_USER + 5, 0, 0);
    std::vector<UINT> got;
    for (const Taken& t : drain()) got.push_back(t.msg);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimerOrder,
    ::testing::Values(
        OrderCase{"TimerAlone", false, false, false, {WM_TIMER}},
        OrderCase{"PostedFirst", true, false, false, {WM_USER + 5, WM_TIMER}},
        OrderCase{"InputFirst", false, true, false, {WM_KEYDOWN, WM_KEYUP, WM_TIMER}},
        OrderCase{"PaintFirst", false, false, true, {WM_PAINT, WM_TIMER}},
        OrderCase{
            "PostedInputPaintThenTimer", true, true, true, {WM_USER + 5, WM_KEYDOWN, WM_KEYUP, WM_PAINT, WM_TIMER}}),
    [](const auto& info) { return std::string(info.param.name); });

// A message posted while the window handles its WM_TIMER comes before the
// timer's next message, even when that is already due.
TEST_F(TimerTest, MessagePostedByTheTimerComesBeforeTheNextTimer) {
    SetTimer(window, 2, 100, nullptr);
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TIMER) return std::nullopt;
        PostMessage(h, WM_USER + 1, 0, 0);
        driver().advanceClock(100);
        return 0;
    };
    driver().advanceClock(100);
    MSG m;
    std::vector<UINT> got;
    for (int i = 0; i < 4 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
        got.push_back(m.message);
        DispatchMessage(&m);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_TIMER, WM_USER + 1, WM_TIMER, WM_USER + 1}));
}

TEST_F(TimerTest, PeekWithoutRemoveLeavesTheTimerDue) {
    SetTimer(window, 3, 100, nullptr);
    driver().advanceClock(100);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT(WM_TIMER));
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_TIMER));
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
}

// GetMessage with nothing to take waits for input no longer than until the
// next timer is due: the wait ends with WM_TIMER, not with the input running
// out (the handler gives up long after the timer's time).
TEST_F(TimerTest, BlockingGetMessageWakesForTheNextTimer) {
    const uint32_t start = driver().clock();
    SetTimer(window, 5, 300, nullptr);
    SetTimer(window, 6, 250, nullptr);
    clockRunsWhileWaiting(10, 100);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_TIMER));
    EXPECT_EQ(m.hwnd, window);
    EXPECT_EQ(m.wParam, 6u) << "the sooner of the two";
    EXPECT_EQ(driver().clock() - start, 250u) << "woken as soon as it was due";
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_EQ(driver().clock() - start, 300u);
}

// Input that comes before the timer is due ends the wait first.
TEST_F(TimerTest, InputBeforeTheTimerEndsTheWaitFirst) {
    SetTimer(window, 5, 1000, nullptr);
    driver().setIdleHandler([this, n = 0]() mutable {
        driver().advanceClock(10);
        if (++n == 3) key(VK_END);
        return n < 1000;
    });
    const uint32_t start = driver().clock();
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_KEYDOWN));
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_KEYUP));
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_TIMER));
    EXPECT_EQ(driver().clock() - start, 1000u);
}

// With no timer the wait is for input alone: when that runs out the test
// is told, however far the clock went.
TEST_F(TimerTest, WithoutATimerTheWaitIsForInputAlone) {
    const uint32_t start = driver().clock();
    clockRunsWhileWaiting(1000, 50);
    MSG m;
    EXPECT_THROW(GetMessage(&m, 0, 0, 0), std::runtime_error);
    EXPECT_EQ(driver().clock() - start, 50000u);
}

TEST_F(TimerTest, DestroyedWindowsTimerFiresNoMore) {
    HWND other = topWindow("Altra");
    pump();
    SetTimer(window, 1, 100, nullptr);
    SetTimer(other, 1, 100, nullptr);
    SetTimer(other, 2, 10, nullptr);
    DestroyWindow(other);
    EXPECT_EQ(timersAfter(100), (std::vector<Taken>{{window, WM_TIMER, 1}}));
    EXPECT_FALSE(KillTimer(other, 1));
    // Nor does it end a blocking wait: the window's own timer does.
    clockRunsWhileWaiting(10, 1000);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.hwnd, window);
    EXPECT_EQ(m.wParam, 1u);
}

// A timer made with a procedure and no window: ids of its own, a message to
// no window, and DispatchMessage calls the procedure with the message's time.
TEST_F(TimerTest, WindowlessTimerCallsItsProcedureThroughDispatchMessage) {
    const UINT a = SetTimer(0, 0, 100, RecordingTimerProc);
    const UINT b = SetTimer(0, 0, 250, RecordingTimerProc);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    driver().advanceClock(100);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_TIMER));
    EXPECT_EQ(m.hwnd, 0);
    EXPECT_EQ(m.wParam, a);
    EXPECT_TRUE(procCalls().empty()) << "called by DispatchMessage, not by taking the message";
    DispatchMessage(&m);
    ASSERT_EQ(procCalls().size(), 1u);
    EXPECT_EQ(procCalls()[0].hwnd, 0);
    EXPECT_EQ(procCalls()[0].msg, UINT(WM_TIMER));
    EXPECT_EQ(procCalls()[0].id, a);
    EXPECT_EQ(procCalls()[0].time, m.time);
    EXPECT_TRUE(messageLog().of(WM_TIMER).empty());

    EXPECT_TRUE(KillTimer(0, a));
    driver().advanceClock(150);
    drain();
    ASSERT_EQ(procCalls().size(), 2u);
    EXPECT_EQ(procCalls()[1].id, b);
}

// A window's timer with a procedure calls the procedure, not the window's.
TEST_F(TimerTest, WindowTimerWithAProcedureCallsTheProcedure) {
    ASSERT_EQ(SetTimer(window, 8, 100, RecordingTimerProc), 8u);
    driver().advanceClock(100);
    drain();
    ASSERT_EQ(procCalls().size(), 1u);
    EXPECT_EQ(procCalls()[0].hwnd, window);
    EXPECT_EQ(procCalls()[0].id, 8u);
    EXPECT_TRUE(messageLog().of(WM_TIMER).empty());
}

// The tick count wraps past 2^32 every 49.7 days; a timer set just before
// is due one interval later, not at once and not never.
struct WrapCase {
    const char* name;
    uint32_t start;
    UINT interval;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TimerWrap : public TimerTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TimerWrap, DueOneIntervalLater) {
    const WrapCase& c = GetParam();
    driver().setClock(c.start);
    SetTimer(window, 1, c.interval, nullptr);
    EXPECT_TRUE(timersAfter(0).empty());
    EXPECT_TRUE(timersAfter(c.interval - 1).empty());
    EXPECT_EQ(timersAfter(1).size(), 1u);
    EXPECT_TRUE(timersAfter(c.interval - 1).empty());
    EXPECT_EQ(timersAfter(1).size(), 1u);
}

TEST_P(TimerWrap, BlockingWaitEndsOneIntervalLater) {
    const WrapCase& c = GetParam();
    driver().setClock(c.start);
    SetTimer(window, 1, c.interval, nullptr);
    clockRunsWhileWaiting(1, int(c.interval) + 10);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_TIMER));
    EXPECT_EQ(driver().clock(), uint32_t(c.start + c.interval));
    EXPECT_EQ(m.time, uint32_t(c.start + c.interval));
}

INSTANTIATE_TEST_SUITE_P(Table, TimerWrap,
                         ::testing::Values(WrapCase{"FarFromTheWrap", 1000, 200},
                                           WrapCase{"DueAfterTheWrap", 0xFFFFFF00u, 0x200},
                                           WrapCase{"DueExactlyAtTheWrap", 0xFFFFFF00u, 0x100},
                                           WrapCase{"SetAtTheLastMillisecond", 0xFFFFFFFFu, 50},
                                           WrapCase{"SetAtTheHalfWay", 0x7FFFFFF0u, 0x40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::test
