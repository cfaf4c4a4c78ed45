// Sizing a window by its frame: WM_GETMINMAXINFO bounds the outline, and the
// window gets WM_SIZE and paints anew, a plain window as a dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/win16/layer_test_support.h"
#include "win16/user/window.h"
#include "win16/user/window_tree.h"

namespace win16::test {
namespace {

constexpr DWORD kSizable = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr int kFrame = 4;                   // SM_CXFRAME
constexpr int kTopInset = kFrame + 18 + 1;  // frame, caption, the line under it
constexpr POINT kMinTrack{200, 150};        // what the window asks for
constexpr POINT kMaxTrack{350, 260};

class SizingTest : public LayerTest {
protected:
    // Answers WM_GETMINMAXINFO with the bounds above (when asked to), keeps
    // what it was offered, and paints by BeginPaint, keeping what was invalid.
    void watch(bool bound) {
        messageLog().hook = [this, bound](HWND h, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
            if (msg == WM_GETMINMAXINFO) {
                auto* mmi = static_cast<MINMAXINFO*>(FarPtrTarget(lp));
                offered.push_back(*mmi);
                if (bound) mmi->ptMinTrackSize = kMinTrack, mmi->ptMaxTrackSize = kMaxTrack;
                return 0;
            }
            if (msg == WM_PAINT) {
                PAINTSTRUCT ps;
                BeginPaint(h, &ps);
                painted.push_back(ps.rcPaint);
                EndPaint(h, &ps);
                return 1;
            }
            return std::nullopt;
        };
    }

    // A press on a corner of the sizing frame, moved by d, released.
    void dragCorner(HWND h, bool topLeft, POINT d) {
        RECT r;
        GetWindowRect(h, &r);
        const Point corner = topLeft ? Point{r.left, r.top} : Point{r.right - 1, r.bottom - 1};
        ASSERT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELONG(corner.x, corner.y)), topLeft ? HTTOPLEFT : HTBOTTOMRIGHT);
        mouse(InputKind::MouseDown, corner);
        mouse(InputKind::MouseMove, {corner.x + d.x / 2, corner.y + d.y / 2});
        mouse(InputKind::MouseMove, {corner.x + d.x, corner.y + d.y});
        mouse(InputKind::MouseUp, {corner.x + d.x, corner.y + d.y});
    }

    // After the sizing: one WM_SIZE with the new client size, and the whole
    // client area painted again.
    void expectSizedAndRepainted(HWND h, int width, int height) {
        RECT r;
        GetWindowRect(h, &r);
        EXPECT_EQ(r.right - r.left, width);
        EXPECT_EQ(r.bottom - r.top, height);
        RECT client;
        GetClientRect(h, &client);
        EXPECT_EQ(client.right, width - 2 * kFrame);
        EXPECT_EQ(client.bottom, height - kTopInset - kFrame);
        const std::vector<Logged> sizes = messageLog().of(WM_SIZE);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].hwnd, h);
        EXPECT_EQ(sizes[0].wp, SIZE_RESTORED);
        EXPECT_EQ(sizes[0].lp, MAKELONG(client.right, client.bottom));
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.back().left, 0);
        EXPECT_EQ(painted.back().top, 0);
        EXPECT_EQ(painted.back().right, client.right);
        EXPECT_EQ(painted.back().bottom, client.bottom);
    }

    HWND sizableDialog() {
        Template t(kSizable, "Grafico", 10, 10, 200, 120);
        HWND d = modeless(t);
        // As wide and high as the window of these tests.
        MoveWindow(d, 100, 100, 300, 200, TRUE);
        pump(d);
        return d;
    }

    std::vector<MINMAXINFO> offered;
    std::vector<RECT> painted;
};

struct DragCase {
    const char* name;
    bool topLeft;
    POINT by;
    bool bound;  // the window answers with kMinTrack and kMaxTrack
    int width, height;
};

class SizingDragTest : public SizingTest, public ::testing::WithParamInterface<std::tuple<DragCase, bool>> {};

