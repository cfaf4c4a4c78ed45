// The EDIT class, single line: a field of Windows-1252 text with the caret,
// the selection, the keys, the clipboard and the mouse of Windows 3.1.
//
// The text is the window's own, so WM_GETTEXT, GetWindowText and
// GetDlgItemText read it as for any window; the control keeps the
// selection, the first character shown and the limit. What the style
// changes (whether the text may outgrow the field) and what each key does
// live in tables.
//
// The parent hears of changes as Windows tells it: EN_UPDATE once the new
// text is laid out and before it is drawn, EN_CHANGE once it shows, for
// typing, deleting, cut, paste, EM_REPLACESEL and WM_SETTEXT (a single-line
// edit reports WM_SETTEXT too; only a multiline one stays silent). The parent
// may do anything while it handles a notification, even move the focus or
// destroy the field, so every notification comes last in what the control
// does, or the control looks at its window again after it.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "win16/controls/control_paint.h"
#include "win16/controls/controls.h"
#include "win16/gdi/font.h"
#include "win16/gdi/gdi_level.h"
#include "win16/user/for_controls.h"

namespace win16 {
namespace {

constexpr int kInset = 2;                // between the border and the text, at the left and the right
constexpr size_t kDefaultLimit = 32767;  // what the user may type before EM_LIMITTEXT says otherwise
constexpr size_t kWidestLimit = 65535;   // EM_LIMITTEXT with 0

struct EditState : ControlState {
    size_t anchor = 0;  // where the selection began: Shift moves only the other end
    size_t caret = 0;   // the selection's moving end, where the caret stands
    size_t first = 0;   // the first character shown: the text scrolls by whole characters
    size_t limit = kDefaultLimit;
    bool tracking = false;  // the left button went down in the field and has not come up
};

EditState* stateOf(HWND hwnd) { return controlState<EditState>(hwnd); }

size_t selStart(const EditState& st) { return std::min(st.anchor, st.caret); }
size_t selEnd(const EditState& st) { return std::max(st.anchor, st.caret); }

const Font& font() { return gdi().font(); }
int widthOf(std::string_view s) { return font().textWidth(s); }
int widthOf(char c) { return font().textWidth(std::string_view(&c, 1)); }

void notify(HWND hwnd, WORD code) {
    SendMessage(GetParent(hwnd), WM_COMMAND, GetWindowWord(hwnd, GWW_ID), MAKELONG(hwnd, code));
}

bool styled(HWND hwnd, DWORD style) { return (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & style) != 0; }

// ---- geometry ----------------------------------------------------------------

// Where the line goes in the client area: a band from left to right, the
// line's top centred in the field's height (at the top when the field is
// lower than a line).
struct Field {
    int left = 0;
    int right = 0;
    int top = 0;
    int width() const { return right - left; }
};

Field fieldOf(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    Field f;
    f.left = kInset;
    f.right = std::max(kInset, rc.right - kInset);
    f.top = std::max(0, (rc.bottom - font().height()) / 2);
    return f;
}

// The x of the boundary before character pos, as the text now scrolls.
int xOf(const Field& f, std::string_view text, const EditState& st, size_t pos) {
    if (pos >= st.first) return f.left + widthOf(text.substr(st.first, pos - st.first));
    return f.left - widthOf(text.substr(pos, st.first - pos));
}

// Where x falls in the whole text, in pixels from its start.
int textOffset(const Field& f, std::string_view text, const EditState& st, int x) {
    return x - f.left + widthOf(text.substr(0, st.first));
}

// The character boundary nearest x: a click on a character's left half
// goes before it, on its right half after it.
size_t boundaryAt(const Field& f, std::string_view text, const EditState& st, int x) {
    const int target = textOffset(f, text, st, x);
    size_t best = 0;
    int bestDistance = std::abs(target);
    int at = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        at += widthOf(text[i]);
        if (std::abs(target - at) < bestDistance) best = i + 1, bestDistance = std::abs(target - at);
    }
    return best;
}

// The character under x: the first or the last one beyond the ends.
size_t characterAt(const Field& f, std::string_view text, const EditState& st, int x) {
    const int target = textOffset(f, text, st, x);
    int at = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        at += widthOf(text[i]);
        if (target < at) return i;
    }
    return text.empty() ? 0 : text.size() - 1;
}

// Brings the caret into view with the least scrolling, and leaves no room
// at the right while text is hidden at the left (so that deleting at the
// end of a long text keeps the field full).
void scrollToCaret(std::string_view text, EditState& st, int width) {
    st.first = std::min(st.first, st.caret);
    int shown = widthOf(text.substr(st.first, st.caret - st.first));
    while (shown > width && st.first < st.caret) shown -= widthOf(text[st.first++]);
    int tail = widthOf(text.substr(st.first));
    while (st.first > 0 && tail + widthOf(text[st.first - 1]) <= width) tail += widthOf(text[--st.first]);
}

