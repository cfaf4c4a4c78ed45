/*
 * Lays out, paints and tracks the mouse on a vertical scroll bar, while the scroll position itself
 * stays with the owner. verticalScrollBar turns a position into rectangles; paintScrollBar draws
 * them and ScrollBarMouse tests points against them. From press to release the mouse object
 * remembers either a thumb drag or a held arrow or track part, the latter repeated by the owner's
 * timer. The owner applies the position it is answered and passes a layout built from the new one
 * to the next call.
 */
#include "win16/controls/scroll_bar.h"

#include <algorithm>

#include "win16/controls/control_paint.h"

namespace win16 {
namespace {

// A held part repeats as a scroll bar does: first after a pause, then quickly.
constexpr UINT kRepeatFirst = 400;  // ms
constexpr UINT kRepeatNext = 50;

void raisedEdges(Canvas& c, const Rect& in, int shadowWidth) {
    const Color light = sysColor(COLOR_BTNHIGHLIGHT);
    const Color shadow = sysColor(COLOR_BTNSHADOW);
    c.hline(in.left, in.right - 1, in.top, light);
    c.vline(in.left, in.top, in.bottom - 1, light);
    // Each further shadow line lies one pixel inward and starts one pixel later, so the light left
    // and top edges stay uncovered.
    for (int i = 0; i < shadowWidth; ++i) {
        c.hline(in.left + i, in.right, in.bottom - 1 - i, shadow);
        c.vline(in.right - 1 - i, in.top + i, in.bottom, shadow);
    }
}

}  // namespace

ScrollBarLayout verticalScrollBar(const Rect& bar, int pos, int maxPos, int page) {
    ScrollBarLayout l;
    l.bar = bar;
    l.pos = pos;
    l.maxPos = maxPos;
    l.page = std::max(1, page);
    if (bar.empty()) return l;
    // The arrows are squares as wide as the bar.
    const int bw = bar.width();
    l.upArrow = {bar.left, bar.top, bar.right, bar.top + bw};
    l.downArrow = {bar.left, bar.bottom - bw, bar.right, bar.bottom};
    l.track = {bar.left, l.upArrow.bottom, bar.right, l.downArrow.top};
    // The distance the thumb's top can travel. A bar 16 wide and 132 high has a track of 100 and a
    // room of 84, so pos 5 of 20 puts the thumb 21 pixels down the track. A maxPos of 0 would
    // divide by zero, hence the test below.
    const int room = std::max(0, l.track.height() - bw);
    const int y = l.track.top + (maxPos > 0 ? room * std::clamp(pos, 0, maxPos) / maxPos : 0);
    l.thumb = {bar.left, y, bar.right, y + std::min(bw, l.track.height())};
    return l;
}

void drawArrowButton(Canvas& c, const Rect& b, bool down) {
    const Color frame = sysColor(COLOR_WINDOWFRAME);
    c.fill(b, sysColor(COLOR_BTNFACE));
    c.frame(b, frame);
    const Rect in{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
    raisedEdges(c, in, 2);
    // A black triangle of seven pixels' base, pointing down or up.
    const int cx = (in.left + in.right - 1) / 2;
    const int cy = (in.top + in.bottom - 1) / 2;
    // The rows are 7, 5, 3 and 1 pixels wide; both directions fill the same four rows, cy - 2 to
    // cy + 1.
    for (int i = 0; i < 4; ++i) {
        const int y = down ? cy - 2 + i : cy + 1 - i;
        c.hline(cx - 3 + i, cx + 4 - i, y, frame);
    }
}

void paintScrollBar(Canvas& c, const ScrollBarLayout& l) {
    if (l.bar.empty()) return;
    const Color frame = sysColor(COLOR_WINDOWFRAME);
    // The track in the scroll bar's grey, the thumb a raised square on it.
    c.fill(l.track, sysColor(COLOR_SCROLLBAR));
    c.vline(l.track.left, l.track.top, l.track.bottom, frame);
    c.vline(l.track.right - 1, l.track.top, l.track.bottom, frame);
    drawArrowButton(c, l.upArrow, false);
    drawArrowButton(c, l.downArrow, true);
    c.fill(l.thumb, sysColor(COLOR_BTNFACE));
    c.frame(l.thumb, frame);
    raisedEdges(c, {l.thumb.left + 1, l.thumb.top + 1, l.thumb.right - 1, l.thumb.bottom - 1}, 1);
}

ScrollBarMouse::Part ScrollBarMouse::partAt(const ScrollBarLayout& l, Point p) {
    // The thumb and a point off the bar both give none; press can take none for the thumb because
    // its point is inside the bar.
    if (l.bar.empty() || !l.bar.contains(p) || l.thumb.contains(p)) return Part::none;
    if (l.upArrow.contains(p)) return Part::lineUp;
    if (l.downArrow.contains(p)) return Part::lineDown;
    return p.y < l.thumb.top ? Part::pageUp : Part::pageDown;
}

std::optional<int> ScrollBarMouse::scrolled(const ScrollBarLayout& l, Part part) {
    switch (part) {
        case Part::lineUp: return l.pos - 1;
        case Part::lineDown: return l.pos + 1;
        case Part::pageUp: return l.pos - l.page;
        case Part::pageDown: return l.pos + l.page;
        case Part::none: break;
    }
    return std::nullopt;
}

std::optional<int> ScrollBarMouse::press(HWND owner, const ScrollBarLayout& l, Point p) {
    const Part part = partAt(l, p);
    if (part == Part::none) {
        dragging_ = true;
        // Kept so that the thumb does not jump to put its top at the mouse on the first move.
        grab_ = p.y - l.thumb.top;
        return std::nullopt;
    }
    held_ = part;
    mouseAt_ = p;
    SetTimer(owner, kScrollRepeatTimer, kRepeatFirst, nullptr);
    return scrolled(l, part);
}

std::optional<int> ScrollBarMouse::move(const ScrollBarLayout& l, Point p) {
    // Stored without a drag too, since tick compares this point with the held part.
    mouseAt_ = p;
    if (!dragging_) return std::nullopt;
    const int room = l.track.height() - l.thumb.height();
    if (room <= 0) return std::nullopt;
    const int offset = std::clamp(p.y - grab_ - l.track.top, 0, room);
    // The inverse of the thumb placement in verticalScrollBar, rounded to the nearest position:
    // with room 84 and maxPos 20, offset 23 gives 5 and offset 24 gives 6.
    return (offset * l.maxPos + room / 2) / room;
}

void ScrollBarMouse::release(HWND owner) {
    dragging_ = false;
    if (held_ == Part::none) return;
    held_ = Part::none;
    KillTimer(owner, kScrollRepeatTimer);
}

// The track's page stops where the thumb reaches the mouse: the part under
// it is then no longer the one held.
std::optional<int> ScrollBarMouse::tick(HWND owner, const ScrollBarLayout& l, bool stillHeld) {
    if (held_ == Part::none || !stillHeld) {
        release(owner);
        return std::nullopt;
    }
    // Setting the same timer again replaces the first long pause with the short one. It runs on
    // while the mouse is off the held part, so scrolling resumes when the mouse returns.
    SetTimer(owner, kScrollRepeatTimer, kRepeatNext, nullptr);
    return partAt(l, mouseAt_) == held_ ? scrolled(l, held_) : std::nullopt;
}

}  // namespace win16
