// The one caret of the system: a block drawn by inverting the pixels under
// it, so that drawing it twice erases it. It belongs to the window that
// made it, shows only once every HideCaret has been matched by a ShowCaret,
// blinks on a timer of the layer's own, and steps aside while its top-level
// window paints.
#pragma once

#include <vector>

#include "win16/gdi/surface.h"
#include "win16/user.h"

namespace win16 {

class Caret {
public:
    // A new caret for owner, hidden until shown; any other caret goes first.
    void create(HWND owner, int width, int height);
    bool destroy();  // false when there is none
    bool setPos(int x, int y);
    Point pos() const { return pos_; }
    // Only the owner (or 0, the owner whoever it is) may show or hide it.
    bool show(HWND h);
    bool hide(HWND h);
    HWND owner() const { return owner_; }
    bool drawn() const { return drawn_; }
    UINT blinkTime() const { return blinkTime_; }
    void setBlinkTime(UINT ms);

    // The blink timer ticked.
    void blink();
    // Window h is about to paint, or has painted: meanwhile the caret is off
    // the pixels of h's top-level window, as if hidden once more, and
    // EndPaint shows it again.
    void paintBegins(HWND h);
    void paintEnds(HWND h);
    // top's pixels were made anew (a resize): the caret is no longer on them.
    void surfaceReplaced(HWND top);
    // A destroyed window's caret goes with it, and so does its paint.
    void forget(HWND h);

private:
    bool painting() const;  // the owner's top-level window is being painted
    // On the pixels when shown, and its top-level window not being painted.
    bool visible() const { return owner_ && hideLevel_ == 0 && !painting(); }
    void invert();
    void draw(bool on);  // brings the pixels to that state
    void restartBlink();

    UINT blinkTime_ = 530;
    HWND owner_ = 0;
    int width_ = 0;
    int height_ = 0;
    Point pos_;
    int hideLevel_ = 0;
    bool drawn_ = false;
    // The windows painting now, once per paint under way: a caret made
    // during a paint still knows.
    std::vector<HWND> painting_;
};

}  // namespace win16