// ---- what the style decides ------------------------------------------------

// How many characters of inserted fit beside kept in a field width pixels
// wide. With ES_AUTOHSCROLL the text scrolls, so all of them; without it the
// field takes only what its width shows.
using FitFn = size_t (*)(std::string_view kept, std::string_view inserted, int width);

size_t fitsAll(std::string_view, std::string_view inserted, int) { return inserted.size(); }

size_t fitsWidth(std::string_view kept, std::string_view inserted, int width) {
    int used = widthOf(kept);
    size_t n = 0;
    while (n < inserted.size() && used + widthOf(inserted[n]) <= width) used += widthOf(inserted[n++]);
    return n;
}

constexpr std::array<FitFn, 2> kFits = {fitsWidth, fitsAll};  // indexed by ES_AUTOHSCROLL

FitFn fitOf(HWND hwnd) { return kFits[styled(hwnd, ES_AUTOHSCROLL) ? 1 : 0]; }

bool readOnly(HWND hwnd) { return styled(hwnd, ES_READONLY); }

// ---- the caret, the selection, the text ---------------------------------------

// The caret follows the selection's moving end and the scrolling.
void placeCaret(HWND hwnd, const EditState& st) {
    if (GetFocus() != hwnd) return;
    const Window* w = windowOf(hwnd);
    const Field f = fieldOf(hwnd);
    SetCaretPos(xOf(f, w->text, st, st.caret), f.top);
}

// Scrolls to the caret and moves it; redraws when what shows changed.
void refresh(HWND hwnd, EditState& st, bool changed) {
    const Window* w = windowOf(hwnd);
    const size_t first = st.first;
    scrollToCaret(w->text, st, fieldOf(hwnd).width());
    placeCaret(hwnd, st);
    if (changed || st.first != first) InvalidateRect(hwnd, nullptr, FALSE);
}

void select(HWND hwnd, size_t anchor, size_t caret) {
    EditState* st = stateOf(hwnd);
    const size_t length = windowOf(hwnd)->text.size();
    anchor = std::min(anchor, length);
    caret = std::min(caret, length);
    // Only a selection that shows needs drawing again; the caret moves alone.
    const bool was = selStart(*st) != selEnd(*st);
    const bool changed = st->anchor != anchor || st->caret != caret;
    st->anchor = anchor;
    st->caret = caret;
    refresh(hwnd, *st, changed && (was || anchor != caret));
}

// Puts text in the window with the caret at caret and nothing selected,
// then tells the parent: EN_UPDATE before the change is drawn, EN_CHANGE
// after.
void changeText(HWND hwnd, std::string text, size_t caret) {
    Window* w = windowOf(hwnd);
    EditState* st = stateOf(hwnd);
    w->text = std::move(text);
    st->anchor = st->caret = std::min(caret, w->text.size());
    refresh(hwnd, *st, true);
    notify(hwnd, EN_UPDATE);
    if (!stateOf(hwnd)) return;
    UpdateWindow(hwnd);
    notify(hwnd, EN_CHANGE);
}

void removeSelection(HWND hwnd) {
    const EditState& st = *stateOf(hwnd);
    const size_t from = selStart(st), to = selEnd(st);
    if (from == to) return;
    std::string text = windowOf(hwnd)->text;
    text.erase(from, to - from);
    changeText(hwnd, std::move(text), from);
}

// Replaces the selection with the first line of inserted, or with as much
// of it as the limit and the field's width let in. When none of it can go
// in, nothing changes. What was refused is told with EN_MAXTEXT, as Windows
// does for the limit and for a full field without ES_AUTOHSCROLL alike,
// after the change, so that the parent sees the text it was told about.
void insert(HWND hwnd, std::string_view inserted) {
    inserted = inserted.substr(0, inserted.find_first_of("\r\n"));
    const EditState& st = *stateOf(hwnd);
    const size_t from = selStart(st);
    std::string text = windowOf(hwnd)->text;
    text.erase(from, selEnd(st) - from);
    const size_t room = st.limit > text.size() ? st.limit - text.size() : 0;
    size_t taken = std::min(inserted.size(), room);
    taken = std::min(taken, fitOf(hwnd)(text, inserted.substr(0, taken), fieldOf(hwnd).width()));
    const bool refused = taken < inserted.size();
    const bool replaces = selStart(st) != selEnd(st);
    if (taken > 0 || (inserted.empty() && replaces)) {
        text.insert(from, inserted.substr(0, taken));
        changeText(hwnd, std::move(text), from + taken);
    }
    if (refused && stateOf(hwnd)) notify(hwnd, EN_MAXTEXT);
}

