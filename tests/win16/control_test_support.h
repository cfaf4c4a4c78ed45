// What the tests of a control class share: a parent window on a headless
// System that records what it hears, controls made inside it, and the pixels
// they paint, read through the parent's surface.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/surface.h"
#include "win16/startup/system.h"
#include "win16/user/window_tree.h"
#include "win16/windows.h"

namespace win16::test {

constexpr const char* kControlParentClass = "ControlTestParent";

class ControlTest : public LayerTest {
protected:
    // The parent's own colour: not the controls' white, so that their own fill shows.
    static constexpr Color kParentColor = colors::face;

    void SetUp() override {
        startSystem(640, 480);
        if (HasFatalFailure()) return;
        registerClass(kControlParentClass, RecordingWndProc, COLOR_BTNFACE);
        if (HasFatalFailure()) return;
        parent_ = CreateWindow(kControlParentClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0,
                               kernel().instance(), nullptr);
        ASSERT_NE(parent_, 0);
    }

    HWND parent() const { return parent_; }

    // A visible control of the parent.
    HWND control(const char* cls, DWORD style, const char* text, int x, int y, int w, int h, int id = -1) {
        HWND c = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_, HMENU(id),
                              kernel().instance(), nullptr);
        EXPECT_NE(c, 0);
        return c;
    }

    // What the parent heard of one message, in order.
    std::vector<Logged> parentHeard(UINT msg) const {
        std::vector<Logged> out;
        for (const Logged& e : messageLog().entries)
            if (e.hwnd == parent_ && e.msg == msg) out.push_back(e);
        return out;
    }
    std::vector<Logged> parentCommands() const { return parentHeard(WM_COMMAND); }

    // ---- pixels ----
    // The parent's pixel at a point of a control's client area.
    Color pixel(HWND child, int x, int y) const {
        RECT r, top;
        GetWindowRect(child, &r);
        GetWindowRect(parent_, &top);
        return user().windows().get(parent_)->surface.pixel(r.left - top.left + x, r.top - top.top + y);
    }

    static Rect clientArea(HWND child) {
        RECT r;
        GetClientRect(child, &r);
        return {0, 0, r.right, r.bottom};
    }

    // The whole client area, row by row.
    std::vector<Color> snapshot(HWND child) const {
        const Rect all = clientArea(child);
        std::vector<Color> out;
        for (int y = 0; y < all.bottom; ++y)
            for (int x = 0; x < all.right; ++x) out.push_back(pixel(child, x, y));
        return out;
    }

    int count(HWND child, const Rect& area, Color c) const {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) n += pixel(child, x, y) == c;
        return n;
    }
    int count(HWND child, Color c) const { return count(child, clientArea(child), c); }

    // The bounding box of the pixels of colour c in an area, as at reads them;
    // empty when there are none.
    static Rect bounds(const std::function<Color(int, int)>& at, const Rect& area, Color c) {
        Rect r{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (at(x, y) == c)
                    r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
        return r;
    }
    Rect bounds(HWND child, Color c) const {
        return bounds([&](int x, int y) { return pixel(child, x, y); }, clientArea(child), c);
    }

private:
    HWND parent_ = 0;
};

}  // namespace win16::test
