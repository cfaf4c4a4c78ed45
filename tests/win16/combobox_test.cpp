// The COMBOBOX class as a drop-down list, driven through its messages and
// real input: the order of a sorted list, every CB_ message's answer, when
// the parent hears CBN_SELCHANGE, the keyboard and the mouse with the list
// closed and dropped, its scroll bar, and how it looks.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/control_test_support.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/gdi/objects.h"
#include "win16/startup/system.h"
#include "win16/user/dialog.h"
#include "win16/user/window_tree.h"
#include "win16/windows.h"

namespace win16::test {
namespace {

constexpr int kId = 7;
constexpr int kX = 10, kY = 10, kW = 120;
// This is the height the combo is created with; the window itself shrinks to the field, and what
// is left over bounds the list.
constexpr int kDroppedH = 100;  // field and list: the list shows 5 items of the dialog font

// One row of the list. The tests derive their pixel positions from it rather than from fixed
// numbers, so they follow the font.
int itemH() { return gdi().font().height(); }
Color sysColor(int index) { return toColor(GetSysColor(index)); }

// Shared helpers for the combo tests. They send the CB_ messages, find the dropped list among the
// top-level windows, turn rows into screen points for the mouse, and compare the WM_COMMANDs the
// parent has logged. The list is looked up afresh at each use, because closing the combo destroys
// it.
class ComboTest : public ControlTest {
protected:
    HWND combo(DWORD extra = 0, int h = kDroppedH) {
        return control("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | extra, "", kX, kY, kW, h, kId);
    }
    // Returns the index the combo answers with, which in a sorted combo need not be the last.
    static int add(HWND c, const std::string& text) {
        return int(SendMessage(c, CB_ADDSTRING, 0, FarPtr(text.c_str())));
    }
    static void fill(HWND c, const std::vector<std::string>& items) {
        for (const std::string& s : items) add(c, s);
    }
    // Reads the items back through the messages alone: the length from CB_GETLBTEXTLEN sizes the
    // buffer, with one more byte for the terminator, and CB_GETLBTEXT has to report that same
    // length.
    static std::vector<std::string> items(HWND c) {
        std::vector<std::string> out;
        const int n = int(SendMessage(c, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            std::string s(size_t(SendMessage(c, CB_GETLBTEXTLEN, WPARAM(i), 0)), '?');
            std::vector<char> buf(s.size() + 1, 'x');
            EXPECT_EQ(SendMessage(c, CB_GETLBTEXT, WPARAM(i), FarPtr(buf.data())), LRESULT(s.size()));
            out.emplace_back(buf.data());
        }
        return out;
    }
    // The selected index, or CB_ERR (-1) when nothing is selected.
    static int cur(HWND c) { return int(SendMessage(c, CB_GETCURSEL, 0, 0)); }
    static bool dropped(HWND c) { return SendMessage(c, CB_GETDROPPEDSTATE, 0, 0) != 0; }

    // The dropped list: the top-level window of its class, or 0.
    static HWND list() {
        for (HWND h : user().windows().zorder()) {
            Window* w = user().windows().get(h);
            if (w && w->cls && w->cls->name == "ComboLBox") return h;
        }
        return 0;
    }
    // A column of the dropped list between its border and the items' text:
    // it has the colour of the row, never ink.
    static constexpr int kBeforeText = 2;
    // Coordinates count from the list's own top left corner, border included. The list must be
    // down, since its window is dereferenced here.
    static Color listPixel(int x, int y) { return user().windows().get(list())->surface.pixel(x, y); }
    // Mouse input is given in screen coordinates, so the window's origin is added. For row 2 that
    // means 1 pixel of border, two whole rows and half a row below the list's top edge.
    static Point listPoint(int x, int y) {
        RECT r;
        GetWindowRect(list(), &r);
        return {r.left + x, r.top + y};
    }
    // The screen point of the middle of the list's row (0 = the top one shown).
    static Point rowPoint(int row) { return listPoint(20, 1 + row * itemH() + itemH() / 2); }
    static Point comboPoint(HWND c, int x, int y) {
        RECT r;
        GetWindowRect(c, &r);
        return {r.left + x, r.top + y};
    }

    // Win16 packs a control's WM_COMMAND with the id in wParam, the control's handle in the low
    // word of lParam and the notification code in the high word, hence the HIWORD.
    std::vector<Logged> selChanges() const {
        std::vector<Logged> out;
        for (const Logged& e : parentCommands())
            if (HIWORD(e.lp) == CBN_SELCHANGE) out.push_back(e);
        return out;
    }
    // Only the parent's WM_COMMANDs for the combo, in order.
    ::testing::AssertionResult commandsAre(HWND c, const std::vector<WORD>& codes) const {
        std::vector<Expected> table;
        for (WORD code : codes) table.push_back({parent(), WM_COMMAND, WPARAM(kId), MAKELONG(c, code)});
        return messagesMatch(messageLog(), table, Scope().onlyTo({parent()}).listedMessagesOnly());
    }
    // The pump comes before the clearing, so that CBN_SETFOCUS and whatever else the focus sets
    // off is logged and then dropped. A test that uses this can list its expected codes from
    // CBN_DROPDOWN or CBN_SELCHANGE on.
    void focusAndForget(HWND c) {
        SetFocus(c);
        pump();
        messageLog().entries.clear();
    }
    // A combo of these items with the focus, and nothing heard yet.
    HWND focusedCombo(const std::vector<std::string>& items) {
        HWND c = combo();
        fill(c, items);
        focusAndForget(c);
        return c;
    }
    // Drops the list by a click on the field, as a user does.
    void clickOpen(HWND c) {
        // A click on the field toggles the list, so this needs a combo that is closed.
        click(centreOf(c));
        pump();
        EXPECT_NE(list(), 0);
    }
};

// ---- the order of a sorted list ------------------------------------------------

struct SortCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> order;
};
// Makes a failing case print its name instead of a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const SortCase& c) { return os << c.name; }

class ComboSort : public ComboTest, public ::testing::WithParamInterface<SortCase> {};

// The items go in one by one with CB_ADDSTRING, so the order comes from where each insertion lands
// and not from a sort at the end.
TEST_P(ComboSort, KeepsTheItemsInLstrcmpiOrder) {
    HWND c = combo(CBS_SORT);
    fill(c, GetParam().added);
    EXPECT_EQ(items(c), GetParam().order);
}

// Digits compare as text, so "10" and "100" come before "9". Items that are equal apart from case
// stay in the order they were added. An accented letter sorts next to its base letter, after the
// plain spelling, so "été" follows "ete" and still precedes "f".
const SortCase kSortCases[] = {
    {"PunctuationDigitsLetters", {"b", "2", "-x", "A", "1", "(a"}, {"(a", "-x", "1", "2", "A", "b"}},
    {"DigitsAsText", {"10", "9", "100", "1"}, {"1", "10", "100", "9"}},
    {"CaseIgnored", {"beta", "Alfa", "GAMMA", "delta"}, {"Alfa", "beta", "delta", "GAMMA"}},
    {"EqualItemsKeepTheirOrder", {"Roma", "ROMA", "roma"}, {"Roma", "ROMA", "roma"}},
    {"AccentsBesideTheirBaseLetter", {"f", "été"_cp, "e", "ete", "d"}, {"d", "e", "ete", "été"_cp, "f"}},
    {"AccentedCapitals", {"À la"_cp, "b", "a", "Z"}, {"a", "À la"_cp, "b", "Z"}},
    {"PrefixFirst", {"Torino", "Tor", "To"}, {"To", "Tor", "Torino"}},
    {"Empty", {"x", "", "a"}, {"", "a", "x"}},
};
// The lambda turns the case's name into the test's name. GoogleTest takes only letters, digits and
// underscores there, and the names within one table must differ.
INSTANTIATE_TEST_SUITE_P(Cases, ComboSort, ::testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Traced: "m" goes to 0, "z" to 1, "a" to 0 and pushes both down. The list is then a, m, z, and
// "M" lands at 2, behind its equal and before "z".
TEST_F(ComboTest, AddStringReturnsWhereTheItemWent) {
    HWND sortedCombo = combo(CBS_SORT);
    EXPECT_EQ(add(sortedCombo, "m"), 0);
    EXPECT_EQ(add(sortedCombo, "z"), 1);
    EXPECT_EQ(add(sortedCombo, "a"), 0);
    EXPECT_EQ(add(sortedCombo, "M"), 2);  // after the equal "m"
    // Without CBS_SORT an item goes to the end, whatever its text.
    HWND plain = control("COMBOBOX", CBS_DROPDOWNLIST, "", 200, 10, 80, 80, 8);
    EXPECT_EQ(add(plain, "m"), 0);
    EXPECT_EQ(add(plain, "a"), 1);
    EXPECT_EQ(items(plain), (std::vector<std::string>{"m", "a"}));
}

// The selection belongs to the item and not to the index. "d" is selected at 1; adding "a" in
// front moves it to 2, and adding "z" behind it changes nothing.
TEST_F(ComboTest, AddingBeforeTheSelectionKeepsTheSameItemSelected) {
    HWND c = combo(CBS_SORT);
    fill(c, {"b", "d"});
    SendMessage(c, CB_SETCURSEL, 1, 0);
    add(c, "a");
    EXPECT_EQ(cur(c), 2);
    add(c, "z");
    EXPECT_EQ(cur(c), 2);
}

// ---- every message's answer ----------------------------------------------------

struct MessageCase {
    // One message sent to a prepared combo, with the answer it must give and the items and
    // selection it must leave behind. For a message that only asks, those last two are the
    // starting state.
    const char* name;
    UINT msg;
    int wParam;
    const char* text;  // lParam's string, or none
    LRESULT result;
    std::vector<std::string> itemsAfter;
    int curAfter;
};
std::ostream& operator<<(std::ostream& os, const MessageCase& c) { return os << c.name; }

class ComboMessage : public ComboTest, public ::testing::WithParamInterface<MessageCase> {};

// On the items "Alfa", "beta", "Beta2", "gamma" (unsorted), with "beta" selected.
TEST_P(ComboMessage, AnswersAndLeavesTheItems) {
    const MessageCase& m = GetParam();
    HWND c = combo();
    fill(c, {"Alfa", "beta", "Beta2", "gamma"});
    SendMessage(c, CB_SETCURSEL, 1, 0);
    // Clears what the preparation logged, so that the check for CBN_SELCHANGE below concerns the
    // one message under test.
    messageLog().entries.clear();
    EXPECT_EQ(SendMessage(c, m.msg, WPARAM(m.wParam), m.text ? FarPtr(m.text) : 0), m.result);
    EXPECT_EQ(items(c), m.itemsAfter);
    EXPECT_EQ(cur(c), m.curAfter);
    EXPECT_TRUE(selChanges().empty()) << "a program's change is not notified";
}

// Must stay above kMessageCases: objects in one source file are initialised from top to bottom,
// and the table copies this vector while it is being built.
const std::vector<std::string> kFour = {"Alfa", "beta", "Beta2", "gamma"};
// A search starts after the given index, wraps round, and looks at the given item last. "bet"
// after 1 finds "Beta2" at 2; after 2 it passes "gamma" and "Alfa" and finds "beta" at 1. Starting
// from -1 begins at the first item. Insertion accepts an index up to the count, 4, and refuses 5.
// Inserting or deleting before the selection shifts it by one, while deleting the selected item
// leaves none. CB_SETCURSEL with 4 answers CB_ERR and also clears the selection, whereas a failed
// CB_SELECTSTRING keeps it.
const MessageCase kMessageCases[] = {
    {"GetCount", CB_GETCOUNT, 0, nullptr, 4, kFour, 1},
    {"GetCurSel", CB_GETCURSEL, 0, nullptr, 1, kFour, 1},
    {"SetCurSel", CB_SETCURSEL, 3, nullptr, 3, kFour, 3},
    {"SetCurSelNone", CB_SETCURSEL, -1, nullptr, CB_ERR, kFour, -1},
    {"SetCurSelBeyond", CB_SETCURSEL, 4, nullptr, CB_ERR, kFour, -1},
    {"GetTextLen", CB_GETLBTEXTLEN, 2, nullptr, 5, kFour, 1},
    {"GetTextLenBeyond", CB_GETLBTEXTLEN, 4, nullptr, CB_ERR, kFour, 1},
    {"GetTextLenNegative", CB_GETLBTEXTLEN, -1, nullptr, CB_ERR, kFour, 1},
    {"AddUnsortedAtTheEnd", CB_ADDSTRING, 0, "alfa", 4, {"Alfa", "beta", "Beta2", "gamma", "alfa"}, 1},
    {"InsertAtTheTop", CB_INSERTSTRING, 0, "zeta", 0, {"zeta", "Alfa", "beta", "Beta2", "gamma"}, 2},
    {"InsertAfterTheSelection", CB_INSERTSTRING, 2, "zeta", 2, {"Alfa", "beta", "zeta", "Beta2", "gamma"}, 1},
    {"InsertAtTheEnd", CB_INSERTSTRING, -1, "zeta", 4, {"Alfa", "beta", "Beta2", "gamma", "zeta"}, 1},
    {"InsertAtCount", CB_INSERTSTRING, 4, "zeta", 4, {"Alfa", "beta", "Beta2", "gamma", "zeta"}, 1},
    {"InsertBeyond", CB_INSERTSTRING, 5, "zeta", CB_ERR, kFour, 1},
    {"DeleteBefore", CB_DELETESTRING, 0, nullptr, 3, {"beta", "Beta2", "gamma"}, 0},
    {"DeleteTheSelected", CB_DELETESTRING, 1, nullptr, 3, {"Alfa", "Beta2", "gamma"}, -1},
    {"DeleteAfter", CB_DELETESTRING, 3, nullptr, 3, {"Alfa", "beta", "Beta2"}, 1},
    {"DeleteBeyond", CB_DELETESTRING, 4, nullptr, CB_ERR, kFour, 1},
    {"Reset", CB_RESETCONTENT, 0, nullptr, CB_OKAY, {}, -1},
    {"FindFromTheStart", CB_FINDSTRING, -1, "BET", 1, kFour, 1},
    {"FindAfterAnItem", CB_FINDSTRING, 1, "bet", 2, kFour, 1},
    {"FindWrapsRound", CB_FINDSTRING, 2, "bet", 1, kFour, 1},
    {"FindWholeText", CB_FINDSTRING, -1, "gamma", 3, kFour, 1},
    {"FindLongerThanAnyItem", CB_FINDSTRING, -1, "gammas", CB_ERR, kFour, 1},
    {"FindNothing", CB_FINDSTRING, -1, "x", CB_ERR, kFour, 1},
    {"FindEmptyMatchesTheNext", CB_FINDSTRING, 0, "", 1, kFour, 1},
    {"SelectString", CB_SELECTSTRING, -1, "G", 3, kFour, 3},
    {"SelectStringAfter", CB_SELECTSTRING, 0, "a", 0, kFour, 0},
    {"SelectStringMissKeepsTheSelection", CB_SELECTSTRING, -1, "q", CB_ERR, kFour, 1},
    {"DroppedStateClosed", CB_GETDROPPEDSTATE, 0, nullptr, FALSE, kFour, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, ComboMessage, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "Città" is five bytes in Windows-1252, so the text fills 0 to 4 and the terminator takes 5. The
// "x" still at 6 shows that nothing was written past it.
TEST_F(ComboTest, GetTextCopiesTheItemWithItsTerminator) {
    HWND c = combo();
    add(c, "Città"_cp);
    char buf[16];
    std::fill(std::begin(buf), std::end(buf), 'x');
    EXPECT_EQ(SendMessage(c, CB_GETLBTEXT, 0, FarPtr(buf)), 5);
    EXPECT_EQ(std::string(buf), "Città"_cp);
    EXPECT_EQ(buf[6], 'x');
    EXPECT_EQ(SendMessage(c, CB_GETLBTEXT, 1, FarPtr(buf)), CB_ERR);
}

// With no selection the text is empty, and the buffer still gets its terminator over the old "x".
// The size passed to GetWindowText counts the terminator: with 4, three characters fit and "Tor"
// comes back.
TEST_F(ComboTest, WindowTextIsTheSelectedItem) {
    HWND c = combo();
    fill(c, {"Torino", "Bra"});
    char buf[16] = "xxxxxxxxxxxxxxx";
    EXPECT_EQ(GetWindowText(c, buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf), "");
    SendMessage(c, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(GetWindowTextLength(c), 6);
    EXPECT_EQ(GetWindowText(c, buf, sizeof buf), 6);
    EXPECT_EQ(std::string(buf), "Torino");
    EXPECT_EQ(GetWindowText(c, buf, 4), 3);
    EXPECT_EQ(std::string(buf), "Tor");
}

TEST_F(ComboTest, EmptyComboHasNoSelection) {
    HWND c = combo();
    EXPECT_EQ(cur(c), CB_ERR);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(c, CB_FINDSTRING, WPARAM(-1), FarPtr("a")), CB_ERR);
}

// The 100 pixels asked for are split between the field and the list. Eight items are more than
// fit, so the list stops at five whole rows and a border of one pixel above and below.
TEST_F(ComboTest, TheControlIsAsHighAsItsFieldAndTheListHoldsTheRest) {
    HWND c = combo();
    RECT r;
    GetWindowRect(c, &r);
    EXPECT_LT(r.bottom - r.top, kDroppedH);
    EXPECT_GE(r.bottom - r.top, itemH() + 4);
    fill(c, {"a", "b", "c", "d", "e", "f", "g", "h"});
    focusAndForget(c);
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_NE(list(), 0);
    RECT l;
    GetWindowRect(list(), &l);
    // The list hangs directly from the control's bottom edge, with the same left edge and the same
    // width.
    EXPECT_EQ(l.top, r.bottom);
    EXPECT_EQ(l.left, r.left);
    EXPECT_EQ(l.right - l.left, r.right - r.left);
    EXPECT_LE(r.bottom - r.top + l.bottom - l.top, kDroppedH);
    EXPECT_EQ(l.bottom - l.top, 5 * itemH() + 2);
}

// With fewer items than would fit, the list is cut to them: two rows and the two border pixels.
TEST_F(ComboTest, AShortListIsOnlyAsHighAsItsItems) {
    HWND c = focusedCombo({"a", "b"});
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    RECT l;
    GetWindowRect(list(), &l);
    EXPECT_EQ(l.bottom - l.top, 2 * itemH() + 2);
}

// A dialog asks with the message it is about to handle in lParam. DLGC_WANTMESSAGE is the claim on
// that one message: the combo makes it for Enter and Escape while the list is down, so that they
// close the list. Closed, it must not claim Enter, or the dialog's default button would never get
// it. With no message in lParam there is nothing to claim.
TEST_F(ComboTest, DialogCodeWantsArrowsAndCharactersAndEnterOnlyWhileDropped) {
    HWND c = combo();
    fill(c, {"a", "b"});
    MSG enter{c, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MSG esc{c, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_EQ(SendMessage(c, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
    EXPECT_EQ(SendMessage(c, WM_GETDLGCODE, 0, FarPtr(&enter)), DLGC_WANTARROWS | DLGC_WANTCHARS);
    focusAndForget(c);
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(SendMessage(c, WM_GETDLGCODE, 0, FarPtr(&enter)), DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTMESSAGE);
    EXPECT_EQ(SendMessage(c, WM_GETDLGCODE, 0, FarPtr(&esc)), DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTMESSAGE);
    EXPECT_EQ(SendMessage(c, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// ---- the keyboard with the list closed -------------------------------------------

struct KeyCase {
    // One key pressed with a given selection. The same table runs with the list closed and with it
    // dropped, so a row has to hold for both.
    const char* name;
    int start;  // the selection before, -1 for none
    WORD vk;
    unsigned mods;
    int expected;
    bool notified;
};
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }

class ComboKey : public ComboTest, public ::testing::WithParamInterface<KeyCase> {};

// Eight items; the list shows five.
TEST_P(ComboKey, MovesTheSelectionAndNotifiesOnlyAChange) {
    const KeyCase& k = GetParam();
    HWND c = combo();
    fill(c, {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7"});
    // A start of -1 clears the selection.
    SendMessage(c, CB_SETCURSEL, WPARAM(k.start), 0);
    focusAndForget(c);
    key(k.vk, k.mods);
    pump();
    EXPECT_EQ(cur(c), k.expected);
    EXPECT_FALSE(dropped(c));
    // An empty list of codes means that the parent must hear nothing from the combo.
    std::vector<WORD> codes;
    if (k.notified) codes.push_back(CBN_SELCHANGE);
    EXPECT_TRUE(commandsAre(c, codes));
}

// A page is one less than the five rows shown, so the step is 4: from 0 to 4 and from 6 to 2.
// Steps past an end are cut off: from 5 to 7 and from 2 to 0. With nothing selected, both Down and
// Up choose the first item. A key that leaves the selection where it was, such as Up at 0, sends
// no notice.
const KeyCase kKeyCases[] = {
    {"DownFromNone", -1, VK_DOWN, 0, 0, true},
    {"UpFromNone", -1, VK_UP, 0, 0, true},
    {"Down", 2, VK_DOWN, 0, 3, true},
    {"Right", 2, VK_RIGHT, 0, 3, true},
    {"Up", 2, VK_UP, 0, 1, true},
    {"Left", 2, VK_LEFT, 0, 1, true},
    {"UpAtTheTop", 0, VK_UP, 0, 0, false},
    {"DownAtTheBottom", 7, VK_DOWN, 0, 7, false},
    {"Home", 5, VK_HOME, 0, 0, true},
    {"HomeAtTheTop", 0, VK_HOME, 0, 0, false},
    {"End", 1, VK_END, 0, 7, true},
    {"EndAtTheBottom", 7, VK_END, 0, 7, false},
    {"PageDown", 0, VK_NEXT, 0, 4, true},
    {"PageDownNearTheEnd", 5, VK_NEXT, 0, 7, true},
    {"PageUp", 6, VK_PRIOR, 0, 2, true},
    {"PageUpNearTheTop", 2, VK_PRIOR, 0, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, ComboKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LetterCase {
    const char* name;
    int start;
    // char8_t keeps these literals in UTF-8, whereas the combo's items are Windows-1252. The typed
    // character therefore has to be converted before it can match.
    const char8_t* typed;  // as the keyboard gives it
    int expected;
    bool notified;
};
std::ostream& operator<<(std::ostream& os, const LetterCase& c) { return os << c.name; }

class ComboLetter : public ComboTest, public ::testing::WithParamInterface<LetterCase> {};

// The items' indices are Bari 0, bergamo 1, Como 2, Brescia 3, Èze 4, Enna 5 and "2 torri" 6.
TEST_P(ComboLetter, SelectsTheNextItemBeginningWithIt) {
    const LetterCase& l = GetParam();
    HWND c = combo();
    fill(c, {"Bari", "bergamo", "Como", "Brescia", "Èze"_cp, "Enna", "2 torri"});
    SendMessage(c, CB_SETCURSEL, WPARAM(l.start), 0);
    focusAndForget(c);
    // The cast changes only the pointer's type; the bytes reach typeText as the UTF-8 they are.
    typeText(reinterpret_cast<const char*>(l.typed));
    pump();
    EXPECT_EQ(cur(c), l.expected);
    std::vector<WORD> codes;
    if (l.notified) codes.push_back(CBN_SELCHANGE);
    EXPECT_TRUE(commandsAre(c, codes));
}

// The search starts after the selection and wraps round. "b" goes from 0 to 1, from 1 past Como to
// 3, and from 3 round to 0. "c" from 2 comes back to 2 itself, which is no change and so gives no
// notice. Case is ignored but accents count: "e" passes over "Èze" at 4 and stops at "Enna", 5.
const LetterCase kLetterCases[] = {
    {"FromNone", -1, u8"b", 0, true},
    {"NextOneWithTheLetter", 0, u8"b", 1, true},
    {"UpperCaseTypedFindsLower", 0, u8"B", 1, true},
    {"SkipsOthers", 1, u8"b", 3, true},
    {"WrapsRound", 3, u8"b", 0, true},
    {"OnlyOneStaysWithoutNotice", 2, u8"c", 2, false},
    {"NoneBeginsWithIt", 2, u8"z", 2, false},
    {"Digit", 0, u8"2", 6, true},
    {"AccentedLetter", 0, u8"è", 4, true},  // typed as UTF-8, finds "Èze"
    {"PlainLetterIsNotAccented", 0, u8"e", 5, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, ComboLetter, ::testing::ValuesIn(kLetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- opening and closing -----------------------------------------------------------

struct ToggleCase {
    // A key, with its modifiers, that opens or closes the list. It has no expected selection,
    // since opening or closing must not move it.
    const char* name;
    WORD vk;
    unsigned mods;
};
std::ostream& operator<<(std::ostream& os, const ToggleCase& c) { return os << c.name; }

class ComboOpenKey : public ComboTest, public ::testing::WithParamInterface<ToggleCase> {};

// The selection is 1 before and after. That matters most for Alt+Down and Alt+Up, since the same
// keys without Alt would move it.
TEST_P(ComboOpenKey, OpensTheListWithoutChangingTheSelection) {
    HWND c = combo();
    fill(c, {"a", "b", "c"});
    SendMessage(c, CB_SETCURSEL, 1, 0);
    focusAndForget(c);
    key(GetParam().vk, GetParam().mods);
    pump();
    EXPECT_TRUE(dropped(c));
    ASSERT_NE(list(), 0);
    EXPECT_TRUE(IsWindowVisible(list()));
    EXPECT_EQ(cur(c), 1);
    EXPECT_TRUE(commandsAre(c, {CBN_DROPDOWN}));
    // The dialog keeps the activation and the combo the focus and the mouse.
    EXPECT_EQ(GetActiveWindow(), parent());
    // The capture is what lets the combo see a click outside its list and close on it.
    EXPECT_EQ(GetFocus(), c);
    EXPECT_EQ(GetCapture(), c);
}

const ToggleCase kOpenCases[] = {
    {"F4", VK_F4, 0},
    {"AltDown", VK_DOWN, ModAlt},
    {"AltUp", VK_UP, ModAlt},
};
INSTANTIATE_TEST_SUITE_P(Cases, ComboOpenKey, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ComboCloseKey : public ComboTest, public ::testing::WithParamInterface<ToggleCase> {};

// F4 opens the list, Down moves the selection from 1 to 2, and then the key under test closes it.
// The expected selection is 2 for Escape too: it closes the list but does not bring the old
// selection back.
TEST_P(ComboCloseKey, ClosesTheListAndKeepsTheSelection) {
    HWND c = combo();
    fill(c, {"a", "b", "c"});
    SendMessage(c, CB_SETCURSEL, 1, 0);
    focusAndForget(c);
    key(VK_F4);
    key(VK_DOWN);
    key(GetParam().vk, GetParam().mods);
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(list(), 0);
    EXPECT_EQ(cur(c), 2);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(GetFocus(), c);
    // CBN_SELCHANGE belongs to the Down key and comes before the close. The closing key adds
    // CBN_CLOSEUP and no second change.
    EXPECT_TRUE(commandsAre(c, {CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP}));
}

const ToggleCase kCloseCases[] = {
    {"Enter", VK_RETURN, 0},  {"Escape", VK_ESCAPE, 0},     {"F4", VK_F4, 0},
    {"AltUp", VK_UP, ModAlt}, {"AltDown", VK_DOWN, ModAlt},
};
INSTANTIATE_TEST_SUITE_P(Cases, ComboCloseKey, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ComboDroppedKey : public ComboTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ComboDroppedKey, MovesInTheListAndNotifiesEachChange) {
    const KeyCase& k = GetParam();
    HWND c = combo();
    fill(c, {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7"});
    SendMessage(c, CB_SETCURSEL, WPARAM(k.start), 0);
    focusAndForget(c);
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    // Drops the CBN_DROPDOWN that opening has just logged, so that the expected codes are the same
    // as with the list closed.
    messageLog().entries.clear();
    key(k.vk, k.mods);
    pump();
    EXPECT_EQ(cur(c), k.expected);
    // Moving by keyboard leaves the list down, even when the selection can't move any further.
    EXPECT_TRUE(dropped(c));
    std::vector<WORD> codes;
    if (k.notified) codes.push_back(CBN_SELCHANGE);
    EXPECT_TRUE(commandsAre(c, codes));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboDroppedKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs through the messages that alter the selection, among them deleting the selected item and
// emptying the list. CBN_SELCHANGE is for the user's choices; a parent that sets the selection in
// its own handler would otherwise hear itself.
TEST_F(ComboTest, ProgramChangesAreNeverNotified) {
    HWND c = combo();
    fill(c, {"a", "b", "c"});
    SendMessage(c, CB_SETCURSEL, 2, 0);
    SendMessage(c, CB_SELECTSTRING, WPARAM(-1), FarPtr("a"));
    SendMessage(c, CB_DELETESTRING, 0, 0);
    SendMessage(c, CB_RESETCONTENT, 0, 0);
    fill(c, {"x"});
    SendMessage(c, CB_SETCURSEL, 0, 0);
    pump();
    EXPECT_TRUE(selChanges().empty());
}

// Uses SetFocus directly and leaves the log alone, because here the focus notices are what is
// tested. CBN_CLOSEUP has to come before CBN_KILLFOCUS: the list is gone by the time the parent
// learns that the focus has left.
TEST_F(ComboTest, FocusIsNotifiedAndClosesTheList) {
    HWND c = combo();
    HWND other = control("BUTTON", BS_PUSHBUTTON, "OK", 200, 200, 60, 20, 9);
    fill(c, {"a", "b"});
    SetFocus(c);
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    SetFocus(other);
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(list(), 0);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(commandsAre(c, {CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

// The list is a top-level window and not a child of the combo, so it would not go away merely
// because the combo's children do. Its handle is kept beforehand because list() can no longer find
// it afterwards.
TEST_F(ComboTest, DestroyingTheComboDestroysItsList) {
    HWND c = focusedCombo({"a", "b"});
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    HWND l = list();
    ASSERT_NE(l, 0);
    DestroyWindow(c);
    EXPECT_FALSE(IsWindow(l));
    EXPECT_EQ(GetCapture(), 0);
}

// The answer TRUE says nothing about the state of the list: it is the same for opening and
// closing. CB_GETDROPPEDSTATE is what tells them apart.
TEST_F(ComboTest, ShowDropDownAnswersTrueAndClosesToo) {
    HWND c = focusedCombo({"a"});
    EXPECT_EQ(SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0), TRUE);
    EXPECT_EQ(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_EQ(SendMessage(c, CB_SHOWDROPDOWN, FALSE, 0), TRUE);
    EXPECT_EQ(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_TRUE(commandsAre(c, {CBN_DROPDOWN, CBN_CLOSEUP}));
}

// ---- the mouse ---------------------------------------------------------------------

struct PressCase {
    const char* name;
    int x;  // in the closed control: the field or the button
};
std::ostream& operator<<(std::ostream& os, const PressCase& c) { return os << c.name; }

class ComboClickOpens : public ComboTest, public ::testing::WithParamInterface<PressCase> {};

// The first click also takes the focus. The second reaches the combo through the capture and
// closes the list, and since neither click was on an item there is still no selection.
TEST_P(ComboClickOpens, AndASecondClickOnTheControlCloses) {
    HWND c = combo();
    fill(c, {"a", "b", "c"});
    pump();
    click(comboPoint(c, GetParam().x, 8));
    pump();
    EXPECT_EQ(GetFocus(), c);
    EXPECT_TRUE(dropped(c));
    EXPECT_EQ(GetCapture(), c);
    click(comboPoint(c, GetParam().x, 8));
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(cur(c), CB_ERR);
    EXPECT_TRUE(selChanges().empty());
}

// kW - 5 is five pixels in from the right edge, where the button is; 20 is well inside the field.
const PressCase kPressCases[] = {{"Field", 20}, {"Button", kW - 5}};
INSTANTIATE_TEST_SUITE_P(Cases, ComboClickOpens, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The combo starts without the focus and the log is not cleared, so CBN_SETFOCUS from the opening
// click leads the list. The choice is notified before the list closes.
TEST_F(ComboTest, ClickOnAnItemChoosesItAndCloses) {
    HWND c = combo();
    fill(c, {"a", "b", "c"});
    SendMessage(c, CB_SETCURSEL, 0, 0);
    click(centreOf(c));
    pump();
    ASSERT_TRUE(dropped(c));
    click(rowPoint(2));
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(cur(c), 2);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(commandsAre(c, {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP}));
}

// Choosing what is already selected still closes the list, but it is no change, so there is no
// CBN_SELCHANGE between the opening and the closing.
TEST_F(ComboTest, ClickOnTheSelectedItemClosesWithoutNotice) {
    HWND c = combo();
    fill(c, {"a", "b", "c"});
    SendMessage(c, CB_SETCURSEL, 1, 0);
    focusAndForget(c);
    clickOpen(c);
    click(rowPoint(1));
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(cur(c), 1);
    EXPECT_TRUE(commandsAre(c, {CBN_DROPDOWN, CBN_CLOSEUP}));
}

// One press, held from the field to the item. Dragging selects the row under the mouse, so rows 0,
// 1 and 3 give three notices. Releasing on row 3 changes nothing more and only closes the list.
TEST_F(ComboTest, PressOnTheFieldDraggedToAnItemChoosesIt) {
    HWND c = focusedCombo({"a", "b", "c", "d"});
    mouse(InputKind::MouseDown, centreOf(c));
    pump();
    ASSERT_TRUE(dropped(c));
    mouse(InputKind::MouseMove, rowPoint(0));
    mouse(InputKind::MouseMove, rowPoint(1));
    mouse(InputKind::MouseMove, rowPoint(3));
    mouse(InputKind::MouseUp, rowPoint(3));
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(cur(c), 3);
    EXPECT_TRUE(commandsAre(c, {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE, CBN_CLOSEUP}));
}

// With the button up, the pointer may pass over the rows without selecting; compare the drag
// above, where the button is held.
TEST_F(ComboTest, MovingWithoutTheButtonSelectsNothing) {
    HWND c = focusedCombo({"a", "b", "c"});
    clickOpen(c);
    mouse(InputKind::MouseMove, rowPoint(2));
    pump();
    EXPECT_TRUE(dropped(c));
    EXPECT_EQ(cur(c), CB_ERR);
}

// The click that closes the list is used up by that. The button under it gets neither the focus
// nor a press, and the combo keeps the focus and its selection.
TEST_F(ComboTest, ClickOutsideClosesAndGoesNoFurther) {
    HWND c = combo();
    HWND button = control("BUTTON", BS_PUSHBUTTON, "OK", 200, 200, 60, 20, 9);
    fill(c, {"a", "b", "c"});
    SendMessage(c, CB_SETCURSEL, 1, 0);
    focusAndForget(c);
    click(centreOf(c));
    pump();
    ASSERT_TRUE(dropped(c));
    click(centreOf(button));
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(cur(c), 1);
    EXPECT_EQ(GetFocus(), c);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(commandsAre(c, {CBN_DROPDOWN, CBN_CLOSEUP}));
    for (const Logged& e : parentCommands()) EXPECT_NE(LOWORD(e.lp), button) << "the button was clicked";
    // The next click is the button's again.
    click(centreOf(button));
    // With the capture released, the same click now reaches the button, as the focus shows.
    pump();
    EXPECT_EQ(GetFocus(), button);
}

// The parent's handler runs inside the combo's own handling of the click. When it returns, the
// window may be gone, so the combo has to look before it goes on to close the list and release the
// mouse.
TEST_F(ComboTest, ParentMayDestroyTheComboWhileHearingOfAChoice) {
    HWND c = focusedCombo({"a", "b", "c"});
    clickOpen(c);
    messageLog().hook = [c](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        // Returning nullopt after this lets the message take its normal course. The IsWindow test
        // keeps a later notice from destroying the window twice.
        if (msg == WM_COMMAND && HIWORD(lp) == CBN_SELCHANGE && IsWindow(c)) DestroyWindow(c);
        return std::nullopt;
    };
    click(rowPoint(1));
    pump();
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(list(), 0);
    EXPECT_EQ(GetCapture(), 0);
}

// CBN_DROPDOWN reaches the parent while the combo is still busy opening. If the handler moves the
// focus away, the combo loses it in the middle of that, and must end up closed, with no list and
// no capture left behind.
TEST_F(ComboTest, ParentMayRefuseTheDropDownByMovingTheFocus) {
    HWND c = combo();
    HWND other = control("BUTTON", BS_PUSHBUTTON, "OK", 200, 200, 60, 20, 9);
    fill(c, {"a", "b"});
    focusAndForget(c);
    messageLog().hook = [other](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND && HIWORD(lp) == CBN_DROPDOWN) SetFocus(other);
        return std::nullopt;
    };
    key(VK_F4);
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(list(), 0);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(GetFocus(), other);
}

// Both ways in are tried, the message and the click. The combo was given the focus before it was
// disabled, so a missing focus is not the only thing that could stop it.
TEST_F(ComboTest, DisabledComboDoesNotDrop) {
    HWND c = combo();
    fill(c, {"a", "b"});
    SetFocus(c);
    EnableWindow(c, FALSE);
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_FALSE(dropped(c));
    click(centreOf(c));
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(list(), 0);
}

// A disabled window gets no mouse input, so a list left open could no longer be closed by a click;
// it has to go as soon as the combo is disabled.
TEST_F(ComboTest, DisablingADroppedComboClosesItsList) {
    HWND c = focusedCombo({"a", "b"});
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    EnableWindow(c, FALSE);
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(list(), 0);
    EXPECT_EQ(GetCapture(), 0);
}

// The parent is moved to y = 180, which puts the combo's top at 440 or lower. Field and list may
// take 100 pixels, and 540 is past the screen's 480, so the list has to go above the field.
TEST_F(ComboTest, NearTheScreenBottomTheListOpensAbove) {
    HWND c = control("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, "", 10, 260, 100, kDroppedH, kId);
    fill(c, {"a", "b", "c", "d", "e", "f"});
    // The parent's window reaches the screen's bottom: 480 pixels high.
    MoveWindow(parent(), 0, 480 - 300, 400, 300, TRUE);
    focusAndForget(c);
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    RECT r, l;
    GetWindowRect(c, &r);
    GetWindowRect(list(), &l);
    // Opened upwards, the list touches the field with its bottom edge instead of its top.
    EXPECT_EQ(l.bottom, r.top);
    EXPECT_GE(l.top, 0);
}

// The row's background is read off the list's surface: highlighted once the program selects item
// 0, white again once the contents are reset. The pump before each reading gives the list its
// chance to repaint. The list stays down throughout.
TEST_F(ComboTest, ChangesWhileDroppedShowInTheList) {
    HWND c = focusedCombo({"a", "b"});
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    pump();
    SendMessage(c, CB_SETCURSEL, 0, 0);
    pump();
    EXPECT_EQ(listPixel(kBeforeText, 1 + itemH() / 2), sysColor(COLOR_HIGHLIGHT));
    SendMessage(c, CB_RESETCONTENT, 0, 0);
    pump();
    EXPECT_EQ(listPixel(kBeforeText, 1 + itemH() / 2), colors::white);
    EXPECT_TRUE(selChanges().empty());
}

// ---- the scroll bar ----------------------------------------------------------------

class ComboScroll : public ComboTest {
protected:
    // Twenty items with five shown, so the top row can go from 0 to 15. The fixture leaves the
    // list down, nothing selected and the log holding only what opening it caused.
    void SetUp() override {
        ComboTest::SetUp();
        c_ = combo();
        for (int i = 0; i < 20; ++i) add(c_, "item " + std::string(i < 10 ? "0" : "") + std::to_string(i));
        focusAndForget(c_);
        SendMessage(c_, CB_SHOWDROPDOWN, TRUE, 0);
        pump();
        RECT r;
        GetClientRect(list(), &r);
        width_ = r.right;
        height_ = r.bottom;
    }
    // The width of the scroll bar, used as the height of its arrow buttons too.
    int bw() const { return GetSystemMetrics(SM_CXVSCROLL); }
    Point upArrow() const { return listPoint(width_ - bw() / 2, bw() / 2); }
    Point downArrow() const { return listPoint(width_ - bw() / 2, height_ - bw() / 2); }
    // Two pixels above the down arrow: on the track as long as the thumb has not come down that
    // far.
    Point trackBottom() const { return listPoint(width_ - bw() / 2, height_ - bw() - 2); }
    // The item the top row shows: a click on it chooses it.
    int topItem() {
        // This has side effects. The click selects the item, closes the list and notifies the
        // parent, and the list is then opened again. A check that scrolling selected nothing must
        // therefore come before the first call. Scrolling can go on afterwards, because the
        // reopened list shows the same top row.
        click(rowPoint(0));
        pump();
        const int r = cur(c_);
        SendMessage(c_, CB_SHOWDROPDOWN, TRUE, 0);
        pump();
        return r;
    }
    // The rows of the thumb (its black outline in the middle of the track),
    // list coordinates.
    Rect thumb() const {
        // Walks down the middle column between the two arrow buttons and keeps the first and the
        // last black pixel, which are the thumb's upper and lower outline. The bottom is
        // exclusive, hence the + 1. If no black is found, top stays -1.
        const int x = width_ - bw() / 2;
        int top = -1, bottom = -1;
        for (int y = bw(); y < height_ - bw(); ++y) {
            if (listPixel(x, y) == colors::black && top < 0) top = y;
            if (listPixel(x, y) == colors::black) bottom = y;
        }
        return {width_ - bw(), top, width_, bottom + 1};
    }

    HWND c_ = 0;
    int width_ = 0, height_ = 0;
};

TEST_F(ComboScroll, ShowsFiveItemsWithAScrollBar) {
    EXPECT_EQ(height_, 5 * itemH() + 2);
    // The scroll bar's arrows: black triangles on the face, the up one
    // wider at the bottom, the down one at the top.
    auto blackIn = [&](int y) {
        // Counts the black pixels in one row across a button, leaving out two pixels at each side
        // for its edges.
        int n = 0;
        for (int x = width_ - bw() + 2; x < width_ - 2; ++x) n += listPixel(x, y) == colors::black;
        return n;
    };
    // The two arrows mirror each other. Going down, the up arrow widens from 3 to 7 pixels within
    // two rows, and the down arrow narrows from 7 to 3.
    const int up = bw() / 2, down = height_ - bw() / 2 - 2;
    EXPECT_EQ(blackIn(up - 1), 3);
    EXPECT_EQ(blackIn(up + 1), 7);
    EXPECT_EQ(blackIn(down - 1), 7);
    EXPECT_EQ(blackIn(down + 1), 3);
    EXPECT_EQ(listPixel(width_ - bw() / 2, height_ - bw() - 2), colors::face) << "the track";
    EXPECT_EQ(topItem(), 0);
}

// Two clicks down bring item 2 to the top and one click up brings back item 1. Five more clicks up
// would go to -4, and have to stop at 0.
TEST_F(ComboScroll, ArrowsScrollByOneAndStopAtTheEnds) {
    click(downArrow());
    click(downArrow());
    pump();
    EXPECT_TRUE(dropped(c_));
    EXPECT_EQ(cur(c_), CB_ERR) << "scrolling selects nothing";
    EXPECT_EQ(topItem(), 2);
    click(upArrow());
    pump();
    EXPECT_EQ(topItem(), 1);
    for (int i = 0; i < 5; ++i) click(upArrow());
    pump();
    EXPECT_EQ(topItem(), 0);
}

// A held arrow scrolls again after a pause, then every 50 ms, while the
// mouse stays on it.
struct RepeatCase {
    const char* name;
    std::vector<uint32_t> waits;  // ms, the mouse held on the down arrow
    bool moveOff;                 // the mouse leaves the arrow before the waits
    // Includes the one row that the press itself scrolls, before any waiting.
    int topAfter;
};
std::ostream& operator<<(std::ostream& os, const RepeatCase& c) { return os << c.name; }

class ComboRepeat : public ComboScroll, public ::testing::WithParamInterface<RepeatCase> {};

// Pressing scrolls one row at once; the waits then let the clock bring on the repeats. Each wait
// is followed by a pump, so that a timer that has come due is handled before the clock moves
// again.
TEST_P(ComboRepeat, HeldArrowRepeats) {
    const RepeatCase& r = GetParam();
    mouse(InputKind::MouseDown, downArrow());
    pump();
    if (r.moveOff) {
        // Row 1 lies off the arrow. The press began on the scroll bar, so passing over an item
        // must not select it either.
        mouse(InputKind::MouseMove, rowPoint(1));
        pump();
    }
    for (uint32_t ms : r.waits) {
        driver().advanceClock(ms);
        pump();
    }
    mouse(InputKind::MouseUp, downArrow());
    pump();
    // A whole second after the release: a repeat still running would show up in the top row.
    driver().advanceClock(1000);
    pump();
    EXPECT_TRUE(dropped(c_));
    EXPECT_EQ(cur(c_), CB_ERR);
    EXPECT_EQ(topItem(), r.topAfter);
}

// After 300 ms only the press has counted, so item 1 is on top. After 450 ms the first repeat
// makes it 2, and three waits of 60 ms, each long enough for one 50 ms repeat, make it 5. The long
// case has more repeats than rows to go and stops at 15, where the last five of the twenty items
// are shown. Off the arrow, nothing follows the press.
const RepeatCase kRepeatCases[] = {
    {"ReleasedBeforeThePause", {300}, false, 1},
    {"AfterThePause", {450}, false, 2},
    {"ThenQuickly", {450, 60, 60, 60}, false, 5},
    {"StopsAtTheEnd", {450, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, false, 15},
    {"NotOffTheArrow", {450, 60, 60}, true, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, ComboRepeat, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A page on the track is all five rows, unlike the keyboard's page of four. One click goes from 0
// to 5; five more would reach 30 but stop at 15.
TEST_F(ComboScroll, TrackScrollsByAPageAndTheThumbFollows) {
    const Rect before = thumb();
    click(trackBottom());
    pump();
    const Rect after = thumb();
    EXPECT_GT(after.top, before.top);
    EXPECT_EQ(topItem(), 5);
    for (int i = 0; i < 5; ++i) click(trackBottom());
    pump();
    EXPECT_EQ(topItem(), 15);
}

TEST_F(ComboScroll, ThumbDraggedToTheBottomShowsTheLastItems) {
    const Rect t = thumb();
    // thumb() gives a top of -1 when it finds no outline, and the grab point worked out from that
    // would be meaningless.
    ASSERT_GE(t.top, bw());
    const Point grab = listPoint(width_ - bw() / 2, (t.top + t.bottom) / 2);
    mouse(InputKind::MouseDown, grab);
    // The mouse goes a whole list height down, far past the end of the track and outside the
    // window. The thumb has to stop against the down arrow, and the drag has to go on although the
    // pointer has left the list.
    mouse(InputKind::MouseMove, {grab.x, grab.y + height_});
    mouse(InputKind::MouseUp, {grab.x, grab.y + height_});
    pump();
    EXPECT_TRUE(dropped(c_));
    EXPECT_EQ(thumb().bottom, height_ - bw());
    EXPECT_EQ(topItem(), 15);
}

// End selects item 19 and scrolls just far enough to show it, which puts it on the bottom row, row
// 4, with the thumb against the down arrow. Home takes both back to the top.
TEST_F(ComboScroll, KeyboardKeepsTheSelectionInSightAndTheThumbInStep) {
    key(VK_END);
    pump();
    EXPECT_EQ(cur(c_), 19);
    EXPECT_EQ(thumb().bottom, height_ - bw());
    // The last item is highlighted on the bottom row.
    const int y = 1 + 4 * itemH() + itemH() / 2;
    EXPECT_EQ(listPixel(kBeforeText, y), sysColor(COLOR_HIGHLIGHT));
    key(VK_HOME);
    pump();
    EXPECT_EQ(thumb().top, bw());
    EXPECT_EQ(listPixel(kBeforeText, 1 + itemH() / 2), sysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(topItem(), 0);
}

// The wheel scrolls the dropped list three items a notch and stops at the
// ends, selecting nothing; the combo holds the mouse while the list is down,
// so it is the list that scrolls wherever the wheel is turned.
struct WheelCase {
    const char* name;
    // Negative turns scroll down, positive turns scroll up.
    std::vector<int> notches;  // turned one after the other
    bool overTheField;         // rather than over the list
    int topAfter;
};
std::ostream& operator<<(std::ostream& os, const WheelCase& c) { return os << c.name; }

class ComboWheel : public ComboScroll, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ComboWheel, ScrollsTheDroppedListThreeItemsANotch) {
    const WheelCase& c = GetParam();
    // The combo's centre is outside the list's window, so that case passes only if the combo hands
    // the wheel on to its list.
    for (int n : c.notches) wheel(c.overTheField ? centreOf(c_) : rowPoint(2), n);
    pump();
    EXPECT_TRUE(dropped(c_));
    EXPECT_EQ(cur(c_), CB_ERR) << "scrolling selects nothing";
    EXPECT_TRUE(selChanges().empty());
    EXPECT_EQ(topItem(), c.topAfter);
}

// Three rows a notch: -1 gives 3 and -2 gives 6. For -3 and then 1 it is 9 and back to 6. For -1
// and then 2 it is 3 and then -3, held at 0. For -4 and then -1 it is 12 and then 15, the last top
// row there is.
const WheelCase kWheelCases[] = {
    {"OneNotchDown", {-1}, false, 3},     {"TwoNotchesAtOnce", {-2}, false, 6},         {"UpAgain", {-3, 1}, false, 6},
    {"StopsAtTheTop", {-1, 2}, false, 0}, {"StopsAtTheLastItems", {-4, -1}, false, 15}, {"OverTheField", {-1}, true, 3},
};
INSTANTIATE_TEST_SUITE_P(Cases, ComboWheel, ::testing::ValuesIn(kWheelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Closed, the combo leaves the wheel to its parent and its selection alone.
TEST_F(ComboTest, WheelOverAClosedComboGoesToTheParent) {
    HWND c = focusedCombo({"a", "b", "c"});
    SendMessage(c, CB_SETCURSEL, 1, 0);
    wheel(centreOf(c), -1);
    pump();
    EXPECT_FALSE(dropped(c));
    EXPECT_EQ(cur(c), 1);
    EXPECT_TRUE(selChanges().empty());
    // find gives the position in the log, so 0 or more means that the parent did get the wheel
    // message.
    EXPECT_GE(messageLog().find(parent(), WM_MOUSEWHEEL), 0);
}

// Item 12 is not among the five rows the list showed before, so a highlight in sight means that
// opening scrolled to it. The test does not fix which row it lands on.
TEST_F(ComboScroll, OpeningAgainShowsTheSelection) {
    SendMessage(c_, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessage(c_, CB_SETCURSEL, 12, 0);
    SendMessage(c_, CB_SHOWDROPDOWN, TRUE, 0);
    pump();
    int highlighted = -1;
    for (int row = 0; row < 5; ++row)
        if (listPixel(kBeforeText, 1 + row * itemH() + itemH() / 2) == sysColor(COLOR_HIGHLIGHT)) highlighted = row;
    EXPECT_GE(highlighted, 0);
}

// ---- the look ---------------------------------------------------------------------

TEST_F(ComboTest, ClosedLook) {
    HWND c = combo();
    fill(c, {"Milano"});
    SendMessage(c, CB_SETCURSEL, 0, 0);
    pump();
    // The field's area leaves out the one-pixel frame and the button at the right, so the black
    // counted in it can only be text. The counts are lower bounds, which leaves the exact shape of
    // the letters to the font.
    const Rect all = clientArea(c);
    const int bw = GetSystemMetrics(SM_CXVSCROLL);
    // A black frame round the field, white inside, black text.
    EXPECT_EQ(pixel(c, 0, all.bottom / 2), colors::black);
    EXPECT_EQ(pixel(c, 5, 0), colors::black);
    EXPECT_EQ(pixel(c, 5, all.bottom - 1), colors::black);
    EXPECT_EQ(pixel(c, 2, all.bottom / 2), colors::white);
    const Rect field{1, 1, all.right - bw, all.bottom - 1};
    EXPECT_GT(count(c, field, colors::black), 10) << "the text";
    EXPECT_EQ(count(c, field, sysColor(COLOR_HIGHLIGHT)), 0);
    // The button: face, its light and shadow, a black arrow in the middle.
    const Rect button{all.right - bw, 0, all.right, all.bottom};
    EXPECT_GT(count(c, button, colors::face), 20);
    EXPECT_GT(count(c, button, colors::white), 5);
    EXPECT_GT(count(c, button, colors::shadow), 5);
    // The middle of the arrow. Four pixels higher the button's face shows again, so the arrow is a
    // small shape and not a filled block.
    const Point mid{all.right - bw + (bw - 2) / 2, all.bottom / 2};
    EXPECT_EQ(pixel(c, mid.x, mid.y), colors::black);
    EXPECT_EQ(pixel(c, mid.x, mid.y - 4), colors::face);
    // The arrow points down: wider at the top.
    auto blackIn = [&](int y) { return count(c, {button.left + 2, y, button.right - 2, y + 1}, colors::black); };
    EXPECT_GT(blackIn(mid.y - 1), blackIn(mid.y + 1));
}

// The picture taken before the focus arrives is compared with the one after it has left: losing
// the focus has to undo the highlight completely, down to the last pixel.
TEST_F(ComboTest, FocusHighlightsTheField) {
    HWND c = combo();
    fill(c, {"Milano"});
    SendMessage(c, CB_SETCURSEL, 0, 0);
    pump();
    const std::vector<Color> unfocused = snapshot(c);
    SetFocus(c);
    pump();
    const int bw = GetSystemMetrics(SM_CXVSCROLL);
    const Rect field{1, 1, clientArea(c).right - bw, clientArea(c).bottom - 1};
    EXPECT_GT(count(c, field, sysColor(COLOR_HIGHLIGHT)), 100);
    EXPECT_GT(count(c, field, sysColor(COLOR_HIGHLIGHTTEXT)), 10) << "the text";
    SetFocus(0);
    pump();
    EXPECT_EQ(snapshot(c), unfocused);
}

// The combo does have an item, but none is selected. The area is drawn in from the frame and the
// button, so any black in it would be text that should not be there.
TEST_F(ComboTest, EmptyFieldShowsNoText) {
    HWND c = combo();
    fill(c, {"Milano"});
    pump();
    const int bw = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(count(c, {2, 2, clientArea(c).right - bw - 1, clientArea(c).bottom - 2}, colors::black), 0);
}

TEST_F(ComboTest, DroppedLookHighlightsTheSelectedItemAboveEverything) {
    HWND c = combo();
    fill(c, {"a", "b", "c"});
    SendMessage(c, CB_SETCURSEL, 1, 0);
    focusAndForget(c);
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    pump();
    ASSERT_NE(list(), 0);
    // The front of the z-order is the topmost window.
    EXPECT_EQ(user().windows().zorder().front(), list());
    RECT r;
    GetClientRect(list(), &r);
    EXPECT_EQ(listPixel(0, 0), colors::black);
    EXPECT_EQ(listPixel(r.right - 1, r.bottom - 1), colors::black);
    // The smallest rectangle around the highlight colour. For item 1 it starts one border pixel
    // and one row down and is one row high. It also runs from border to border, which leaves no
    // room for a scroll bar.
    const Rect rowOf1 =
        bounds([](int x, int y) { return listPixel(x, y); }, {0, 0, r.right, r.bottom}, sysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(rowOf1.top, 1 + itemH());
    EXPECT_EQ(rowOf1.bottom, 1 + 2 * itemH());
    EXPECT_EQ(rowOf1.left, 1);
    EXPECT_EQ(rowOf1.right, r.right - 1) << "no scroll bar for three items";
    key(VK_DOWN);
    pump();
    // Row 2 has taken the highlight and row 1 is white again, so both rows were repainted and not
    // just the new one.
    EXPECT_EQ(listPixel(kBeforeText, 1 + 2 * itemH() + 1), sysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(listPixel(kBeforeText, 1 + itemH() + 1), colors::white);
}

// ---- in a dialog -------------------------------------------------------------------

class ComboDialog : public ComboTest {
protected:
    void SetUp() override {
        ComboTest::SetUp();
        // The order in the template is the tab order: OK, then the combo, then Cancel. The height
        // of 60 given to the combo includes its list, as it does for a combo made directly.
        t_.defButton(IDOK, "OK")
            .item(kId, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 60, 4, 80, 60)
            .button(IDCANCEL, "Annulla");
        dialog_ = modeless(t_);
        combo_ = GetDlgItem(dialog_, kId);
        fill(combo_, {"uno", "due", "tre"});
        messageLog().entries.clear();
    }
    // The commands that reached the dialog from anything but the combo. The low word of lParam is
    // the sender's handle, so the combo's own notices are left out and only ids such as IDOK
    // remain.
    std::vector<WORD> dialogCommands() const {
        std::vector<WORD> out;
        for (const Logged& e : messageLog().entries)
            if (e.hwnd == dialog_ && e.msg == WM_COMMAND && LOWORD(e.lp) != combo_) out.push_back(WORD(e.wp));
        return out;
    }
    Template t_;
    HWND dialog_ = 0, combo_ = 0;
};

// Tab moves on from OK to the combo. The arrows would normally move the focus between a dialog's
// controls, but the combo asks for them: two Downs go from no selection to 0 and then to 1. "t"
// finds "tre" at 2, and Tab leaves for Cancel.
TEST_F(ComboDialog, TabReachesItAndArrowsStayInIt) {
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, IDOK));
    key(VK_TAB);
    pump(dialog_);
    EXPECT_EQ(GetFocus(), combo_);
    key(VK_DOWN);
    key(VK_DOWN);
    pump(dialog_);
    EXPECT_EQ(GetFocus(), combo_);
    EXPECT_EQ(cur(combo_), 1);
    typeText("t");
    pump(dialog_);
    EXPECT_EQ(cur(combo_), 2);
    key(VK_TAB);
    pump(dialog_);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, IDCANCEL));
}

// While the list is down, Enter and Escape only close it, and the dialog sees no IDOK or IDCANCEL.
// This rests on the combo's answer to WM_GETDLGCODE. The Down selects item 0, and Enter leaves it
// selected.
TEST_F(ComboDialog, EnterAndEscapeCloseTheListBeforeTheyReachTheDialog) {
    SetFocus(combo_);
    key(VK_F4);
    key(VK_DOWN);
    key(VK_RETURN);
    pump(dialog_);
    EXPECT_FALSE(dropped(combo_));
    EXPECT_EQ(cur(combo_), 0);
    EXPECT_TRUE(dialogCommands().empty());
    key(VK_F4);
    key(VK_ESCAPE);
    pump(dialog_);
    EXPECT_FALSE(dropped(combo_));
    EXPECT_TRUE(dialogCommands().empty());
    EXPECT_EQ(GetActiveWindow(), dialog_);
    // Closed, they are the dialog's.
    key(VK_RETURN);
    // The same two keys with the list closed now give IDOK and IDCANCEL, in that order.
    key(VK_ESCAPE);
    pump(dialog_);
    EXPECT_EQ(dialogCommands(), (std::vector<WORD>{IDOK, IDCANCEL}));
}

// The owner is the dialog and not the combo. An owned window goes when its owner is destroyed, so
// no list is left on the screen after the dialog.
TEST_F(ComboDialog, TheListBelongsToTheDialogAndLeavesItActive) {
    click(centreOf(combo_));
    pump(dialog_);
    ASSERT_NE(list(), 0);
    EXPECT_EQ(GetWindow(list(), GW_OWNER), dialog_);
    EXPECT_EQ(GetActiveWindow(), dialog_);
    EXPECT_EQ(GetFocus(), combo_);
    DestroyWindow(dialog_);
    EXPECT_EQ(list(), 0);
}

// The same keys inside a modal loop. The call does not return until the dialog ends, so the hook
// fills the combo at WM_INITDIALOG, and the scripted steps press the keys and look at the state
// while the loop runs.
TEST_F(ComboTest, InAModalDialogTheKeysChooseAndThenReachTheDialog) {
    HWND owner = topWindow();
    Template t;
    t.item(kId, "COMBOBOX", "", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 10, 4, 80, 60)
        .defButton(IDOK, "OK");
    HWND dlg = 0, c = 0;
    messageLog().hook = [&](HWND h, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITDIALOG) {
            dlg = h;
            c = GetDlgItem(h, kId);
            fill(c, {"tre", "due", "uno"});
            return TRUE;
        }
        if (msg == WM_COMMAND && wp == IDOK) {
            // The selected index travels out as the dialog's result, since the combo no longer
            // exists once the call has returned. The 100 sets it apart from plain results such as
            // 0 or 1.
            EndDialog(h, 100 + cur(c));
            return TRUE;
        }
        return std::nullopt;
    };
    // Noted while the dialog is up and checked after it has closed.
    bool droppedInside = false, activeInside = false, focusInside = false;
    script({
        [&] {
            key(VK_F4);
            key(VK_DOWN);
            key(VK_DOWN);
        },
        [&] {
            droppedInside = dropped(c) && list() != 0;
            activeInside = GetActiveWindow() == dlg;
            focusInside = GetFocus() == c;
            // The first Enter closes the list; the one in the next step finds it closed and
            // presses the default button.
            key(VK_RETURN);
        },
        [&] {
            EXPECT_FALSE(dropped(c));
            key(VK_RETURN);
        },
    });
    // CBS_SORT puts the items as "due", "tre", "uno". Two Downs from no selection reach index 1,
    // so the result is 100 + 1.
    EXPECT_EQ(dialogBoxIndirect(kernel().instance(), t.get(), owner, RecordingDlgProc), 101);  // "tre" after "due"
    EXPECT_TRUE(droppedInside);
    EXPECT_TRUE(activeInside);
    EXPECT_TRUE(focusInside);
    EXPECT_EQ(list(), 0);
}

}  // namespace
}  // namespace win16::test
