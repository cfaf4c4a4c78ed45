// The EDIT class, single line, driven through real keys and the mouse as a
// user meets it: what each key and each clipboard command does to the text
// and the selection, the limits, the notifications and their order, the
// focus with a parent that objects, the mouse, its place in a dialog, and
// how it looks, checked on the pixels of the window it is in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/win16/control_test_support.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/kernel/codepage.h"
#include "win16/startup/system.h"
#include "win16/user/internal.h"
#include "win16/windows.h"

namespace win16::test {
namespace {

// The parent gets this back as the wParam of the field's WM_COMMAND, and reaches the field by it
// through SetDlgItemText and GetDlgItemText.
constexpr int kId = 77;
constexpr int kInset = 2;  // the text's distance from the border, as the field draws it
// With ES_AUTOHSCROLL the width sets no bound on the text, so only EM_LIMITTEXT can refuse a
// character. The border takes one pixel on each side: the client area is two smaller than the
// window both ways.
constexpr DWORD kPlain = WS_BORDER | ES_AUTOHSCROLL;
constexpr Color kHighlight = colors::activeCaption;  // COLOR_HIGHLIGHT

// Measured with the layer's own font, so the expected positions follow the font's widths and hold
// no pixel numbers of their own.
int widthOf(std::string_view s) { return gdi().font().textWidth(s); }
int lineHeight() { return gdi().font().height(); }

// The first character a field of that band width shows with the caret at
// the end: as little as possible scrolled away.
size_t firstShown(std::string_view text, int band) {
    // Drops characters from the left until the rest fits. If not even the last character fits, it
    // ends at text.size() and nothing is shown.
    size_t first = 0;
    while (first < text.size() && widthOf(text.substr(first)) > band) ++first;
    return first;
}

// Has two readings. As a result of selOf the smaller position comes first; as a starting selection
// given to setSel it is anchor, then caret, so {3, 1} selects characters 1 and 2 with the caret at
// 1.
struct Sel {
    int start = 0;
    int end = 0;
    friend bool operator==(const Sel&, const Sel&) = default;
};

void PrintTo(const Sel& s, std::ostream* os) { *os << "(" << s.start << "," << s.end << ")"; }

// One thing the user or the program does to the field.
struct Act {
    // Says which members count: vk and mods for Key, text for Text, msg and wp for Message. The
    // rest keep neutral values.
    enum Kind { Key, Text, Message } kind = Key;
    WORD vk = 0;
    unsigned mods = 0;
    std::string text;  // Windows-1252, typed one character at a time
    UINT msg = 0;
    WPARAM wp = 0;
};

// These three builders fill Act by position, so a change in the order of its members has to be
// made here too. Send has no lParam; perform passes 0.
Act Press(WORD vk, unsigned mods = 0) { return {Act::Key, vk, mods, "", 0, 0}; }
Act Type(std::string cp1252) { return {Act::Text, 0, 0, std::move(cp1252), 0, 0}; }
Act Send(UINT msg, WPARAM wp = 0) { return {Act::Message, 0, 0, "", msg, wp}; }

// The tests act through input or messages, pump, and then compare text, selection, notifications
// or pixels. The expected pictures are drawn here from the text, apart from the field's own
// painting, so a wrong offset or colour shows as differing pixels.
class EditTest : public ControlTest {
protected:
    // Pumps after creating the field so that it has been painted before a test reads its pixels. A
    // second field in the same parent needs another y, or it would cover the first.
    HWND edit(DWORD style = kPlain, const char* text = "", int w = 160, int h = 20, int x = 10, int y = 10) {
        HWND e = control("EDIT", style, text, x, y, w, h, kId);
        pump();
        return e;
    }

    // The key goes to the window with the focus, not to a window named here, so a test has to
    // focus the field first.
    void press(WORD vk, unsigned mods = 0) {
        key(vk, mods);
        pump();
    }
    // Each byte is converted alone because Windows-1252 has one byte per character: two accented
    // characters are two bytes, two typed characters and thus two changes. The queue is pumped
    // once, after the last of them.
    void type(std::string_view cp1252) {
        for (char c : cp1252) typeText(cp1252ToUtf8(std::string(1, c)));
        pump();
    }
    // Only the Message acts are aimed at e; keys and text follow the focus. All three are finished
    // when the call returns, so acts take effect strictly in the order of the list.
    void perform(HWND e, const std::vector<Act>& acts) {
        for (const Act& a : acts) {
            switch (a.kind) {
                case Act::Key: press(a.vk, a.mods); break;
                case Act::Text: type(a.text); break;
                case Act::Message: SendMessage(e, a.msg, a.wp, 0); break;
            }
        }
    }

    static std::string textOf(HWND e) {
        // One byte more than the length, for the terminator GetWindowText writes. The count it
        // returns leaves the terminator out, so the resize cuts it off again; an empty field gives
        // a one-byte buffer and then "".
        std::string s(size_t(GetWindowTextLength(e)) + 1, '\0');
        s.resize(size_t(GetWindowText(e, s.data(), int(s.size()))));
        return s;
    }
    static Sel selOf(HWND e) {
        // EM_GETSEL packs the start in the low word and the end in the high word. Taken as
        // unsigned words, a position such as 40000 stays positive in Sel.
        const DWORD s = DWORD(SendMessage(e, EM_GETSEL, 0, 0));
        return {LOWORD(s), HIWORD(s)};
    }
    // The selection from anchor to caret: the caret stands at the second.
    static void setSel(HWND e, int anchor, int caret) { SendMessage(e, EM_SETSEL, 0, MAKELONG(anchor, caret)); }

    // The notifications the parent heard from the field, in order.
    std::vector<WORD> heard(HWND e) const {
        // A control's WM_COMMAND has its window in the low word of lParam and the notification
        // code in the high word. Filtering on the window keeps other controls' messages out.
        std::vector<WORD> out;
        for (const Logged& c : parentCommands())
            if (LOWORD(c.lp) == e) out.push_back(HIWORD(c.lp));
        return out;
    }
    // Leaves out the two focus codes, so that a test can move the focus about without listing it
    // among the changes to the text.
    std::vector<WORD> changesHeard(HWND e) const {
        std::vector<WORD> out;
        for (WORD code : heard(e))
            if (code != EN_SETFOCUS && code != EN_KILLFOCUS) out.push_back(code);
        return out;
    }

    // ---- pixels of the client area, read through its top-level window's surface ----
    static Color at(HWND e, int x, int y) {
        // Child windows have no surface of their own here: the point goes from client to screen
        // coordinates and then, less the top-level window's corner, into that window's surface.
        // What is read is what shows, the caret included.
        POINT p{x, y};
        ClientToScreen(e, &p);
        const HWND top = topLevelOf(e);
        RECT r;
        GetWindowRect(top, &r);
        return user().windows().get(top)->surface.pixel(p.x - r.left, p.y - r.top);
    }
    static Rect clientOf(HWND e) {
        RECT rc;
        GetClientRect(e, &rc);
        return {0, 0, rc.right, rc.bottom};
    }
    // Centres one line in the client area, but not above its top: with a line of 16 pixels a
    // client height of 38 gives 11, while a height of 10 would give -3 and is taken as 0.
    static int lineTop(HWND e) { return std::max(0, (clientOf(e).height() - lineHeight()) / 2); }
    // The room for text between the two insets. A bordered field 60 wide has a client width of 58
    // and a band of 54.
    static int bandWidth(HWND e) { return clientOf(e).width() - 2 * kInset; }
    // The smallest rectangle that holds every pixel of that colour in the client area. The caret
    // takes part if it is showing, so a test that looks for a colour may have to hide it first.
    Rect boundsOf(HWND e, Color c) const {
        return bounds([&](int x, int y) { return at(e, x, y); }, clientOf(e), c);
    }
    int countOf(HWND e, const Rect& area, Color c) const {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) n += at(e, x, y) == c;
        return n;
    }

    // What the client area must hold: white, shown drawn from the inset on
    // the centred line and kept inside the band, the characters from..to of
    // shown in the highlight colours.
    static Surface rendered(HWND e, std::string_view shown, Color ink = colors::black, size_t from = 0, size_t to = 0) {
        const Rect client = clientOf(e);
        Surface s(client.width(), client.height(), colors::white);
        const Rect band{kInset, 0, client.right - kInset, client.bottom};
        const int top = lineTop(e);
        const int x0 = kInset + widthOf(shown.substr(0, from));
        const int x1 = kInset + widthOf(shown.substr(0, to));
        // The highlight goes down before the text, or it would cover the white letters. An empty
        // range fills nothing.
        if (from < to) s.fill({x0, top, x1, top + lineHeight()}, kHighlight, band);
        const Font& f = gdi().font();
        // Three pieces, before, inside and after the selection, each starting where the text
        // before it ends. With from and to both 0 the first two are empty and the third draws the
        // whole text at the inset.
        f.drawText(s, kInset, top, shown.substr(0, from), ink, band);
        f.drawText(s, x0, top, shown.substr(from, to - from), colors::white, band);
        f.drawText(s, x1, top, shown.substr(to), ink, band);
        return s;
    }
    // Whether the client area holds exactly that, the caret aside.
    ::testing::AssertionResult looksLike(HWND e, const Surface& expected) const {
        // The caret inverts pixels and would count as a difference. HideCaret fails when the field
        // doesn't own the caret, and only a successful hide is undone below, so the caret's show
        // and hide calls stay in balance.
        const bool hidden = HideCaret(e);
        int wrong = 0;
        Point firstWrong{-1, -1};
        // Only a differing pixel gets as far as wrong++, and only the first of them sees 0 there,
        // so its position is kept for the message while the rest are just counted.
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (at(e, x, y) != expected.pixel(x, y) && wrong++ == 0) firstWrong = {x, y};
        if (hidden) ShowCaret(e);
        if (wrong == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << wrong << " pixels differ, the first at " << firstWrong.x << "," << firstWrong.y;
    }
    // Where the caret is drawn, by the pixels it inverts; empty when it isn't.
    Rect caretOf(HWND e) const {
        // Finds the caret by comparison: the client area is read once as it shows and again with
        // the caret hidden, and the pixels that changed are the caret's. This works over text and
        // highlight as well as over white.
        const Rect client = clientOf(e);
        std::vector<Color> shown;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) shown.push_back(at(e, x, y));
        // No caret of this field to hide means an empty rectangle, with nothing to show again. A
        // caret in the dark half of its blink also ends up empty, since hiding it changes no
        // pixel.
        if (!HideCaret(e)) return {};
        Rect r;
        size_t i = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x, ++i) {
                if (shown[i] == at(e, x, y)) continue;
                // A changed pixel must be the exact inverse of what lies beneath, so something
                // else repainting when the caret is hidden is caught here and not taken for part
                // of it.
                EXPECT_EQ(shown[i], at(e, x, y) ^ 0xFFFFFFu) << "not inverted at " << x << "," << y;
                // Grows the result by one pixel at a time. Right and bottom are exclusive, so a
                // single pixel is x to x + 1.
                r = r.unite({x, y, x + 1, y + 1});
            }
        // Undoes the hide above; a field left with its caret hidden would make the next check find
        // none.
        ShowCaret(e);
        return r;
    }
    // The caret a field should have at x: one pixel wide and one line high, on the same centred
    // line as the text.
    Rect caretAt(HWND e, int x) const { return {x, lineTop(e), x + 1, lineTop(e) + lineHeight()}; }

