// Keyboard focus, activation and mouse capture.
#include "win16/user/focus.h"

#include "win16/kernel/codepage.h"
#include "win16/user/dialog.h"
#include "win16/user/internal.h"

namespace win16 {

void updateTitle() {
    Window* a = win(sys().focus().active());
    std::string title = a && !a->text.empty() ? a->text : std::string("Kalto");
    sys().driver().setTitle(cp1252ToUtf8(title));
}

void Focus::activate(HWND h) {
    Window* w = win(h);
    if (w && (w->isChild() || w->remote)) return;
    HWND old = active_;
    if (old == h) {
        updateTitle();
        return;
    }
    if (win(old)) {
        sendMsg(old, WM_NCACTIVATE, 0, 0);
        sendMsg(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(h, 0));
        if (Window* o = win(old)) o->frameDirty = true;
    }
    active_ = h;
    if (focus_ && topLevelOf(focus_) != h) {
        HWND lost = focus_;
        focus_ = 0;
        sendMsg(lost, WM_KILLFOCUS, 0, 0);
    }
    if ((w = win(h))) {
        w->frameDirty = true;
        sendMsg(h, WM_NCACTIVATE, 1, 0);
        sendMsg(h, WM_ACTIVATE, WA_ACTIVE, MAKELONG(old, 0));
    }
    updateTitle();
}

HWND Focus::setFocus(HWND h) {
    HWND old = focus_;
    if (h == old) return old;
    Window* w = win(h);
    if (h && (!w || w->remote || !isEnabled(*w))) return old;
    if (w) {
        HWND top = topLevel(*w).handle;
        if (top != active_) activate(top);
        // Activation may already have placed the focus.
        if (focus_ == h) return old;
        old = focus_;
    }
    focus_ = h;
    // A dialog remembers the control that had the focus last, to give it back
    // when the dialog is active again: after a modal dialog it owned, say,
    // which took the focus away from it by disabling it first.
    if (HWND d = dialogOf(h); d && d != h) win(d)->dialog->focusSave = h;
    if (old && win(old)) sendMsg(old, WM_KILLFOCUS, h, 0);
    // The window that lost the focus may have moved it on meanwhile.
    if (h && focus_ == h && win(h)) sendMsg(h, WM_SETFOCUS, old, 0);
    return old;
}

void Focus::hidden(HWND top, HWND next) {
    // The focus leaves with the activation, and its control hears of it (an
    // edit tells its dialog EN_KILLFOCUS when the dialog ends).
    activate(next);
    if (focus_ && topLevelOf(focus_) == top) {
        // The activation stayed elsewhere: the focus goes all the same.
        HWND lost = focus_;
        focus_ = 0;
        sendMsg(lost, WM_KILLFOCUS, 0, 0);
    }
}

HWND Focus::setCapture(HWND h) {
    HWND old = capture_;
    capture_ = win(h) ? h : 0;
    return old;
}

void Focus::forget(HWND h) {
    if (focus_ == h) focus_ = 0;
    if (capture_ == h) capture_ = 0;
    if (active_ == h) active_ = 0;
}

}  // namespace win16

using namespace win16;

HWND SetFocus(HWND h) { return sys().focus().setFocus(h); }

HWND GetFocus(void) { return sys().focus().focus(); }

HWND SetActiveWindow(HWND h) {
    HWND old = sys().focus().active();
    Window* w = win(h);
    if (w && !w->isChild() && isVisible(*w) && isEnabled(*w)) sys().focus().activate(h);
    return old;
}

HWND GetActiveWindow(void) { return sys().focus().active(); }

HWND SetCapture(HWND h) { return sys().focus().setCapture(h); }

void ReleaseCapture(void) { sys().focus().releaseCapture(); }

HWND GetCapture(void) { return sys().focus().capture(); }
