// The message queue: posting, sending, retrieving, and turning the driver's
// input into the messages a Windows program expects.
#include "win16/kernel/codepage.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

LPARAM pointParam(Point p) { return MAKELONG(WORD(int16_t(p.x)), WORD(int16_t(p.y))); }

void post(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    MSG m{};
    m.hwnd = h;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = 0;
    m.pt = {sys().cursor.x, sys().cursor.y};
    sys().posted.push_back(m);
}

HWND keyboardTarget() { return sys().focus ? sys().focus : sys().active; }

void mouseEvent(const InputEvent& ev) {
    Point pt{ev.x, ev.y};
    sys().cursor = pt;
    CaptionDrag& drag = sys().drag;
    if (drag.window) {
        Window* w = win(drag.window);
        if (w && (ev.kind == InputKind::MouseMove || ev.kind == InputKind::MouseUp))
            MoveWindow(drag.window, pt.x - drag.grab.x, pt.y - drag.grab.y, w->rect.width(), w->rect.height(), TRUE);
        if (ev.kind == InputKind::MouseUp || !w) drag = {};
        return;
    }
    bool down = ev.kind == InputKind::MouseDown;
    bool up = ev.kind == InputKind::MouseUp;
    bool right = ev.button == ButtonRight;
    UINT clientMsg = ev.kind == InputKind::MouseMove ? WM_MOUSEMOVE
                     : down                          ? (right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN)
                                                     : (right ? WM_RBUTTONUP : WM_LBUTTONUP);
    if (HWND cap = sys().capture; cap && win(cap)) {
        POINT p{pt.x, pt.y};
        ScreenToClient(cap, &p);
        post(cap, clientMsg, 0, pointParam({p.x, p.y}));
        return;
    }
    if (ev.kind == InputKind::MouseMove) return;
    HWND top = topLevelAt(pt);
    Window* t = win(top);
    if (!t || !isEnabled(*t)) return;
    if (down && sys().active != top) activateWindow(top);
    int hit = int16_t(sendMsg(top, WM_NCHITTEST, 0, pointParam(pt)));
    if (hit == HTCLIENT) {
        HWND target = childAt(top, pt);
        POINT p{pt.x, pt.y};
        ScreenToClient(target, &p);
        post(target, clientMsg, 0, pointParam({p.x, p.y}));
    } else if (hit != HTNOWHERE && hit != HTERROR) {
        UINT nc = down ? (right ? WM_NCRBUTTONDOWN : WM_NCLBUTTONDOWN) : (right ? WM_NCRBUTTONUP : WM_NCLBUTTONUP);
        (void)up;
        post(top, nc, WPARAM(hit), pointParam(pt));
    }
}

}  // namespace

LRESULT sendMsg(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = win(h);
    if (!w || w->remote || !w->proc) return 0;
    return w->proc(h, msg, wp, lp);
}

HWND topLevelAt(Point screen) {
    for (HWND h : sys().zorder) {
        Window* w = win(h);
        if (w && !w->remote && (w->style & WS_VISIBLE) && w->rect.contains(screen)) return h;
    }
    return 0;
}

HWND childAt(HWND parent, Point screen) {
    Window* p = win(parent);
    if (!p) return parent;
    for (HWND c : p->children) {
        Window* w = win(c);
        if (!w || !(w->style & WS_VISIBLE) || !windowOnScreen(*w).contains(screen)) continue;
        // Group boxes let the mouse through to what lies beneath them.
        POINT q{screen.x, screen.y};
        if (int16_t(sendMsg(c, WM_NCHITTEST, 0, pointParam({q.x, q.y}))) == HTTRANSPARENT) continue;
        // A disabled control takes no mouse input: its dialog gets it.
        if (!isEnabled(*w)) return parent;
        return childAt(c, screen);
    }
    return parent;
}

void processInput(const InputEvent& ev) {
    switch (ev.kind) {
        case InputKind::KeyDown:
        case InputKind::KeyUp: {
            sys().modifiers = ev.modifiers;
            HWND target = keyboardTarget();
            if (!target) return;
            bool alt = (ev.modifiers & ModAlt) != 0;
            bool downKey = ev.kind == InputKind::KeyDown;
            UINT msg = alt ? (downKey ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (downKey ? WM_KEYDOWN : WM_KEYUP);
            LPARAM lp = 1 | (alt ? 0x20000000 : 0) | (downKey ? 0 : LONG(0xC0000000u));
            post(target, msg, ev.vk, lp);
            break;
        }
        case InputKind::Text: {
            HWND target = keyboardTarget();
            for (char32_t u : utf8ToCodepoints(ev.text)) {
                auto c = unicodeToCp1252(u);
                if (!c) {
                    // Windows-1252 has no such character: refused, as a key nobody handles.
                    MessageBeep(0);
                    continue;
                }
                // Alt makes it a mnemonic, as WM_SYSCHAR (letters and digits
                // come from TranslateMessage instead).
                if (target) post(target, (ev.modifiers & ModAlt) ? WM_SYSCHAR : WM_CHAR, WPARAM(*c), 1);
            }
            break;
        }
        case InputKind::MouseDown:
        case InputKind::MouseUp:
        case InputKind::MouseMove: mouseEvent(ev); break;
        case InputKind::Close:
            if (Window* a = win(sys().active); a && isEnabled(*a)) post(a->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case InputKind::Raise:
            for (HWND h : sys().zorder) {
                Window* w = win(h);
                if (w && !w->remote && (w->style & WS_VISIBLE)) {
                    BringWindowToTop(h);
                    break;
                }
            }
            sys().driver().raise();
            break;
        case InputKind::Expose: screenChanged(sys().screen.bounds()); break;
        case InputKind::Resize:
            sys().screen = Surface(ev.width, ev.height, 0);
            screenChanged(sys().screen.bounds());
            break;
    }
}

}  // namespace win16

using namespace win16;

BOOL PostMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (h && !win(h)) return FALSE;
    post(h, msg, wp, lp);
    return TRUE;
}

