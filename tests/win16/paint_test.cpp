// Painting: when WM_PAINT comes and in what order, UpdateWindow, and the
// blits the application paints its windows with, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/gdi/gdi_tables.h"
#include "win16/gdi/objects.h"
#include "win16/user/window_tree.h"

namespace win16::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class PaintTest : public LayerTest {
protected:
    std::vector<HWND> paintOrder() {
        std::vector<HWND> out;
        for (const Logged& e : messageLog().of(WM_PAINT)) out.push_back(e.hwnd);
        return out;
    }
    HWND child(HWND parent, int x, int y, int id) {
        HWND c = CreateWindow(kRecorderClass, "", WS_CHILD | WS_VISIBLE, x, y, 50, 40, parent, HMENU(id),
                              kernel().instance(), nullptr);
        EXPECT_NE(c, 0);
        return c;
    }
    // The pixels of a bitmap, as loaded.
    static const Surface& pixelsOf(HBITMAP b) { return gdiTables().object(b)->bitmap; }
};

TEST_F(PaintTest, PaintComesOnlyWhenTheQueueIsEmpty) {
    HWND h = topWindow();
    pump();
    InvalidateRect(h, nullptr, TRUE);
    PostMessage(h, WM_USER + 1, 0, 0);
    PostMessage(h, WM_USER + 2, 0, 0);
    std::vector<UINT> got;
    MSG m;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
        got.push_back(m.message);
        DispatchMessage(&m);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT}));
    // Painted, nothing more is due.
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(PaintTest, ParentsPaintBeforeTheirChildren) {
    HWND parent = topWindow();
    HWND a = child(parent, 10, 10, 1);
    HWND b = child(parent, 100, 10, 2);
    HWND grandchild = child(a, 5, 5, 3);
    pump();
    messageLog().entries.clear();
    // Invalidated children first, then their parent: the parent still paints first.
    InvalidateRect(grandchild, nullptr, TRUE);
    InvalidateRect(b, nullptr, TRUE);
    InvalidateRect(parent, nullptr, TRUE);
    pump();
    std::vector<HWND> order = paintOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], parent);
    auto pos = [&](HWND h) { return std::find(order.begin(), order.end(), h) - order.begin(); };
    EXPECT_LT(pos(a), pos(grandchild));
    EXPECT_LT(pos(parent), pos(b));
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndPresents) {
    HWND h = topWindow("Rosso", WS_POPUP, {100, 100, 200, 160});
    messageLog().hook = [&](HWND w, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        HBRUSH red = CreateSolidBrush(kRed);
        RECT r{0, 0, 100, 60};
        FillRect(dc, &r, red);
        DeleteObject(red);
        EndPaint(w, &ps);
        return 0;
    };
    int presents = driver().presentCount();
    UpdateWindow(h);
    EXPECT_EQ(paintOrder(), std::vector<HWND>{h}) << "painted without a message loop";
    EXPECT_GT(driver().presentCount(), presents);
    EXPECT_EQ(driver().screen().pixel(150, 130), toColor(kRed)) << "and on the screen at once";
    EXPECT_NE(driver().screen().pixel(99, 130), toColor(kRed));
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE)) << "nothing left to paint";
    EXPECT_EQ(paintOrder().size(), 1u);
}

// Makes the windows' WM_PAINT draw from bitmap, selected into a memory
// context: draw gets the paint context, the memory context and the client rectangle.
void paintWithBitmap(HBITMAP bitmap, std::function<void(HDC, HDC, const RECT&)> draw) {
    messageLog().hook = [bitmap, draw](HWND w, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        RECT rc;
        GetClientRect(w, &rc);
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP old = SelectObject(mem, bitmap);
        draw(dc, mem, rc);
        SelectObject(mem, old);
        DeleteDC(mem);
        EndPaint(w, &ps);
        return 0;
    };
}

