// MSG.time and MSG.pt: a message carries the time and the cursor position of
// when it was posted or made; GetMessageTime and GetMessagePos give those of
// the last message taken; none of this moves the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/user/internal.h"

namespace win16::test {
namespace {

class MessageTimeTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        window = topWindow();
        pump();
    }
    // The cursor goes there as the driver's input would take it, without
    // touching the queue.
    static void moveCursor(Point p) {
        InputEvent e;
        e.kind = InputKind::MouseMove;
        e.x = p.x;
        e.y = p.y;
        user().input().process(e);
    }
    static DWORD pos(Point p) { return DWORD(MAKELONG(WORD(p.x), WORD(p.y))); }
    // Takes and dispatches the next message: it is msg, stamped with time and
    // the cursor at at, and GetMessageTime and GetMessagePos now tell the same.
    static void expectNext(UINT msg, DWORD time, Point at) {
        MSG m;
        ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, msg);
        EXPECT_EQ(m.time, time);
        EXPECT_EQ(m.pt.x, at.x);
        EXPECT_EQ(m.pt.y, at.y);
        EXPECT_EQ(GetMessageTime(), time);
        EXPECT_EQ(GetMessagePos(), pos(at));
        DispatchMessage(&m);
    }

    HWND window = 0;
};

// Stamped when posted, not when taken: the clock and the cursor moved on
// in between.
TEST_F(MessageTimeTest, PostedMessageCarriesTheTimeAndCursorOfThePost) {
    moveCursor({123, 45});
    driver().setClock(5000);
    PostMessage(window, WM_USER + 1, 0, 0);
    driver().advanceClock(40);
    moveCursor({300, 200});
    PostMessage(window, WM_USER + 2, 0, 0);
    driver().advanceClock(40);

    expectNext(WM_USER + 1, 5000, {123, 45});
    expectNext(WM_USER + 2, 5040, {300, 200});
}

// A message handled through SendMessage is not taken from the queue: the
// last message taken stays the one GetMessageTime tells of.
TEST_F(MessageTimeTest, SentMessagesLeaveTheLastTakenAlone) {
    driver().setClock(700);
    PostMessage(window, WM_USER + 1, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    driver().advanceClock(300);
    DWORD timeInside = 0;
    messageLog().hook = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER + 3) timeInside = GetMessageTime();
        return std::nullopt;
    };
    SendMessage(window, WM_USER + 3, 0, 0);
    EXPECT_EQ(timeInside, 700u);
    EXPECT_EQ(GetMessageTime(), 700u);
}

// The mouse messages of a click carry the time the driver's event was taken
// and the cursor in screen coordinates, while lParam has it in client ones.
TEST_F(MessageTimeTest, MouseMessagesCarryTheScreenPointAndTheTime) {
    const Point p = centreOf(window);
    driver().setClock(9000);
    click(p);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    ASSERT_EQ(m.message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(m.time, 9000u);
    EXPECT_EQ(m.pt.x, p.x);
    EXPECT_EQ(m.pt.y, p.y);
    POINT c{p.x, p.y};
    ScreenToClient(window, &c);
    EXPECT_NE(c.x, p.x) << "the window's client area is not at the screen's corner";
    EXPECT_EQ(m.lParam, LPARAM(MAKELONG(c.x, c.y)));
    EXPECT_EQ(GetMessagePos(), pos(p));
}

// WM_PAINT and WM_TIMER are made when taken: they carry that time, and the
// cursor where it is then.
TEST_F(MessageTimeTest, MadeUpMessagesCarryTheTimeTheyAreTaken) {
    driver().setClock(1000);
    SetTimer(window, 1, 100, nullptr);
    InvalidateRect(window, nullptr, TRUE);
    driver().advanceClock(250);
    moveCursor({17, 19});
    expectNext(WM_PAINT, 1250, {17, 19});
    driver().advanceClock(5);
    expectNext(WM_TIMER, 1255, {17, 19});
}

// Only GetTickCount moves the virtual clock. The stamps, the timers and the
// double-click test read it without moving it, so a scenario's transcript
// does not change with how many messages went by.
TEST_F(MessageTimeTest, StampsDoNotMoveTheVirtualClock) {
    driver().setClock(2000);
    SetTimer(window, 1, 10, nullptr);
    for (int i = 0; i < 20; ++i) PostMessage(window, WM_USER + 1, 0, 0);
    click(centreOf(window));
    click(centreOf(window));
    InvalidateRect(window, nullptr, TRUE);
    pump();
    (void)GetMessageTime();
    (void)GetMessagePos();
    EXPECT_EQ(driver().clock(), 2000u);
    driver().advanceClock(10);
    pump();
    EXPECT_EQ(messageLog().of(WM_TIMER).size(), 1u);
    EXPECT_EQ(driver().clock(), 2010u);
    EXPECT_EQ(GetTickCount(), 2010u);
    EXPECT_EQ(driver().clock(), 2011u) << "a reading by the program moves it";
}

}  // namespace
}  // namespace win16::test
