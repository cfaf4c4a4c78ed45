// The one caret of the system: a block drawn by inverting the pixels under
// it, so that drawing it twice erases it. It belongs to the window that
// made it, shows only once every HideCaret has been matched by a ShowCaret,
// blinks on a timer of the layer's own, and steps aside while its top-level
// window paints.
#pragma once

#include "win16/gdi/surface.h"
#include "win16/windows.h"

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
    // Painting into top is about to begin, or has ended: a drawn caret is
    // taken off the pixels meanwhile.
    void paintBegins(HWND top);
    void paintEnds(HWND top);
    // top's pixels were made anew (a resize): the caret is no longer on them.
    void surfaceReplaced(HWND top);
    // A destroyed window's caret goes with it.
    void forget(HWND h);

private:
    bool visible() const { return owner_ && hideLevel_ == 0; }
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
    int paintLevel_ = 0;  // paints under way in the owner's top-level window
    bool drawnBeforePaint_ = false;
};

}  // namespace win16
