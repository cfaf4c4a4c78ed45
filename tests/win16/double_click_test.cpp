// Double clicks: a second press of the same button on the same window,
// soon enough (GetDoubleClickTime on the virtual clock) and near enough
// (SM_CXDOUBLECLK x SM_CYDOUBLECLK around the first). A class with
// CS_DBLCLKS hears DBLCLK for it, any other a second DOWN; the frame hears
// WM_NCLBUTTONDBLCLK whatever the class.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"

namespace win16::test {
namespace {

constexpr const char* kDoubleClickClass = "LayerTestDoubleClicks";

bool isButtonMessage(UINT m) {
    return (m >= WM_LBUTTONDOWN && m <= WM_RBUTTONDBLCLK) || (m >= WM_NCLBUTTONDOWN && m <= WM_NCRBUTTONDBLCLK);
}

class DoubleClickTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = RecordingWndProc;
        wc.hInstance = kernel().instance();
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = kDoubleClickClass;
        ASSERT_TRUE(RegisterClass(&wc));
    }
    HWND make(bool doubleClicks, RECT r, DWORD style = WS_POPUP) {
        HWND h = CreateWindow(doubleClicks ? kDoubleClickClass : kRecorderClass, "Doppio", style | WS_VISIBLE, r.left,
                              r.top, r.right - r.left, r.bottom - r.top, 0, 0, kernel().instance(), nullptr);
        EXPECT_NE(h, 0);
        pump();
        return h;
    }
    // A press and release at p, after ms more on the clock.
    void clickAfter(uint32_t ms, Point p, int button = ButtonLeft) {
        driver().advanceClock(ms);
        mouse(InputKind::MouseDown, p, button);
        mouse(InputKind::MouseUp, p, button);
        pump();
    }
    // The button messages h heard, in order.
    std::vector<UINT> buttonsOf(HWND h) const {
        std::vector<UINT> out;
        for (const Logged& e : messageLog().entries)
            if (e.hwnd == h && isButtonMessage(e.msg)) out.push_back(e.msg);
        return out;
    }
};

