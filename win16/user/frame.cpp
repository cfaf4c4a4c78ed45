// The non-client area: a top-level window's border, dialog frame, caption
// and system-menu box, a child's border, as Windows 3.1 draws them, and what
// a point of a top-level window hits.
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/gdi/objects.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

struct FrameParts {
    Rect caption;  // the caption bar, system-menu box included
    Rect sysMenu;
    Rect client;
};

FrameParts partsOf(const Window& w) {
    Insets in = frameInsets(w.style);
    int W = w.rect.width(), H = w.rect.height();
    FrameParts p;
    p.client = {in.left, in.top, W - in.right, H - in.bottom};
    if (w.hasCaption()) {
        int top = in.top - kCaptionHeight - 1;
        p.caption = {in.left, top, W - in.right, top + kCaptionHeight};
        if (w.style & WS_SYSMENU)
            p.sysMenu = {p.caption.left, p.caption.top, p.caption.left + kCaptionHeight, p.caption.bottom};
    }
    return p;
}

void fillSurface(Surface& s, const Rect& r, Color c) { s.fill(r, c); }

bool isSizingFrame(DWORD style) {
    return (style & WS_THICKFRAME) && !(style & DS_MODALFRAME) && (style & WS_CAPTION) != WS_DLGFRAME;
}

// How far from a corner of a sizing frame its corner part reaches: as far
// as a caption is high, frame included.
int sizingCorner(DWORD style) { return GetSystemMetrics(SM_CYCAPTION) + frameInsets(style).left - 1; }

// Which part of a sizing frame the window point p is on: HTLEFT up to
// HTBOTTOMRIGHT; HTBORDER off the frame's band.
int sizingHit(const Window& w, Point p) {
    const Insets in = frameInsets(w.style);
    const int W = w.rect.width(), H = w.rect.height(), c = sizingCorner(w.style);
    bool left = p.x < in.left, right = p.x >= W - in.right, top = p.y < in.left, bottom = p.y >= H - in.bottom;
    if (!left && !right && !top && !bottom) return HTBORDER;
    if (left || right) {
        top = top || p.y < c;
        bottom = bottom || p.y >= H - c;
    }
    if (top || bottom) {
        left = left || p.x < c;
        right = right || p.x >= W - c;
    }
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    return left ? HTLEFT : HTRIGHT;
}

void drawSysMenuBox(Surface& s, const Rect& box, BoxLook look) {
    // Highlighted in menu mode, as a selected menu item is: the face in the
    // selection colour.
    fillSurface(s, box, look == BoxLook::Highlighted ? toColor(GetSysColor(COLOR_HIGHLIGHT)) : colors::face);
    // The "space bar": a white bar with a dark shadow, centred.
    int bw = box.width() - 6, x = box.left + 3, y = box.top + box.height() / 2 - 1;
    fillSurface(s, {x + 1, y + 1, x + bw + 1, y + 3 + 1}, colors::shadow);
    fillSurface(s, {x, y, x + bw, y + 3}, colors::white);
    if (look == BoxLook::Pressed) {
        // While its menu is open the box is drawn inverted, bar and all.
        for (int py = box.top; py < box.bottom; ++py)
            for (int px = box.left; px < box.right; ++px) s.setPixel(px, py, s.pixel(px, py) ^ 0xFFFFFFu);
    }
    // The line between the box and the caption bar.
    fillSurface(s, {box.right, box.top, box.right + 1, box.bottom}, colors::black);
}

// A child's WS_BORDER: one black line round its window rectangle, on its
// top-level window's pixels, as far as its parent's client area shows it.
void drawChildBorder(Window& w) {
    Window* parent = win(w.parent);
    if (!(w.style & WS_BORDER) || !parent) return;
    Window& top = topLevel(w);
    const Rect pc = clientInSurface(*parent);
    const Rect r = w.rect.offset(pc.left, pc.top);
    const Rect clip = visibleClient(*parent);
    Surface& s = top.surface;
    s.fill({r.left, r.top, r.right, r.top + 1}, colors::black, clip);
    s.fill({r.left, r.bottom - 1, r.right, r.bottom}, colors::black, clip);
    s.fill({r.left, r.top, r.left + 1, r.bottom}, colors::black, clip);
    s.fill({r.right - 1, r.top, r.right, r.bottom}, colors::black, clip);
    if (isVisible(w)) screenChanged(r.intersect(clip).offset(top.rect.left, top.rect.top));
}

}  // namespace

