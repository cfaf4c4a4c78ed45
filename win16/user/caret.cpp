#include "win16/user/caret.h"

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
    hideLevel_ = 1;
    drawn_ = false;
    paintLevel_ = 0;
    restartBlink();
}

bool Caret::destroy() {
    if (!owner_) return false;
    draw(false);
    sys().queue().killSystemTimer(kBlinkTimer);
    owner_ = 0;
    hideLevel_ = 0;
    return true;
}

bool Caret::setPos(int x, int y) {
    if (!owner_) return false;
    const bool was = drawn_;
    draw(false);
    pos_ = {x, y};
    if (was) draw(true);
    return true;
}

bool Caret::show(HWND h) {
    if (!owner_ || (h && h != owner_) || hideLevel_ == 0) return false;
    if (--hideLevel_ == 0) {
        // Shown at once, then blinking from now.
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
    if (visible() && paintLevel_ == 0) draw(!drawn_);
}

void Caret::paintBegins(HWND top) {
    if (!owner_ || topLevelOf(owner_) != top) return;
    if (paintLevel_++ == 0) {
        drawnBeforePaint_ = drawn_;
        draw(false);
    }
}

void Caret::paintEnds(HWND top) {
    if (!owner_ || topLevelOf(owner_) != top || paintLevel_ == 0) return;
    if (--paintLevel_ == 0 && drawnBeforePaint_ && visible()) draw(true);
}

void Caret::surfaceReplaced(HWND top) {
    if (owner_ && topLevelOf(owner_) == top) drawn_ = false;
}

void Caret::forget(HWND h) {
    if (owner_ != h) return;
    // The pixels go with the window: nothing to erase.
    drawn_ = false;
    destroy();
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
    const Rect r = Rect{pos_.x, pos_.y, pos_.x + width_, pos_.y + height_}.offset(c.left, c.top).intersect(client);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) top.surface.setPixel(x, y, top.surface.pixel(x, y) ^ 0xFFFFFF);
    if (top.style & WS_VISIBLE) sys().screen().changed(r.offset(top.rect.left, top.rect.top));
}

void Caret::setBlinkTime(UINT ms) {
    blinkTime_ = ms ? ms : 530;
    if (owner_) restartBlink();
}

void Caret::restartBlink() {
    sys().queue().setSystemTimer(kBlinkTimer, blinkTime_, [] { sys().caret().blink(); });
}

}  // namespace win16

using namespace win16;

BOOL CreateCaret(HWND h, HBITMAP, int width, int height) {
    if (!IsWindow(h)) return FALSE;
    sys().caret().create(h, width, height);
    return TRUE;
}

BOOL DestroyCaret(void) { return sys().caret().destroy() ? TRUE : FALSE; }

BOOL SetCaretPos(int x, int y) { return sys().caret().setPos(x, y) ? TRUE : FALSE; }

BOOL GetCaretPos(POINT FAR* p) {
    if (!p) return FALSE;
    const Point q = sys().caret().pos();
    *p = {q.x, q.y};
    return TRUE;
}

BOOL ShowCaret(HWND h) { return sys().caret().show(h) ? TRUE : FALSE; }

BOOL HideCaret(HWND h) { return sys().caret().hide(h) ? TRUE : FALSE; }

UINT GetCaretBlinkTime(void) { return sys().caret().blinkTime(); }

void SetCaretBlinkTime(UINT ms) { sys().caret().setBlinkTime(ms); }