// A window painted the way the steps paint their background: the tile
// blitted column by column from the left, each from the top, cut by the
// client area's edges. With a caption and a dialog frame the client area
// is inset in the window's surface; the frame is left alone.
TEST_F(PaintTest, TilingCoversTheClientAreaExactly) {
    constexpr int kW = 300, kH = 200;
    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    const int top = frame + GetSystemMetrics(SM_CYCAPTION) - 1;
    HWND h = topWindow("Sfondo", kStyle, {20, 30, 20 + kW + 2 * frame, 30 + kH + top + frame});
    RECT client;
    GetClientRect(h, &client);
    ASSERT_EQ(client.right, kW);
    ASSERT_EQ(client.bottom, kH);
    HBITMAP tile = LoadBitmap(kernel().instance(), "VARNEL_BMP");
    ASSERT_NE(tile, 0);
    BITMAP bm;
    ASSERT_EQ(GetObject(tile, sizeof bm, &bm), int(sizeof bm));
    ASSERT_EQ(bm.bmWidth, 34);
    ASSERT_EQ(bm.bmHeight, 17);
    int blits = 0;
    paintWithBitmap(tile, [&](HDC dc, HDC mem, const RECT& rc) {
        for (int x = 0; x < rc.right; x += bm.bmWidth)
            for (int y = 0; y < rc.bottom; y += bm.bmHeight, ++blits)
                BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    });
    UpdateWindow(h);
    EXPECT_EQ(blits, 9 * 12) << "nine columns of twelve rows";

    const Surface& tilePixels = pixelsOf(tile);
    std::vector<Color> distinct;
    for (Color c : tilePixels.data())
        if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
    ASSERT_GT(distinct.size(), 1u) << "a uniform tile would prove nothing";

    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            wrong += driver().screen().pixel(origin.x + x, origin.y + y) != tilePixels.pixel(x % 34, y % 17);
    EXPECT_EQ(wrong, 0) << "pixels of the client area that are not the tile's";
    // The cut tiles stop at the client edge: the frame below and to the right is the frame's.
    const Surface& s = user().windows().get(h)->surface;
    Color frameColour = s.pixel(0, s.height() / 2);
    for (int y = 0; y < s.height(); ++y) EXPECT_EQ(s.pixel(s.width() - 1, y), frameColour) << y;
    for (int x = 0; x < s.width(); ++x) EXPECT_EQ(s.pixel(x, s.height() - 1), frameColour) << x;
    DeleteObject(tile);
}

// The splash window's picture: the 320 x 240 bitmap stretched onto a client
// area of the same size with WHITEONBLACK is the bitmap itself.
TEST_F(PaintTest, StretchBltOntoTheSameSizeGivesTheBitmap) {
    HWND h = topWindow("", WS_POPUP, {50, 40, 370, 280});
    HBITMAP picture = LoadBitmap(kernel().instance(), "KALTO_BMP");
    ASSERT_NE(picture, 0);
    paintWithBitmap(picture, [&](HDC dc, HDC mem, const RECT& rc) {
        BITMAP bm;
        GetObject(picture, sizeof bm, &bm);
        SetStretchBltMode(dc, WHITEONBLACK);
        StretchBlt(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, mem, 0, 0, bm.bmWidth, bm.bmHeight,
                   SRCCOPY);
    });
    UpdateWindow(h);
    const Surface& want = pixelsOf(picture);
    ASSERT_EQ(want.width(), 320);
    ASSERT_EQ(want.height(), 240);
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) wrong += driver().screen().pixel(50 + x, 40 + y) != want.pixel(x, y);
    EXPECT_EQ(wrong, 0);
    DeleteObject(picture);
}