using Messages = std::vector<UINT>;
const Messages kLeftDoubleClick{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
const Messages kLeftTwice{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};

// The second click of a pair, against the first at the same point with the
// left button: when, where, which button; what each kind of class hears.
struct SecondClick {
    const char* name;
    uint32_t after;  // ms after the first
    int dx, dy;
    int button;
    Messages withDblClks;
    Messages without;
};

void PrintTo(const SecondClick& c, std::ostream* os) { *os << c.name; }

class DoubleClickTable : public DoubleClickTest, public ::testing::WithParamInterface<SecondClick> {};

TEST_P(DoubleClickTable, WithAndWithoutTheClassStyle) {
    const SecondClick& c = GetParam();
    HWND withStyle = make(true, {100, 100, 300, 250});
    HWND plain = make(false, {400, 100, 600, 250});
    for (HWND h : {withStyle, plain}) {
        const Point first = centreOf(h);
        clickAfter(0, first);
        clickAfter(c.after, {first.x + c.dx, first.y + c.dy}, c.button);
        // Far from the pair and long after, so that the next window starts afresh.
        driver().advanceClock(10000);
    }
    EXPECT_EQ(buttonsOf(withStyle), c.withDblClks) << "CS_DBLCLKS";
    EXPECT_EQ(buttonsOf(plain), c.without) << "no CS_DBLCLKS";
}

// The rectangle is 4 x 4 pixels centred on the first press: from 2 before
// it to 1 after it, across and down.
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleClickTable,
    ::testing::Values(SecondClick{"AtOnce", 0, 0, 0, ButtonLeft, kLeftDoubleClick, kLeftTwice},
                      SecondClick{"JustInTime", 500, 0, 0, ButtonLeft, kLeftDoubleClick, kLeftTwice},
                      SecondClick{"TooLate", 501, 0, 0, ButtonLeft, kLeftTwice, kLeftTwice},
                      SecondClick{"MuchLater", 5000, 0, 0, ButtonLeft, kLeftTwice, kLeftTwice},
                      SecondClick{"TopLeftCornerOfTheRectangle", 100, -2, -2, ButtonLeft, kLeftDoubleClick, kLeftTwice},
                      SecondClick{"BottomRightCornerOfTheRectangle", 100, 1, 1, ButtonLeft, kLeftDoubleClick,
                                  kLeftTwice},
                      SecondClick{"PastTheRightEdge", 100, 2, 0, ButtonLeft, kLeftTwice, kLeftTwice},
                      SecondClick{"PastTheLeftEdge", 100, -3, 0, ButtonLeft, kLeftTwice, kLeftTwice},
                      SecondClick{"PastTheBottomEdge", 100, 0, 2, ButtonLeft, kLeftTwice, kLeftTwice},
                      SecondClick{"PastTheTopEdge", 100, 0, -3, ButtonLeft, kLeftTwice, kLeftTwice},
                      SecondClick{"FarAway", 100, 40, 30, ButtonLeft, kLeftTwice, kLeftTwice},
                      SecondClick{"OtherButton",
                                  100,
                                  0,
                                  0,
                                  ButtonRight,
                                  {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP},
                                  {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoubleClickTest, RightButtonDoubleClick) {
    HWND h = make(true, {100, 100, 300, 250});
    clickAfter(0, centreOf(h), ButtonRight);
    clickAfter(200, centreOf(h), ButtonRight);
    EXPECT_EQ(buttonsOf(h), (Messages{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}));
}

// Two windows side by side: a second press one pixel across the border is
// near enough and soon enough, but on another window.
TEST_F(DoubleClickTest, SecondPressOnAnotherWindowIsNoDoubleClick) {
    HWND left = make(true, {100, 100, 300, 250});
    HWND right = make(true, {300, 100, 500, 250});
    clickAfter(0, {299, 175});
    clickAfter(50, {300, 175});
    EXPECT_EQ(buttonsOf(left), (Messages{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(buttonsOf(right), (Messages{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // That press starts a pair of its own.
    clickAfter(50, {300, 175});
    EXPECT_EQ(buttonsOf(right), (Messages{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

// A double click ends its pair: a third quick press is a first press again,
// and a fourth completes the next pair.
TEST_F(DoubleClickTest, ThirdQuickPressStartsANewPair) {
    HWND h = make(true, {100, 100, 300, 250});
    for (int i = 0; i < 4; ++i) clickAfter(100, centreOf(h));
    EXPECT_EQ(buttonsOf(h), (Messages{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                      WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

// A press too late for the pair before it is the first of the next.
TEST_F(DoubleClickTest, LatePressStartsTheNextPair) {
    HWND h = make(true, {100, 100, 300, 250});
    clickAfter(0, centreOf(h));
    clickAfter(600, centreOf(h));
    clickAfter(300, centreOf(h));
    EXPECT_EQ(buttonsOf(h),
              (Messages{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

// The frame's double clicks come whatever the class's style.
class CaptionDoubleClick : public DoubleClickTest, public ::testing::WithParamInterface<bool> {
protected:
    HWND window() { return make(GetParam(), {100, 100, 300, 250}, WS_POPUP | WS_CAPTION | WS_BORDER); }
    static Point onCaption(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        const Point p{(r.left + r.right) / 2, r.top + 10};
        EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELONG(p.x, p.y)), HTCAPTION);
        return p;
    }
    // The presses h heard (the caption's releases go to the drag).
    std::vector<Logged> pressesOf(HWND h) const {
        std::vector<Logged> out;
        for (const Logged& e : messageLog().entries)
            if (e.hwnd == h && isButtonMessage(e.msg) && e.msg != WM_NCLBUTTONUP && e.msg != WM_LBUTTONUP)
                out.push_back(e);
        return out;
    }
};

TEST_P(CaptionDoubleClick, GivesNcLButtonDblClk) {
    HWND h = window();
    const Point p = onCaption(h);
    clickAfter(0, p);
    clickAfter(200, {p.x + 1, p.y - 1});
    auto presses = pressesOf(h);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].msg, UINT(WM_NCLBUTTONDOWN));
    EXPECT_EQ(presses[1].msg, UINT(WM_NCLBUTTONDBLCLK));
    EXPECT_EQ(presses[1].wp, WPARAM(HTCAPTION));
    EXPECT_EQ(presses[1].lp, LPARAM(MAKELONG(p.x + 1, p.y - 1))) << "screen coordinates";
}

TEST_P(CaptionDoubleClick, TooLateGivesASecondNcLButtonDown) {
    HWND h = window();
    const Point p = onCaption(h);
    clickAfter(0, p);
    clickAfter(501, p);
    auto presses = pressesOf(h);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[1].msg, UINT(WM_NCLBUTTONDOWN));
}

// The client area and the caption are different places: a press on each,
// two pixels apart, is no double click of either.
TEST_P(CaptionDoubleClick, ClientAreaThenCaptionIsNoDoubleClick) {
    HWND h = window();
    POINT top{20, 0};
    ClientToScreen(h, &top);
    clickAfter(0, {top.x, top.y});
    ASSERT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELONG(top.x, top.y - 2)), HTCAPTION);
    clickAfter(100, {top.x, top.y - 2});
    auto presses = pressesOf(h);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].msg, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(presses[1].msg, UINT(WM_NCLBUTTONDOWN));
}

INSTANTIATE_TEST_SUITE_P(Classes, CaptionDoubleClick, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "DblClks" : "Plain"); });

}  // namespace
}  // namespace win16::test