// ---- the clipboard ----------------------------------------------------------------

void copySelection(HWND hwnd) {
    const EditState& st = *stateOf(hwnd);
    const std::string_view text =
        std::string_view(windowOf(hwnd)->text).substr(selStart(st), selEnd(st) - selStart(st));
    if (text.empty() || !OpenClipboard(hwnd)) return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(text.size() + 1));
    if (char* p = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(p, text.data(), text.size());
        p[text.size()] = 0;
        GlobalUnlock(block);
        if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    } else if (block) {
        GlobalFree(block);
    }
    CloseClipboard();
}

// The clipboard's text, or nothing when it holds none.
std::optional<std::string> clipboardText(HWND hwnd) {
    if (!OpenClipboard(hwnd)) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(block))) {
            text.emplace(p, strnlen(p, GlobalSize(block)));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

// ---- keys ---------------------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t'; }

size_t oneLeft(std::string_view, size_t pos) { return pos ? pos - 1 : 0; }
size_t oneRight(std::string_view text, size_t pos) { return std::min(pos + 1, text.size()); }
size_t lineStart(std::string_view, size_t) { return 0; }
size_t lineEnd(std::string_view text, size_t) { return text.size(); }
// The start of the word before pos, over the blanks that come first.
size_t wordLeft(std::string_view text, size_t pos) {
    while (pos > 0 && isBlank(text[pos - 1])) --pos;
    while (pos > 0 && !isBlank(text[pos - 1])) --pos;
    return pos;
}
// The start of the next word: over the rest of this one and the blanks after it.
size_t wordRight(std::string_view text, size_t pos) {
    while (pos < text.size() && !isBlank(text[pos])) ++pos;
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    return pos;
}

// Without Shift, Left and Right first drop a selection at its own edge.
enum class Collapse { No, ToStart, ToEnd };

struct Move {
    WORD vk;
    bool ctrl;
    size_t (*target)(std::string_view text, size_t caret);
    Collapse collapse;
};

// Shift with any of these extends the selection instead. A single line has
// no lines above or below: Up and Down go left and right.
constexpr Move kMoves[] = {
    {VK_LEFT, false, oneLeft, Collapse::ToStart}, {VK_UP, false, oneLeft, Collapse::ToStart},
    {VK_RIGHT, false, oneRight, Collapse::ToEnd}, {VK_DOWN, false, oneRight, Collapse::ToEnd},
    {VK_LEFT, true, wordLeft, Collapse::No},      {VK_RIGHT, true, wordRight, Collapse::No},
    {VK_HOME, false, lineStart, Collapse::No},    {VK_HOME, true, lineStart, Collapse::No},
    {VK_END, false, lineEnd, Collapse::No},       {VK_END, true, lineEnd, Collapse::No},
};

void move(HWND hwnd, const Move& m, bool extend) {
    const EditState& st = *stateOf(hwnd);
    const std::string& text = windowOf(hwnd)->text;
    size_t to = m.target(text, st.caret);
    if (!extend && selStart(st) != selEnd(st) && m.collapse != Collapse::No)
        to = m.collapse == Collapse::ToStart ? selStart(st) : selEnd(st);
    select(hwnd, extend ? st.anchor : to, to);
}

void deleteBefore(HWND hwnd) {
    const EditState& st = *stateOf(hwnd);
    if (readOnly(hwnd)) return;
    if (selStart(st) == selEnd(st) && st.caret > 0) select(hwnd, st.caret, st.caret - 1);
    removeSelection(hwnd);
}

void deleteAfter(HWND hwnd) {
    const EditState& st = *stateOf(hwnd);
    if (readOnly(hwnd)) return;
    if (selStart(st) == selEnd(st)) select(hwnd, st.caret, st.caret + 1);
    removeSelection(hwnd);
}

void selectAll(HWND hwnd) { select(hwnd, 0, windowOf(hwnd)->text.size()); }
// The clipboard keys send the messages a program may send too, so that a
// procedure that subclasses the field sees them the same way.
void cut(HWND hwnd) { SendMessage(hwnd, WM_CUT, 0, 0); }
void copy(HWND hwnd) { SendMessage(hwnd, WM_COPY, 0, 0); }
void paste(HWND hwnd) { SendMessage(hwnd, WM_PASTE, 0, 0); }

using Command = void (*)(HWND);

struct KeyCommand {
    WORD vk;
    bool shift;
    bool ctrl;
    Command run;
};

constexpr KeyCommand kKeyCommands[] = {
    {VK_DELETE, false, false, deleteAfter},
    {VK_DELETE, true, false, cut},
    {VK_INSERT, false, true, copy},
    {VK_INSERT, true, false, paste},
};

// Ctrl with a letter arrives as its control character (Ctrl+A is 1).
// Every other control character, Tab, Enter and Esc among them, is ignored.
struct CharCommand {
    char ch;
    Command run;
};

constexpr CharCommand kCharCommands[] = {
    {'\x01', selectAll},   // Ctrl+A
    {'\x03', copy},        // Ctrl+C
    {'\b', deleteBefore},  // Backspace, Ctrl+H
    {'\x16', paste},       // Ctrl+V
    {'\x18', cut},         // Ctrl+X
};

bool keyDown(HWND hwnd, WORD vk) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    for (const KeyCommand& k : kKeyCommands)
        if (k.vk == vk && k.shift == shift && k.ctrl == ctrl) {
            k.run(hwnd);
            return true;
        }
    for (const Move& m : kMoves)
        if (m.vk == vk && m.ctrl == ctrl) {
            move(hwnd, m, shift);
            return true;
        }
    return false;
}

