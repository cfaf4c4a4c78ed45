// The caret, checked on the pixels of its window's surface: hidden until
// shown, HideCaret and ShowCaret nesting, drawn by inversion, blinking on
// the virtual clock, one in the whole system, out of the way while its
// window paints, and gone with its window.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/gdi/objects.h"
#include "win16/user/internal.h"
#include "win16/user/window_tree.h"

namespace win16 {

static void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace test {
namespace {

constexpr COLORREF kPaper = RGB(0, 128, 192);
constexpr COLORREF kInk = RGB(200, 40, 90);

class CaretTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // Every window of the recording class paints its client area in
        // paper; duringPaint runs between BeginPaint and the fill, afterFill
        // between the fill and EndPaint.
        messageLog().hook = [this](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_ERASEBKGND) return 1;
            if (msg != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            if (duringPaint) duringPaint(h);
            RECT rc;
            GetClientRect(h, &rc);
            HBRUSH b = CreateSolidBrush(paper);
            FillRect(dc, &rc, b);
            DeleteObject(b);
            if (afterFill) afterFill(h);
            EndPaint(h, &ps);
            return 0;
        };
        window = topWindow("Cursore", WS_POPUP | WS_CAPTION | WS_BORDER, {40, 30, 340, 230});
        pump();
    }

    static Surface& surfaceOf(HWND h) { return user().windows().get(topLevelOf(h))->surface; }
    // Where h's client area starts on its top-level window's surface.
    static Point clientOrigin(HWND h) {
        POINT p{0, 0};
        ClientToScreen(h, &p);
        RECT wr;
        GetWindowRect(topLevelOf(h), &wr);
        return {p.x - wr.left, p.y - wr.top};
    }
    // What h's top-level surface would hold with h's client area all in c.
    static Surface filled(HWND h, COLORREF c) {
        Surface s = surfaceOf(h);
        const Point o = clientOrigin(h);
        RECT rc;
        GetClientRect(h, &rc);
        s.fill(Rect{o.x, o.y, o.x + rc.right, o.y + rc.bottom}, toColor(c));
        return s;
    }
    // The rectangle (client coordinates) where h's client area differs from
    // under, empty when it doesn't; every pixel of it must be the inverse of
    // what lies under it, and nothing outside the client area may differ.
    static Rect inverted(HWND h, const Surface& under) {
        const Surface& s = surfaceOf(h);
        const Point o = clientOrigin(h);
        RECT rc;
        GetClientRect(h, &rc);
        const Rect client{o.x, o.y, o.x + rc.right, o.y + rc.bottom};
        Rect box;
        int differing = 0, outside = 0, notInverse = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                if (s.pixel(x, y) == under.pixel(x, y)) continue;
                if (!client.contains({x, y})) {
                    ++outside;
                    continue;
                }
                ++differing;
                notInverse += s.pixel(x, y) != (under.pixel(x, y) ^ 0xFFFFFFu);
                box = box.unite(Rect{x, y, x + 1, y + 1});
            }
        EXPECT_EQ(outside, 0) << "pixels changed outside the client area";
        EXPECT_EQ(notInverse, 0) << "pixels that are not the inverse of what is under them";
        EXPECT_EQ(differing, box.width() * box.height()) << "the caret is a solid block";
        return box.empty() ? Rect{} : box.offset(-o.x, -o.y);
    }
    Rect caretOn(HWND h) { return inverted(h, filled(h, paper)); }
    Rect caret() { return caretOn(window); }
    // The 3 x 8 caret at (10, 20) most tests use, shown when asked.
    static void makeCaret(HWND h, bool show) {
        CreateCaret(h, 0, 3, 8);
        SetCaretPos(10, 20);
        if (show) ShowCaret(h);
    }
    void after(uint32_t ms) {
        driver().advanceClock(ms);
        pump();
    }
    HWND child(HWND parent, RECT r) {
        HWND c = CreateWindow(kRecorderClass, "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, parent, HMENU(1), kernel().instance(), nullptr);
        EXPECT_NE(c, 0);
        pump();
        return c;
    }

    HWND window = 0;
    COLORREF paper = kPaper;
    std::function<void(HWND)> duringPaint;
    std::function<void(HWND)> afterFill;
};

const Rect kAt10x20{10, 20, 13, 28};  // a 3 x 8 caret at (10, 20)

TEST_F(CaretTest, StartsHiddenAndShowsAfterShowCaret) {
    ASSERT_TRUE(CreateCaret(window, 0, 3, 8));
    ASSERT_TRUE(SetCaretPos(10, 20));
    EXPECT_EQ(caret(), Rect{}) << "made hidden";
    POINT p{};
    ASSERT_TRUE(GetCaretPos(&p));
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    ShowCaret(window);
    EXPECT_EQ(caret(), kAt10x20);
}

// Drawing it twice gives back what was under it, whatever that was.
TEST_F(CaretTest, DrawnByInvertingWhatIsUnder) {
    HDC dc = GetDC(window);
    for (int i = 0; i < 6; ++i) {
        HBRUSH b = CreateSolidBrush(RGB(40 * i, 255 - 30 * i, 17 * i));
        RECT stripe{8 + i, 0, 9 + i, 100};
        FillRect(dc, &stripe, b);
        DeleteObject(b);
    }
    ReleaseDC(window, dc);
    const Surface before = surfaceOf(window);
    CreateCaret(window, 0, 4, 30);
    SetCaretPos(6, 15);
    ShowCaret(window);
    EXPECT_EQ(inverted(window, before), (Rect{6, 15, 10, 45}));
    HideCaret(window);
    EXPECT_EQ(inverted(window, before), Rect{});
}

// What each call leaves on the pixels, from a caret just made (hidden).
enum class Call { Show, Hide, ShowByOther, HideByOther, ShowByNull, HideByNull };
struct NestStep {
    Call call;
    bool drawn;
};
struct NestCase {
    const char* name;
    std::vector<NestStep> steps;
};

void PrintTo(const NestCase& c, std::ostream* os) { *os << c.name; }

class CaretNesting : public CaretTest, public ::testing::WithParamInterface<NestCase> {};

TEST_P(CaretNesting, ShowsOnlyWhenEveryHideIsMatched) {
    HWND other = topWindow("Altra", WS_POPUP, {400, 30, 500, 130});
    pump();
    makeCaret(window, false);
    int i = 0;
    for (const NestStep& s : GetParam().steps) {
        switch (s.call) {
            case Call::Show: ShowCaret(window); break;
            case Call::Hide: HideCaret(window); break;
            case Call::ShowByOther: ShowCaret(other); break;
            case Call::HideByOther: HideCaret(other); break;
            case Call::ShowByNull: ShowCaret(0); break;
            case Call::HideByNull: HideCaret(0); break;
        }
        EXPECT_EQ(caret(), s.drawn ? kAt10x20 : Rect{}) << "after step " << i;
        ++i;
    }
}

using enum Call;
INSTANTIATE_TEST_SUITE_P(
    Table, CaretNesting,
    ::testing::Values(NestCase{"OneShow", {{Show, true}}},
                      NestCase{"HideAndShow", {{Show, true}, {Hide, false}, {Show, true}}},
                      NestCase{"TwoHidesWantTwoShows",
                               {{Show, true}, {Hide, false}, {Hide, false}, {Show, false}, {Show, true}}},
                      NestCase{"HiddenBeforeTheFirstShow", {{Hide, false}, {Show, false}, {Show, true}}},
                      NestCase{"AnExtraShowIsNotKept", {{Show, true}, {Show, true}, {Hide, false}}},
                      NestCase{"OnlyTheOwnerShowsIt", {{ShowByOther, false}, {Show, true}, {HideByOther, true}}},
                      NestCase{"NullStandsForTheOwner", {{ShowByNull, true}, {HideByNull, false}, {Show, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaretTest, BlinksEveryBlinkTime) {
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    makeCaret(window, true);
    after(529);
    EXPECT_EQ(caret(), kAt10x20);
    after(1);
    EXPECT_EQ(caret(), Rect{}) << "off after one blink time";
    after(529);
    EXPECT_EQ(caret(), Rect{});
    after(1);
    EXPECT_EQ(caret(), kAt10x20) << "on again after another";
    after(530);
    EXPECT_EQ(caret(), Rect{});
}

TEST_F(CaretTest, HiddenCaretDoesNotBlink) {
    makeCaret(window, false);
    for (int i = 0; i < 4; ++i) {
        after(530);
        EXPECT_EQ(caret(), Rect{}) << i;
    }
    ShowCaret(window);
    EXPECT_EQ(caret(), kAt10x20) << "shown at once";
    HideCaret(window);
    for (int i = 0; i < 4; ++i) {
        after(530);
        EXPECT_EQ(caret(), Rect{}) << i;
    }
}

// A program that waits in GetMessage sees its caret blink: the wait wakes
// for each blink and goes on waiting, until the program's own timer.
TEST_F(CaretTest, BlinksWhileTheProgramWaits) {
    makeCaret(window, true);
    const uint32_t shown = driver().clock();
    SetTimer(window, 1, 1600, nullptr);
    std::vector<uint32_t> changes;
    bool drawn = true;
    driver().setIdleHandler([&, turns = 0]() mutable {
        if (const bool now = !caret().empty(); now != drawn) {
            changes.push_back(driver().clock() - shown);
            drawn = now;
        }
        driver().advanceClock(10);
        return ++turns < 1000;
    });
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_TIMER));
    EXPECT_EQ(changes, (std::vector<uint32_t>{530, 1060, 1590}));
}

// One caret in the whole system: a new one takes the place of the old,
// which is erased, whoever owned it.
TEST_F(CaretTest, SecondCreateCaretReplacesTheFirst) {
    HWND other = topWindow("Altra", WS_POPUP | WS_CAPTION | WS_BORDER, {400, 30, 600, 200});
    pump();
    makeCaret(window, true);
    ASSERT_EQ(caret(), kAt10x20);

    ASSERT_TRUE(CreateCaret(other, 0, 2, 12));
    EXPECT_EQ(caret(), Rect{}) << "the old caret is erased";
    EXPECT_EQ(caretOn(other), Rect{}) << "the new one is hidden";
    ShowCaret(window);
    EXPECT_EQ(caret(), Rect{}) << "the old owner has no caret to show";
    SetCaretPos(30, 40);
    ShowCaret(other);
    EXPECT_EQ(caretOn(other), (Rect{30, 40, 32, 52}));

    // The same window again: the new shape, hidden again.
    ASSERT_TRUE(CreateCaret(other, 0, 5, 5));
    EXPECT_EQ(caretOn(other), Rect{});
    SetCaretPos(30, 40);
    ShowCaret(other);
    EXPECT_EQ(caretOn(other), (Rect{30, 40, 35, 45}));
    after(530);
    EXPECT_EQ(caretOn(other), Rect{}) << "one blink timer, not one per caret made";
    after(530);
    EXPECT_EQ(caretOn(other), (Rect{30, 40, 35, 45}));
}

// BeginPaint takes the caret off the pixels and EndPaint puts it back, on
// what the window painted, however the paint deals with the caret itself:
// it is never left on the pixels when hidden, or off them when shown.
struct PaintCase {
    const char* name;
    bool shownBefore;
    std::vector<Call> inPaint;     // before the fill
    std::vector<Call> afterPaint;  // after the fill, before EndPaint
    bool drawnAfter;
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class CaretDuringPaint : public CaretTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(CaretDuringPaint, IsOffThePixelsUntilEndPaint) {
    const PaintCase& c = GetParam();
    makeCaret(window, c.shownBefore);
    auto run = [](const std::vector<Call>& calls) {
        return [calls](HWND h) {
            for (Call call : calls) call == Call::Show ? ShowCaret(h) : HideCaret(h);
        };
    };
    std::optional<Rect> atBeginPaint;
    duringPaint = [&](HWND h) {
        atBeginPaint = inverted(h, filled(h, kPaper));
        run(c.inPaint)(h);
    };
    afterFill = run(c.afterPaint);
    paper = kInk;
    InvalidateRect(window, nullptr, TRUE);
    pump();
    ASSERT_TRUE(atBeginPaint.has_value());
    EXPECT_EQ(*atBeginPaint, Rect{}) << "off the pixels once BeginPaint returns";
    EXPECT_EQ(caret(), c.drawnAfter ? kAt10x20 : Rect{}) << "after EndPaint, on the new pixels";
    // Hidden, it leaves nothing behind; shown, it is where it was.
    HideCaret(window);
    EXPECT_EQ(caret(), Rect{});
    ShowCaret(window);
    EXPECT_EQ(caret(), c.drawnAfter ? kAt10x20 : Rect{});
}

INSTANTIATE_TEST_SUITE_P(Table, CaretDuringPaint,
                         ::testing::Values(PaintCase{"ShownAndLeftAlone", true, {}, {}, true},
                                           PaintCase{"HiddenAndLeftAlone", false, {}, {}, false},
                                           PaintCase{"HiddenAndShownAroundTheFill", true, {Hide}, {Show}, true},
                                           PaintCase{"ShownBeforeTheFill", false, {Show}, {}, true},
                                           PaintCase{"ShownAfterTheFill", false, {}, {Show}, true},
                                           PaintCase{"HiddenByThePaint", true, {Hide}, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A parent painting over its child covers the child's caret too: it is off
// the pixels from the parent's BeginPaint, and back once all have painted.
TEST_F(CaretTest, ParentsPaintTakesAChildsCaretOff) {
    HWND c = child(window, {20, 20, 120, 70});
    makeCaret(c, true);
    std::vector<Rect> atBeginPaint;
    // The parent paints over the child too: the child starts on ink.
    duringPaint = [&](HWND h) { atBeginPaint.push_back(inverted(window, filled(window, h == c ? kInk : kPaper))); };
    paper = kInk;
    InvalidateRect(window, nullptr, TRUE);
    pump();
    EXPECT_EQ(atBeginPaint, (std::vector<Rect>{Rect{}, Rect{}})) << "the parent's paint, then the child's";
    EXPECT_EQ(caretOn(c), kAt10x20);
    HideCaret(c);
    EXPECT_EQ(caretOn(c), Rect{});
}

// A window whose size changes gets new pixels and paints them: its caret is
// drawn on them again.
TEST_F(CaretTest, ResizedWindowGetsItsCaretBack) {
    makeCaret(window, true);
    MoveWindow(window, 40, 30, 400, 260, TRUE);
    pump();
    EXPECT_EQ(caret(), kAt10x20);
    HideCaret(window);
    EXPECT_EQ(caret(), Rect{});
}

// A caret made and shown by the paint itself waits for EndPaint too.
TEST_F(CaretTest, CaretMadeDuringAPaintShowsAtEndPaint) {
    duringPaint = [](HWND h) { makeCaret(h, true); };
    paper = kInk;
    InvalidateRect(window, nullptr, TRUE);
    pump();
    EXPECT_EQ(caret(), kAt10x20);
    HideCaret(window);
    EXPECT_EQ(caret(), Rect{});
}

// A child destroyed in the middle of its paint never gets to EndPaint: the
// caret of its parent is not left waiting for it.
TEST_F(CaretTest, WindowDestroyedWhilePaintingLeavesTheCaretFree) {
    HWND c = child(window, {150, 20, 250, 70});
    makeCaret(window, false);
    duringPaint = [c](HWND h) {
        if (h == c) DestroyWindow(c);
    };
    InvalidateRect(c, nullptr, TRUE);
    pump();
    ASSERT_FALSE(IsWindow(c));
    duringPaint = nullptr;
    ShowCaret(window);
    EXPECT_EQ(caret(), kAt10x20);
}

// Painting does not stop the blinking: the blink after the paint turns the
// caret off.
TEST_F(CaretTest, BlinksOnAfterAPaint) {
    makeCaret(window, true);
    paper = kInk;
    InvalidateRect(window, nullptr, TRUE);
    pump();
    ASSERT_EQ(caret(), kAt10x20);
    after(530);
    EXPECT_EQ(caret(), Rect{});
    after(530);
    EXPECT_EQ(caret(), kAt10x20);
}

TEST_F(CaretTest, DestroyCaretErasesIt) {
    makeCaret(window, true);
    ASSERT_EQ(caret(), kAt10x20);
    EXPECT_TRUE(DestroyCaret());
    EXPECT_EQ(caret(), Rect{});
    EXPECT_FALSE(DestroyCaret()) << "there is none left";
    ShowCaret(window);
    after(530);
    after(530);
    EXPECT_EQ(caret(), Rect{}) << "nothing left to show or blink";
}

// A child's caret is drawn on its parent's surface, which stays: the
// child's destruction takes the caret off it at once.
TEST_F(CaretTest, DestroyedChildTakesItsCaretWithIt) {
    HWND c = child(window, {20, 20, 120, 70});
    makeCaret(c, true);
    ASSERT_EQ(caret(), (Rect{30, 40, 33, 48}));
    DestroyWindow(c);
    EXPECT_EQ(caret(), Rect{}) << "erased with the window";
    EXPECT_FALSE(DestroyCaret());
    after(530);
    EXPECT_EQ(caret(), Rect{});
}

TEST_F(CaretTest, DestroyedTopLevelWindowTakesItsCaretWithIt) {
    HWND other = topWindow("Altra", WS_POPUP, {400, 30, 500, 130});
    pump();
    makeCaret(other, true);
    DestroyWindow(other);
    EXPECT_FALSE(DestroyCaret());
    // The next caret starts afresh.
    makeCaret(window, true);
    EXPECT_EQ(caret(), kAt10x20);
}

TEST_F(CaretTest, SetCaretPosMovesIt) {
    makeCaret(window, true);
    ASSERT_TRUE(SetCaretPos(50, 30));
    EXPECT_EQ(caret(), (Rect{50, 30, 53, 38})) << "erased where it was, drawn where it is";
    HideCaret(window);
    SetCaretPos(70, 40);
    EXPECT_EQ(caret(), Rect{}) << "moved while hidden: nothing drawn";
    POINT p{};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 70);
    EXPECT_EQ(p.y, 40);
    ShowCaret(window);
    EXPECT_EQ(caret(), (Rect{70, 40, 73, 48}));
}

// A child's caret stands in the child's client coordinates and is cut by
// its client area.
TEST_F(CaretTest, ChildCaretIsPlacedAndCutByTheChildsClientArea) {
    HWND c = child(window, {20, 20, 120, 70});
    CreateCaret(c, 0, 10, 10);
    SetCaretPos(95, 45);
    ShowCaret(c);
    EXPECT_EQ(caretOn(c), (Rect{95, 45, 100, 50}));
    EXPECT_EQ(caret(), (Rect{115, 65, 120, 70})) << "nothing of it outside the child";
}

// A width or height of 0 is the window border's.
TEST_F(CaretTest, ZeroSizeIsTheBorders) {
    CreateCaret(window, 0, 0, 12);
    SetCaretPos(10, 20);
    ShowCaret(window);
    EXPECT_EQ(caret(), (Rect{10, 20, 10 + GetSystemMetrics(SM_CXBORDER), 32}));
}

}  // namespace
}  // namespace test
}  // namespace win16
