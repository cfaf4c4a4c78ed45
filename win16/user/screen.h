// The composed screen: every visible top-level window's surface, by
// Z-order, over the desktop, and the part of it the driver has not shown yet.
#pragma once

#include "win16/gdi/surface.h"

namespace win16 {

class Screen {
public:
    Screen(int width, int height);

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    Rect bounds() const { return pixels_.bounds(); }
    const Surface& pixels() const { return pixels_; }

    // Part of the screen must be composed again.
    void changed(const Rect& r);
    // The driver's screen changed size: everything is composed again.
    void resize(int width, int height);
    // Composes what changed and hands it to the driver.
    void present();

private:
    Surface pixels_;
    Rect dirty_;
};

}  // namespace win16