    // ---- the mouse, in the field's client coordinates ----
    void mouseAt(HWND e, InputKind kind, int x, unsigned mods = 0) {
        // At half the client height, which falls on the text line whatever the field's height. The
        // event carries screen coordinates, as the driver gives them.
        POINT p{x, clientOf(e).height() / 2};
        ClientToScreen(e, &p);
        InputEvent ev;
        ev.kind = kind;
        ev.x = p.x;
        ev.y = p.y;
        ev.button = ButtonLeft;
        ev.modifiers = mods;
        // Only queued: nothing happens until a pump. Tests use this to look between press and
        // move, or to queue a whole drag and have it handled in one go.
        driver().pushEvent(ev);
    }
    // Press and release are pumped together and the clock isn't advanced, so two calls at the same
    // x make a double click. Tests that want single clicks in a row click far enough apart.
    void clickAt(HWND e, int x, unsigned mods = 0) {
        mouseAt(e, InputKind::MouseDown, x, mods);
        mouseAt(e, InputKind::MouseUp, x, mods);
        pump();
    }
    // The x of the boundary before character i of a field that shows its text from the start.
    static int xOf(std::string_view text, size_t i) { return kInset + widthOf(text.substr(0, i)); }
};

// ---- what the user does, as tables ---------------------------------------------

constexpr WORD kUpdate = EN_UPDATE;
constexpr WORD kChange = EN_CHANGE;
constexpr WORD kMax = EN_MAXTEXT;

