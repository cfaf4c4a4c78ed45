// Keyboard focus, activation and mouse capture.
#include "win16/kernel/codepage.h"
#include "win16/user/dialog.h"
#include "win16/user/internal.h"

namespace win16 {

void updateTitle() {
    Window* a = win(sys().active);
    std::string title = a && !a->text.empty() ? a->text : std::string("Kalto");
    sys().driver().setTitle(cp1252ToUtf8(title));
}

void activateWindow(HWND h) {
    Window* w = win(h);
    if (w && (w->isChild() || w->remote)) return;
    HWND old = sys().active;
    if (old == h) {
        updateTitle();
        return;
    }
    if (Window* o = win(old)) {
        sendMsg(old, WM_NCACTIVATE, 0, 0);
        sendMsg(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(h, 0));
        if (win(old)) win(old)->frameDirty = true;
        (void)o;
    }
    sys().active = h;
    if (sys().focus && topLevelOf(sys().focus) != h) {
        // The focus leaves with the activation.
        HWND lost = sys().focus;
        sys().focus = 0;
        sendMsg(lost, WM_KILLFOCUS, 0, 0);
    }
    if (w) {
        w->frameDirty = true;
        sendMsg(h, WM_NCACTIVATE, 1, 0);
        sendMsg(h, WM_ACTIVATE, WA_ACTIVE, MAKELONG(old, 0));
    }
    updateTitle();
}

}  // namespace win16

using namespace win16;

HWND SetFocus(HWND h) {
    HWND old = sys().focus;
    if (h == old) return old;
    Window* w = win(h);
    if (h && (!w || w->remote || !isEnabled(*w))) return old;
    if (w) {
        HWND top = topLevel(*w).handle;
        if (top != sys().active) activateWindow(top);
        // Activation may already have placed the focus.
        if (sys().focus == h) return old;
        old = sys().focus;
    }
    sys().focus = h;
    // A dialog remembers the control that had the focus last, to give it back
    // when the dialog is active again: after a modal dialog it owned, say,
    // which took the focus away from it by disabling it first.
    if (HWND d = dialogOf(h); d && d != h) win(d)->dialog->focusSave = h;
    if (old && win(old)) sendMsg(old, WM_KILLFOCUS, h, 0);
    // The window that lost the focus may have moved it on meanwhile.
    if (h && sys().focus == h && win(h)) sendMsg(h, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus(void) { return sys().focus; }

HWND SetActiveWindow(HWND h) {
    HWND old = sys().active;
    Window* w = win(h);
    if (w && !w->isChild() && isVisible(*w) && isEnabled(*w)) activateWindow(h);
    return old;
}

HWND GetActiveWindow(void) { return sys().active; }

HWND SetCapture(HWND h) {
    HWND old = sys().capture;
    sys().capture = win(h) ? h : 0;
    return old;
}

void ReleaseCapture(void) { sys().capture = 0; }

HWND GetCapture(void) { return sys().capture; }
