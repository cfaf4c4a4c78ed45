// Screens to compare: what the screen shows with the caret left out (its
// blink says nothing of what was painted), and where two of them differ.
#pragma once

#include "win16/drivers/headless/headless_driver.h"
#include "win16/gdi/surface.h"
#include "win16/user/internal.h"

namespace drive {

inline win16::Surface paintedScreen(const win16::HeadlessDriver& driver) {
    const bool caret = HideCaret(0);
    win16::user().screen().present();
    win16::Surface s = driver.screen();
    if (caret) ShowCaret(0);
    win16::user().screen().present();
    return s;
}

// The smallest rectangle that holds every pixel in which a and b differ
// (empty when none does; all of a when their sizes differ).
inline win16::Rect differingPixels(const win16::Surface& a, const win16::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return a.bounds().unite(b.bounds());
    win16::Rect d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) d = d.unite({x, y, x + 1, y + 1});
    return d;
}

}  // namespace drive
