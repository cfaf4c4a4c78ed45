// The COMBOBOX class in its CBS_DROPDOWNLIST form: a selection field and a
// button, and a list that drops below them.
//
// The combo keeps the items, the selection and the dropped list's scroll
// position; the dropped list is a top-level popup of the layer's own class
// "ComboLBox", owned by the dialog so that it is drawn above everything, and
// shown without activation so that the dialog stays active. It only paints:
// while the list is down the combo keeps the focus, holds the mouse capture,
// and handles every click and key itself. The program uses no other combo
// style: CBS_SIMPLE and CBS_DROPDOWN behave as this one.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "win16/controls/control_paint.h"
#include "win16/controls/controls.h"
#include "win16/gdi/font.h"
#include "win16/kernel/strings.h"
#include "win16/system.h"
#include "win16/user/for_controls.h"

namespace win16 {
namespace {

constexpr const char* kListClass = "ComboLBox";
constexpr int kFieldPadding = 3;  // around the text in the field, inside the frame
// A scroll arrow or the track held down repeats, as a scroll bar does: first
// after a pause, then quickly.
constexpr UINT kRepeatTimer = 1;
constexpr UINT kRepeatFirst = 400;  // ms
constexpr UINT kRepeatNext = 50;

// What part of the scroll bar a press began on.
enum class BarPart { none, lineUp, lineDown, pageUp, pageDown };

struct ComboState : ControlState {
    std::vector<std::string> items;  // Windows-1252
    int cur = CB_ERR;
    int droppedHeight = 0;  // the height the template gave: field and list together
    HWND list = 0;          // the dropped list while it is down
    int top = 0;            // the first item the list shows
    bool tracking = false;  // the left button is down since it opened or pressed the list
    bool thumbDrag = false;
    int thumbGrab = 0;  // where in the thumb it was taken, pixels
    BarPart repeating = BarPart::none;
    Point mouseAt;  // the last mouse point, list coordinates, while a part repeats
};

struct ListState : ControlState {
    HWND combo = 0;
};

ComboState* stateOf(HWND hwnd) { return controlState<ComboState>(hwnd); }

int count(const ComboState& st) { return int(st.items.size()); }
int itemHeight() { return sys().font().height(); }
int closedHeight() { return itemHeight() + 2 * kFieldPadding + 2; }
int buttonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

void notify(HWND hwnd, WORD code) {
    SendMessage(GetParent(hwnd), WM_COMMAND, GetWindowWord(hwnd, GWW_ID), MAKELONG(hwnd, code));
}

void redraw(HWND hwnd, const ComboState& st) {
    InvalidateRect(hwnd, nullptr, FALSE);
    if (st.list) InvalidateRect(st.list, nullptr, FALSE);
}

// ---- the dropped list's geometry ---------------------------------------------

// How many items the list shows at once: what the template's height leaves
// below the field, at least one, at most all.
int visibleCount(const ComboState& st) {
    const int room = std::max(1, (st.droppedHeight - closedHeight() - 2) / itemHeight());
    return std::max(1, std::min(room, count(st)));
}

bool hasScrollBar(const ComboState& st) { return count(st) > visibleCount(st); }
int maxTop(const ComboState& st) { return std::max(0, count(st) - visibleCount(st)); }

struct ListLayout {
    Rect items;  // the items' column, list client coordinates
    Rect bar;    // the scroll bar (empty without one)
    Rect upArrow, downArrow, track, thumb;
};

ListLayout layoutOf(const ComboState& st, int width) {
    const int h = visibleCount(st) * itemHeight() + 2;
    ListLayout l;
    l.items = {1, 1, width - 1, h - 1};
    if (!hasScrollBar(st)) return l;
    const int bw = buttonWidth();
    l.items.right = width - bw;
    l.bar = {width - bw, 0, width, h};
    // The bar's own frame shares the list's: its arrows are squares of bw.
    l.upArrow = {l.bar.left, 0, width, bw};
    l.downArrow = {l.bar.left, h - bw, width, h};
    l.track = {l.bar.left, l.upArrow.bottom, width, l.downArrow.top};
    const int room = std::max(0, l.track.height() - bw);
    const int y = l.track.top + (maxTop(st) ? room * st.top / maxTop(st) : 0);
    l.thumb = {l.bar.left, y, width, y + std::min(bw, l.track.height())};
    return l;
}

void ensureVisible(ComboState& st) {
    if (st.cur < 0) return;
    if (st.cur < st.top) st.top = st.cur;
    if (st.cur >= st.top + visibleCount(st)) st.top = st.cur - visibleCount(st) + 1;
    st.top = std::clamp(st.top, 0, maxTop(st));
}

// ---- painting -------------------------------------------------------------------

void drawArrowButton(Canvas& c, const Rect& b, bool down) {
    const Color frame = sysColor(COLOR_WINDOWFRAME);
    c.fill(b, sysColor(COLOR_BTNFACE));
    c.frame(b, frame);
    const Rect in{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
    const Color light = sysColor(COLOR_BTNHIGHLIGHT);
    const Color shadow = sysColor(COLOR_BTNSHADOW);
    c.hline(in.left, in.right - 1, in.top, light);
    c.vline(in.left, in.top, in.bottom - 1, light);
    c.hline(in.left, in.right, in.bottom - 1, shadow);
    c.hline(in.left + 1, in.right, in.bottom - 2, shadow);
    c.vline(in.right - 1, in.top, in.bottom, shadow);
    c.vline(in.right - 2, in.top + 1, in.bottom, shadow);
    // A black triangle of seven pixels' base, pointing down or up.
    const int cx = (in.left + in.right - 1) / 2;
    const int cy = (in.top + in.bottom - 1) / 2;
    for (int i = 0; i < 4; ++i) {
        const int y = down ? cy - 2 + i : cy + 1 - i;
        c.hline(cx - 3 + i, cx + 4 - i, y, frame);
    }
}

void paintCombo(HWND hwnd, const ComboState& st, Canvas& c, const Rect& client) {
    const Color frame = sysColor(COLOR_WINDOWFRAME);
    const int bw = buttonWidth();
    const Rect field{client.left, client.top, client.right - bw + 1, client.bottom};
    c.fill(field, sysColor(COLOR_WINDOW));
    c.frame(field, frame);
    drawArrowButton(c, {client.right - bw, client.top, client.right, client.bottom}, true);

    const bool focused = GetFocus() == hwnd;
    const Rect inside{field.left + 2, field.top + 2, field.right - 2, field.bottom - 2};
    if (focused) c.fill(inside, sysColor(COLOR_HIGHLIGHT));
    if (st.cur >= 0 && st.cur < count(st)) {
        const Rect textBox{inside.left + 1, inside.top, inside.right - 1, inside.bottom};
        const bool enabled = IsWindowEnabled(hwnd);
        const Color ink = !enabled  ? sysColor(COLOR_GRAYTEXT)
                          : focused ? sysColor(COLOR_HIGHLIGHTTEXT)
                                    : sysColor(COLOR_WINDOWTEXT);
        Canvas clipped = c;
        clipped.clip(inside);
        clipped.text(st.items[size_t(st.cur)], textBox, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ink);
    }
    if (focused) c.focusRect(inside, sysColor(COLOR_HIGHLIGHTTEXT));
}

void paintList(const ComboState& st, Canvas& c, const Rect& client) {
    const ListLayout l = layoutOf(st, client.width());
    const Color frame = sysColor(COLOR_WINDOWFRAME);
    c.fill(client, sysColor(COLOR_WINDOW));
    c.frame(client, frame);
    const int h = itemHeight();
    for (int i = st.top; i < std::min(count(st), st.top + visibleCount(st)); ++i) {
        const int y = l.items.top + (i - st.top) * h;
        const Rect row{l.items.left, y, l.items.right, y + h};
        const bool selected = i == st.cur;
        if (selected) c.fill(row, sysColor(COLOR_HIGHLIGHT));
        Canvas clipped = c;
        clipped.clip(row);
        clipped.text(st.items[size_t(i)], {row.left + 2, row.top, row.right, row.bottom},
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                     sysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    if (l.bar.empty()) return;
    // The track in the scroll bar's grey, the thumb a raised square on it.
    c.fill(l.track, sysColor(COLOR_SCROLLBAR));
    c.vline(l.track.left, l.track.top, l.track.bottom, frame);
    c.vline(l.track.right - 1, l.track.top, l.track.bottom, frame);
    drawArrowButton(c, l.upArrow, false);
    drawArrowButton(c, l.downArrow, true);
    const Rect thumb = l.thumb;
    c.fill(thumb, sysColor(COLOR_BTNFACE));
    c.frame(thumb, frame);
    const Rect in{thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1};
    c.hline(in.left, in.right - 1, in.top, sysColor(COLOR_BTNHIGHLIGHT));
    c.vline(in.left, in.top, in.bottom - 1, sysColor(COLOR_BTNHIGHLIGHT));
    c.hline(in.left, in.right, in.bottom - 1, sysColor(COLOR_BTNSHADOW));
    c.vline(in.right - 1, in.top, in.bottom, sysColor(COLOR_BTNSHADOW));
}

// ---- the items ------------------------------------------------------------------

bool sorted(HWND hwnd) { return (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & CBS_SORT) != 0; }

int insertAt(HWND hwnd, ComboState& st, int index, std::string text) {
    if (index < 0 || index > count(st)) index = count(st);
    st.items.insert(st.items.begin() + index, std::move(text));
    if (st.cur >= index) ++st.cur;
    ensureVisible(st);
    redraw(hwnd, st);
    return index;
}

// A sorted list puts a new item after those equal to it, so that items
// added in order stay in that order.
int addString(HWND hwnd, ComboState& st, std::string text) {
    int index = count(st);
    if (sorted(hwnd))
        index = int(std::upper_bound(
                        st.items.begin(), st.items.end(), text,
                        [](const std::string& a, const std::string& b) { return compareTextInsensitive(a, b) < 0; }) -
                    st.items.begin());
    return insertAt(hwnd, st, index, std::move(text));
}

int deleteString(HWND hwnd, ComboState& st, int index) {
    if (index < 0 || index >= count(st)) return CB_ERR;
    st.items.erase(st.items.begin() + index);
    if (st.cur == index)
        st.cur = CB_ERR;
    else if (st.cur > index)
        --st.cur;
    st.top = std::clamp(st.top, 0, maxTop(st));
    redraw(hwnd, st);
    return count(st);
}

// The first item after `after` (wrapping round) that begins with prefix, as
// lstrcmpi compares: -1 starts at the first item.
int findPrefix(const ComboState& st, int after, std::string_view prefix) {
    const int n = count(st);
    if (n == 0) return CB_ERR;
    if (after < -1 || after >= n) after = -1;
    for (int k = 1; k <= n; ++k) {
        const int i = (after + k) % n;
        const std::string_view item = st.items[size_t(i)];
        if (compareTextInsensitive(item.substr(0, prefix.size()), prefix) == 0) return i;
    }
    return CB_ERR;
}

// The selection as a program sets it: no notification.
LRESULT setCurSel(HWND hwnd, ComboState& st, int index) {
    st.cur = index >= 0 && index < count(st) ? index : CB_ERR;
    ensureVisible(st);
    redraw(hwnd, st);
    return st.cur;
}

// The selection as the user moves it: the parent hears of a change.
void userSelect(HWND hwnd, ComboState& st, int index) {
    if (count(st) == 0) return;
    index = std::clamp(index, 0, count(st) - 1);
    if (index == st.cur) return;
    st.cur = index;
    ensureVisible(st);
    redraw(hwnd, st);
    notify(hwnd, CBN_SELCHANGE);
}

// ---- dropping and closing ------------------------------------------------------------

HWND topLevelOf(HWND hwnd) {
    while (hwnd && (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD)) hwnd = GetParent(hwnd);
    return hwnd;
}

void stopRepeating(HWND hwnd, ComboState& st) {
    if (st.repeating == BarPart::none) return;
    st.repeating = BarPart::none;
    KillTimer(hwnd, kRepeatTimer);
}

void closeList(HWND hwnd, ComboState& st) {
    if (!st.list) return;
    const HWND list = st.list;
    st.list = 0;
    st.tracking = false;
    st.thumbDrag = false;
    stopRepeating(hwnd, st);
    if (GetCapture() == hwnd) ReleaseCapture();
    DestroyWindow(list);
    InvalidateRect(hwnd, nullptr, FALSE);
    notify(hwnd, CBN_CLOSEUP);
}

void dropList(HWND hwnd, ComboState& st) {
    if (st.list || !IsWindowEnabled(hwnd)) return;
    notify(hwnd, CBN_DROPDOWN);
    ComboState* again = stateOf(hwnd);  // the parent may have done anything
    if (!again || again->list || GetFocus() != hwnd) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    const int height = visibleCount(st) * itemHeight() + 2;
    // Below the field, or above it where the screen ends first.
    int y = r.bottom;
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && r.top - height >= 0) y = r.top - height;
    const HWND list = CreateWindow(kListClass, "", WS_POPUP, r.left, y, r.right - r.left, height, topLevelOf(hwnd), 0,
                                   HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE)), nullptr);
    if (!list) return;
    if (ListState* ls = controlState<ListState>(list)) ls->combo = hwnd;
    // The list keeps where it was scrolled, as long as the selection shows.
    st.list = list;
    ensureVisible(st);
    ShowWindow(list, SW_SHOWNA);
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void toggleList(HWND hwnd, ComboState& st) {
    if (st.list)
        closeList(hwnd, st);
    else
        dropList(hwnd, st);
}

// ---- the mouse ---------------------------------------------------------------------

// A point of the combo's client area in the list's.
Point inList(HWND hwnd, const ComboState& st, LPARAM lParam) {
    POINT p{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
    ClientToScreen(hwnd, &p);
    ScreenToClient(st.list, &p);
    return {p.x, p.y};
}

Rect listClient(const ComboState& st) {
    RECT rc;
    GetClientRect(st.list, &rc);
    return {rc.left, rc.top, rc.right, rc.bottom};
}

void scrollTo(ComboState& st, int top) {
    top = std::clamp(top, 0, maxTop(st));
    if (top == st.top) return;
    st.top = top;
    InvalidateRect(st.list, nullptr, FALSE);
}

// The item under a point of the items' column (clamped to the shown ones).
int itemAt(const ComboState& st, const ListLayout& l, Point p) {
    const int row = (p.y - l.items.top) / itemHeight();
    return std::clamp(st.top + std::max(0, row), st.top, std::min(count(st), st.top + visibleCount(st)) - 1);
}

void dragThumb(ComboState& st, const ListLayout& l, int y) {
    const int room = l.track.height() - l.thumb.height();
    if (room <= 0) return;
    const int offset = std::clamp(y - st.thumbGrab - l.track.top, 0, room);
    scrollTo(st, (offset * maxTop(st) + room / 2) / room);
}

// The part of the scroll bar under p that repeats (not the thumb).
BarPart partAt(const ListLayout& l, Point p) {
    if (l.bar.empty() || !l.bar.contains(p) || l.thumb.contains(p)) return BarPart::none;
    if (l.upArrow.contains(p)) return BarPart::lineUp;
    if (l.downArrow.contains(p)) return BarPart::lineDown;
    return p.y < l.thumb.top ? BarPart::pageUp : BarPart::pageDown;
}

void scrollBy(ComboState& st, BarPart part) {
    const int page = visibleCount(st);
    switch (part) {
        case BarPart::lineUp: scrollTo(st, st.top - 1); break;
        case BarPart::lineDown: scrollTo(st, st.top + 1); break;
        case BarPart::pageUp: scrollTo(st, st.top - page); break;
        case BarPart::pageDown: scrollTo(st, st.top + page); break;
        case BarPart::none: break;
    }
}

// The timer of a held part: it scrolls again while the mouse stays on that
// part (the track's page stops where the thumb reaches the mouse).
void repeatTick(HWND hwnd, ComboState& st) {
    if (!st.list || st.repeating == BarPart::none || GetCapture() != hwnd) {
        stopRepeating(hwnd, st);
        return;
    }
    if (partAt(layoutOf(st, listClient(st).width()), st.mouseAt) == st.repeating) scrollBy(st, st.repeating);
    SetTimer(hwnd, kRepeatTimer, kRepeatNext, nullptr);
}

void droppedPress(HWND hwnd, ComboState& st, LPARAM lParam) {
    const Point p = inList(hwnd, st, lParam);
    const Rect client = listClient(st);
    if (!client.contains(p)) {
        // Outside the list, the field and button included: it closes, and
        // the click goes no further.
        closeList(hwnd, st);
        return;
    }
    const ListLayout l = layoutOf(st, client.width());
    if (!l.bar.empty() && l.bar.contains(p)) {
        const BarPart part = partAt(l, p);
        if (part == BarPart::none) {
            st.thumbDrag = true;
            st.thumbGrab = p.y - l.thumb.top;
            return;
        }
        scrollBy(st, part);
        st.repeating = part;
        st.mouseAt = p;
        SetTimer(hwnd, kRepeatTimer, kRepeatFirst, nullptr);
        return;
    }
    st.tracking = true;
    if (count(st)) userSelect(hwnd, st, itemAt(st, l, p));
}

void droppedMove(HWND hwnd, ComboState& st, LPARAM lParam) {
    const Point p = inList(hwnd, st, lParam);
    const ListLayout l = layoutOf(st, listClient(st).width());
    st.mouseAt = p;
    if (st.thumbDrag) {
        dragThumb(st, l, p.y);
        return;
    }
    if (st.tracking && l.items.contains(p) && count(st)) userSelect(hwnd, st, itemAt(st, l, p));
}

void droppedRelease(HWND hwnd, ComboState& st, LPARAM lParam) {
    stopRepeating(hwnd, st);
    if (st.thumbDrag) {
        st.thumbDrag = false;
        return;
    }
    if (!st.tracking) return;
    st.tracking = false;
    const Point p = inList(hwnd, st, lParam);
    const ListLayout l = layoutOf(st, listClient(st).width());
    // Released on an item, the press (on the field, dragged down, or on the
    // item itself) chooses it.
    if (l.items.contains(p) && count(st)) {
        userSelect(hwnd, st, itemAt(st, l, p));
        if (ComboState* again = stateOf(hwnd)) closeList(hwnd, *again);
    }
}

void mouseDown(HWND hwnd, ComboState& st, LPARAM lParam) {
    if (st.list) {
        droppedPress(hwnd, st, lParam);
        return;
    }
    SetFocus(hwnd);
    ComboState* again = stateOf(hwnd);
    if (!again || GetFocus() != hwnd) return;
    dropList(hwnd, *again);
    if (again->list) again->tracking = true;
}

// ---- the keyboard ------------------------------------------------------------------

void keyDown(HWND hwnd, ComboState& st, WPARAM vk) {
    const int page = visibleCount(st);
    switch (vk) {
        case VK_UP:
        case VK_LEFT: userSelect(hwnd, st, st.cur < 0 ? 0 : st.cur - 1); break;
        case VK_DOWN:
        case VK_RIGHT: userSelect(hwnd, st, st.cur + 1); break;
        case VK_HOME: userSelect(hwnd, st, 0); break;
        case VK_END: userSelect(hwnd, st, count(st) - 1); break;
        case VK_PRIOR: userSelect(hwnd, st, st.cur < 0 ? 0 : st.cur - page + 1); break;
        case VK_NEXT: userSelect(hwnd, st, st.cur + page - 1); break;
        case VK_F4: toggleList(hwnd, st); break;
        case VK_RETURN:
        case VK_ESCAPE: closeList(hwnd, st); break;
        default: break;
    }
}

void typed(HWND hwnd, ComboState& st, char ch) {
    if (ch == '\r' || ch == 27 || ch == '\t') return;
    const char one[1] = {ch};
    const int found = findPrefix(st, st.cur, std::string_view(one, 1));
    if (found != CB_ERR) userSelect(hwnd, st, found);
}

std::string textAt(LPARAM lParam) {
    const char* text = static_cast<const char*>(FarPtrTarget(lParam));
    return text ? std::string(text) : std::string();
}

}  // namespace

LRESULT CALLBACK ComboLBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        makeControlState<ListState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
        case WM_ERASEBKGND: return TRUE;
        case WM_PAINT: {
            const ListState* ls = controlState<ListState>(hwnd);
            const ComboState* st = ls ? stateOf(ls->combo) : nullptr;
            paintClient(hwnd, [&](Canvas& c, const Rect& client) {
                if (st) paintList(*st, c, client);
            });
            return 0;
        }
        default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        makeControlState<ComboState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    ComboState* st = stateOf(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);

    switch (msg) {
        case WM_CREATE: {
            // The template's height holds the dropped list too; the control
            // itself is only as high as its field.
            RECT r;
            GetWindowRect(hwnd, &r);
            st->droppedHeight = r.bottom - r.top;
            SetWindowPos(hwnd, 0, 0, 0, r.right - r.left, closedHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DESTROY:
            stopRepeating(hwnd, *st);
            if (st->list) {
                const HWND list = st->list;
                st->list = 0;
                if (GetCapture() == hwnd) ReleaseCapture();
                DestroyWindow(list);
            }
            return 0;
        case WM_GETDLGCODE: {
            // Enter and Esc close a dropped list rather than reach the dialog.
            LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
            const MSG* m = lParam ? static_cast<const MSG*>(FarPtrTarget(lParam)) : nullptr;
            if (st->list && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
                code |= DLGC_WANTMESSAGE;
            return code;
        }
        case WM_ERASEBKGND: return TRUE;  // the paint covers the whole client area
        case WM_PAINT:
            paintClient(hwnd, [&](Canvas& c, const Rect& client) { paintCombo(hwnd, *st, c, client); });
            return 0;
        case WM_ENABLE:
            if (!wParam) closeList(hwnd, *st);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETFOCUS:
            InvalidateRect(hwnd, nullptr, FALSE);
            notify(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            closeList(hwnd, *st);
            if (!(st = stateOf(hwnd))) return 0;
            InvalidateRect(hwnd, nullptr, FALSE);
            notify(hwnd, CBN_KILLFOCUS);
            return 0;

        // The control's text is the selected item's.
        case WM_GETTEXTLENGTH: return st->cur >= 0 ? LRESULT(st->items[size_t(st->cur)].size()) : 0;
        case WM_GETTEXT: {
            char* out = static_cast<char*>(FarPtrTarget(lParam));
            if (!out || wParam == 0) return 0;
            const std::string_view item = st->cur >= 0 ? std::string_view(st->items[size_t(st->cur)]) : "";
            const size_t n = std::min(item.size(), size_t(wParam) - 1);
            std::copy_n(item.begin(), n, out);
            out[n] = '\0';
            return LRESULT(n);
        }

        case CB_RESETCONTENT:
            st->items.clear();
            st->cur = CB_ERR;
            st->top = 0;
            redraw(hwnd, *st);
            return CB_OKAY;
        case CB_ADDSTRING: return addString(hwnd, *st, textAt(lParam));
        case CB_INSERTSTRING: {
            const int index = int16_t(wParam);
            if (index > count(*st)) return CB_ERR;
            return insertAt(hwnd, *st, index, textAt(lParam));
        }
        case CB_DELETESTRING: return deleteString(hwnd, *st, int16_t(wParam));
        case CB_GETCOUNT: return count(*st);
        case CB_GETCURSEL: return st->cur;
        case CB_SETCURSEL: return setCurSel(hwnd, *st, int16_t(wParam));
        case CB_GETLBTEXTLEN: {
            const int index = int16_t(wParam);
            if (index < 0 || index >= count(*st)) return CB_ERR;
            return LRESULT(st->items[size_t(index)].size());
        }
        case CB_GETLBTEXT: {
            const int index = int16_t(wParam);
            char* out = static_cast<char*>(FarPtrTarget(lParam));
            if (index < 0 || index >= count(*st) || !out) return CB_ERR;
            const std::string& item = st->items[size_t(index)];
            std::copy(item.begin(), item.end(), out);
            out[item.size()] = '\0';
            return LRESULT(item.size());
        }
        case CB_FINDSTRING: return findPrefix(*st, int16_t(wParam), textAt(lParam));
        case CB_SELECTSTRING: {
            const int found = findPrefix(*st, int16_t(wParam), textAt(lParam));
            if (found != CB_ERR) setCurSel(hwnd, *st, found);
            return found;
        }
        case CB_SHOWDROPDOWN:
            if (wParam)
                dropList(hwnd, *st);
            else
                closeList(hwnd, *st);
            return TRUE;
        case CB_GETDROPPEDSTATE: return st->list ? TRUE : FALSE;

        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: mouseDown(hwnd, *st, lParam); return 0;
        case WM_MOUSEMOVE:
            if (st->list) droppedMove(hwnd, *st, lParam);
            return 0;
        case WM_LBUTTONUP:
            if (st->list) droppedRelease(hwnd, *st, lParam);
            return 0;

        case WM_KEYDOWN: keyDown(hwnd, *st, wParam); return 0;
        case WM_SYSKEYDOWN:
            // Alt+Down and Alt+Up open and close the list.
            if (wParam == VK_DOWN || wParam == VK_UP) {
                toggleList(hwnd, *st);
                return 0;
            }
            break;
        case WM_CHAR: typed(hwnd, *st, char(wParam)); return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer) repeatTick(hwnd, *st);
            return 0;
        default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16