// Rows use designated initialisers, which have to follow the order of the members. What a row
// leaves out keeps its default: without heard the parent must be told of no change, without
// clipboard nothing is put there.
struct EditCase {
    const char* name;
    DWORD style = kPlain;
    // Zero is a limit that can be sent, which is why -1 stands for none.
    int limit = -1;  // EM_LIMITTEXT's wParam, -1: not sent
    std::string before = {};
    Sel sel = {};                                         // anchor and caret before
    std::optional<std::string> clipboard = std::nullopt;  // the desktop's (UTF-8) before
    std::vector<Act> acts = {};
    std::string after = {};
    Sel selAfter = {};
    std::vector<WORD> heard = {};                              // what the parent hears of the change, in order
    // Set only by rows that copy or cut. If both clipboard members are empty, the clipboard must
    // hold no text at the end.
    std::optional<std::string> clipboardAfter = std::nullopt;  // nothing: as before
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class UserEdit : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(UserEdit, ChangesTextSelectionAndClipboard) {
    const EditCase& c = GetParam();
    HWND e = edit(c.style, c.before.c_str());
    // Sent after the field has its initial text, so a row may begin with a text longer than its
    // limit.
    if (c.limit >= 0) SendMessage(e, EM_LIMITTEXT, WPARAM(c.limit), 0);
    if (c.clipboard) driver().setClipboardText(*c.clipboard);
    SetFocus(e);
    // After SetFocus, so that taking the focus can't alter the selection the row asks for.
    setSel(e, c.sel.start, c.sel.end);
    pump();
    // From here on the log holds only what the acts cause; creating, focusing and selecting are
    // left out.
    messageLog().entries.clear();
    perform(e, c.acts);
    EXPECT_EQ(textOf(e), c.after);
    EXPECT_EQ(selOf(e), c.selAfter);
    EXPECT_EQ(changesHeard(e), c.heard);
    // Checked for each row, so a key that should leave the clipboard alone is caught if it writes
    // to it.
    EXPECT_EQ(driver().clipboardText(), c.clipboardAfter ? c.clipboardAfter : c.clipboard);
    // Holds for Tab, Return and Escape too: this parent is no dialog, and without a dialog manager
    // those keys move nothing.
    EXPECT_EQ(GetFocus(), e);
}

// Shared by the tables below whose rows have a name member. GoogleTest wants these names unique
// within a table and made of letters, digits and underscores only.
auto caseName = [](const auto& info) { return std::string(info.param.name); };

// What one edit tells the parent, in this order; the table compares order as well as count.
const std::vector<WORD> kOneChange{kUpdate, kChange};

// Shift moves the caret end and leaves the anchor: from 1, three steps right and one left go to 4
// and back to 3, giving {1, 3}. Without Shift, Left and Right drop a selection at its smaller or
// larger end, wherever the caret was: {3, 1} and Right gives 3. Ctrl+Left in "uno due tre" goes
// from 11 to 8 to 4, Ctrl+Right from 1 to 4, 8 and 11. Keys that change nothing must also send
// nothing.
const EditCase kKeyCases[] = {
    // Moving the caret changes no text and tells the parent nothing.
    {.name = "LeftMovesOne",
     .before = "abc",
     .sel = {3, 3},
     .acts = {Press(VK_LEFT)},
     .after = "abc",
     .selAfter = {2, 2}},
    {.name = "LeftStopsAtTheStart",
     .before = "abc",
     .sel = {0, 0},
     .acts = {Press(VK_LEFT)},
     .after = "abc",
     .selAfter = {0, 0}},
    {.name = "RightMovesOne",
     .before = "abc",
     .sel = {1, 1},
     .acts = {Press(VK_RIGHT)},
     .after = "abc",
     .selAfter = {2, 2}},
    {.name = "RightStopsAtTheEnd",
     .before = "abc",
     .sel = {3, 3},
     .acts = {Press(VK_RIGHT)},
     .after = "abc",
     .selAfter = {3, 3}},
    {.name = "ShiftLeftExtends",
     .before = "abcd",
     .sel = {3, 3},
     .acts = {Press(VK_LEFT, ModShift), Press(VK_LEFT, ModShift)},
     .after = "abcd",
     .selAfter = {1, 3}},
    {.name = "ShiftRightThenBackShrinks",
     .before = "abcd",
     .sel = {1, 1},
     .acts = {Press(VK_RIGHT, ModShift), Press(VK_RIGHT, ModShift), Press(VK_RIGHT, ModShift),
              Press(VK_LEFT, ModShift)},
     .after = "abcd",
     .selAfter = {1, 3}},
    {.name = "ShiftMovesOnlyTheCaretEnd",
     .before = "abcd",
     .sel = {2, 3},
     .acts = {Press(VK_LEFT, ModShift), Press(VK_LEFT, ModShift)},
     .after = "abcd",
     .selAfter = {1, 2}},
    {.name = "LeftDropsTheSelectionAtItsStart",
     .before = "abcd",
     .sel = {1, 3},
     .acts = {Press(VK_LEFT)},
     .after = "abcd",
     .selAfter = {1, 1}},
    {.name = "RightDropsTheSelectionAtItsEnd",
     .before = "abcd",
     .sel = {3, 1},
     .acts = {Press(VK_RIGHT)},
     .after = "abcd",
     .selAfter = {3, 3}},
    {.name = "Home", .before = "abcd", .sel = {2, 2}, .acts = {Press(VK_HOME)}, .after = "abcd", .selAfter = {0, 0}},
    {.name = "End", .before = "abcd", .sel = {2, 2}, .acts = {Press(VK_END)}, .after = "abcd", .selAfter = {4, 4}},
    {.name = "HomeDropsTheSelection",
     .before = "abcd",
     .sel = {1, 3},
     .acts = {Press(VK_HOME)},
     .after = "abcd",
     .selAfter = {0, 0}},
    {.name = "ShiftHomeSelectsToTheStart",
     .before = "abcd",
     .sel = {2, 2},
     .acts = {Press(VK_HOME, ModShift)},
     .after = "abcd",
     .selAfter = {0, 2}},
    {.name = "ShiftEndSelectsToTheEnd",
     .before = "abcd",
     .sel = {2, 2},
     .acts = {Press(VK_END, ModShift)},
     .after = "abcd",
     .selAfter = {2, 4}},
    {.name = "UpIsLeft", .before = "abcd", .sel = {2, 2}, .acts = {Press(VK_UP)}, .after = "abcd", .selAfter = {1, 1}},
    {.name = "DownIsRight",
     .before = "abcd",
     .sel = {2, 2},
     .acts = {Press(VK_DOWN)},
     .after = "abcd",
     .selAfter = {3, 3}},
    {.name = "CtrlLeftGoesWordByWord",
     .before = "uno due tre",
     .sel = {11, 11},
     .acts = {Press(VK_LEFT, ModCtrl), Press(VK_LEFT, ModCtrl)},
     .after = "uno due tre",
     .selAfter = {4, 4}},
    {.name = "CtrlLeftCrossesSeveralBlanks",
     .before = "uno   due",
     .sel = {6, 6},
     .acts = {Press(VK_LEFT, ModCtrl)},
     .after = "uno   due",
     .selAfter = {0, 0}},
    {.name = "CtrlRightGoesToTheNextWord",
     .before = "uno due tre",
     .sel = {1, 1},
     .acts = {Press(VK_RIGHT, ModCtrl), Press(VK_RIGHT, ModCtrl), Press(VK_RIGHT, ModCtrl)},
     .after = "uno due tre",
     .selAfter = {11, 11}},
    {.name = "CtrlShiftRightSelectsWords",
     .before = "uno due tre",
     .sel = {0, 0},
     .acts = {Press(VK_RIGHT, ModCtrl | ModShift), Press(VK_RIGHT, ModCtrl | ModShift)},
     .after = "uno due tre",
     .selAfter = {0, 8}},
    {.name = "CtrlASelectsAll",
     .before = "abcd",
     .sel = {2, 2},
     .acts = {Press('A', ModCtrl)},
     .after = "abcd",
     .selAfter = {0, 4}},

    // Typing and deleting: one EN_UPDATE and one EN_CHANGE for each change.
    {.name = "TypingInsertsAtTheCaret",
     .before = "ac",
     .sel = {1, 1},
     .acts = {Type("b")},
     .after = "abc",
     .selAfter = {2, 2},
     .heard = kOneChange},
    {.name = "TypingReplacesTheSelection",
     .before = "abcd",
     .sel = {1, 3},
     .acts = {Type("x")},
     .after = "axd",
     .selAfter = {2, 2},
     .heard = kOneChange},
    {.name = "EachCharacterIsOneChange",
     .before = "",
     .sel = {0, 0},
     .acts = {Type("ab")},
     .after = "ab",
     .selAfter = {2, 2},
     .heard = {kUpdate, kChange, kUpdate, kChange}},
    {.name = "AccentedCharacters",
     .before = "",
     .sel = {0, 0},
     .acts = {Type("è€"_cp)},
     .after = "è€"_cp,
     .selAfter = {2, 2},
     .heard = {kUpdate, kChange, kUpdate, kChange}},
    {.name = "BackspaceDeletesBefore",
     .before = "abc",
     .sel = {2, 2},
     .acts = {Press(VK_BACK)},
     .after = "ac",
     .selAfter = {1, 1},
     .heard = kOneChange},
    {.name = "BackspaceAtTheStartDoesNothing",
     .before = "abc",
     .sel = {0, 0},
     .acts = {Press(VK_BACK)},
     .after = "abc",
     .selAfter = {0, 0}},
    {.name = "BackspaceDeletesTheSelection",
     .before = "abcd",
     .sel = {1, 3},
     .acts = {Press(VK_BACK)},
     .after = "ad",
     .selAfter = {1, 1},
     .heard = kOneChange},
    {.name = "CtrlHIsBackspace",
     .before = "abc",
     .sel = {3, 3},
     .acts = {Press('H', ModCtrl)},
     .after = "ab",
     .selAfter = {2, 2},
     .heard = kOneChange},
    {.name = "DeleteDeletesAfter",
     .before = "abc",
     .sel = {1, 1},
     .acts = {Press(VK_DELETE)},
     .after = "ac",
     .selAfter = {1, 1},
     .heard = kOneChange},
    {.name = "DeleteAtTheEndDoesNothing",
     .before = "abc",
     .sel = {3, 3},
     .acts = {Press(VK_DELETE)},
     .after = "abc",
     .selAfter = {3, 3}},
    {.name = "DeleteDeletesTheSelection",
     .before = "abcd",
     .sel = {3, 1},
     .acts = {Press(VK_DELETE)},
     .after = "ad",
     .selAfter = {1, 1},
     .heard = kOneChange},
    {.name = "ControlCharactersTypeNothing",
     .before = "ab",
     .sel = {1, 1},
     .acts = {Press(VK_TAB), Press(VK_RETURN), Press(VK_ESCAPE), Press('B', ModCtrl), Press('Z', ModCtrl),
              Send(WM_CHAR, 0x7F), Send(WM_CHAR, 0x1B)},
     .after = "ab",
     .selAfter = {1, 1}},
    {.name = "CtrlLetterTypesNoLetter",
     .before = "",
     .sel = {0, 0},
     .acts = {Press('S', ModCtrl)},
     .after = "",
     .selAfter = {0, 0}},

    // ES_READONLY: the selection moves, the text stays.
    {.name = "ReadOnlyRefusesTyping",
     .style = kPlain | ES_READONLY,
     .before = "abc",
     .sel = {1, 1},
     .acts = {Type("x"), Press(VK_BACK), Press(VK_DELETE)},
     .after = "abc",
     .selAfter = {1, 1}},
    {.name = "ReadOnlyStillSelects",
     .style = kPlain | ES_READONLY,
     .before = "abc",
     .sel = {0, 0},
     .acts = {Press(VK_END, ModShift)},
     .after = "abc",
     .selAfter = {0, 3}},
};

INSTANTIATE_TEST_SUITE_P(Keys, UserEdit, ::testing::ValuesIn(kKeyCases), caseName);

// The field holds Windows-1252 and the desktop UTF-8, so "però" is four characters in one and five
// bytes in the other. A paste of "\ndue" has an empty first line, which still replaces the
// selection and leaves "due", while a paste with no clipboard text keeps it. The literal with the
// arrow is split in two because "b" is a hex digit and would be read as part of the escape before
// it.
const EditCase kClipboardCases[] = {
    {.name = "CtrlCCopiesTheSelection",
     .before = "uno due",
     .sel = {4, 7},
     .clipboard = "prima",
     .acts = {Press('C', ModCtrl)},
     .after = "uno due",
     .selAfter = {4, 7},
     .clipboardAfter = "due"},
    {.name = "CtrlInsertCopies",
     .before = "uno due",
     .sel = {0, 3},
     .acts = {Press(VK_INSERT, ModCtrl)},
     .after = "uno due",
     .selAfter = {0, 3},
     .clipboardAfter = "uno"},
    {.name = "WmCopyCopies",
     .before = "uno due",
     .sel = {0, 3},
     .acts = {Send(WM_COPY)},
     .after = "uno due",
     .selAfter = {0, 3},
     .clipboardAfter = "uno"},
    {.name = "CopyWithoutSelectionLeavesTheClipboard",
     .before = "uno",
     .sel = {1, 1},
     .clipboard = "prima",
     .acts = {Press('C', ModCtrl)},
     .after = "uno",
     .selAfter = {1, 1}},
    {.name = "CopiedAccentsReachTheDesktopAsUtf8",
     .before = "però"_cp,
     .sel = {0, 4},
     .acts = {Press('C', ModCtrl)},
     .after = "però"_cp,
     .selAfter = {0, 4},
     .clipboardAfter = "per\xC3\xB2"},
    {.name = "CtrlXCuts",
     .before = "uno due",
     .sel = {3, 7},
     .acts = {Press('X', ModCtrl)},
     .after = "uno",
     .selAfter = {3, 3},
     .heard = kOneChange,
     .clipboardAfter = " due"},
    {.name = "ShiftDeleteCuts",
     .before = "uno due",
     .sel = {0, 4},
     .acts = {Press(VK_DELETE, ModShift)},
     .after = "due",
     .selAfter = {0, 0},
     .heard = kOneChange,
     .clipboardAfter = "uno "},
    {.name = "WmCutCuts",
     .before = "uno due",
     .sel = {0, 4},
     .acts = {Send(WM_CUT)},
     .after = "due",
     .selAfter = {0, 0},
     .heard = kOneChange,
     .clipboardAfter = "uno "},
    {.name = "CutWithoutSelectionDoesNothing",
     .before = "uno",
     .sel = {1, 1},
     .clipboard = "prima",
     .acts = {Press('X', ModCtrl)},
     .after = "uno",
     .selAfter = {1, 1}},
    {.name = "CtrlVPastesAtTheCaret",
     .before = "uno tre",
     .sel = {4, 4},
     .clipboard = "due ",
     .acts = {Press('V', ModCtrl)},
     .after = "uno due tre",
     .selAfter = {8, 8},
     .heard = kOneChange},
    {.name = "ShiftInsertPastes",
     .before = "uno",
     .sel = {3, 3},
     .clipboard = "!",
     .acts = {Press(VK_INSERT, ModShift)},
     .after = "uno!",
     .selAfter = {4, 4},
     .heard = kOneChange},
    {.name = "WmPastePastes",
     .before = "",
     .sel = {0, 0},
     .clipboard = "uno",
     .acts = {Send(WM_PASTE)},
     .after = "uno",
     .selAfter = {3, 3},
     .heard = kOneChange},
    {.name = "PasteReplacesTheSelection",
     .before = "uno due tre",
     .sel = {4, 7},
     .clipboard = "DUE",
     .acts = {Press('V', ModCtrl)},
     .after = "uno DUE tre",
     .selAfter = {7, 7},
     .heard = kOneChange},
    {.name = "PasteKeepsTheFirstLine",
     .before = "",
     .sel = {0, 0},
     .clipboard = "uno\ndue\ntre",
     .acts = {Press('V', ModCtrl)},
     .after = "uno",
     .selAfter = {3, 3},
     .heard = kOneChange},
    {.name = "PasteOfAnEmptyFirstLineClearsTheSelection",
     .before = "uno due",
     .sel = {0, 4},
     .clipboard = "\ndue",
     .acts = {Press('V', ModCtrl)},
     .after = "due",
     .selAfter = {0, 0},
     .heard = kOneChange},
    {.name = "PasteWithAnEmptyClipboardDoesNothing",
     .before = "uno due",
     .sel = {0, 4},
     .acts = {Press('V', ModCtrl)},
     .after = "uno due",
     .selAfter = {0, 4}},
    {.name = "PastedCharactersThePageLacksBecomeQuestionMarks",
     .before = "",
     .sel = {0, 0},
     .clipboard = "a\xE2\x86\x92"
                  "b\xC3\xA8",
     .acts = {Press('V', ModCtrl)},
     .after = "a?bè"_cp,
     .selAfter = {4, 4},
     .heard = kOneChange},
    {.name = "PasteTwice",
     .before = "",
     .sel = {0, 0},
     .clipboard = "ab",
     .acts = {Press('V', ModCtrl), Press('V', ModCtrl)},
     .after = "abab",
     .selAfter = {4, 4},
     .heard = {kUpdate, kChange, kUpdate, kChange}},
    {.name = "CutThenPasteMovesText",
     .before = "uno due",
     .sel = {0, 4},
     .acts = {Press('X', ModCtrl), Press(VK_END), Press('V', ModCtrl)},
     .after = "dueuno ",
     .selAfter = {7, 7},
     .heard = {kUpdate, kChange, kUpdate, kChange},
     .clipboardAfter = "uno "},
    {.name = "WmClearDeletesWithoutCopying",
     .before = "uno due",
     .sel = {3, 7},
     .clipboard = "prima",
     .acts = {Send(WM_CLEAR)},
     .after = "uno",
     .selAfter = {3, 3},
     .heard = kOneChange},

    // ES_READONLY: a copy is all the clipboard gets to do.
    {.name = "ReadOnlyCopies",
     .style = kPlain | ES_READONLY,
     .before = "uno",
     .sel = {0, 3},
     .acts = {Press('C', ModCtrl)},
     .after = "uno",
     .selAfter = {0, 3},
     .clipboardAfter = "uno"},
    {.name = "ReadOnlyRefusesCutPasteAndClear",
     .style = kPlain | ES_READONLY,
     .before = "uno",
     .sel = {0, 3},
     .clipboard = "prima",
     .acts = {Press('X', ModCtrl), Press('V', ModCtrl), Press(VK_DELETE, ModShift), Press(VK_INSERT, ModShift),
              Send(WM_CLEAR)},
     .after = "uno",
     .selAfter = {0, 3}},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, UserEdit, ::testing::ValuesIn(kClipboardCases), caseName);

// A refusal is told by EN_MAXTEXT after any change that did go in. Typing "abcd" with a limit of 3
// gives three pairs and then one EN_MAXTEXT; pasting "12345" after "ab" with a limit of 5 has room
// for "123". The selection's characters count as room, since they are replaced. A text already
// over the limit is left whole and can still be shortened.
const EditCase kLimitCases[] = {
    {.name = "TypingStopsAtTheLimit",
     .limit = 3,
     .before = "",
     .sel = {0, 0},
     .acts = {Type("abcd")},
     .after = "abc",
     .selAfter = {3, 3},
     .heard = {kUpdate, kChange, kUpdate, kChange, kUpdate, kChange, kMax}},
    {.name = "AReplacedSelectionMakesRoom",
     .limit = 3,
     .before = "abc",
     .sel = {1, 2},
     .acts = {Type("x")},
     .after = "axc",
     .selAfter = {2, 2},
     .heard = kOneChange},
    {.name = "AFullFieldRefusesAndChangesNothing",
     .limit = 3,
     .before = "abc",
     .sel = {1, 1},
     .acts = {Type("x")},
     .after = "abc",
     .selAfter = {1, 1},
     .heard = {kMax}},
    {.name = "PasteIsCutToTheLimit",
     .limit = 5,
     .before = "ab",
     .sel = {2, 2},
     .clipboard = "12345",
     .acts = {Press('V', ModCtrl)},
     .after = "ab123",
     .selAfter = {5, 5},
     .heard = {kUpdate, kChange, kMax}},
    {.name = "TextLongerThanTheLimitTakesNoMore",
     .limit = 2,
     .before = "abcd",
     .sel = {4, 4},
     .acts = {Type("e"), Press(VK_BACK)},
     .after = "abc",
     .selAfter = {3, 3},
     .heard = {kMax, kUpdate, kChange}},
    {.name = "DeletingIsNeverLimited",
     .limit = 1,
     .before = "abcd",
     .sel = {0, 4},
     .acts = {Press(VK_DELETE)},
     .after = "",
     .selAfter = {0, 0},
     .heard = kOneChange},
};

INSTANTIATE_TEST_SUITE_P(Limits, UserEdit, ::testing::ValuesIn(kLimitCases), caseName);

// ---- the selection a program sets ------------------------------------------------

struct SetSelCase {
    const char* name;
    // WORDs because they travel as the two halves of EM_SETSEL's lParam; -1 arrives as 0xFFFF.
    WORD start;
    WORD end;
    Sel sel;
    // Kept apart from sel, since the range EM_GETSEL reports is the same whichever end the caret
    // is on.
    int caret;  // where the caret stands
};

void PrintTo(const SetSelCase& c, std::ostream* os) { *os << c.name; }

class SetSel : public EditTest, public ::testing::WithParamInterface<SetSelCase> {};

TEST_P(SetSel, SelectsAndPlacesTheCaretAtTheEnd) {
    const SetSelCase& c = GetParam();
    const std::string text = "uno due tre";
    HWND e = edit(kPlain, text.c_str());
    SetFocus(e);
    // A selection to begin with, so that each row replaces something. The row that only drops the
    // selection needs it: its caret stays at the 5 set here.
    setSel(e, 2, 5);
    EXPECT_TRUE(SendMessage(e, EM_SETSEL, 0, MAKELONG(c.start, c.end)));
    EXPECT_EQ(selOf(e), c.sel);
    pump();
    // The caret is checked twice, by the pixels it inverts and by the position GetCaretPos
    // reports, so the drawn caret and the recorded one can't drift apart.
    EXPECT_EQ(caretOf(e), caretAt(e, xOf(text, size_t(c.caret))));
    POINT p{};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, xOf(text, size_t(c.caret)));
    EXPECT_EQ(p.y, lineTop(e));
}

