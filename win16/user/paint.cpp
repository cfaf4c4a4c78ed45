// Invalid regions, WM_PAINT, device contexts for windows, and the screen.
#include "win16/user/internal.h"

namespace win16 {
namespace {

// The client area in surface coordinates, cut by every ancestor's client area.
Rect visibleClient(const Window& w) {
    Rect r = clientInSurface(w);
    const Window* p = &w;
    while (p->isChild()) {
        p = win(p->parent);
        if (!p) break;
        r = r.intersect(clientInSurface(*p));
    }
    return r;
}

HDC makeWindowDC(const Window& w, const Rect& clientClip) {
    auto dc = std::make_unique<DeviceContext>();
    Rect c = clientInSurface(w);
    dc->window = w.handle;
    dc->origin = {c.left, c.top};
    dc->clip = visibleClient(w).intersect(clientClip.offset(c.left, c.top));
    return sys().dcs.add(std::move(dc));
}

}  // namespace

void screenChanged(const Rect& r) { sys().screenDirty = sys().screenDirty.unite(r.intersect(sys().screen.bounds())); }

void invalidateClient(Window& w, const Rect* rc, bool erase) {
    Rect c = clientInSurface(w);
    Rect client{0, 0, c.width(), c.height()};
    Rect r = rc ? rc->intersect(client) : client;
    if (r.empty()) return;
    w.updateRect = w.updateRect.unite(r);
    w.eraseNeeded = w.eraseNeeded || erase;
    if (w.style & WS_CLIPCHILDREN) return;
    // Without WS_CLIPCHILDREN the parent paints over its children, so they
    // must paint again after it.
    for (HWND ch : w.children) {
        Window* k = win(ch);
        if (k && !k->rect.intersect(r).empty()) invalidateWhole(*k);
    }
}

void invalidateWhole(Window& w) {
    w.frameDirty = true;
    invalidateClient(w, nullptr, true);
}

void composeAndPresent() {
    System& s = sys();
    Rect dirty = s.screenDirty;
    if (dirty.empty()) return;
    s.screen.fill(dirty, toColor(GetSysColor(COLOR_BACKGROUND)));
    for (auto it = s.zorder.rbegin(); it != s.zorder.rend(); ++it) {
        Window* w = win(*it);
        if (!w || w->remote || !(w->style & WS_VISIBLE) || w->surface.empty()) continue;
        s.screen.blit(w->surface, w->surface.bounds(), {w->rect.left, w->rect.top}, dirty);
    }
    s.screenDirty = {};
    s.driver().present(s.screen, dirty);
}

}  // namespace win16

using namespace win16;

void InvalidateRect(HWND h, const RECT FAR* rc, BOOL erase) {
    Window* w = win(h);
    if (!w) return;
    if (rc) {
        Rect r{rc->left, rc->top, rc->right, rc->bottom};
        invalidateClient(*w, &r, erase);
    } else {
        invalidateClient(*w, nullptr, erase);
    }
}

void ValidateRect(HWND h, const RECT FAR*) {
    if (Window* w = win(h)) w->updateRect = {}, w->eraseNeeded = false;
}

HDC BeginPaint(HWND h, PAINTSTRUCT FAR* ps) {
    Window* w = win(h);
    if (!w || !ps) return 0;
    if (w->frameDirty) sendMsg(h, WM_NCPAINT, 0, 0);
    if (!(w = win(h))) return 0;
    Rect update = w->updateRect;
    bool erase = w->eraseNeeded;
    w->updateRect = {};
    w->eraseNeeded = false;
    *ps = PAINTSTRUCT{};
    HDC dc = makeWindowDC(*w, update);
    ps->hdc = dc;
    ps->rcPaint = {update.left, update.top, update.right, update.bottom};
    ps->fErase = FALSE;
    if (erase) ps->fErase = sendMsg(h, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    return dc;
}

void EndPaint(HWND h, const PAINTSTRUCT FAR* ps) {
    if (ps) sys().dcs.remove(ps->hdc);
    if (Window* w = win(h); w && isVisible(*w)) screenChanged(windowOnScreen(*w));
}

HDC GetDC(HWND h) {
    Window* w = win(h);
    if (!w) return 0;
    Rect c = clientInSurface(*w);
    return makeWindowDC(*w, {0, 0, c.width(), c.height()});
}

int ReleaseDC(HWND h, HDC dc) {
    DeviceContext* d = sys().dcs.get(dc);
    if (!d || d->memory) return 0;
    sys().dcs.remove(dc);
    if (Window* w = win(h); w && isVisible(*w)) screenChanged(windowOnScreen(*w));
    return 1;
}

static void updateTree(HWND h) {
    Window* w = win(h);
    if (!w || !isVisible(*w)) return;
    if (w->frameDirty) sendMsg(h, WM_NCPAINT, 0, 0);
    if ((w = win(h)) && !w->updateRect.empty()) {
        sendMsg(h, WM_PAINT, 0, 0);
        if ((w = win(h))) w->updateRect = {}, w->eraseNeeded = false;
    }
    if (!(w = win(h))) return;
    std::vector<HWND> kids = w->children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) updateTree(*it);
}

void UpdateWindow(HWND h) {
    updateTree(h);
    // The program may not look at its queue for a while (a splash picture
    // waits without it): what was painted must reach the screen now.
    composeAndPresent();
}