TEST_P(SizingDragTest, TheOutlineStaysWithinWhatTheWindowAllows) {
    const auto& [c, dialog] = GetParam();
    HWND h = dialog ? sizableDialog() : topWindow("Grafico", kSizable, {100, 100, 400, 300});
    pump(dialog ? h : 0);
    ASSERT_EQ(GetActiveWindow(), h);
    watch(c.bound);
    messageLog().entries.clear();
    dragCorner(h, c.topLeft, c.by);
    pump(dialog ? h : 0);

    ASSERT_EQ(offered.size(), 1u) << "asked once, when the sizing starts";
    // What the window is offered: the smallest a frame may be, and the
    // screen with the frame outside it.
    EXPECT_EQ(offered[0].ptMinTrackSize.x, 3 * GetSystemMetrics(SM_CYCAPTION) + 2 * kFrame);
    EXPECT_EQ(offered[0].ptMinTrackSize.y, kTopInset + kFrame + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(offered[0].ptMaxTrackSize.x, 1024 + 2 * kFrame);
    EXPECT_EQ(offered[0].ptMaxTrackSize.y, 768 + 2 * kFrame);
    EXPECT_EQ(offered[0].ptMaxPosition.x, -kFrame);
    EXPECT_LT(messageLog().find(h, WM_GETMINMAXINFO), messageLog().find(h, WM_SIZE));

    expectSizedAndRepainted(h, c.width, c.height);
    RECT r;
    GetWindowRect(h, &r);
    // The corner opposite the one held stays.
    if (c.topLeft) {
        EXPECT_EQ(r.right, 400);
        EXPECT_EQ(r.bottom, 300);
    } else {
        EXPECT_EQ(r.left, 100);
        EXPECT_EQ(r.top, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SizingDragTest,
    ::testing::Combine(::testing::Values(DragCase{"Within", false, {30, 20}, true, 330, 220},
                                         DragCase{"PastTheLargest", false, {200, 200}, true, 350, 260},
                                         DragCase{"BelowTheSmallest", false, {-250, -180}, true, 200, 150},
                                         DragCase{"TopLeftPastTheLargest", true, {-100, -100}, true, 350, 260},
                                         DragCase{"TopLeftBelowTheSmallest", true, {150, 150}, true, 200, 150},
                                         DragCase{"UnboundedWithin", false, {-100, 60}, false, 200, 260}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Dialog" : "Window");
    });

TEST_F(SizingTest, TheKeyboardSizesWithinTheSameBounds) {
    HWND h = topWindow("Grafico", kSizable, {100, 100, 400, 300});
    pump();
    watch(true);
    messageLog().entries.clear();
    PostMessage(h, WM_SYSCOMMAND, SC_SIZE, 0);
    pump();
    ASSERT_EQ(offered.size(), 1u);
    for (int i = 0; i < 20; ++i) key(VK_RIGHT);
    for (int i = 0; i < 20; ++i) key(VK_UP);
    key(VK_RETURN);
    pump();
    expectSizedAndRepainted(h, 350, 150);
}

// A template's WS_THICKFRAME makes a modal dialog sizable as any window.
TEST_F(SizingTest, ADialogBoxWithAThickFrameIsSized) {
    Template t(kSizable, "Grafico", 10, 10, 200, 120);
    HWND dialog = 0;
    RECT before{}, after{};
    std::vector<Logged> sizes;
    script({[&] {
                dialog = GetActiveWindow();
                GetWindowRect(dialog, &before);
                watch(true);
                messageLog().entries.clear();
                dragCorner(dialog, false, {-60, -40});
            },
            [&] {
                GetWindowRect(dialog, &after);
                sizes = messageLog().of(WM_SIZE);
                EndDialog(dialog, 1);
            }});
    ASSERT_EQ(dialogBoxIndirect(kernel().instance(), t.get(), 0, RecordingDlgProc), 1);
    ASSERT_EQ(offered.size(), 1u);
    const int width = std::max<int>(kMinTrack.x, before.right - before.left - 60);
    const int height = std::max<int>(kMinTrack.y, before.bottom - before.top - 40);
    EXPECT_EQ(after.right - after.left, width);
    EXPECT_EQ(after.bottom - after.top, height);
    EXPECT_EQ(after.left, before.left);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].hwnd, dialog);
    EXPECT_EQ(sizes[0].wp, SIZE_RESTORED);
    EXPECT_EQ(sizes[0].lp, MAKELONG(width - 2 * kFrame, height - kTopInset - kFrame));
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.back().right, width - 2 * kFrame);
    EXPECT_EQ(painted.back().bottom, height - kTopInset - kFrame);
}

// The window's controls paint again too, even where the window keeps its
// painting off them (WS_CLIPCHILDREN): its pixels were made anew.
TEST_F(SizingTest, ChildrenPaintAgainAfterTheirParentIsSized) {
    HWND h = topWindow("Grafico", kSizable | WS_CLIPCHILDREN, {100, 100, 400, 300});
    HWND child = CreateWindow(kRecorderClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, h, HMENU(1),
                              kernel().instance(), nullptr);
    pump();
    watch(false);
    messageLog().entries.clear();
    dragCorner(h, false, {20, 20});
    pump();
    EXPECT_GE(messageLog().find(child, WM_PAINT), 0);
}

}  // namespace
}  // namespace win16::test
