// What the GDI drawing tests share: a small borderless window to draw into
// through a window DC, and its client pixels read back, one character a
// colour, so that an expected picture reads as one.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/gdi/objects.h"
#include "win16/user/window.h"
#include "win16/user/window_tree.h"

namespace win16::test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class GdiTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        window_ = topWindow("", WS_POPUP, {0, 0, kWidth, kHeight});
        pump();
        dc_ = GetDC(window_);
        clear(kWhite);
    }
    void TearDown() override {
        ReleaseDC(window_, dc_);
        LayerTest::TearDown();
    }

    void clear(COLORREF c) {
        HBRUSH b = CreateSolidBrush(c);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc_, &all, b);
        DeleteObject(b);
    }

    // A client pixel of the window (borderless: the surface's own); off the
    // window, a value no colour has.
    COLORREF at(int x, int y) const {
        const Surface& s = user().windows().get(window_)->surface;
        return s.bounds().contains({x, y}) ? toColorRef(s.pixel(x, y)) : COLORREF(0xFFFFFFFF);
    }

    // The rows of a part of the client area: '.' white, '#' black, 'r' red,
    // 'g' green, 'b' blue, '?' anything else.
    std::vector<std::string> picture(int left, int top, int right, int bottom) const {
        std::vector<std::string> rows;
        for (int y = top; y < bottom; ++y) {
            std::string row;
            for (int x = left; x < right; ++x) row += letterOf(at(x, y));
            rows.push_back(row);
        }
        return rows;
    }
    static char letterOf(COLORREF c) {
        switch (c) {
            case kWhite: return '.';
            case kBlack: return '#';
            case kRed: return 'r';
            case kGreen: return 'g';
            case kBlue: return 'b';
            default: return '?';
        }
    }
    // How many pixels of the client area are not c.
    int countNot(COLORREF c) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += at(x, y) != c;
        return n;
    }

    // The smallest rectangle around every pixel that is not white.
    RECT inked() const {
        RECT r{kWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (at(x, y) != kWhite) {
                    r.left = std::min(r.left, x), r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }

    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;
    HWND window_ = 0;
    HDC dc_ = 0;
};

}  // namespace win16::test
