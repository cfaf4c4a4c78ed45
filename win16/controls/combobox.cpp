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
#include "win16/controls/list_items.h"
#include "win16/controls/scroll_bar.h"
#include "win16/gdi/font.h"
#include "win16/gdi/gdi_level.h"
#include "win16/user/for_controls.h"

namespace win16 {
namespace {

constexpr const char* kListClass = "ComboLBox";
constexpr int kFieldPadding = 3;  // around the text in the field, inside the frame

struct ComboState : ControlState {
    ItemList items;
    int droppedHeight = 0;  // the height the template gave: field and list together
    HWND list = 0;          // the dropped list while it is down
    bool tracking = false;  // the left button is down since it opened or pressed the list
    ScrollBarMouse bar;     // the mouse on the list's scroll bar
};

struct ListState : ControlState {
    HWND combo = 0;
};

ComboState* stateOf(HWND hwnd) { return controlState<ComboState>(hwnd); }

int count(const ComboState& st) { return st.items.count(); }
int itemHeight() { return gdi().font().height(); }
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

struct ListLayout {
    Rect items;  // the items' column, list client coordinates
    ScrollBarLayout bar;
};

ListLayout layoutOf(const ComboState& st, int width) {
    const int h = visibleCount(st) * itemHeight() + 2;
    const int page = visibleCount(st);
    ListLayout l;
    l.items = {1, 1, width - 1, h - 1};
    Rect bar{};
    if (hasScrollBar(st)) {
        // The bar's own frame shares the list's.
        bar = {width - buttonWidth(), 0, width, h};
        l.items.right = bar.left;
    }
    l.bar = verticalScrollBar(bar, st.items.top(), st.items.maxTop(page), page);
    return l;
}

void ensureVisible(ComboState& st) { st.items.showSelection(visibleCount(st)); }

// ---- painting -------------------------------------------------------------------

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
    const int cur = st.items.selected();
    if (st.items.valid(cur)) {
        const Rect textBox{inside.left + 1, inside.top, inside.right - 1, inside.bottom};
        const bool enabled = IsWindowEnabled(hwnd);
        const Color ink = !enabled  ? sysColor(COLOR_GRAYTEXT)
                          : focused ? sysColor(COLOR_HIGHLIGHTTEXT)
                                    : sysColor(COLOR_WINDOWTEXT);
        Canvas clipped = c;
        clipped.clip(inside);
        clipped.text(st.items.at(cur), textBox, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ink);
    }
    if (focused) c.focusRect(inside, sysColor(COLOR_HIGHLIGHTTEXT));
}

void paintList(const ComboState& st, Canvas& c, const Rect& client) {
    const ListLayout l = layoutOf(st, client.width());
    c.fill(client, sysColor(COLOR_WINDOW));
    c.frame(client, sysColor(COLOR_WINDOWFRAME));
    const int h = itemHeight();
    const int top = st.items.top();
    for (int i = top; i < std::min(count(st), top + visibleCount(st)); ++i) {
        const int y = l.items.top + (i - top) * h;
        paintListRow(c, {l.items.left, y, l.items.right, y + h}, st.items.at(i), i == st.items.selected());
    }
    paintScrollBar(c, l.bar);
}

// ---- the items ------------------------------------------------------------------

bool sorted(HWND hwnd) { return (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & CBS_SORT) != 0; }

int insertAt(HWND hwnd, ComboState& st, int index, std::string text) {
    index = st.items.insert(index, std::move(text));
    if (index == ItemList::full) return CB_ERRSPACE;
    ensureVisible(st);
    redraw(hwnd, st);
    return index;
}

int addString(HWND hwnd, ComboState& st, std::string text) {
    const int index = st.items.add(std::move(text), sorted(hwnd));
    if (index == ItemList::full) return CB_ERRSPACE;
    ensureVisible(st);
    redraw(hwnd, st);
    return index;
}

int deleteString(HWND hwnd, ComboState& st, int index) {
    const int left = st.items.remove(index);
    if (left == ItemList::none) return CB_ERR;
    st.items.scrollTo(st.items.top(), visibleCount(st));
    redraw(hwnd, st);
    return left;
}

// The selection as a program sets it: no notification.
LRESULT setCurSel(HWND hwnd, ComboState& st, int index) {
    st.items.select(index);
    ensureVisible(st);
    redraw(hwnd, st);
    return st.items.selected();
}

// The selection as the user moves it: the parent hears of a change.
void userSelect(HWND hwnd, ComboState& st, int index) {
    if (count(st) == 0) return;
    index = std::clamp(index, 0, count(st) - 1);
    if (index == st.items.selected()) return;
    st.items.select(index);
    ensureVisible(st);
    redraw(hwnd, st);
    notify(hwnd, CBN_SELCHANGE);
}

// ---- dropping and closing ------------------------------------------------------------

HWND topLevelOf(HWND hwnd) {
    while (hwnd && (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD)) hwnd = GetParent(hwnd);
    return hwnd;
}

void closeList(HWND hwnd, ComboState& st) {
    if (!st.list) return;
    const HWND list = st.list;
    st.list = 0;
    st.tracking = false;
    st.bar.release(hwnd);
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

void scrollTo(ComboState& st, std::optional<int> top) {
    if (top && st.items.scrollTo(*top, visibleCount(st))) InvalidateRect(st.list, nullptr, FALSE);
}

// The item under a point of the items' column (clamped to the shown ones).
int itemAt(const ComboState& st, const ListLayout& l, Point p) {
    const int row = (p.y - l.items.top) / itemHeight();
    const int top = st.items.top();
    return std::clamp(top + std::max(0, row), top, std::min(count(st), top + visibleCount(st)) - 1);
}

void repeatTick(HWND hwnd, ComboState& st) {
    const bool held = st.list && GetCapture() == hwnd;
    const std::optional<int> top =
        st.bar.tick(hwnd, held ? layoutOf(st, listClient(st).width()).bar : ScrollBarLayout{}, held);
    if (held) scrollTo(st, top);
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
    if (!l.bar.bar.empty() && l.bar.bar.contains(p)) {
        scrollTo(st, st.bar.press(hwnd, l.bar, p));
        return;
    }
    st.tracking = true;
    if (count(st)) userSelect(hwnd, st, itemAt(st, l, p));
}

void droppedMove(HWND hwnd, ComboState& st, LPARAM lParam) {
    const Point p = inList(hwnd, st, lParam);
    const ListLayout l = layoutOf(st, listClient(st).width());
    if (st.bar.busy()) {
        scrollTo(st, st.bar.move(l.bar, p));
        return;
    }
    if (st.tracking && l.items.contains(p) && count(st)) userSelect(hwnd, st, itemAt(st, l, p));
}

void droppedRelease(HWND hwnd, ComboState& st, LPARAM lParam) {
    if (st.bar.busy()) {
        st.bar.release(hwnd);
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
    if (const std::optional<int> to = itemForKey(st.items, vk, visibleCount(st))) {
        userSelect(hwnd, st, *to);
        return;
    }
    switch (vk) {
        case VK_F4: toggleList(hwnd, st); break;
        case VK_RETURN:
        case VK_ESCAPE: closeList(hwnd, st); break;
        default: break;
    }
}

void typed(HWND hwnd, ComboState& st, char ch) {
    if (const std::optional<int> found = itemForChar(st.items, ch)) userSelect(hwnd, st, *found);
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
            st->bar.release(hwnd);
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
        case WM_GETTEXTLENGTH: {
            const int cur = st->items.selected();
            return st->items.valid(cur) ? LRESULT(st->items.at(cur).size()) : 0;
        }
        case WM_GETTEXT: {
            char* out = static_cast<char*>(FarPtrTarget(lParam));
            if (!out || wParam == 0) return 0;
            const int cur = st->items.selected();
            const std::string_view item = st->items.valid(cur) ? std::string_view(st->items.at(cur)) : "";
            const size_t n = std::min(item.size(), size_t(wParam) - 1);
            std::copy_n(item.begin(), n, out);
            out[n] = '\0';
            return LRESULT(n);
        }

        case CB_RESETCONTENT:
            st->items.clear();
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
        case CB_GETCURSEL: return st->items.selected();
        case CB_SETCURSEL: return setCurSel(hwnd, *st, int16_t(wParam));
        case CB_GETLBTEXTLEN: {
            const int index = int16_t(wParam);
            return st->items.valid(index) ? LRESULT(st->items.at(index).size()) : CB_ERR;
        }
        case CB_GETLBTEXT: return st->items.copy(int16_t(wParam), static_cast<char*>(FarPtrTarget(lParam)));
        case CB_FINDSTRING: return st->items.findPrefix(int16_t(wParam), textAt(lParam));
        case CB_SELECTSTRING: {
            const int found = st->items.findPrefix(int16_t(wParam), textAt(lParam));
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
        case WM_MOUSEWHEEL:
            // The dropped list scrolls; a closed combo leaves the wheel to its parent.
            if (!st->list) break;
            scrollTo(*st, st->items.top() + wheelLines(wParam));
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
            if (wParam == ScrollBarMouse::kScrollRepeatTimer) repeatTick(hwnd, *st);
            return 0;
        default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16
