#include "win16/user/input.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "win16/kernel/codepage.h"
#include "win16/user/internal.h"
#include "win16/user/menu_tracker.h"

namespace win16 {
namespace {

LPARAM pointParam(Point p) { return MAKELONG(WORD(int16_t(p.x)), WORD(int16_t(p.y))); }

void post(HWND h, UINT msg, WPARAM wp, LPARAM lp) { user().queue().post(h, msg, wp, lp); }

// The menu that is open and has not ended yet, or null.
MenuTracker* openMenu() {
    MenuTracker* m = user().menus().open();
    return m && !m->ended() ? m : nullptr;
}

HWND keyboardTarget() {
    const Focus& f = user().focus();
    return f.focus() ? f.focus() : f.active();
}

bool classWantsDoubleClicks(HWND h) {
    Window* w = win(h);
    return w && w->cls && (w->cls->style & CS_DBLCLKS);
}

// The client-area mouse message of an event: DOWN, UP or MOVE, or DBLCLK in
// place of a second DOWN.
UINT clientMessage(InputKind kind, bool right, bool dblclk) {
    switch (kind) {
        case InputKind::MouseMove: return WM_MOUSEMOVE;
        case InputKind::MouseDown:
            if (dblclk) return right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
            return right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        default: return right ? WM_RBUTTONUP : WM_LBUTTONUP;
    }
}

UINT frameMessage(InputKind kind, bool right, bool dblclk) {
    if (kind == InputKind::MouseDown) {
        if (dblclk) return right ? WM_NCRBUTTONDBLCLK : WM_NCLBUTTONDBLCLK;
        return right ? WM_NCRBUTTONDOWN : WM_NCLBUTTONDOWN;
    }
    return right ? WM_NCRBUTTONUP : WM_NCLBUTTONUP;
}

}  // namespace

// The arrow keys move the outline of a window by this many pixels.
constexpr int kKeyboardMoveStep = 8;

void Input::startDrag(HWND window, Point grab) {
    Window* w = win(window);
    if (!w) return;
    dragged_ = window;
    keyboardMove_ = false;
    sizing_ = 0;
    grab_ = grab;
    // Windows 3.1 moves only an outline of the window (its "full drag"
    // came later): the window is drawn once, where the button comes up,
    // however long the way there. The outline shows from the press on.
    placeOutline(w->rect);
}

void Input::startSize(HWND window, int hit, Point at) {
    Window* w = win(window);
    if (!w) return;
    static constexpr unsigned kEdges[] = {kLeft,           kRight,          kTop, kTop | kLeft, kTop | kRight, kBottom,
                                          kBottom | kLeft, kBottom | kRight};
    if (hit < HTLEFT || hit > HTBOTTOMRIGHT) return;
    pressAt_ = at;
    beginSizing(*w, kEdges[hit - HTLEFT], false);
}

void Input::startKeyboardSize(HWND window) {
    if (Window* w = win(window)) beginSizing(*w, kRight | kBottom, true);
}

void Input::beginSizing(Window& w, unsigned edges, bool keyboard) {
    const HWND h = w.handle;
    // What the window is offered: no smaller than a caption's box and a
    // little more each way; no larger than the screen with the frame
    // outside it, as a maximized window is.
    const Insets in = frameInsets(w.style);
    const Rect screen = user().screen().bounds();
    const int frame = GetSystemMetrics(SM_CXFRAME);
    MINMAXINFO mmi{};
    mmi.ptMaxSize = {screen.width() + 2 * frame, screen.height() + 2 * frame};
    mmi.ptMaxPosition = {-frame, -frame};
    mmi.ptMinTrackSize = {3 * GetSystemMetrics(SM_CYCAPTION) + in.left + in.right,
                          in.top + in.bottom + GetSystemMetrics(SM_CYCAPTION)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    sendMsg(h, WM_GETMINMAXINFO, 0, FarPtr(&mmi));
    Window* still = win(h);
    if (!still) return;
    minTrack_ = {std::max(0, mmi.ptMinTrackSize.x), std::max(0, mmi.ptMinTrackSize.y)};
    // A maximum below the minimum gives way to it.
    maxTrack_ = {std::max(minTrack_.x, mmi.ptMaxTrackSize.x), std::max(minTrack_.y, mmi.ptMaxTrackSize.y)};
    dragged_ = h;
    keyboardMove_ = keyboard;
    sizing_ = edges;
    setSizeOutline(still->rect);
}

Rect Input::sized(const Rect& from, int dx, int dy) const {
    // The edge held moves; the opposite one stays, and the size between
    // them stays within the window's tracking sizes.
    Rect r = from;
    if (sizing_ & kLeft) r.left = std::clamp(from.left + dx, from.right - maxTrack_.x, from.right - minTrack_.x);
    if (sizing_ & kRight) r.right = std::clamp(from.right + dx, from.left + minTrack_.x, from.left + maxTrack_.x);
    if (sizing_ & kTop) r.top = std::clamp(from.top + dy, from.bottom - maxTrack_.y, from.bottom - minTrack_.y);
    if (sizing_ & kBottom) r.bottom = std::clamp(from.bottom + dy, from.top + minTrack_.y, from.top + maxTrack_.y);
    return r;
}

void Input::setSizeOutline(const Rect& r) {
    outline_ = r;
    user().screen().setOutline(outline_);
}

void Input::startKeyboardMove(HWND window) {
    Window* w = win(window);
    if (!w) return;
    dragged_ = window;
    keyboardMove_ = true;
    sizing_ = 0;
    // The middle of the caption is what must stay in reach.
    grab_ = {w->rect.width() / 2, std::min(w->rect.height() - 1, GetSystemMetrics(SM_CYCAPTION) / 2)};
    placeOutline(w->rect);
}

void Input::endDrag() {
    dragged_ = 0;
    keyboardMove_ = false;
    sizing_ = 0;
    outline_ = {};
    user().screen().setOutline({});
}

void Input::placeOutline(const Rect& r) {
    const Rect screen = user().screen().bounds();
    const Point held{r.left + grab_.x, r.top + grab_.y};
    const Point kept{std::clamp(held.x, 0, std::max(screen.right - 1, 0)),
                     std::clamp(held.y, 0, std::max(screen.bottom - 1, 0))};
    outline_ = r.offset(kept.x - held.x, kept.y - held.y);
    user().screen().setOutline(outline_);
}

void Input::finishDrag() {
    const HWND h = dragged_;
    const Rect to = outline_;
    const bool sizing = sizing_ != 0;
    endDrag();
    Window* w = win(h);
    if (!w) return;
    const Rect was = w->rect;
    MoveWindow(h, to.left, to.top, to.width(), to.height(), TRUE);
    if (sizing && (was.width() != to.width() || was.height() != to.height()) && win(h) && user().observer())
        user().observer()->sized(h);
}

void Input::drag(const InputEvent& ev) {
    Window* w = win(dragged_);
    if (!w) {
        endDrag();
        return;
    }
    const Point was = cursor_;
    // The pointer, and with it the point of the caption it holds, stays on
    // the screen: a window dragged past an edge keeps a piece of its caption
    // in reach.
    const Rect screen = user().screen().bounds();
    cursor_ = {std::clamp(ev.x, 0, std::max(screen.right - 1, 0)), std::clamp(ev.y, 0, std::max(screen.bottom - 1, 0))};
    if (sizing_ && !keyboardMove_) {
        // The edges held follow the pointer from where it was pressed.
        if (ev.kind == InputKind::MouseMove || ev.kind == InputKind::MouseUp)
            setSizeOutline(sized(w->rect, cursor_.x - pressAt_.x, cursor_.y - pressAt_.y));
        if (ev.kind == InputKind::MouseUp && ev.button == ButtonLeft) finishDrag();
        return;
    }
    if (keyboardMove_) {
        // The outline goes the way the pointer goes; a click ends the move.
        if (ev.kind == InputKind::MouseMove && sizing_)
            setSizeOutline(sized(outline_, cursor_.x - was.x, cursor_.y - was.y));
        else if (ev.kind == InputKind::MouseMove)
            placeOutline(outline_.offset(cursor_.x - was.x, cursor_.y - was.y));
        else if (ev.kind == InputKind::MouseUp && ev.button == ButtonLeft)
            finishDrag();
        return;
    }
    if (ev.kind == InputKind::MouseMove || ev.kind == InputKind::MouseUp)
        placeOutline(w->rect.offset(cursor_.x - grab_.x - w->rect.left, cursor_.y - grab_.y - w->rect.top));
    if (ev.kind == InputKind::MouseUp && ev.button == ButtonLeft) finishDrag();
}

void Input::moveKey(const InputEvent& ev) {
    // The move takes the keyboard while it lasts, as Windows' does; Esc
    // ends it with the window where it was.
    if (ev.kind != InputKind::KeyDown) return;
    if (ev.vk == VK_ESCAPE) {
        endDrag();
        return;
    }
    if (!keyboardMove_) return;
    if (sizing_) {
        // From the keyboard the right and bottom edges move.
        switch (ev.vk) {
            case VK_LEFT: setSizeOutline(sized(outline_, -kKeyboardMoveStep, 0)); break;
            case VK_RIGHT: setSizeOutline(sized(outline_, kKeyboardMoveStep, 0)); break;
            case VK_UP: setSizeOutline(sized(outline_, 0, -kKeyboardMoveStep)); break;
            case VK_DOWN: setSizeOutline(sized(outline_, 0, kKeyboardMoveStep)); break;
            case VK_RETURN: finishDrag(); break;
            default: break;
        }
        return;
    }
    switch (ev.vk) {
        case VK_LEFT: placeOutline(outline_.offset(-kKeyboardMoveStep, 0)); break;
        case VK_RIGHT: placeOutline(outline_.offset(kKeyboardMoveStep, 0)); break;
        case VK_UP: placeOutline(outline_.offset(0, -kKeyboardMoveStep)); break;
        case VK_DOWN: placeOutline(outline_.offset(0, kKeyboardMoveStep)); break;
        case VK_RETURN: finishDrag(); break;
        default: break;
    }
}

void Input::forget(HWND h) {
    if (dragged_ == h) endDrag();
    if (lastPress_.window == h) lastPress_ = {};
}

bool Input::secondPress(HWND window, bool client, int button, Point p) {
    const uint32_t time = user().driver().now();
    const Press first = lastPress_;
    // SM_CXDOUBLECLK x SM_CYDOUBLECLK pixels, centred on the first press.
    const int cx = GetSystemMetrics(SM_CXDOUBLECLK), cy = GetSystemMetrics(SM_CYDOUBLECLK);
    const Point corner{first.at.x - cx / 2, first.at.y - cy / 2};
    const Rect near{corner.x, corner.y, corner.x + cx, corner.y + cy};
    const bool dbl = first.window == window && first.client == client && first.button == button &&
                     time - first.time <= UINT32_C(1) * GetDoubleClickTime() && near.contains(p);
    // A double click ends the pair: a third press starts the next one.
    lastPress_ = dbl ? Press{} : Press{window, button, client, time, p};
    return dbl;
}

void Input::key(const InputEvent& ev) {
    modifiers_ = ev.modifiers;
    const bool down = ev.kind == InputKind::KeyDown;
    // Alt let go with no other key (and no click) since it went down: its
    // release is a WM_SYSKEYUP, which puts the window in menu mode. After
    // Alt+key it is a plain WM_KEYUP.
    const bool altAlone = !down && ev.vk == VK_MENU && altAlone_;
    if (down || ev.vk == VK_MENU) altAlone_ = false;
    menuKey_.reset();  // a key's text comes between its press and its release
    if (MenuTracker* m = openMenu()) {
        // The menu has the key, and the text it types.
        if (down) menuKey_ = user().menus().openings();
        m->key(ev);
        return;
    }
    if (dragged_) {
        moveKey(ev);
        return;
    }
    HWND target = keyboardTarget();
    if (!target) return;
    // AltGr is no Alt (the driver gives it no ModAlt); nor is Ctrl+Alt.
    if (down && ev.vk == VK_MENU && (ev.modifiers & (ModAlt | ModCtrl)) == ModAlt) altAlone_ = true;
    const bool alt = ev.vk == VK_MENU && !down ? altAlone : (ev.modifiers & ModAlt) != 0;
    UINT msg = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    LPARAM lp = 1 | (alt ? 0x20000000 : 0) | (down ? 0 : LONG(0xC0000000u));
    post(target, msg, ev.vk, lp);
}

void Input::text(const InputEvent& ev) {
    // The text of a key that a menu took is that menu's, also when the key
    // closed it: a letter that left menu mode types nothing, and the Space
    // that opened the menu chooses nothing in it.
    const std::optional<unsigned> menuKey = std::exchange(menuKey_, std::nullopt);
    if (dragged_) return;  // typed during a move: the move has the keyboard
    HWND target = keyboardTarget();
    for (char32_t u : utf8ToCodepoints(ev.text)) {
        auto c = unicodeToCp1252(u);
        if (!c) {
            // Windows-1252 has no such character: refused, as a key nobody handles.
            MessageBeep(0);
            continue;
        }
        if (menuKey) {
            MenuTracker* m = openMenu();
            if (m && user().menus().openings() == *menuKey) m->character(*c);
            continue;
        }
        if (MenuTracker* m = openMenu()) {
            m->character(*c);
            continue;
        }
        // Alt makes it a mnemonic, as WM_SYSCHAR (letters and digits come
        // from TranslateMessage instead).
        if (target) post(target, (ev.modifiers & ModAlt) ? WM_SYSCHAR : WM_CHAR, WPARAM(*c), 1);
    }
}

void Input::mouse(const InputEvent& ev) {
    Point pt{ev.x, ev.y};
    cursor_ = pt;
    // GetKeyState tells a press or a release what Shift and Ctrl were then
    // (an edit's Shift+click extends its selection).
    if (ev.kind != InputKind::MouseMove) modifiers_ = ev.modifiers;
    const bool down = ev.kind == InputKind::MouseDown;
    const bool right = ev.button == ButtonRight;
    if (down) altAlone_ = false;  // Alt+click is no Alt alone
    if (MenuTracker* m = openMenu()) {
        // The menu has the mouse: a press elsewhere closes it and goes no
        // further. A second press on the system-menu box completes a double click.
        const bool dbl = down && secondPress(topLevelAt(pt), false, ev.button, pt);
        m->mouse(ev, dbl);
        return;
    }
    if (dragged_) {
        drag(ev);
        return;
    }
    if (HWND cap = user().focus().capture(); cap && win(cap)) {
        POINT p{pt.x, pt.y};
        ScreenToClient(cap, &p);
        bool dbl = down && secondPress(cap, true, ev.button, pt) && classWantsDoubleClicks(cap);
        post(cap, clientMessage(ev.kind, right, dbl), 0, pointParam({p.x, p.y}));
        return;
    }
    if (ev.kind == InputKind::MouseMove) return;
    HWND top = topLevelAt(pt);
    Window* t = win(top);
    if (!t || !isEnabled(*t)) return;
    // A press on the program while another application is active makes it
    // the active one again, and then acts as any press does.
    if (down && !user().focus().appActive()) {
        user().focus().appActivated(top);
        // The desktop's keyboard comes along: a window manager gives it on
        // the click, and the driver takes it where none runs.
        user().driver().raise();
    }
    if (down && user().focus().active() != top) user().focus().activate(top);
    int hit = int16_t(sendMsg(top, WM_NCHITTEST, 0, pointParam(pt)));
    if (hit == HTCLIENT) {
        HWND target = childAt(top, pt);
        POINT p{pt.x, pt.y};
        ScreenToClient(target, &p);
        // Only a class that asks for them gets double clicks; others see a second press.
        bool dbl = down && secondPress(target, true, ev.button, pt) && classWantsDoubleClicks(target);
        post(target, clientMessage(ev.kind, right, dbl), 0, pointParam({p.x, p.y}));
    } else if (hit != HTNOWHERE && hit != HTERROR) {
        // The frame gets its double clicks whatever the class.
        bool dbl = down && secondPress(top, false, ev.button, pt);
        post(top, frameMessage(ev.kind, right, dbl), WPARAM(hit), pointParam(pt));
    }
}

// WM_MOUSEWHEEL goes where the mouse is, as in the Windows that brought the
// wheel in its later form, rather than to the focus: a list or the help's
// text scrolls under the mouse without a click first. The window that holds
// the capture has the whole mouse, the wheel too (a combo box's dropped
// list); a disabled window (the owner of a modal dialog) gets none, as it
// gets no clicks; and over a frame the wheel goes to its window. What a
// window leaves, DefWindowProc hands to its parent.
void Input::wheel(const InputEvent& ev) {
    const Point pt{ev.x, ev.y};
    cursor_ = pt;
    if (openMenu() || dragged_ || ev.wheel == 0) return;
    HWND target = user().focus().capture();
    if (!win(target)) {
        const HWND top = topLevelAt(pt);
        const Window* t = win(top);
        if (!t || !isEnabled(*t)) return;
        const bool client = int16_t(sendMsg(top, WM_NCHITTEST, 0, pointParam(pt))) == HTCLIENT;
        target = client ? childAt(top, pt) : top;
    }
    post(target, WM_MOUSEWHEEL, WPARAM(int16_t(std::clamp(ev.wheel, -32768, 32767))), pointParam(pt));
}

void Input::process(const InputEvent& ev) {
    User& s = user();
    kernel().inputArrived();
    switch (ev.kind) {
        // While another application is active the keyboard is its own: a key
        // that arrives all the same reaches no window of ours.
        case InputKind::KeyDown:
        case InputKind::KeyUp:
            if (s.focus().appActive()) key(ev);
            break;
        case InputKind::Text:
            if (s.focus().appActive()) text(ev);
            break;
        case InputKind::MouseDown:
        case InputKind::MouseUp:
        case InputKind::MouseMove: mouse(ev); break;
        case InputKind::MouseWheel: wheel(ev); break;
        case InputKind::Close:
            if (Window* a = win(s.focus().active()); a && isEnabled(*a)) post(a->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case InputKind::Raise:
            for (HWND h : s.windows().zorder()) {
                Window* w = win(h);
                if (w && !w->remote && (w->style & WS_VISIBLE)) {
                    BringWindowToTop(h);
                    break;
                }
            }
            s.driver().raise();
            break;
        case InputKind::Expose: s.screen().changed(s.screen().bounds()); break;
        case InputKind::Resize: s.screen().resize(ev.width, ev.height); break;
        // The keyboard going away and coming back ends an Alt being held
        // (Alt+Tab to another application is no Alt alone), and a menu closes.
        case InputKind::AppDeactivate:
            altAlone_ = false;
            if (MenuTracker* m = openMenu()) m->cancel();
            s.focus().appDeactivated();
            break;
        case InputKind::AppActivate:
            altAlone_ = false;
            s.focus().appActivated();
            break;
    }
}

}  // namespace win16

using namespace win16;

UINT GetDoubleClickTime(void) { return 500; }

int GetKeyState(int vk) {
    unsigned bit = vk == VK_SHIFT     ? unsigned(ModShift)
                   : vk == VK_CONTROL ? unsigned(ModCtrl)
                   : vk == VK_MENU    ? unsigned(ModAlt)
                                      : 0u;
    return (user().input().modifiers() & bit) ? int(int16_t(0x8000)) : 0;
}
