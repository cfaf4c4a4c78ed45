// Menus: the system menu of a window, opened by Alt+Space or from its box,
// its keyboard and its mouse; a program's own items; TrackPopupMenu; and a
// window moved from the keyboard.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/gdi/objects.h"
#include "win16/user/input.h"
#include "win16/user/internal.h"
#include "win16/user/menu.h"
#include "win16/user/menu_tracker.h"
#include "win16/user/screen.h"

namespace win16::test {
namespace {

constexpr RECT kPlace{100, 100, 500, 400};
constexpr UINT kOwnItem = 0x0100;
constexpr UINT kGreyItem = 0x0110;

struct MenuRecord {
    std::vector<std::vector<std::string>> opened;
    std::vector<UINT> closed;
};

class MenuObserver : public Observer {
public:
    MenuRecord record;
    int beeps = 0;
    void menuOpened(HWND, const std::vector<std::string>& items) override { record.opened.push_back(items); }
    void menuClosed(UINT command) override { record.closed.push_back(command); }
    void menuMode(HWND) override { ++modes; }
    void beeped(UINT) override { ++beeps; }
    int modes = 0;
};

// One key as a user presses it: the key, and the character it types.
struct Stroke {
    WORD vk;
    unsigned mods = 0;
    const char* text = "";
};

class MenuTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        user().setObserver(&observer);
        window = topWindow("Finestra", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER, kPlace);
        // Close keeps the window, so that what follows can be looked at.
        messageLog().hook = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_CLOSE) return 0;
            return std::nullopt;
        };
        pump();
        messageLog().entries.clear();
    }
    void TearDown() override {
        user().setObserver(nullptr);
        LayerTest::TearDown();
    }

    void press(const Stroke& s) {
        InputEvent e;
        e.kind = InputKind::KeyDown;
        e.vk = s.vk;
        e.modifiers = s.mods;
        driver().pushEvent(e);
        if (*s.text) {
            InputEvent t;
            t.kind = InputKind::Text;
            t.text = s.text;
            t.modifiers = s.mods;
            driver().pushEvent(t);
        }
        e.kind = InputKind::KeyUp;
        driver().pushEvent(e);
    }
    void altSpace() { press({VK_SPACE, ModAlt, " "}); }
    // Alt pressed and let go, as the display driver gives it: held while it
    // is down, let go with its release.
    void altAlone() { push(InputKind::KeyDown, VK_MENU, ModAlt), push(InputKind::KeyUp, VK_MENU, 0); }
    void push(InputKind kind, WORD vk, unsigned mods) {
        InputEvent e;
        e.kind = kind;
        e.vk = vk;
        e.modifiers = mods;
        driver().pushEvent(e);
    }
    void appActive(bool active) {
        InputEvent e;
        e.kind = active ? InputKind::AppActivate : InputKind::AppDeactivate;
        driver().pushEvent(e);
    }
    void strokes(const std::vector<Stroke>& keys) {
        for (const Stroke& s : keys) press(s);
    }

    // The commands of WM_SYSCOMMAND that a menu gave the window (not those
    // that opened it).
    std::vector<WPARAM> chosen() const {
        std::vector<WPARAM> out;
        for (const Logged& e : messageLog().of(WM_SYSCOMMAND))
            if (e.hwnd == window && e.wp != SC_KEYMENU && e.wp != SC_MOUSEMENU) out.push_back(e.wp);
        return out;
    }
    Rect box() const { return sysMenuBoxOnScreen(*user().windows().get(window)); }
    static Point middle(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // The middle of item i of the menu that opens under the box.
    Point itemPoint(size_t i) const {
        const int h = gdi().systemFont().height() + 2;
        return {box().left + 30, box().bottom + 1 + int(i) * h + h / 2};
    }
    Rect placeNow() const {
        RECT r;
        GetWindowRect(window, &r);
        return {r.left, r.top, r.right, r.bottom};
    }

    MenuObserver observer;
    HWND window = 0;
};

// ---- the keyboard ----------------------------------------------------------------

