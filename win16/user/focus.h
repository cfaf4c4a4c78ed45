// The keyboard focus, the active top-level window and the mouse capture,
// with the rules that move them: the messages each change sends, in the
// order Windows sends them.
#pragma once

#include "win16/user.h"

namespace win16 {

class Focus {
public:
    HWND focus() const { return focus_; }
    HWND active() const { return active_; }
    HWND capture() const { return capture_; }
    // Whether the program is the desktop's active application. It starts
    // so, as a program started from the Program Manager does.
    bool appActive() const { return appActive_; }

    // SetFocus: activates the control's top-level window first; returns the
    // window that had the focus.
    HWND setFocus(HWND h);
    // Makes h (a top-level window, or 0) the active window. The focus leaves
    // with the activation.
    void activate(HWND h);
    // A top-level window that is hidden gives the activation to next; a
    // control of its own that had the focus loses it and is told so.
    void hidden(HWND top, HWND next);

    // Another application took the desktop's focus: the active window draws
    // its caption inactive, every top-level window hears WM_ACTIVATEAPP and
    // the focus goes, to come back with the activation.
    void appDeactivated();
    // The program is the active application again, h (0: the window that
    // was active) its active window.
    void appActivated(HWND h = 0);

    HWND setCapture(HWND h);
    void releaseCapture() { capture_ = 0; }

    // A destroyed window holds none of them any more.
    void forget(HWND h);

private:
    // WM_ACTIVATEAPP to every top-level window of the program.
    void tellApp(BOOL active);

    HWND focus_ = 0;
    HWND active_ = 0;
    HWND capture_ = 0;
    bool appActive_ = true;
};

}  // namespace win16
