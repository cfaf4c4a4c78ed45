// The STATIC class: text labels, and filled or framed rectangles, as
// Windows 3.1 draws them. A static takes no input: the mouse passes through
// it to what lies beneath.
#include <array>

#include "win16/controls/control_paint.h"
#include "win16/controls/controls.h"
#include "win16/controls/system_icons.h"
#include "win16/user/for_controls.h"

namespace win16 {
namespace {

enum class Draw { Nothing, Text, Fill, Frame, Icon };

constexpr DWORD kTypeMask = 0x0F;  // the low four bits of the style choose the kind

struct StaticKind {
    Draw draw;
    unsigned format;  // Draw::Text: the DrawText format
    int color;        // Draw::Fill, Draw::Frame: the system colour
};

constexpr StaticKind kNothing{Draw::Nothing, 0, 0};

struct StaticState : ControlState {
    HFONT font = 0;  // what WM_SETFONT gave; 0 draws with the dialog font
};

// Indexed by the low four bits of the style.
constexpr std::array<StaticKind, 16> kKinds = {
    StaticKind{Draw::Text, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS, 0},    // SS_LEFT
    StaticKind{Draw::Text, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS, 0},  // SS_CENTER
    StaticKind{Draw::Text, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS, 0},   // SS_RIGHT
    StaticKind{Draw::Icon, 0, 0},                                         // SS_ICON: the icon its text names
    StaticKind{Draw::Fill, 0, COLOR_WINDOWFRAME},                         // SS_BLACKRECT
    StaticKind{Draw::Fill, 0, COLOR_BACKGROUND},                          // SS_GRAYRECT
    StaticKind{Draw::Fill, 0, COLOR_WINDOW},                              // SS_WHITERECT
    StaticKind{Draw::Frame, 0, COLOR_WINDOWFRAME},                        // SS_BLACKFRAME
    StaticKind{Draw::Frame, 0, COLOR_BACKGROUND},                         // SS_GRAYFRAME
    StaticKind{Draw::Frame, 0, COLOR_WINDOW},                             // SS_WHITEFRAME
    kNothing,                                                             // (SS_USERITEM)
    StaticKind{Draw::Text, DT_LEFT | DT_SINGLELINE, 0},                   // SS_SIMPLE
    StaticKind{Draw::Text, DT_LEFT | DT_EXPANDTABS, 0},                   // SS_LEFTNOWORDWRAP
    kNothing,
    kNothing,
    kNothing,
};

void paintStatic(HWND hwnd, Canvas& c, const Rect& client) {
    const Window* w = windowOf(hwnd);
    if (!w) return;
    const StaticKind& kind = kKinds[w->style & kTypeMask];
    switch (kind.draw) {
        case Draw::Nothing: break;
        case Draw::Fill: c.fill(client, sysColor(kind.color)); break;
        case Draw::Frame: c.frame(client, sysColor(kind.color)); break;
        case Draw::Icon: drawSystemIcon(c, w->text, 0, 0); break;
        case Draw::Text: {
            c.fill(client, sysColor(COLOR_WINDOW));
            const unsigned format = kind.format | ((w->style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
            const int color = (w->style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
            c.text(w->text, client, format, sysColor(color));
            break;
        }
    }
}

}  // namespace

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCREATE: makeControlState<StaticState>(hwnd); break;
        case WM_GETDLGCODE: return DLGC_STATIC;
        case WM_SETFONT:
        case WM_GETFONT: {
            StaticState* s = controlState<StaticState>(hwnd);
            return s ? fontMessage(hwnd, msg, wParam, lParam, s->font) : 0;
        }
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_ERASEBKGND: return TRUE;  // a frame's inside is its parent's
        case WM_PAINT: {
            const StaticState* s = controlState<StaticState>(hwnd);
            paintClient(
                hwnd, [&](Canvas& c, const Rect& client) { paintStatic(hwnd, c, client); }, s ? s->font : 0);
            return 0;
        }
        case WM_SETTEXT: {
            const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); break;
        default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16
