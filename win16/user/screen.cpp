#include "win16/user/screen.h"

#include "win16/gdi/objects.h"
#include "win16/user/internal.h"

namespace win16 {

Screen::Screen(int width, int height) : pixels_(width, height, 0), dirty_(pixels_.bounds()) {}

void Screen::changed(const Rect& r) { dirty_ = dirty_.unite(r.intersect(pixels_.bounds())); }

void Screen::resize(int width, int height) {
    pixels_ = Surface(width, height, 0);
    dirty_ = pixels_.bounds();
}

void Screen::present() {
    const Rect dirty = dirty_;
    if (dirty.empty()) return;
    pixels_.fill(dirty, toColor(GetSysColor(COLOR_BACKGROUND)));
    const auto& z = sys().windows().zorder();
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        Window* w = win(*it);
        if (!w || w->remote || !(w->style & WS_VISIBLE) || w->surface.empty()) continue;
        pixels_.blit(w->surface, w->surface.bounds(), {w->rect.left, w->rect.top}, dirty);
    }
    dirty_ = {};
    sys().driver().present(pixels_, dirty);
}

}  // namespace win16
