#include <gtest/gtest.h>

#include "tests/app/app_fixture.h"
#include "win16/gdi/gdi_tables.h"
#include "win16/user/internal.h"
#include "win16/user/window_tree.h"

namespace {

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// A borderless top-level window of its own class.
HWND popup(WNDPROC_T proc, DWORD style, int width, int height) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = "test window";
    RegisterClass(&wc);
    return CreateWindow("test window", "", WS_POPUP | style, 10, 20, width, height, 0, 0, win16::kernel().instance(),
                        nullptr);
}

struct CenterCase {
    int screenW, screenH, width, height, x, y;
};

class CenterWindowTest : public ::testing::TestWithParam<CenterCase> {
protected:
    void TearDown() override { win16::System::stop(); }
};

}  // namespace

// The whole screen counts, and the division truncates toward zero: a window
// 3 pixels wider than the screen goes to x = -1.
TEST_P(CenterWindowTest, CentresOnTheWholeScreen) {
    const CenterCase& c = GetParam();
    std::string why;
    ASSERT_TRUE(win16::System::start(std::make_unique<win16::HeadlessDriver>(c.screenW, c.screenH), why)) << why;
    HWND h = popup(PlainProc, 0, c.width, c.height);
    CenterWindow(h);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CenterWindowTest,
    ::testing::Values(CenterCase{1024, 768, 320, 240, 352, 264}, CenterCase{1024, 768, 282, 175, 371, 296},
                      CenterCase{1024, 768, 1027, 100, -1, 334}, CenterCase{1024, 768, 1029, 771, -2, -1},
                      CenterCase{640, 480, 281, 165, 179, 157}, CenterCase{1024, 768, 0, 0, 512, 384}));

class PaintTiledBackgroundTest : public AppTest {};

namespace {

LRESULT CALLBACK TiledProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_PAINT) {
        PaintTiledBackground(h);
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

// A borderless window painted as every step dialog is.
HWND tiledWindow(int width, int height) { return popup(TiledProc, WS_VISIBLE, width, height); }

}  // namespace

// A client area of 300 x 200 takes 9 columns of 12 tiles of 34 x 17, the
// ninth column and the twelfth row cut at the edge: every pixel is the
// tile's pixel at (x mod 34, y mod 17).
TEST_F(PaintTiledBackgroundTest, TilesTheWholeClientAreaFromTheTopLeft) {
    HWND h = tiledWindow(300, 200);
    ASSERT_TRUE(h);
    UpdateWindow(h);

    HBITMAP tile = LoadBitmap(win16::kernel().instance(), "VARNEL_BMP");
    ASSERT_TRUE(tile);
    const win16::Surface& t = win16::gdiTables().object(tile)->bitmap;
    ASSERT_EQ(t.width(), 34);
    ASSERT_EQ(t.height(), 17);
    const win16::Surface& s = win16::user().windows().get(h)->surface;
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (s.pixel(x, y) != t.pixel(x % 34, y % 17)) ++wrong;
    EXPECT_EQ(wrong, 0);
    DeleteObject(tile);
}

// Nothing of the bitmaps survives a paint: each one is loaded and released.
TEST_F(PaintTiledBackgroundTest, ReleasesEverythingItCreates) {
    HWND h = tiledWindow(100, 50);
    auto count = [] {
        int n = 0;
        win16::gdiTables().forEachObject([&](uint16_t, const win16::GdiObject& o) { n += o.stock ? 0 : 1; });
        win16::gdiTables().forEachDc([&](uint16_t, const win16::DeviceContext&) { ++n; });
        return n;
    };
    int before = count();
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
    }
    EXPECT_EQ(count(), before);
}