struct KeyCase {
    const char* name;
    std::vector<Stroke> keys;  // after Alt+Space
    UINT command;              // what the menu ends with, 0 for nothing
    int beeps;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SystemMenuKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SystemMenuKeys, ChooseOrClose) {
    const KeyCase& c = GetParam();
    altSpace();
    strokes(c.keys);
    // A move that a choice began ends with Esc, and the window stays.
    press({VK_ESCAPE});
    pump();
    ASSERT_EQ(observer.record.opened.size(), 1u);
    EXPECT_EQ(observer.record.opened[0], (std::vector<std::string>{"&Sposta", "&Chiudi\tAlt+F4"}));
    EXPECT_EQ(observer.record.closed, std::vector<UINT>{c.command});
    if (c.command)
        EXPECT_EQ(chosen(), std::vector<WPARAM>{c.command});
    else
        EXPECT_TRUE(chosen().empty());
    EXPECT_EQ(messageLog().find(window, WM_CLOSE) >= 0, c.command == SC_CLOSE) << "Close closes, nothing else";
    EXPECT_EQ(observer.beeps, c.beeps);
    EXPECT_EQ(user().menus().open(), nullptr);
    EXPECT_EQ(placeNow(), (Rect{kPlace.left, kPlace.top, kPlace.right, kPlace.bottom}));
}

