// Sending, retrieving and dispatching messages, and where the mouse goes.
#include "win16/kernel/profile.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

LPARAM pointParam(Point p) { return MAKELONG(WORD(int16_t(p.x)), WORD(int16_t(p.y))); }

// The one way GetMessage and PeekMessage take a message: posted messages
// and the quit request first, then the driver's input, then what is made up
// when nothing else waits (WM_PAINT, then WM_TIMER). With wait, it
// blocks for input until the next timer is due; without, it returns false
// when there is nothing.
bool takeMessage(MSG& m, bool remove, bool wait) {
    User& s = user();
    // What the program reads of its profile files from now on is checked
    // against the disk again.
    profileStore().newTurn();
    for (;;) {
        if (s.queue().waiting()) return s.queue().next(m, remove);
        InputEvent ev;
        if (s.driver().nextEvent(ev, 0)) {
            s.input().process(ev);
            continue;
        }
        if (s.queue().next(m, remove)) return true;
        // Nothing to do: what was painted reaches the screen.
        s.screen().present();
        if (!wait) return false;
        const uint32_t timeout = s.queue().untilNextTimer();
        if (s.driver().nextEvent(ev, timeout)) {
            s.input().process(ev);
        } else if (s.driver().inputExhausted()) {
            s.inputExhausted();
        }
    }
}

}  // namespace

LRESULT sendMsg(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = win(h);
    if (!w || w->remote || !w->proc) return 0;
    return w->proc(h, msg, wp, lp);
}

HWND topLevelAt(Point screen) {
    for (HWND h : user().windows().zorder()) {
        Window* w = win(h);
        if (w && !w->remote && (w->style & WS_VISIBLE) && w->rect.contains(screen)) return h;
    }
    return 0;
}

HWND childAt(HWND parent, Point screen) {
    Window* p = win(parent);
    if (!p) return parent;
    for (HWND c : p->children()) {
        Window* w = win(c);
        if (!w || !(w->style & WS_VISIBLE) || !windowOnScreen(*w).contains(screen)) continue;
        // Group boxes let the mouse through to what lies beneath them.
        if (int16_t(sendMsg(c, WM_NCHITTEST, 0, pointParam(screen))) == HTTRANSPARENT) continue;
        // A disabled control takes no mouse input: its dialog gets it.
        if (!isEnabled(*w)) return parent;
        return childAt(c, screen);
    }
    return parent;
}

}  // namespace win16

using namespace win16;

LRESULT SendMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return sendMsg(h, msg, wp, lp); }

BOOL GetMessage(MSG FAR* m, HWND, UINT, UINT) {
    takeMessage(*m, true, true);
    return m->message != WM_QUIT;
}

BOOL PeekMessage(MSG FAR* m, HWND, UINT, UINT, UINT flags) {
    return takeMessage(*m, (flags & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG FAR* m) {
    if (m->message == WM_KEYDOWN) {
        switch (m->wParam) {
            case VK_TAB:
            case VK_RETURN:
            case VK_ESCAPE:
            case VK_BACK:
                user().queue().post(m->hwnd, WM_CHAR, m->wParam == VK_RETURN ? 13 : m->wParam, m->lParam);
                return TRUE;
            default: break;
        }
        // Ctrl with a letter types its control character, Ctrl+A 1 up to
        // Ctrl+Z 26: how an edit hears Ctrl+C, Ctrl+V and Ctrl+X. (The
        // driver passes on no text for such a key.)
        if (m->wParam >= 'A' && m->wParam <= 'Z' && GetKeyState(VK_CONTROL) < 0) {
            user().queue().post(m->hwnd, WM_CHAR, WPARAM(m->wParam - 'A' + 1), m->lParam);
            return TRUE;
        }
        return FALSE;
    }
    if (m->message == WM_SYSKEYDOWN) {
        WPARAM vk = m->wParam;
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
            WPARAM ch = (vk >= 'A' && vk <= 'Z') ? WPARAM(vk - 'A' + 'a') : vk;
            user().queue().post(m->hwnd, WM_SYSCHAR, ch, m->lParam);
            return TRUE;
        }
    }
    return FALSE;
}

LONG DispatchMessage(const MSG FAR* m) {
    // A timer made with a procedure calls it, whether or not it has a window.
    if (m->message == WM_TIMER && m->lParam) {
        if (TIMERPROC proc = user().queue().timerProc(m->hwnd, m->wParam)) proc(m->hwnd, WM_TIMER, m->wParam, m->time);
        return 0;
    }
    if (!m->hwnd) return 0;
    LRESULT r = sendMsg(m->hwnd, m->message, m->wParam, m->lParam);
    if (m->message == WM_PAINT) {
        // A window that ignored its WM_PAINT is taken as painted, or it would
        // be asked again for ever.
        if (Window* w = win(m->hwnd)) w->updateRect = {}, w->eraseNeeded = false;
    }
    return r;
}
