#include "win16/user/screen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "win16/gdi/objects.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

// The outline of a moving window is drawn the way Windows 3.1 draws its drag
// rectangle: four bands along the window's edges, each as thick as a sizing
// frame (SM_CXFRAME across, SM_CYFRAME down), painted with the grey halftone
// brush in XOR (PatBlt with PATINVERT). That brush alternates black and white
// pixels, so every other pixel of a band is inverted and the rest keep their
// colour: the outline shows over any colour and says nothing of the window's.
std::array<Rect, 4> outlineBands(const Rect& r) {
    const int tx = std::min(GetSystemMetrics(SM_CXFRAME), r.width() / 2);
    const int ty = std::min(GetSystemMetrics(SM_CYFRAME), r.height() / 2);
    return {Rect{r.left, r.top, r.right, r.top + ty}, Rect{r.left, r.bottom - ty, r.right, r.bottom},
            Rect{r.left, r.top + ty, r.left + tx, r.bottom - ty},
            Rect{r.right - tx, r.top + ty, r.right, r.bottom - ty}};
}

// The halftone brush's white pixels: its origin is the screen's corner.
bool halftoneWhite(int x, int y) { return ((x + y) & 1) == 0; }

// Where a window of rectangle r goes on a screen of the given size: inside
// it when it fits, otherwise with its top-left corner on it.
Point keptInside(const Rect& r, int width, int height) {
    return {std::max(0, std::min(r.left, width - r.width())), std::max(0, std::min(r.top, height - r.height()))};
}

}  // namespace

Screen::Screen(int width, int height) : pixels_(width, height, 0), dirty_(pixels_.bounds()) {}

void Screen::changed(const Rect& r) { dirty_ = dirty_.unite(r.intersect(pixels_.bounds())); }

void Screen::resize(int width, int height) {
    pixels_ = Surface(width, height, 0);
    dirty_ = pixels_.bounds();
    keepWindowsInside();
}

// Windows 3.1 never changed its screen's size under a running program; here
// the user can make the desktop window smaller at any time, and a dialog left
// beyond its edge could not be reached to be dragged back.
void Screen::keepWindowsInside() {
    // A copy: the windows hear WM_MOVE and may create or destroy others.
    const std::vector<HWND> windows = user().windows().zorder();
    for (HWND h : windows) {
        Window* w = win(h);
        if (!w || w->remote || w->isChild()) continue;
        const Point p = keptInside(w->rect, width(), height());
        if (p.x != w->rect.left || p.y != w->rect.top) MoveWindow(h, p.x, p.y, w->rect.width(), w->rect.height(), TRUE);
    }
}

void Screen::setPopup(const Surface* popup, Point at) {
    if (popup_) changed(popup_->bounds().offset(popupAt_.x, popupAt_.y));
    popup_ = popup;
    popupAt_ = at;
    if (popup_) changed(popup_->bounds().offset(popupAt_.x, popupAt_.y));
}

void Screen::setOutline(const Rect& r) {
    // The screen under the old outline is composed again from the windows,
    // rather than inverted back, so that nothing of it is left behind even
    // where a window repainted while the outline was over it.
    changed(outline_);
    outline_ = r.empty() ? Rect{} : r;
    changed(outline_);
}

void Screen::drawOutline(const Rect& clip) {
    if (outline_.empty()) return;
    for (const Rect& band : outlineBands(outline_)) {
        const Rect a = band.intersect(clip).intersect(pixels_.bounds());
        for (int y = a.top; y < a.bottom; ++y) {
            Color* row = pixels_.row(y);
            for (int x = a.left; x < a.right; ++x)
                if (halftoneWhite(x, y)) row[x] ^= 0xFFFFFF;
        }
    }
}

void Screen::present() {
    const Rect dirty = dirty_;
    if (dirty.empty()) return;
    pixels_.fill(dirty, toColor(GetSysColor(COLOR_BACKGROUND)));
    const auto& z = user().windows().zorder();
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        Window* w = win(*it);
        if (!w || w->remote || !(w->style & WS_VISIBLE) || w->surface.empty()) continue;
        pixels_.blit(w->surface, w->surface.bounds(), {w->rect.left, w->rect.top}, dirty);
    }
    if (popup_) pixels_.blit(*popup_, popup_->bounds(), popupAt_, dirty);
    // Composed afresh, the dirty part has no outline yet: it is drawn once.
    drawOutline(dirty);
    dirty_ = {};
    user().driver().present(pixels_, dirty);
}

}  // namespace win16
