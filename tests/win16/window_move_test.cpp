// Moving a window by its caption: an outline follows the mouse over the
// composed screen, the window goes there once, at the release, and the
// pointer stays on the screen meanwhile. And a screen made smaller brings
// back inside it the windows it would leave out.
#include <gtest/gtest.h>

#include <string>

#include "tests/win16/layer_test_support.h"
#include "win16/user/input.h"
#include "win16/user/screen.h"

namespace win16::test {
namespace {

constexpr RECT kPlace{200, 150, 600, 450};
constexpr Point kGrab{120, 10};  // on the caption, from the window's top-left corner

Rect rectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
Point plus(Point p, Point d) { return {p.x + d.x, p.y + d.y}; }

// Empty when a and b hold the same pixels; otherwise how many differ and where the first is.
std::string differences(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "the sizes differ";
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = " (the first at " + std::to_string(x) + "," + std::to_string(y) + ")";
    return count ? std::to_string(count) + " pixels differ" + first : std::string();
}

class MoveTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        window = topWindow("Sposta", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER, kPlace);
        pump();
        ASSERT_EQ(GetActiveWindow(), window) << "a press must change nothing of the window's look";
        before = driver().screen();
        messageLog().entries.clear();
    }

    static Point grabPoint() { return {kPlace.left + kGrab.x, kPlace.top + kGrab.y}; }
    // Presses on the caption and moves the mouse to `to` in a few steps, the button held.
    void pressAndMove(Point to) {
        const Point from = grabPoint();
        mouse(InputKind::MouseDown, from);
        for (int i = 1; i <= 4; ++i)
            mouse(InputKind::MouseMove, {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        pump();
    }
    Rect placeNow() const {
        RECT r;
        GetWindowRect(window, &r);
        return rectOf(r);
    }
    size_t moves() const { return messageLog().of(WM_MOVE).size(); }
    // What the driver shows against the screen composed again from nothing:
    // empty when nothing of an earlier drawing was left behind.
    std::string leftBehind() {
        const Surface shown = driver().screen();
        user().screen().changed(user().screen().bounds());
        user().screen().present();
        return differences(shown, driver().screen());
    }

    HWND window = 0;
    Surface before;
};

// ---- the outline while the button is held ----

class OutlineTest : public MoveTest, public ::testing::WithParamInterface<Point> {};

// The screen is what it was but for the outline's bands, as thick as a
// sizing frame, where every other pixel (the halftone brush's white ones,
// counted from the screen's corner) is inverted.
TEST_P(OutlineTest, ShowsOverTheScreenWhileTheWindowStays) {
    const Point by = GetParam();
    pressAndMove(plus(grabPoint(), by));
    EXPECT_EQ(placeNow(), rectOf(kPlace));
    EXPECT_EQ(moves(), 0u);
    const Rect outline = rectOf(kPlace).offset(by.x, by.y);
    const int tx = GetSystemMetrics(SM_CXFRAME), ty = GetSystemMetrics(SM_CYFRAME);
    const Rect inside{outline.left + tx, outline.top + ty, outline.right - tx, outline.bottom - ty};
    Surface expected = before;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (outline.contains({x, y}) && !inside.contains({x, y}) && (x + y) % 2 == 0)
                expected.setPixel(x, y, before.pixel(x, y) ^ 0xFFFFFF);
    EXPECT_EQ(differences(driver().screen(), expected), "");
}

// Pressed and not moved yet, the outline lies on the window's own frame;
// moved, it crosses the window and the desktop; moved far, it is all on the
// desktop.
INSTANTIATE_TEST_SUITE_P(Table, OutlineTest, ::testing::Values(Point{0, 0}, Point{150, 100}, Point{-190, 310}));

// ---- the end of the drag ----

struct Ending {
    const char* name;
    Point releaseBy;  // where the button comes up, from where it went down
    bool escape;      // Esc pressed before the release
    Point movedBy;
    size_t moves;
};

void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

class EndingTest : public MoveTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, TheWindowMovesOnceAndTheOutlineGoesWithoutATrace) {
    const Ending& c = GetParam();
    pressAndMove(plus(grabPoint(), {150, 100}));
    if (c.escape) key(VK_ESCAPE);
    const Point release = plus(grabPoint(), c.releaseBy);
    mouse(InputKind::MouseMove, release);
    mouse(InputKind::MouseUp, release);
    pump();
    EXPECT_EQ(placeNow(), rectOf(kPlace).offset(c.movedBy.x, c.movedBy.y));
    ASSERT_EQ(moves(), c.moves);
    if (c.moves) {
        POINT client{0, 0};
        ClientToScreen(window, &client);
        EXPECT_EQ(messageLog().of(WM_MOVE)[0].lp, MAKELONG(client.x, client.y)) << "where the client area went";
    } else {
        EXPECT_EQ(differences(driver().screen(), before), "") << "the screen must be as it was";
    }
    EXPECT_EQ(leftBehind(), "");
    EXPECT_LT(messageLog().find(window, WM_KEYDOWN), 0) << "the move had the keyboard";
    // Over: the mouse moves nothing now.
    mouse(InputKind::MouseMove, plus(release, {40, 40}));
    pump();
    EXPECT_EQ(placeNow(), rectOf(kPlace).offset(c.movedBy.x, c.movedBy.y));
    EXPECT_EQ(leftBehind(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, EndingTest,
                         ::testing::Values(Ending{"ReleasedElsewhere", {150, 100}, false, {150, 100}, 1},
                                           Ending{"ReleasedWhereItWasPressed", {0, 0}, false, {0, 0}, 0},
                                           Ending{"EscapeThenReleasedElsewhere", {150, 100}, true, {0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveTest, AWindowDestroyedDuringTheDragTakesItsOutlineAlong) {
    pressAndMove(plus(grabPoint(), {150, 100}));
    DestroyWindow(window);
    mouse(InputKind::MouseUp, plus(grabPoint(), {150, 100}));
    pump();
    EXPECT_EQ(leftBehind(), "");
    EXPECT_FALSE(user().input().dragging());
}

// ---- the pointer held on the screen ----

struct Past {
    const char* name;
    Point to;        // where the mouse went, beyond the 1024 x 768 screen
    Point windowAt;  // the window's top-left corner after the release
};

void PrintTo(const Past& c, std::ostream* os) { *os << c.name; }

class PastTheEdgeTest : public MoveTest, public ::testing::WithParamInterface<Past> {};

// The pointer stops at the edge, and the point of the caption it holds with
// it: the window can always be taken again.
TEST_P(PastTheEdgeTest, ThePointerAndTheCaptionStayOnTheScreen) {
    const Past& c = GetParam();
    pressAndMove(c.to);
    mouse(InputKind::MouseUp, c.to);
    pump();
    const Rect r = placeNow();
    EXPECT_EQ(r.left, c.windowAt.x);
    EXPECT_EQ(r.top, c.windowAt.y);
    EXPECT_EQ(r.width(), kPlace.right - kPlace.left);
    const Point held = plus({r.left, r.top}, kGrab);
    EXPECT_EQ(user().input().cursor(), held);
    EXPECT_EQ(SendMessage(window, WM_NCHITTEST, 0, MAKELONG(held.x, held.y)), HTCAPTION);
    EXPECT_EQ(moves(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, PastTheEdgeTest,
                         ::testing::Values(Past{"Left", {-60, 300}, {-120, 290}},
                                           Past{"Right", {1100, 300}, {903, 290}}, Past{"Top", {400, -50}, {280, -10}},
                                           Past{"Bottom", {400, 900}, {280, 757}},
                                           Past{"TopLeftCorner", {-30, -30}, {-120, -10}},
                                           Past{"BottomRightCorner", {2000, 2000}, {903, 757}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a smaller screen ----

struct Shrink {
    const char* name;
    RECT place;  // on the 1024 x 768 screen, before it becomes 640 x 480
    Point after;
    size_t moves;
};

void PrintTo(const Shrink& c, std::ostream* os) { *os << c.name; }

class SmallerScreenTest : public LayerTest, public ::testing::WithParamInterface<Shrink> {};

TEST_P(SmallerScreenTest, BringsTheWindowBackInside) {
    const Shrink& c = GetParam();
    HWND h = topWindow("Finestra", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER, c.place);
    pump();
    messageLog().entries.clear();
    driver().resizeScreen(640, 480);
    pump();
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, c.after.x);
    EXPECT_EQ(r.top, c.after.y);
    EXPECT_EQ(r.right - r.left, c.place.right - c.place.left) << "moved, never resized";
    EXPECT_EQ(r.bottom - r.top, c.place.bottom - c.place.top);
    EXPECT_EQ(messageLog().of(WM_MOVE).size(), c.moves);
}

INSTANTIATE_TEST_SUITE_P(Table, SmallerScreenTest,
                         ::testing::Values(Shrink{"InsideStays", {10, 20, 310, 220}, {10, 20}, 0},
                                           Shrink{"TouchingTheNewCornerStays", {340, 280, 640, 480}, {340, 280}, 0},
                                           Shrink{"PastTheRight", {500, 100, 800, 300}, {340, 100}, 1},
                                           Shrink{"PastTheBottom", {100, 400, 400, 600}, {100, 280}, 1},
                                           Shrink{"BeyondBoth", {700, 600, 1000, 800}, {340, 280}, 1},
                                           Shrink{"PartlyLeftOfTheScreen", {-100, 20, 200, 220}, {0, 20}, 1},
                                           Shrink{"WiderThanTheScreen", {100, 50, 900, 350}, {0, 50}, 1},
                                           Shrink{"BiggerThanTheScreen", {-30, -40, 770, 560}, {0, 0}, 1},
                                           Shrink{"BiggerWithItsCornerOnTheScreen", {0, 0, 800, 600}, {0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::test
