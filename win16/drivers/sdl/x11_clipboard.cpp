/*
 * Serves the program's copied text to other X11 clients from a display connection and a thread of
 * its own, so requests are answered while the main thread is busy. setText leaves the text under a
 * mutex and wakes the thread through a pipe; the thread claims the selection and answers from its
 * own copy. When another client takes the selection the copy is dropped, and ownText returns
 * nothing unless newer text is pending. On destruction the thread first offers the text to a
 * clipboard manager, and the connection closes after it has ended.
 */
#include "win16/drivers/sdl/x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "win16/drivers/sdl/x11_library.h"

namespace win16 {

namespace {

// The few Xlib calls the clipboard makes, from the library SDL loaded.
struct Xlib {
    // Must stay the first member: the initialisers below run in order of declaration, and each one
    // looks its function up through lib.
    X11Library lib;
    decltype(&XOpenDisplay) openDisplay = lib.get<decltype(&XOpenDisplay)>("XOpenDisplay");
    decltype(&XCloseDisplay) closeDisplay = lib.get<decltype(&XCloseDisplay)>("XCloseDisplay");
    decltype(&XInternAtom) internAtom = lib.get<decltype(&XInternAtom)>("XInternAtom");
    decltype(&XDefaultRootWindow) rootWindow = lib.get<decltype(&XDefaultRootWindow)>("XDefaultRootWindow");
    decltype(&XCreateSimpleWindow) createWindow = lib.get<decltype(&XCreateSimpleWindow)>("XCreateSimpleWindow");
    decltype(&XDestroyWindow) destroyWindow = lib.get<decltype(&XDestroyWindow)>("XDestroyWindow");
    decltype(&XSetSelectionOwner) setOwner = lib.get<decltype(&XSetSelectionOwner)>("XSetSelectionOwner");
    decltype(&XGetSelectionOwner) getOwner = lib.get<decltype(&XGetSelectionOwner)>("XGetSelectionOwner");
    decltype(&XConvertSelection) convert = lib.get<decltype(&XConvertSelection)>("XConvertSelection");
    decltype(&XChangeProperty) changeProperty = lib.get<decltype(&XChangeProperty)>("XChangeProperty");
    decltype(&XSendEvent) sendEvent = lib.get<decltype(&XSendEvent)>("XSendEvent");
    decltype(&XPending) pending = lib.get<decltype(&XPending)>("XPending");
    decltype(&XNextEvent) nextEvent = lib.get<decltype(&XNextEvent)>("XNextEvent");
    decltype(&XFlush) flush = lib.get<decltype(&XFlush)>("XFlush");
    decltype(&XConnectionNumber) connection = lib.get<decltype(&XConnectionNumber)>("XConnectionNumber");

    bool complete() const {
        // start() gives up when any pointer is null, so the other methods call them without a
        // test.
        return openDisplay && closeDisplay && internAtom && rootWindow && createWindow && destroyWindow && setOwner &&
               getOwner && convert && changeProperty && sendEvent && pending && nextEvent && flush && connection;
    }
};

}  // namespace

std::string utf8ToLatin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length, 0 for a byte that can't start a character. For C3 A9 it
        // is 2: the mask 0x7F >> 2 keeps 3 of C3, and (3 << 6) | 0x29 is E9, the Latin-1 byte.
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool whole = length > 0 && i + length <= utf8.size();
        for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(utf8[i + k]) >> 6) == 2;
        if (!whole) {
            out += '?';
            ++i;
            continue;
        }
        char32_t u = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) u = (u << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += u < 0x100 ? static_cast<char>(u) : '?';
        i += length;
    }
    return out;
}

struct X11Clipboard::Impl {
    Xlib x;
    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = 0, targets = 0, utf8String = 0, text = 0, plainUtf8 = 0, manager = 0, saveTargets = 0,
         saveList = 0;

    // What the main thread hands over; the thread alone talks to the server.
    mutable std::mutex mutex;
    std::string pendingText;
    bool textPending = false;
    // served and owned are written by the thread alone, under the mutex because ownText reads them
    // from outside; the thread's own reads need no lock.
    std::string served;  // the thread's copy of what it owns
    bool owned = false;
    std::atomic<bool> stopping{false};
    int wake[2] = {-1, -1};
    std::thread thread;

    ~Impl() {
        if (thread.joinable()) {
            // The flag goes up before the nudge: the other way round, the thread could drain the
            // byte, still find stopping false and sleep in poll for good, and join would never
            // return. The display is closed after the join because the thread uses it to its end.
            stopping = true;
            nudge();
            thread.join();
        }
        if (display) {
            if (window) x.destroyWindow(display, window);
            x.closeDisplay(display);
        }
        for (int fd : wake)
            if (fd >= 0) close(fd);
    }

    void nudge() {
        // The byte's value means nothing. It stays in the pipe, so a nudge sent while the thread
        // is busy makes its next poll return at once.
        const char c = 0;
        [[maybe_unused]] const ssize_t n = write(wake[1], &c, 1);
    }