// The text has 11 characters. Ends of 32767 and 0xFFFF both come down to 11, and 20 to 30 becomes
// an empty selection there. Given 7 and 4, the range reads {4, 7} but the caret stands at 4. A
// start of 0xFFFF selects nothing and leaves the caret where it was.
INSTANTIATE_TEST_SUITE_P(Table, SetSel,
                         ::testing::Values(SetSelCase{"Range", 4, 7, {4, 7}, 7},
                                           SetSelCase{"Backwards", 7, 4, {4, 7}, 4},
                                           SetSelCase{"Empty", 3, 3, {3, 3}, 3},
                                           SetSelCase{"AllAsTheDialogManagerAsks", 0, 32767, {0, 11}, 11},
                                           SetSelCase{"AllWithMinusOne", 0, 0xFFFF, {0, 11}, 11},
                                           SetSelCase{"BeyondTheEndClamps", 20, 30, {11, 11}, 11},
                                           SetSelCase{"StartMinusOneDropsTheSelection", 0xFFFF, 0, {5, 5}, 5}),
                         caseName);

TEST_F(EditTest, ShiftExtendsFromWhereTheProgramPutTheAnchor) {
    HWND e = edit(kPlain, "abcdef");
    SetFocus(e);
    // The first Shift+Left takes the caret from 2 to 1 and widens the selection to {1, 4}. With
    // the ends the other way round the same key takes the caret from 4 to 3 and narrows it to {2,
    // 3}.
    setSel(e, 4, 2);  // the caret at 2, the anchor at 4
    press(VK_LEFT, ModShift);
    EXPECT_EQ(selOf(e), (Sel{1, 4}));
    setSel(e, 2, 4);
    press(VK_LEFT, ModShift);
    EXPECT_EQ(selOf(e), (Sel{2, 3}));
}

// ---- the text is the window's ----------------------------------------------------

TEST_F(EditTest, TextIsTheWindowsText) {
    HWND e = edit(kPlain, "iniziale");
    EXPECT_EQ(textOf(e), "iniziale");
    // Goes through the parent and the control's id, and must reach the same text that
    // GetWindowText reads.
    SetDlgItemText(parent(), kId, "nuovo testo");
    char buf[32];
    EXPECT_EQ(GetDlgItemText(parent(), kId, buf, sizeof buf), 11);
    EXPECT_STREQ(buf, "nuovo testo");
    EXPECT_EQ(GetWindowTextLength(e), 11);
    // A short buffer takes what fits and its terminator.
    EXPECT_EQ(GetWindowText(e, buf, 6), 5);
    EXPECT_STREQ(buf, "nuovo");
    // Typing goes where SetWindowText left the caret: at the start.
    SetFocus(e);
    // Nothing in this test places the caret, so where the "!" lands shows where the new text left
    // it.
    type("!");
    EXPECT_EQ(textOf(e), "!nuovo testo");
}

TEST_F(EditTest, SetTextPutsTheCaretAtTheStartAndTellsTheParent) {
    HWND e = edit();
    SetFocus(e);
    type("abc");
    // Drops the notifications of the typing above; what remains to be heard comes from
    // SetWindowText alone.
    messageLog().entries.clear();
    SetWindowText(e, "uno due");
    EXPECT_EQ(selOf(e), (Sel{0, 0}));
    // The parent is told of a text set by the program just as of typing, so a handler that sets
    // the text on EN_CHANGE will hear itself.
    EXPECT_EQ(changesHeard(e), kOneChange);
    pump();
    EXPECT_EQ(caretOf(e), caretAt(e, kInset));
    EXPECT_TRUE(looksLike(e, rendered(e, "uno due")));
}

TEST_F(EditTest, SetTextIsNotLimited) {
    HWND e = edit();
    SendMessage(e, EM_LIMITTEXT, 3, 0);
    SetWindowText(e, "abcdefgh");
    EXPECT_EQ(textOf(e), "abcdefgh");
    // The limit of 3 binds what the user enters, not SetWindowText: all eight characters stay.
    EXPECT_EQ(changesHeard(e), kOneChange) << "and no EN_MAXTEXT";
}