LRESULT SendMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return sendMsg(h, msg, wp, lp); }

void PostQuitMessage(int code) {
    sys().quitPending = true;
    sys().quitCode = code;
}

static bool takeMessage(MSG FAR* m, bool remove) {
    auto& q = sys().posted;
    if (!q.empty()) {
        *m = q.front();
        if (remove) q.pop_front();
        return true;
    }
    if (sys().quitPending) {
        *m = MSG{};
        m->message = WM_QUIT;
        m->wParam = WPARAM(sys().quitCode);
        if (remove) sys().quitPending = false;
        return true;
    }
    return false;
}

// The next window to paint, parents before children; frames are drawn on the way.
static HWND nextPaint(HWND h) {
    Window* w = win(h);
    if (!w || !(w->style & WS_VISIBLE)) return 0;
    if (w->frameDirty) sendMsg(h, WM_NCPAINT, 0, 0);
    if ((w = win(h)) && !w->updateRect.empty()) return h;
    if (!w) return 0;
    std::vector<HWND> kids = w->children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (HWND p = nextPaint(*it)) return p;
    return 0;
}

static HWND windowToPaint() {
    std::vector<HWND> z = sys().zorder;
    for (auto it = z.rbegin(); it != z.rend(); ++it)
        if (HWND p = nextPaint(*it)) return p;
    return 0;
}

bool win16::paintPending() { return windowToPaint() != 0; }

BOOL GetMessage(MSG FAR* m, HWND, UINT, UINT) {
    for (;;) {
        if (takeMessage(m, true)) return m->message != WM_QUIT;
        if (HWND p = windowToPaint()) {
            *m = MSG{};
            m->hwnd = p;
            m->message = WM_PAINT;
            return TRUE;
        }
        composeAndPresent();
        InputEvent ev;
        if (!sys().driver().nextEvent(ev, UINT32_MAX)) {
            sys().onInputExhausted();
            continue;
        }
        processInput(ev);
    }
}

BOOL PeekMessage(MSG FAR* m, HWND, UINT, UINT, UINT flags) {
    bool remove = (flags & PM_REMOVE) != 0;
    if (takeMessage(m, remove)) return TRUE;
    InputEvent ev;
    while (sys().driver().nextEvent(ev, 0)) {
        processInput(ev);
        if (takeMessage(m, remove)) return TRUE;
    }
    if (HWND p = windowToPaint()) {
        *m = MSG{};
        m->hwnd = p;
        m->message = WM_PAINT;
        return TRUE;
    }
    composeAndPresent();
    return FALSE;
}

BOOL TranslateMessage(const MSG FAR* m) {
    if (m->message == WM_KEYDOWN) {
        switch (m->wParam) {
            case VK_TAB:
            case VK_RETURN:
            case VK_ESCAPE:
            case VK_BACK: post(m->hwnd, WM_CHAR, m->wParam == VK_RETURN ? 13 : m->wParam, m->lParam); return TRUE;
            default: return FALSE;
        }
    }
    if (m->message == WM_SYSKEYDOWN) {
        WPARAM vk = m->wParam;
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
            WPARAM ch = (vk >= 'A' && vk <= 'Z') ? WPARAM(vk - 'A' + 'a') : vk;
            post(m->hwnd, WM_SYSCHAR, ch, m->lParam);
            return TRUE;
        }
    }
    return FALSE;
}

int GetKeyState(int vk) {
    unsigned bit = vk == VK_SHIFT     ? unsigned(ModShift)
                   : vk == VK_CONTROL ? unsigned(ModCtrl)
                   : vk == VK_MENU    ? unsigned(ModAlt)
                                      : 0u;
    return (sys().modifiers & bit) ? int(int16_t(0x8000)) : 0;
}

LONG DispatchMessage(const MSG FAR* m) {
    if (!m->hwnd) return 0;
    LRESULT r = sendMsg(m->hwnd, m->message, m->wParam, m->lParam);
    if (m->message == WM_PAINT) {
        // A window that ignored its WM_PAINT is taken as painted, or it would
        // be asked again for ever.
        if (Window* w = win(m->hwnd)) w->updateRect = {}, w->eraseNeeded = false;
    }
    return r;
}