    bool start() {
        // A false return may leave the pipe or the display open; the destructor closes whichever
        // exist.
        if (!x.complete() || pipe(wake) != 0) return false;
        display = x.openDisplay(nullptr);
        if (!display) return false;
        window = x.createWindow(display, x.rootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        const auto atom = [&](const char* name) { return x.internAtom(display, name, False); };
        clipboard = atom("CLIPBOARD");
        targets = atom("TARGETS");
        utf8String = atom("UTF8_STRING");
        text = atom("TEXT");
        plainUtf8 = atom("text/plain;charset=utf-8");
        manager = atom("CLIPBOARD_MANAGER");
        saveTargets = atom("SAVE_TARGETS");
        saveList = atom("KALTO_SAVE_TARGETS");
        x.flush(display);
        // Started last: the thread reads the atoms and the window without a lock, and from here
        // until the join the connection is its alone.
        thread = std::thread([this] { run(); });
        return true;
    }

    // Waits for the server or the main thread, at most timeoutMs (-1: no limit).
    void wait(int timeoutMs) {
        // Xlib may already have read events into its own queue. The socket then shows nothing to
        // read, and poll would sleep with a request unanswered.
        if (x.pending(display) > 0) return;
        pollfd fds[2] = {{x.connection(display), POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (poll(fds, 2, timeoutMs) > 0 && (fds[1].revents & POLLIN)) {
            char drain[64];
            // One read may swallow several nudges; nothing is lost, as takePending looks at the
            // flag and takes the latest text.
            [[maybe_unused]] const ssize_t n = read(wake[0], drain, sizeof(drain));
        }
    }

    void takePending() {
        std::lock_guard<std::mutex> lock(mutex);
        if (!textPending) return;
        // The flag falls and owned rises under one lock, so ownText finds the text at every
        // moment, either pending or served. Of two texts set before the thread gets here, only the
        // second is ever offered.
        textPending = false;
        served = pendingText;
        owned = true;
        x.setOwner(display, clipboard, window, CurrentTime);
        x.flush(display);
    }

    void answer(const XSelectionRequestEvent& req) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display;
        reply.xselection.requestor = req.requestor;
        reply.xselection.selection = req.selection;
        reply.xselection.target = req.target;
        reply.xselection.time = req.time;
        // None tells the requestor it was refused. It stays so unless a branch below stores the
        // data, and the reply goes out either way, so the requestor isn't left waiting.
        reply.xselection.property = None;
        // A client of the old conventions names no property: the target's name serves.
        const Atom property = req.property != None ? req.property : req.target;
        if (owned && req.selection == clipboard) {
            const auto put = [&](Atom type, const std::string& bytes) {
                x.changeProperty(display, req.requestor, property, type, 8, PropModeReplace,
                                 reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
                reply.xselection.property = property;
            };
            if (req.target == targets) {
                const Atom offered[] = {targets, utf8String, text, plainUtf8, XA_STRING};
                // Format 32 means an array of C longs to Xlib, even where a long has 64 bits. Atom
                // is an unsigned long, so the array passes as it is, and the length counts
                // elements, not bytes.
                x.changeProperty(display, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                                 reinterpret_cast<const unsigned char*>(offered), int(std::size(offered)));
                reply.xselection.property = property;
            } else if (req.target == utf8String || req.target == text) {
                // TEXT leaves the encoding to the owner; the property's type tells the requestor
                // that it got UTF-8.
                put(utf8String, served);
            } else if (req.target == plainUtf8) {
                put(plainUtf8, served);
            } else if (req.target == XA_STRING) {
                put(XA_STRING, utf8ToLatin1(served));
            }
        }
        x.sendEvent(display, req.requestor, False, 0, &reply);
        x.flush(display);
    }

    // One event from the server; true when it is the manager's answer.
    bool handle() {
        XEvent e;
        // Blocks when no event is there, so callers check pending first.
        x.nextEvent(display, &e);
        if (e.type == SelectionRequest) {
            answer(e.xselectionrequest);
        } else if (e.type == SelectionClear && e.xselectionclear.selection == clipboard) {
            std::lock_guard<std::mutex> lock(mutex);
            owned = false;  // another client has copied something
            served.clear();
        } else if (e.type == SelectionNotify && e.xselection.selection == manager) {
            // A refusal counts as an answer too: either way there is nothing more to wait for.
            return true;
        }
        return false;
    }

    void run() {
        while (!stopping) {
            wait(-1);
            takePending();
            while (x.pending(display) > 0) handle();
        }
        // Text set just before destruction may arrive after the loop's last takePending; it is
        // claimed here so that it can still be handed over.
        takePending();
        handOver();
    }

    // At exit: a clipboard manager keeps the text (it asks for the targets
    // listed, as any client would) and answers when it has them.
    void handOver() {
        // Without ownership the clipboard holds another client's text, and without a manager
        // nobody would answer: exit then isn't delayed.
        if (!owned || x.getOwner(display, manager) == None) return;
        const Atom keep[] = {utf8String, XA_STRING};
        x.changeProperty(display, window, saveList, XA_ATOM, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(keep), int(std::size(keep)));
        // The manager reads the list from the property on our window, then requests the text
        // itself. Those requests come through handle() in the loop below, so the thread must go on
        // serving until the notice arrives.
        x.convert(display, manager, saveTargets, saveList, window, CurrentTime);
        x.flush(display);
        // A fixed deadline: each wait gets only the time left, so a stream of other events can't
        // prolong the exit.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHandOverMs);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            wait(int(left.count()));
            while (x.pending(display) > 0)
                if (handle()) return;
        }
    }
};

X11Clipboard::X11Clipboard(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11Clipboard::~X11Clipboard() = default;

std::unique_ptr<X11Clipboard> X11Clipboard::open() {
    auto impl = std::make_unique<Impl>();
    // With nullptr the driver uses SDL's clipboard instead.
    if (!impl->start()) return nullptr;
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(impl)));
}

void X11Clipboard::setText(const std::string& utf8) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->pendingText = utf8;
        impl_->textPending = true;
    }
    // After the text is stored, so the woken thread finds it, and outside the lock, so it needn't
    // wait for the mutex.
    impl_->nudge();
}

std::optional<std::string> X11Clipboard::ownText() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Pending text is newer than served, and counts as ours before the thread has claimed the
    // selection: a paste right after a copy gets the new text.
    if (impl_->textPending) return impl_->pendingText;
    if (!impl_->owned) return std::nullopt;
    return impl_->served;
}

}  // namespace win16