TEST_F(EditTest, ReplaceSelInsertsAsTypingDoes) {
    HWND e = edit(kPlain, "uno tre");
    setSel(e, 4, 4);
    // The text travels as a far pointer in lParam. The field has no focus in this test, so the
    // message must work without it.
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("due "));
    EXPECT_EQ(textOf(e), "uno due tre");
    EXPECT_EQ(selOf(e), (Sel{8, 8}));
    // An empty text deletes the selection; only the first line goes in.
    setSel(e, 0, 4);
    SendMessage(e, EM_REPLACESEL, 0, FarPtr(""));
    EXPECT_EQ(textOf(e), "due tre");
    // The caret is at 0 after the deletion. Everything from the line break on is dropped, so "uno"
    // goes in front of "due tre" with no blank between them.
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("uno\r\naltro "));
    EXPECT_EQ(textOf(e), "unodue tre");
    // The limit holds: what is cut off is told with EN_MAXTEXT, after the change.
    SendMessage(e, EM_LIMITTEXT, 12, 0);
    messageLog().entries.clear();
    // The text has 10 characters and the limit is 12, so two of the five go in, at the caret after
    // "uno".
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("12345"));
    EXPECT_EQ(textOf(e), "uno12due tre");
    EXPECT_EQ(changesHeard(e), (std::vector<WORD>{kUpdate, kChange, kMax}));
}

TEST_F(EditTest, LimitZeroMeansTheWidestAndTheDefaultIs32767) {
    // Longer than 32767, the largest signed 16-bit value, but still within an unsigned word. It
    // shows the default limit cutting the paste, and then a length and a selection beyond the
    // signed range.
    const std::string big(40000, 'x');
    driver().setClipboardText(big);
    HWND e = edit();
    SetFocus(e);
    press('V', ModCtrl);
    EXPECT_EQ(GetWindowTextLength(e), 32767);
    SetWindowText(e, "");
    // A limit of 0 lifts the default, and the same paste then goes in whole.
    SendMessage(e, EM_LIMITTEXT, 0, 0);
    press('V', ModCtrl);
    EXPECT_EQ(GetWindowTextLength(e), 40000);
    EXPECT_EQ(selOf(e), (Sel{40000, 40000}));
}

TEST_F(EditTest, DialogCodeWantsCharactersArrowsAndSelection) {
    HWND e = edit();
    EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    // ES_READONLY changes nothing in the answer: a read-only field still needs the arrows to move
    // its selection, and still has one to set.
    HWND ro = edit(kPlain | ES_READONLY, "", 160, 20, 10, 40);
    EXPECT_EQ(SendMessage(ro, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

// ---- the width without ES_AUTOHSCROLL ------------------------------------------------

TEST_F(EditTest, WithoutAutoHScrollTheFieldTakesWhatItsWidthShows) {
    HWND fixed = edit(WS_BORDER, "", 60);
    HWND scrolling = edit(kPlain, "", 60, 20, 10, 40);
    const std::string text = "WWWWWWWWWWWWWWWW";
    // Counts the wide characters the band holds by measuring one more each time; fits is the last
    // count that still fitted.
    size_t fits = 0;
    while (fits < text.size() && widthOf(text.substr(0, fits + 1)) <= bandWidth(fixed)) ++fits;
    // Together with the next check this makes sure the text is too wide for the field while at
    // least one character fits, or the counts below would prove nothing.
    ASSERT_LT(fits, text.size());
    ASSERT_GT(fits, 0u);

    SetFocus(fixed);
    type(text);
    EXPECT_EQ(textOf(fixed), text.substr(0, fits));
    // Each refused character is told with EN_MAXTEXT.
    const std::vector<WORD> got = changesHeard(fixed);
    // Each accepted character is one change and each refused one a single EN_MAXTEXT, so the two
    // counts add up to the 16 typed.
    EXPECT_EQ(std::count(got.begin(), got.end(), kChange), std::ptrdiff_t(fits));
    EXPECT_EQ(std::count(got.begin(), got.end(), kMax), std::ptrdiff_t(text.size() - fits));
    // Narrow characters go in where a wide one would not.
    press(VK_BACK);
    // After the Backspace one wide character's room is free. Narrow ones are added for as long as
    // the width allows, which gives the text the field should end up with.
    std::string narrow = text.substr(0, fits - 1);
    while (widthOf(narrow + "i") <= bandWidth(fixed)) narrow += "i";
    // More characters than before means that at least two narrow ones fit where one wide one was.
    ASSERT_GT(narrow.size(), fits);
    // Types as many narrow characters as narrow has added, and one more that must be refused. If
    // four wide ones fitted and narrow has seven characters, three wide ones stay, four narrow
    // ones go in and the fifth doesn't.
    type(std::string(narrow.size() - fits + 1, 'i') + "i");
    EXPECT_EQ(textOf(fixed), narrow);
    // A paste takes the characters that fit.
    SetWindowText(fixed, "");
    driver().setClipboardText(text);
    messageLog().entries.clear();
    press('V', ModCtrl);
    EXPECT_EQ(textOf(fixed), text.substr(0, fits));
    // A paste is one change, so what is cut off is told once, not once per character as in typing.
    EXPECT_EQ(changesHeard(fixed), (std::vector<WORD>{kUpdate, kChange, kMax}));

    SetFocus(scrolling);
    type(text);
    // The same width with ES_AUTOHSCROLL takes the whole text: the style, not the size, makes the
    // difference.
    EXPECT_EQ(textOf(scrolling), text);
}

// ---- notifications: their order, and a parent that does things meanwhile ------------

TEST_F(EditTest, UpdateComesBeforeTheChangeIsDrawnAndChangeAfter) {
    HWND e = edit();
    SetFocus(e);
    pump();
    messageLog().entries.clear();
    // No count can be -1, so a notification that never came can't pass for one that found no ink.
    int inkAtUpdate = -1, inkAtChange = -1;
    // The hook runs while the parent is being told, so it sees the pixels of that very moment. It
    // returns nothing, and the message goes on to its usual handling.
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (h != parent() || msg != WM_COMMAND || LOWORD(lp) != e) return std::nullopt;
        if (HIWORD(lp) == EN_UPDATE) inkAtUpdate = countOf(e, clientOf(e), colors::black);
        if (HIWORD(lp) == EN_CHANGE) inkAtChange = countOf(e, clientOf(e), colors::black);
        return std::nullopt;
    };
    // On white the inverted caret is black and would be counted as ink.
    HideCaret(e);  // only the text's ink counts
    type("W");
    EXPECT_EQ(textOf(e), "W");
    EXPECT_EQ(inkAtUpdate, 0) << "EN_UPDATE: the new text is not drawn yet";
    EXPECT_GT(inkAtChange, 0) << "EN_CHANGE: the new text shows";
    EXPECT_TRUE(messagesMatch(messageLog(),
                              {
                                  {parent(), WM_COMMAND, kId, MAKELONG(e, EN_UPDATE)},
                                  {parent(), WM_COMMAND, kId, MAKELONG(e, EN_CHANGE)},
                              },
                              Scope().onlyTo({parent()}).listedMessagesOnly()));
}

TEST_F(EditTest, FocusMakesTheCaretAndTellsTheParentLosingItUndoesBoth) {
    HWND e = edit(kPlain, "abc");
    HWND other = control(kRecorderClass, 0, "", 10, 60, 50, 20, 9);
    pump();
    std::vector<HWND> caretOwnerHeard;
    // Notes who owns the caret each time the parent gets a WM_COMMAND, since looking after
    // SetFocus has returned couldn't show the order of caret and notification.
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == parent() && msg == WM_COMMAND) caretOwnerHeard.push_back(user().caret().owner());
        return std::nullopt;
    };
    messageLog().entries.clear();
    SetFocus(e);
    EXPECT_EQ(user().caret().owner(), e);
    pump();
    EXPECT_EQ(caretOf(e), caretAt(e, kInset)) << "shown at the selection's end";
    SetFocus(other);
    EXPECT_EQ(user().caret().owner(), 0);
    // The window that gains the focus gets its WM_SETFOCUS only after the field's EN_KILLFOCUS has
    // reached the parent, with the loser in wParam.
    EXPECT_TRUE(messagesMatch(messageLog(),
                              {
                                  {parent(), WM_COMMAND, kId, MAKELONG(e, EN_SETFOCUS)},
                                  {parent(), WM_COMMAND, kId, MAKELONG(e, EN_KILLFOCUS)},
                                  {other, WM_SETFOCUS, e},
                              },
                              Scope().listedMessagesOnly().naming(e, "edit").naming(other, "other")));
    // The caret is there when the parent hears EN_SETFOCUS, gone by EN_KILLFOCUS.
    EXPECT_EQ(caretOwnerHeard, (std::vector<HWND>{e, 0}));
}

// The field calls its parent in the middle of its own work and may be gone when the call returns.
// Each of the five notifications gets a turn, with a new field each time.
TEST_F(EditTest, ParentMayDestroyTheFieldWhileItHearsOfIt) {
    for (WORD code : {WORD(EN_SETFOCUS), WORD(EN_KILLFOCUS), WORD(EN_UPDATE), WORD(EN_CHANGE), WORD(EN_MAXTEXT)}) {
        SCOPED_TRACE(code);
        HWND e = edit(kPlain, "");
        // With room for one character, "ab" brings out all three typing codes: "a" gives EN_UPDATE
        // and EN_CHANGE, "b" gives EN_MAXTEXT.
        SendMessage(e, EM_LIMITTEXT, 1, 0);
        messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
            if (h == parent() && msg == WM_COMMAND && HIWORD(lp) == code) DestroyWindow(HWND(LOWORD(lp)));
            return std::nullopt;
        };
        SetFocus(e);
        // Each step runs only while the field lives. For EN_SETFOCUS it is gone already; for
        // EN_KILLFOCUS it takes the last step, moving the focus away.
        if (IsWindow(e)) type("ab");
        if (IsWindow(e)) SetFocus(parent());
        EXPECT_FALSE(IsWindow(e));
        // The caret must go with the window, at whatever point it was destroyed.
        EXPECT_NE(user().caret().owner(), e);
        // The hook refers to this turn's code, so it is taken off before the focus moves again and
        // the next turn begins.
        messageLog().hook = nullptr;
        SetFocus(parent());
        pump();
    }
}

// ---- the focus in a dialog whose procedure objects to what was typed -------------------

enum : int16_t { kField = 101, kOther = 102 };