void typed(HWND hwnd, char ch) {
    for (const CharCommand& c : kCharCommands)
        if (c.ch == ch) return c.run(hwnd);
    const unsigned char u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7F || readOnly(hwnd)) return;
    insert(hwnd, std::string_view(&ch, 1));
}

// ---- the mouse -------------------------------------------------------------------

int pointX(LPARAM lParam) { return int16_t(LOWORD(lParam)); }

// A press takes the focus and puts the caret at the nearest boundary (Shift
// extends the selection to it instead); the button held down selects as it
// moves. A double click selects the word under it, or the blanks.
void mouseDown(HWND hwnd, LPARAM lParam, bool doubleClick) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // Taking the focus may have run anything (a field that refused to let
    // it go, a message box): act only if the field has it now.
    EditState* st = stateOf(hwnd);
    if (!st || GetFocus() != hwnd) return;
    const std::string& text = windowOf(hwnd)->text;
    const Field f = fieldOf(hwnd);
    const int x = std::clamp(pointX(lParam), f.left, f.right);
    if (doubleClick) {
        if (text.empty()) return;
        size_t from = characterAt(f, text, *st, x), to = from + 1;
        const bool blank = isBlank(text[from]);
        while (from > 0 && isBlank(text[from - 1]) == blank) --from;
        while (to < text.size() && isBlank(text[to]) == blank) ++to;
        select(hwnd, from, to);
        return;
    }
    const size_t at = boundaryAt(f, text, *st, x);
    select(hwnd, GetKeyState(VK_SHIFT) < 0 ? st->anchor : at, at);
    SetCapture(hwnd);
    st->tracking = true;
}

// Dragging past an end scrolls the text as far as the mouse went.
void mouseMove(HWND hwnd, EditState& st, LPARAM lParam) {
    if (!st.tracking || GetCapture() != hwnd) return;
    const size_t at = boundaryAt(fieldOf(hwnd), windowOf(hwnd)->text, st, pointX(lParam));
    select(hwnd, st.anchor, at);
}

void endTracking(HWND hwnd, EditState& st) {
    if (!st.tracking) return;
    st.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
}

// ---- the focus -------------------------------------------------------------------

bool selectionHides(HWND hwnd, const EditState& st) {
    return selStart(st) != selEnd(st) && !styled(hwnd, ES_NOHIDESEL);
}

void gotFocus(HWND hwnd, EditState& st) {
    CreateCaret(hwnd, 0, 1, font().height());
    placeCaret(hwnd, st);
    ShowCaret(hwnd);
    if (selectionHides(hwnd, st)) InvalidateRect(hwnd, nullptr, FALSE);
    notify(hwnd, EN_SETFOCUS);
}

void lostFocus(HWND hwnd, EditState& st) {
    endTracking(hwnd, st);
    // Only the caret this field made: HideCaret refuses anyone else's.
    if (HideCaret(hwnd)) DestroyCaret();
    if (selectionHides(hwnd, st)) InvalidateRect(hwnd, nullptr, FALSE);
    // Last: the parent may show a message box, or give the field the focus
    // back, which makes its caret again.
    notify(hwnd, EN_KILLFOCUS);
}

// ---- painting -----------------------------------------------------------------------

