// The LISTBOX class for a single selection: a column of items, one line of
// the dialog font each, the selected one highlighted, and a vertical scroll
// bar (with WS_VSCROLL) only while there are more items than rows.
//
// The scroll bar is drawn in the client area, its outline over the window's
// WS_BORDER as a scroll bar of the frame lies. With LBS_USETABSTOPS a tab in
// an item goes to the next tab stop; without it the tab is drawn as the
// font draws that byte, as TextOut does.
#include <algorithm>
#include <optional>
#include <string>

#include "win16/controls/control_paint.h"
#include "win16/controls/controls.h"
#include "win16/controls/list_items.h"
#include "win16/controls/scroll_bar.h"
#include "win16/gdi/font.h"
#include "win16/gdi/gdi_level.h"
#include "win16/user/for_controls.h"

namespace win16 {
namespace {

constexpr int kDefaultTabStop = 32;  // dialog units

struct ListBoxState : ControlState {
    ItemList items;
    TabStops tabs;
    ScrollBarMouse bar;     // the mouse on the scroll bar
    bool tracking = false;  // the left button is down since it pressed the items
};

ListBoxState* stateOf(HWND hwnd) { return controlState<ListBoxState>(hwnd); }

DWORD styleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }
int itemHeight() { return gdi().font().height(); }

void notify(HWND hwnd, WORD code) {
    SendMessage(GetParent(hwnd), WM_COMMAND, GetWindowWord(hwnd, GWW_ID), MAKELONG(hwnd, code));
}
void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

int dialogUnitsToPixels(int du) { return du * LOWORD(GetDialogBaseUnits()) / 4; }

// ---- the geometry ---------------------------------------------------------------

Rect clientOf(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return {rc.left, rc.top, rc.right, rc.bottom};
}

// The whole rows the list shows (a last row cut by the bottom is drawn, but
// does not count), at least one.
int pageOf(HWND hwnd) { return std::max(1, clientOf(hwnd).height() / itemHeight()); }

struct Layout {
    Rect items;  // the items' column
    ScrollBarLayout bar;
    int page = 1;
};

Layout layoutOf(HWND hwnd, const ListBoxState& st) {
    const Rect client = clientOf(hwnd);
    Layout l;
    l.page = pageOf(hwnd);
    l.items = client;
    Rect bar{};
    if ((styleOf(hwnd) & WS_VSCROLL) && st.items.count() > l.page) {
        const int bw = GetSystemMetrics(SM_CXVSCROLL);
        bar = {client.right - bw, client.top, client.right, client.bottom};
        if (styleOf(hwnd) & WS_BORDER) bar = {bar.left + 1, bar.top - 1, bar.right + 1, bar.bottom + 1};
        l.items.right = bar.left;
    }
    l.bar = verticalScrollBar(bar, st.items.top(), st.items.maxTop(l.page), l.page);
    return l;
}

Rect rowOf(const Layout& l, const ListBoxState& st, int index) {
    const int y = l.items.top + (index - st.items.top()) * itemHeight();
    return {l.items.left, y, l.items.right, y + itemHeight()};
}

// The item at a height of the items' column; above or below it, the one just
// beyond the rows shown, so that a drag there scrolls.
int itemAt(const Layout& l, const ListBoxState& st, int y) {
    const int h = itemHeight();
    const int dy = y - l.items.top;
    const int row = dy >= 0 ? dy / h : -1;
    return std::clamp(st.items.top() + std::min(row, l.page), 0, st.items.count() - 1);
}

// ---- painting -------------------------------------------------------------------

void paint(HWND hwnd, const ListBoxState& st, Canvas& c) {
    const Layout l = layoutOf(hwnd, st);
    c.fill(l.items, sysColor(COLOR_WINDOW));
    const int cur = st.items.selected();
    const bool enabled = IsWindowEnabled(hwnd);
    for (int i = st.items.top(); i < st.items.count(); ++i) {
        const Rect row = rowOf(l, st, i);
        if (row.top >= l.items.bottom) break;
        paintListRow(c, row, st.items.at(i), i == cur, st.tabs, enabled);
    }
    // The focus goes round the selected item, or the first one's place.
    if (GetFocus() == hwnd) {
        const int caret = cur >= 0 ? cur : 0;
        if (caret >= st.items.top() && caret < st.items.top() + l.page)
            c.focusRect(rowOf(l, st, caret), sysColor(caret == cur ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    paintScrollBar(c, l.bar);
}

// ---- the items and the selection ------------------------------------------------------

std::string textAt(LPARAM lParam) {
    const char* text = static_cast<const char*>(FarPtrTarget(lParam));
    return text ? std::string(text) : std::string();
}

// After the items changed: the list stays where it was, as far as it can.
LRESULT changed(HWND hwnd, ListBoxState& st, LRESULT result) {
    st.items.scrollTo(st.items.top(), pageOf(hwnd));
    redraw(hwnd);
    return result;
}

// The selection as the user moves it: with LBS_NOTIFY the parent hears of a
// change.
void userSelect(HWND hwnd, ListBoxState& st, int index) {
    if (st.items.count() == 0) return;
    index = std::clamp(index, 0, st.items.count() - 1);
    if (index == st.items.selected()) return;
    st.items.select(index);
    st.items.showSelection(pageOf(hwnd));
    redraw(hwnd);
    if (styleOf(hwnd) & LBS_NOTIFY) notify(hwnd, LBN_SELCHANGE);
}

// A program's selection: -1 clears it (and answers LB_ERR, as Windows does);
// an index out of range changes nothing.
LRESULT setCurSel(HWND hwnd, ListBoxState& st, int index) {
    if (index != -1 && !st.items.valid(index)) return LB_ERR;
    st.items.select(index);
    st.items.showSelection(pageOf(hwnd));
    redraw(hwnd);
    return index == -1 ? LB_ERR : index;
}

// LB_SETTABSTOPS: count 0, every 32 dialog units; 1, every stops[0]; more,
// at each. False when the list does not expand tabs or a stop is not
// positive.
LRESULT setTabStops(HWND hwnd, ListBoxState& st, int count, const int* stops) {
    if (!(styleOf(hwnd) & LBS_USETABSTOPS) || count < 0 || (count > 0 && !stops)) return FALSE;
    TabStops tabs;
    tabs.expand = true;
    if (count == 0) tabs.every = dialogUnitsToPixels(kDefaultTabStop);
    for (int i = 0; i < count; ++i) {
        if (stops[i] <= 0) return FALSE;
        tabs.at.push_back(dialogUnitsToPixels(stops[i]));
    }
    if (count == 1) {
        tabs.every = tabs.at.front();
        tabs.at.clear();
    }
    st.tabs = std::move(tabs);
    redraw(hwnd);
    return TRUE;
}

// Without LBS_NOINTEGRALHEIGHT the list is cut to whole rows; one too low for
// a row keeps its height.
void fitToRows(HWND hwnd) {
    if (styleOf(hwnd) & LBS_NOINTEGRALHEIGHT) return;
    const int h = clientOf(hwnd).height();
    const int rows = h / itemHeight();
    if (rows == 0 || rows * itemHeight() == h) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    SetWindowPos(hwnd, 0, 0, 0, r.right - r.left, r.bottom - r.top - (h - rows * itemHeight()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- the mouse ----------------------------------------------------------------------

Point pointOf(LPARAM lParam) { return {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))}; }

void scrollTo(HWND hwnd, ListBoxState& st, std::optional<int> top) {
    if (top && st.items.scrollTo(*top, pageOf(hwnd))) redraw(hwnd);
}

void mouseDown(HWND hwnd, ListBoxState& st, LPARAM lParam, bool doubleClick) {
    if (!IsWindowEnabled(hwnd)) return;
    const Point p = pointOf(lParam);
    const Layout l = layoutOf(hwnd, st);
    if (!l.bar.bar.empty() && l.bar.bar.contains(p)) {
        // The bar scrolls, and leaves the focus where it is.
        SetCapture(hwnd);
        scrollTo(hwnd, st, st.bar.press(hwnd, l.bar, p));
        return;
    }
    SetFocus(hwnd);
    ListBoxState* again = stateOf(hwnd);  // the parent may have done anything
    if (!again || GetFocus() != hwnd) return;
    again->tracking = true;
    SetCapture(hwnd);
    if (again->items.count() == 0) return;
    const bool onItem = p.y >= l.items.top && p.y < rowOf(l, *again, again->items.count()).top;
    userSelect(hwnd, *again, itemAt(l, *again, p.y));
    if (doubleClick && onItem && stateOf(hwnd) && (styleOf(hwnd) & LBS_NOTIFY)) notify(hwnd, LBN_DBLCLK);
}

void mouseMove(HWND hwnd, ListBoxState& st, LPARAM lParam) {
    const Point p = pointOf(lParam);
    const Layout l = layoutOf(hwnd, st);
    if (st.bar.busy())
        scrollTo(hwnd, st, st.bar.move(l.bar, p));
    else if (st.tracking && GetCapture() == hwnd)
        userSelect(hwnd, st, itemAt(l, st, p.y));
}

void mouseUp(HWND hwnd, ListBoxState& st) {
    st.bar.release(hwnd);
    st.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
}

void repeatTick(HWND hwnd, ListBoxState& st) {
    const bool held = GetCapture() == hwnd;
    scrollTo(hwnd, st, st.bar.tick(hwnd, layoutOf(hwnd, st).bar, held));
}

}  // namespace

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        makeControlState<ListBoxState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    ListBoxState* st = stateOf(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);

    switch (msg) {
        case WM_CREATE:
            fitToRows(hwnd);
            if (styleOf(hwnd) & LBS_USETABSTOPS) setTabStops(hwnd, *st, 0, nullptr);
            return 0;
        case WM_DESTROY: mouseUp(hwnd, *st); return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_ERASEBKGND: return TRUE;  // the paint covers the whole client area
        case WM_PAINT: paintClient(hwnd, [&](Canvas& c, const Rect&) { paint(hwnd, *st, c); }); return 0;
        case WM_ENABLE: redraw(hwnd); return 0;
        case WM_SETFOCUS:
            redraw(hwnd);
            notify(hwnd, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            redraw(hwnd);
            notify(hwnd, LBN_KILLFOCUS);
            return 0;

        case LB_ADDSTRING: return changed(hwnd, *st, st->items.add(textAt(lParam), (styleOf(hwnd) & LBS_SORT) != 0));
        case LB_INSERTSTRING: {
            const int index = int16_t(wParam);
            if (index > st->items.count()) return LB_ERR;
            return changed(hwnd, *st, st->items.insert(index, textAt(lParam)));
        }
        case LB_DELETESTRING: {
            const int left = st->items.remove(int16_t(wParam));
            return left == ItemList::none ? LB_ERR : changed(hwnd, *st, left);
        }
        case LB_RESETCONTENT: st->items.clear(); return changed(hwnd, *st, LB_OKAY);
        case LB_SETCURSEL: return setCurSel(hwnd, *st, int16_t(wParam));
        case LB_GETCURSEL: return st->items.selected();
        case LB_GETTEXT: return st->items.copy(int16_t(wParam), static_cast<char*>(FarPtrTarget(lParam)));
        case LB_GETTEXTLEN: {
            const int index = int16_t(wParam);
            return st->items.valid(index) ? LRESULT(st->items.at(index).size()) : LB_ERR;
        }
        case LB_GETCOUNT: return st->items.count();
        case LB_GETTOPINDEX: return st->items.top();
        case LB_SETTOPINDEX: {
            const int index = int16_t(wParam);
            if (!st->items.valid(index)) return LB_ERR;
            scrollTo(hwnd, *st, index);
            return LB_OKAY;
        }
        case LB_FINDSTRING: return st->items.findPrefix(int16_t(wParam), textAt(lParam));
        case LB_SETTABSTOPS:
            return setTabStops(hwnd, *st, int16_t(wParam), static_cast<const int*>(FarPtrTarget(lParam)));

        case WM_LBUTTONDOWN: mouseDown(hwnd, *st, lParam, false); return 0;
        case WM_LBUTTONDBLCLK: mouseDown(hwnd, *st, lParam, true); return 0;
        case WM_MOUSEMOVE: mouseMove(hwnd, *st, lParam); return 0;
        case WM_LBUTTONUP: mouseUp(hwnd, *st); return 0;
        case WM_MOUSEWHEEL: scrollTo(hwnd, *st, st->items.top() + wheelLines(wParam)); return 0;
        case WM_TIMER:
            if (wParam == ScrollBarMouse::kScrollRepeatTimer) repeatTick(hwnd, *st);
            return 0;

        case WM_KEYDOWN:
            if (!IsWindowEnabled(hwnd)) return 0;
            if (const std::optional<int> to = itemForKey(st->items, wParam, pageOf(hwnd))) userSelect(hwnd, *st, *to);
            return 0;
        case WM_CHAR:
            if (!IsWindowEnabled(hwnd)) return 0;
            if (const std::optional<int> to = itemForChar(st->items, char(wParam))) userSelect(hwnd, *st, *to);
            return 0;
        default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16
