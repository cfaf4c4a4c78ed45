#include "win16/drivers/sdl/x11_library.h"

namespace win16 {

namespace {

using XWindow = unsigned long;  // Xlib's Window and Atom
using InternAtom = XWindow (*)(void*, const char*, int);
using RootWindow = XWindow (*)(void*);
using Free = int (*)(void*);
using GetWindowProperty = int (*)(void*, XWindow, XWindow, long, long, int, XWindow, XWindow*, int*, unsigned long*,
                                  unsigned long*, unsigned char**);
using ErrorHandler = int (*)(void*, void*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(void*, int);
constexpr XWindow kWindowType = 33;  // XA_WINDOW

// A window that has gone is an error of the X server's, which Xlib's own
// handler would end the program for.
int ignoreError(void*, void*) { return 0; }

}  // namespace

bool x11WindowManagerRuns() {
    const X11Library x;
    const auto open = x.get<X11Library::OpenDisplay>("XOpenDisplay");
    const auto close = x.get<X11Library::CloseDisplay>("XCloseDisplay");
    const auto intern = x.get<InternAtom>("XInternAtom");
    const auto root = x.get<RootWindow>("XDefaultRootWindow");
    const auto property = x.get<GetWindowProperty>("XGetWindowProperty");
    const auto release = x.get<Free>("XFree");
    const auto onError = x.get<SetErrorHandler>("XSetErrorHandler");
    const auto sync = x.get<Sync>("XSync");
    // Not knowing, a frame is the safer guess.
    if (!open || !close || !intern || !root || !property || !release || !onError || !sync) return true;
    void* display = open(nullptr);
    if (!display) return true;
    const XWindow check = intern(display, "_NET_SUPPORTING_WM_CHECK", 0);
    // The window the root names, 0 for none.
    auto named = [&](XWindow on) -> XWindow {
        XWindow type = 0, found = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (property(display, on, check, 0, 1, 0, kWindowType, &type, &format, &items, &after, &data) == 0 && data) {
            if (type == kWindowType && format == 32 && items == 1) found = *reinterpret_cast<unsigned long*>(data);
            release(data);
        }
        return found;
    };
    // A window manager that has gone leaves the root's word behind, but not
    // its own window naming itself.
    const XWindow wm = named(root(display));
    const ErrorHandler before = onError(ignoreError);
    const bool runs = wm != 0 && named(wm) == wm;
    sync(display, 0);
    onError(before);
    close(display);
    return runs;
}

}  // namespace win16
