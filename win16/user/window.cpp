// Window classes, the window tree, position, size and visibility.
#include <algorithm>
#include <cstring>

#include "win16/gdi/bmp.h"
#include "win16/gdi/gdi_tables.h"
#include "win16/user/dialog.h"
#include "win16/user/internal.h"

namespace win16 {

// The destructor is defined here because window.h only declares DialogState: the unique_ptr to it
// can be destroyed only where that type is complete.
Window::~Window() = default;

namespace {

const WindowClass* findClass(LPCSTR name) { return user().windows().findClass(name ? name : ""); }

void notifyShown(Window& w, bool shown) {
    Observer* o = user().observer();
    if (w.isChild() || !o) return;
    if (shown)
        o->shown(w.handle);
    else
        o->hidden(w.handle);
}

// Top-level windows other than h that could take the activation when h goes.
HWND nextToActivate(HWND gone) {
    // The owner comes first if it is visible and enabled, then the topmost other window that is. A
    // proxy for another instance is passed over, and 0 means there is no candidate.
    Window* w = win(gone);
    if (w && w->owner) {
        Window* o = win(w->owner);
        if (o && isVisible(*o) && isEnabled(*o)) return w->owner;
    }
    for (HWND h : user().windows().zorder()) {
        Window* c = win(h);
        if (h != gone && c && isVisible(*c) && isEnabled(*c) && !c->remote) return h;
    }
    return 0;
}

}  // namespace

Window* windowOf(HWND h) { return win(h); }

void registerBuiltInClass(const char* name, UINT style, WNDPROC_T proc, HBRUSH background) {
    WindowClass c;
    c.name = name;
    c.style = style;
    c.proc = proc;
    c.background = background;
    c.builtIn = true;
    user().windows().addClass(std::move(c));
}

Window& topLevel(Window& w) {
    Window* p = &w;
    while (p->isChild() && win(p->parent)) p = win(p->parent);
    return *p;
}

HWND topLevelOf(HWND h) {
    Window* w = win(h);
    return w ? topLevel(*w).handle : 0;
}

// A window counts as visible when it and each ancestor up to the top-level window have WS_VISIBLE.
// A child with the bit set inside a hidden parent is not visible; owners are not asked.
bool isVisible(const Window& w) {
    const Window* p = &w;
    while (p) {
        if (!(p->style & WS_VISIBLE)) return false;
        p = p->isChild() ? win(p->parent) : nullptr;
    }
    return true;
}

bool isEnabled(const Window& w) { return !(w.style & WS_DISABLED); }

Insets frameInsets(DWORD style) {
    if (style & WS_CHILD) return style & WS_BORDER ? Insets{1, 1, 1, 1} : Insets{};
    Insets in;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the masked comparison picks out
    // WS_DLGFRAME alone. A style of just WS_CAPTION falls through to a border of 1, and its top
    // inset becomes 1 + kCaptionHeight + 1.
    bool modalFrame = (style & DS_MODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME;
    int f = modalFrame                ? GetSystemMetrics(SM_CXDLGFRAME)
            : (style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME)
            : (style & WS_BORDER)     ? 1
                                      : 0;
    in = {f, f, f, f};
    if ((style & WS_CAPTION) == WS_CAPTION) in.top += kCaptionHeight + 1;
    return in;
}

// Gives the client area in pixels of the top-level window's surface, which children share. Each
// level adds its parent's client origin and its own position: with a parent client area at (4,
// 24), a bordered child at (10, 20) has its client area at (4 + 10 + 1, 24 + 20 + 1) = (15, 45).
Rect clientInSurface(const Window& w) {
    Insets in = frameInsets(w.style);
    Rect r{in.left, in.top, std::max(in.left, w.rect.width() - in.right),
           std::max(in.top, w.rect.height() - in.bottom)};
    if (!w.isChild()) return r;
    Window* parent = win(w.parent);
    if (!parent) return r;
    Rect pc = clientInSurface(*parent);
    return r.offset(pc.left + w.rect.left, pc.top + w.rect.top);
}

Point clientOriginOnScreen(const Window& w) {
    Rect c = clientInSurface(w);
    Rect top = topLevel(const_cast<Window&>(w)).rect;
    return {top.left + c.left, top.top + c.top};
}

Rect windowOnScreen(const Window& w) {
    if (!w.isChild()) return w.rect;
    Window* parent = win(w.parent);
    // A child's rect is relative to its parent's client area, so the parent's client origin is
    // added. The child's own client origin already includes its position and frame.
    Point o = parent ? clientOriginOnScreen(*parent) : Point{};
    return w.rect.offset(o.x, o.y);
}

}  // namespace win16

using namespace win16;

BOOL RegisterClass(const WNDCLASS FAR* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return FALSE;
    WindowClass c;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.instance = wc->hInstance;
    c.icon = wc->hIcon;
    c.background = wc->hbrBackground;
    if (!user().windows().addClass(std::move(c))) return FALSE;
    // The program's icon is its window class's: the desktop shows it on the screen's window.
    if (wc->hIcon) {
        if (auto icon = iconImage(wc->hIcon)) user().driver().setIcon(icon->pixels, icon->mask);
    }
    return TRUE;
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE) { return user().windows().removeClass(name ? name : "") ? TRUE : FALSE; }

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu, HINSTANCE instance, void FAR* param) {
    const WindowClass* cls = findClass(className);
    if (!cls) return 0;
    bool child = (style & WS_CHILD) != 0;
    if (child && !win(parent)) return 0;
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->cls = cls;
    w->proc = cls->proc;
    w->instance = instance;
    w->text = windowName ? windowName : "";
    // WS_VISIBLE is held back until the end: ShowWindow acts on a change of the bit, and with it
    // already set would skip WM_SHOWWINDOW and the observer.
    w->style = style & ~WS_VISIBLE;
    w->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (child) {
        w->parent = parent;
        w->id = WORD(menu);
    } else {
        Window* o = win(parent);
        // The owner is a top-level window: when a child is passed, the top-level window that
        // contains it is taken instead. An unknown handle leaves the window unowned.
        w->owner = o ? topLevel(*o).handle : 0;
        w->surface = Surface(w->rect.width(), w->rect.height(), rgb(255, 255, 255));
    }
    w->updateRect = Rect{0, 0, w->rect.width(), w->rect.height()};
    w->eraseNeeded = true;
    w->frameDirty = true;
    HWND h = user().windows().add(std::move(owned));
    if (!h) return 0;

    (void)param;
    // Either message can refuse the window: 0 from WM_NCCREATE, in which case WM_CREATE isn't
    // sent, or -1 from WM_CREATE. The window is already in the tree by then, so it has to leave
    // through DestroyWindow.
    if (!sendMsg(h, WM_NCCREATE, 0, 0) || sendMsg(h, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(h);
        return 0;
    }
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return h;
}

void win16::destroyTree(HWND h) {
    Window* w = win(h);
    if (!w || w->destroying) return;
    // Set before the first message, so that a handler that calls DestroyWindow on this window gets
    // FALSE instead of starting a second teardown.
    w->destroying = true;
    sendMsg(h, WM_DESTROY, 0, 0);
    // A copy, because each child's teardown ends in remove(), which erases it from the parent's
    // own list. The children go between their parent's WM_DESTROY and WM_NCDESTROY.
    std::vector<HWND> kids = w->children();
    for (HWND c : kids) destroyTree(c);
    sendMsg(h, WM_NCDESTROY, 0, 0);
    // Nothing may go on naming the window.
    User& s = user();
    s.focus().forget(h);
    s.input().forget(h);
    s.menus().forget(h);
    s.queue().forget(h);
    s.caret().forget(h);
    gdiTables().windowGone(h);
    s.windows().remove(h);
}

BOOL DestroyWindow(HWND h) {
    Window* w = win(h);
    if (!w || w->destroying) return FALSE;
    bool top = !w->isChild();
    if (isVisible(*w) || (top && (w->style & WS_VISIBLE))) ShowWindow(h, SW_HIDE);
    // Owned top-level windows go with their owner.
    std::vector<HWND> owned;
    // The handles are gathered before the first is destroyed, since destroying them changes the
    // Z-order being walked. Each goes through DestroyWindow, so the windows it owns follow in
    // turn.
    for (HWND o : user().windows().zorder())
        if (Window* ow = win(o); ow && ow->owner == h) owned.push_back(o);
    for (HWND o : owned) DestroyWindow(o);
    if (top && user().observer()) user().observer()->destroyed(h);
    destroyTree(h);
    if (top) {
        if (!user().focus().active()) user().focus().activate(nextToActivate(h));
        updateTitle();
    }
    return TRUE;
}

BOOL IsWindow(HWND h) { return win(h) != nullptr; }

BOOL ShowWindow(HWND h, int cmd) {
    Window* w = win(h);
    if (!w) return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = cmd != SW_HIDE;
    // The WS_VISIBLE bit already matches, so no WM_SHOWWINDOW is sent. Showing a visible top-level
    // window again still activates it, unless it is disabled or the command is one of the two that
    // don't activate.
    if (show == wasVisible) {
        if (show && !w->isChild() && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && isEnabled(*w))
            user().focus().activate(h);
        return wasVisible;
    }
    sendMsg(h, WM_SHOWWINDOW, show ? 1 : 0, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window, so the pointer is looked up again
    // before use.
    w = win(h);
    if (!w) return FALSE;
    if (show) {
        w->style |= WS_VISIBLE;
        invalidateWhole(*w);
        if (!w->isChild()) {
            notifyShown(*w, true);
            screenChanged(w->rect);
            if (cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && isEnabled(*w)) user().focus().activate(h);
        }
    } else {
        Rect onScreen = windowOnScreen(*w);
        w->style &= ~WS_VISIBLE;
        if (w->isChild()) {
            if (Window* p = win(w->parent)) {
                Rect r = w->rect;
                invalidateClient(*p, &r, true);
            }
            if (user().focus().focus() == h) SetFocus(0);
        } else {
            notifyShown(*w, false);
            screenChanged(onScreen);
            const Focus& f = user().focus();
            // The focus can sit in a child of h, so the top-level window of the focus is compared
            // as well as the active window.
            if (f.active() == h || (f.focus() && topLevelOf(f.focus()) == h))
                user().focus().hidden(h, nextToActivate(h));
        }
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND h) {
    Window* w = win(h);
    return w && isVisible(*w);
}

BOOL EnableWindow(HWND h, BOOL enable) {
    Window* w = win(h);
    if (!w) return FALSE;
    bool wasDisabled = !isEnabled(*w);
    // True when the window is already in the requested state: enable TRUE with wasDisabled false
    // compares true with true, and the call returns FALSE without WM_ENABLE. The return value
    // tells the state before the call.
    if (bool(enable) == !wasDisabled) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled window can't keep the focus.
        HWND f = user().focus().focus();
        if (f && (f == h || (topLevelOf(f) == h && !w->isChild()))) SetFocus(0);
    }
    sendMsg(h, WM_ENABLE, enable ? 1 : 0, 0);
    if ((w = win(h))) invalidateClient(*w, nullptr, true);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND h) {
    Window* w = win(h);
    return w && isEnabled(*w);
}

// MoveWindow and SetWindowPos both end up here; move and size say which of the values count. The
// rect and the surface are settled before WM_MOVE and WM_SIZE go out, so their handlers see the
// new geometry.
static void placeWindow(HWND h, int x, int y, int cx, int cy, bool move, bool size, bool redraw) {
    Window* w = win(h);
    if (!w) return;
    Rect old = w->rect;
    Rect oldScreen = windowOnScreen(*w);
    Rect r = old;
    if (move) r = {x, y, x + r.width(), y + r.height()};
    // Sizing starts from the corner already moved. From {10, 10, 110, 60}, a move to (20, 30)
    // gives {20, 30, 120, 80}, and a size of 50 by 40 then gives {20, 30, 70, 70}. Negative sizes
    // become 0.
    if (size) r.right = r.left + std::max(cx, 0), r.bottom = r.top + std::max(cy, 0);
    if (r == old) return;
    w->rect = r;
    bool resized = r.width() != old.width() || r.height() != old.height();
    if (!w->isChild()) {
        if (resized) {
            // The surface is as large as the window rectangle, so a resize replaces it and the old
            // pixels are lost. A move alone keeps it.
            w->surface = Surface(r.width(), r.height(), rgb(255, 255, 255));
            user().caret().surfaceReplaced(h);
            // The new pixels hold nothing yet: children clipped out of their
            // parent's painting (WS_CLIPCHILDREN) must paint again too.
            invalidateTree(*w);
        }
        if (w->style & WS_VISIBLE) {
            screenChanged(oldScreen);
            screenChanged(r);
        }
    } else if (Window* p = win(w->parent)) {
        invalidateClient(*p, &old, true);
        invalidateWhole(*w);
    }
    // WM_MOVE only when the window moved; it gives where the client area now starts.
    if (old.left != r.left || old.top != r.top) {
        Insets in = frameInsets(w->style);
        sendMsg(h, WM_MOVE, 0, MAKELONG(r.left + in.left, r.top + in.top));
    }
    if (resized) {
        Rect c = clientInSurface(*w);
        sendMsg(h, WM_SIZE, 0, MAKELONG(c.width(), c.height()));
    }
    if ((w = win(h)) && redraw && isVisible(*w)) invalidateWhole(*w);
    if ((w = win(h)) && !w->isChild() && (w->style & WS_VISIBLE) && user().observer()) user().observer()->moved(h);
}

void MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint) {
    placeWindow(h, x, y, cx, cy, true, true, repaint);
}

BOOL SetWindowPos(HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = win(h);
    if (!w) return FALSE;
    placeWindow(h, x, y, cx, cy, !(flags & SWP_NOMOVE), !(flags & SWP_NOSIZE), !(flags & SWP_NOREDRAW));
    if (!(flags & SWP_NOZORDER) && !w->isChild()) {
        if (after == HWND_BOTTOM)
            user().windows().lower(h);
        else
            user().windows().raise(h);
        screenChanged(w->rect);
    }
    if (flags & SWP_SHOWWINDOW) ShowWindow(h, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(h, SW_HIDE);
    return TRUE;
}

void GetWindowRect(HWND h, RECT FAR* r) {
    Window* w = win(h);
    if (!w || !r) return;
    Rect s = windowOnScreen(*w);
    *r = {s.left, s.top, s.right, s.bottom};
}

void GetClientRect(HWND h, RECT FAR* r) {
    Window* w = win(h);
    if (!w || !r) return;
    Rect c = clientInSurface(*w);
    *r = {0, 0, c.width(), c.height()};
}

void ClientToScreen(HWND h, POINT FAR* p) {
    Window* w = win(h);
    if (!w || !p) return;
    Point o = clientOriginOnScreen(*w);
    p->x += o.x;
    p->y += o.y;
}

void ScreenToClient(HWND h, POINT FAR* p) {
    Window* w = win(h);
    if (!w || !p) return;
    Point o = clientOriginOnScreen(*w);
    p->x -= o.x;
    p->y -= o.y;
}

HWND GetWindow(HWND h, UINT rel) {
    Window* w = win(h);
    if (!w) return 0;
    if (rel == GW_OWNER) return w->isChild() ? 0 : w->owner;
    if (rel == GW_CHILD) return w->children().empty() ? 0 : w->children().front();
    const std::vector<HWND>* list = nullptr;
    if (w->isChild()) {
        Window* p = win(w->parent);
        if (!p) return 0;
        list = &p->children();
    } else {
        list = &user().windows().zorder();
    }
    if (list->empty()) return 0;
    auto it = std::find(list->begin(), list->end(), h);
    switch (rel) {
        case GW_HWNDFIRST: return list->front();
        case GW_HWNDLAST: return list->back();
        // With siblings A, B and C, the next of B is C, while the next of C and the previous of A
        // are 0. The end test also covers a handle that isn't in the list.
        case GW_HWNDNEXT: return (it == list->end() || it + 1 == list->end()) ? 0 : *(it + 1);
        case GW_HWNDPREV: return (it == list->begin() || it == list->end()) ? 0 : *(it - 1);
        default: return 0;
    }
}

HWND GetParent(HWND h) {
    Window* w = win(h);
    if (!w) return 0;
    return w->isChild() ? w->parent : w->owner;
}

WORD GetWindowWord(HWND h, int offset) {
    Window* w = win(h);
    if (!w) return 0;
    switch (offset) {
        case GWW_HINSTANCE: return w->instance;
        case GWW_HWNDPARENT: return GetParent(h);
        case GWW_ID: return w->id;
        default: return 0;
    }
}

LONG GetWindowLong(HWND h, int offset) {
    Window* w = win(h);
    if (!w) return 0;
    if (offset == GWL_STYLE) return LONG(w->style);
    if (offset == DWL_MSGRESULT && w->dialog) return w->dialog->msgResult;
    if (offset == DWL_USER && w->dialog) return w->dialog->user;
    return 0;
}

LONG SetWindowLong(HWND h, int offset, LONG value) {
    Window* w = win(h);
    if (!w) return 0;
    LONG old = GetWindowLong(h, offset);
    if (offset == GWL_STYLE) {
        // Replaces the whole style word and repaints, but sends neither WM_SHOWWINDOW nor
        // WM_ENABLE and moves no focus; ShowWindow and EnableWindow do that work.
        w->style = DWORD(value);
        invalidateWhole(*w);
    } else if (offset == DWL_MSGRESULT && w->dialog) {
        w->dialog->msgResult = value;
    } else if (offset == DWL_USER && w->dialog) {
        w->dialog->user = value;
    }
    return old;
}

HWND FindWindow(LPCSTR className, LPCSTR title) {
    const WindowClass* cls = className ? findClass(className) : nullptr;
    for (HWND h : user().windows().zorder()) {
        Window* w = win(h);
        if (!w || w->remote) continue;
        // Classes are compared by address, which works because findClass returns the one stored
        // entry. A name that isn't registered gives null, which matches no window made by
        // CreateWindow.
        if (className && w->cls != cls) continue;
        if (title && w->text != title) continue;
        return h;
    }
    // The main window of another running instance stands behind a proxy.
    if (kernel().previousInstance()) {
        // At most one proxy is made: a later call finds it here, whatever class or title it asks
        // for.
        for (HWND h : user().windows().zorder())
            if (Window* w = win(h); w && w->remote) return h;
        auto proxy = std::make_unique<Window>();
        proxy->remote = true;
        proxy->cls = cls;
        proxy->text = title ? title : "";
        HWND h = user().windows().add(std::move(proxy));
        // The proxy's style is 0, so it counts as a hidden top-level window; putting it last keeps
        // the program's own windows ahead of it in the Z-order.
        user().windows().lower(h);
        return h;
    }
    return 0;
}

BOOL BringWindowToTop(HWND h) {
    Window* w = win(h);
    if (!w) return FALSE;
    if (w->remote) return kernel().raisePreviousInstance() ? TRUE : FALSE;
    Window& top = topLevel(*w);
    user().windows().raise(top.handle);
    if (top.style & WS_VISIBLE) {
        screenChanged(top.rect);
        if (isEnabled(top)) user().focus().activate(top.handle);
    }
    return TRUE;
}

// The text goes through messages here and in the two functions below, so the window procedure
// decides what a window's text is.
void SetWindowText(HWND h, LPCSTR text) { sendMsg(h, WM_SETTEXT, 0, FarPtr(text)); }

int GetWindowText(HWND h, LPSTR buffer, int max) {
    if (!buffer || max <= 0) return 0;
    return int(sendMsg(h, WM_GETTEXT, WPARAM(max), FarPtr(buffer)));
}

int GetWindowTextLength(HWND h) { return int(sendMsg(h, WM_GETTEXTLENGTH, 0, 0)); }