INSTANTIATE_TEST_SUITE_P(Table, SystemMenuKeys,
                         ::testing::Values(KeyCase{"EnterChoosesTheFirst", {{VK_RETURN}}, SC_MOVE, 0},
                                           KeyCase{"DownThenEnter", {{VK_DOWN}, {VK_RETURN}}, SC_CLOSE, 0},
                                           KeyCase{"DownWrapsRound", {{VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, SC_MOVE, 0},
                                           KeyCase{"UpWrapsRound", {{VK_UP}, {VK_RETURN}}, SC_CLOSE, 0},
                                           KeyCase{"Mnemonic", {{'C', 0, "c"}}, SC_CLOSE, 0},
                                           KeyCase{"CapitalMnemonic", {{'S', ModShift, "S"}}, SC_MOVE, 0},
                                           KeyCase{"MnemonicWithAlt", {{'C', ModAlt}}, SC_CLOSE, 0},
                                           KeyCase{"Escape", {}, 0, 0},
                                           KeyCase{"AltClosesIt", {{VK_MENU, ModAlt}}, 0, 0},
                                           KeyCase{"ALetterOfNoItemBeeps", {{'X', 0, "x"}}, 0, 1},
                                           KeyCase{"OtherKeysAreEaten", {{VK_TAB}, {VK_LEFT}, {VK_F1}}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Esc that closes the menu, and the keys typed into it, reach nothing
// else; the next Esc reaches the window.
TEST_F(MenuTest, TheMenuKeepsItsKeys) {
    altSpace();
    strokes({{VK_DOWN}, {'X', 0, "x"}, {VK_ESCAPE}});
    pump();
    EXPECT_LT(messageLog().find(window, WM_KEYDOWN), 0);
    EXPECT_LT(messageLog().find(window, WM_CHAR), 0);
    press({VK_ESCAPE});
    pump();
    EXPECT_GE(messageLog().find(window, WM_KEYDOWN, WPARAM(VK_ESCAPE)), 0);
}

TEST_F(MenuTest, OpensUnderTheBoxWithTheFirstItemSelected) {
    Rect rect;
    int selected = -2;
    std::vector<std::string> items;
    script({[&] {
        const MenuTracker* m = user().menus().open();
        ASSERT_NE(m, nullptr);
        rect = m->rect();
        selected = m->selected();
        press({VK_ESCAPE});
    }});
    altSpace();
    pump();
    EXPECT_EQ(rect.left, box().left);
    EXPECT_EQ(rect.top, box().bottom);
    EXPECT_GT(rect.width(), gdi().systemFont().textWidth("Chiudi") + gdi().systemFont().textWidth("Alt+F4"));
    EXPECT_EQ(selected, 0);
}

// ---- what it looks like -------------------------------------------------------------

// Over the window while it is open, and gone without a trace after.
TEST_F(MenuTest, DrawsItsItemsOverTheWindowAndLeavesNothingBehind) {
    pump();
    const Surface before = driver().screen();
    Surface during;
    Rect rect;
    script({[&] {
                press({VK_DOWN});  // "Chiudi" selected
            },
            [&] {
                user().screen().present();
                during = driver().screen();
                rect = user().menus().open()->rect();
                press({VK_ESCAPE});
            }});
    altSpace();
    pump();
    user().screen().present();
    ASSERT_FALSE(rect.empty());
    const int h = gdi().systemFont().height() + 2;
    const Color highlight = toColor(GetSysColor(COLOR_HIGHLIGHT));
    // The frame, the first item on the menu's colour, the second on the highlight.
    EXPECT_EQ(during.pixel(rect.left, rect.top), toColor(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(during.pixel(rect.left + 3, rect.top + 1 + h / 2), toColor(GetSysColor(COLOR_MENU)));
    EXPECT_EQ(during.pixel(rect.left + 3, rect.top + 1 + h + h / 2), highlight);
    EXPECT_EQ(during.pixel(rect.right - 3, rect.top + 1 + h + h / 2), highlight);
    // "Alt+F4" ends at the right margin, in the highlight's text colour.
    int rightmostInk = -1;
    for (int x = rect.left; x < rect.right; ++x)
        for (int y = rect.top + 1 + h; y < rect.top + 1 + 2 * h; ++y)
            if (during.pixel(x, y) == toColor(GetSysColor(COLOR_HIGHLIGHTTEXT)))
                rightmostInk = std::max(rightmostInk, x);
    EXPECT_GT(rightmostInk, rect.right - 20);
    EXPECT_TRUE(driver().screen().data() == before.data()) << "the screen is as it was";
}

// A program's own items after a separator; a greyed one is shown and can be
// selected, but not chosen.
TEST_F(MenuTest, AProgramsOwnItemsReachItsProcedure) {
    HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_NE(menu, 0);
    EXPECT_EQ(GetSystemMenu(window, FALSE), menu) << "the window's own copy";
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenu(menu, MF_STRING, kOwnItem, "C&onfronta"));
    EXPECT_TRUE(AppendMenu(menu, MF_STRING | MF_GRAYED, kGreyItem, "&Grigio"));
    // Down past the separator to "Confronta"; and "Grigio" by its letter and by Enter.
    altSpace();
    strokes({{VK_DOWN}, {VK_DOWN}, {VK_RETURN}});
    altSpace();
    strokes({{'G', 0, "g"}, {VK_RETURN}, {VK_ESCAPE}});
    altSpace();
    strokes({{'O', 0, "o"}});
    pump();
    ASSERT_EQ(observer.record.opened.size(), 3u);
    EXPECT_EQ(observer.record.opened[0],
              (std::vector<std::string>{"&Sposta", "&Chiudi\tAlt+F4", "", "C&onfronta", "&Grigio"}));
    EXPECT_EQ(observer.record.closed, (std::vector<UINT>{kOwnItem, 0, kOwnItem}));
    EXPECT_EQ(chosen(), (std::vector<WPARAM>{kOwnItem, kOwnItem}));
    // EnableMenuItem gives it back; the old state is the answer.
    EXPECT_EQ(EnableMenuItem(menu, kGreyItem, MF_ENABLED), MF_GRAYED);
    altSpace();
    strokes({{'G', 0, "g"}});
    pump();
    EXPECT_EQ(observer.record.closed.back(), kGreyItem);
    // Reverted, the window has the default menu again.
    EXPECT_EQ(GetSystemMenu(window, TRUE), 0);
    altSpace();
    press({VK_ESCAPE});
    pump();
    EXPECT_EQ(observer.record.opened.back(), (std::vector<std::string>{"&Sposta", "&Chiudi\tAlt+F4"}));
}

TEST_F(MenuTest, MenuCallsRefuseWhatIsNoMenu) {
    EXPECT_FALSE(AppendMenu(0, MF_STRING, 1, "x"));
    EXPECT_EQ(GetMenuItemCount(0x7777), -1);
    EXPECT_EQ(EnableMenuItem(0, 1, MF_GRAYED), -1);
    HMENU m = CreatePopupMenu();
    ASSERT_NE(m, 0);
    EXPECT_EQ(CheckMenuItem(m, 5, MF_CHECKED), -1) << "no item 5";
    EXPECT_TRUE(DestroyMenu(m));
    EXPECT_FALSE(DestroyMenu(m));
    HWND plain = topWindow("Senza", WS_POPUP | WS_CAPTION | WS_BORDER, {600, 100, 800, 200});
    EXPECT_EQ(GetSystemMenu(plain, FALSE), 0) << "no WS_SYSMENU, no system menu";
}

// ---- menu mode: Alt alone --------------------------------------------------------------

struct ModeCase {
    const char* name;
    std::vector<Stroke> keys;  // after Alt alone
    bool opened;               // the system menu opened
    UINT command;              // what it all ends with, 0 for nothing
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class MenuModeKeys : public MenuTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MenuModeKeys, OpenOrLeave) {
    const ModeCase& c = GetParam();
    altAlone();
    strokes(c.keys);
    press({VK_ESCAPE});  // ends a move that a choice began; else reaches the window
    pump();
    EXPECT_EQ(observer.modes, 1);
    EXPECT_EQ(observer.record.opened.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(observer.record.closed, std::vector<UINT>{c.command});
    if (c.command)
        EXPECT_EQ(chosen(), std::vector<WPARAM>{c.command});
    else
        EXPECT_TRUE(chosen().empty());
    EXPECT_EQ(observer.beeps, 0);
    // The keys that menu mode took, and what they type, reach nothing else.
    for (const Logged& e : messageLog().of(WM_CHAR)) EXPECT_EQ(e.wp, 27u) << "only the last Esc";
    EXPECT_EQ(messageLog().of(WM_KEYDOWN).size(), c.command == SC_MOVE ? 0u : 1u) << "only the last Esc";
    EXPECT_EQ(user().menus().open(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuModeKeys,
    ::testing::Values(ModeCase{"EscLeaves", {{VK_ESCAPE}}, false, 0},
                      // The second Alt's release puts nothing in menu mode again.
                      ModeCase{"AltAgainLeaves", {{VK_MENU, ModAlt}}, false, 0},
                      ModeCase{"ALetterLeavesAndTypesNothing", {{'X', 0, "x"}}, false, 0},
                      ModeCase{"TabLeaves", {{VK_TAB}}, false, 0},
                      ModeCase{"DownOpensWithTheFirstSelected", {{VK_DOWN}, {VK_RETURN}}, true, SC_MOVE},
                      ModeCase{"EnterOpens", {{VK_RETURN}, {VK_DOWN}, {VK_RETURN}}, true, SC_CLOSE},
                      // The Space that opens the menu chooses nothing in it.
                      ModeCase{"SpaceOpens", {{VK_SPACE, 0, " "}, {'C', 0, "c"}}, true, SC_CLOSE}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Between { Letter, AltF4, Click, CtrlHeld, Deactivated };

struct NoModeCase {
    const char* name;
    Between between;
};
void PrintTo(const NoModeCase& c, std::ostream* os) { *os << c.name; }

class NoMenuMode : public MenuTest, public ::testing::WithParamInterface<NoModeCase> {};

// Alt with anything between its press and its release is no Alt alone.
TEST_P(NoMenuMode, AltWithSomethingBetween) {
    const Between b = GetParam().between;
    push(InputKind::KeyDown, VK_MENU, b == Between::CtrlHeld ? ModAlt | ModCtrl : ModAlt);
    switch (b) {
        case Between::Letter: press({'X', ModAlt}); break;
        case Between::AltF4: press({VK_F4, ModAlt}); break;
        case Between::Click: click({kPlace.left + 200, kPlace.top + 200}); break;
        case Between::CtrlHeld: break;
        case Between::Deactivated:
            appActive(false);
            appActive(true);
            break;
    }
    push(InputKind::KeyUp, VK_MENU, 0);
    pump();
    EXPECT_EQ(observer.modes, 0);
    EXPECT_TRUE(observer.record.closed.empty());
    EXPECT_EQ(messageLog().find(window, WM_CLOSE) >= 0, b == Between::AltF4) << "Alt+F4 still closes";
    EXPECT_LT(messageLog().find(window, WM_SYSKEYUP, WPARAM(VK_MENU)), 0);
    EXPECT_GE(messageLog().find(window, WM_KEYUP, WPARAM(VK_MENU)), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, NoMenuMode,
                         ::testing::Values(NoModeCase{"AltLetter", Between::Letter},
                                           NoModeCase{"AltF4", Between::AltF4}, NoModeCase{"AltClick", Between::Click},
                                           NoModeCase{"CtrlAlt", Between::CtrlHeld},
                                           NoModeCase{"AnotherApplicationMeanwhile", Between::Deactivated}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, InMenuModeAPressOnTheBoxOpensTheMenuAndElsewhereLeaves) {
    altAlone();
    click(middle(box()));
    click(itemPoint(1));
    altAlone();
    click({kPlace.left + 200, kPlace.top + 200});
    pump();
    EXPECT_EQ(observer.modes, 2);
    EXPECT_EQ(observer.record.opened.size(), 1u);
    EXPECT_EQ(observer.record.closed, (std::vector<UINT>{SC_CLOSE, 0}));
    EXPECT_LT(messageLog().find(window, WM_LBUTTONDOWN), 0) << "the click that left went no further";
}

TEST_F(MenuTest, AnotherApplicationTakingTheKeyboardEndsMenuMode) {
    script({[&] { appActive(false); }});
    altAlone();
    pump();
    EXPECT_EQ(observer.modes, 1);
    EXPECT_EQ(observer.record.closed, std::vector<UINT>{0});
    EXPECT_EQ(user().menus().open(), nullptr);
}

// The system-menu box: highlighted in menu mode, inverted while its menu is
// open, as it always was once the menu is gone.
TEST_F(MenuTest, TheBoxShowsMenuModeAndTheOpenMenu) {
    const Rect b = box();
    const Point face{b.left + 1, b.top + 1};
    const Point bar{b.left + 4, b.top + b.height() / 2};
    auto look = [&] {
        user().screen().present();
        return std::pair{driver().screen().pixel(face.x, face.y), driver().screen().pixel(bar.x, bar.y)};
    };
    pump();
    const auto normal = look();
    EXPECT_EQ(normal, std::pair(colors::face, colors::white));
    std::pair<Color, Color> inMode, open;
    script({[&] {
                inMode = look();
                press({VK_DOWN});
            },
            [&] {
                open = look();
                press({VK_ESCAPE});
            }});
    altAlone();
    pump();
    EXPECT_EQ(inMode, std::pair(toColor(GetSysColor(COLOR_HIGHLIGHT)), colors::white));
    EXPECT_EQ(open, std::pair(Color(colors::face ^ 0xFFFFFFu), colors::black));
    EXPECT_EQ(look(), normal);
}

// ---- the mouse -------------------------------------------------------------------------

enum class Act { ClickBox, PressBox, ReleaseBox, MoveTo1, ReleaseOn1, ClickOn1, ClickOn0, ClickOutside, DragOutside };

struct MouseCase {
    const char* name;
    std::vector<Act> acts;
    UINT command;
};
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class SystemMenuMouse : public MenuTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(SystemMenuMouse, ChooseOrClose) {
    const MouseCase& c = GetParam();
    const Point boxAt = middle(box());
    const Point outside{kPlace.left + 200, kPlace.top + 200};
    for (Act a : c.acts) {
        switch (a) {
            case Act::ClickBox: click(boxAt); break;
            case Act::PressBox: mouse(InputKind::MouseDown, boxAt); break;
            case Act::ReleaseBox: mouse(InputKind::MouseUp, boxAt); break;
            case Act::MoveTo1: mouse(InputKind::MouseMove, itemPoint(1)); break;
            case Act::ReleaseOn1: mouse(InputKind::MouseUp, itemPoint(1)); break;
            case Act::ClickOn1: click(itemPoint(1)); break;
            case Act::ClickOn0: click(itemPoint(0)); break;
            case Act::ClickOutside: click(outside); break;
            case Act::DragOutside:
                mouse(InputKind::MouseMove, outside);
                mouse(InputKind::MouseUp, outside);
                break;
        }
    }
    press({VK_ESCAPE});  // ends a move that a choice began
    pump();
    EXPECT_EQ(observer.record.closed, std::vector<UINT>{c.command});
    EXPECT_EQ(messageLog().find(window, WM_CLOSE) >= 0, c.command == SC_CLOSE);
    // The click that closed the menu went no further.
    EXPECT_LT(messageLog().find(window, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(user().menus().open(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemMenuMouse,
    ::testing::Values(MouseCase{"ClickTheBoxThenAnItem", {Act::ClickBox, Act::ClickOn1}, SC_CLOSE},
                      MouseCase{"ClickTheBoxThenTheFirst", {Act::ClickBox, Act::ClickOn0}, SC_MOVE},
                      MouseCase{"PressOnTheBoxDragToAnItem", {Act::PressBox, Act::MoveTo1, Act::ReleaseOn1}, SC_CLOSE},
                      MouseCase{"PressOnTheBoxLetGoElsewhere", {Act::PressBox, Act::MoveTo1, Act::DragOutside}, 0},
                      MouseCase{"AClickElsewhereClosesIt", {Act::ClickBox, Act::ClickOutside}, 0},
                      MouseCase{"ADoubleClickOnTheBoxCloses", {Act::ClickBox, Act::ClickBox}, SC_CLOSE}),
    [](const auto& info) { return std::string(info.param.name); });

// A second click on the box long after the first closes the menu, and
// closes nothing else.
TEST_F(MenuTest, ASlowSecondClickOnTheBoxOnlyClosesTheMenu) {
    script({[&] {
        driver().advanceClock(GetDoubleClickTime() + 100);
        click(middle(box()));
    }});
    click(middle(box()));
    pump();
    EXPECT_EQ(observer.record.closed, std::vector<UINT>{0});
    EXPECT_LT(messageLog().find(window, WM_CLOSE), 0);
}

TEST_F(MenuTest, ADoubleClickOnTheBoxOfAWindowWithoutMenuOpenCloses) {
    SendMessage(window, WM_NCLBUTTONDBLCLK, HTSYSMENU, 0);
    EXPECT_EQ(chosen(), std::vector<WPARAM>{SC_CLOSE});
    EXPECT_GE(messageLog().find(window, WM_CLOSE), 0);
}

// The owner going away closes its menu, and the menu's loop with it.
TEST_F(MenuTest, TheOwnerDestroyedClosesItsMenu) {
    script({[&] { DestroyWindow(window); }});
    altSpace();
    pump();
    EXPECT_EQ(observer.record.closed, std::vector<UINT>{0});
    EXPECT_EQ(user().menus().open(), nullptr);
    EXPECT_FALSE(IsWindow(window));
}

// ---- TrackPopupMenu -----------------------------------------------------------------

struct AlignCase {
    UINT flags;
    int leftFromX;  // where the menu's left edge lands, as a multiple of its width: 0, -1/2, -1
};

class PopupAlignment : public MenuTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(PopupAlignment, PostsTheCommandOfTheItemChosen) {
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, 41, "&Primo");
    AppendMenu(m, MF_STRING | MF_CHECKED, 42, "&Secondo");
    Rect rect;
    script({[&] {
        rect = user().menus().open()->rect();
        EXPECT_EQ(user().menus().open()->selected(), -1) << "nothing selected until the user says";
        press({'S', 0, "s"});
    }});
    const Point at{500, 300};
    EXPECT_TRUE(TrackPopupMenu(m, GetParam().flags, at.x, at.y, 0, window, nullptr));
    pump();
    EXPECT_EQ(rect.top, at.y);
    EXPECT_EQ(rect.left, at.x + GetParam().leftFromX * rect.width() / 2);
    const std::vector<Logged> commands = messageLog().of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wp, 42u);
    EXPECT_TRUE(DestroyMenu(m));
}

INSTANTIATE_TEST_SUITE_P(Table, PopupAlignment,
                         ::testing::Values(AlignCase{TPM_LEFTALIGN, 0}, AlignCase{TPM_CENTERALIGN, -1},
                                           AlignCase{TPM_RIGHTALIGN, -2}));

// ---- moving from the keyboard ---------------------------------------------------------

struct MoveCase {
    const char* name;
    std::vector<Stroke> keys;  // after "Sposta" was chosen
    Point movedBy;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class KeyboardMove : public MenuTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(KeyboardMove, ArrowsMoveTheOutlineAndEnterTheWindow) {
    const MoveCase& c = GetParam();
    altSpace();
    strokes({{VK_RETURN}});
    strokes(c.keys);
    if (c.keys.back().vk == VK_DOWN) click({300, 300});
    pump();
    EXPECT_FALSE(user().input().dragging());
    EXPECT_EQ(placeNow(),
              (Rect{kPlace.left, kPlace.top, kPlace.right, kPlace.bottom}.offset(c.movedBy.x, c.movedBy.y)));
    EXPECT_TRUE(user().screen().outline().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardMove,
    ::testing::Values(MoveCase{"RightAndDown", {{VK_RIGHT}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, {16, 8}},
                      MoveCase{"LeftAndUp", {{VK_LEFT}, {VK_UP}, {VK_UP}, {VK_RETURN}}, {-8, -16}},
                      MoveCase{"EscapePutsItBack", {{VK_RIGHT}, {VK_DOWN}, {VK_ESCAPE}}, {0, 0}},
                      MoveCase{"AClickPutsItThere", {{VK_DOWN}}, {0, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// However far the arrows go, the middle of the caption stays on the screen.
TEST_F(MenuTest, TheKeyboardMoveKeepsTheCaptionInReach) {
    altSpace();
    strokes({{VK_RETURN}});
    strokes(std::vector<Stroke>(40, Stroke{VK_UP}));
    strokes(std::vector<Stroke>(80, Stroke{VK_LEFT}));
    press({VK_RETURN});
    pump();
    const Rect r = placeNow();
    EXPECT_EQ(r.top + GetSystemMetrics(SM_CYCAPTION) / 2, 0);
    EXPECT_EQ(r.left + r.width() / 2, 0);
}

// A window with a sizing frame has "Dimensione" too: the arrows move its
// right and bottom edges, Enter gives it the new size.
TEST_F(MenuTest, ASizingFrameCanBeSizedFromTheKeyboard) {
    HWND sizable = topWindow("Grande", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, {500, 100, 800, 400});
    pump();
    ASSERT_EQ(GetActiveWindow(), sizable);
    altSpace();
    strokes({{'D', 0, "d"}, {VK_RIGHT}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}});
    pump();
    ASSERT_FALSE(observer.record.opened.empty());
    EXPECT_EQ(observer.record.opened.back(), (std::vector<std::string>{"&Sposta", "&Dimensione", "&Chiudi\tAlt+F4"}));
    RECT r;
    GetWindowRect(sizable, &r);
    EXPECT_EQ(r.left, 500);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 816);
    EXPECT_EQ(r.bottom, 408);
    // No smaller than a window may be, however far the arrows go.
    altSpace();
    strokes({{'D', 0, "d"}});
    strokes(std::vector<Stroke>(80, Stroke{VK_LEFT}));
    press({VK_RETURN});
    pump();
    GetWindowRect(sizable, &r);
    EXPECT_GT(r.right - r.left, 3 * GetSystemMetrics(SM_CYCAPTION));
}

}  // namespace
}  // namespace win16::test