// A child's device context is clipped to the child: a blit larger than it
// leaves its parent's pixels alone.
TEST_F(PaintTest, ChildDrawingStaysInsideTheChild) {
    HWND parent = topWindow("", WS_POPUP, {0, 0, 200, 200});
    HWND c = child(parent, 40, 30, 1);
    pump();
    HDC dc = GetDC(c);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT big{-100, -100, 300, 300};
    FillRect(dc, &big, red);
    DeleteObject(red);
    ReleaseDC(c, dc);
    const Surface& s = user().windows().get(parent)->surface;
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            bool in = x >= 40 && x < 90 && y >= 30 && y < 70;
            (in ? inside : outside) += s.pixel(x, y) == toColor(kRed);
        }
    EXPECT_EQ(inside, 50 * 40);
    EXPECT_EQ(outside, 0);
}

// A child's WS_BORDER is one black line round its window rectangle, outside
// its client area, kept inside its parent's client area, and back after the
// parent paints over it.
TEST_F(PaintTest, ChildBorderIsOneBlackLineRoundItsWindow) {
    HWND parent = topWindow("", WS_POPUP, {0, 0, 200, 200});
    auto bordered = [&](int x, int y) {
        HWND c = CreateWindow(kRecorderClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, x, y, 50, 40, parent, HMENU(1),
                              kernel().instance(), nullptr);
        EXPECT_NE(c, 0);
        return c;
    };
    HWND inside = bordered(40, 30);
    bordered(170, 180);  // reaches out of the parent at the right and the bottom
    pump();
    const Surface& s = user().windows().get(parent)->surface;
    auto frameIsBlack = [&](const Rect& r) {
        int black = 0, inner = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const bool edge = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
                (edge ? black : inner) += (s.pixel(x, y) == colors::black) == edge;
            }
        return black == 2 * (r.width() + r.height()) - 4 && inner == (r.width() - 2) * (r.height() - 2);
    };
    EXPECT_TRUE(frameIsBlack({40, 30, 90, 70}));
    RECT rc;
    GetClientRect(inside, &rc);
    EXPECT_EQ(rc.right, 48);
    EXPECT_EQ(rc.bottom, 38);
    EXPECT_EQ(s.pixel(41, 31), colors::white) << "the client area starts inside the line";
    EXPECT_EQ(s.pixel(39, 50), colors::white) << "and the parent's pixels outside it stay";
    EXPECT_EQ(s.pixel(170, 185), colors::black);
    EXPECT_EQ(s.pixel(185, 180), colors::black);

    // What the parent draws covers the border; the child's frame is drawn again after it.
    HDC dc = GetDC(parent);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT all{0, 0, 200, 200};
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(parent, dc);
    InvalidateRect(parent, nullptr, FALSE);
    pump();
    EXPECT_EQ(s.pixel(40, 50), colors::black);
    EXPECT_EQ(s.pixel(65, 69), colors::black);
}

// A context draws and measures text in the font selected into it: the
// dialog font until the program selects another, which SelectObject swaps
// and gives back.
TEST_F(PaintTest, TextFollowsTheSelectedFont) {
    HWND w = topWindow();
    HDC dc = GetDC(w);
    const char* text = "Kalto - Quesito n. 1";
    auto measured = [&] {
        RECT r{0, 0, 400, 0};
        DrawText(dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE);
        return std::pair{int(r.right), int(r.bottom)};
    };
    const HGDIOBJ system = GetStockObject(SYSTEM_FONT);
    ASSERT_NE(system, 0);
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), system) << "one stock object";
    EXPECT_EQ(measured(), std::pair(gdi().font().textWidth(text), gdi().font().height()));
    const HGDIOBJ dialogFont = SelectObject(dc, system);
    ASSERT_NE(dialogFont, 0);
    EXPECT_EQ(measured(), std::pair(gdi().systemFont().textWidth(text), gdi().systemFont().height()));
    EXPECT_EQ(SelectObject(dc, dialogFont), system);
    EXPECT_EQ(measured(), std::pair(gdi().font().textWidth(text), gdi().font().height()));
    EXPECT_FALSE(DeleteObject(system)) << "a stock object is never deleted";
    ReleaseDC(w, dc);
}

}  // namespace
}  // namespace win16::test
