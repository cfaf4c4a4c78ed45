/*
 * Keeps one blinking block on a window's pixels by inverting them, with drawn_ recording whether
 * the inversion is there now. Drawing and erasing go through draw(), which inverts only when that
 * state changes. Whether the block may show depends on the hide level and on the list of paints
 * under way, and a system timer flips it while it may. Position, size and owner say which pixels
 * were inverted, so the code erases before it changes them.
 */
#include "win16/user/caret.h"

#include <algorithm>

#include "win16/user/internal.h"
#include "win16/user/message_queue.h"

namespace win16 {
namespace {

constexpr int kBlinkTimer = 1;  // the layer's own timers, told apart by key

}  // namespace

void Caret::create(HWND owner, int width, int height) {
    destroy();
    owner_ = owner;
    // A width or height of 0 is the window border's.
    width_ = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    height_ = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    pos_ = {};
    // One show() takes this to 0 and draws. Each hide() adds one: create (1), hide (2), show (1)
    // still shows nothing, and a second show (0) does.
    hideLevel_ = 1;
    drawn_ = false;
    restartBlink();
}

bool Caret::destroy() {
    if (!owner_) return false;
    // Erased while owner_ is still set, since draw() does nothing without an owner.
    draw(false);
    user().queue().killSystemTimer(kBlinkTimer);
    owner_ = 0;
    hideLevel_ = 0;
    return true;
}

bool Caret::setPos(int x, int y) {
    if (!owner_) return false;
    // A caret in the dark half of its blink moves without being drawn; the next tick brings it up
    // at the new place.
    const bool was = drawn_;
    draw(false);
    pos_ = {x, y};
    if (was) draw(true);
    return true;
}

bool Caret::show(HWND h) {
    // Refusing at level 0 keeps the count from going negative, which a later hide() would not make
    // up for.
    if (!owner_ || (h && h != owner_) || hideLevel_ == 0) return false;
    // Shown at once, then blinking from now; during a paint, by EndPaint.
    if (--hideLevel_ == 0 && visible()) {
        draw(true);
        restartBlink();
    }
    return true;
}

bool Caret::hide(HWND h) {
    if (!owner_ || (h && h != owner_)) return false;
    ++hideLevel_;
    draw(false);
    return true;
}

void Caret::blink() {
    if (visible()) draw(!drawn_);
}

bool Caret::painting() const {
    if (!owner_) return false;
    const HWND top = topLevelOf(owner_);
    return std::ranges::any_of(painting_, [&](HWND p) { return topLevelOf(p) == top; });
}

void Caret::paintBegins(HWND h) {
    // Added before visible() is asked, so that painting() counts this paint and the caret comes
    // off the pixels.
    painting_.push_back(h);
    if (!visible()) draw(false);
}

void Caret::paintEnds(HWND h) {
    auto it = std::ranges::find(painting_, h);
    if (it == painting_.end()) return;
    // Takes out one entry only: if the same window is painting twice over, the caret stays off
    // until the outer paint ends too.
    painting_.erase(it);
    // Back on the new pixels, blinking from now, as ShowCaret would have it.
    if (owner_ && topLevelOf(h) == topLevelOf(owner_) && visible() && !drawn_) {
        draw(true);
        restartBlink();
    }
}

void Caret::surfaceReplaced(HWND top) {
    // The flag alone is cleared. Inverting here would put a caret on the new pixels, which never
    // had one, instead of erasing it.
    if (owner_ && topLevelOf(owner_) == top) drawn_ = false;
}

void Caret::forget(HWND h) {
    // A child's caret is on its parent's pixels, which stay: erased.
    if (owner_ == h) destroy();
    // A window destroyed while it painted never reaches EndPaint.
    std::erase(painting_, h);
}

void Caret::draw(bool on) {
    if (drawn_ == on || !owner_) return;
    invert();
    drawn_ = on;
}

void Caret::invert() {
    Window* w = win(owner_);
    if (!w) return;
    Window& top = topLevel(*w);
    const Rect client = visibleClient(*w);
    const Rect c = clientInSurface(*w);
    // In the top-level surface's coordinates, clipped to the visible client area: a 1 by 13 caret
    // at (10, 5), in a client area starting at (4, 20), covers x 14 up to 15 and y 25 up to 38,
    // the ends left out.
    const Rect r = Rect{pos_.x, pos_.y, pos_.x + width_, pos_.y + height_}.offset(c.left, c.top).intersect(client);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) top.surface.setPixel(x, y, top.surface.pixel(x, y) ^ 0xFFFFFF);
    if (top.style & WS_VISIBLE) user().screen().changed(r.offset(top.rect.left, top.rect.top));
}

void Caret::setBlinkTime(UINT ms) {
    blinkTime_ = ms ? ms : 530;
    if (owner_) restartBlink();
}

void Caret::restartBlink() {
    user().queue().setSystemTimer(kBlinkTimer, blinkTime_, [] { user().caret().blink(); });
}

}  // namespace win16

using namespace win16;

BOOL CreateCaret(HWND h, HBITMAP, int width, int height) {
    if (!IsWindow(h)) return FALSE;
    user().caret().create(h, width, height);
    return TRUE;
}

BOOL DestroyCaret(void) { return user().caret().destroy() ? TRUE : FALSE; }

BOOL SetCaretPos(int x, int y) { return user().caret().setPos(x, y) ? TRUE : FALSE; }

BOOL GetCaretPos(POINT FAR* p) {
    if (!p) return FALSE;
    const Point q = user().caret().pos();
    *p = {q.x, q.y};
    return TRUE;
}

BOOL ShowCaret(HWND h) { return user().caret().show(h) ? TRUE : FALSE; }

BOOL HideCaret(HWND h) { return user().caret().hide(h) ? TRUE : FALSE; }

UINT GetCaretBlinkTime(void) { return user().caret().blinkTime(); }

void SetCaretBlinkTime(UINT ms) { user().caret().setBlinkTime(ms); }
