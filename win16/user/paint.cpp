// Invalid regions, WM_PAINT, device contexts for windows, and the screen.
#include "win16/gdi/gdi_tables.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

HDC makeWindowDC(Window& w, const Rect& clientClip) {
    auto dc = std::make_unique<DeviceContext>();
    Rect c = clientInSurface(w);
    dc->window = w.handle;
    dc->target = &topLevel(w).surface;
    dc->origin = {c.left, c.top};
    dc->clip = visibleClient(w).intersect(clientClip.offset(c.left, c.top));
    return gdiTables().add(std::move(dc));
}

// The next window of h's tree to paint, parents before children; frames are
// drawn on the way.
HWND nextPaint(HWND h) {
    Window* w = win(h);
    if (!w || !(w->style & WS_VISIBLE)) return 0;
    if (w->frameDirty) sendMsg(h, WM_NCPAINT, 0, 0);
    if ((w = win(h)) && !w->updateRect.empty()) return h;
    if (!w) return 0;
    std::vector<HWND> kids = w->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (HWND p = nextPaint(*it)) return p;
    return 0;
}

// Without WS_CLIPCHILDREN a window paints over its children: those under
// the part r of its client area must paint again, after it.
void invalidateChildrenUnder(Window& w, const Rect& r) {
    if (w.style & WS_CLIPCHILDREN) return;
    for (HWND ch : w.children()) {
        Window* k = win(ch);
        if (k && (k->style & WS_VISIBLE) && !k->rect.intersect(r).empty()) invalidateWhole(*k);
    }
}

}  // namespace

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

HWND windowToPaint() {
    std::vector<HWND> z = user().windows().zorder();
    for (auto it = z.rbegin(); it != z.rend(); ++it)
        if (HWND p = nextPaint(*it)) return p;
    return 0;
}

void invalidateClient(Window& w, const Rect* rc, bool erase) {
    Rect c = clientInSurface(w);
    Rect client{0, 0, c.width(), c.height()};
    Rect r = rc ? rc->intersect(client) : client;
    if (r.empty()) return;
    w.updateRect = w.updateRect.unite(r);
    w.eraseNeeded = w.eraseNeeded || erase;
    invalidateChildrenUnder(w, r);
}

void invalidateWhole(Window& w) {
    w.frameDirty = true;
    invalidateClient(w, nullptr, true);
}

void invalidateTree(Window& w) {
    invalidateWhole(w);
    for (HWND ch : w.children())
        if (Window* k = win(ch)) invalidateTree(*k);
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
    // A child may have painted since the part it lies in became invalid (an
    // edit draws its new text at once): this paint covers it, so it paints
    // again after its parent, as Windows paints parents before children.
    invalidateChildrenUnder(*w, update);
    *ps = PAINTSTRUCT{};
    // The caret steps off the pixels the paint may cover, until EndPaint.
    user().caret().paintBegins(h);
    HDC dc = makeWindowDC(*w, update);
    ps->hdc = dc;
    ps->rcPaint = {update.left, update.top, update.right, update.bottom};
    ps->fErase = FALSE;
    if (erase) ps->fErase = sendMsg(h, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    return dc;
}

void EndPaint(HWND h, const PAINTSTRUCT FAR* ps) {
    if (ps) gdiTables().removeDc(ps->hdc);
    Window* w = win(h);
    if (!w) return;
    user().caret().paintEnds(h);
    if (isVisible(*w)) screenChanged(windowOnScreen(*w));
}

HDC GetDC(HWND h) {
    Window* w = win(h);
    if (!w) return 0;
    Rect c = clientInSurface(*w);
    return makeWindowDC(*w, {0, 0, c.width(), c.height()});
}

int ReleaseDC(HWND h, HDC dc) {
    DeviceContext* d = gdiTables().dc(dc);
    if (!d || d->memory) return 0;
    gdiTables().removeDc(dc);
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
    std::vector<HWND> kids = w->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) updateTree(*it);
}

void UpdateWindow(HWND h) {
    updateTree(h);
    // The program may not look at its queue for a while (a splash picture
    // waits without it): what was painted must reach the screen now.
    user().screen().present();
}
