// The vertical scroll bar a list draws beside its items (the list box's, the
// combo box's dropped list): its parts, its look, and the mouse on it, with
// the repeat of a held arrow or track.
#pragma once

#include <optional>

#include "win16/gdi/canvas.h"
#include "win16/user.h"

namespace win16 {

struct ScrollBarLayout {
    Rect bar;  // empty: no scroll bar
    Rect upArrow, downArrow, track, thumb;
    int pos = 0, maxPos = 0, page = 1;
};

// The parts of a bar in bar (its outline the outermost pixels) at pos of
// 0..maxPos, scrolling page rows at a time on the track.
ScrollBarLayout verticalScrollBar(const Rect& bar, int pos, int maxPos, int page);
void paintScrollBar(Canvas& c, const ScrollBarLayout& l);
// A raised button with a black triangle pointing down or up: the bar's
// arrows, the combo box's button.
void drawArrowButton(Canvas& c, const Rect& b, bool down);

// The mouse on a bar: a press on an arrow or the track scrolls, and again
// while it is held there (the owner's timer kScrollRepeatTimer); a press on
// the thumb drags it. Each call answers the position wanted, unclamped, or
// nothing when it does not move.
class ScrollBarMouse {
public:
    static constexpr UINT kScrollRepeatTimer = 1;

    bool busy() const { return dragging_ || held_ != Part::none; }
    // A press at p, which the caller found inside l.bar.
    std::optional<int> press(HWND owner, const ScrollBarLayout& l, Point p);
    std::optional<int> move(const ScrollBarLayout& l, Point p);
    void release(HWND owner);
    // WM_TIMER of kScrollRepeatTimer: stillHeld false stops the repeat.
    std::optional<int> tick(HWND owner, const ScrollBarLayout& l, bool stillHeld);

private:
    enum class Part { none, lineUp, lineDown, pageUp, pageDown };
    static Part partAt(const ScrollBarLayout& l, Point p);
    static std::optional<int> scrolled(const ScrollBarLayout& l, Part part);

    bool dragging_ = false;
    int grab_ = 0;  // where in the thumb it was taken, pixels
    Part held_ = Part::none;
    Point mouseAt_;  // the last mouse point while a part repeats
};

}  // namespace win16