// The same field inside a modeless dialog, where the dialog manager sees the keys first. The tests
// check which keys reach the field, and what happens when the dialog procedure moves the focus or
// opens a box during a notification.
class EditDialogTest : public EditTest {
protected:
    // The field comes first and is a tab stop, so it has the focus at the start with its text
    // selected, and Tab leads from it to OK and then to the other button. The second button's "&S"
    // gives the tests a mnemonic that is also a letter to type.
    HWND makeDialog(const char* text = "", const char* otherText = "&Salva") {
        t_.item(kField, "EDIT", text, kPlain | WS_TABSTOP | WS_VISIBLE, 10, 4, 80, 12)
            .defButton(IDOK, "OK")
            .button(kOther, otherText);
        dialog = modeless(t_);
        field = GetDlgItem(dialog, kField);
        return dialog;
    }
    // Pumping with the dialog lets its keyboard handling see the messages; the plain pump of press
    // and type wouldn't make Tab, Return or a mnemonic do anything.
    void run() { pump(dialog); }
    void pressIn(WORD vk, unsigned mods = 0) {
        key(vk, mods);
        run();
    }
    void typeIn(std::string_view cp1252) {
        for (char c : cp1252) typeText(cp1252ToUtf8(std::string(1, c)));
        run();
    }
    // What the dialog heard from its controls, in order.
    ::testing::AssertionResult dialogHeard(const std::vector<Expected>& rows) {
        return messagesMatch(messageLog(), rows,
                             Scope().onlyTo({dialog}).listedMessagesOnly().naming(dialog, "dialog"));
    }
    // The row a notification of the field must match: the control's id in wParam, its window and
    // the code in lParam.
    Expected fromField(WORD code) { return {dialog, WM_COMMAND, kField, MAKELONG(field, code)}; }
    int boxesOpened() const { return int(boxes.size()); }

    HWND dialog = 0;
    HWND field = 0;
    std::vector<int> boxes;  // what each MessageBox the procedure opened returned

private:
    Template t_;
};

// Tab to the button; the procedure shows a box while the field loses the
// focus. The box takes the focus from the button, not from the field, so the
// field is told once.
TEST_F(EditDialogTest, ABoxShownOnKillFocusTellsTheFieldNothingMore) {
    makeDialog("12");
    ASSERT_EQ(GetFocus(), field);
    // The box is opened from inside the notification, while the focus change that caused it is
    // still under way. MessageBox returns only when the box is closed.
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (h == dialog && msg == WM_COMMAND && HIWORD(lp) == EN_KILLFOCUS)
            boxes.push_back(MessageBox(dialog, "Valore non valido", "Kalto", MB_OK | MB_ICONEXCLAMATION));
        return std::nullopt;
    };
    // Set up before the Tab, because pressIn doesn't return until the box is closed: the Return
    // that closes it has to come from within the box's own loop.
    script({[&] { key(VK_RETURN); }});
    messageLog().entries.clear();
    pressIn(VK_TAB);
    EXPECT_TRUE(scriptDone());
    EXPECT_EQ(boxes, std::vector<int>{IDOK});
    EXPECT_TRUE(dialogHeard({fromField(EN_KILLFOCUS)}));
    // The focus goes back to the button it was on its way to, the window the box took it from.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    EXPECT_EQ(user().caret().owner(), 0);
}

// The usual check: the procedure gives the field the focus back and then
// complains. The box takes the focus from the field again, and the field
// says so again: the procedure must not complain twice (its own guard), and
// the layer opens no second box for the dialog anyway. Once the box is gone
// the field has the focus, all its text selected.
TEST_F(EditDialogTest, FocusSetBackThenABoxLeavesTheFieldFocusedWithOneBox) {
    makeDialog("999");
    // MessageBox below takes the focus from the field again and so calls this hook a second time
    // before the first call ends. The flag makes that inner call do nothing.
    bool checking = false;
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (h != dialog || msg != WM_COMMAND || HIWORD(lp) != EN_KILLFOCUS || checking) return std::nullopt;
        checking = true;
        // Before the box, so that the field is the window the box takes the focus from, and the
        // one that gets it back.
        SetFocus(field);
        boxes.push_back(MessageBox(dialog, "Il valore deve essere fra 0 e 140.", "Kalto", MB_OK));
        checking = false;
        return std::nullopt;
    };
    script({[&] { key(VK_RETURN); }});
    messageLog().entries.clear();
    pressIn(VK_TAB);
    EXPECT_TRUE(scriptDone());
    EXPECT_EQ(boxes, std::vector<int>{IDOK});
    EXPECT_TRUE(dialogHeard({
        fromField(EN_KILLFOCUS),  // Tab
        fromField(EN_SETFOCUS),   // the procedure takes it back
        fromField(EN_KILLFOCUS),  // the box takes it
        fromField(EN_SETFOCUS),   // the dialog gives it back when the box is gone
    }));
    EXPECT_EQ(GetFocus(), field);
    // The text is selected whole again, so the user can type a new value over the wrong one.
    EXPECT_EQ(selOf(field), (Sel{0, 3}));
    EXPECT_EQ(user().caret().owner(), field);
    pump(dialog);
    EXPECT_EQ(caretOf(field), caretAt(field, kInset + widthOf("999")));
}

// The procedure takes the focus back without a word: the field keeps it,
// with its caret, and the button it was going to never hears of it.
TEST_F(EditDialogTest, FocusSetBackKeepsTheFieldAndItsCaret) {
    makeDialog("abc");
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        // Needs no guard: the focus comes back to the field here, and no box takes it away again,
        // so there is no second EN_KILLFOCUS.
        if (h == dialog && msg == WM_COMMAND && HIWORD(lp) == EN_KILLFOCUS) SetFocus(field);
        return std::nullopt;
    };
    messageLog().entries.clear();
    pressIn(VK_TAB);
    EXPECT_TRUE(dialogHeard({fromField(EN_KILLFOCUS), fromField(EN_SETFOCUS)}));
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(user().caret().owner(), field);
    EXPECT_EQ(caretOf(field), caretAt(field, kInset + widthOf("abc")));
    // It goes on working.
    typeIn("d");
    EXPECT_EQ(textOf(field), "d") << "over the text the dialog selected as the field got the focus first";
}

// ---- in a dialog: the keys that are the field's and those that are the dialog's ---------

TEST_F(EditDialogTest, TabSelectsAllWithTheCaretAtTheEnd) {
    makeDialog("Prova");
    // Begins at the last control, so that two Shift+Tabs lead through OK back to the field.
    SetFocus(GetDlgItem(dialog, kOther));
    run();
    messageLog().entries.clear();
    pressIn(VK_TAB, ModShift);
    pressIn(VK_TAB, ModShift);
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(selOf(field), (Sel{0, 5}));
    EXPECT_EQ(caretOf(field), caretAt(field, kInset + widthOf("Prova")));
    EXPECT_TRUE(looksLike(field, rendered(field, "Prova", colors::black, 0, 5)));
    // Selecting all on entry changes the selection only, so apart from the focus the dialog hears
    // nothing.
    EXPECT_TRUE(dialogHeard({fromField(EN_SETFOCUS)}));
}

TEST_F(EditDialogTest, LettersAreTypingNotMnemonicsAltMakesThemMnemonics) {
    makeDialog();
    messageLog().entries.clear();
    // Both are the letter of the other button's mnemonic. The field asks for characters, so they
    // become text and click nothing.
    typeIn("sS");
    EXPECT_EQ(textOf(field), "sS");
    EXPECT_TRUE(dialogHeard({fromField(EN_UPDATE), fromField(EN_CHANGE), fromField(EN_UPDATE), fromField(EN_CHANGE)}));
    messageLog().entries.clear();
    // With Alt the same letter goes to the dialog and clicks the button, leaving the text as it
    // was.
    pressIn('S', ModAlt);
    EXPECT_EQ(textOf(field), "sS");
    EXPECT_TRUE(dialogHeard({{dialog, WM_COMMAND, kOther, MAKELONG(GetDlgItem(dialog, kOther), BN_CLICKED)}}));
    EXPECT_EQ(GetFocus(), field) << "a push button's mnemonic leaves the focus where it is";
}

TEST_F(EditDialogTest, CtrlKeysReachTheFieldAndTypeNothing) {
    makeDialog("abc");
    EXPECT_EQ(selOf(field), (Sel{0, 3}));
    // Counted before the keys and compared after, since a Ctrl key that got through to the dialog
    // as an unknown mnemonic would beep.
    const int beeps = driver().beepCount();
    pressIn('C', ModCtrl);
    EXPECT_EQ(driver().clipboardText(), std::string("abc"));
    pressIn('X', ModCtrl);
    EXPECT_EQ(textOf(field), "");
    // The cut has emptied the field and left "abc" on the clipboard; pasting twice gives six
    // characters, which Ctrl+A then selects.
    pressIn('V', ModCtrl);
    pressIn('V', ModCtrl);
    EXPECT_EQ(textOf(field), "abcabc");
    pressIn('A', ModCtrl);
    EXPECT_EQ(selOf(field), (Sel{0, 6}));
    EXPECT_EQ(driver().beepCount(), beeps);
    // The log isn't cleared in this test, so it covers the dialog's commands from its creation on:
    // no button was clicked by C, X, V or A.
    for (const Logged& c : messageLog().commands()) EXPECT_EQ(LOWORD(c.lp), field) << "only the field's notifications";
}

TEST_F(EditDialogTest, ArrowsStayInTheFieldEnterAndEscapeGoToTheDialog) {
    makeDialog("abc");
    messageLog().entries.clear();
    // From a selection of all, Left drops it at 0, Down goes to 1, Up back to 0, and Home stays
    // there. In a control that didn't want arrows these keys would move the focus instead.
    pressIn(VK_LEFT);
    pressIn(VK_DOWN);
    pressIn(VK_UP);
    pressIn(VK_HOME);
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(selOf(field), (Sel{0, 0}));
    pressIn(VK_RETURN);
    pressIn(VK_ESCAPE);
    EXPECT_EQ(textOf(field), "abc");
    // Return gives the default button's id. Escape gives IDCANCEL although the dialog has no
    // control with that id.
    EXPECT_TRUE(dialogHeard({{dialog, WM_COMMAND, IDOK}, {dialog, WM_COMMAND, IDCANCEL}}));
}