void drawFrame(Window& w) {
    w.frameDirty = false;
    if (w.isChild()) return drawChildBorder(w);
    if (w.surface.empty()) return;
    Surface& s = w.surface;
    // The window's own state, not whether it is the active one: while
    // another application has the focus the active window is drawn inactive.
    bool active = w.ncActive;
    Insets in = frameInsets(w.style);
    Rect all = s.bounds();
    Color frameColor = active ? colors::activeCaption : colors::inactiveCaption;
    if (in.left > 1) {
        // Dialog frame: black outline, a band of the caption colour, black
        // inside. A sizing frame's band is the border's grey, with notches
        // where its corners end.
        const bool sizing = isSizingFrame(w.style);
        // Ring by ring, so that the client area keeps its pixels.
        const Rect band{1, 1, all.right - 1, all.bottom - 1};
        const Rect inside{in.left, in.left, all.right - in.right, all.bottom - in.bottom};
        auto ring = [&s](const Rect& outer, const Rect& inner, Color c) {
            s.fill({outer.left, outer.top, outer.right, inner.top}, c);
            s.fill({outer.left, inner.bottom, outer.right, outer.bottom}, c);
            s.fill({outer.left, inner.top, inner.left, inner.bottom}, c);
            s.fill({inner.right, inner.top, outer.right, inner.bottom}, c);
        };
        ring(all, band, colors::black);
        ring(band, inside, sizing ? colors::face : frameColor);
        if (sizing) {
            const int c = sizingCorner(w.style);
            for (int x : {c, all.right - 1 - c}) {
                s.fill({x, 0, x + 1, in.top}, colors::black);
                s.fill({x, all.bottom - in.bottom, x + 1, all.bottom}, colors::black);
            }
            for (int y : {c, all.bottom - 1 - c}) {
                s.fill({0, y, in.left, y + 1}, colors::black);
                s.fill({all.right - in.right, y, all.right, y + 1}, colors::black);
            }
        }
        Rect inner{in.left - 1, in.left - 1, all.right - in.right + 1, all.bottom - in.bottom + 1};
        s.fill({inner.left, inner.top, inner.right, inner.top + 1}, colors::black);
        s.fill({inner.left, inner.bottom - 1, inner.right, inner.bottom}, colors::black);
        s.fill({inner.left, inner.top, inner.left + 1, inner.bottom}, colors::black);
        s.fill({inner.right - 1, inner.top, inner.right, inner.bottom}, colors::black);
    } else if (in.left == 1) {
        s.fill({0, 0, all.right, 1}, colors::black);
        s.fill({0, all.bottom - 1, all.right, all.bottom}, colors::black);
        s.fill({0, 0, 1, all.bottom}, colors::black);
        s.fill({all.right - 1, 0, all.right, all.bottom}, colors::black);
    }
    FrameParts p = partsOf(w);
    if (!p.caption.empty()) {
        s.fill(p.caption, active ? colors::activeCaption : colors::inactiveCaption);
        // The line between caption and client area.
        s.fill({p.caption.left, p.caption.bottom, p.caption.right, p.caption.bottom + 1}, colors::black);
        Rect textBox = p.caption;
        if (!p.sysMenu.empty()) {
            drawSysMenuBox(s, p.sysMenu, user().menus().boxLook(w.handle));
            textBox.left = p.sysMenu.right + 1;
        }
        Rect clip = textBox;
        Color textColor = active ? colors::white : colors::black;
        layoutText(&s, gdi().systemFont(), w.text, textBox, TextCenter | TextVCenter | TextSingleLine | TextNoPrefix,
                   textColor, clip);
    }
    if (w.style & WS_VISIBLE) screenChanged(w.rect);
}

Rect sysMenuBoxOnScreen(const Window& w) {
    const Rect box = partsOf(w).sysMenu;
    return box.empty() ? Rect{} : box.offset(w.rect.left, w.rect.top);
}

int hitTestFrame(const Window& w, Point screen) {
    if (!w.rect.contains(screen)) return HTNOWHERE;
    Point p{screen.x - w.rect.left, screen.y - w.rect.top};
    FrameParts parts = partsOf(w);
    if (parts.client.contains(p)) return HTCLIENT;
    if (parts.sysMenu.contains(p)) return HTSYSMENU;
    if (parts.caption.contains(p)) return HTCAPTION;
    return isSizingFrame(w.style) ? sizingHit(w, p) : HTBORDER;
}

}  // namespace win16
