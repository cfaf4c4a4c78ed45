// The LISTBOX class with a single selection, driven through its messages and
// real input: every LB_ message's answer and its edge cases, the order of a
// sorted list, the keyboard and the mouse and what the parent hears of them,
// the scroll bar that shows only when the items need it, tab stops, the
// height cut to whole rows, and how it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/control_test_support.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/gdi/objects.h"
#include "win16/startup/system.h"
#include "win16/windows.h"

namespace win16::test {
namespace {

constexpr int kId = 9;
constexpr int kX = 10, kY = 10, kW = 120;
// There is no LBS_SORT here, so a list made with the default style keeps its items in the order
// they are added. WS_VSCROLL only permits the bar; the scroll tests check when it shows.
constexpr DWORD kStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL;

// The font is measured at each call. As rowsH(5) is a default argument of box(), which C++
// evaluates anew at every call, each list is sized with the font GDI holds at that moment.
int itemH() { return gdi().font().height(); }
int rowsH(int rows) { return rows * itemH() + 2; }  // the window's height for whole rows and the border
Color sysColor(int index) { return toColor(GetSysColor(index)); }
int bw() { return GetSystemMetrics(SM_CXVSCROLL); }

class ListBoxTest : public ControlTest {
protected:
    // Every list gets the same id, so two lists in one test are told apart by their handles, as
    // codes() does. A second list goes at x = 200: the first covers 10 to 130, and the two do not
    // overlap.
    HWND box(DWORD style = kStyle, int h = rowsH(5), int x = kX) {
        return control("LISTBOX", style, "", x, kY, kW, h, kId);
    }
    // Answers the index the item landed at, which in a sorted list need not be the last one.
    static int add(HWND b, const std::string& text) {
        return int(SendMessage(b, LB_ADDSTRING, 0, FarPtr(text.c_str())));
    }
    static void fill(HWND b, const std::vector<std::string>& items) {
        for (const std::string& s : items) add(b, s);
    }
    // The number is padded to two digits, "item 07" before "item 10", so up to a hundred items
    // have texts of one length.
    static void fillNumbered(HWND b, int n) {
        for (int i = 0; i < n; ++i) add(b, "item " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    }
    // Reads the whole list back through its own messages. Each buffer is the answered length plus
    // one and is filled with 'x', so the terminator that ends the string must come from the list
    // box and not from cleared memory. LB_GETTEXT must answer the same length as LB_GETTEXTLEN.
    static std::vector<std::string> items(HWND b) {
        std::vector<std::string> out;
        const int n = int(SendMessage(b, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            std::vector<char> buf(size_t(SendMessage(b, LB_GETTEXTLEN, WPARAM(i), 0)) + 1, 'x');
            EXPECT_EQ(SendMessage(b, LB_GETTEXT, WPARAM(i), FarPtr(buf.data())), LRESULT(buf.size() - 1));
            out.emplace_back(buf.data());
        }
        return out;
    }
    static int cur(HWND b) { return int(SendMessage(b, LB_GETCURSEL, 0, 0)); }
    static int top(HWND b) { return int(SendMessage(b, LB_GETTOPINDEX, 0, 0)); }

    // A point of the client area (inside the border), on the screen.
    static Point at(HWND b, int x, int y) {
        // ClientToScreen only adds the offset of the client area, so points outside it work as
        // well; the drag tests use this to move past the bottom and off to the side.
        POINT p{x, y};
        ClientToScreen(b, &p);
        return {p.x, p.y};
    }
    // The row is counted from the top of what is in sight, not from the first item: after
    // scrolling to 3, row 0 is item 3. A row below the last item is a valid point too, and several
    // tests click there.
    static Point rowPoint(HWND b, int row) { return at(b, 20, row * itemH() + itemH() / 2); }
    // The parent's pixel at a point of the client area.
    // The bounding box of colour c in the whole window, border included.
    Rect windowBounds(HWND b, Color c) const {
        RECT r;
        GetWindowRect(b, &r);
        // The scan covers the window from its own corner, so the result is in window coordinates,
        // one pixel more each way than client coordinates when there is a border. Its right and
        // bottom lie just past the last pixel found.
        return bounds([&](int x, int y) { return pixel(b, x, y); }, {0, 0, r.right - r.left, r.bottom - r.top}, c);
    }
    // Goes from client to screen and then back to the window's corner, so it is right with or
    // without a border: with one, client (0, 0) is window (1, 1). It also reaches the border
    // itself, as at x = clientWidth(b), which the scroll bar helpers need.
    Color clientPixel(HWND b, int x, int y) const {
        POINT p{x, y};
        ClientToScreen(b, &p);
        RECT r;
        GetWindowRect(b, &r);
        return pixel(b, p.x - r.left, p.y - r.top);
    }
    static int clientWidth(HWND b) { return clientArea(b).right; }
    static int clientHeight(HWND b) { return clientArea(b).bottom; }

    // The parent's WM_COMMANDs for the list box, as their codes.
    std::vector<WORD> codes(HWND b) const {
        std::vector<WORD> out;
        for (const Logged& e : parentCommands()) {
            // All the lists share kId, so every WM_COMMAND the parent logs must carry it,
            // whichever list sent it.
            EXPECT_EQ(e.wp, WPARAM(kId));
            // In the 16-bit WM_COMMAND lParam holds the control's handle in its low word and the
            // notification code in its high word. Testing the handle leaves out what another list
            // of the same id has sent.
            if (LOWORD(e.lp) == b) out.push_back(HIWORD(e.lp));
        }
        return out;
    }
    // Empties the whole log, so entries of other windows go too.
    void forget() { messageLog().entries.clear(); }
    // Taking the focus is itself notified with LBN_SETFOCUS. The queue is pumped before the log is
    // cleared, so that nothing left over from the focus change is counted with what the test does
    // next.
    void focusAndForget(HWND b) {
        SetFocus(b);
        pump();
        forget();
    }
    // Clicks far enough apart not to make a double click.
    void singleClick(Point p) {
        // The clock moves before the click, which parts it from the click before it; moved
        // afterwards, it would not keep this click from pairing with an earlier one made by
        // click().
        driver().advanceClock(2000);
        click(p);
        pump();
    }
};

// ---- the order of a sorted list ------------------------------------------------

struct SortCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> order;
};
// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of its raw bytes.
std::ostream& operator<<(std::ostream& os, const SortCase& c) { return os << c.name; }

class ListBoxSort : public ListBoxTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ListBoxSort, KeepsTheItemsInLstrcmpiOrder) {
    HWND b = box(kStyle | LBS_SORT);
    fill(b, GetParam().added);
    EXPECT_EQ(items(b), GetParam().order);
}

// Items that compare equal go in after those already there, so "Roma", "ROMA", "roma" keep the
// order they were added in. Digits compare as characters: "9" comes after "100" because '9' is
// greater than '1', whatever the numbers are worth.
const SortCase kSortCases[] = {
    {"CaseIgnored", {"beta", "Alfa", "GAMMA", "delta"}, {"Alfa", "beta", "delta", "GAMMA"}},
    {"EqualItemsKeepTheirOrder", {"Roma", "ROMA", "roma"}, {"Roma", "ROMA", "roma"}},
    {"DigitsAsText", {"10", "9", "100", "1"}, {"1", "10", "100", "9"}},
    {"AccentsBesideTheirBaseLetter", {"f", "été"_cp, "e", "d"}, {"d", "e", "été"_cp, "f"}},
    {"TabsSortAsText", {"Tappo\t2", "Cuffia\t1", "Inserto\t3"}, {"Cuffia\t1", "Inserto\t3", "Tappo\t2"}},
};
// The generator turns the case's name into part of the test's name, so names in a table must be
// unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxSort, ::testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, AddStringAnswersWhereTheItemWent) {
    HWND sorted = box(kStyle | LBS_SORT);
    EXPECT_EQ(add(sorted, "m"), 0);
    EXPECT_EQ(add(sorted, "z"), 1);
    EXPECT_EQ(add(sorted, "a"), 0);
    // "M" equals "m" when case is ignored and goes after it: the list is then "a", "m", "M", "z",
    // and the answer is 2.
    EXPECT_EQ(add(sorted, "M"), 2);
    HWND plain = box(kStyle, rowsH(5), 200);
    EXPECT_EQ(add(plain, "m"), 0);
    EXPECT_EQ(add(plain, "a"), 1);
}

TEST_F(ListBoxTest, SortedInsertionBeforeTheSelectionKeepsTheSameItemSelected) {
    HWND b = box(kStyle | LBS_SORT);
    fill(b, {"b", "d"});
    // Index 1 is "d". Adding "a" puts an item before it, so the same "d" is now at 2; "z" goes
    // after it and moves nothing.
    SendMessage(b, LB_SETCURSEL, 1, 0);
    add(b, "a");
    EXPECT_EQ(cur(b), 2);
    add(b, "z");
    EXPECT_EQ(cur(b), 2);
    EXPECT_EQ(items(b), (std::vector<std::string>{"a", "b", "d", "z"}));
}

// LB_INSERTSTRING puts the item where it is told, sorted list or not.
TEST_F(ListBoxTest, InsertStringIgnoresTheSort) {
    HWND b = box(kStyle | LBS_SORT);
    fill(b, {"a", "c"});
    EXPECT_EQ(SendMessage(b, LB_INSERTSTRING, 0, FarPtr("z")), 0);
    EXPECT_EQ(items(b), (std::vector<std::string>{"z", "a", "c"}));
}

// ---- every message's answer ----------------------------------------------------

struct MessageCase {
    const char* name;
    UINT msg;
    // A signed int, so that the tables can say -1; the cast to WPARAM when it is sent makes that
    // the 16-bit 0xFFFF, which the list box reads as -1 again.
    int wParam;
    const char* text;  // lParam's string, or none
    LRESULT result;
    std::vector<std::string> itemsAfter;
    // The selected index once the message is answered; -1 is LB_ERR, no selection.
    int curAfter;
};
std::ostream& operator<<(std::ostream& os, const MessageCase& c) { return os << c.name; }

class ListBoxMessage : public ListBoxTest, public ::testing::WithParamInterface<MessageCase> {};

// On the items "Alfa", "beta", "Beta2", "gamma" (unsorted), with "beta" selected.
TEST_P(ListBoxMessage, AnswersAndLeavesTheItems) {
    const MessageCase& m = GetParam();
    HWND b = box();
    fill(b, {"Alfa", "beta", "Beta2", "gamma"});
    SendMessage(b, LB_SETCURSEL, 1, 0);
    // The log is cleared after the set-up, so the check for silence at the end covers the message
    // under test alone, with the reading back by items() and cur().
    forget();
    EXPECT_EQ(SendMessage(b, m.msg, WPARAM(m.wParam), m.text ? FarPtr(m.text) : 0), m.result);
    EXPECT_EQ(items(b), m.itemsAfter);
    EXPECT_EQ(cur(b), m.curAfter);
    EXPECT_TRUE(codes(b).empty()) << "a program's change is not notified";
}

// This must stay above kMessageCases: the table copies it while the file's globals are being
// initialised, which goes from top to bottom, and further down it would not be constructed yet.
const std::vector<std::string> kFour = {"Alfa", "beta", "Beta2", "gamma"};
// LB_SETCURSEL with -1 clears the selection yet answers LB_ERR; -2 and 4 answer the same but leave
// it alone. LB_DELETESTRING answers how many items remain, 3 of 4. An insertion or deletion before
// the selected item shifts its index, one after it does not, and deleting it leaves none selected.
// LB_FINDSTRING starts after wParam and wraps: from 2 it tries 3, 0, then finds "beta" at 1. From
// 9, where there is no item, the "g" is still found at 3.
const MessageCase kMessageCases[] = {
    {"GetCount", LB_GETCOUNT, 0, nullptr, 4, kFour, 1},
    {"GetCurSel", LB_GETCURSEL, 0, nullptr, 1, kFour, 1},
    {"SetCurSel", LB_SETCURSEL, 3, nullptr, 3, kFour, 3},
    {"SetCurSelNoneClearsAndAnswersErr", LB_SETCURSEL, -1, nullptr, LB_ERR, kFour, -1},
    {"SetCurSelBeyondChangesNothing", LB_SETCURSEL, 4, nullptr, LB_ERR, kFour, 1},
    {"SetCurSelBelowChangesNothing", LB_SETCURSEL, -2, nullptr, LB_ERR, kFour, 1},
    {"GetTextLen", LB_GETTEXTLEN, 2, nullptr, 5, kFour, 1},
    {"GetTextLenBeyond", LB_GETTEXTLEN, 4, nullptr, LB_ERR, kFour, 1},
    {"GetTextLenNegative", LB_GETTEXTLEN, -1, nullptr, LB_ERR, kFour, 1},
    {"GetTextBeyond", LB_GETTEXT, 4, nullptr, LB_ERR, kFour, 1},
    {"AddAtTheEnd", LB_ADDSTRING, 0, "Zeta", 4, {"Alfa", "beta", "Beta2", "gamma", "Zeta"}, 1},
    {"InsertBeforeTheSelection", LB_INSERTSTRING, 0, "x", 0, {"x", "Alfa", "beta", "Beta2", "gamma"}, 2},
    {"InsertAfterTheSelection", LB_INSERTSTRING, 2, "x", 2, {"Alfa", "beta", "x", "Beta2", "gamma"}, 1},
    {"InsertAtTheEnd", LB_INSERTSTRING, 4, "x", 4, {"Alfa", "beta", "Beta2", "gamma", "x"}, 1},
    {"InsertMinusOneAppends", LB_INSERTSTRING, -1, "x", 4, {"Alfa", "beta", "Beta2", "gamma", "x"}, 1},
    {"InsertBeyond", LB_INSERTSTRING, 5, "x", LB_ERR, kFour, 1},
    {"DeleteBefore", LB_DELETESTRING, 0, nullptr, 3, {"beta", "Beta2", "gamma"}, 0},
    {"DeleteTheSelected", LB_DELETESTRING, 1, nullptr, 3, {"Alfa", "Beta2", "gamma"}, -1},
    {"DeleteAfter", LB_DELETESTRING, 3, nullptr, 3, {"Alfa", "beta", "Beta2"}, 1},
    {"DeleteBeyond", LB_DELETESTRING, 4, nullptr, LB_ERR, kFour, 1},
    {"DeleteNegative", LB_DELETESTRING, -1, nullptr, LB_ERR, kFour, 1},
    {"ResetContent", LB_RESETCONTENT, 0, nullptr, LB_OKAY, {}, -1},
    {"FindFromTheStart", LB_FINDSTRING, -1, "b", 1, kFour, 1},
    {"FindAfterAnItem", LB_FINDSTRING, 1, "b", 2, kFour, 1},
    {"FindWrapsRound", LB_FINDSTRING, 2, "BETA", 1, kFour, 1},
    {"FindAPrefixOnly", LB_FINDSTRING, -1, "eta", LB_ERR, kFour, 1},
    {"FindFromBeyond", LB_FINDSTRING, 9, "g", 3, kFour, 1},
    {"GetTopIndex", LB_GETTOPINDEX, 0, nullptr, 0, kFour, 1},
    {"SetTopIndexBeyond", LB_SETTOPINDEX, 4, nullptr, LB_ERR, kFour, 1},
    {"SetTopIndexNegative", LB_SETTOPINDEX, -1, nullptr, LB_ERR, kFour, 1},
    {"SetTopIndexWhenAllShow", LB_SETTOPINDEX, 2, nullptr, LB_OKAY, kFour, 1},
    {"TabStopsWithoutTheStyle", LB_SETTABSTOPS, 0, nullptr, FALSE, kFour, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxMessage, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, GetTextCopiesTheItemWithItsTerminatorAndNoMore) {
    HWND b = box();
    fill(b, {"Cuffia", ""});
    // Twelve marks show exactly what is written: six letters and the terminator replace seven of
    // them, and five remain.
    std::string buf(12, '#');
    EXPECT_EQ(SendMessage(b, LB_GETTEXT, 0, FarPtr(buf.data())), 6);
    // The length is given because the expected text has a zero inside it; without it the string
    // would end after "Cuffia".
    EXPECT_EQ(buf, std::string("Cuffia\0#####", 12));
    EXPECT_EQ(SendMessage(b, LB_GETTEXT, 1, FarPtr(buf.data())), 0);
    EXPECT_EQ(buf[0], '\0');
    std::string untouched(4, '#');
    // Index 2 is one past the last item, so the buffer must keep all its marks.
    EXPECT_EQ(SendMessage(b, LB_GETTEXT, 2, FarPtr(untouched.data())), LB_ERR);
    EXPECT_EQ(untouched, "####");
    EXPECT_EQ(SendMessage(b, LB_GETTEXT, 0, 0), LB_ERR) << "no buffer";
}

TEST_F(ListBoxTest, EmptyListHasNoSelection) {
    HWND b = box();
    EXPECT_EQ(SendMessage(b, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(cur(b), LB_ERR);
    // Even index 0 is out of range when there are no items.
    EXPECT_EQ(SendMessage(b, LB_SETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(b, LB_FINDSTRING, WPARAM(-1), FarPtr("")), LB_ERR);
}

TEST_F(ListBoxTest, DialogCodeWantsArrowsAndCharacters) {
    HWND b = box();
    // This answer keeps the arrow keys and typed letters with the list when it is in a dialog. Tab
    // is not asked for, so it still moves to the next control, which the dialog test at the end
    // relies on.
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// ---- the keyboard -------------------------------------------------------------------

struct KeyCase {
    const char* name;
    // -1 starts the case with nothing selected.
    int curBefore;
    WORD vk;
    int curAfter;
};
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }

class ListBoxKey : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// Twenty items, five rows.
TEST_P(ListBoxKey, MovesTheSelectionAndNotifiesOnlyAChange) {
    const KeyCase& k = GetParam();
    // Each key is tried on a list with LBS_NOTIFY and on one without: the selection must move the
    // same way in both, and only the parent's hearing of it may differ.
    for (DWORD notify : {DWORD(LBS_NOTIFY), DWORD(0)}) {
        // The bit is taken out of kStyle first and then put back or not, so both passes differ in
        // that bit alone.
        HWND b = box((kStyle & ~LBS_NOTIFY) | notify);
        fillNumbered(b, 20);
        SendMessage(b, LB_SETCURSEL, WPARAM(k.curBefore), 0);
        focusAndForget(b);
        key(k.vk);
        pump();
        EXPECT_EQ(cur(b), k.curAfter);
        // One notification is expected when the index really changed, and none when the key left
        // it where it was, such as Down on item 19.
        const bool heard = notify && k.curAfter != k.curBefore;
        EXPECT_EQ(codes(b), heard ? std::vector<WORD>{LBN_SELCHANGE} : std::vector<WORD>{})
            << (notify ? "LBS_NOTIFY" : "without LBS_NOTIFY");
        // The list goes before the next pass makes another at the same place with the same id.
        DestroyWindow(b);
    }
}

// A page key moves by one row less than the five in sight: 0 goes to 4 and 10 to 6. Near an end
// the move is cut short, 17 to 19 and 2 to 0. With nothing selected, Up and Down both choose item
// 0.
const KeyCase kKeyCases[] = {
    {"DownFromNothing", -1, VK_DOWN, 0},
    {"Down", 3, VK_DOWN, 4},
    {"DownAtTheEnd", 19, VK_DOWN, 19},
    {"UpFromNothing", -1, VK_UP, 0},
    {"Up", 3, VK_UP, 2},
    {"UpAtTheTop", 0, VK_UP, 0},
    {"RightAsDown", 3, VK_RIGHT, 4},
    {"LeftAsUp", 3, VK_LEFT, 2},
    {"Home", 7, VK_HOME, 0},
    {"End", 7, VK_END, 19},
    {"PageDown", 0, VK_NEXT, 4},
    {"PageDownNearTheEnd", 17, VK_NEXT, 19},
    {"PageUp", 10, VK_PRIOR, 6},
    {"PageUpNearTheTop", 2, VK_PRIOR, 0},
    {"OtherKeysDoNothing", 3, VK_F4, 3},
};
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LetterCase {
    const char* name;
    int curBefore;
    const char* typed;
    int curAfter;
};
std::ostream& operator<<(std::ostream& os, const LetterCase& c) { return os << c.name; }

class ListBoxLetter : public ListBoxTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(ListBoxLetter, SelectsTheNextItemBeginningWithIt) {
    const LetterCase& l = GetParam();
    HWND b = box();
    fill(b, {"Alfa", "beta", "Beta2", "gamma"});
    SendMessage(b, LB_SETCURSEL, WPARAM(l.curBefore), 0);
    // The selection is set before this, and focus notifications are dropped here, so the typed
    // letter is the only input the case measures.
    focusAndForget(b);
    typeText(l.typed);
    pump();
    EXPECT_EQ(cur(b), l.curAfter);
}

// The search begins after the selected item and ignores case. From 1, "b" finds "Beta2" at 2; from
// 2, "B" passes 3 and 0 and comes back to "beta" at 1. With "a" on item 0 it goes all the way
// round to the same item, and a letter no item begins with leaves the selection as it was.
const LetterCase kLetterCases[] = {
    {"FromNothing", -1, "b", 1}, {"TheNextOne", 1, "b", 2}, {"WrapsRound", 2, "B", 1},
    {"OtherCase", -1, "G", 3},   {"NoneBegins", 1, "z", 1}, {"TheOnlyOneStays", 0, "a", 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxLetter, ::testing::ValuesIn(kLetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, KeysScrollTheSelectionIntoSight) {
    HWND b = box();
    fillNumbered(b, 20);
    focusAndForget(b);
    key(VK_END);
    pump();
    // With twenty items and five rows the last top index is 20 - 5 = 15, which shows items 15 to
    // 19.
    EXPECT_EQ(top(b), 15);
    key(VK_UP);
    // Two steps up select item 17, which is still among the rows 15 to 19, so the list must not
    // scroll.
    key(VK_UP);
    pump();
    EXPECT_EQ(top(b), 15) << "still in sight";
    key(VK_HOME);
    pump();
    EXPECT_EQ(top(b), 0);
    SendMessage(b, LB_SETCURSEL, 12, 0);
    // The list scrolls just far enough to put item 12 on the last of the five rows: 12 - 4 = 8.
    EXPECT_EQ(top(b), 8) << "a program's selection shows too";
}

TEST_F(ListBoxTest, FocusIsNotifiedWithOrWithoutLbsNotify) {
    HWND b = box(WS_BORDER);
    HWND other = box(WS_BORDER, rowsH(5), 200);
    // Cleared once both lists exist, so that only the two focus changes below are counted.
    forget();
    SetFocus(b);
    SetFocus(other);
    pump();
    // The other list's LBN_SETFOCUS reaches the same parent under the same id, but codes() drops
    // it by its handle.
    EXPECT_EQ(codes(b), (std::vector<WORD>{LBN_SETFOCUS, LBN_KILLFOCUS}));
}

TEST_F(ListBoxTest, ProgramChangesAreNeverNotified) {
    HWND b = box();
    fill(b, {"a", "b"});
    focusAndForget(b);
    SendMessage(b, LB_SETCURSEL, 1, 0);
    // Item 1 is the selected one, so this also takes the selection away, and that too must pass in
    // silence.
    SendMessage(b, LB_DELETESTRING, 1, 0);
    SendMessage(b, LB_RESETCONTENT, 0, 0);
    pump();
    EXPECT_TRUE(codes(b).empty());
}

// ---- the mouse ----------------------------------------------------------------------

TEST_F(ListBoxTest, DisabledListTakesNoInput) {
    HWND b = box();
    fill(b, {"uno", "due", "tre"});
    SendMessage(b, LB_SETCURSEL, 1, 0);
    focusAndForget(b);
    // The list is disabled after it has taken the focus, so the keys that follow are tried on a
    // list that was ready to receive them.
    EnableWindow(b, FALSE);
    key(VK_DOWN);
    typeText("u");
    pump();
    singleClick(rowPoint(b, 2));
    EXPECT_EQ(cur(b), 1);
    const std::vector<WORD> heard = codes(b);
    // Only LBN_SELCHANGE is counted, not an empty log asked for, so that a focus notification
    // caused by the disabling does not fail the test.
    EXPECT_EQ(std::ranges::count(heard, WORD(LBN_SELCHANGE)), 0);
}

TEST_F(ListBoxTest, ClickSelectsAndTakesTheFocus) {
    HWND b = box();
    fill(b, {"uno", "due", "tre"});
    forget();
    singleClick(rowPoint(b, 2));
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(cur(b), 2);
    // The order matters: the click gives the list the focus before it selects, so the parent hears
    // LBN_SETFOCUS first.
    EXPECT_EQ(codes(b), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));
    forget();
    singleClick(rowPoint(b, 2));
    EXPECT_TRUE(codes(b).empty()) << "the same item again";
    // Row 4 is under the three items. The click is taken as one on the last item, and as that is
    // already selected the parent hears nothing.
    singleClick(rowPoint(b, 4));
    EXPECT_EQ(cur(b), 2) << "below the items: the last one, already selected";
    singleClick(rowPoint(b, 0));
    EXPECT_EQ(cur(b), 0);
    // The log was last cleared before the second click on row 2, so this single change is the
    // whole answer to three clicks: the repeated one, the one below the items and the one on row
    // 0.
    EXPECT_EQ(codes(b), (std::vector<WORD>{LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, DraggingMovesTheSelectionAndNotifiesEachChange) {
    HWND b = box();
    fill(b, {"uno", "due", "tre", "quattro"});
    focusAndForget(b);
    // The list is 120 wide, so 300 to the right is well outside it; the moves must still reach the
    // list while the button is down.
    const Point side{rowPoint(b, 3).x + 300, rowPoint(b, 3).y};  // off to the side: the row counts
    mouse(InputKind::MouseDown, rowPoint(b, 0));
    pump();
    for (const Point p : {rowPoint(b, 1), rowPoint(b, 3), side}) {
        mouse(InputKind::MouseMove, p);
        pump();
    }
    mouse(InputKind::MouseUp, side);
    pump();
    EXPECT_EQ(cur(b), 3);
    // The press selects 0, the moves select 1 and then 3, which makes three changes; item 2 is
    // jumped over and not notified. The move to the side stays on row 3 and adds none.
    EXPECT_EQ(codes(b), (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    forget();
    mouse(InputKind::MouseMove, rowPoint(b, 0));
    pump();
    EXPECT_EQ(cur(b), 3) << "without the button nothing moves";
}

TEST_F(ListBoxTest, DraggingPastTheBottomScrolls) {
    HWND b = box();
    fillNumbered(b, 20);
    focusAndForget(b);
    mouse(InputKind::MouseDown, rowPoint(b, 4));
    pump();
    for (int i = 0; i < 3; ++i) {
        // Each move below the client area takes the selection one item on. The point is one pixel
        // lower each time, so no move repeats the one before.
        mouse(InputKind::MouseMove, at(b, 20, clientHeight(b) + 10 + i));
        pump();
    }
    mouse(InputKind::MouseUp, at(b, 20, clientHeight(b) + 12));
    pump();
    // The press selected item 4 and the three moves went to 5, 6 and 7. Item 7 is then on the last
    // of five rows, so the top is 7 - 4 = 3; letting go at the last point adds nothing.
    EXPECT_EQ(cur(b), 7);
    EXPECT_EQ(top(b), 3);
}

struct DoubleClickCase {
    const char* name;
    DWORD style;
    // A row in sight, which may lie below the items: with three items, row 4 is empty ground.
    int row;
    std::vector<WORD> heard;
};
std::ostream& operator<<(std::ostream& os, const DoubleClickCase& c) { return os << c.name; }

class ListBoxDoubleClick : public ListBoxTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(ListBoxDoubleClick, NotifiesOnAnItemWithLbsNotify) {
    const DoubleClickCase& d = GetParam();
    HWND b = box(d.style);
    fill(b, {"uno", "due", "tre"});
    focusAndForget(b);
    // click() is used twice without singleClick()'s clock advance, so the two are close enough to
    // make a double click.
    click(rowPoint(b, d.row));
    click(rowPoint(b, d.row));
    pump();
    EXPECT_EQ(codes(b), d.heard);
}

// The first click gives LBN_SELCHANGE and the second LBN_DBLCLK. Below the items the first click
// still selects the last one, but the second is not on an item and is not notified.
const DoubleClickCase kDoubleClickCases[] = {
    {"OnAnItem", kStyle, 1, {LBN_SELCHANGE, LBN_DBLCLK}},
    {"OnTheFirstItem", kStyle, 0, {LBN_SELCHANGE, LBN_DBLCLK}},
    {"BelowTheItems", kStyle, 4, {LBN_SELCHANGE}},
    {"WithoutLbsNotify", WS_BORDER | WS_VSCROLL, 1, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxDoubleClick, ::testing::ValuesIn(kDoubleClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, ParentMayDestroyTheListWhileHearingOfAChange) {
    HWND b = box();
    fill(b, {"uno", "due"});
    focusAndForget(b);
    // The hook runs inside the SendMessage-like call by which the parent hears of the change, so
    // the list is destroyed while its own mouse handling is still under way. Returning nullopt
    // lets the parent's normal handling go on.
    messageLog().hook = [&](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND && HIWORD(lp) == LBN_SELCHANGE) DestroyWindow(b);
        return std::nullopt;
    };
    click(rowPoint(b, 1));
    // By the time this click is handled the list is already gone, and the input must do no harm
    // there.
    click(rowPoint(b, 1));
    pump();
    EXPECT_FALSE(IsWindow(b));
}

// ---- the scroll bar ---------------------------------------------------------------

class ListBoxScroll : public ListBoxTest {
protected:
    // Twenty items in five rows, the focus on the list and nothing selected: the top index can go
    // from 0 to 15, and a test can check with cur() that scrolling selects nothing.
    void SetUp() override {
        ListBoxTest::SetUp();
        b_ = box();
        fillNumbered(b_, 20);
        focusAndForget(b_);
        pump();
    }
    // Whether the scroll bar's left outline runs down the whole client area,
    // where the items' white would be without it.
    bool barShows(HWND b) {
        pump();
        // The column x = clientWidth + 1 - bw is the bar's leftmost one, since its rightmost lies
        // on the border. An item's black text may cross that column in places, so every pixel from
        // top to bottom has to be black before the bar counts as shown.
        int black = 0;
        for (int y = 0; y < clientHeight(b); ++y)
            black += clientPixel(b, clientWidth(b) + 1 - bw(), y) == colors::black;
        return black == clientHeight(b);
    }
    // The middle of the bar's column, client coordinates: the bar lies over the border.
    int barX() const { return clientWidth(b_) + 1 - bw() / 2; }
    // The arrow buttons are as high as the bar is wide, so half of bw() from an end is the middle
    // of a button.
    Point upArrow() const { return at(b_, barX(), bw() / 2); }
    Point downArrow() const { return at(b_, barX(), clientHeight(b_) - bw() / 2); }
    // Two pixels above the lower arrow, the very end of the track. It is below the thumb until the
    // list is scrolled to its end, where the thumb covers it.
    Point trackBelowThumb() const { return at(b_, barX(), clientHeight(b_) - bw() - 2); }
    // The rows of the thumb: its black outline in the middle of the track,
    // which runs between the arrows (the bar's outline lies on the border).
    int trackStart() const { return bw() - 1; }
    // The first row past the track: the bar ends on the lower border, at clientHeight + 1, and the
    // lower arrow takes bw() from that.
    int trackEnd() const { return clientHeight(b_) + 1 - bw(); }
    // Looks down the middle of the track for the first and last black pixel, which are the thumb's
    // upper and lower edges. Only top and bottom mean something in the answer; left and right are
    // 0. If no black is found, top is -1.
    Rect thumb() const {
        int first = -1, last = -1;
        for (int y = trackStart(); y < trackEnd(); ++y)
            if (clientPixel(b_, barX(), y) == colors::black) {
                if (first < 0) first = y;
                last = y;
            }
        return {0, first, 0, last + 1};
    }

    HWND b_ = 0;
};

struct BarCase {
    const char* name;
    DWORD style;
    int items;
    bool shown;
};
std::ostream& operator<<(std::ostream& os, const BarCase& c) { return os << c.name; }

// Takes its helpers from the scroll fixture but tests a list of its own beside b_, as the style
// and the number of items vary with the case.
class ListBoxBar : public ListBoxScroll, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ListBoxBar, ShowsOnlyWhenTheItemsNeedIt) {
    const BarCase& c = GetParam();
    HWND b = box(c.style, rowsH(5), 200);
    fillNumbered(b, c.items);
    // Selecting the first item paints its row in the highlight colour, which gives the test a
    // right edge to measure.
    SendMessage(b, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(barShows(b), c.shown);
    // Without items there is no highlighted row, and nothing more to measure.
    if (c.items == 0) return;
    // The first row reaches the bar, or the border.
    const int rowRight = windowBounds(b, sysColor(COLOR_HIGHLIGHT)).right;
    // The edge is one past the row's last pixel, and a client x becomes a window x by adding 1.
    // For a client area 118 wide and a bar of, say, 17, the row ends at 118 + 1 - 17 + 1 = 103
    // with the bar and at 119 without it.
    EXPECT_EQ(rowRight, c.shown ? clientWidth(b) + 1 - bw() + 1 : clientWidth(b) + 1) << "window coordinates";
}

const BarCase kBarCases[] = {
    {"AllFit", kStyle, 5, false}, {"OneMore", kStyle, 6, true},
    {"Many", kStyle, 20, true},   {"WithoutWsVscroll", LBS_NOTIFY | WS_BORDER, 20, false},
    {"Empty", kStyle, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxBar, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxScroll, GoesAwayWhenItemsAreDeleted) {
    EXPECT_TRUE(barShows(b_));
    // Fifteen deletions leave five items for five rows, so the bar has to go; one more item makes
    // six and brings it back.
    for (int i = 0; i < 15; ++i) SendMessage(b_, LB_DELETESTRING, 0, 0);
    EXPECT_FALSE(barShows(b_));
    add(b_, "again");
    EXPECT_TRUE(barShows(b_));
}

TEST_F(ListBoxScroll, ArrowsScrollByOneAndStopAtTheEnds) {
    singleClick(downArrow());
    singleClick(downArrow());
    EXPECT_EQ(top(b_), 2);
    EXPECT_EQ(cur(b_), LB_ERR) << "scrolling selects nothing";
    singleClick(upArrow());
    EXPECT_EQ(top(b_), 1);
    for (int i = 0; i < 5; ++i) singleClick(upArrow());
    EXPECT_EQ(top(b_), 0);
    // Starting one short of the limit, the first of the five clicks reaches 15 and the others must
    // change nothing.
    SendMessage(b_, LB_SETTOPINDEX, 14, 0);
    for (int i = 0; i < 5; ++i) singleClick(downArrow());
    EXPECT_EQ(top(b_), 15);
    EXPECT_TRUE(codes(b_).empty());
}

TEST_F(ListBoxScroll, ClickOnTheBarLeavesTheFocusWhereItIs) {
    HWND other = box(kStyle, rowsH(5), 200);
    SetFocus(other);
    pump();
    singleClick(downArrow());
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(top(b_), 1);
}

// A held arrow scrolls again after a pause, then every 50 ms, until it is
// let go.
TEST_F(ListBoxScroll, HeldArrowRepeatsUntilReleased) {
    mouse(InputKind::MouseDown, downArrow());
    pump();
    EXPECT_EQ(top(b_), 1);
    // 300 ms are still within the pause before the first repeat, and 300 + 150 = 450 ms are past
    // it, which gives exactly one more scroll.
    driver().advanceClock(300);
    pump();
    EXPECT_EQ(top(b_), 1) << "still the pause";
    driver().advanceClock(150);
    pump();
    EXPECT_EQ(top(b_), 2);
    // Each 60 ms step is longer than the 50 ms between repeats but shorter than two of them, so
    // three steps scroll three rows, from 2 to 5.
    for (int i = 0; i < 3; ++i) {
        driver().advanceClock(60);
        pump();
    }
    EXPECT_EQ(top(b_), 5);
    mouse(InputKind::MouseUp, downArrow());
    pump();
    // A full second after the release would be many repeats if the timer were still running.
    driver().advanceClock(1000);
    pump();
    EXPECT_EQ(top(b_), 5);
    EXPECT_EQ(cur(b_), LB_ERR);
}

// The track held below the thumb pages down until the thumb reaches the mouse.
TEST_F(ListBoxScroll, HeldTrackStopsWhereTheThumbReachesTheMouse) {
    const int y = trackStart() + (trackEnd() - trackStart()) * 3 / 4;
    // The point has to be below the thumb at the start, or the press would take hold of the thumb
    // instead of paging.
    ASSERT_GT(y, thumb().bottom);
    mouse(InputKind::MouseDown, at(b_, barX(), y));
    pump();
    for (int i = 0; i < 10; ++i) {
        // The first step outlasts the pause and the others the repeat interval. Ten turns are far
        // more than the three pages of five that would reach the end, so stopping earlier can only
        // come from the thumb meeting the mouse.
        driver().advanceClock(i == 0 ? 450 : 60);
        pump();
    }
    const Rect t = thumb();
    EXPECT_LE(t.top, y);
    EXPECT_GT(t.bottom, y);
    EXPECT_LT(top(b_), 15) << "not to the end";
    mouse(InputKind::MouseUp, at(b_, barX(), y));
    pump();
}

TEST_F(ListBoxScroll, TrackScrollsByAPageAndTheThumbFollows) {
    const Rect before = thumb();
    singleClick(trackBelowThumb());
    EXPECT_GT(thumb().top, before.top);
    // A click on the track moves by a full five rows, unlike Page Down on the keyboard, which
    // moves the selection by four.
    EXPECT_EQ(top(b_), 5);
    for (int i = 0; i < 5; ++i) singleClick(trackBelowThumb());
    EXPECT_EQ(top(b_), 15);
}

TEST_F(ListBoxScroll, ThumbDraggedToTheBottomShowsTheLastItems) {
    const Rect t = thumb();
    ASSERT_EQ(t.top, trackStart());
    // Taken by its middle, so the press is on the thumb and not on the track.
    const Point grab = at(b_, barX(), (t.top + t.bottom) / 2);
    mouse(InputKind::MouseDown, grab);
    // 200 pixels is a long way down; the thumb has to stop at the end of its track and not follow
    // the mouse out of it.
    mouse(InputKind::MouseMove, {grab.x, grab.y + 200});
    mouse(InputKind::MouseUp, {grab.x, grab.y + 200});
    pump();
    EXPECT_EQ(top(b_), 15);
    EXPECT_EQ(thumb().bottom, trackEnd());
    EXPECT_EQ(cur(b_), LB_ERR);
}

TEST_F(ListBoxScroll, SetTopIndexStopsWhereTheLastItemsFill) {
    EXPECT_EQ(SendMessage(b_, LB_SETTOPINDEX, 3, 0), LB_OKAY);
    EXPECT_EQ(top(b_), 3);
    // Item 19 exists, so the answer is LB_OKAY, but the list goes only as far as keeps five rows
    // filled, 15. Index 20 has no item: that is LB_ERR and the list stays put.
    EXPECT_EQ(SendMessage(b_, LB_SETTOPINDEX, 19, 0), LB_OKAY);
    EXPECT_EQ(top(b_), 15);
    EXPECT_EQ(SendMessage(b_, LB_SETTOPINDEX, 20, 0), LB_ERR);
    EXPECT_EQ(top(b_), 15);
    SendMessage(b_, LB_RESETCONTENT, 0, 0);
    // Emptying the list also puts the top index back to 0.
    EXPECT_EQ(top(b_), 0);
}

// The wheel scrolls three rows a notch, down toward the end, and stops at
// the ends; it selects nothing and needs no focus.
struct WheelCase {
    const char* name;
    int topBefore;
    std::vector<int> notches;  // turned one after the other
    int topAfter;
};
std::ostream& operator<<(std::ostream& os, const WheelCase& c) { return os << c.name; }

class ListBoxWheel : public ListBoxScroll, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ListBoxWheel, ScrollsThreeRowsANotch) {
    const WheelCase& c = GetParam();
    SendMessage(b_, LB_SETTOPINDEX, WPARAM(c.topBefore), 0);
    // Nothing has the focus now, so the wheel can only reach the list because the mouse is over
    // it.
    SetFocus(0);
    pump();
    const Rect thumbBefore = thumb();
    for (int n : c.notches) wheel(rowPoint(b_, 2), n);
    pump();
    EXPECT_EQ(top(b_), c.topAfter);
    EXPECT_EQ(cur(b_), LB_ERR) << "scrolling selects nothing";
    EXPECT_EQ(GetFocus(), 0);
    // A case that ends where it began, such as two notches down and two up, leaves the thumb at
    // its old place, so its movement is checked only when the top index differs.
    if (c.topAfter != c.topBefore) {
        EXPECT_NE(thumb().top, thumbBefore.top) << "the thumb follows";
    }
}

// Negative notches go down, three rows each: -2 goes from 0 to 6. At the ends the move is cut:
// from 13 one notch would give 16 but stops at 15, from 2 one notch up stops at 0, and ten notches
// down stop at 15 instead of 30.
const WheelCase kWheelCases[] = {
    {"OneNotchDown", 0, {-1}, 3},    {"TwoNotchesAtOnce", 0, {-2}, 6}, {"NotchByNotch", 0, {-1, -1, -1}, 9},
    {"UpAgain", 9, {1}, 6},          {"StopsAtTheTop", 2, {1}, 0},     {"StopsWhereTheLastItemsFill", 13, {-1}, 15},
    {"FarPastTheEnd", 0, {-10}, 15}, {"DownAndBack", 0, {-2, 2}, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxWheel, ::testing::ValuesIn(kWheelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A list whose items all show has nothing to scroll: the wheel leaves it.
TEST_F(ListBoxTest, WheelOverAListThatFitsChangesNothing) {
    HWND b = box();
    fillNumbered(b, 3);
    pump();
    // Three items in five rows are all in sight, so the top index has nowhere to go.
    wheel(rowPoint(b, 1), -1);
    pump();
    EXPECT_EQ(top(b), 0);
}

// ---- the height -------------------------------------------------------------------

// Heights in rows of the dialog font and pixels, over five whole rows and the border.
struct HeightCase {
    const char* name;
    DWORD style;
    // Added to five whole rows and the border when the list is made.
    int extraRows, extraPixels;
    // What the window should measure afterwards: rowsH(rowsAfter) plus pixelsAfter, which is
    // negative where there is no border to count.
    int rowsAfter, pixelsAfter;
};
std::ostream& operator<<(std::ostream& os, const HeightCase& c) { return os << c.name; }

class ListBoxHeight : public ListBoxTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ListBoxHeight, IsCutToWholeRowsUnlessTold) {
    const HeightCase& h = GetParam();
    HWND b = box(h.style, rowsH(5 + h.extraRows) + h.extraPixels);
    RECT r;
    GetWindowRect(b, &r);
    EXPECT_EQ(r.bottom - r.top, rowsH(h.rowsAfter) + h.pixelsAfter);
    EXPECT_EQ(r.right - r.left, kW);
}

// "AlmostARow" asks for six rows less one pixel, and the sixth is dropped whole. "WithoutBorder"
// asks for rowsH(5) + 3, that is five rows and 5 pixels; the cut leaves five bare rows, which is 2
// less than rowsH(5), as rowsH() counts a border this list has not got.
const HeightCase kHeightCases[] = {
    {"WholeRowsStay", kStyle, 0, 0, 5, 0},
    {"APartRowGoes", kStyle, 0, 5, 5, 0},
    {"AlmostARow", kStyle, 1, -1, 5, 0},
    {"ARowMore", kStyle, 1, 0, 6, 0},
    {"NoIntegralHeightKeepsIt", kStyle | LBS_NOINTEGRALHEIGHT, 0, 5, 5, 5},
    {"WithoutBorder", LBS_NOTIFY | WS_VSCROLL, 0, 3, 5, -2},
};
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxHeight, ::testing::ValuesIn(kHeightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, TooLowForARowKeepsItsHeight) {
    // Half a row high: cutting it to whole rows would leave no row at all, so the height stays as
    // given.
    HWND b = box(kStyle, itemH() / 2);
    RECT r;
    GetWindowRect(b, &r);
    EXPECT_EQ(r.bottom - r.top, itemH() / 2);
}

// A list of no integral height shows a cut last row, and scrolls by whole
// rows: the last item ends on a whole row at the top of the cut one.
TEST_F(ListBoxTest, ACutRowIsDrawnButScrollsAsNone) {
    HWND b = box(kStyle | LBS_NOINTEGRALHEIGHT, rowsH(5) + itemH() / 2);
    fillNumbered(b, 5);
    SendMessage(b, LB_SETCURSEL, 4, 0);
    pump();
    EXPECT_EQ(clientPixel(b, 1, 4 * itemH() + 1), sysColor(COLOR_HIGHLIGHT));
    // The cut sixth row is drawn white, as there is no sixth item yet.
    EXPECT_EQ(clientPixel(b, 1, 5 * itemH() + 1), colors::white);
    add(b, "item 05");
    SendMessage(b, LB_SETCURSEL, 5, 0);
    // Item 5 would fall on the cut row, which does not count as in sight. The list scrolls by one,
    // and items 1 to 5 fill the five whole rows.
    EXPECT_EQ(top(b), 1);
}

// ---- tab stops ---------------------------------------------------------------------

int pixelsOf(int dialogUnits) { return dialogUnits * LOWORD(GetDialogBaseUnits()) / 4; }

// B is measured against a B drawn alone in the same list, so a case gives only the distance the
// tabs add.
struct TabCase {
    const char* name;
    std::vector<int> stops;  // dialog units; none: the default
    bool set;                // LB_SETTABSTOPS is sent
    const char* item;        // ends in "B"
    int bAt;                 // where B lands, pixels after where it lands alone (space: one space more)
    bool plusSpace;
};
std::ostream& operator<<(std::ostream& os, const TabCase& c) { return os << c.name; }

class ListBoxTabs : public ListBoxTest, public ::testing::WithParamInterface<TabCase> {
protected:
    // The first column of ink at or after x in a row, client coordinates.
    int inkFrom(HWND b, int row, int x) {
        // Goes column by column and down the whole row in each, so the answer is the leftmost ink,
        // whatever height it is at; -1 means there is none. It sees black only, so the row must
        // not be selected or greyed.
        for (; x < clientWidth(b); ++x)
            for (int y = row * itemH(); y < (row + 1) * itemH(); ++y)
                if (clientPixel(b, x, y) == colors::black) return x;
        return -1;
    }
};

TEST_P(ListBoxTabs, TextAfterATabBeginsAtTheStop) {
    const TabCase& t = GetParam();
    // Wider than the other lists, to leave room for the farthest stop.
    HWND b = control("LISTBOX", kStyle | LBS_USETABSTOPS, "", 10, 10, 360, rowsH(5), kId);
    if (t.set) {
        // With no stops given, a count of 0 and a null pointer are sent, which asks for the
        // default stops again and still answers TRUE.
        const LPARAM stops = t.stops.empty() ? 0 : FarPtr(t.stops.data());
        EXPECT_EQ(SendMessage(b, LB_SETTABSTOPS, WPARAM(t.stops.size()), stops), TRUE);
    }
    fill(b, {"B", t.item});
    pump();
    // Where the ink of a B without a tab begins. It holds the row's left margin and the blank at
    // the left of the letter, so both cancel out when the second row is compared with it.
    const int alone = inkFrom(b, 0, 0);
    ASSERT_GE(alone, 0);
    // Stops are in dialog units, four to the average character's width: were that width 8 pixels,
    // 32 units would be 64 pixels.
    const int expected = alone + pixelsOf(t.bAt) + (t.plusSpace ? gdi().font().textWidth(" ") : 0);
    // Ink before the stop belongs to what comes before the last tab.
    EXPECT_EQ(inkFrom(b, 1, expected - 2), expected) << t.item;
}

// A single stop is an interval: with {20}, two tabs lead to 40, and a text already past 40 goes on
// to 60. Several stops are places: with {10, 50, 70} the A ends before 10, so the two tabs lead to
// 10 and then 50. Once the places run out a tab is worth one space, so with {10, 50} the third tab
// puts B a space after 50.
const TabCase kTabCases[] = {
    {"DefaultEvery32", {}, false, "\tB", 32, false},
    {"DefaultSecondStop", {}, false, "\t\tB", 64, false},
    {"AfterText", {}, false, "A\tB", 32, false},
    {"NoneGivenIsTheDefault", {}, true, "Cuffia\tB", 32, false},
    {"OneIsAnInterval", {20}, true, "A\t\tB", 40, false},
    {"TextPastAStopGoesToTheNext", {20}, true, "Inserto auricolare\tB", 60, false},
    {"SeveralAtTheirPlaces", {10, 50, 70}, true, "A\t\tB", 50, false},
    {"TheThird", {10, 50, 70}, true, "\t\t\tB", 70, false},
    {"PastTheLastASpace", {10, 50}, true, "\t\t\tB", 50, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxTabs, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, TabStopsAnswerFalseForWhatTheyCannotSet) {
    HWND b = box(kStyle | LBS_USETABSTOPS);
    // The second stop lies before the first, so the whole array is refused; the ascending one
    // below is taken.
    const int bad[] = {10, 0};
    EXPECT_EQ(SendMessage(b, LB_SETTABSTOPS, 2, FarPtr(bad)), FALSE);
    EXPECT_EQ(SendMessage(b, LB_SETTABSTOPS, 2, 0), FALSE) << "no array";
    const int good[] = {10, 40};
    EXPECT_EQ(SendMessage(b, LB_SETTABSTOPS, 2, FarPtr(good)), TRUE);
}

// ---- the look ---------------------------------------------------------------------

TEST_F(ListBoxTest, LooksAsAWhiteColumnInABlackBorder) {
    HWND b = box();
    fill(b, {"Cuffia", "Inserto"});
    SendMessage(b, LB_SETCURSEL, 1, 0);
    pump();
    const Rect all = clientArea(b);  // window coordinates from 0: the border's outline
    RECT r;
    GetWindowRect(b, &r);
    // In window coordinates the border is at 0 and at w - 1 and h - 1, and the inside runs from 1
    // up to those.
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(pixel(b, 0, h / 2), colors::black);
    EXPECT_EQ(pixel(b, w - 1, h / 2), colors::black);
    EXPECT_EQ(pixel(b, w / 2, 0), colors::black);
    EXPECT_EQ(pixel(b, w / 2, h - 1), colors::black);
    EXPECT_EQ(all.right, w - 2);
    // The first row white with black text, the second highlighted with its
    // text in the highlight's ink, the rest white.
    EXPECT_EQ(clientPixel(b, 1, itemH() / 2), colors::white);
    // Counting more than ten pixels shows that there is text without tying the test to the exact
    // shape of the font's letters.
    EXPECT_GT(count(b, {1, 1, w - 1, 1 + itemH()}, colors::black), 10);
    const Rect highlight = windowBounds(b, sysColor(COLOR_HIGHLIGHT));
    // The second row exactly: it starts one row below the border and takes the full width inside
    // it, as two items in five rows need no scroll bar.
    EXPECT_EQ(highlight, (Rect{1, 1 + itemH(), w - 1, 1 + 2 * itemH()}));
    EXPECT_GT(count(b, highlight, sysColor(COLOR_HIGHLIGHTTEXT)), 10);
    // What is left inside the border under the two rows, (w - 2) wide and h - 2 less two rows
    // high, must be white to the last pixel.
    EXPECT_EQ(count(b, {1, 1 + 2 * itemH(), w - 1, h - 1}, colors::white), (w - 2) * (h - 2 - 2 * itemH()));
}

TEST_F(ListBoxTest, TheFocusRectangleIsOnTheCurrentItemWhileFocused) {
    HWND b = box();
    HWND other = box(kStyle, rowsH(5), 200);
    fill(b, {"Cuffia", "Inserto"});
    SendMessage(b, LB_SETCURSEL, 1, 0);
    pump();
    RECT r;
    GetWindowRect(b, &r);
    const int w = r.right - r.left;
    // The top line of the selected row: all highlight, then dotted.
    const Rect line{1, 1 + itemH(), w - 1, 2 + itemH()};
    // Without the focus all w - 2 pixels of the line are in the highlight colour, none of them a
    // dot.
    EXPECT_EQ(count(b, line, sysColor(COLOR_HIGHLIGHT)), w - 2);
    SetFocus(b);
    pump();
    // The dots are in the highlight's text colour and fill only part of the line; a third of it is
    // a threshold that a dotted line passes and a bare line does not.
    EXPECT_GT(count(b, line, sysColor(COLOR_HIGHLIGHTTEXT)), (w - 2) / 3);
    SetFocus(other);
    pump();
    EXPECT_EQ(count(b, line, sysColor(COLOR_HIGHLIGHT)), w - 2);
    // Nothing selected: the dots go round the first row's place.
    SendMessage(b, LB_SETCURSEL, WPARAM(-1), 0);
    SetFocus(b);
    pump();
    // Only the topmost pixel line of the first row is counted. With nothing selected its ground is
    // white, so the dots are black.
    EXPECT_GT(count(b, {1, 1, w - 1, 2}, colors::black), (w - 2) / 3);
}

TEST_F(ListBoxTest, ADisabledListGreysItsText) {
    HWND b = box();
    fill(b, {"Cuffia", "Inserto"});
    SendMessage(b, LB_SETCURSEL, 1, 0);
    EnableWindow(b, FALSE);
    pump();
    RECT r;
    GetWindowRect(b, &r);
    // The border is left out, as it is black and stays so when the list is disabled.
    const Rect inside{1, 1, r.right - r.left - 1, r.bottom - r.top - 1};
    EXPECT_EQ(count(b, inside, colors::black), 0);
    // Both rows' text, the selected one's too, in grey on their own ground.
    const Rect first{1, 1, inside.right, 1 + itemH()}, second{1, 1 + itemH(), inside.right, 1 + 2 * itemH()};
    EXPECT_GT(count(b, first, sysColor(COLOR_GRAYTEXT)), 10);
    EXPECT_GT(count(b, second, sysColor(COLOR_GRAYTEXT)), 10);
    EnableWindow(b, TRUE);
    pump();
    // Enabling the list again must repaint it, with black text back in the row that is not
    // selected.
    EXPECT_GT(count(b, inside, colors::black), 10);
}

TEST_F(ListBoxTest, WithoutTabStopsATabIsNoStop) {
    HWND b = control("LISTBOX", kStyle, "", 10, 10, 360, rowsH(5), kId);
    fill(b, {"\tB"});
    pump();
    // B is drawn right after the tab's byte, well before the first stop.
    const Rect ink = bounds([&](int x, int y) { return pixel(b, x, y); }, {1, 1, 359, 1 + itemH()}, colors::black);
    EXPECT_GT(ink.right, ink.left);
    // The right edge of the row's ink has to fall short of where the first default stop, at 32
    // dialog units, would have put the B.
    EXPECT_LT(ink.right, 1 + 2 + pixelsOf(32)) << "the row's ink, window coordinates";
}

// ---- in a dialog -------------------------------------------------------------------

// The protectors' table as the program lays it out: a list with tab stops
// between an OK and a Cancel button.
TEST_F(ListBoxTest, InADialogTabReachesItArrowsStayAndTheDialogHears) {
    // The order of the items is the order Tab follows: OK, the list, Cancel.
    Template t;
    t.defButton(IDOK, "OK")
        .item(kId, "LISTBOX", "", LBS_NOTIFY | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 60,
              4, 120, 43)
        .button(IDCANCEL, "Annulla");
    HWND dialog = modeless(t);
    HWND b = GetDlgItem(dialog, kId);
    ASSERT_NE(b, 0);
    fill(b, {"Cuffia\t3\tbuona", "Inserto\t2\taccettabile", "Tappo\t1\tinsufficiente"});
    RECT r;
    GetClientRect(b, &r);
    EXPECT_EQ(r.bottom % itemH(), 0) << "the template's height cut to whole rows";
    messageLog().entries.clear();
    // The focus starts on the OK button, the first control, so one Tab is enough to reach the
    // list.
    key(VK_TAB);
    // Given the dialog, pump() lets it see the keys first, which is what makes Tab move between
    // the controls.
    pump(dialog);
    EXPECT_EQ(GetFocus(), b);
    key(VK_DOWN);
    key(VK_DOWN);
    // Two presses of Down went from nothing to 0 and then to 1; the letter finds "Tappo" at 2.
    typeText("t");
    pump(dialog);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(cur(b), 2);
    std::vector<WORD> heard;
    // The list's parent here is the dialog, so the log is searched for the dialog's own
    // WM_COMMANDs rather than through codes().
    for (const Logged& e : messageLog().entries)
        if (e.hwnd == dialog && e.msg == WM_COMMAND && e.wp == WPARAM(kId) && LOWORD(e.lp) == b)
            heard.push_back(HIWORD(e.lp));
    // One LBN_SETFOCUS from the Tab, then a change for each of the three keys; had the dialog used
    // the arrows to move between controls, the changes would be missing.
    EXPECT_EQ(heard, (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    key(VK_TAB);
    pump(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
}

}  // namespace
}  // namespace win16::test