TEST_F(EditDialogTest, CtrlLetterOnAButtonDoesNothing) {
    makeDialog("abc");
    pressIn(VK_TAB);
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    messageLog().entries.clear();
    const int beeps = driver().beepCount();
    // On a button a plain S would be the other button's mnemonic; with Ctrl it must neither click
    // nor beep.
    pressIn('S', ModCtrl);
    pressIn('C', ModCtrl);
    EXPECT_TRUE(messageLog().commands().empty());
    EXPECT_EQ(driver().beepCount(), beeps);
}

// ---- the mouse ---------------------------------------------------------------------

struct ClickCase {
    const char* name;
    size_t character;  // the click falls on this character of "mmmm"...
    int eighths;       // ... this many eighths of its width in (or, past the end, pixels beyond it)
    // The boundary the caret must go to, counted in characters from the start.
    int expected;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class Click : public EditTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Click, PutsTheCaretAtTheNearestBoundary) {
    const ClickCase& c = GetParam();
    const std::string text = "mmmm";
    HWND e = edit(kPlain, text.c_str());
    // Within the text the click is placed by eighths of a character, past the end by pixels. If
    // "m" were 8 wide, character 1 at 6 eighths is x = 2 + 8 + 6 = 16, nearer to boundary 2 at 18
    // than to boundary 1 at 10.
    const int x = c.character < text.size() ? xOf(text, c.character) + widthOf("m") * c.eighths / 8
                                            : xOf(text, text.size()) + c.eighths;
    clickAt(e, x);
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(selOf(e), (Sel{c.expected, c.expected}));
    EXPECT_EQ(caretOf(e), caretAt(e, xOf(text, size_t(c.expected))));
    EXPECT_EQ(GetCapture(), 0) << "released with the button";
}

// The rows stay a quarter of a character away from the middle, so they don't settle which way an
// exact half goes.
INSTANTIATE_TEST_SUITE_P(Table, Click,
                         ::testing::Values(ClickCase{"OnTheFirstBoundary", 0, 0, 0},
                                           ClickCase{"LeftQuarterOfTheSecond", 1, 2, 1},
                                           ClickCase{"RightQuarterOfTheSecond", 1, 6, 2},
                                           ClickCase{"OnABoundary", 3, 0, 3}, ClickCase{"PastTheEnd", 4, 30, 4}),
                         caseName);

TEST_F(EditTest, ClickInTheInsetGoesToTheStart) {
    HWND e = edit(kPlain, "mmmm");
    // x = 0 lies left of the first boundary, which is at the inset, and must still count as
    // position 0.
    clickAt(e, 0);
    EXPECT_EQ(selOf(e), (Sel{0, 0}));
}

TEST_F(EditTest, ClickTakesTheFocusAndTellsTheParent) {
    HWND e = edit(kPlain, "abc");
    messageLog().entries.clear();
    clickAt(e, xOf("abc", 2));
    EXPECT_EQ(GetFocus(), e);
    // Placing the caret by a click is no change to the text, so the focus is all the parent hears
    // of.
    EXPECT_EQ(heard(e), std::vector<WORD>{EN_SETFOCUS});
    EXPECT_EQ(user().caret().owner(), e);
}

TEST_F(EditTest, DraggingSelectsWithTheMouseCaptured) {
    const std::string text = "uno due tre";
    HWND e = edit(kPlain, text.c_str());
    // Fixes the anchor at 2. The selection then runs from there to wherever the mouse is: at 6 it
    // is {2, 6}, at 1 it turns round to {1, 2}, and at 9 it is {2, 9}.
    mouseAt(e, InputKind::MouseDown, xOf(text, 2));
    pump();
    EXPECT_EQ(GetCapture(), e);
    mouseAt(e, InputKind::MouseMove, xOf(text, 6));
    pump();
    EXPECT_EQ(selOf(e), (Sel{2, 6}));
    // Back over the anchor and beyond: the selection follows, the anchor stays.
    mouseAt(e, InputKind::MouseMove, xOf(text, 1));
    pump();
    EXPECT_EQ(selOf(e), (Sel{1, 2}));
    mouseAt(e, InputKind::MouseMove, xOf(text, 9));
    mouseAt(e, InputKind::MouseUp, xOf(text, 9));
    pump();
    EXPECT_EQ(selOf(e), (Sel{2, 9}));
    // The release gives up the capture, and with it the drag: the move below finds no button held
    // and must leave the selection alone.
    EXPECT_EQ(GetCapture(), 0);
    // Moves after the release select nothing more.
    mouseAt(e, InputKind::MouseMove, xOf(text, 11));
    pump();
    EXPECT_EQ(selOf(e), (Sel{2, 9}));
    EXPECT_TRUE(changesHeard(e).empty());
}

TEST_F(EditTest, DraggingPastTheEndScrollsTheText) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    HWND e = edit(kPlain, text.c_str(), 60);
    ASSERT_GT(widthOf(text), bandWidth(e));
    mouseAt(e, InputKind::MouseDown, kInset);
    // Far outside the field. Only the capture taken at the press brings this move to it.
    mouseAt(e, InputKind::MouseMove, clientOf(e).right + 400);
    mouseAt(e, InputKind::MouseUp, clientOf(e).right + 400);
    pump();
    EXPECT_EQ(selOf(e), (Sel{0, int(text.size())}));
    // The caret is at the end after the drag, so the field shows the same tail of the text as if
    // it had been typed.
    const size_t first = firstShown(text, bandWidth(e));
    const std::string shown = text.substr(first);
    EXPECT_TRUE(looksLike(e, rendered(e, shown, colors::black, 0, shown.size())));
}

TEST_F(EditTest, ShiftClickExtendsTheSelection) {
    const std::string text = "uno due tre";
    HWND e = edit(kPlain, text.c_str());
    clickAt(e, xOf(text, 2));
    // Shift keeps the anchor of the click before, at 2. The next Shift-click at 1 therefore gives
    // {1, 2}, not {1, 9}.
    clickAt(e, xOf(text, 9), ModShift);
    EXPECT_EQ(selOf(e), (Sel{2, 9}));
    clickAt(e, xOf(text, 1), ModShift);
    EXPECT_EQ(selOf(e), (Sel{1, 2}));
    clickAt(e, xOf(text, 5));
    EXPECT_EQ(selOf(e), (Sel{5, 5})) << "without Shift a click starts afresh";
}

struct WordCase {
    const char* name;
    size_t character;
    Sel sel;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class DoubleClick : public EditTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(DoubleClick, SelectsTheWordUnderIt) {
    const std::string text = "uno  due tre";
    HWND e = edit(kPlain, text.c_str());
    // The middle of the character, well away from its neighbours, so the row's index alone decides
    // which word is meant.
    const int x = xOf(text, GetParam().character) + widthOf(text.substr(GetParam().character, 1)) / 2;
    clickAt(e, x);
    clickAt(e, x);
    EXPECT_EQ(selOf(e), GetParam().sel);
    EXPECT_EQ(GetCapture(), 0);
}

// In "uno  due tre" the words are at 0 to 3, 5 to 8 and 9 to 12. A word is selected without the
// blank after it, and a run of blanks is a unit of its own, {3, 5}.
INSTANTIATE_TEST_SUITE_P(Table, DoubleClick,
                         ::testing::Values(WordCase{"FirstWord", 1, {0, 3}}, WordCase{"MiddleWord", 6, {5, 8}},
                                           WordCase{"LastWord", 11, {9, 12}}, WordCase{"TheBlanks", 3, {3, 5}}),
                         caseName);

TEST_F(EditTest, DoubleClickPastTheEndSelectsTheLastWord) {
    HWND e = edit(kPlain, "uno due");
    // There is no character under this point; the nearest position is the end of the text, and the
    // word before it is taken.
    const int x = xOf("uno due", 7) + 20;
    clickAt(e, x);
    clickAt(e, x);
    EXPECT_EQ(selOf(e), (Sel{4, 7}));
}

TEST_F(EditTest, NoSelectingWhenTheFocusIsRefused) {
    HWND e = edit(kPlain, "abc");
    HWND stubborn = control(kRecorderClass, 0, "", 10, 60, 50, 20, 9);
    // Takes the focus back the moment it loses it, so the field's SetFocus on the press returns
    // without the field having the focus.
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == stubborn && msg == WM_KILLFOCUS) SetFocus(stubborn);
        return std::nullopt;
    };
    SetFocus(stubborn);
    mouseAt(e, InputKind::MouseDown, xOf("abc", 2));
    pump();
    EXPECT_EQ(GetFocus(), stubborn);
    // A field without the focus mustn't start a drag: it takes no capture and leaves its selection
    // at the start.
    EXPECT_NE(GetCapture(), e);
    EXPECT_EQ(selOf(e), (Sel{0, 0}));
    // Ends the press, so that no button is still down when the test finishes.
    mouseAt(e, InputKind::MouseUp, xOf("abc", 2));
    pump();
}

// ---- disabled -------------------------------------------------------------------------

TEST_F(EditTest, DisabledTakesNoInputAndIsGrey) {
    HWND e = edit(kPlain | WS_DISABLED, "abc");
    EXPECT_TRUE(looksLike(e, rendered(e, "abc", colors::grayText)));
    EXPECT_TRUE(boundsOf(e, colors::black).empty()) << "no black ink";
    clickAt(e, xOf("abc", 1));
    EXPECT_NE(GetFocus(), e);
    // Sent straight to the window, past the input's own routing, so it is the field itself that
    // has to refuse a key while disabled.
    SendMessage(e, WM_CHAR, 'x', 0);
    SendMessage(e, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(textOf(e), "abc");
    // The program still may.
    SetWindowText(e, "uno");
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 3));
    EXPECT_EQ(selOf(e), (Sel{0, 3}));
    pump();
    // The selection {0, 3} is there but doesn't show, since the field has no focus; the text is
    // grey all through.
    EXPECT_TRUE(looksLike(e, rendered(e, "uno", colors::grayText)));
    EnableWindow(e, TRUE);
    pump();
    // Enabling has to repaint by itself: nothing here invalidates the field.
    EXPECT_TRUE(looksLike(e, rendered(e, "uno")));
}

