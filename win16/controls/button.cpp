// The BUTTON class: push buttons, check boxes, radio buttons and group boxes,
// with the look and the mouse and keyboard behaviour of Windows 3.1.
//
// Everything that differs between the kinds of button (how it is drawn, what
// it tells the dialog manager, what a click does) lives in one table indexed
// by the low four bits of the style.
#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "win16/controls/control_paint.h"
#include "win16/controls/controls.h"
#include "win16/user/for_controls.h"

namespace win16 {
namespace {

constexpr WORD kStatePushed = 0x0004;  // BM_GETSTATE bits beside the check state
constexpr WORD kStateFocus = 0x0008;

struct ButtonState : ControlState {
    WORD check = 0;          // 0, 1, or 2 (indeterminate) for the three-state kinds
    bool pushed = false;     // drawn pressed in
    bool tracking = false;   // the left mouse button went down on it and has not come up
    bool spaceDown = false;  // the space bar went down on it and has not come up
    HFONT font = 0;          // what WM_SETFONT gave; 0 draws with the dialog font
};

ButtonState* stateOf(HWND hwnd) { return controlState<ButtonState>(hwnd); }

// What a paint routine needs to know of the button.
struct Look {
    Rect client;
    std::string_view text;
    WORD check = 0;
    bool pushed = false;
    bool focused = false;
    bool enabled = true;
    bool leftText = false;
};

using PaintFn = void (*)(Canvas&, const Look&);
using ClickFn = void (*)(HWND, ButtonState&);

struct Kind {
    std::string_view name;  // as the script runner names the kind
    PaintFn paint;
    UINT dlgCode;
    ClickFn onClick;  // what a click changes before the parent hears of it
    bool clickable;   // false: takes no focus, no press, sends nothing (group box)
    WORD maxCheck;    // 0: keeps no check state
};

// ---- painting ---------------------------------------------------------------

Color textColor(const Look& look, int enabledColor) { return sysColor(look.enabled ? enabledColor : COLOR_GRAYTEXT); }

// The dotted focus rectangle around the text, marginX and marginY pixels out,
// kept inside limit.
void drawFocus(Canvas& c, const Look& look, const Rect& textExtent, const Rect& limit, int marginX, int marginY) {
    if (!look.focused || look.text.empty()) return;
    Rect r{textExtent.left - marginX, textExtent.top - marginY, textExtent.right + marginX,
           textExtent.bottom + marginY};
    c.focusRect(r.intersect(limit), sysColor(COLOR_WINDOWTEXT));
}

void paintPushButton(Canvas& c, const Look& look, bool isDefault) {
    const int w = look.client.width();
    const int h = look.client.height();
    if (w <= 0 || h <= 0) return;
    const Color frame = sysColor(COLOR_WINDOWFRAME);
    const Color face = sysColor(COLOR_BTNFACE);
    const Color shadow = sysColor(COLOR_BTNSHADOW);
    const Color light = sysColor(COLOR_BTNHIGHLIGHT);

    // The rounded outline: a black line with its four corner pixels left in
    // the dialog's colour.
    const Color background = sysColor(COLOR_WINDOW);
    c.pixel(0, 0, background);
    c.pixel(w - 1, 0, background);
    c.pixel(0, h - 1, background);
    c.pixel(w - 1, h - 1, background);
    c.hline(1, w - 1, 0, frame);
    c.hline(1, w - 1, h - 1, frame);
    c.vline(0, 1, h - 1, frame);
    c.vline(w - 1, 1, h - 1, frame);
    int inset = 1;
    if (isDefault) {
        c.frame({1, 1, w - 1, h - 1}, frame);
        inset = 2;
    }
    const Rect b{inset, inset, w - inset, h - inset};
    c.fill(b, face);
    if (look.pushed) {
        c.hline(b.left, b.right, b.top, shadow);
        c.vline(b.left, b.top, b.bottom, shadow);
    } else {
        // Two pixels of light at the top and left, two of shadow at the
        // bottom and right, meeting in a diagonal step.
        c.hline(b.left, b.right - 1, b.top, light);
        c.hline(b.left, b.right - 2, b.top + 1, light);
        c.vline(b.left, b.top, b.bottom - 1, light);
        c.vline(b.left + 1, b.top, b.bottom - 2, light);
        c.hline(b.left, b.right, b.bottom - 1, shadow);
        c.hline(b.left + 1, b.right, b.bottom - 2, shadow);
        c.vline(b.right - 1, b.top, b.bottom, shadow);
        c.vline(b.right - 2, b.top + 1, b.bottom, shadow);
    }

    const unsigned format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const Rect textBox = look.pushed ? look.client.offset(1, 1) : look.client;
    c.text(look.text, textBox, format, textColor(look, COLOR_BTNTEXT));
    const Rect inner{b.left + 2, b.top + 2, b.right - 2, b.bottom - 2};
    drawFocus(c, look, singleLineExtent(c, look.text, textBox, format), inner, 2, 0);
}

void paintPush(Canvas& c, const Look& look) { paintPushButton(c, look, false); }
void paintDefPush(Canvas& c, const Look& look) { paintPushButton(c, look, true); }

constexpr int kBoxSize = 13;     // the check box's square
constexpr int kCircleSize = 12;  // the radio button's circle
constexpr int kTextGap = 4;      // between the box or circle and the text

// The box or circle of size at the left of the control (at the right with
// BS_LEFTTEXT), centred vertically; the text beside it.
Rect markRect(const Look& look, int size) {
    const int x = look.leftText ? look.client.right - size : look.client.left;
    const int y = look.client.top + (look.client.height() - size) / 2;
    return {x, y, x + size, y + size};
}

void drawMarkLabel(Canvas& c, const Look& look, int markSize) {
    Rect box = look.client;
    if (look.leftText)
        box.right -= markSize + kTextGap;
    else
        box.left += markSize + kTextGap;
    const unsigned format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    c.text(look.text, box, format, textColor(look, COLOR_WINDOWTEXT));
    drawFocus(c, look, singleLineExtent(c, look.text, box, format), look.client, 1, 1);
}

void paintCheck(Canvas& c, const Look& look) {
    c.fill(look.client, sysColor(COLOR_WINDOW));
    const Rect box = markRect(look, kBoxSize);
    const Color frame = sysColor(COLOR_WINDOWFRAME);
    const bool indeterminate = look.check == 2;
    c.fill(box, indeterminate ? sysColor(COLOR_BTNFACE) : sysColor(COLOR_WINDOW));
    c.frame(box, frame);
    // Pressed, the square's outline doubles.
    if (look.pushed) c.frame({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, frame);
    if (look.check != 0) {
        // The X runs from corner to corner of the inside.
        const Color x = indeterminate ? sysColor(COLOR_BTNSHADOW) : frame;
        for (int i = 0; i < kBoxSize - 2; ++i) {
            c.pixel(box.left + 1 + i, box.top + 1 + i, x);
            c.pixel(box.right - 2 - i, box.top + 1 + i, x);
        }
    }
    drawMarkLabel(c, look, kBoxSize);
}

// The radio button's circle: 'o' outline, 'w' inside, 'd' the dot of a
// checked button (inside colour otherwise).
constexpr std::array<std::string_view, kCircleSize> kCircle = {
    "....oooo....",  //
    "..oowwwwoo..",  //
    ".owwwwwwwwo.",  //
    ".owwwddwwwo.",  //
    "owwwddddwwwo",  //
    "owwddddddwwo",  //
    "owwddddddwwo",  //
    "owwwddddwwwo",  //
    ".owwwddwwwo.",  //
    ".owwwwwwwwo.",  //
    "..oowwwwoo..",  //
    "....oooo....",  //
};

bool circleOutline(int x, int y) {
    return x >= 0 && y >= 0 && x < kCircleSize && y < kCircleSize && kCircle[size_t(y)][size_t(x)] == 'o';
}

void paintRadio(Canvas& c, const Look& look) {
    c.fill(look.client, sysColor(COLOR_WINDOW));
    const Rect box = markRect(look, kCircleSize);
    const Color frame = sysColor(COLOR_WINDOWFRAME);
    const Color inside = sysColor(COLOR_WINDOW);
    for (int y = 0; y < kCircleSize; ++y) {
        for (int x = 0; x < kCircleSize; ++x) {
            const char p = kCircle[size_t(y)][size_t(x)];
            if (p == '.') continue;
            bool black = p == 'o' || (p == 'd' && look.check != 0);
            // Pressed, the outline doubles inwards.
            if (look.pushed && !black)
                black = circleOutline(x - 1, y) || circleOutline(x + 1, y) || circleOutline(x, y - 1) ||
                        circleOutline(x, y + 1);
            c.pixel(box.left + x, box.top + y, black ? frame : inside);
        }
    }
    drawMarkLabel(c, look, kCircleSize);
}

void paintGroupBox(Canvas& c, const Look& look) {
    const int lineHeight = c.lineHeight();
    const Rect frame{look.client.left, look.client.top + lineHeight / 2, look.client.right, look.client.bottom};
    c.frame(frame, sysColor(COLOR_WINDOWFRAME));
    if (look.text.empty()) return;
    // The text interrupts the top line, on the dialog's colour.
    const Rect box{look.client.left + 8, look.client.top, look.client.right - 8, look.client.top + lineHeight};
    const Rect extent = singleLineExtent(c, look.text, box, DT_LEFT);
    c.fill({extent.left - 1, box.top, std::min(extent.right + 1, look.client.right), box.bottom},
           sysColor(COLOR_WINDOW));
    c.text(look.text, box, DT_LEFT | DT_SINGLELINE, textColor(look, COLOR_WINDOWTEXT));
}

// ---- clicks -----------------------------------------------------------------

void justNotify(HWND, ButtonState&) {}

void toggle(HWND hwnd, ButtonState& st) { SendMessage(hwnd, BM_SETCHECK, st.check ? 0 : 1, 0); }

void cycleThreeStates(HWND hwnd, ButtonState& st) { SendMessage(hwnd, BM_SETCHECK, WPARAM((st.check + 1) % 3), 0); }

bool startsGroup(HWND hwnd) { return (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & WS_GROUP) != 0; }

// Checks hwnd and unchecks every other radio button of its group: the
// siblings from the nearest WS_GROUP one at or before it (or the first) up
// to the next WS_GROUP one.
void checkInGroup(HWND hwnd, ButtonState&) {
    SendMessage(hwnd, BM_SETCHECK, 1, 0);
    HWND first = hwnd;
    while (!startsGroup(first)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
    }
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && startsGroup(h)) break;
        if (h != hwnd && (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) SendMessage(h, BM_SETCHECK, 0, 0);
    }
}

// ---- the table ----------------------------------------------------------------

constexpr Kind kPushKind{"push", paintPush, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, justNotify, true, 0};

constexpr std::array<Kind, 16> kKinds = {
    kPushKind,                                                                             // BS_PUSHBUTTON
    Kind{"defpush", paintDefPush, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, justNotify, true, 0},  // BS_DEFPUSHBUTTON
    Kind{"check", paintCheck, DLGC_BUTTON, justNotify, true, 1},                           // BS_CHECKBOX
    Kind{"check", paintCheck, DLGC_BUTTON, toggle, true, 1},                               // BS_AUTOCHECKBOX
    Kind{"radio", paintRadio, DLGC_BUTTON | DLGC_RADIOBUTTON, justNotify, true, 1},        // BS_RADIOBUTTON
    Kind{"check", paintCheck, DLGC_BUTTON, justNotify, true, 2},                           // BS_3STATE
    Kind{"check", paintCheck, DLGC_BUTTON, cycleThreeStates, true, 2},                     // BS_AUTO3STATE
    Kind{"groupbox", paintGroupBox, DLGC_STATIC, nullptr, false, 0},                       // BS_GROUPBOX
    kPushKind,                                                                             // BS_USERBUTTON
    Kind{"radio", paintRadio, DLGC_BUTTON | DLGC_RADIOBUTTON, checkInGroup, true, 1},      // BS_AUTORADIOBUTTON
    kPushKind,                                                                             // (unused)
    kPushKind,  // BS_OWNERDRAW: drawn as a push button
    kPushKind,
    kPushKind,
    kPushKind,
    kPushKind,
};

const Kind& kindOf(HWND hwnd) { return kKinds[DWORD(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK]; }

// ---- behaviour --------------------------------------------------------------------

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void setPushed(HWND hwnd, ButtonState& st, bool pushed) {
    if (st.pushed == pushed) return;
    st.pushed = pushed;
    redraw(hwnd);
}

void setCheck(HWND hwnd, ButtonState& st, WPARAM value) {
    const WORD max = kindOf(hwnd).maxCheck;
    if (max == 0) return;
    const WORD check = value == 0 ? 0 : (value >= 2 && max >= 2) ? 2 : 1;
    if (st.check == check) return;
    st.check = check;
    redraw(hwnd);
}

// The click itself: the kind's change, then BN_CLICKED to the parent. The
// parent may do anything meanwhile, even destroy the button.
void click(HWND hwnd) {
    const Kind& kind = kindOf(hwnd);
    ButtonState* st = stateOf(hwnd);
    if (!st || !kind.clickable) return;
    kind.onClick(hwnd, *st);
    if (!IsWindow(hwnd)) return;
    SendMessage(GetParent(hwnd), WM_COMMAND, GetWindowWord(hwnd, GWW_ID), MAKELONG(hwnd, BN_CLICKED));
}

bool pointInside(HWND hwnd, LPARAM lParam) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int x = int16_t(LOWORD(lParam));
    const int y = int16_t(HIWORD(lParam));
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// Whatever press was under way ends without a click.
void cancelPress(HWND hwnd, ButtonState& st) {
    if (st.tracking && GetCapture() == hwnd) ReleaseCapture();
    st.tracking = false;
    st.spaceDown = false;
    setPushed(hwnd, st, false);
}

void mouseDown(HWND hwnd) {
    SetFocus(hwnd);
    // Taking the focus may have run anything (a field that refused to let it
    // go, a message box): press only if the button has it now.
    ButtonState* st = stateOf(hwnd);
    if (!st || GetFocus() != hwnd) return;
    SetCapture(hwnd);
    st->tracking = true;
    setPushed(hwnd, *st, true);
}

void mouseUp(HWND hwnd, ButtonState& st, LPARAM lParam) {
    if (!st.tracking) return;
    st.tracking = false;
    const bool captured = GetCapture() == hwnd;
    if (captured) ReleaseCapture();
    setPushed(hwnd, st, false);
    if (captured && pointInside(hwnd, lParam) && GetFocus() == hwnd) click(hwnd);
}

void spaceUp(HWND hwnd, ButtonState& st) {
    if (!st.spaceDown) return;
    st.spaceDown = false;
    if (st.tracking) {
        st.tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
    }
    const bool wasPushed = st.pushed;
    setPushed(hwnd, st, false);
    if (wasPushed && GetFocus() == hwnd) click(hwnd);
}

Look lookOf(HWND hwnd, const ButtonState& st, const Rect& client) {
    Look look;
    look.client = client;
    if (Window* w = windowOf(hwnd)) {
        look.text = w->text;
        look.enabled = (w->style & WS_DISABLED) == 0;
        look.leftText = (w->style & BS_LEFTTEXT) != 0;
    }
    look.check = st.check;
    look.pushed = st.pushed;
    look.focused = GetFocus() == hwnd;
    return look;
}

}  // namespace

std::string_view buttonKindName(DWORD style) { return kKinds[style & BS_TYPEMASK].name; }

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        makeControlState<ButtonState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    ButtonState* st = stateOf(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    const Kind& kind = kindOf(hwnd);

    switch (msg) {
        case WM_GETDLGCODE: return LRESULT(kind.dlgCode);
        case WM_NCHITTEST:
            if (!kind.clickable) return HTTRANSPARENT;
            break;
        case WM_ERASEBKGND: return TRUE;  // painting covers what it must; a group box's inside is its parent's
        case WM_PAINT:
            paintClient(
                hwnd, [&](Canvas& c, const Rect& client) { kind.paint(c, lookOf(hwnd, *st, client)); }, st->font);
            return 0;
        case WM_SETFONT:
        case WM_GETFONT: return fontMessage(hwnd, msg, wParam, lParam, st->font);
        case WM_SETTEXT: {
            const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            redraw(hwnd);
            return r;
        }
        case WM_ENABLE:
        case WM_SETFOCUS: redraw(hwnd); break;
        case WM_KILLFOCUS:
            cancelPress(hwnd, *st);
            redraw(hwnd);
            break;

        case BM_GETCHECK: return kind.maxCheck ? st->check : 0;
        case BM_SETCHECK: setCheck(hwnd, *st, wParam); return 0;
        case BM_GETSTATE:
            return LRESULT((kind.maxCheck ? st->check : 0) | (st->pushed ? kStatePushed : 0) |
                           (GetFocus() == hwnd ? kStateFocus : 0));
        case BM_SETSTATE: setPushed(hwnd, *st, wParam != 0); return 0;
        case BM_SETSTYLE: {
            Window* w = windowOf(hwnd);
            w->style = (w->style & ~BS_TYPEMASK) | (DWORD(wParam) & BS_TYPEMASK);
            if (LOWORD(lParam)) redraw(hwnd);
            return 0;
        }

        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!kind.clickable) break;
            mouseDown(hwnd);
            return 0;
        case WM_MOUSEMOVE:
            if (st->tracking && GetCapture() == hwnd) setPushed(hwnd, *st, pointInside(hwnd, lParam));
            return 0;
        case WM_LBUTTONUP: mouseUp(hwnd, *st, lParam); return 0;

        case WM_KEYDOWN:
            if (wParam != VK_SPACE || !kind.clickable) break;
            st->spaceDown = true;
            setPushed(hwnd, *st, true);
            return 0;
        case WM_KEYUP:
            if (wParam != VK_SPACE || !kind.clickable) break;
            spaceUp(hwnd, *st);
            return 0;

        case kMsgKeyboardClick:
            if (IsWindowEnabled(hwnd)) click(hwnd);
            return 0;
        default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16
