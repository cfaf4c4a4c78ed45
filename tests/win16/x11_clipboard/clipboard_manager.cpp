// A clipboard manager of our own, for the test: it owns CLIPBOARD_MANAGER;
// asked to SAVE_TARGETS it reads the clipboard's UTF8_STRING from its owner,
// answers, and from then on owns CLIPBOARD itself and serves that text, as
// a desktop's manager keeps a copy after the program that made it exits.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

// One event loop does the job in two steps. A SAVE_TARGETS request cannot be answered at once,
// since the text arrives in a later event, so it is parked in asked and answered from the
// SelectionNotify branch. The loop has no exit of its own.
int main() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom manager = XInternAtom(d, "CLIPBOARD_MANAGER", False);
    const Atom save = XInternAtom(d, "SAVE_TARGETS", False);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom kept = XInternAtom(d, "KEPT", False);
    XSetSelectionOwner(d, manager, w, CurrentTime);
    // The round trip makes the server take in the ownership before "ready" is printed, so a test
    // that waits for that line finds the manager in place.
    XSync(d, False);
    std::printf("ready\n");
    std::fflush(stdout);
    XSelectionRequestEvent asked{};
    std::string text;
    bool saved = false;
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest) {
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = r.requestor;
            reply.xselection.selection = r.selection;
            reply.xselection.target = r.target;
            reply.xselection.time = r.time;
            // None in the reply means refusal. It stays for a target that is not served and for a
            // clipboard request that comes before any text is saved.
            reply.xselection.property = None;
            if (r.selection == manager && r.target == save) {
                asked = r;
                XConvertSelection(d, clipboard, utf8, kept, w, CurrentTime);
                XFlush(d);
                continue;  // answered once the text is here
            }
            if (r.selection == clipboard && saved && (r.target == utf8 || r.target == XA_STRING)) {
                // The text must be in the requestor's property before the reply goes out, because
                // the reply is what tells it to read.
                XChangeProperty(d, r.requestor, r.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
                reply.xselection.property = r.property;
            }
            XSendEvent(d, r.requestor, False, 0, &reply);
            XFlush(d);
        } else if (e.type == SelectionNotify && e.xselection.selection == clipboard && e.xselection.property == kept) {
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            // The length counts 32-bit units, so up to 4 MiB are read; True deletes the property
            // once it is read to its end.
            XGetWindowProperty(d, w, kept, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after, &data);
            text.assign(reinterpret_cast<const char*>(data), count);
            XFree(data);
            saved = true;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = asked.requestor;
            reply.xselection.selection = manager;
            reply.xselection.target = save;
            reply.xselection.time = asked.time;
            reply.xselection.property = asked.property;
            XSendEvent(d, asked.requestor, False, 0, &reply);
            // By now text and saved are set, so the clipboard requests that this ownership brings
            // can be served.
            XSetSelectionOwner(d, clipboard, w, CurrentTime);
            XFlush(d);
            std::printf("saved\n");
            std::fflush(stdout);
        }
    }
}