// ---- the look ---------------------------------------------------------------------------

TEST_F(EditTest, BorderIsOneBlackLineRoundTheField) {
    const int w = 100, h = 22;
    HWND bordered = edit(kPlain, "", w, h);
    HWND bare = edit(ES_AUTOHSCROLL, "", w, h, 10, 60);
    // One pixel of border on each side: 100 by 22 outside is 98 by 20 inside.
    EXPECT_EQ(clientOf(bordered), (Rect{0, 0, w - 2, h - 2}));
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(pixel(bordered, x, 0), colors::black) << x;
        EXPECT_EQ(pixel(bordered, x, h - 1), colors::black) << x;
    }
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(pixel(bordered, 0, y), colors::black) << y;
        EXPECT_EQ(pixel(bordered, w - 1, y), colors::black) << y;
    }
    // All 1960 pixels of an empty field's client area are white, so the border doesn't reach into
    // it.
    EXPECT_EQ(countOf(bordered, clientOf(bordered), colors::white), (w - 2) * (h - 2)) << "white inside";
    EXPECT_EQ(countOf(bare, clientOf(bare), colors::white), w * h) << "no border: white to the edge";
    // The parent painting itself again paints over the border; the field's frame comes back.
    InvalidateRect(parent(), nullptr, TRUE);
    // The parent's background goes over the field's place first; the field then has to draw its
    // frame again as well as its client area.
    pump();
    EXPECT_EQ(pixel(bordered, 0, 5), colors::black);
    EXPECT_EQ(pixel(bordered, 50, h - 1), colors::black);
}

struct LookCase {
    const char* name;
    // The window's height with the border. A height of 12 leaves 10 pixels of client area, less
    // than a line, and the text is cut off at the bottom.
    int height;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class TextLook : public EditTest, public ::testing::WithParamInterface<LookCase> {};

// From the inset, on a line centred in the field's height (at its top when
// the field is lower than a line), "&" shown as it is.
TEST_P(TextLook, TextStartsAtTheInsetOnTheCentredLine) {
    // The leading "&" is there to be drawn: an edit field must not turn it into an underlined
    // mnemonic as a button does.
    HWND e = edit(kPlain, "&Hello, world", 160, GetParam().height);
    EXPECT_TRUE(looksLike(e, rendered(e, "&Hello, world")));
    const Rect ink = boundsOf(e, colors::black);
    EXPECT_GE(ink.left, kInset);
    // One pixel of play, as a letter's picture may begin with an empty column.
    EXPECT_LE(ink.left, kInset + 1);
    EXPECT_GE(ink.top, lineTop(e));
    EXPECT_LE(ink.bottom, lineTop(e) + lineHeight());
}

INSTANTIATE_TEST_SUITE_P(Table, TextLook,
                         ::testing::Values(LookCase{"AsADialogMakesIt", 19}, LookCase{"Tall", 40},
                                           LookCase{"LowerThanALine", 12}),
                         caseName);

TEST_F(EditTest, SelectionIsHighlightedOnlyWithTheFocus) {
    HWND e = edit(kPlain, "Hello");
    HWND keeps = edit(kPlain | ES_NOHIDESEL, "Hello", 160, 20, 10, 40);
    setSel(e, 1, 4);
    setSel(keeps, 1, 4);
    pump();
    // The selection is set but the field has no focus, so it must look unselected; only
    // ES_NOHIDESEL shows it all the same.
    EXPECT_TRUE(looksLike(e, rendered(e, "Hello")));
    EXPECT_TRUE(looksLike(keeps, rendered(keeps, "Hello", colors::black, 1, 4))) << "ES_NOHIDESEL shows it anyway";
    SetFocus(e);
    pump();
    EXPECT_TRUE(looksLike(e, rendered(e, "Hello", colors::black, 1, 4)));
    // Hidden while the highlight is measured, so that no inverted pixel takes part in the search
    // for its colour.
    HideCaret(e);
    const Rect navy = boundsOf(e, kHighlight);
    ShowCaret(e);
    // The highlight runs from boundary 1 to boundary 4 and is exactly one line high, not as high
    // as the field.
    EXPECT_EQ(navy, (Rect{xOf("Hello", 1), lineTop(e), xOf("Hello", 4), lineTop(e) + lineHeight()}));
    SetFocus(parent());
    pump();
    EXPECT_TRUE(looksLike(e, rendered(e, "Hello"))) << "hidden again without the focus";
    EXPECT_TRUE(looksLike(keeps, rendered(keeps, "Hello", colors::black, 1, 4)));
}

TEST_F(EditTest, CaretIsOnePixelByALineAndFollowsTheTyping) {
    HWND e = edit();
    EXPECT_EQ(caretOf(e), Rect{}) << "no caret without the focus";
    SetFocus(e);
    pump();
    EXPECT_EQ(caretOf(e), caretAt(e, kInset));
    type("ab");
    EXPECT_EQ(caretOf(e), caretAt(e, xOf("ab", 2)));
    press(VK_LEFT);
    EXPECT_EQ(caretOf(e), caretAt(e, xOf("ab", 1)));
    EXPECT_TRUE(looksLike(e, rendered(e, "ab")));
}

TEST_F(EditTest, CaretBlinksOnTheLayersTimer) {
    HWND e = edit();
    SetFocus(e);
    pump();
    // The field is empty, so the black pixels in this column can only be the caret's: a full
    // line's height when it shows, none when it doesn't.
    auto caretColumn = [&] { return countOf(e, caretAt(e, kInset), colors::black); };
    EXPECT_EQ(caretColumn(), lineHeight());
    // The test's clock moves only when told to, so each step here is exactly one blink: off, then
    // on again.
    driver().advanceClock(GetCaretBlinkTime());
    pump();
    EXPECT_EQ(caretColumn(), 0);
    driver().advanceClock(GetCaretBlinkTime());
    pump();
    EXPECT_EQ(caretColumn(), lineHeight());
}

TEST_F(EditTest, TypingPastTheRightEdgeScrollsAndTheCaretStaysInside) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    HWND e = edit(kPlain, "", 60);
    SetFocus(e);
    type(text);
    ASSERT_EQ(textOf(e), text);
    const size_t first = firstShown(text, bandWidth(e));
    // Makes sure the text has scrolled at all; otherwise the comparisons after Home and End would
    // show no difference.
    ASSERT_GT(first, 0u);
    EXPECT_TRUE(looksLike(e, rendered(e, text.substr(first))));
    const int caretX = kInset + widthOf(text.substr(first));
    EXPECT_LE(caretX, clientOf(e).right - kInset);
    EXPECT_EQ(caretOf(e), caretAt(e, caretX));

    // Home brings the start back, End the end.
    press(VK_HOME);
    // The whole text is given although it is too wide: rendered clips it to the band, just as the
    // field must at its right inset.
    EXPECT_TRUE(looksLike(e, rendered(e, text)));
    EXPECT_EQ(caretOf(e), caretAt(e, kInset));
    press(VK_END);
    EXPECT_TRUE(looksLike(e, rendered(e, text.substr(first))));

    // Deleting at the end keeps the field full: the text comes back from the left.
    for (int i = 0; i < 3; ++i) press(VK_BACK);
    const std::string left = text.substr(0, text.size() - 3);
    const size_t nowFirst = firstShown(left, bandWidth(e));
    // Three characters fewer leave room, and it is filled from the left by scrolling back, not
    // left empty at the right.
    EXPECT_LT(nowFirst, first);
    EXPECT_TRUE(looksLike(e, rendered(e, left.substr(nowFirst))));
    EXPECT_EQ(caretOf(e), caretAt(e, kInset + widthOf(left.substr(nowFirst))));
}

TEST_F(EditTest, MovingLeftPastTheFirstShownCharacterScrollsBack) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    HWND e = edit(kPlain, "", 60);
    SetFocus(e);
    type(text);
    const size_t first = firstShown(text, bandWidth(e));
    // As many steps as there are characters in sight bring the caret from the end to the first one
    // shown. If 17 are scrolled away, that is 9 steps for 26 letters.
    for (size_t i = 0; i < text.size() - first; ++i) press(VK_LEFT);
    EXPECT_EQ(caretOf(e), caretAt(e, kInset)) << "at the left edge, nothing scrolled yet";
    // The caret has nowhere left to go in the band, so the text moves instead: it stays at the
    // inset, and the character before comes into view.
    press(VK_LEFT);
    EXPECT_EQ(caretOf(e), caretAt(e, kInset));
    // One character more shows at the left.
    const std::string shown = text.substr(first - 1);
    EXPECT_TRUE(looksLike(e, rendered(e, shown)));
}

TEST_F(EditTest, TinyFieldsPaintSafely) {
    // Each of these sizes is too small for the two insets: even 5 leaves a client width of 3 and a
    // band of -1. There is nothing to compare; typing, selecting, clicking and painting just have
    // to get through it.
    for (int size : {0, 1, 2, 3, 5}) {
        HWND e = edit(kPlain, "abc", size, size);
        SetFocus(e);
        type("xyz");
        press(VK_HOME, ModShift);
        clickAt(e, 1);
        pump();
        // Gone before the next size, which is created in the same place.
        DestroyWindow(e);
    }
}

TEST_F(EditTest, DestroyedWithTheFocusTakesItsCaret) {
    HWND e = edit(kPlain, "abc");
    SetFocus(e);
    pump();
    DestroyWindow(e);
    // The caret belongs to the input state, not to the window, so it has to be released when its
    // owner goes, even with no change of focus asked for.
    EXPECT_EQ(user().caret().owner(), 0);
}

}  // namespace
}  // namespace win16::test
