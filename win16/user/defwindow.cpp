// What a window does with the messages its procedure leaves to Windows.
#include <algorithm>
#include <cstring>

#include "win16/user/internal.h"

using namespace win16;

static Point pointOf(LPARAM lp) { return {int16_t(LOWORD(lp)), int16_t(HIWORD(lp))}; }

LRESULT DefWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = win(h);
    if (!w) return 0;
    switch (msg) {
        case WM_NCCREATE: return TRUE;
        case WM_NCPAINT: drawFrame(*w); return 0;
        case WM_NCACTIVATE:
            w->ncActive = wp != 0;
            w->frameDirty = true;
            return TRUE;
        case WM_NCHITTEST: return w->isChild() ? HTCLIENT : hitTestFrame(*w, pointOf(lp));
        case WM_NCLBUTTONDOWN:
            if (wp == HTCAPTION && !w->isChild()) {
                Point p = pointOf(lp);
                user().input().startDrag(h, {p.x - w->rect.left, p.y - w->rect.top});
            } else if (wp == HTSYSMENU) {
                sendMsg(h, WM_SYSCOMMAND, SC_MOUSEMENU, lp);
            } else if (wp >= HTLEFT && wp <= HTBOTTOMRIGHT && !w->isChild()) {
                user().input().startSize(h, int(wp), pointOf(lp));
            }
            return 0;
        case WM_MOUSEWHEEL:
            // A child that does not scroll lets its parent have the wheel.
            return w->isChild() ? sendMsg(w->parent, msg, wp, lp) : 0;
        case WM_NCLBUTTONDBLCLK:
            // A double click on the system-menu box closes the window.
            if (wp == HTSYSMENU) sendMsg(h, WM_SYSCOMMAND, SC_CLOSE, lp);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            HBRUSH b = w->cls ? w->cls->background : 0;
            if (!b) return 0;
            RECT r;
            GetClientRect(h, &r);
            FillRect(HDC(wp), &r, b);
            return 1;
        }
        case WM_SETTEXT: {
            const char* text = static_cast<const char*>(FarPtrTarget(lp));
            w->text = text ? text : "";
            if (!w->isChild()) {
                w->frameDirty = true;
                // The active window's title, or its owner's, which speaks
                // for a message box over it.
                updateTitle();
            }
            return TRUE;
        }
        case WM_GETTEXT: {
            char* out = static_cast<char*>(FarPtrTarget(lp));
            if (!out || wp == 0) return 0;
            size_t n = std::min(size_t(wp) - 1, w->text.size());
            std::memcpy(out, w->text.data(), n);
            out[n] = 0;
            return LRESULT(n);
        }
        case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
        case WM_CLOSE: DestroyWindow(h); return 0;
        case WM_SYSCOMMAND:
            // The low four bits are the system's own.
            switch (wp & 0xFFF0) {
                case SC_CLOSE: sendMsg(h, WM_CLOSE, 0, 0); break;
                case SC_MOVE: user().input().startKeyboardMove(h); break;
                case SC_SIZE:
                    if (w->style & WS_THICKFRAME) user().input().startKeyboardSize(h);
                    break;
                case SC_MOUSEMENU: trackSystemMenu(h, true); break;
                case SC_KEYMENU:
                    // Alt+Space opens the system menu, Alt alone (0) enters menu
                    // mode; any other Alt+key that reaches here has nothing to open.
                    if (lp == ' ')
                        trackSystemMenu(h, false);
                    else if (lp == 0)
                        enterMenuMode(h);
                    else
                        MessageBeep(0);
                    break;
                default: break;
            }
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the top-level window, whichever control has the focus.
            if (wp == VK_F4) sendMsg(topLevelOf(h), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_SYSKEYUP:
            // Alt let go with no other key since it went down: menu mode.
            if (wp == VK_MENU) sendMsg(topLevelOf(h), WM_SYSCOMMAND, SC_KEYMENU, 0);
            return 0;
        case WM_SYSCHAR:
            // An Alt+key that no control answered goes to the window's menu:
            // Alt+Space opens the system menu (there is no menu bar).
            sendMsg(topLevelOf(h), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wp));
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE && !w->isChild()) SetFocus(h);
            return 0;
        case WM_GETDLGCODE: return 0;
        default: return 0;
    }
}

LRESULT CallWindowProc(FARPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto p = reinterpret_cast<WNDPROC_T>(proc);
    return p ? p(h, msg, wp, lp) : 0;
}
