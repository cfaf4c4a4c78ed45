// The composed screen: every visible top-level window's surface, by
// Z-order, over the desktop, the outline of a window being moved, and the
// part of it the driver has not shown yet.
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
    // The driver's screen changed size: everything is composed again, and a
    // top-level window the new size leaves out of reach is moved back in.
    void resize(int width, int height);
    // Composes what changed and hands it to the driver.
    void present();

    // The open menu's pixels, at a screen point, over every window (not
    // owned; null takes it away). Call again when they change.
    void setPopup(const Surface* popup, Point at);

    // The outline that stands for a window while the mouse moves it (screen
    // coordinates), drawn over every window; an empty one takes it away.
    void setOutline(const Rect& r);
    Rect outline() const { return outline_; }

private:
    void drawOutline(const Rect& clip);
    void keepWindowsInside();

    Surface pixels_;
    Rect dirty_;
    Rect outline_;
    const Surface* popup_ = nullptr;
    Point popupAt_;
};

}  // namespace win16