// White, the text in the window's text colour (grey when disabled), the
// selection in the highlight colours while the field has the focus (always
// with ES_NOHIDESEL). The text stays inside its band.
void paintEdit(HWND hwnd, const EditState& st, Canvas& c, const Rect& client) {
    const Window* w = windowOf(hwnd);
    const std::string_view text = w->text;
    const Field f = fieldOf(hwnd);
    const bool enabled = (w->style & WS_DISABLED) == 0;
    c.fill(client, sysColor(COLOR_WINDOW));
    c.clip({f.left, client.top, f.right, client.bottom});

    // The characters that reach into the band, from the first one shown.
    size_t end = st.first;
    for (int x = 0; end < text.size() && x < f.width();) x += widthOf(text[end++]);
    const bool showSelection =
        enabled && selStart(st) != selEnd(st) && (GetFocus() == hwnd || (w->style & ES_NOHIDESEL));
    const size_t from = showSelection ? std::clamp(selStart(st), st.first, end) : end;
    const size_t to = showSelection ? std::clamp(selEnd(st), st.first, end) : end;

    const unsigned format = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX;
    const int lineBottom = f.top + font().height();
    auto run = [&](size_t a, size_t b, int color) {
        if (a >= b) return;
        const int x = xOf(f, text, st, a);
        c.text(text.substr(a, b - a), {x, f.top, f.right, lineBottom}, format, sysColor(color));
    };
    if (from < to) c.fill({xOf(f, text, st, from), f.top, xOf(f, text, st, to), lineBottom}, sysColor(COLOR_HIGHLIGHT));
    const int ink = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    run(st.first, from, ink);
    run(from, to, COLOR_HIGHLIGHTTEXT);
    run(to, end, ink);
}

// What a disabled field refuses: the user's keys and mouse.
bool userInput(UINT msg) {
    switch (msg) {
        case WM_KEYDOWN:
        case WM_CHAR:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: return true;
        default: return false;
    }
}

}  // namespace

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        makeControlState<EditState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    EditState* st = stateOf(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (userInput(msg) && !IsWindowEnabled(hwnd)) return 0;

    switch (msg) {
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_ERASEBKGND: return TRUE;  // the paint covers the whole client area
        case WM_PAINT:
            paintClient(hwnd, [&](Canvas& c, const Rect& client) { paintEdit(hwnd, *st, c, client); });
            return 0;
        case WM_SIZE: refresh(hwnd, *st, true); return 0;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;

        // The limit is the user's: WM_SETTEXT puts in any text, the caret at its start.
        case WM_SETTEXT: {
            const char* text = static_cast<const char*>(FarPtrTarget(lParam));
            changeText(hwnd, text ? text : "", 0);
            return TRUE;
        }

        case WM_SETFOCUS: gotFocus(hwnd, *st); return 0;
        case WM_KILLFOCUS: lostFocus(hwnd, *st); return 0;

        case EM_GETSEL: return MAKELONG(WORD(selStart(*st)), WORD(selEnd(*st)));
        // The end may lie beyond the text (32767 or -1 select all of it); a
        // start of -1 drops the selection and leaves the caret where it is.
        case EM_SETSEL:
            if (LOWORD(lParam) == 0xFFFF)
                select(hwnd, st->caret, st->caret);
            else
                select(hwnd, LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        // A program's insertion meets the same rules as the user's: one line,
        // the limit, the field's width.
        case EM_REPLACESEL: {
            const char* text = static_cast<const char*>(FarPtrTarget(lParam));
            insert(hwnd, text ? text : "");
            return 0;
        }
        case EM_LIMITTEXT: st->limit = wParam ? wParam : kWidestLimit; return 0;

        case WM_COPY: copySelection(hwnd); return 0;
        case WM_CUT:
            if (readOnly(hwnd)) return 0;
            copySelection(hwnd);
            removeSelection(hwnd);
            return 0;
        case WM_CLEAR:
            if (!readOnly(hwnd)) removeSelection(hwnd);
            return 0;
        case WM_PASTE:
            if (readOnly(hwnd)) return 0;
            if (auto text = clipboardText(hwnd)) insert(hwnd, *text);
            return 0;

        case WM_KEYDOWN:
            if (keyDown(hwnd, wParam)) return 0;
            break;
        case WM_CHAR: typed(hwnd, char(wParam)); return 0;

        case WM_LBUTTONDOWN: mouseDown(hwnd, lParam, false); return 0;
        case WM_LBUTTONDBLCLK: mouseDown(hwnd, lParam, true); return 0;
        case WM_MOUSEMOVE: mouseMove(hwnd, *st, lParam); return 0;
        case WM_LBUTTONUP: endTracking(hwnd, *st); return 0;
        default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16
