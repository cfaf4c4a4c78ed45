// Keyboard focus, activation and mouse capture.
#include "win16/user/focus.h"

#include <vector>

#include "win16/kernel/codepage.h"
#include "win16/user/desktop_title.h"
#include "win16/user/dialog.h"
#include "win16/user/internal.h"
#include "win16/user/message_box.h"

namespace win16 {

void updateTitle() {
    std::vector<TitleLink> chain;
    // Owners are few; the bound only guards against a loop of them.
    for (Window* w = win(user().focus().active()); w && chain.size() < 32; w = win(w->owner))
        chain.push_back({w->text, isMessageBox(w->handle)});
    user().driver().setTitle(cp1252ToUtf8(desktopTitle(chain)));
}

void Focus::activate(HWND h) {
    Window* w = win(h);
    if (w && (w->isChild() || w->remote)) return;
    HWND old = active_;
    if (old == h) {
        updateTitle();
        return;
    }
    if (!appActive_) {
        // Another application has the desktop's focus: the program's own
        // activation moves all the same, and is told nothing now. The window
        // that lost it heard WM_ACTIVATE(WA_INACTIVE) when the application
        // did, and there is no focus to take away; the new one hears
        // WM_NCACTIVATE and WM_ACTIVATE when the program is active again.
        active_ = h;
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
    // A dialog remembers the control that had the focus last, to give it back
    // when the dialog is active again: after a modal dialog it owned, say,
    // which took the focus away from it by disabling it first.
    if (HWND d = dialogOf(h); d && d != h) win(d)->dialog->focusSave = h;
    // While another application is active no window of the program has the
    // focus: the dialog's record above is where it goes when the program
    // comes back.
    if (!appActive_) return old;
    focus_ = h;
    if (old && win(old)) sendMsg(old, WM_KILLFOCUS, h, 0);
    // The window that lost the focus may have moved it on meanwhile.
    if (h && focus_ == h && win(h)) sendMsg(h, WM_SETFOCUS, old, 0);
    if (h && focus_ == h) defaultButtonFollowsFocus(h);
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

// Windows 3.1 names the other task in wParam's companion; the desktop's
// other programs are no tasks of ours, so it is 0, as is the window the
// activation goes to or comes from in WM_ACTIVATE.
void Focus::appDeactivated() {
    if (!appActive_) return;
    appActive_ = false;
    // The active window stays recorded: it is the program's, the one that is
    // active again when the program comes back, and what GetActiveWindow
    // answers meanwhile (Windows would name the other program's window,
    // which is none of ours: owners, modal loops and the script runner go on
    // finding their window).
    if (win(active_)) {
        sendMsg(active_, WM_NCACTIVATE, FALSE, 0);
        if (win(active_)) sendMsg(active_, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    tellApp(FALSE);
    if (focus_) {
        HWND lost = focus_;
        focus_ = 0;
        if (win(lost)) sendMsg(lost, WM_KILLFOCUS, 0, 0);
    }
}

void Focus::appActivated(HWND h) {
    if (appActive_) return;
    appActive_ = true;
    tellApp(TRUE);
    Window* w = win(h);
    if (w && !w->isChild() && !w->remote) active_ = h;
    if (win(active_)) {
        sendMsg(active_, WM_NCACTIVATE, TRUE, 0);
        // The dialog gives the focus back to the control that had it.
        if (win(active_)) sendMsg(active_, WM_ACTIVATE, WA_ACTIVE, 0);
    }
    updateTitle();
}

void Focus::tellApp(BOOL active) {
    // Every top-level window of the program, shown or not; a procedure may
    // destroy windows meanwhile, so the list is taken first.
    const std::vector<HWND> tops = user().windows().zorder();
    for (HWND t : tops)
        if (Window* tw = win(t); tw && !tw->remote) sendMsg(t, WM_ACTIVATEAPP, WPARAM(active), 0);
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

HWND SetFocus(HWND h) { return user().focus().setFocus(h); }

HWND GetFocus(void) { return user().focus().focus(); }

HWND SetActiveWindow(HWND h) {
    HWND old = user().focus().active();
    Window* w = win(h);
    if (w && !w->isChild() && isVisible(*w) && isEnabled(*w)) user().focus().activate(h);
    return old;
}

HWND GetActiveWindow(void) { return user().focus().active(); }

HWND SetCapture(HWND h) { return user().focus().setCapture(h); }

void ReleaseCapture(void) { user().focus().releaseCapture(); }

HWND GetCapture(void) { return user().focus().capture(); }
