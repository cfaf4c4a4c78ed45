// The mouse wheel as the layer routes it: WM_MOUSEWHEEL to the window under
// the mouse (not to the focus), or to the window holding the capture; none
// to a disabled window or over the desktop; and what a child leaves to
// DefWindowProc goes on to its parent.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"

namespace win16::test {
namespace {

enum class Where { Child, Caption, Desktop };

struct RouteCase {
    const char* name;
    Where where;
    bool captured;  // another window holds the capture
    bool disabled;  // the window under the mouse is disabled (a modal dialog's owner)
    int notches;
    std::vector<int> heard;  // 0 the window, 1 its child, 2 the other window
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class WheelRoute : public LayerTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(WheelRoute, GoesUnderTheMouseAndOnToTheParent) {
    const RouteCase& c = GetParam();
    HWND top = topWindow("Finestra", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER, {100, 100, 400, 300});
    HWND child = CreateWindow(kRecorderClass, "", WS_CHILD | WS_VISIBLE, 20, 20, 100, 60, top, HMENU(1),
                              kernel().instance(), nullptr);
    HWND other = topWindow("Altra", WS_POPUP | WS_CAPTION | WS_BORDER, {500, 100, 700, 300});
    // The keyboard is elsewhere: the wheel does not follow it.
    SetFocus(other);
    if (c.captured) SetCapture(other);
    if (c.disabled) EnableWindow(top, FALSE);
    pump();
    messageLog().entries.clear();
    RECT r;
    GetWindowRect(top, &r);
    const Point p = c.where == Where::Child     ? centreOf(child)
                    : c.where == Where::Caption ? Point{(r.left + r.right) / 2, r.top + 10}
                                                : Point{800, 600};
    wheel(p, c.notches);
    pump();
    const HWND windows[] = {top, child, other};
    std::vector<int> heard;
    for (const Logged& e : messageLog().of(WM_MOUSEWHEEL)) {
        for (int i = 0; i < 3; ++i)
            if (e.hwnd == windows[i]) heard.push_back(i);
        EXPECT_EQ(int16_t(e.wp), c.notches * WHEEL_DELTA) << "the turn, WHEEL_DELTA a notch";
        EXPECT_EQ(e.lp, MAKELONG(p.x, p.y)) << "where the mouse is, on the screen";
    }
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(GetFocus(), other) << "the wheel moves no focus";
}

INSTANTIATE_TEST_SUITE_P(Table, WheelRoute,
                         ::testing::Values(RouteCase{"OverAChildThenItsParent", Where::Child, false, false, -1, {1, 0}},
                                           RouteCase{"UpTwoNotches", Where::Child, false, false, 2, {1, 0}},
                                           RouteCase{
                                               "OverTheCaptionToTheWindow", Where::Caption, false, false, -1, {0}},
                                           RouteCase{"ToTheCapture", Where::Child, true, false, -1, {2}},
                                           RouteCase{"NoneToADisabledWindow", Where::Child, false, true, -1, {}},
                                           RouteCase{"NoneOverTheDesktop", Where::Desktop, false, false, -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wheel at a point moves the mouse there: a later message's position says so.
TEST_F(WheelRoute, MovesTheMouse) {
    topWindow();
    wheel({123, 45}, -1);
    pump();
    EXPECT_EQ(GetMessagePos(), DWORD(MAKELONG(123, 45)));
}

}  // namespace
}  // namespace win16::test
